#pragma once
// Makes sure the Windows Schedule service runs before the scheduler layer
// connects to it.
#include <windows.h>

#include <string>

// Name of the batch file, in the "Temp" folder of the application folder,
// that switches the service to automatic start and starts it.
inline constexpr const char* kStartScheduleBatch = "__start_schedule.bat";

// 0 when the service runs (or was just started), else a Windows error code.
// A stopped service is set to start automatically and started.
DWORD EnsureScheduleServiceRunning();

// Starts the named service and waits, pumping messages, while it is starting
// (at most 30 s). True when it ended up running; false when the start call
// failed, also because the service already runs.
bool StartServiceAndWait(const std::string& AName);
