/*
 * Builds the three start-up steps and hands them, with the splash picture, to the runner supplied
 * through TStartupChecks. MakeStartupSteps pairs each update type with its title from the language
 * table and gives every step the same two events. RunStartupSteps returns at once when no runner
 * is set and discards whatever the runner throws or returns.
 */
#include "StartupSteps.h"

#include "AppPaths.h"
#include "PoMultiLanguage.h"

std::vector<TLoadEventInfo> MakeStartupSteps(const TPOMultiLanguage& language, const TGetUpdateTaskEvent& onEvent,
                                             const TGetUpdateOtherTaskEvent& onOtherEvent) {
  const TUpdateTaskType order[] = {uttCheckSoftwareUpdate, uttCheckDLLsUpdate, uttDoOtherThings};
  std::vector<TLoadEventInfo> steps;
  for (int i = 0; i < 3; ++i) {
    TLoadEventInfo step;
    // Title i goes with order[i], so "Title0" labels the program check and "Title2" the other
    // things; image index and colour keep their defaults.
    step.Title = language.LanguageItems("TSplash", "Title" + std::to_string(i));
    step.OnEvent = onEvent;
    step.OnOtherEvent = onOtherEvent;
    step.UpdateType = order[i];
    steps.push_back(std::move(step));
  }
  return steps;
}

void RunStartupSteps(const TPOMultiLanguage& language, const TStartupChecks& checks, const TGetUpdateTaskEvent& onEvent,
                     const TGetUpdateOtherTaskEvent& onOtherEvent) {
  if (!checks.RunLoadEventSplash) return;
  try {
    checks.RunLoadEventSplash(ApplicationFolder() + "Config\\Splash.png",
                              MakeStartupSteps(language, onEvent, onOtherEvent));
  } catch (...) {
    // The checks are a courtesy: the program starts without them.
  }
}
