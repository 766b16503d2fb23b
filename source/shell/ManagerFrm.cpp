#include "ManagerFrm.h"

#include <utility>
#include <vector>

#include "CommFuncLibs.h"
#include "Config.h"
#include "Drawing.h"
#include "PNGButton.h"
#include "POLabel.h"
#include "PoMultiLanguage.h"
#include "ProcessObjects.h"
#include "ShellMessages.h"
#include "TextFormat.h"

namespace {

constexpr TColor kPanelBorder = 0xC0C8DB;
constexpr TColor kFoundColor = 0xFF0000;
constexpr TColor kNoneFoundColor = 0x008000;
constexpr int kMargin = 10;
constexpr int kSysInfoHeight = 190;

TFont PageFont(float size, TColor color = 0x444445, bool bold = false) {
  TFont font = DialogFont(size);
  font.Color = color;
  font.Bold = bold;
  return font;
}

}  // namespace

// A white rounded panel with its pictures; labels and buttons sit on it.
class TManagerPanel : public TWindow {
 public:
  struct TPlacedPicture {
    TPicture Picture;
    POINT At{0, 0};
  };
  std::vector<TPlacedPicture> Pictures;
  int LineY = -1;  // a line across, when not negative

 protected:
  void Paint(Gdiplus::Graphics& canvas) override {
    const Gdiplus::RectF box = ToRectF(0, 0, ClientWidth(), ClientHeight());
    FillRoundRect(canvas, box, 5, kPanelBorder);
    FillRoundRect(canvas, Gdiplus::RectF(box.X + 1, box.Y + 1, box.Width - 2, box.Height - 2), 5, clWhite);
    for (const TPlacedPicture& p : Pictures) DrawPicture(canvas, p.Picture.get(), p.At.x, p.At.y);
    if (LineY >= 0)
      DrawLine(canvas, 15, static_cast<float>(LineY), static_cast<float>(ClientWidth() - 15),
               static_cast<float>(LineY), 0xE5E5E5);
  }
};

namespace {

template <class T>
T* Place(TWindow& parent, const std::string& name) {
  auto child = std::make_unique<T>();
  T* raw = child.get();
  raw->SetName(name);
  parent.Adopt(std::move(child));
  raw->CreateHandle(&parent);
  return raw;
}

TPOLabel* PlaceLabel(TWindow& parent, const std::string& name, const TFont& font, bool wrap = false) {
  auto* label = Place<TPOLabel>(parent, name);
  label->SetFont(font);
  label->SetWordWrap(wrap);
  return label;
}

// A word-wrapped label at a new width takes the height its text needs there.
void WrapTo(TPOLabel& label, int left, int top, int width) {
  label.SetBounds(left, top, width, label.Height());
  label.SetWordWrap(true);
}

TPNGButton* PlaceButton(TWindow& parent, const std::string& name, const std::string& pictures) {
  auto* button = Place<TPNGButton>(parent, name);
  button->LoadPictures(pictures);
  TFont font = PageFont(9, 0x3A3A3A, true);
  button->SetFont(font);
  return button;
}

}  // namespace

TWindow& TFormManager::ResultPanel() const { return *pbResult; }
TWindow& TFormManager::StartPanel() const { return *pbStart; }

void TFormManager::FormCreate() {
  TFormBase::FormCreate();
  MakeControls();
  if (ProcessObjectsExist()) ApplyLanguage(MultiLanguage());
  AdjustLayout();
  ShowScanState();
  lblsubmit->SetBounds(393, 136, lblsubmit->Width(), lblsubmit->Height());
  lblfix->SetBounds(382, 120, lblfix->Width(), lblfix->Height());
}

void TFormManager::MakeControls() {
  pbSysInfo = Place<TManagerPanel>(*this, "pbSysInfo");
  pbSysInfo->Pictures.push_back({LoadSharedPicture("SysInfoLogo"), {}});
  lblTitle = PlaceLabel(*pbSysInfo, "lblTitle", PageFont(14, 0x23406B, true));
  lblCPU = PlaceLabel(*pbSysInfo, "lblCPU", PageFont(10));
  lblOS = PlaceLabel(*pbSysInfo, "lblOS", PageFont(10));
  lblRAM = PlaceLabel(*pbSysInfo, "lblRAM", PageFont(10));
  lblComName = PlaceLabel(*pbSysInfo, "lblComName", PageFont(10));

  pnlBT = Place<TWindow>(*this, "pnlBT");

  pbStart = Place<TManagerPanel>(*this, "pbStart");
  pbStart->Pictures.push_back({LoadSharedPicture("ManagerDllLogo"), {}});
  lblClientInitTitle = PlaceLabel(*pbStart, "lblClientInitTitle", PageFont(12, 0x23406B, true));
  lblScanDes = PlaceLabel(*pbStart, "lblScanDes", PageFont(10), true);
  btnStartScan = PlaceButton(*pbStart, "btnStartScan", "ManagerDllScan");
  btnStartScan->OnClick = [this](TWindow&) { btnStartScanClick(); };

  pbResult = Place<TManagerPanel>(*this, "pbResult");
  pbResult->Pictures.push_back({LoadSharedPicture("ManagerDllLogo"), {}});
  lblErrorNum = PlaceLabel(*pbResult, "lblErrorNum", PageFont(18, kNoneFoundColor, true));
  lblErrorNum->SetAutoSize(false);
  lblHDLLDetected = PlaceLabel(*pbResult, "lblHDLLDetected", PageFont(11, 0x444445, true));
  lblHealthDes = PlaceLabel(*pbResult, "lblHealthDes", PageFont(10), true);
  lblErrorDes = PlaceLabel(*pbResult, "lblErrorDes", PageFont(10), true);
  lblsubmit = PlaceLabel(*pbResult, "lblsubmit", PageFont(9), true);
  lblfix = PlaceLabel(*pbResult, "lblfix", PageFont(9), true);
  btnSubmit = PlaceButton(*pbResult, "btnSubmit", "btnSubmit");
  btnSubmit->OnClick = [this](TWindow&) { btnSubmitClick(); };
  btnFixALL = PlaceButton(*pbResult, "btnFixALL", "FixALL");
  btnFixALL->OnClick = [this](TWindow&) { btnFixALLClick(); };
  btnDetails = PlaceButton(*pbResult, "btnDetails", "btnDetails");
  btnDetails->OnClick = [this](TWindow&) { btnDetailsClick(); };
}

void TFormManager::ApplyLanguage(TPOMultiLanguage& Sender) {
  using Field = std::pair<const char*, std::string TManagerInfo::*>;
  static const Field kFields[] = {
      {"Title", &TManagerInfo::Title},
      {"CPU", &TManagerInfo::CPU},
      {"OS", &TManagerInfo::OS},
      {"RAM", &TManagerInfo::RAM},
      {"ComName", &TManagerInfo::ComName},
      {"clientInitTitle", &TManagerInfo::clientInitTitle},
      {"clientInitDes", &TManagerInfo::clientInitDes},
      {"clientHealthDes", &TManagerInfo::clientHealthDes},
      {"SDllDetecte", &TManagerInfo::SDllDetecte},
      {"ClientErrorDes", &TManagerInfo::ClientErrorDes},
  };
  for (const auto& [key, field] : kFields) FManagerInfo.*field = Sender.LanguageItems(ClassName(), key);
  if (!lblTitle) return;
  lblTitle->SetCaption(FManagerInfo.Title);
  lblCPU->SetCaption(FormatText(FManagerInfo.CPU, {GetCPUName()}));
  lblOS->SetCaption(FormatText(FManagerInfo.OS, {GetWindowsEditionName()}));
  lblRAM->SetCaption(FormatText(FManagerInfo.RAM, {FormatFileSize(static_cast<int64_t>(GetTotalPhysicalMemory()))}));
  lblComName->SetCaption(FormatText(FManagerInfo.ComName, {GetComputerNameText()}));
  lblClientInitTitle->SetCaption(FManagerInfo.clientInitTitle);
  lblScanDes->SetCaption(FManagerInfo.clientInitDes);
  lblHealthDes->SetCaption(FManagerInfo.clientHealthDes);
  lblHDLLDetected->SetCaption(FManagerInfo.SDllDetecte);
  lblErrorDes->SetCaption(FManagerInfo.ClientErrorDes);
  lblsubmit->SetCaption(Sender.LanguageItems(ClassName(), "lblsubmit.Caption"));
  lblfix->SetCaption(Sender.LanguageItems(ClassName(), "lblfix.Caption"));
  btnStartScan->SetCaption(Sender.LanguageItems("TButton", "btnStartScan"));
  btnSubmit->SetCaption(Sender.LanguageItems("TButton", "btnSubmit"));
  btnFixALL->SetCaption(Sender.LanguageItems(ClassName(), "btnFixALL.Caption"));
  btnDetails->SetCaption(Sender.LanguageItems(ClassName(), "btnDetails.Caption"));
  AdjustLayout();
}

void TFormManager::InitStyle() {
  if (pnlBT) pnlBT->SetColor(kPanelBorder);
}

void TFormManager::AdjustLayout() {
  if (!pbResult) return;
  InitStyle();
  const int w = ClientWidth();
  const int h = ClientHeight();
  const int panelWidth = w - 2 * kMargin;

  pbSysInfo->SetBounds(kMargin, kMargin, panelWidth, kSysInfoHeight);
  lblTitle->SetBounds(15, 15, lblTitle->Width(), lblTitle->Height());
  pbSysInfo->Pictures[0].At = {panelWidth - 25 - 64, 15};
  int y = 60;
  for (TPOLabel* label : {lblCPU, lblOS, lblRAM, lblComName}) {
    label->SetBounds(15, y, label->Width(), label->Height());
    y += 28;
  }

  const int lowerTop = kMargin + kSysInfoHeight + 10;
  pnlBT->SetBounds(kMargin + 10, lowerTop - 5, panelWidth - 20, 1);
  const int lowerHeight = h - lowerTop - kMargin;
  for (TManagerPanel* panel : {pbStart, pbResult}) panel->SetBounds(kMargin, lowerTop, panelWidth, lowerHeight);

  // The start panel.
  lblClientInitTitle->SetBounds(15, 15, lblClientInitTitle->Width(), lblClientInitTitle->Height());
  pbStart->Pictures[0].At = {panelWidth - 45 - 64, 15};
  pbStart->LineY = 15 + 64 + 5;
  btnStartScan->SetBounds((panelWidth - btnStartScan->Width()) / 2, lowerHeight - 45 - btnStartScan->Height(),
                          btnStartScan->Width(), btnStartScan->Height());
  WrapTo(*lblScanDes, 20, 0, panelWidth - 40);
  lblScanDes->SetAlignment(THorzAlign::Center);
  lblScanDes->SetTop(btnStartScan->Top() - 35 - lblScanDes->Height() / 2);

  // The result panel.
  const TFont numberFont = lblErrorNum->Font();
  const SIZE number = MeasureText(lblErrorNum->Caption().empty() ? std::string("0") : lblErrorNum->Caption(), numberFont);
  lblErrorNum->SetBounds(15, 15, number.cx + 1, number.cy);
  lblHDLLDetected->SetBounds(lblErrorNum->Left() + lblErrorNum->Width() + 5,
                             15 + (number.cy - lblHDLLDetected->Height()) / 2, lblHDLLDetected->Width(),
                             lblHDLLDetected->Height());
  pbResult->Pictures[0].At = {15, 60};
  const int desTop = 60 + 64 + 10;
  for (TPOLabel* label : {lblHealthDes, lblErrorDes}) WrapTo(*label, 15, desTop, 340);
  WrapTo(*lblsubmit, lblsubmit->Left(), lblsubmit->Top(), panelWidth - 393 - 20);
  WrapTo(*lblfix, lblfix->Left(), lblfix->Top(), panelWidth - 382 - 20);
  const int buttonTop = lowerHeight - 40 - btnFixALL->Height();
  btnSubmit->SetBounds(panelWidth - 20 - btnSubmit->Width(), lowerHeight - 40 - btnSubmit->Height(),
                       btnSubmit->Width(), btnSubmit->Height());
  btnFixALL->SetBounds(panelWidth - 20 - btnFixALL->Width(), buttonTop, btnFixALL->Width(), btnFixALL->Height());
  btnDetails->SetBounds(btnFixALL->Left() - 10 - btnDetails->Width(), buttonTop, btnDetails->Width(),
                        btnDetails->Height());
  pbStart->Invalidate();
  pbResult->Invalidate();
}

void TFormManager::ShowScanState() {
  pbResult->Show();
  pbStart->Hide();
  const int errors = ProcessObjectsExist() ? IniOptions().configLastScanErrorCount() : 0;
  const bool found = errors != 0;
  lblErrorNum->SetCaption(std::to_string(errors));
  lblErrorNum->SetFont(lblErrorNum->Font().WithColor(found ? kFoundColor : kNoneFoundColor));
  for (TWindow* w : std::initializer_list<TWindow*>{lblErrorDes, btnFixALL, btnDetails, lblfix}) w->SetVisible(found);
  for (TWindow* w : std::initializer_list<TWindow*>{lblHealthDes, btnSubmit, lblsubmit}) w->SetVisible(!found);
  AdjustLayout();
}

// The three actions open the scanner page, which performs the chosen one at
// once; posted, because the switch frees this page.
void TFormManager::btnStartScanClick() {
  IniOptions().SetconfigAutoScan(true);
  GotoPage(mftManualFix);
}

void TFormManager::btnFixALLClick() {
  IniOptions().SetconfigFixDll(true);
  GotoPage(mftManualFix);
}

void TFormManager::btnDetailsClick() {
  IniOptions().SetconfigShowDetailDLL(true);
  GotoPage(mftManualFix);
}

void TFormManager::btnSubmitClick() {
  if (HWND main = MainWindowHandle()) PostMessageW(main, WM_MANAGER_COMMAND, 0, 1);
}
