#pragma once
// The system summary page (kind mftManage): the computer's processor,
// Windows edition, memory and name, and the outcome of the last scan with the
// actions that follow from it. Its buttons hand the choice back to the main
// window through its messages.
#include <string>

#include "BaseFrm.h"
#include "Picture.h"

class TPNGButton;
class TPOLabel;
class TPOPaintBox;

struct TManagerInfo {
  std::string Title;
  std::string CPU;  // formats, one %s each
  std::string OS;
  std::string RAM;
  std::string ComName;
  std::string clientInitTitle;
  std::string clientInitDes;
  std::string clientHealthDes;
  std::string SDllDetecte;
  std::string ClientErrorDes;
};

class TFormManager : public TFormBase {
 public:
  static constexpr const char* StaticClassName = "TFormManager";
  static TMenuFuncType StaticFuncType() { return mftManage; }
  const TFormBaseClass& ClassType() const override { return FormClass<TFormManager>(); }

  void ApplyLanguage(TPOMultiLanguage& Sender) override;
  void InitStyle() override;
  void AdjustLayout() override;

  // The last scan's outcome from the settings: the error count and the
  // actions that go with it.
  void ShowScanState();

  const TManagerInfo& ManagerInfo() const { return FManagerInfo; }
  // Controls, for the main window's tests and the screenshot.
  TPOLabel& ErrorNumLabel() const { return *lblErrorNum; }
  TPNGButton& StartScanButton() const { return *btnStartScan; }
  TPNGButton& FixAllButton() const { return *btnFixALL; }
  TPNGButton& DetailsButton() const { return *btnDetails; }
  TPNGButton& SubmitButton() const { return *btnSubmit; }
  TWindow& ResultPanel() const;
  TWindow& StartPanel() const;

 protected:
  void FormCreate() override;

 private:
  struct TPlacedPicture {
    TPicture Picture;
    POINT At{0, 0};
  };
  void MakeControls();
  void PaintPanel(TWindow& panel, Gdiplus::Graphics& canvas);
  void btnStartScanClick();
  void btnFixALLClick();
  void btnDetailsClick();
  void btnSubmitClick();

  TManagerInfo FManagerInfo;
  bool FErrorsFound = false;
  TPOPaintBox* pbSysInfo = nullptr;
  TPOPaintBox* pbStart = nullptr;
  TPOPaintBox* pbResult = nullptr;
  TPlacedPicture imgSysInfoLogo;
  TPlacedPicture imgDllLogo;
  TPlacedPicture imgDLLHealth;
  TWindow* pnlBT = nullptr;
  TPOLabel* lblTitle = nullptr;
  TPOLabel* lblCPU = nullptr;
  TPOLabel* lblOS = nullptr;
  TPOLabel* lblRAM = nullptr;
  TPOLabel* lblComName = nullptr;
  TPOLabel* lblClientInitTitle = nullptr;
  TPOLabel* lblScanDes = nullptr;
  TPOLabel* lblErrorNum = nullptr;
  TPOLabel* lblHDLLDetected = nullptr;
  TPOLabel* lblHealthDes = nullptr;
  TPOLabel* lblErrorDes = nullptr;
  TPOLabel* lblsubmit = nullptr;
  TPOLabel* lblfix = nullptr;
  TPNGButton* btnStartScan = nullptr;
  TPNGButton* btnSubmit = nullptr;
  TPNGButton* btnFixALL = nullptr;
  TPNGButton* btnDetails = nullptr;
};
