#pragma once
// Reading a file's version resource.
#include <windows.h>

#include <string>

// The string table of a version resource (first translation) and its fixed
// block. Field names are kept as stored files and callers know them.
struct TFileInfo {
  std::string CommpanyName;
  std::string FileDescription;
  std::string FileVersion;
  std::string InternalName;
  std::string LegalCopyright;
  std::string LegalTrademarks;
  std::string OriginalFileName;
  std::string ProductName;
  std::string ProductVersion;
  std::string Comments;
  VS_FIXEDFILEINFO VsFixedFileInfo{};
  std::string UserDefineValue;  // the string named by the caller, if any
};

// True when the version resource could be read; fields the resource lacks
// stay empty. userDefineName, when not empty, names one more string to read.
bool ReadFileVersionInfo(const std::string& fileName, TFileInfo& info,
                         const std::string& userDefineName = "");

// The FileVersion string of the file; empty when there is none.
std::string GetFileVersionText(const std::string& fileName);
