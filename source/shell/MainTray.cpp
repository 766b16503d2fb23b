// The main window's tray icon and its menu: hiding to the tray, coming
// back, the links and Quit.
#include "POKorvaneMainFrm.h"

#include "CommFuncLibs.h"
#include "Config.h"
#include "POPopupMenu.h"
#include "PictureResources.h"
#include "PoMultiLanguage.h"
#include "ProcessObjects.h"
#include "TrayIcon.h"

namespace {

// The Tray_Icon picture converted to an icon is tried first. If it is missing or the conversion
// fails, the executable's MAINICON resource is loaded at the system's small-icon size.
HICON TrayIconImage() {
  if (auto picture = LoadPicture("Tray_Icon")) {
    HICON icon = nullptr;
    if (picture->GetHICON(&icon) == Gdiplus::Ok && icon) return icon;
  }
  return static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), L"MAINICON", IMAGE_ICON,
                                       GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON), 0));
}

}  // namespace

void TPOSearchDllMainFrm::BuildTrayMenu() {
  auto menu = std::make_unique<TPOPopupMenu>();
  menu->BorderColor = 0xE0E0E0;
  menu->FormColor = 0xE0E0E0;
  menu->SeparatorColor = 0xCCCCCC;
  menu->SeparatorHeight = 5;
  menu->SelectedBorderColor = 0xB6D3D9;
  menu->SelectedColor = 0xDFEBF9;
  menu->SelectedFontColor = clBlack;
  menu->FlatMenu = true;
  menu->BarColor = 0xD4D4D4;
  menu->BarWidth = 26;
  menu->Color = clWhite;
  menu->FontColor = 0x333333;
  struct TEntry {
    const char* Name;
    std::string Caption;
    const char* Picture;
    void (TPOSearchDllMainFrm::*Click)(TMenuItem&);
  };
  // Each row gives an item's name, caption, optional picture and handler. The captions come from
  // FSoftwareDesInfo, so the menu must be built after the texts are loaded. The "-" row has no
  // handler and no picture.
  const TEntry entries[] = {
      {"mniStart", FSoftwareDesInfo.Start, nullptr, &TPOSearchDllMainFrm::OnTrayIconStartClick},
      {"mmiHome", FSoftwareDesInfo.Home, nullptr, &TPOSearchDllMainFrm::OnTrayIconHomeClick},
      {"mmiSupport", FSoftwareDesInfo.Support, "Tray_Support", &TPOSearchDllMainFrm::OnTrayIconSupportClick},
      {"mmiNews", FSoftwareDesInfo.News, "Tray_News", &TPOSearchDllMainFrm::OnTrayIconNewsClick},
      {"mmiSplite", "-", nullptr, nullptr},
      {"mmiQuit", FSoftwareDesInfo.Quit, "Tray_Quit", &TPOSearchDllMainFrm::OnTrayIconQuitClick},
  };
  for (const TEntry& entry : entries) {
    TMenuItem& item = menu->Add(entry.Caption);
    if (!entry.Caption.empty()) item.Name = entry.Name;
    if (entry.Picture) item.Image = LoadSharedPicture(entry.Picture);
    // The member pointer is captured by value, so each item calls its own handler on this form
    // when clicked.
    if (entry.Click) item.OnClick = [this, click = entry.Click](TMenuItem& sender) { (this->*click)(sender); };
  }
  FTrayIconPopupMenu = std::move(menu);
}

void TPOSearchDllMainFrm::CreateTrayIcon() {
  FTrayIcon = std::make_unique<TTrayIcon>();
  FTrayIcon->SetIcon(TrayIconImage());
  FTrayIcon->SetHint(AppCongfig().AppName());
  FTrayIcon->SetPopupMenu(FTrayIconPopupMenu.get());
  FTrayIcon->OnDblClick = [this] { OnTrayIconDbClick(); };
}

void TPOSearchDllMainFrm::OnShowMainForm(bool AVisible) {
  // Minimize-to-tray is switched on at the first show or hide. From then on, HandleMessage turns a
  // minimize command into hiding to the tray.
  FTrayIcon->SetMinimizeToTray(true);
  if (AVisible) {
    // The tag is 0 whenever the window is shown and becomes 1 only through Quit.
    SetTag(0);
    // A minimized window is restored first so it comes back at its normal size. The tray icon is
    // visible only while the window is hidden.
    if (IsIconic(Handle())) ShowWindow(Handle(), SW_RESTORE);
    SetVisible(true);
    SetForegroundWindow(Handle());
    FTrayIcon->SetIconVisible(false);
  } else {
    SetVisible(false);
    FTrayIcon->SetIconVisible(true);
  }
}

void TPOSearchDllMainFrm::OnTrayIconDbClick() { OnShowMainForm(true); }
void TPOSearchDllMainFrm::OnTrayIconStartClick(TMenuItem&) { OnShowMainForm(true); }

void TPOSearchDllMainFrm::OnTrayIconHomeClick(TMenuItem&) {
  // An empty link in the configuration makes the item do nothing; Support and News follow the same
  // rule.
  if (!AppCongfig().WebSite().empty()) ShellOpen(AppCongfig().WebSite());
}

void TPOSearchDllMainFrm::OnTrayIconSupportClick(TMenuItem&) {
  if (!AppCongfig().supportlink().empty()) ShellOpen(AppCongfig().supportlink());
}

void TPOSearchDllMainFrm::OnTrayIconNewsClick(TMenuItem&) {
  if (!AppCongfig().NewsLink().empty()) ShellOpen(AppCongfig().NewsLink());
}

void TPOSearchDllMainFrm::OnTrayIconQuitClick(TMenuItem&) {
  SetTag(1);
  Close();
}
