#pragma once
// The main window: a borderless painted window with a top band (logo, name,
// toolbar, minimise and close buttons), the side menu with three information
// boxes below it, the page area that shows one page at a time, and a bottom
// band with the version. It owns the tray icon and menu, the language menu
// and the start-up checks, and ends the program when it closes (unless it
// hides to the tray). Pages reach it only through its window messages.
//
// The class is written in POKorvaneMainFrm.cpp (the frame, texts, menu,
// toolbar and messages), MainLanguageMenu.cpp, MainStartup.cpp (the checks
// behind the splash), MainTray.cpp and MainClose.cpp (showing and closing).
#include <windows.h>

#include <functional>
#include <memory>
#include <string>

#include "MenuFuncType.h"
#include "SoftwareDesInfo.h"
#include "StartupSteps.h"
#include "UniqueHandle.h"
#include "Window.h"

class TLinkBox;
class TMainToolbar;
class TPNGButton;
class TPOLabel;
class TPOMultiLanguage;
class TPOPopupMenu;
class TPOProgressBar;
class TPopupMenu;
class TMenuItem;
class TSEM_Menu;
class TSE_MenuItem;
class TSummaryBox;
class TSupportBox;
class TTrayIcon;

class TPOSearchDllMainFrm : public TWindow {
 public:
  static constexpr int kClientWidth = 990;
  static constexpr int kClientHeight = 710;
  static constexpr int kTopBand = 96;
  static constexpr int kBottomBand = 41;
  static constexpr int kMenuWidth = 248;
  static constexpr TColor kColumnColor = 0xB6D0EB;

  // Centred on the work area; the window is made by CreateHandle(nullptr),
  // which runs the creation (FormCreate) and makes it the application's main form.
  TPOSearchDllMainFrm();
  ~TPOSearchDllMainFrm() override;

  // The splash that runs the update checks during creation; set before CreateHandle.
  void SetStartupChecks(TStartupChecks checks) { FStartupChecks = std::move(checks); }

  // --- the start-up steps' events ----------------------------------------------------
  // The program check (usage report first, when due; a newer program is
  // offered and accepting it ends the program) and the library check, which
  // asks for the follow-up step when the server has a newer library.
  void OnNotifyDataUpdateEvent(TUpdateTaskType UpdateType, bool& AExcuteOtherTask);
  // The follow-up step of the library check: brings the newer library in,
  // its progress shown on the splash's download bar.
  void OnNotifyDownLoadTask(TUpdateTaskType UpdateType, TPOProgressBar& AProcessBar);
  void OnDownLoadSizeChange(double ATotalSize, double ADownloadSize);
  // The last step of closing: ends every process of the program. Tests put
  // another step here so that the close path can run in their own process.
  void SetProgramEnd(std::function<void()> programEnd) { FProgramEnd = std::move(programEnd); }

  // Reloads the window's texts; runs on every language change.
  void ApplyLanguage(TPOMultiLanguage& Sender);
  // true: back from the tray; false: hidden to the tray.
  void OnShowMainForm(bool AVisible);

  // --- parts, for the pages' messages and for tests -------------------------------
  TSEM_Menu& MainMenu() const { return *FMainMenu; }
  TWindow& PageHost() const { return *pnlHost; }
  TWindow& MenuColumn() const { return *pnlMenu; }
  TMainToolbar& ToolBar() const { return *pbToolBar; }
  TPopupMenu& LanguageMenu() const { return *ppmLanguage; }
  TPOPopupMenu& TrayMenu() const { return *FTrayIconPopupMenu; }
  TTrayIcon& TrayIcon() const { return *FTrayIcon; }
  TSummaryBox& SummaryBox() const { return *POPaintBox2; }
  TLinkBox& LinkBox() const { return *POPaintBox1; }
  TPOLabel& VersionLabel() const { return *plblVersion; }
  TPNGButton& MinimizeButton() const { return *pBtnMin; }
  TPNGButton& CloseButton() const { return *pBtnClose; }
  const TSoftwareDesInfo& SoftwareDesInfo() const { return FSoftwareDesInfo; }
  HANDLE MutexHandle() const { return FMutexHandle.get(); }

  // Closes as the close button does (the close-origin mark decides).
  void Close();

 protected:
  void CreateParams(TCreateParams& params) override;
  void CreateWnd() override;
  void VisibleChanged() override;
  void Resized() override;
  LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override;
  void Paint(Gdiplus::Graphics& canvas) override;
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;

 private:
  void FormCreate();
  void FormShow();
  bool FormCloseQuery();
  void FormClose();
  void FormResize();
  void BuildLanguageMenu();
  void CheckLanguageMenuItem(int AIndex);
  void RunStartupChecks();
  void BuildTrayMenu();
  void CreateTrayIcon();
  void MakeFrame();
  void MakeLeftColumn();
  void LayoutLeftColumn();
  void LayoutControlPanel();
  void UpdateVersionLabel();

  void MenuItemClick(TSE_MenuItem& Sender);
  void ToolbarClick(int AItem, int X, int Y);
  void OnLanguageChangedClick(TMenuItem& Sender);
  void OnTrayIconDbClick();
  void OnTrayIconStartClick(TMenuItem& Sender);
  void OnTrayIconHomeClick(TMenuItem& Sender);
  void OnTrayIconSupportClick(TMenuItem& Sender);
  void OnTrayIconNewsClick(TMenuItem& Sender);
  void OnTrayIconQuitClick(TMenuItem& Sender);
  void plblAdv1Click();

  void WMMainMenuState(WPARAM wp, LPARAM lp);
  void WMManagerCommand(WPARAM wp, LPARAM lp);
  void WMGotoPage(WPARAM wp, LPARAM lp);

  TSoftwareDesInfo FSoftwareDesInfo;
  TStartupChecks FStartupChecks;
  TPOProgressBar* FDownLoadBar = nullptr;  // while the library comes in
  std::function<void()> FProgramEnd;
  TUniqueHandle FMutexHandle;
  bool FLanguageRegistered = false;
  bool FShownOnce = false;

  TSEM_Menu* FMainMenu = nullptr;
  TMainToolbar* pbToolBar = nullptr;
  TPNGButton* pBtnMin = nullptr;
  TPNGButton* pBtnClose = nullptr;
  TWindow* pnlClient = nullptr;
  TWindow* pnlMenu = nullptr;
  TWindow* pnlAdv = nullptr;
  TWindow* pbControlBG = nullptr;
  TWindow* pnlHost = nullptr;
  TLinkBox* POPaintBox1 = nullptr;
  TSummaryBox* POPaintBox2 = nullptr;
  TSupportBox* POPaintBox3 = nullptr;
  TPOLabel* plblVersion = nullptr;
  std::unique_ptr<TPopupMenu> ppmLanguage;
  std::unique_ptr<TPOPopupMenu> FTrayIconPopupMenu;
  std::unique_ptr<TTrayIcon> FTrayIcon;
  std::shared_ptr<Gdiplus::Bitmap> FLogo;
};
