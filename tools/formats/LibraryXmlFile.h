#pragma once
// The reference library document: the XML that a library file holds once
// inflated. A root element (any name) carries the attributes "System" (the
// edition name) and "Version"; the first element named "System" below it
// (letters compared without case) holds one element per file, with the
// attributes FileName, FilePath, FileSize, FileVer, CreationTime and SHA256
// (the SHA-256 of the file's bytes as lower-case hex; older libraries lack it).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korvane {

struct LibraryEntry {
  std::string fileName;
  std::string filePath;      // relative to the Windows folder, trailing backslash; "" for the folder itself
  int64_t fileSize = -1;     // -1: unknown (the attribute is left out)
  std::string fileVer;       // may be empty
  std::string creationTime;  // XML date text; empty: unknown (left out)
  std::string sha256;        // lower-case hex; empty: unknown (left out)
};

struct Library {
  std::string system;
  int64_t version = 0;
  bool hasFileList = false;  // whether a "System" element was found (reading only)
  std::vector<LibraryEntry> entries;
};

std::string WriteLibraryXml(const Library& library);

struct LibraryReadResult {
  std::optional<Library> library;
  std::string error;
};

// Reads a library document by the rules the program's scan engine follows.
LibraryReadResult ReadLibraryXml(std::string_view xml);

// "YYYY-MM-DDThh:mm:ss.zzz" of a moment given in seconds since 1970 (UTC).
std::string FormatXmlDate(int64_t unixSeconds, int milliseconds);

}  // namespace korvane
