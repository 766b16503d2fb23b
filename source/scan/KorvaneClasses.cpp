#include "KorvaneClasses.h"

#include <windows.h>

#include <exception>
#include <functional>
#include <optional>
#include <stdexcept>

#include "AppPaths.h"
#include "CommFuncLibs.h"
#include "Decompress.h"
#include "FileExistenceCache.h"
#include "FilterScanFailer.h"
#include "LibraryDocument.h"
#include "LibrarySignature.h"
#include "MessagePump.h"
#include "ReDirFunc.h"
#include "ScanRules.h"
#include "TextUtils.h"

namespace {

std::string LibraryPathFor(const std::string& editionName) {
  return ApplicationFolder() + "Data\\" + editionName + ".DAT";
}

// Inflates and parses a library file whose signature holds; none when the
// file or its signature is missing or the signature fails (a library that
// cannot be trusted counts as no library: the start-up check replaces it).
// idle runs while a large library inflates.
std::optional<TLibraryLoad> ReadLibrary(const std::string& fileName, TLibraryDocument& doc,
                                        const std::function<void()>& idle = {}) {
  std::string bytes;
  if (!ReadSignedLibrary(fileName, bytes)) return std::nullopt;
  TMemoryStream stream;
  DecompressBytesToStream(bytes, stream, idle);
  return doc.Load(stream.TakeBytes());
}

double ProgressOf(size_t i, size_t n) {
  if (i == 0) return 0;
  if (i == n - 1) return 1.0;
  return static_cast<double>(i) / static_cast<double>(n);
}

// Handles pending window messages between library entries, so the page stays
// alive and its Stop button works. Every entry checks; the queue itself is
// looked at after the first entry and then once kIntervalMs have passed,
// because asking the system costs far more than examining an entry where
// messages go through a server (Wine: 6 to 30 us a call against about 10 us
// an entry). Stop and repaints still answer within a few milliseconds.
class TEntryMessagePump {
 public:
  void AfterEntry() {
    const DWORD now = GetTickCount();
    if (!pumped_ || now - last_ >= kIntervalMs) {
      pumped_ = true;
      last_ = now;
      ProcessMessages();
    }
  }

 private:
  static constexpr DWORD kIntervalMs = 5;
  bool pumped_ = false;
  DWORD last_ = 0;
};

bool IsEntrySkipped(const TLibraryEntry& entry, const std::string& fullPath) {
  return IsResourcesLibraryFile(entry.FileName) ||
         TFilterScanFailer::ExistScanFailerItem(fullPath) ||
         !IsScanFolderAllowed(entry.FilePath) || !IsLibraryEntrySafe(entry.FileName, entry.FilePath);
}

}  // namespace

TKorvane::TKorvane() : FSystemConfigFileName(LibraryPathFor(GetWindowsEditionName())) {}

TKorvane::~TKorvane() = default;

void TKorvane::ScanSystemDllFile(TFileTypes ATypes) {
  FSearchFileTypeSet = ATypes;
  RunScan();
}

void TKorvane::RunScan() {
  try {
    if (FOnScanStart) FOnScanStart(this);
    // Messages go on while a large library loads and while a large folder
    // is listed: the owner keeps its pace and its window answers.
    TEntryMessagePump pump;
    TLibraryDocument doc;
    // A handler's failure ends the walk as a failure, not as a failed inflate.
    std::exception_ptr handlerFailure;
    const std::optional<TLibraryLoad> load = ReadLibrary(FSystemConfigFileName, doc, [&] {
      try {
        if (FOnScanProc && !handlerFailure) FOnScanProc(this, 0);
      } catch (...) {
        handlerFailure = std::current_exception();
      }
      pump.AfterEntry();
    });
    if (handlerFailure) std::rethrow_exception(handlerFailure);
    if (!load) {
      if (FOnScanFinish) FOnScanFinish(this, psNotExistFile);
      return;
    }
    switch (*load) {
      case TLibraryLoad::NotWellFormed:
        return;
      case TLibraryLoad::NoRoot:
        throw std::runtime_error("the reference library has no root element");
      case TLibraryLoad::Ok:
        break;
    }
    if (!doc.OpenFileList()) {
      if (FOnScanFinish) FOnScanFinish(this, psConfigError);
      return;
    }

    const std::string windowsFolder = GetWindowsFolder();
    const size_t n = doc.EntryCount();
    size_t i = 0;
    TFileExistenceCache existence([&] {
      if (FOnScanProc) FOnScanProc(this, ProgressOf(i, n));
      pump.AfterEntry();
    });
    TLibraryEntry entry;
    for (; i < n && doc.NextEntry(entry); ++i) {
      if (FStop) break;
      if (FOnScanProc) FOnScanProc(this, ProgressOf(i, n));
      const std::string fullPath = LibraryEntryFullPath(windowsFolder, entry.FilePath, entry.FileName);
      if (FOnScanFile) FOnScanFile(fullPath);
      if (!IsEntrySkipped(entry, fullPath) &&
          FSearchFileTypeSet.Contains(GetFileType(ExtractFileExt(fullPath)))) {
        const std::string_view folder =
            std::string_view(fullPath).substr(0, fullPath.size() - entry.FileName.size());
        if (!existence.FileExists(folder, entry.FileName, fullPath) && FOnScanError) {
          FOnScanError(this, stSystemFile, std::string(entry.FileName), std::string(entry.FilePath),
                       std::string(entry.FileVer), entry.FileSize, entry.CreationTime);
            }
      }
      pump.AfterEntry();
    }
    if (FOnScanFinish) FOnScanFinish(this, psFinish);
  } catch (...) {
    try {
      if (FOnScanFinish) FOnScanFinish(this, psException);
    } catch (...) {
      // The walk's failures stay inside the walk.
    }
  }
}

TFileType TKorvane::GetFileType(std::string_view AFileExt) { return FileTypeOfExtension(AFileExt); }

std::string TKorvane::GetSystemInfo() { return GetWindowsEditionName(); }

std::string TKorvane::GetLibFileName() {
  const std::string edition = GetWindowsEditionName();
  return edition.empty() ? std::string() : edition + ".DAT";
}

std::string TKorvane::GetLibTempFile() { return GetLibFileName() + ".TMP"; }

bool TKorvane::ExistConfig() { return RedirFileExists(LibraryPathFor(GetWindowsEditionName())); }

bool TKorvane::DeleteLibFile() {
  const std::string name = GetLibFileName();
  if (name.empty()) return false;
  const std::string path = ApplicationFolder() + "Data\\" + name;
  return RedirFileExists(path) && RedirDeleteFile(path);
}

namespace {

// Reads the current edition's library and asks it something; 0 when there is
// no edition name, no library, or it cannot be read.
template <typename Question>
int AskLibrary(Question question) {
  try {
    const std::string edition = GetWindowsEditionName();
    if (edition.empty()) return 0;
    const std::string path = LibraryPathFor(edition);
    TLibraryDocument doc;
    if (ReadLibrary(path, doc) != TLibraryLoad::Ok) return 0;
    return question(doc, edition);
  } catch (...) {
    return 0;
  }
}

}  // namespace

int TKorvane::GetLibVersion() {
  return AskLibrary([](TLibraryDocument& doc, const std::string& edition) {
    return doc.LibraryVersionFor(edition);
  });
}

bool TKorvane::IsLibraryFor(const std::string& AFileName) {
  try {
    const std::string edition = GetWindowsEditionName();
    TLibraryDocument doc;
    return !edition.empty() && ReadSignedLibraryQuietly(AFileName, doc) &&
           SameText(doc.RootAttribute("System"), edition) && doc.OpenFileList();
  } catch (...) {
    return false;
  }
}

int TKorvane::GetLibVersionQuietly() {
  try {
    const std::string edition = GetWindowsEditionName();
    TLibraryDocument doc;
    if (edition.empty() || !ReadSignedLibraryQuietly(LibraryPathFor(edition), doc)) return 0;
    return doc.LibraryVersionFor(edition);
  } catch (...) {
    return 0;
  }
}

int TKorvane::GetSystemFilesCount() {
  return AskLibrary([](TLibraryDocument& doc, const std::string&) {
    return doc.OpenFileList() ? static_cast<int>(doc.EntryCount()) : 0;
  });
}

TScanError ScanErrorAsRecord(std::function<void(const TDllErrorInfo&)> onFinding) {
  return [onFinding = std::move(onFinding)](TKorvane*, TScanType AScanType, const std::string& AFileName,
                                            const std::string& AFilePath, const std::string& AFileVer,
                                            int32_t AFileSize, TDateTime ACreationTime) {
    TDllErrorInfo file;
    file.ScanType = AScanType;
    file.FileName = AFileName;
    file.FilePath = AFilePath;
    file.FileVer = AFileVer;
    file.FileSize = AFileSize;
    file.CreationTime = ACreationTime;
    onFinding(file);
  };
}
