#pragma once
// The about page (kind mftAbout): the product's name, version and maker and
// the links of the configuration for the current language.
#include <string>
#include <vector>

#include "BaseFrm.h"
#include "Picture.h"

class TPOLabel;
class TPOLinkLabel;
class TPOPaintBox;
class TPOPanel;

// The page's texts: section "TFormAbout" of the language file.
struct TAboutInfo {
  std::string Title, Description, Version, Maker, WebSite, Support, Help, News, Copyright;
};

class TFormAbout : public TFormBase {
 public:
  static constexpr const char* StaticClassName = "TFormAbout";
  static TMenuFuncType StaticFuncType() { return mftAbout; }
  const TFormBaseClass& ClassType() const override { return FormClass<TFormAbout>(); }

  void ApplyLanguage(TPOMultiLanguage& Sender) override;
  void InitStyle() override;
  void AdjustLayout() override;

  // One line of the details: a caption and either a text or a link.
  struct TDetailRow {
    TPOLabel* Caption = nullptr;
    TPOLabel* Value = nullptr;     // plain value, or null
    TPOLinkLabel* Link = nullptr;  // link value, or null
    std::string Target;            // what the link opens
  };
  const std::vector<TDetailRow>& Rows() const { return FRows; }

 protected:
  void FormCreate() override;

 private:
  void PaintHeader(Gdiplus::Graphics& canvas);
  void PaintBody(Gdiplus::Graphics& canvas);
  TDetailRow& AddRow(bool link);
  void SetRow(TDetailRow& row, const std::string& caption, const std::string& value, const std::string& target);

  TAboutInfo FAboutInfo;
  std::string FAppName;
  std::string FCompany;
  std::string FVersionText;
  TPicture FMark;
  TPOPanel* pnlHeader = nullptr;
  TPOPaintBox* pbHeader = nullptr;
  TPOPanel* pnlSplitter = nullptr;
  TPOPanel* pnlBody = nullptr;
  TPOPaintBox* pbBody = nullptr;
  TPOLabel* lblTitle = nullptr;
  TPOLabel* lblDescription = nullptr;
  TPOLabel* lblCopyright = nullptr;
  std::vector<TDetailRow> FRows;
};
