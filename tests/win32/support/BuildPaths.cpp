/*
 * Builds Windows-form paths for the tests: Unix build paths are put on Wine's Z: drive, and names
 * are joined to the test executable's own folder.
 */
#include "BuildPaths.h"

#include <windows.h>

#include <algorithm>

#include "StringConv.h"

std::string WinePathOf(const std::string& unixPath) {
  std::string path = "Z:" + unixPath;
  std::replace(path.begin(), path.end(), '/', '\\');
  return path;
}

std::string KorvaneExePath() { return WinePathOf(KORVANE_BIN_DIR "/Korvane.exe"); }

std::string BesideTestExe(const std::string& name) {
  wchar_t buf[MAX_PATH] = {};
  const DWORD n = GetModuleFileNameW(nullptr, buf, MAX_PATH);
  std::wstring self(buf, n);
  // The kept part runs through the last backslash, so name lands directly inside the executable's
  // folder.
  return Narrow(self.substr(0, self.find_last_of(L'\\') + 1)) + name;
}
