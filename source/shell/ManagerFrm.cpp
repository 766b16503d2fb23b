/*
 * Builds and lays out the summary page. A system information panel sits on top, and below it a
 * start panel and a result panel share the same rectangle; ShowScanState shows only the result
 * panel. FormCreate makes the controls once. ApplyLanguage fills their texts from the language
 * source and the system queries, and AdjustLayout places them from the page's client size, so
 * every change to texts or visibility ends in another layout pass. PaintPanel draws all three
 * panels and picks the picture by the panel it is given. The buttons either switch to the scanner
 * page or post a command to the main window.
 */
#include "ManagerFrm.h"

#include <vector>

#include "CommFuncLibs.h"
#include "Config.h"
#include "Drawing.h"
#include "PNGButton.h"
#include "POLabel.h"
#include "POPaintBox.h"
#include "PoMultiLanguage.h"
#include "ProcessObjects.h"
#include "ShellMessages.h"
#include "TextFormat.h"
#include "TextRecord.h"

namespace {

constexpr TColor kFoundColor = 0xFF0000;
constexpr TColor kNoneFoundColor = 0x008000;
constexpr int kMargin = 10;
constexpr int kSysInfoHeight = 190;

}  // namespace

namespace {

// Creates a child through the parent's Make and gives it the name the page uses for it.
template <class T>
T* Place(TWindow& parent, const std::string& name) {
  T* raw = parent.Make<T>();
  raw->SetName(name);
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
  // The current height applies only until word wrap is switched on. The order matters: the new
  // width must already be set when wrapping recomputes the height.
  label.SetBounds(left, top, width, label.Height());
  label.SetWordWrap(true);
}

}  // namespace

TWindow& TFormManager::ResultPanel() const { return *pbResult; }
TWindow& TFormManager::StartPanel() const { return *pbStart; }

void TFormManager::FormCreate() {
  TFormBase::FormCreate();
  MakeControls();
  // Texts are loaded only when the shared process objects exist. Otherwise the labels keep empty
  // captions and the layout runs on those.
  if (ProcessObjectsExist()) ApplyLanguage(MultiLanguage());
  AdjustLayout();
  ShowScanState();
  // These two labels get fixed positions only after the first layout pass. Later passes keep them,
  // because WrapTo reuses each label's current left and top, and the wrap widths subtract the same
  // 393 and 382.
  lblsubmit->SetBounds(393, 136, lblsubmit->Width(), lblsubmit->Height());
  lblfix->SetBounds(382, 120, lblfix->Width(), lblfix->Height());
}

void TFormManager::MakeControls() {
  auto panel = [this](const std::string& name) {
    auto* box = Place<TPOPaintBox>(*this, name);
    // All three panels share PaintPanel, which tells them apart by the sender.
    box->OnPaint = [this](TWindow& sender, Gdiplus::Graphics& canvas) { PaintPanel(sender, canvas); };
    return box;
  };
  imgSysInfoLogo.Picture = LoadSharedPicture("SysInfoLogo");
  imgDllLogo.Picture = LoadSharedPicture("ManagerDllLogo");
  // The health picture reuses the DLL logo; PaintPanel draws it greyed while errors are found.
  imgDLLHealth.Picture = imgDllLogo.Picture;

  pbSysInfo = panel("pbSysInfo");
  lblTitle = PlaceLabel(*pbSysInfo, "lblTitle", PageFont(14, true, 0x23406B));
  lblCPU = PlaceLabel(*pbSysInfo, "lblCPU", PageFont(10));
  lblOS = PlaceLabel(*pbSysInfo, "lblOS", PageFont(10));
  lblRAM = PlaceLabel(*pbSysInfo, "lblRAM", PageFont(10));
  lblComName = PlaceLabel(*pbSysInfo, "lblComName", PageFont(10));

  pnlBT = Place<TWindow>(*this, "pnlBT");

  pbStart = panel("pbStart");
  lblClientInitTitle = PlaceLabel(*pbStart, "lblClientInitTitle", PageFont(12, true, 0x23406B));
  lblScanDes = PlaceLabel(*pbStart, "lblScanDes", PageFont(10), true);
  btnStartScan = MakePageButton(*pbStart, "btnStartScan", "ManagerDllScan", [this] { btnStartScanClick(); });

  pbResult = panel("pbResult");
  lblErrorNum = PlaceLabel(*pbResult, "lblErrorNum", PageFont(18, true, kNoneFoundColor));
  // Auto size is off because AdjustLayout sizes this label from a measurement of its caption.
  lblErrorNum->SetAutoSize(false);
  lblHDLLDetected = PlaceLabel(*pbResult, "lblHDLLDetected", PageFont(11, true));
  lblHealthDes = PlaceLabel(*pbResult, "lblHealthDes", PageFont(10), true);
  lblErrorDes = PlaceLabel(*pbResult, "lblErrorDes", PageFont(10), true);
  lblsubmit = PlaceLabel(*pbResult, "lblsubmit", PageFont(9), true);
  lblfix = PlaceLabel(*pbResult, "lblfix", PageFont(9), true);
  btnSubmit = MakePageButton(*pbResult, "btnSubmit", "btnSubmit", [this] { btnSubmitClick(); });
  btnFixALL = MakePageButton(*pbResult, "btnFixALL", "FixALL", [this] { btnFixALLClick(); });
  btnDetails = MakePageButton(*pbResult, "btnDetails", "btnDetails", [this] { btnDetailsClick(); });
}

void TFormManager::ApplyLanguage(TPOMultiLanguage& Sender) {
  static const TTextField<TManagerInfo> kFields[] = {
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
  // The fields are filled first. FManagerInfo is therefore current even when the controls do not
  // exist yet and the method returns before touching them.
  LoadTextRecord(Sender, ClassName(), FManagerInfo, kFields);
  if (!lblTitle) return;
  lblTitle->SetCaption(FManagerInfo.Title);
  // Each of these four formats takes one argument: the processor name, the Windows edition, the
  // total physical memory as a file size, and the computer name.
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
  // New captions change label sizes, so the page is laid out again.
  AdjustLayout();
}

void TFormManager::InitStyle() {
  if (pnlBT) pnlBT->SetColor(kPageFrameColor);
}

void TFormManager::AdjustLayout() {
  // Nothing is placed before MakeControls has created the panels.
  if (!pbResult) return;
  InitStyle();
  const int w = ClientWidth();
  const int h = ClientHeight();
  // With a client width of 600, the panels are 580 wide and start 10 from the left. The system
  // logo then sits at x = 580 - 89 = 491.
  const int panelWidth = w - 2 * kMargin;

  pbSysInfo->SetBounds(kMargin, kMargin, panelWidth, kSysInfoHeight);
  lblTitle->SetBounds(15, 15, lblTitle->Width(), lblTitle->Height());
  imgSysInfoLogo.At = {panelWidth - 25 - 64, 15};
  int y = 60;
  // The four information lines start at y 60 and are 28 apart: 60, 88, 116 and 144.
  for (TPOLabel* label : {lblCPU, lblOS, lblRAM, lblComName}) {
    label->SetBounds(15, y, label->Width(), label->Height());
    y += 28;
  }

  // lowerTop is 10 + 190 + 10 = 210, and the one-pixel divider sits 5 above it at y 205. The lower
  // panels then reach down to 10 from the bottom: for a client height of 500 they are 500 - 210 -
  // 10 = 280 high.
  const int lowerTop = kMargin + kSysInfoHeight + 10;
  pnlBT->SetBounds(kMargin + 10, lowerTop - 5, panelWidth - 20, 1);
  const int lowerHeight = h - lowerTop - kMargin;
  for (TPOPaintBox* panel : {pbStart, pbResult}) panel->SetBounds(kMargin, lowerTop, panelWidth, lowerHeight);

  // The start panel.
  lblClientInitTitle->SetBounds(15, 15, lblClientInitTitle->Width(), lblClientInitTitle->Height());
  imgDllLogo.At = {panelWidth - 45 - 64, 15};
  btnStartScan->SetBounds((panelWidth - btnStartScan->Width()) / 2, lowerHeight - 45 - btnStartScan->Height(),
                          btnStartScan->Width(), btnStartScan->Height());
  WrapTo(*lblScanDes, 20, 0, panelWidth - 40);
  lblScanDes->SetAlignment(THorzAlign::Center);
  lblScanDes->SetTop(btnStartScan->Top() - 35 - lblScanDes->Height() / 2);

  // The result panel.
  const TFont numberFont = lblErrorNum->Font();
  // An empty caption is measured as "0" so the number label keeps a size. The label is one pixel
  // wider than the measured text, and the heading beside it is centred on the number's height.
  const SIZE number = MeasureText(lblErrorNum->Caption().empty() ? std::string("0") : lblErrorNum->Caption(), numberFont);
  lblErrorNum->SetBounds(15, 15, number.cx + 1, number.cy);
  lblHDLLDetected->SetBounds(lblErrorNum->Left() + lblErrorNum->Width() + 5,
                             15 + (number.cy - lblHDLLDetected->Height()) / 2, lblHDLLDetected->Width(),
                             lblHDLLDetected->Height());
  imgDLLHealth.At = {15, 60};
  const int desTop = 60 + 64 + 10;
  // Both descriptions share the spot below the picture, at y = 60 + 64 + 10 = 134; ShowScanState
  // shows only one of them at a time.
  for (TPOLabel* label : {lblHealthDes, lblErrorDes}) WrapTo(*label, 15, desTop, 340);
  WrapTo(*lblsubmit, lblsubmit->Left(), lblsubmit->Top(), panelWidth - 393 - 20);
  WrapTo(*lblfix, lblfix->Left(), lblfix->Top(), panelWidth - 382 - 20);
  const int buttonTop = lowerHeight - 40 - btnFixALL->Height();
  // Submit and Fix All share the bottom-right spot, 20 from the right and 40 above the bottom;
  // ShowScanState shows exactly one of them. Details sits 10 to the left of Fix All.
  btnSubmit->SetBounds(panelWidth - 20 - btnSubmit->Width(), lowerHeight - 40 - btnSubmit->Height(),
                       btnSubmit->Width(), btnSubmit->Height());
  btnFixALL->SetBounds(panelWidth - 20 - btnFixALL->Width(), buttonTop, btnFixALL->Width(), btnFixALL->Height());
  btnDetails->SetBounds(btnFixALL->Left() - 10 - btnDetails->Width(), buttonTop, btnDetails->Width(),
                        btnDetails->Height());
  pbStart->Invalidate();
  pbResult->Invalidate();
}

// Each panel: white with a rounded frame, its picture, and under the start
// panel's logo a line across.
void TFormManager::PaintPanel(TWindow& panel, Gdiplus::Graphics& canvas) {
  const Gdiplus::RectF box = ToRectF(0, 0, panel.ClientWidth(), panel.ClientHeight());
  FillRoundRect(canvas, box, 5, kPageFrameColor);
  // The frame comes from filling the whole box in the frame colour, then filling a white box one
  // pixel inside it.
  FillRoundRect(canvas, Gdiplus::RectF(box.X + 1, box.Y + 1, box.Width - 2, box.Height - 2), 5, clWhite);
  // Any panel other than the system and start panels gets the health picture.
  const TPlacedPicture& picture = &panel == pbSysInfo ? imgSysInfoLogo : &panel == pbStart ? imgDllLogo : imgDLLHealth;
  // The health mark loses its colour while errors wait for repair.
  if (&panel == pbResult && FErrorsFound)
    DrawPictureDisabled(canvas, picture.Picture.get(), picture.At.x, picture.At.y);
  else
    DrawPicture(canvas, picture.Picture.get(), picture.At.x, picture.At.y);
  if (&panel == pbStart) {
    // With the logo at y 15, the line runs at 15 + 64 + 5 = 84 and spans from x 15 to 15 short of
    // the right edge.
    const float y = static_cast<float>(picture.At.y + 64 + 5);
    DrawLine(canvas, 15, y, static_cast<float>(panel.ClientWidth() - 15), y, 0xE5E5E5);
  }
}

void TFormManager::ShowScanState() {
  // The start panel is hidden even when no scan has been recorded. A count of 0, including the
  // case where the process objects are missing, shows the no-errors state.
  pbResult->Show();
  pbStart->Hide();
  const int errors = ProcessObjectsExist() ? IniOptions().configLastScanErrorCount() : 0;
  const bool found = errors != 0;
  FErrorsFound = found;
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
  // Posts command 1 to the main window, which opens the submit page through its menu. Without a
  // main window handle, nothing happens.
  if (HWND main = MainWindowHandle()) PostMessageW(main, WM_MANAGER_COMMAND, 0, 1);
}
