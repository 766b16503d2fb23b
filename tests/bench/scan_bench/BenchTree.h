#pragma once
// A Windows-like folder tree for the scan benchmark: the library entries, and
// the files of it that exist on disk.
#include <cstddef>
#include <string>
#include <vector>

struct BenchEntry {
  std::string FileName;   // as the library spells it
  std::string DiskName;   // as the file is named on disk (case may differ)
  std::string FilePath;   // relative to the Windows folder, trailing backslash
  bool Present = false;
};

// About `count` entries below `root` (relative to the Windows folder, with a
// trailing backslash), plus entries in folders a scan always skips; of those
// below the root, presentPerMille in a thousand exist on disk.
std::vector<BenchEntry> MakeBenchEntries(const std::string& root, size_t count, int presentPerMille);

std::string BenchLibraryXml(const std::vector<BenchEntry>& entries, const std::string& edition);
