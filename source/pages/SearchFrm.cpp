/*
 * Shows the information site's search in an embedded browser with back, forward and home buttons,
 * and switches to a fallback panel whose query box hands a search address to ShellOpen when the
 * page cannot be shown. Navigation records a start tick; while the view is still loading, a
 * repeating timer re-runs UpdateView, which feeds the browser's state and the elapsed time into
 * SearchViewOf. ShowView then sets which controls are visible and stops the timer once loading
 * ends. Once the fallback view is chosen it stays, because both UpdateView and NavigateSearchHome
 * return early in it.
 */
#include "SearchFrm.h"

#include "CommFuncLibs.h"
#include "Config.h"
#include "Drawing.h"
#include "HttpUrl.h"
#include "PNGButton.h"
#include "POEdit.h"
#include "POLabel.h"
#include "POPaintBox.h"
#include "PoMultiLanguage.h"
#include "ProcessObjects.h"
#include "SearchAddress.h"
#include "WebBrowser.h"

namespace {

// While the view is loading, the state is re-checked every 200 ms until SearchViewOf returns a
// view other than svLoading.
constexpr UINT_PTR kWaitTimer = 1;
constexpr UINT kWaitStepMs = 200;

TPOLabel* PlaceLabel(TWindow& parent, const std::string& name, const TFont& font) {
  auto* label = parent.Make<TPOLabel>();
  label->SetName(name);
  label->SetFont(font);
  label->SetWordWrap(true);
  return label;
}

}  // namespace

std::string TFormSearch::SearchHomeUrl() {
  // Without the process objects, an empty site string is passed to ServerUrl along with the
  // "/find/" path.
  return ServerUrl(ProcessObjectsExist() ? AppCongfig().DllInfoSite() : std::string(), "/find/");
}

void TFormSearch::FormCreate() {
  TFormBase::FormCreate();
  MakeControls();
}

void TFormSearch::MakeControls() {
  pnlBackGround = Make<TWindow>();
  pnlBackGround->SetName("pnlBackGround");
  pnlBackGround->SetAlign(alClient);
  // Every resize lays out the browser, the fallback panel and the buttons again.
  pnlBackGround->OnResize = [this](TWindow&) { pnlBackGroundResize(); };
  pbBackGround = pnlBackGround->Make<TPOPaintBox>();
  pbBackGround->SetName("pbBackGround");
  pbBackGround->SetAlign(alClient);
  pbBackGround->OnPaint = [this](TWindow& box, Gdiplus::Graphics& canvas) { pbBackGroundPaint(box, canvas); };

  // The buttons and panels lie on the paint box, so its white shows around them.
  btnSearchHome = MakePageButton(*pbBackGround, "btnSearchHome", "NormalButton", [this] { btnHomeClick(); });
  btnForward = MakePageButton(*pbBackGround, "btnForward", "NormalButton", [this] { btnForwardClick(); });
  btnBack = MakePageButton(*pbBackGround, "btnBack", "NormalButton", [this] { btnBackClick(); });

  pnlFallback = pbBackGround->Make<TPOPaintBox>();
  pnlFallback->SetName("pnlFallback");
  pnlFallback->SetTransparent(true);
  // The fallback panel starts hidden; ShowView reveals it only when the chosen view asks for it.
  pnlFallback->Hide();
  lblNoBrowser = PlaceLabel(*pnlFallback, "lblNoBrowser", PageFont(12, true, 0x23406B));
  lblNoBrowserHint = PlaceLabel(*pnlFallback, "lblNoBrowserHint", PageFont(10));
  edtFind = pnlFallback->Make<TPOEdit>();
  edtFind->SetName("edtFind");
  edtFind->SetFont(PageFont(10));
  edtFind->SetMaxLength(260);
  edtFind->OnReturn = [this](TWindow&) { btnFindClick(); };
  btnFind = MakePageButton(*pnlFallback, "btnFind", "NormalButton", [this] { btnFindClick(); });

  wbSearch = pbBackGround->Make<TWebBrowser>();
  wbSearch->SetName("wbSearch");
  // Each completed document re-evaluates the view at once instead of waiting for the next timer
  // step.
  wbSearch->OnDocumentComplete = [this](TWindow&) { UpdateView(); };
  // This first layout runs after every control exists; resize events that come before wbSearch is
  // made are ignored by the early return.
  pnlBackGroundResize();
}

void TFormSearch::FormShow() {
  TFormBase::FormShow();
  // Applying the language also starts the first navigation, so without the process objects the
  // page does not navigate when shown.
  if (ProcessObjectsExist()) ApplyLanguage(MultiLanguage());
}

void TFormSearch::FormDestroy() {
  // The timer is killed only if it was set and the window still has a handle; the flag is cleared
  // either way.
  if (FTimerRunning && Handle()) KillTimer(Handle(), kWaitTimer);
  FTimerRunning = false;
  TFormBase::FormDestroy();
}

void TFormSearch::ApplyLanguage(TPOMultiLanguage& Sender) {
  // The controls exist only after FormCreate, so a language change before that has nothing to
  // caption.
  if (!btnBack) return;
  btnBack->SetCaption(Sender.LanguageItems("TButton", "btnBack"));
  btnForward->SetCaption(Sender.LanguageItems("TButton", "btnForward"));
  btnSearchHome->SetCaption(Sender.LanguageItems("TButton", "btnSearchHome"));
  lblNoBrowser->SetCaption(Sender.LanguageItems(ClassName(), "lblNoBrowser.Caption"));
  lblNoBrowserHint->SetCaption(Sender.LanguageItems(ClassName(), "lblNoBrowserHint.Caption"));
  btnFind->SetCaption(Sender.LanguageItems(ClassName(), "btnFind.Caption"));
  // The layout is redone because new captions may change the wrapped labels' heights; navigating
  // home then reloads the search on every language change.
  LayoutFallback();
  NavigateSearchHome();
}

// Without an engine there is no browser to return: the panel stays.
void TFormSearch::NavigateSearchHome() {
  if (FView == svFallback) return;
  // The tick is taken right after the request, so the timeout counts from Navigate.
  FNavigateAccepted = wbSearch->Navigate(SearchHomeUrl());
  FNavigateTick = GetTickCount();
  UpdateView();
  // The timer starts only while loading and only if it is not already running; ShowView stops it
  // when the view leaves svLoading.
  if (FView == svLoading && !FTimerRunning && Handle())
    FTimerRunning = SetTimer(Handle(), kWaitTimer, kWaitStepMs, nullptr) != 0;
}

void TFormSearch::UpdateView() {
  if (FView == svFallback) return;
  TSearchRoadInput in;
  in.BrowserCreated = wbSearch->Created();
  in.NavigateAccepted = FNavigateAccepted;
  in.DocumentComplete = wbSearch->DocumentCompleted();
  // Unsigned subtraction keeps the elapsed time correct across GetTickCount's wrap-around.
  in.ElapsedMs = GetTickCount() - FNavigateTick;
  in.TimeoutMs = FTimeoutMs;
  ShowView(SearchViewOf(in));
}

void TFormSearch::ShowView(TSearchView view) {
  FView = view;
  if (view != svLoading && FTimerRunning) {
    KillTimer(Handle(), kWaitTimer);
    FTimerRunning = false;
  }
  const TSearchControlVisibility shown = SearchControlVisibility(view);
  wbSearch->SetVisible(shown.Browser);
  for (TWindow* button : {btnBack, btnForward, btnSearchHome}) button->SetVisible(shown.NavButtons);
  pnlFallback->SetVisible(shown.Fallback);
  // Focus moves to the query box only while the page is on screen.
  if (shown.Fallback && Showing()) edtFind->SetFocus();
}

LRESULT TFormSearch::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
  // Only the wait timer is handled here; every other message goes to the base page.
  if (msg == WM_TIMER && wp == kWaitTimer) {
    UpdateView();
    return 0;
  }
  return TFormBase::HandleMessage(msg, wp, lp);
}

// Errors of the browser (no earlier or later page) are ignored.
void TFormSearch::btnBackClick() { wbSearch->GoBack(); }

void TFormSearch::btnForwardClick() { wbSearch->GoForward(); }

void TFormSearch::btnHomeClick() { NavigateSearchHome(); }

void TFormSearch::btnFindClick() { ShellOpen(SearchQueryUrl(SearchHomeUrl(), edtFind->Text())); }

void TFormSearch::pbBackGroundPaint(TWindow& box, Gdiplus::Graphics& canvas) { PaintPagePanel(canvas, box); }

void TFormSearch::pnlBackGroundResize() {
  if (!wbSearch) return;
  const int w = pnlBackGround->ClientWidth();
  const int h = pnlBackGround->ClientHeight();
  // The browser and the fallback panel share one rectangle 4 px inside the edges, leaving 60 px at
  // the bottom for the buttons; for example, an 800x600 client gives 792x540 at (4,4).
  wbSearch->SetBounds(4, 4, w - 8, h - 60);
  pnlFallback->SetBounds(4, 4, w - 8, h - 60);
  // btnBack sits 4 px in from the bottom-right corner, and the other two buttons follow to its
  // left on the same top.
  btnBack->SetBounds(w - btnBack->Width() - 4, h - btnBack->Height() - 4, btnBack->Width(), btnBack->Height());
  btnForward->SetBounds(btnBack->Left() - btnBack->Width() - 8, btnBack->Top(), btnForward->Width(),
                        btnForward->Height());
  btnSearchHome->SetBounds(btnForward->Left() - btnForward->Width() - 8, btnBack->Top(), btnSearchHome->Width(),
                           btnSearchHome->Height());
  LayoutFallback();
}

// The panel: its title, the hint, and the box with its button, from the top left.
void TFormSearch::LayoutFallback() {
  if (!pnlFallback) return;
  // This leaves 24 px margins on both sides of the text column.
  const int width = pnlFallback->ClientWidth() - 2 * 24;
  lblNoBrowser->SetBounds(24, 24, width, lblNoBrowser->Height());
  lblNoBrowser->SetWordWrap(true);
  lblNoBrowserHint->SetBounds(24, lblNoBrowser->Top() + lblNoBrowser->Height() + 12, width, lblNoBrowserHint->Height());
  lblNoBrowserHint->SetWordWrap(true);
  const int top = lblNoBrowserHint->Top() + lblNoBrowserHint->Height() + 16;
  const int buttonWidth = btnFind->Width();
  // The 24-high box is centred on the button's height; for example, a 32-high button puts the box
  // 4 px below the row's top.
  edtFind->SetBounds(24, top + (btnFind->Height() - 24) / 2, width - buttonWidth - 8, 24);
  // The button is right-aligned to the column, leaving exactly 8 px between the box and the
  // button.
  btnFind->SetBounds(24 + width - buttonWidth, top, buttonWidth, btnFind->Height());
}
