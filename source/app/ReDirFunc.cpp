/*
 * Wraps file checks, copying, deleting, directory searches and directory creation so each runs
 * with WOW64 file-system redirection off for the calling thread. The redirection entry points are
 * looked up once in kernel32 and shared by every TRedirectionOff. Each public function sets one up
 * on the stack around a plain Win32 helper. A search record keeps its find handle between
 * RedirFindFirst and RedirFindNext, and only RedirFindClose, or a failing RedirFindFirst, closes
 * it.
 */
#include "ReDirFunc.h"

#include "CommFuncLibs.h"
#include "StringConv.h"
#include "UniqueHandle.h"

namespace {

using DisableFn = BOOL(WINAPI*)(PVOID*);
using RevertFn = BOOL(WINAPI*)(PVOID);

struct RedirectionEntryPoints {
  DisableFn disable = nullptr;
  RevertFn revert = nullptr;
};

// Looked up once; either may be absent on systems without WOW64.
const RedirectionEntryPoints& EntryPoints() {
  static const RedirectionEntryPoints points = [] {
    RedirectionEntryPoints p;
    if (HMODULE k32 = GetModuleHandleW(L"kernel32.dll")) {
      p.disable = reinterpret_cast<DisableFn>(
          reinterpret_cast<void*>(GetProcAddress(k32, "Wow64DisableWow64FsRedirection")));
      p.revert = reinterpret_cast<RevertFn>(
          reinterpret_cast<void*>(GetProcAddress(k32, "Wow64RevertWow64FsRedirection")));
    }
    return p;
  }();
  return points;
}

void FillSearchRec(TRedirSearchRec& rec) {
  const WIN32_FIND_DATAW& d = rec.FindData;
  rec.Name = Narrow(d.cFileName);
  rec.Attr = d.dwFileAttributes;
  // The two 32-bit halves form the 64-bit size; for example, a high part of 1 and a low part of 5
  // give 4294967301.
  rec.Size = (static_cast<uint64_t>(d.nFileSizeHigh) << 32) | d.nFileSizeLow;
  rec.Time = d.ftLastWriteTime;
}

// Steps past entries the mask excludes; 0 when one is found.
int SkipExcluded(TRedirSearchRec& rec) {
  // When the entries run out, GetLastError gives ERROR_NO_MORE_FILES. RedirFindNext leaves the
  // handle open in that case, so the caller must still call RedirFindClose.
  while ((rec.FindData.dwFileAttributes & rec.ExcludeAttr) != 0) {
    if (!FindNextFileW(rec.FindHandle, &rec.FindData)) return static_cast<int>(GetLastError());
  }
  FillSearchRec(rec);
  return 0;
}

bool PlainFileExists(const std::wstring& path) {
  const DWORD attr = GetFileAttributesW(path.c_str());
  if (attr != INVALID_FILE_ATTRIBUTES) return (attr & FILE_ATTRIBUTE_DIRECTORY) == 0;
  const DWORD err = GetLastError();
  if (err == ERROR_FILE_NOT_FOUND || err == ERROR_PATH_NOT_FOUND || err == ERROR_INVALID_NAME)
    return false;
  // Locked or otherwise unreadable attributes: let a directory search decide.
  WIN32_FIND_DATAW d;
  // A failed search counts as absent.
  if (!OwnFindHandle(FindFirstFileW(path.c_str(), &d))) return false;
  return (d.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

bool PlainDirectoryExists(const std::wstring& path) {
  const DWORD attr = GetFileAttributesW(path.c_str());
  return attr != INVALID_FILE_ATTRIBUTES && (attr & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool PlainForceDirectories(std::wstring path) {
  while (path.size() > 3 && (path.back() == L'\\' || path.back() == L'/')) path.pop_back();
  if (path.empty()) return false;
  if (PlainDirectoryExists(path)) return true;
  const size_t sep = path.find_last_of(L"\\/");
  // For "C:\a\b" the recursion creates "C:\a" first and stops at the parent "C:". A separator at
  // position 0, as in "\a", means there is no parent to create.
  if (sep != std::wstring::npos && sep > 0) {
    std::wstring parent = path.substr(0, sep);
    // Stop at a drive root ("C:").
    const bool atRoot = parent.size() == 2 && parent[1] == L':';
    if (!atRoot && !PlainForceDirectories(parent)) return false;
  }
  if (CreateDirectoryW(path.c_str(), nullptr)) return true;
  // Made meanwhile by someone else is fine; a file of that name is not.
  return GetLastError() == ERROR_ALREADY_EXISTS && PlainDirectoryExists(path);
}

}  // namespace

TRedirectionOff::TRedirectionOff() {
  const auto& p = EntryPoints();
  // Redirection is turned off only when both entry points exist, so the destructor always has a
  // revert to call.
  if (p.disable && p.revert && IsWow64Redirected()) active_ = p.disable(&old_) != FALSE;
}

TRedirectionOff::~TRedirectionOff() {
  if (active_) {
    // The previous state is restored between saving and restoring the last error, so a caller
    // reading GetLastError after the scope sees the error of the wrapped operation.
    const DWORD err = GetLastError();  // callers read the wrapped operation's error
    EntryPoints().revert(old_);
    SetLastError(err);
  }
}

bool RedirFileExists(const std::string& path) {
  TRedirectionOff off;
  return PlainFileExists(Widen(path));
}

bool RedirDirectoryExists(const std::string& path) {
  TRedirectionOff off;
  return PlainDirectoryExists(Widen(path));
}

bool RedirDeleteFile(const std::string& path) {
  TRedirectionOff off;
  return DeleteFileW(Widen(path).c_str()) != FALSE;
}

bool RedirCopyFile(const std::string& source, const std::string& target, bool failIfExists) {
  TRedirectionOff off;
  return CopyFileW(Widen(source).c_str(), Widen(target).c_str(), failIfExists) != FALSE;
}

int RedirFindFirst(const std::string& pattern, DWORD attrMask, TRedirSearchRec& rec) {
  TRedirectionOff off;
  // Only the hidden, system, volume and directory bits can exclude an entry. For example, a mask
  // of faReadOnly | faArchive (0x21) excludes 0x1E, while faAnyFile excludes nothing; read-only
  // and archive files are never passed over.
  rec.ExcludeAttr = ~attrMask & (faHidden | faSysFile | faVolumeID | faDirectory);
  rec.FindHandle = FindFirstFileW(Widen(pattern).c_str(), &rec.FindData);
  if (rec.FindHandle == INVALID_HANDLE_VALUE) return static_cast<int>(GetLastError());
  const int result = SkipExcluded(rec);
  // On failure the handle is closed here, so a caller only closes after a successful first call.
  if (result != 0) RedirFindClose(rec);
  return result;
}

int RedirFindNext(TRedirSearchRec& rec) {
  TRedirectionOff off;
  if (rec.FindHandle == INVALID_HANDLE_VALUE) return ERROR_INVALID_HANDLE;
  if (!FindNextFileW(rec.FindHandle, &rec.FindData)) return static_cast<int>(GetLastError());
  return SkipExcluded(rec);
}

void RedirFindClose(TRedirSearchRec& rec) {
  if (rec.FindHandle != INVALID_HANDLE_VALUE) {
    FindClose(rec.FindHandle);
    rec.FindHandle = INVALID_HANDLE_VALUE;
  }
}

bool RedirForceDirectories(const std::string& path) {
  TRedirectionOff off;
  return PlainForceDirectories(Widen(path));
}
