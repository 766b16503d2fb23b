#pragma once
// What the reference library in place says of one file below the Windows
// folder: the size and SHA-256 a received copy must have before it takes the
// file's place. Read from the current edition's signed library only, kept
// while that file stays the same; safe to ask from any thread.
#include <cstdint>
#include <string>

struct TLibraryFileFacts {
  bool Listed = false;   // the library has an entry for the path
  int64_t FileSize = -1;  // -1: the entry gives none
  std::string Sha256;    // empty: the entry gives none (an older library)
};

// The first entry whose full path (Windows folder + FilePath + FileName)
// names `fullPath`, letters compared without case; nothing listed when there
// is no such entry or no signed library.
TLibraryFileFacts LibraryFactsOf(const std::string& fullPath);
