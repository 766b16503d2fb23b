/*
 * Answers size and hash questions about files below the Windows folder from one index built over
 * the current edition's signed library. The index is rebuilt only when the name, size or write
 * time of the library or its signature changes. A single mutex covers the check, the rebuild and
 * the lookup.
 */
#include "LibraryFileFacts.h"

#include <windows.h>

#include <mutex>
#include <unordered_map>

#include "AppPaths.h"
#include "CommFuncLibs.h"
#include "KorvaneClasses.h"
#include "LibraryDocument.h"
#include "LibrarySignature.h"
#include "ScanRules.h"
#include "StringConv.h"

namespace {

// The path as compared: lower case, one backslash between names.
std::string PathKey(const std::string& path) {
  std::wstring wide;
  // Slashes become backslashes and runs of them collapse, so C:/Windows//System32/X.DLL gives
  // c:\windows\system32\x.dll once lowered.
  for (wchar_t c : Widen(path)) {
    if (c == L'/') c = L'\\';
    if (c == L'\\' && !wide.empty() && wide.back() == L'\\') continue;
    wide += c;
  }
  if (!wide.empty()) CharLowerBuffW(wide.data(), static_cast<DWORD>(wide.size()));
  return Narrow(wide);
}

// The library file as last read: its name, size and write time.
struct TStamp {
  std::string File;
  int64_t Size = -1;
  int64_t WriteTime = 0;
  bool operator==(const TStamp&) const = default;
};

TStamp StampOf(const std::string& file) {
  TStamp stamp{file};
  WIN32_FILE_ATTRIBUTE_DATA data{};
  // When the file cannot be examined, the stamp keeps size -1 and time 0. A file that is still
  // missing on the next call then compares equal and causes no reload.
  if (GetFileAttributesExW(Widen(file).c_str(), GetFileExInfoStandard, &data)) {
    stamp.Size = (static_cast<int64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    stamp.WriteTime = (static_cast<int64_t>(data.ftLastWriteTime.dwHighDateTime) << 32) |
                      data.ftLastWriteTime.dwLowDateTime;
  }
  return stamp;
}

class TFactsIndex {
 public:
  TLibraryFileFacts Find(const std::string& fullPath) {
    std::lock_guard<std::mutex> guard(lock_);
    const std::string name = TKorvane::GetLibFileName();
    if (name.empty()) return {};
    const std::string file = ApplicationFolder() + "Data\\" + name;
    // The signature may be replaced on its own: both files are watched.
    const TStamp stamp = StampOf(file);
    const TStamp sigStamp = StampOf(LibrarySignatureFile(file));
    // The first call always loads, because the stored stamps start with an empty name and the
    // library's name is never empty at this point.
    if (!(stamp == stamp_ && sigStamp == sigStamp_)) {
      sigStamp_ = sigStamp;
      Load(file, stamp);
    }
    const auto it = facts_.find(PathKey(fullPath));
    return it == facts_.end() ? TLibraryFileFacts() : it->second;
  }

 private:
  void Load(const std::string& file, const TStamp& stamp) {
    // The index is cleared and stamped before reading, so a library that fails to read leaves an
    // empty index that is not retried until either file changes.
    facts_.clear();
    stamp_ = stamp;
    TLibraryDocument doc;
    if (!ReadSignedLibraryQuietly(file, doc) || !doc.OpenFileList()) return;
    const std::string windowsFolder = GetWindowsFolder();
    TLibraryEntry entry;
    while (doc.NextEntry(entry)) {
      TLibraryFileFacts facts{true, entry.FileSize, std::string(entry.Sha256)};
      // emplace keeps the first entry when two entries give the same key.
      facts_.emplace(PathKey(LibraryEntryFullPath(windowsFolder, entry.FilePath, entry.FileName)), std::move(facts));
    }
  }

  std::mutex lock_;
  TStamp stamp_;
  TStamp sigStamp_;
  std::unordered_map<std::string, TLibraryFileFacts> facts_;
};

}  // namespace

TLibraryFileFacts LibraryFactsOf(const std::string& fullPath) {
  // The index is built once, on first use, and any exception is answered as not listed.
  static TFactsIndex index;
  try {
    return index.Find(fullPath);
  } catch (...) {
    return {};
  }
}
