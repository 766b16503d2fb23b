#pragma once
// The DLL search page (kind mftSearch): the system's web browser control
// shows the search page of the DLL information site, with Back, Forward and
// Home below it. Where the system has no browser engine (the control cannot
// be made, refuses the address or finishes no page within the bounded
// wait), a plain panel takes the browser's place: it says so and offers a
// search box whose search opens the site's result page in the user's default
// browser. Which view shows is decided in SearchStatus; the address of a
// search in SearchAddress.
//
// User-interface thread only; the wait is a timer of the page's window.
#include <cstdint>
#include <string>

#include "BaseFrm.h"
#include "SearchStatus.h"

class TPNGButton;
class TPOEdit;
class TPOLabel;
class TPOPaintBox;
class TWebBrowser;

class TFormSearch : public TFormBase {
 public:
  static constexpr const char* StaticClassName = "TFormSearch";
  static TMenuFuncType StaticFuncType() { return mftSearch; }
  static bool StaticAllowDestroy() { return true; }
  const TFormBaseClass& ClassType() const override { return FormClass<TFormSearch>(); }

  // Re-captions the buttons and the panel, and returns the browser to the search home.
  void ApplyLanguage(TPOMultiLanguage& Sender) override;

  // The site's search page: its base address followed by "/find/".
  static std::string SearchHomeUrl();

  void btnBackClick();
  void btnForwardClick();
  void btnHomeClick();
  // The panel's search: the result page of the box's text in the default browser.
  void btnFindClick();

  TSearchView View() const { return FView; }
  // How long the browser may take to finish its first page (10 s unless set).
  void SetBrowserTimeout(uint32_t milliseconds) { FTimeoutMs = milliseconds; }

  // Controls, for the page's tests.
  TWebBrowser& Browser() const { return *wbSearch; }
  TPNGButton& BackButton() const { return *btnBack; }
  TPNGButton& ForwardButton() const { return *btnForward; }
  TPNGButton& HomeButton() const { return *btnSearchHome; }
  TPOPaintBox& FallbackPanel() const { return *pnlFallback; }
  TPOEdit& FindEdit() const { return *edtFind; }
  TPNGButton& FindButton() const { return *btnFind; }

 protected:
  void FormCreate() override;
  void FormShow() override;
  void FormDestroy() override;
  LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override;

 private:
  void MakeControls();
  void NavigateSearchHome();
  // Asks SearchStatus which view the browser's progress gives, and shows it.
  void UpdateView();
  void ShowView(TSearchView view);
  void pbBackGroundPaint(TWindow& box, Gdiplus::Graphics& canvas);
  void pnlBackGroundResize();
  void LayoutFallback();

  TSearchView FView = svLoading;
  uint32_t FTimeoutMs = 10000;
  uint32_t FNavigateTick = 0;
  bool FNavigateAccepted = false;
  bool FTimerRunning = false;
  TWindow* pnlBackGround = nullptr;
  TPOPaintBox* pbBackGround = nullptr;
  TPNGButton* btnBack = nullptr;
  TPNGButton* btnForward = nullptr;
  TPNGButton* btnSearchHome = nullptr;
  TWebBrowser* wbSearch = nullptr;
  TPOPaintBox* pnlFallback = nullptr;
  TPOLabel* lblNoBrowser = nullptr;
  TPOLabel* lblNoBrowserHint = nullptr;
  TPOEdit* edtFind = nullptr;
  TPNGButton* btnFind = nullptr;
};
