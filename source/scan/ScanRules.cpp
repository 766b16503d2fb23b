/*
 * Decides which reference-library entries a scan may touch and builds their full paths. Folder
 * filters and the resources-file test drop entries that are never reported. IsLibraryEntrySafe
 * checks each server-supplied name and folder before LibraryEntryFullPath joins them under the
 * Windows folder.
 */
#include "ScanRules.h"

#include "TextUtils.h"

namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// "..", "...", ".. " and the like: Windows trims trailing dots and blanks
// from a path component, so any all-dots-and-blanks segment with two dots
// climbs a level.
bool IsParentSegment(std::string_view segment) {
  size_t dots = 0;
  for (char c : segment) {
    if (c == '.')
      ++dots;
    else if (c != ' ')
      return false;
  }
  return dots >= 2;
}

}  // namespace

bool IsScanFolderAllowed(std::string_view folder) {
  static constexpr std::string_view kExcludedPrefixes[] = {
      "system32\\config\\systemprofile\\Application Data\\Microsoft\\CryptnetUrlCache\\",
      "WinSxS\\",
      "diagnostics\\",
  };
  for (std::string_view prefix : kExcludedPrefixes)
    if (StartsWithText(folder, prefix)) return false;
  if (folder.find('#') != std::string_view::npos) return false;
  // An empty folder is allowed; only a "$" at either end of a non-empty folder excludes it.
  if (!folder.empty() && (folder.front() == '$' || folder.back() == '$')) return false;
  return true;
}

bool IsResourcesLibraryFile(std::string_view fileName) {
  return FindText(fileName, ".resources.dll") != std::string_view::npos;
}

bool IsLibraryEntrySafe(std::string_view fileName, std::string_view filePath) {
  // The name must be a single component, so any separator, drive colon or ".." anywhere in it
  // rejects the entry.
  if (fileName.find_first_of("\\/:") != std::string_view::npos) return false;
  if (fileName.find("..") != std::string_view::npos) return false;
  if (filePath.empty()) return true;
  if (IsSeparator(filePath.front()) || filePath.find(':') != std::string_view::npos) return false;
  size_t start = 0;
  // Uses <= so a segment after a trailing separator is also examined; for "a\\" the segments are
  // "a" and "", and the loop ends when start reaches size + 1.
  while (start <= filePath.size()) {
    size_t end = start;
    while (end < filePath.size() && !IsSeparator(filePath[end])) ++end;
    // For "a\\..\\b" the second segment ".." fails the whole entry.
    if (IsParentSegment(filePath.substr(start, end - start))) return false;
    start = end + 1;
  }
  return true;
}

std::string LibraryEntryFullPath(std::string_view windowsFolder, std::string_view filePath,
                                 std::string_view fileName) {
  std::string path;
  // The extra 2 covers the two backslashes that may be added.
  path.reserve(windowsFolder.size() + filePath.size() + fileName.size() + 2);
  path.append(windowsFolder).push_back('\\');
  if (!filePath.empty()) {
    path.append(filePath);
    // Example: "C:\\Windows", "System32", "a.dll" gives "C:\\Windows\\System32\\a.dll".
    if (filePath.back() != '\\') path.push_back('\\');
  }
  path.append(fileName);
  return path;
}
