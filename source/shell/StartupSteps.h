#pragma once
// The start-up steps that run behind the splash window while the main window
// is created: the program update check, the reference-library check and the
// usage report. The main window lists the steps with its own step events;
// the splash runner is supplied by the program's entry through
// TStartupChecks. Without a runner no step runs (windows made by tests).
#include <functional>
#include <string>
#include <vector>

#include "SystemTypes.h"

class TPOMultiLanguage;
class TPOProgressBar;

// A step's check; sets AExcuteOtherTask to ask for the follow-up step.
using TGetUpdateTaskEvent = std::function<void(TUpdateTaskType UpdateType, bool& AExcuteOtherTask)>;
// The follow-up step, given the splash's download progress bar.
using TGetUpdateOtherTaskEvent = std::function<void(TUpdateTaskType UpdateType, TPOProgressBar& AProcessBar)>;

struct TLoadEventInfo {
  std::string Title;
  TGetUpdateTaskEvent OnEvent;
  TGetUpdateOtherTaskEvent OnOtherEvent;
  int ImageIndex = -1;
  std::string FontColor = "#000000";
  TUpdateTaskType UpdateType = uttNone;
};

// Shows the splash picture, runs the steps in order and closes the splash.
using TLoadEventSplashRunner =
    std::function<bool(const std::string& APictureFile, const std::vector<TLoadEventInfo>& ASteps)>;

struct TStartupChecks {
  TLoadEventSplashRunner RunLoadEventSplash;
};

// The three steps in their order (program check, library check, other
// things), titled from the language section "TSplash" ("Title0" ...), each
// with the same two events.
std::vector<TLoadEventInfo> MakeStartupSteps(const TPOMultiLanguage& language, const TGetUpdateTaskEvent& onEvent,
                                             const TGetUpdateOtherTaskEvent& onOtherEvent);

// Runs the steps with the splash picture "Config\Splash.png" of the
// application folder. Whatever the runner throws is swallowed: a failed check
// never stops the start.
void RunStartupSteps(const TPOMultiLanguage& language, const TStartupChecks& checks, const TGetUpdateTaskEvent& onEvent,
                     const TGetUpdateOtherTaskEvent& onOtherEvent);
