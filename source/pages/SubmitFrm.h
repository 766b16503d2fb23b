#pragma once
// The submission page (kind mftSubmit): the user reports a system file the
// program does not know (its name, the Windows edition, an e-mail address and
// a description), and the page sends it to the maker's report service.
//
// The input checks run on the user-interface thread (SubmitRules); each
// request to the service runs on a worker under the request watchdog
// (SubmitService) while the page waits with messages processed, so it keeps
// painting; the send button and the main menu are disabled meanwhile and a
// second click is ignored (busy scope). After
// a failure every box keeps its text for another try.
#include <string>

#include "BaseFrm.h"
#include "Picture.h"
#include "SubmitRules.h"
#include "SubmitService.h"

class TPNGButton;
class TPOComboBox;
class TPOEdit;
class TPOLabel;
class TPOMemo;
class TPOPaintBox;

struct TSubmitInfo {
  std::string Title;
  std::string Tip;
  std::string Dllname;
  std::string Os;
  std::string Email;
  std::string Description;
  std::string System_type;  // comma-separated, for the hidden list
  std::string DonotEmpty;
  std::string UpLoadComplete;
  std::string UpLoadFailer;
  std::string Hint;
  std::string Invalid_email;
};

class TFormSubmit : public TFormBase {
 public:
  static constexpr const char* StaticClassName = "TFormSubmit";

  TFormSubmit();

  static TMenuFuncType StaticFuncType() { return mftSubmit; }
  static bool StaticAllowDestroy() { return true; }
  const TFormBaseClass& ClassType() const override { return FormClass<TFormSubmit>(); }

  void ApplyLanguage(TPOMultiLanguage& Sender) override;
  void InitStyle() override;
  void AdjustLayout() override;
  // Makes the three single-line boxes and the hidden list of systems (its
  // items come with the texts).
  virtual void InitEditControls();

  static bool IsVaildEmailAddr(const std::string& EmailAddr);
  // Sends one report to the configured service and waits for it (on the
  // calling thread); any failure on the way gives 0.
  static int UPLoadDllInfo(const std::string& sName, const std::string& sOS, const std::string& sEamil,
                           const std::string& sDescription);
  // Where the configured service is described and reached.
  static TServiceAddresses ConfiguredService();

  void btnSubmitClick();

  // State and controls, for tests and the screenshot.
  const TSubmitInfo& SubmitInfo() const { return FSubmitInfo; }
  TPOEdit& DllNameBox() const { return *FDllName; }
  TPOEdit& OSEditionBox() const { return *FOSEdition; }
  TPOEdit& EmailBox() const { return *FEmail; }
  TPOMemo& DescriptionBox() const { return *mmoDescription; }
  TPOComboBox& SystemList() const { return *FOS; }
  TPNGButton& SubmitButton() const { return *btnSubmit; }
  TWindow& ClientPanel() const;
  // The input as the boxes hold it now.
  TSubmitInput CurrentInput() const;

 protected:
  void FormCreate() override;

 private:
  void MakeControls();
  void MakeSendControls();
  void pbHeaderPaint(Gdiplus::Graphics& canvas);
  void pbClientPaint(Gdiplus::Graphics& canvas);
  void pnlHeaderResize();
  // Shows a message box of the input checks (caption Hint, OK and Cancel).
  void AskToCorrect(const std::string& text);
  void ShowSendResult(int result);

  TSubmitInfo FSubmitInfo;
  RECT FHeader_Logo{};
  RECT FHeader_Title{};
  RECT FHeader_Description{};
  RECT FFrames[4]{};  // the painted frames: file name, edition, e-mail, description
  TPicture FLogo;

  TPOPaintBox* pbHeader = nullptr;
  TWindow* pnlBT = nullptr;
  TPOPaintBox* pbClient = nullptr;
  TPOLabel* lblDLLName = nullptr;
  TPOLabel* lblOS = nullptr;
  TPOLabel* lblEmail = nullptr;
  TPOLabel* lblDescription = nullptr;
  TPOEdit* FDllName = nullptr;
  TPOEdit* FOSEdition = nullptr;
  TPOEdit* FEmail = nullptr;
  TPOComboBox* FOS = nullptr;
  TPOMemo* mmoDescription = nullptr;
  TPNGButton* btnSubmit = nullptr;
};
