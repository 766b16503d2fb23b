#include "StartupSteps.h"

#include "AppPaths.h"
#include "PoMultiLanguage.h"

std::vector<TLoadEventInfo> MakeStartupSteps(const TPOMultiLanguage& language, const TStartupChecks& checks) {
  const TUpdateTaskType order[] = {uttCheckSoftwareUpdate, uttCheckDLLsUpdate, uttDoOtherThings};
  std::vector<TLoadEventInfo> steps;
  for (int i = 0; i < 3; ++i) {
    TLoadEventInfo step;
    step.Title = language.LanguageItems("TSplash", "Title" + std::to_string(i));
    step.OnEvent = checks.OnNotifyDataUpdateEvent;
    step.OnOtherEvent = checks.OnNotifyDownLoadTask;
    step.UpdateType = order[i];
    steps.push_back(std::move(step));
  }
  return steps;
}

void RunStartupSteps(const TPOMultiLanguage& language, const TStartupChecks& checks) {
  if (!checks.RunLoadEventSplash) return;
  try {
    checks.RunLoadEventSplash(ApplicationFolder() + "Config\\Splash.png", MakeStartupSteps(language, checks));
  } catch (...) {
    // The checks are a courtesy: the program starts without them.
  }
}
