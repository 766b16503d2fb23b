// The start-up checks the main window runs behind the splash while it is
// made: program update, reference library, usage report.
#include "POKorvaneMainFrm.h"

#include "Application.h"
#include "CheckDLLsUpdate.h"
#include "CheckSoftwareUpdate.h"
#include "CommFuncLibs.h"
#include "Config.h"
#include "LibraryUpdate.h"
#include "LoadEventSplash.h"
#include "MessagePump.h"
#include "POProgressBar.h"
#include "PoMultiLanguage.h"
#include "ProcessObjects.h"

// Runs the start-up steps behind the splash, sending each step's check and its download follow-up
// to the two handlers below.
void TPOSearchDllMainFrm::RunStartupChecks() {
  RunStartupSteps(
      MultiLanguage(), FStartupChecks,
      [this](TUpdateTaskType type, bool& excuteOtherTask) { OnNotifyDataUpdateEvent(type, excuteOtherTask); },
      [this](TUpdateTaskType type, TPOProgressBar& bar) { OnNotifyDownLoadTask(type, bar); });
}

void TPOSearchDllMainFrm::OnNotifyDataUpdateEvent(TUpdateTaskType UpdateType, bool& AExcuteOtherTask) {
  if (ApplicationTerminated()) return;
  if (UpdateType == uttCheckDLLsUpdate) {
    // True makes the splash show its download bar and call OnNotifyDownLoadTask for this step.
    AExcuteOtherTask = CheckDLLsUpdate();
  } else if (UpdateType == uttCheckSoftwareUpdate) {
    if (IniOptions().AllowSendData()) SendUserInfo();
    // The question belongs to the splash, the window on screen (topmost).
    TLoadEventSplash* splash = TLoadEventSplash::FindInThread();
    // Falls back to the main window when no splash is found or its window is gone.
    const HWND owner = splash && splash->HandleAllocated() ? splash->Handle() : Handle();
    if (CheckSoftwareUpdate() &&
        ShowHintBox(owner, FSoftwareDesInfo.NewVersion, MB_YESNO | MB_ICONINFORMATION) == IDYES) {
      ShellOpen(AppCongfig().DownLoadLink());
      if (TApplication* app = Application()) app->Terminate();
    }
  }
}

void TPOSearchDllMainFrm::OnNotifyDownLoadTask(TUpdateTaskType UpdateType, TPOProgressBar& AProcessBar) {
  if (UpdateType != uttCheckDLLsUpdate) return;
  FDownLoadBar = &AProcessBar;
  // Clears FDownLoadBar however the download ends, even by exception, so later size reports never
  // reach the splash's bar.
  struct TForgetBar {
    TPOProgressBar*& bar;
    ~TForgetBar() { bar = nullptr; }
  } forget{FDownLoadBar};
  // The first callback sets the bar's range to the total size; the second moves the bar as the
  // download grows.
  DownloadLibraryUpdate(
      AppCongfig().LibraryServer(), [&AProcessBar](int32_t size) { AProcessBar.SetRange(0, size); },
      TDownloadProcessChange::Bind<&TPOSearchDllMainFrm::OnDownLoadSizeChange>(this));
}

void TPOSearchDllMainFrm::OnDownLoadSizeChange(double, double ADownloadSize) {
  // The first argument is unused; the downloaded amount becomes the bar position, within the range
  // set above.
  if (FDownLoadBar) FDownLoadBar->SetPosition(static_cast<int>(ADownloadSize));
}
