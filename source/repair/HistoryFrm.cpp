/*
 * Builds the history page: a painted header with a picture, title and tip, a single-column virtual
 * tree whose nodes each hold a TFixHisRec, a centred label over an empty list, and a clear button.
 * FormCreate loads the pictures and locale date format, creates the controls, applies the
 * language, fills the list from ReadFixHis and then lays it out. LoadHistory and AdjustLayout both
 * need the controls to exist. Rows are not stored as text. Each paint and each Lines call formats
 * the record again through HistoryLine, so a new language shows after the next invalidation.
 */
#include "HistoryFrm.h"

#include <algorithm>

#include "Drawing.h"
#include "FixHisFile.h"
#include "HistoryText.h"
#include "LocaleFormat.h"
#include "PNGButton.h"
#include "POLabel.h"
#include "POPaintBox.h"
#include "PoMultiLanguage.h"
#include "ProcessObjects.h"
#include "TextRecord.h"
#include "VirtualTree.h"

namespace {

constexpr char kSection[] = "TFormHistory";
constexpr int kHeaderHeight = 72;
constexpr int kMargin = 10;
constexpr TColor kTitleColor = 0x23406B;

// Maps each key of the "TFormHistory" section to a field. LoadTextRecord fills FLanguageRec
// through these pointers.
const TTextField<THistoryLanguageRec> kTextFields[] = {
    {"Title", &THistoryLanguageRec::Title},
    {"Tip", &THistoryLanguageRec::Tip},
    {"ErrorFixed", &THistoryLanguageRec::ErrorFixed},
    {"Empty", &THistoryLanguageRec::Empty},
};

}  // namespace

// The window text names the page for tools that look for it from outside.
TFormHistory::TFormHistory() { SetCaption(StaticClassName); }

const TFormBaseClass& TFormHistory::ClassType() const { return FormClass<TFormHistory>(); }

void TFormHistory::FormCreate() {
  TFormBase::FormCreate();
  FHistoryPicture = LoadSharedPicture("ICON_History");
  FFixedPicture = LoadSharedPicture("Status_Downlanded");
  FDateFormat = GetLocaleDateFormat(LOCALE_USER_DEFAULT);
  CreateControls();
  // Without process objects no language is applied, and the texts stay empty strings.
  if (ProcessObjectsExist()) ApplyLanguage(MultiLanguage());
  LoadHistory();
  AdjustLayout();
}

void TFormHistory::InitStyle() { SetColor(clWhite); }

void TFormHistory::CreateControls() {
  pbHeader = Make<TPOPaintBox>();
  pbHeader->SetName("pbHeader");
  pbHeader->SetTransparent(false);
  pbHeader->OnPaint = [this](TWindow&, Gdiplus::Graphics& canvas) { pbHeaderPaint(canvas); };

  vdtHistory = Make<TPOVirtualTree>();
  vdtHistory->SetName("vdtHistory");
  vdtHistory->SetColumns({{"", 600}});
  vdtHistory->SetAutoSizeIndex(0);
  vdtHistory->SetHeaderVisible(false);
  vdtHistory->SetIndent(0);
  vdtHistory->SetDefaultNodeHeight(30);
  vdtHistory->SetGridLines(false, true);
  vdtHistory->OnDrawNode = [this](TPOVirtualTree&, const TVTPaintInfo& info) { vdtHistoryDrawNode(info); };

  lblEmpty = Make<TPOLabel>();
  lblEmpty->SetName("lblEmpty");
  lblEmpty->SetAutoSize(false);
  lblEmpty->SetWordWrap(true);
  lblEmpty->SetAlignment(THorzAlign::Center);
  lblEmpty->SetFont(PageFont(10, false, 0x808080));

  btnClear = MakePageButton(*this, "btnClear", "NormalButton", [this] { btnClearClick(); });
}

void TFormHistory::ApplyLanguage(TPOMultiLanguage& Sender) {
  LoadTextRecord(Sender, kSection, FLanguageRec, kTextFields);
  btnClear->SetCaption(Sender.LanguageItems("TButton", "btnClearAll"));
  lblEmpty->SetCaption(FLanguageRec.Empty);
  pbHeader->Invalidate();
  vdtHistory->Invalidate();
}

void TFormHistory::AdjustLayout() {
  // Returns until CreateControls has run, so an early resize does not touch null controls.
  if (!vdtHistory) return;
  const int w = std::max(ClientWidth(), 200);
  // The width is held at 200 or more and the height at 172 or more, which keeps the list height
  // positive. For example, with h = 172 and a 25-pixel button, buttonTop is 137 and the list is
  // 137 - 72 - 4 - 10 = 51 high.
  const int h = std::max(ClientHeight(), kHeaderHeight + 100);
  pbHeader->SetBounds(0, 0, w, kHeaderHeight);
  const int buttonTop = h - kMargin - btnClear->Height();
  btnClear->SetBounds(w - kMargin - btnClear->Width(), buttonTop, btnClear->Width(), btnClear->Height());
  vdtHistory->SetBounds(kMargin, kHeaderHeight + 4, w - 2 * kMargin, buttonTop - kHeaderHeight - 4 - kMargin);
  // The label sits 40 pixels below the header and 20 pixels further in than the list on each side.
  // BringToFront keeps it painted over the list.
  lblEmpty->SetBounds(kMargin + 20, kHeaderHeight + 40, w - 2 * kMargin - 40, 40);
  lblEmpty->BringToFront();
}

void TFormHistory::LoadHistory() {
  vdtHistory->BeginUpdate();
  vdtHistory->Clear();
  // Each record is moved into its node's data, and every record becomes a root child.
  for (TFixHisRec& record : ReadFixHis()) vdtHistory->AddChild(nullptr, std::move(record));
  vdtHistory->EndUpdate();
  UpdateClearButton();
}

void TFormHistory::UpdateClearButton() {
  // Rows are only ever root children, so the root count is the number of records.
  const bool any = vdtHistory->RootNodeCount() > 0;
  btnClear->SetEnabled(any);
  lblEmpty->SetVisible(!any);
}

void TFormHistory::btnClearClick() {
  // When clearing fails, or there is no file, the list is left as it was, so it keeps matching the
  // file.
  if (!ClearFixHis()) return;
  vdtHistory->Clear();
  UpdateClearButton();
  vdtHistory->Invalidate();
}

std::string TFormHistory::LineOf(const TFixHisRec& record) const {
  return HistoryLine(FLanguageRec.ErrorFixed, record, FDateFormat);
}

std::vector<std::string> TFormHistory::Lines() const {
  std::vector<std::string> lines;
  for (PVirtualNode n = vdtHistory->GetFirst(); n; n = vdtHistory->GetNext(n))
    if (const TFixHisRec* record = vdtHistory->GetNodeData<TFixHisRec>(n)) lines.push_back(LineOf(*record));
  return lines;
}

void TFormHistory::pbHeaderPaint(Gdiplus::Graphics& canvas) {
  const int w = pbHeader->Width();
  FillVerticalGradient(canvas, ToRectF(0, 0, w, kHeaderHeight), 0xEEF3FA, clWhite);
  DrawLine(canvas, 0, kHeaderHeight - 1.0f, static_cast<float>(w), kHeaderHeight - 1.0f, kPageFrameColor);
  constexpr int kPictureLeft = 16;
  constexpr int kPictureTop = 8;
  DrawPicture(canvas, FHistoryPicture.get(), kPictureLeft, kPictureTop);
  // The text starts 63 pixels right of the picture's left edge, at x = 79.
  const float left = kPictureLeft + 63.0f;
  // Clamped at zero so a very narrow header gives an empty rectangle, not a negative one.
  const float width = std::max(0.0f, w - left - kMargin);
  TTextFormat oneLine;
  oneLine.Ellipsis = true;
  DrawText(canvas, FLanguageRec.Title, PageFont(14, true, kTitleColor),
           Gdiplus::RectF(left, kPictureTop + 8.0f, width, 26), oneLine);
  TTextFormat wrap;
  wrap.WordWrap = true;
  DrawText(canvas, FLanguageRec.Tip, PageFont(9), Gdiplus::RectF(left, kPictureTop + 34.0f, width, 30), wrap);
}

void TFormHistory::vdtHistoryDrawNode(const TVTPaintInfo& paint) {
  const TFixHisRec* record = vdtHistory->GetNodeData<TFixHisRec>(paint.Node);
  if (!record) return;
  const RECT& r = paint.CellRect;
  const int h = r.bottom - r.top;
  int textLeft = r.left + 8;
  if (FFixedPicture) {
    // The 20-pixel icon is centred vertically: in a 30-pixel row its top is 5 pixels down. Text
    // starts at 34 with the icon and at 8 without it.
    DrawPictureStretched(paint.Canvas, FFixedPicture.get(), ToRectF(r.left + 6, r.top + (h - 20) / 2, 20, 20));
    textLeft = r.left + 34;
  }
  TTextFormat oneLine;
  oneLine.Vert = TVertAlign::Center;
  oneLine.Ellipsis = true;
  DrawText(paint.Canvas, LineOf(*record), PageFont(9),
           ToRectF(textLeft, r.top, std::max(0, static_cast<int>(r.right) - 6 - textLeft), h), oneLine);
}
