/*
 * Builds and runs the submission page: a painted header with logo, title and tip, a thin band, and
 * a client area where four captions sit beside four painted frames holding the input boxes, with
 * the send button at the bottom right. FormCreate makes the controls, loads the texts, styles the
 * page and lays it out. AdjustLayout computes the frame rectangles that pbClientPaint draws behind
 * the boxes. A click checks the input with SubmitRules, sends it through SubmitService and reports
 * the outcome in a message box.
 */
#include "SubmitFrm.h"

#include <algorithm>

#include "CommFuncLibs.h"
#include "CommText.h"
#include "Config.h"
#include "Drawing.h"
#include "KorvaneClasses.h"
#include "PNGButton.h"
#include "POComboBox.h"
#include "POEdit.h"
#include "POLabel.h"
#include "POMemo.h"
#include "POPaintBox.h"
#include "PoMultiLanguage.h"
#include "ProcessObjects.h"
#include "Prompt.h"
#include "TextRecord.h"

namespace {

// Shared by the boxes and the inner fill of each frame, so a box blends into its frame.
constexpr TColor kBoxBack = 0xF6F7FB;
constexpr TColor kFrameBorder = 0xC0C0C0;
constexpr TColor kBoxText = 0x5A5A5A;
constexpr int kHeaderHeight = 100;
constexpr int kBandHeight = 5;
constexpr int kFrameHeight = 34;
constexpr int kFrameGap = 15;
constexpr int kLabelLeft = 18;
constexpr int kLabelGap = 8;
constexpr int kFramesLeft = 126;
constexpr int kFramesLeftMost = 200;

// A box on the page's painted frame: no frame of its own, the page's colours.
template <class Box>
Box* MakeBox(TWindow& parent, const std::string& name) {
  auto* box = parent.Make<Box>();
  box->SetName(name);
  box->SetFramed(false);
  box->SetColor(kBoxBack);
  box->SetFont(PageFont(13, false, kBoxText));
  return box;
}

}  // namespace

TFormSubmit::TFormSubmit() { SetCaption(StaticClassName); }

TWindow& TFormSubmit::ClientPanel() const { return *pbClient; }

// --- creation ------------------------------------------------------------------------------

void TFormSubmit::FormCreate() {
  TFormBase::FormCreate();
  FLogo = LoadSharedPicture("ICON_Submit");
  MakeControls();
  // Made in the order Tab walks them: the boxes top to bottom, then the button.
  InitEditControls();
  MakeSendControls();
  // Texts load only when the process objects exist; without them the captions stay empty, but
  // layout still runs.
  if (ProcessObjectsExist()) ApplyLanguage(MultiLanguage());
  InitStyle();
  AdjustLayout();
}

void TFormSubmit::MakeControls() {
  pbHeader = Make<TPOPaintBox>();
  pbHeader->SetName("pbHeader");
  pbHeader->OnPaint = [this](TWindow&, Gdiplus::Graphics& canvas) { pbHeaderPaint(canvas); };
  pbHeader->OnResize = [this](TWindow&) { pnlHeaderResize(); };

  pnlBT = Make<TWindow>();
  pnlBT->SetName("pnlBT");

  pbClient = Make<TPOPaintBox>();
  pbClient->SetName("pbClient");
  pbClient->OnPaint = [this](TWindow&, Gdiplus::Graphics& canvas) { pbClientPaint(canvas); };

  // Captions are fixed-size, word-wrapped and centred vertically, so a long caption takes two
  // lines within a frame's height.
  auto label = [this](const std::string& name) {
    auto* l = pbClient->Make<TPOLabel>();
    l->SetName(name);
    l->SetFont(PageFont(9));
    l->SetAutoSize(false);
    l->SetWordWrap(true);
    l->SetLayout(TVertAlign::Center);
    return l;
  };
  lblDLLName = label("lblDLLName");
  lblOS = label("lblOS");
  lblEmail = label("lblEmail");
  lblDescription = label("lblDescription");
}

void TFormSubmit::MakeSendControls() {
  mmoDescription = MakeBox<TPOMemo>(*pbClient, "mmoDescription");
  mmoDescription->SetMaxLength(65536);

  btnSubmit = MakePageButton(*pbClient, "btnSubmit", "NormalButton", [this] { btnSubmitClick(); });
}

void TFormSubmit::InitEditControls() {
  FDllName = MakeBox<TPOEdit>(*pbClient, "FDllName");
  FOSEdition = MakeBox<TPOEdit>(*pbClient, "FOSEdition");
  FEmail = MakeBox<TPOEdit>(*pbClient, "FEmail");
  // Each single-line box accepts at most 1024 characters, against the memo's 65536.
  for (TPOEdit* box : {FDllName, FOSEdition, FEmail}) box->SetMaxLength(1024);

  // The list of systems is made but kept hidden; it is laid over the edition box, and the texts
  // fill its items and reset its selection.
  FOS = pbClient->Make<TPOComboBox>();
  FOS->SetName("FOS");
  FOS->SetFont(PageFont(13, false, kBoxText));
  FOS->Hide();

  // With the library present the edition is known and not the user's to
  // change; without it the user types it.
  if (TKorvane::ExistConfig()) {
    FOSEdition->SetText(GetWindowsEditionName());
    FOSEdition->SetReadOnly(true);
  } else {
    FOSEdition->SetText("");
    FOSEdition->SetReadOnly(false);
  }
}

void TFormSubmit::ApplyLanguage(TPOMultiLanguage& Sender) {
  // Each key names one TSubmitInfo field; LoadTextRecord is given this table together with the
  // page's class name.
  static const TTextField<TSubmitInfo> kFields[] = {
      {"Title", &TSubmitInfo::Title},
      {"Tip", &TSubmitInfo::Tip},
      {"Dllname", &TSubmitInfo::Dllname},
      {"Os", &TSubmitInfo::Os},
      {"Email", &TSubmitInfo::Email},
      {"Description", &TSubmitInfo::Description},
      {"System_type", &TSubmitInfo::System_type},
      {"DonotEmpty", &TSubmitInfo::DonotEmpty},
      {"UpLoadComplete", &TSubmitInfo::UpLoadComplete},
      {"UpLoadFailer", &TSubmitInfo::UpLoadFailer},
      {"Hint", &TSubmitInfo::Hint},
      {"Invalid_email", &TSubmitInfo::Invalid_email},
  };
  LoadTextRecord(Sender, ClassName(), FSubmitInfo, kFields);
  // btnSubmit is made last, so its presence means every control below exists; before that, only
  // the texts are stored.
  if (!btnSubmit) return;
  // System_type is split on commas, so "A,B" gives the items A and B, and the first is selected.
  FOS->SetItems(SplitString(FSubmitInfo.System_type, ','));
  FOS->SetItemIndex(0);
  lblDLLName->SetCaption(FSubmitInfo.Dllname);
  lblOS->SetCaption(FSubmitInfo.Os);
  lblEmail->SetCaption(FSubmitInfo.Email);
  lblDescription->SetCaption(FSubmitInfo.Description);
  btnSubmit->SetCaption(Sender.LanguageItems("TButton", "btnSubmit"));
  // Captions change width with the language, so the frames' left edge is measured again.
  AdjustLayout();
  pbHeader->Invalidate();
  pbClient->Invalidate();
}

void TFormSubmit::InitStyle() {
  if (pnlBT) pnlBT->SetColor(kPageFrameColor);
  SetColor(kPageFrameColor);
}

// --- layout ----------------------------------------------------------------------------------

void TFormSubmit::AdjustLayout() {
  if (!pbClient || !FDllName) return;
  const int pageWidth = ClientWidth();
  pbHeader->SetBounds(0, 0, pageWidth, kHeaderHeight);
  pnlBT->SetBounds(0, kHeaderHeight, pageWidth, kBandHeight);
  // The client area takes the height left below the header (100) and band (5), never negative: a
  // 400-high page gives 295.
  pbClient->SetBounds(0, kHeaderHeight + kBandHeight, pageWidth,
                      std::max(0, ClientHeight() - kHeaderHeight - kBandHeight));

  const int w = pbClient->ClientWidth();
  const int h = pbClient->ClientHeight();
  // The button sits 20 pixels from the client area's right edge and 15 from its bottom.
  btnSubmit->SetBounds(w - 20 - btnSubmit->Width(), h - 15 - btnSubmit->Height(), btnSubmit->Width(),
                       btnSubmit->Height());
  TPOLabel* const labels[] = {lblDLLName, lblOS, lblEmail, lblDescription};
  TWindow* const boxes[] = {FDllName, FOSEdition, FEmail, mmoDescription};
  // The frames start at x 126; a language whose longest caption needs more
  // room moves them right (up to a point, beyond which captions wrap).
  int widest = 0;
  for (TPOLabel* label : labels) widest = std::max<int>(widest, MeasureText(label->Caption(), label->Font()).cx);
  // A widest caption of 80 gives 18+80+8 = 106, raised to 126; one of 200 gives 226, cut to 200.
  const int left = std::clamp(kLabelLeft + widest + kLabelGap, kFramesLeft, kFramesLeftMost);
  const int frameWidth = std::max(0, w - left - 20);
  // The three single-line frames are 34 high with 15 between them and start at y 24, so their tops
  // are 24, 73 and 122; the description frame starts at 171.
  int top = 24;
  for (int i = 0; i < 3; ++i) {
    FFrames[i] = RECT{left, top, left + frameWidth, top + kFrameHeight};
    top += kFrameHeight + kFrameGap;
  }
  // The description frame reaches down to 20 above the button, but is at least one line high.
  FFrames[3] = RECT{left, top, left + frameWidth, std::max(top + kFrameHeight, btnSubmit->Top() - 20)};
  for (int i = 0; i < 4; ++i) {
    const RECT& f = FFrames[i];
    // Each caption beside its frame, a long one on two lines.
    labels[i]->SetBounds(kLabelLeft, f.top, left - kLabelLeft - kLabelGap, kFrameHeight);
    // Each box is inset 2 pixels inside its frame, so the painted border shows around it.
    boxes[i]->SetBounds(f.left + 2, f.top + 2, frameWidth - 4, f.bottom - f.top - 4);
  }
  // The hidden list takes the edition box's place, one line high.
  FOS->SetBounds(FFrames[1].left + 2, FFrames[1].top + 2, frameWidth - 4, kFrameHeight - 4);
  pbClient->Invalidate();
}

void TFormSubmit::pnlHeaderResize() {
  const int w = pbHeader->ClientWidth();
  const int h = pbHeader->ClientHeight();
  // The logo sits at a fixed spot; the title and tip stretch to 8 pixels from the header's right
  // edge, and the tip also down to 8 pixels from its bottom.
  FHeader_Logo = RECT{16, 8, 69, 90};
  FHeader_Title = RECT{77, 16, w - 8, 36};
  FHeader_Description = RECT{77, 44, w - 8, h - 8};
}

// --- painting ----------------------------------------------------------------------------------

void TFormSubmit::pbHeaderPaint(Gdiplus::Graphics& canvas) {
  PaintPagePanel(canvas, *pbHeader);
  DrawPicture(canvas, FLogo.get(), FHeader_Logo.left, FHeader_Logo.top);
  DrawText(canvas, FSubmitInfo.Title, PageFont(15, true), ToRectF(FHeader_Title), {THorzAlign::Left, TVertAlign::Top, false, true});
  DrawText(canvas, FSubmitInfo.Tip, PageFont(10), ToRectF(FHeader_Description), {THorzAlign::Left, TVertAlign::Top, true, true});
}

void TFormSubmit::pbClientPaint(Gdiplus::Graphics& canvas) {
  PaintPagePanel(canvas, *pbClient);
  for (const RECT& f : FFrames) {
    // A frame with no width is skipped; this happens when the page is narrower than the frames'
    // left edge plus margin.
    if (f.right <= f.left) continue;
    const Gdiplus::RectF box = ToRectF(f);
    // White first, then a rounded grey border, then the box colour inset 2 pixels, where the box
    // itself lies.
    FillRect(canvas, box, clWhite);
    FrameRoundRect(canvas, Gdiplus::RectF(box.X, box.Y, box.Width - 1, box.Height - 1), 2, kFrameBorder);
    FillRect(canvas, Gdiplus::RectF(box.X + 2, box.Y + 2, box.Width - 4, box.Height - 4), kBoxBack);
  }
}

// --- sending --------------------------------------------------------------------------------

bool TFormSubmit::IsVaildEmailAddr(const std::string& EmailAddr) { return ::IsVaildEmailAddr(EmailAddr); }

TServiceAddresses TFormSubmit::ConfiguredService() {
  // With no process objects the addresses are empty, so GetServiceSoap throws and the send gives
  // 0.
  if (!ProcessObjectsExist()) return {};
  return {AppCongfig().SubmitWSDl(), AppCongfig().SubmitURL()};
}

int TFormSubmit::UPLoadDllInfo(const std::string& sName, const std::string& sOS, const std::string& sEamil,
                               const std::string& sDescription) {
  return SubmitDllReport(ConfiguredService(), {sName, sOS, sEamil, sDescription});
}

TSubmitInput TFormSubmit::CurrentInput() const {
  return {FDllName->Text(), FOSEdition->Text(), FEmail->Text(), mmoDescription->Text()};
}

void TFormSubmit::AskToCorrect(const std::string& text) {
  ShowPrompt(Handle(), text, FSubmitInfo.Hint, MB_OKCANCEL | MB_ICONINFORMATION);
}

void TFormSubmit::btnSubmitClick() {
  // A click that arrives while the report is on its way (the wait below
  // processes messages) or a check's message box is open is no second report.
  const TBusyScope busy(*this);
  if (busy.Nested()) return;
  const TSubmitInput input = CurrentInput();
  switch (CheckSubmitInput(input)) {
    case TSubmitCheck::EmptyBox: return AskToCorrect(FSubmitInfo.DonotEmpty);
    case TSubmitCheck::InvalidEmail: return AskToCorrect(FSubmitInfo.Invalid_email);
    case TSubmitCheck::Ok: break;
  }
  btnSubmit->SetEnabled(false);
  EnableMainMenu(false);
  const int result = SubmitDllReport(ConfiguredService(), input);
  // If the busy scope reports the page no longer alive, the result is dropped and no control is
  // touched.
  if (!busy.Alive()) return;
  btnSubmit->SetEnabled(true);
  EnableMainMenu(true);
  ShowSendResult(result);
}

void TFormSubmit::ShowSendResult(int result) {
  // Zero, which any exception on the way also gives, or a negative answer counts as failure, and
  // the boxes keep their text.
  if (result <= 0) {
    ShowHintBox(Handle(), FSubmitInfo.UpLoadFailer, MB_OK | MB_ICONINFORMATION);
    return;
  }
  ShowHintBox(Handle(), FSubmitInfo.UpLoadComplete, MB_OK | MB_ICONINFORMATION);
  // After success the boxes are cleared, except the edition box, which keeps its text.
  FDllName->SetText("");
  FEmail->SetText("");
  mmoDescription->SetText("");
  FOS->SetItemIndex(0);
}
