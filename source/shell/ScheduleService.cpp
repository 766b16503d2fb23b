/*
 * Starts Windows services through the service control manager, each call opening its own manager
 * and service handles that close when it returns. EnsureScheduleServiceRunning gets the Schedule
 * service going by two routes at once: a hidden batch file that also sets automatic start, and a
 * direct start call. StartServiceAndWait starts any named service and polls its state while
 * pumping messages.
 */
#include "ScheduleService.h"

#include <shellapi.h>
#include <shlobj.h>

#include <memory>
#include <type_traits>

#include "AppPaths.h"
#include "MessagePump.h"
#include "StringConv.h"
#include "UniqueHandle.h"

namespace {

using TScHandle = TServiceHandle;

// CREATE_ALWAYS truncates an existing file, and share mode 0 keeps others out while writing; the
// result is true only when every byte was written.
bool WriteWholeFile(const std::wstring& path, const std::string& bytes) {
  const TUniqueHandle h = OwnHandle(
      CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!h) return false;
  DWORD written = 0;
  const BOOL ok = WriteFile(h.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  return ok && written == bytes.size();
}

// Leaves the service set to start with Windows from now on; run hidden and
// not waited for.
void RunStartScheduleBatch() {
  const std::wstring folder = Widen(ApplicationFolder()) + L"Temp";
  if (GetFileAttributesW(folder.c_str()) == INVALID_FILE_ATTRIBUTES)
    SHCreateDirectoryExW(nullptr, folder.c_str(), nullptr);
  const std::wstring batch = folder + L"\\" + Widen(kStartScheduleBatch);
  // The lines are converted to the ANSI code page before writing, and the batch is launched only
  // when the whole file was written; the launch's result is not checked.
  DeleteFileW(batch.c_str());
  const std::string lines = "sc config schedule start= auto\r\nnet start schedule\r\n";
  if (WriteWholeFile(batch, Utf8ToAnsi(lines)))
    ShellExecuteW(nullptr, L"OPEN", batch.c_str(), nullptr, nullptr, SW_HIDE);
}

}  // namespace

DWORD EnsureScheduleServiceRunning() {
  TScHandle manager(OpenSCManagerW(nullptr, nullptr, SC_MANAGER_CONNECT));
  if (!manager) return GetLastError();
  TScHandle service(
      OpenServiceW(manager.get(), L"Schedule", SERVICE_START | SERVICE_QUERY_STATUS));
  if (!service) return GetLastError();

  SERVICE_STATUS status{};
  if (QueryServiceStatus(service.get(), &status) && status.dwCurrentState == SERVICE_RUNNING)
    return ERROR_SUCCESS;

  // A failed status query also lands here, so a start is tried whenever running could not be
  // confirmed.
  RunStartScheduleBatch();
  if (StartServiceW(service.get(), 0, nullptr)) return ERROR_SUCCESS;
  const DWORD error = GetLastError();
  // The batch file may have won the race; the service runs either way.
  return error == ERROR_SERVICE_ALREADY_RUNNING ? ERROR_SUCCESS : error;
}

bool StartServiceAndWait(const std::string& AName) {
  TScHandle manager(OpenSCManagerW(nullptr, nullptr, SC_MANAGER_ALL_ACCESS));
  if (!manager) return false;
  TScHandle service(OpenServiceW(manager.get(), Widen(AName).c_str(), SERVICE_ALL_ACCESS));
  if (!service || !StartServiceW(service.get(), 0, nullptr)) return false;
  constexpr DWORD kLongestStartMs = 30000;
  const DWORD began = GetTickCount();
  SERVICE_STATUS status{};
  // Each pass sleeps 500 ms, pumps messages and sleeps again, so the state is read about once a
  // second; unsigned tick subtraction stays correct across the tick counter's wrap.
  for (;;) {
    if (!QueryServiceStatus(service.get(), &status)) return false;
    if (status.dwCurrentState != SERVICE_START_PENDING) break;
    if (GetTickCount() - began > kLongestStartMs || ApplicationTerminated()) return false;
    Sleep(500);
    ProcessMessages();
    Sleep(500);
  }
  return status.dwCurrentState == SERVICE_RUNNING;
}
