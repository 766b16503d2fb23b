#pragma once
// The status codes a download task reports and the status a list keeps per
// file. Portable: the pages' display rules use them without a window.
#include <cstdint>

enum TDownLoadStatus : uint8_t {
  dsNone,
  dsWaitforConnection,
  dsGetFileName,
  dsResUpdate,
  dsSpeedUpdate,
  dsDownProcUpdate,
  dsDownReaminTimeUpdate,
  dsDownSpentTimeUpdate,
  dsDownLoading,
  dsPause,
  dsStop,
  dsDownLoadComplete,
  dsSetuping,
  dsSetupFailure,
  dsSetupComplete,
  dsFailer,
};

enum TSoftUpdateStatus : uint8_t {
  susNone,
  susWaitforConnection,
  susDownLoading,
  susPause,
  susStop,
  susDownLoadComplete,
  susSetuping,
  susSetupFailure,
  susSetupComplete,
};

enum TButtonState : uint8_t { ubsNormal, ubsDown, ubsDisabled };
