#pragma once
// File operations that see the real Windows folder. The program is a 32-bit
// process; on 64-bit Windows the system would redirect its System32 accesses
// to the 32-bit folder unless redirection is off for the calling thread.
#include <windows.h>

#include <cstdint>
#include <string>

// Turns WOW64 file-system redirection off for the calling thread while alive,
// when the process is redirected at all; restores the previous state at the
// end of the scope, also when the operation in between failed or threw.
class TRedirectionOff {
 public:
  TRedirectionOff();
  ~TRedirectionOff();
  TRedirectionOff(const TRedirectionOff&) = delete;
  TRedirectionOff& operator=(const TRedirectionOff&) = delete;

 private:
  void* old_ = nullptr;
  bool active_ = false;
};

// Attribute mask bits of RedirFindFirst, as the file attributes.
constexpr DWORD faReadOnly = 0x01;
constexpr DWORD faHidden = 0x02;
constexpr DWORD faSysFile = 0x04;
constexpr DWORD faVolumeID = 0x08;
constexpr DWORD faDirectory = 0x10;
constexpr DWORD faArchive = 0x20;
constexpr DWORD faAnyFile = 0x3F;

// A directory search in progress. Name is UTF-8.
struct TRedirSearchRec {
  std::string Name;
  DWORD Attr = 0;
  uint64_t Size = 0;
  FILETIME Time{};
  HANDLE FindHandle = INVALID_HANDLE_VALUE;
  DWORD ExcludeAttr = 0;
  WIN32_FIND_DATAW FindData{};
};

bool RedirFileExists(const std::string& path);
bool RedirDirectoryExists(const std::string& path);
bool RedirDeleteFile(const std::string& path);
bool RedirCopyFile(const std::string& source, const std::string& target, bool failIfExists);
// 0 on success, else the Win32 error. Entries with attributes outside the
// mask (hidden, system, volume, directory) are passed over.
int RedirFindFirst(const std::string& pattern, DWORD attrMask, TRedirSearchRec& rec);
int RedirFindNext(TRedirSearchRec& rec);
void RedirFindClose(TRedirSearchRec& rec);
bool RedirForceDirectories(const std::string& path);
