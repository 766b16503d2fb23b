/*
 * Gives the executable's folder with its trailing separator, unless a test has set an override,
 * which is guarded by a mutex.
 */
#include "AppPaths.h"

#include <windows.h>

#include <mutex>

#include "StringConv.h"

namespace {
std::mutex g_lock;
std::string g_override;
}  // namespace

std::string ApplicationExeName() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    DWORD n = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (n == 0) return "";
    // A result equal to the buffer size means truncation; the buffer doubles, 260 to 520, and the
    // call is retried.
    if (n < path.size()) {
      path.resize(n);
      return Narrow(path);
    }
    path.resize(path.size() * 2);
  }
}

std::string ApplicationFolder() {
  {
    std::lock_guard<std::mutex> guard(g_lock);
    if (!g_override.empty()) return g_override;
  }
  const std::string exe = ApplicationExeName();
  // Without any separator, npos + 1 wraps to 0 and the folder is "".
  return exe.substr(0, exe.find_last_of("\\/") + 1);
}

void SetApplicationFolderForTesting(const std::string& folder) {
  std::lock_guard<std::mutex> guard(g_lock);
  g_override = folder;
  if (!g_override.empty() && g_override.back() != '\\') g_override += '\\';
}
