/*
 * Checks that EnsureScheduleServiceRunning brings the "Schedule" service to the running state. The
 * test first tries to stop the service, so that the starting path is taken. If the service is
 * still running, no batch file may appear. Otherwise the batch file beside the test program must
 * hold the two commands, and the service must come up.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include "ScheduleService.h"
#include "StringConv.h"
#include "TestDir.h"

namespace {

// Gives 0 when the query fails; 0 never equals a SERVICE_* state the caller waits for.
DWORD ScheduleState(SC_HANDLE service) {
  SERVICE_STATUS status{};
  return QueryServiceStatus(service, &status) ? status.dwCurrentState : 0;
}

// Polls 100 times at 100 ms, about ten seconds, and returns false on timeout.
bool WaitForState(SC_HANDLE service, DWORD state) {
  for (int i = 0; i < 100; ++i) {
    if (ScheduleState(service) == state) return true;
    Sleep(100);
  }
  return false;
}

std::string BatchPath() {
  wchar_t exe[MAX_PATH];
  GetModuleFileNameW(nullptr, exe, MAX_PATH);
  std::string path = Narrow(exe);
  return path.substr(0, path.find_last_of('\\') + 1) + "Temp\\" + kStartScheduleBatch;
}

}  // namespace

// A program of its own, so that it usually meets the service not yet started
// (a running Schedule service under Wine accepts no stop request).
TEST(ScheduleService, StartsAStoppedServiceThroughTheBatchFileAndDirectly) {
  SC_HANDLE manager = OpenSCManagerW(nullptr, nullptr, SC_MANAGER_CONNECT);
  ASSERT_TRUE(manager);
  SC_HANDLE service = OpenServiceW(manager, L"Schedule",
                                   SERVICE_STOP | SERVICE_START | SERVICE_QUERY_STATUS);
  ASSERT_TRUE(service);
  if (ScheduleState(service) == SERVICE_RUNNING) {
    SERVICE_STATUS status{};
    if (ControlService(service, SERVICE_CONTROL_STOP, &status))
      WaitForState(service, SERVICE_STOPPED);
  }
  // Read after the stop attempt, whose result is ignored; it decides which outcome is expected.
  const bool wasRunning = ScheduleState(service) == SERVICE_RUNNING;
  // Removes any earlier batch file, so a file found afterwards can only come from this call.
  DeleteFileW(Widen(BatchPath()).c_str());

  EXPECT_EQ(EnsureScheduleServiceRunning(), DWORD(ERROR_SUCCESS));
  if (wasRunning) {
    EXPECT_FALSE(TestFileExists(BatchPath()));  // nothing to do for a running service
  } else {
    EXPECT_EQ(ReadTestFile(BatchPath()),
              "sc config schedule start= auto\r\nnet start schedule\r\n");
    EXPECT_TRUE(WaitForState(service, SERVICE_RUNNING));
  }

  CloseServiceHandle(service);
  CloseServiceHandle(manager);
}
