/*
 * Creates and runs the main window. It has a top band with logo, name, close and minimize buttons
 * and the toolbar; a client area with the side menu column and the page host; and a bottom band
 * with the version label. The constructor only centres and hides the window. CreateWnd then calls
 * FormCreate, which builds the frame, hooks up language changes and builds the menus and tray, in
 * an order the later steps depend on. Pages appear inside pnlHost through BaseFunctionList. They
 * report back through the window messages in HandleMessage, which show, disable or switch the
 * menu. Resizing flows through Resized and the panels' OnResize handlers into the layout methods.
 */
#include "POKorvaneMainFrm.h"

#include <stdexcept>

#include "AppPaths.h"
#include "Application.h"
#include "BaseFrm.h"
#include "ColumnLayout.h"
#include "CommFuncLibs.h"
#include "Config.h"
#include "Drawing.h"
#include "LeftColumnBoxes.h"
#include "MainToolbar.h"
#include "MessagePump.h"
#include "PNGButton.h"
#include "POLabel.h"
#include "POLinkLabel.h"
#include "POMenu.h"
#include "POPaintBox.h"
#include "POPopupMenu.h"
#include "PictureResources.h"
#include "PoMultiLanguage.h"
#include "ProcessObjects.h"
#include "ShellMessages.h"
#include "StringConv.h"
#include "TextFormat.h"
#include "TrayIcon.h"

namespace {

constexpr wchar_t kMutexName[] = L"Korvane6.0";
constexpr int kLogoLeft = 20;

// Built the same way for registration in FormCreate and for removal in the destructor.
TLangChangedNotify LanguageNotify(TPOSearchDllMainFrm* form) {
  return TLangChangedNotify::Bind<&TPOSearchDllMainFrm::ApplyLanguage>(form);
}

// Ends every copy of the program, this one among them; when this copy runs
// under another file name it ends through its message loop instead.
void EndAllProgramProcesses() {
  EnableDebugPrivilege();
  KillProcessByName("Korvane.exe");
  if (TApplication* app = Application()) app->Terminate();
}

template <class T>
T* MakeChild(TWindow& parent, std::unique_ptr<T> child, int left, int top, int width, int height,
             TAlign align = alNone) {
  // Bounds and alignment are set before the parent adopts the child and its handle is created; the
  // returned pointer is what the form stores in its fields.
  T* raw = child.get();
  raw->SetBounds(left, top, width, height);
  raw->SetAlign(align);
  parent.Adopt(std::move(child));
  raw->CreateHandle(&parent);
  return raw;
}

// The gradient behind the page host and its double rounded frame.
void PaintControlBackground(TWindow& panel, Gdiplus::Graphics& canvas) {
  const int w = panel.ClientWidth();
  const int h = panel.ClientHeight();
  FillVerticalGradient(canvas, ToRectF(0, 0, w, h), 0xC4D9EF, 0xA9C5E4);
  FrameRoundRect(canvas, ToRectF(4, 3, w - 8, h - 6), 5, 0x8EAED4);
  FrameRoundRect(canvas, ToRectF(5, 4, w - 10, h - 8), 5, 0xE8F0FA);
}

}  // namespace

TPOSearchDllMainFrm::TPOSearchDllMainFrm() : FProgramEnd(&EndAllProgramProcesses) {
  RECT work{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  // Centres the window in the work area. The vertical offset is clamped at 0, so a window taller
  // than the work area starts at its top edge rather than above it; the horizontal offset is not
  // clamped.
  SetBounds(work.left + (work.right - work.left - kClientWidth) / 2,
            work.top + std::max(0L, (work.bottom - work.top - kClientHeight) / 2), kClientWidth, kClientHeight);
  SetColor(kColumnColor);
  SetVisible(false);
}

TPOSearchDllMainFrm::~TPOSearchDllMainFrm() {
  // FormDestroy: pages go first, while everything they may reach still exists.
  if (pnlHost) {
    try {
      // Exceptions from freeing the pages are dropped so the rest of the teardown still runs.
      TBaseFunctionList::FreePages(*pnlHost);
    } catch (...) {
    }
  }
  // The notification is removed only if FormCreate registered it and the shared objects still
  // exist.
  if (FLanguageRegistered && ProcessObjectsExist()) MultiLanguage().RemoveLangChangedNotify(LanguageNotify(this));
  // The application's main form is cleared only when it is this window.
  if (TApplication* app = Application(); app && Handle() && app->MainForm() == Handle()) app->SetMainForm(nullptr);
  FTrayIcon.reset();
}

void TPOSearchDllMainFrm::CreateParams(TCreateParams& params) {
  TWindow::CreateParams(params);
  // Adds the minimize box and system menu and keeps the window on the taskbar.
  params.Style |= WS_MINIMIZEBOX | WS_SYSMENU;
  params.ExStyle |= WS_EX_APPWINDOW;
}

void TPOSearchDllMainFrm::CreateWnd() {
  // The first window created here becomes the application's main form. The big and small icons
  // come from MAINICON at the system icon sizes.
  if (TApplication* app = Application(); app && !app->MainForm()) app->SetMainForm(Handle());
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  for (const auto& [which, metric] : {std::pair{ICON_BIG, SM_CXICON}, std::pair{ICON_SMALL, SM_CXSMICON}}) {
    const int size = GetSystemMetrics(metric);
    if (HANDLE icon = LoadImageW(instance, L"MAINICON", IMAGE_ICON, size, size, LR_SHARED))
      SendMessageW(Handle(), WM_SETICON, which, reinterpret_cast<LPARAM>(icon));
  }
  FormCreate();
}

void TPOSearchDllMainFrm::FormCreate() {
  // MakeFrame must come first. ApplyLanguage uses the toolbar, the version label and the three
  // column boxes without checks, and only the side menu, made later, is tested for null.
  MakeFrame();
  // 1. Texts, now and at every language change.
  MultiLanguage().RegistryLangChangedNotify(LanguageNotify(this));
  FLanguageRegistered = true;
  ApplyLanguage(MultiLanguage());
  // 2.-4. The language menu, the start-up checks behind the splash, the stored language checked.
  BuildLanguageMenu();
  // The language menu must exist before the stored choice is checked in it.
  RunStartupChecks();
  CheckLanguageMenuItem(IniOptions().LanguageItemIndex());
  // 5. Held for the life of the process: installers and the scheduled task look for it.
  FMutexHandle.reset(CreateMutexW(nullptr, FALSE, kMutexName));
  // 6.-8. The side menu at the top of its column, the boxes below it.
  auto menu = std::make_unique<TSEM_Menu>(Handle());
  menu->MenuOnClick = [this](TSE_MenuItem& item) { MenuItemClick(item); };
  // The menu takes the top 101 pixels of pnlMenu, and pnlAdv, set to fill, gets the rest below it
  // for the boxes.
  FMainMenu = MakeChild(*pnlMenu, std::move(menu), 0, 0, pnlMenu->ClientWidth(), 101, alTop);
  LayoutLeftColumn();
  // 9.-10. Tray, caption.
  BuildTrayMenu();
  CreateTrayIcon();
  SetCaption(AppCongfig().AppName());
}

void TPOSearchDllMainFrm::MakeFrame() {
  const int w = ClientWidth();
  const int h = ClientHeight();
  // The built-in logo is loaded only when the configuration supplies none; Paint follows the same
  // rule.
  if (!AppCongfig().Logo()) FLogo = LoadSharedPicture("MainLogo");

  pBtnClose = MakeChild(*this, std::make_unique<TPNGButton>(), w - 38, 6, 30, 22);
  pBtnClose->SetName("pBtnClose");
  pBtnClose->LoadPictures("SysClose");
  pBtnClose->SetTabStop(false);
  // Close goes through the same path as WM_CLOSE. Minimize posts the system command so that
  // HandleMessage can hide to the tray instead.
  pBtnClose->OnClick = [this](TWindow&) { Close(); };
  pBtnMin = MakeChild(*this, std::make_unique<TPNGButton>(), w - 70, 6, 30, 22);
  pBtnMin->SetName("pBtnMin");
  pBtnMin->LoadPictures("SysMin");
  pBtnMin->SetTabStop(false);
  pBtnMin->OnClick = [this](TWindow&) { PostMessageW(Handle(), WM_SYSCOMMAND, SC_MINIMIZE, 0); };

  // Created with empty bounds; LayoutToolbar sizes and places it once ApplyLanguage supplies the
  // captions.
  pbToolBar = MakeChild(*this, std::make_unique<TMainToolbar>(), 0, 0, 0, 0);
  pbToolBar->OnToolbarClick = [this](int item, int x, int y) { ToolbarClick(item, x, y); };

  pnlClient = MakeChild(*this, std::make_unique<TWindow>(), 0, kTopBand, w, h - kTopBand - kBottomBand);
  pnlClient->SetColor(kColumnColor);
  pnlMenu = MakeChild(*pnlClient, std::make_unique<TWindow>(), 0, 0, kMenuWidth, pnlClient->ClientHeight(), alLeft);
  pnlMenu->SetColor(kColumnColor);
  pnlAdv = MakeChild(*pnlMenu, std::make_unique<TWindow>(), 0, 0, kMenuWidth, pnlMenu->ClientHeight(), alClient);
  pnlAdv->SetColor(kColumnColor);
  pnlAdv->OnResize = [this](TWindow&) { LayoutLeftColumn(); };
  // The boxes start with zero width. LayoutLeftColumn gives them their rectangles each time pnlAdv
  // is resized.
  POPaintBox1 = MakeChild(*pnlAdv, std::make_unique<TLinkBox>(FSoftwareDesInfo), 0, 0, 0, TLinkBox::kHeight);
  POPaintBox1->OnLinkClick = [this] { plblAdv1Click(); };
  POPaintBox2 = MakeChild(*pnlAdv, std::make_unique<TSummaryBox>(FSoftwareDesInfo), 0, 0, 0, TSummaryBox::kHeight);
  POPaintBox3 = MakeChild(*pnlAdv, std::make_unique<TSupportBox>(), 0, 0, 0, TSupportBox::kHeight);

  auto background = std::make_unique<TPOPaintBox>();
  background->OnPaint = &PaintControlBackground;
  pbControlBG = MakeChild(*pnlClient, std::move(background), 0, 0, 0, 0, alClient);
  pbControlBG->OnResize = [this](TWindow&) { LayoutControlPanel(); };
  // With a 500 by 400 background, the host is 484 by 384 at (8, 7), leaving 8 on the right and 9
  // below. LayoutControlPanel keeps this on each resize.
  pnlHost = MakeChild(*pbControlBG, std::make_unique<TWindow>(), 8, 7, 0, 0);
  pnlHost->SetName("pnlHost");
  pnlHost->SetColor(kColumnColor);
  LayoutControlPanel();

  auto version = std::make_unique<TPOLabel>();
  TFont font = MainWindowFont(8);
  font.Color = clWhite;
  version->SetFont(font);
  plblVersion = MakeChild(*this, std::move(version), 12, h - kBottomBand + 13, 200, 16);
  plblVersion->SetName("plblVersion");
}

void TPOSearchDllMainFrm::LayoutControlPanel() {
  pnlHost->SetBounds(8, 7, pbControlBG->ClientWidth() - 16, pbControlBG->ClientHeight() - 16);
}

void TPOSearchDllMainFrm::LayoutLeftColumn() {
  if (!pnlAdv) return;
  TWindow* boxes[] = {POPaintBox1, POPaintBox2, POPaintBox3};
  // Under a long menu the quick-scan link stays; the support numbers go first.
  const auto rects = LayOutColumnBoxes(pnlAdv->ClientWidth(), pnlAdv->ClientHeight(),
                                       {{TLinkBox::kHeight, TLinkBox::MinimumHeight()},
                                        {TSummaryBox::kHeight, TSummaryBox::MinimumHeight()},
                                        {TSupportBox::kHeight, TSupportBox::MinimumHeight()}});
  for (size_t i = 0; i < rects.size(); ++i) {
    const TLayoutRect& r = rects[i];
    // A box whose rectangle comes back empty is hidden rather than squeezed.
    const bool fits = r.Bottom > r.Top;
    if (fits) boxes[i]->SetBounds(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top);
    boxes[i]->SetVisible(fits);
  }
}

void TPOSearchDllMainFrm::Resized() {
  TWindow::Resized();
  // Layout is skipped while minimized, so the panels keep the restored window's sizes. It is also
  // skipped before MakeFrame has created them.
  if (pnlClient && !IsIconic(Handle())) FormResize();
}

void TPOSearchDllMainFrm::FormResize() {
  const int w = ClientWidth();
  const int h = ClientHeight();
  pBtnClose->SetLeft(w - 38);
  pBtnMin->SetLeft(w - 70);
  pnlClient->SetBounds(0, kTopBand, w, h - kTopBand - kBottomBand);
  // Centres the label in the bottom band. For example, a 40-high band and a 16-high label give an
  // offset of 12.
  plblVersion->SetTop(h - kBottomBand + (kBottomBand - plblVersion->Height()) / 2);
  pbToolBar->LayoutToolbar();
}

// --- texts -------------------------------------------------------------------------

void TPOSearchDllMainFrm::ApplyLanguage(TPOMultiLanguage& Sender) {
  FSoftwareDesInfo = LoadSoftwareDesInfo(Sender);
  // The caption order is Help, About, Language, matching items 1, 2 and 3 in ToolbarClick.
  pbToolBar->SetCaptions({FSoftwareDesInfo.Help, FSoftwareDesInfo.About, FSoftwareDesInfo.Language});
  if (FMainMenu) FMainMenu->LanguageChanged(Sender);
  UpdateVersionLabel();
  POPaintBox1->ApplyTexts();
  POPaintBox2->Invalidate();
  POPaintBox3->Invalidate();
  Invalidate();
}

void TPOSearchDllMainFrm::UpdateVersionLabel() {
  try {
    // A standard exception from formatting or from reading the file version leaves the old caption
    // and position.
    plblVersion->SetCaption(FormatText(FSoftwareDesInfo.Version, {GetFileVersionText(ApplicationExeName())}));
    plblVersion->SetTop(ClientHeight() - kBottomBand + (kBottomBand - plblVersion->Height()) / 2);
  } catch (const std::exception&) {
    // The label keeps its text.
  }
}

// --- menu, toolbar, link ------------------------------------------------------------------

void TPOSearchDllMainFrm::MenuItemClick(TSE_MenuItem& Sender) {
  // The menu is disabled and the host's redraw is suspended while a page is switched. finish
  // undoes both and repaints the host and its children, either on success or before the exception
  // is rethrown.
  pnlMenu->SetEnabled(false);
  SendMessageW(pnlHost->Handle(), WM_SETREDRAW, FALSE, 0);
  auto finish = [this] {
    SendMessageW(pnlHost->Handle(), WM_SETREDRAW, TRUE, 0);
    RedrawWindow(pnlHost->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
    pnlMenu->SetEnabled(true);
  };
  try {
    BaseFunctionList().Execute(Sender.MenuType(), *pnlHost);
  } catch (...) {
    finish();
    throw;
  }
  finish();
}

void TPOSearchDllMainFrm::ToolbarClick(int AItem, int X, int Y) {
  // Item 1 opens the help link, item 2 shows the About page in the host, and item 3 pops up the
  // language menu at the click point converted to screen coordinates. Other values do nothing.
  switch (AItem) {
    case 1:
      ShellOpen(AppCongfig().HelpLink());
      break;
    case 2:
      BaseFunctionList().Execute(mftAbout, *pnlHost);
      break;
    case 3: {
      POINT p{X, Y};
      ClientToScreen(pbToolBar->Handle(), &p);
      ppmLanguage->Popup(p.x, p.y);
      break;
    }
  }
}

void TPOSearchDllMainFrm::plblAdv1Click() { TFormBase::RunCommand(1); }

// --- messages ------------------------------------------------------------------------------

LRESULT TPOSearchDllMainFrm::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_MAINMENU_STATE:
      WMMainMenuState(wp, lp);
      return 0;
    case WM_MANAGER_COMMAND:
      WMManagerCommand(wp, lp);
      return 0;
    case WM_GOTO_PAGE:
      WMGotoPage(wp, lp);
      return 0;
    case WM_CLOSE:
      Close();
      return 0;
    case WM_SYSCOMMAND:
      // The low four bits of the system command are masked off before comparing. Maximize is
      // refused outright.
      if ((wp & 0xFFF0) == SC_MAXIMIZE) return 0;
      // Minimize hides to the tray only after OnShowMainForm has turned minimize-to-tray on; until
      // then the window minimizes normally.
      if ((wp & 0xFFF0) == SC_MINIMIZE && FTrayIcon && FTrayIcon->MinimizeToTray()) {
        OnShowMainForm(false);
        return 0;
      }
      break;
  }
  return TWindow::HandleMessage(msg, wp, lp);
}

void TPOSearchDllMainFrm::WMMainMenuState(WPARAM wp, LPARAM lp) {
  // With wp 0, the menu column is shown or hidden while the client's redraw is suspended, then the
  // client is repainted whole. With wp 1, the menu and toolbar are enabled or disabled. Other
  // values are ignored.
  if (wp == 0) {
    SendMessageW(pnlClient->Handle(), WM_SETREDRAW, FALSE, 0);
    pnlMenu->SetVisible(lp != 0);
    SendMessageW(pnlClient->Handle(), WM_SETREDRAW, TRUE, 0);
    RedrawWindow(pnlClient->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
  } else if (wp == 1) {
    pnlMenu->SetEnabled(lp != 0);
    pbToolBar->SetEnabled(lp != 0);
    // Pages re-enable the menu when a scan or repair ends: its figures may have changed.
    if (lp != 0) POPaintBox2->Invalidate();
  }
}

void TPOSearchDllMainFrm::WMManagerCommand(WPARAM, LPARAM lp) {
  // lp 0 opens the home page and lp 1 the submit page, through the menu's current-item click;
  // other values are ignored.
  if (lp == 0)
    FMainMenu->CurrentClick(mftHome);
  else if (lp == 1)
    FMainMenu->CurrentClick(mftSubmit);
}

void TPOSearchDllMainFrm::WMGotoPage(WPARAM wp, LPARAM lp) {
  // Only lp 0 is acted on. wp must be a page kind from 1 to mftSolution, so mftNone is rejected
  // along with anything above 18.
  if (lp != 0) return;
  if (wp < 1 || wp > mftSolution)
    throw std::logic_error("Assertion failed: WM_GOTO_PAGE carries the page kind " + std::to_string(wp) +
                           ", outside 1..18 (POKorvaneMainFrm)");
  FMainMenu->CurrentClick(static_cast<TMenuFuncType>(wp));
}

// --- frame -----------------------------------------------------------------------------------

void TPOSearchDllMainFrm::Paint(Gdiplus::Graphics& canvas) {
  const int w = ClientWidth();
  const int h = ClientHeight();
  FillVerticalGradient(canvas, ToRectF(-1, 0, w + 1, kTopBand), 0xEFEFEF, 0xA7AAAD);
  Gdiplus::Bitmap* logo = AppCongfig().Logo() ? AppCongfig().Logo() : FLogo.get();
  // The logo is centred vertically in the top band, and a configured logo takes precedence over
  // the built-in one. The name is drawn 30 to the right of the logo's left edge.
  const int logoTop = logo ? (kTopBand - static_cast<int>(logo->GetHeight())) / 2 : 0;
  DrawPicture(canvas, logo, kLogoLeft, logoTop);
  TFont nameFont = MainWindowFont(36);
  nameFont.Color = 0x585768;
  DrawTextAt(canvas, AppCongfig().AppName(), nameFont, kLogoLeft + 30, 22);
  FillVerticalGradient(canvas, ToRectF(-1, h - kBottomBand, w + 1, kBottomBand), 0xB0B0B0, 0x7C7F84);
}

void TPOSearchDllMainFrm::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  TWindow::MouseDown(button, shift, x, y);
  // The base handler runs first. Only the left button inside the top band starts the move; clicks
  // on the child buttons and the toolbar go to those windows instead.
  if (button == mbLeft && y < kTopBand) {
    // The top band is the caption: dragging it moves the window.
    ReleaseCapture();
    PostMessageW(Handle(), WM_SYSCOMMAND, 0xF012, 0);
  }
}
