#pragma once
// Walks a Windows folder (a Wine prefix's drive_c/windows or a mounted
// Windows partition's Windows folder) and describes every file below it as a
// library entry, with paths as Windows shows them with redirection off.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "LibraryXmlFile.h"

namespace korvane {

struct WalkProgress {
  uint64_t files = 0;
  uint64_t bytes = 0;
  std::string current;  // FilePath + FileName of the file in hand
};

struct WalkResult {
  std::vector<LibraryEntry> entries;
  std::vector<std::string> warnings;  // what was left out or read only in part
};

WalkResult WalkWindowsFolder(const std::string& folder,
                             const std::function<void(const WalkProgress&)>& onProgress);

// How Windows spells a folder directly below the Windows folder, for names a
// Wine prefix keeps in lower case ("system32" -> "System32").
std::string WindowsSpelling(const std::string& topLevelName);

}  // namespace korvane
