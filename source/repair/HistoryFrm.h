#pragma once
// The fix history page (kind mftHistory): one line per file the repair window
// has put in place, read from "FixHis.XML", and a button that empties the
// history. Everything runs on the user-interface thread; the file itself is
// FixHisFile's, the line HistoryText's.
#include <string>
#include <vector>

#include "BaseFrm.h"
#include "DateTimeText.h"
#include "Picture.h"
#include "SystemTypes.h"

class TPNGButton;
class TPOLabel;
class TPOPaintBox;
class TPOVirtualTree;
struct TVTPaintInfo;

// The page's texts (section "TFormHistory", keys the field names).
struct THistoryLanguageRec {
  std::string Title;
  std::string Tip;
  std::string ErrorFixed;  // two %s: the repair time and the file name
  std::string Empty;       // shown over an empty list
};

class TFormHistory : public TFormBase {
 public:
  static constexpr const char* StaticClassName = "TFormHistory";

  TFormHistory();

  static TMenuFuncType StaticFuncType() { return mftHistory; }
  static bool StaticAllowDestroy() { return true; }
  const TFormBaseClass& ClassType() const override;

  void ApplyLanguage(TPOMultiLanguage& Sender) override;
  void InitStyle() override;
  void AdjustLayout() override;

  void btnClearClick();

  // --- parts, for tests and the screenshot ----------------------------------------------
  TPOVirtualTree& HistoryList() const { return *vdtHistory; }
  TPNGButton& ClearButton() const { return *btnClear; }
  const THistoryLanguageRec& LanguageRec() const { return FLanguageRec; }
  // The text of each row, top to bottom.
  std::vector<std::string> Lines() const;

 protected:
  void FormCreate() override;

 private:
  void CreateControls();
  void LoadHistory();
  std::string LineOf(const TFixHisRec& record) const;
  void pbHeaderPaint(Gdiplus::Graphics& canvas);
  void vdtHistoryDrawNode(const TVTPaintInfo& info);
  // Clear only with something to clear; the empty text only over an empty list.
  void UpdateClearButton();

  THistoryLanguageRec FLanguageRec;
  TLocaleDateFormat FDateFormat;
  TPicture FHistoryPicture;
  TPicture FFixedPicture;
  TPOPaintBox* pbHeader = nullptr;
  TPOVirtualTree* vdtHistory = nullptr;
  TPNGButton* btnClear = nullptr;
  TPOLabel* lblEmpty = nullptr;  // over the list while it is empty
};
