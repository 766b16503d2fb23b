/*
 * Checks a received file against every size and SHA-256 hash known for it, then moves it into
 * place. The module also offers helpers that size a file, pick a free ".RPC" name and prepare the
 * save folder. PlaceDownloadedFile runs ReceivedFileIsGood and then CopyIntoPlace, which copies
 * beside the target and renames over it. The download is deleted when it fails the check and again
 * after a successful copy; on other failures it stays where it is.
 */
#include "DownloadPlacement.h"

#include <windows.h>

#include "AppPaths.h"
#include "LibraryFileFacts.h"
#include "ReDirFunc.h"
#include "Sha256.h"
#include "StringConv.h"
#include "UniqueHandle.h"

namespace {

// How long RenameDownloadedFile keeps retrying a move that fails.
constexpr ULONGLONG kRenameRetryMs = 5000;

std::string WithBackslash(std::string path) {
  if (!path.empty() && path.back() != '\\') path += '\\';
  return path;
}

}  // namespace

// Returns -1 for a missing path or a folder; otherwise joins the two 32-bit halves of the size.
int64_t RedirFileSize(const std::string& path) {
  TRedirectionOff off;
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!GetFileAttributesExW(Widen(path).c_str(), GetFileExInfoStandard, &data)) return -1;
  if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return -1;
  return (static_cast<int64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

// Deletes any existing target first, then retries the move with one-millisecond sleeps for up to
// five seconds before returning false.
bool RenameDownloadedFile(const std::string& rpcFileName, const std::string& target) {
  if (RedirFileExists(target)) RedirDeleteFile(target);
  const std::wstring from = Widen(rpcFileName);
  const std::wstring to = Widen(target);
  const ULONGLONG start = GetTickCount64();
  do {
    if (MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING)) return true;
    Sleep(1);
  } while (GetTickCount64() - start < kRenameRetryMs);
  return false;
}

// The size must be positive and equal announcedSize. describedSize is checked only when above
// zero, the library's listed size only when not negative. A hash is computed only when at least
// one hash is known, and a file that cannot be hashed fails.
bool ReceivedFileIsGood(const std::string& received, const std::string& target, int64_t announcedSize,
                        int64_t describedSize, const std::string& describedSha256) {
  const int64_t size = RedirFileSize(received);
  if (size <= 0 || size != announcedSize || (describedSize > 0 && size != describedSize)) return false;
  const TLibraryFileFacts listed = LibraryFactsOf(target);
  if (listed.FileSize >= 0 && size != listed.FileSize) return false;
  if (describedSha256.empty() && listed.Sha256.empty()) return true;
  const std::optional<std::string> hash = FileSha256Hex(received);
  if (!hash) return false;
  // Every hash known must match: the description's and the library's.
  return (describedSha256.empty() || SameSha256(*hash, describedSha256)) &&
         (listed.Sha256.empty() || SameSha256(*hash, listed.Sha256));
}

bool PlaceDownloadedFile(const std::string& downloaded, const std::string& destPath, const std::string& fileName,
                         int64_t announcedSize, int64_t describedSize, const std::string& describedSha256) {
  // These early failures leave the download in place, unlike a failed check.
  if (destPath.empty() || !RedirFileExists(downloaded)) return false;
  const std::string folder = WithBackslash(destPath);
  if (!ReceivedFileIsGood(downloaded, folder + fileName, announcedSize, describedSize, describedSha256)) {
    // Bytes that are not the file never stay where they could be taken for it.
    RedirDeleteFile(downloaded);
    return false;
  }
  if (!RedirDirectoryExists(folder) && !RedirForceDirectories(folder)) return false;
  if (!CopyIntoPlace(downloaded, folder + fileName)) return false;
  RedirDeleteFile(downloaded);
  return true;
}

// CopyFileW is told to overwrite, so a leftover ".kvpart" from an earlier try is replaced.
bool CopyIntoPlace(const std::string& source, const std::string& target) {
  // The copy is made beside the target and takes its place in one rename, so
  // a copy that fails halfway (a full disk) leaves the old file as it was.
  const std::string beside = target + ".kvpart";
  TRedirectionOff off;
  const std::wstring temp = Widen(beside);
  if (!CopyFileW(Widen(source).c_str(), temp.c_str(), FALSE)) {
    DeleteFileW(temp.c_str());
    return false;
  }
  if (!MoveFileExW(temp.c_str(), Widen(target).c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    DeleteFileW(temp.c_str());
    return false;
  }
  return true;
}

// Changes savePath in place: an empty one becomes the default update folder, and a trailing
// backslash is added.
bool PrepareSaveFolder(std::string& savePath) {
  if (savePath.empty()) savePath = ApplicationFolder() + "DownLoad\\SoftwareUpdate\\";
  savePath = WithBackslash(savePath);
  return RedirDirectoryExists(savePath) || RedirForceDirectories(savePath);
}

namespace {

// Any file that cannot be opened for exclusive read and write counts as in use, whatever the
// reason.
bool FileInUse(const std::string& path) {
  return !OwnHandle(CreateFileW(Widen(path).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                               FILE_ATTRIBUTE_NORMAL, nullptr));
}

}  // namespace

// Numbered names are checked only for existence, not for use. With "a.exe.RPC" held open and
// "a.exe(1).RPC" present, the result is "a.exe(2).RPC".
std::string FreeRpcFileName(const std::string& savePath, const std::string& fileName) {
  const std::string plain = savePath + fileName + ".RPC";
  if (!RedirFileExists(plain) || !FileInUse(plain)) return plain;
  for (int i = 1;; ++i) {
    std::string numbered = savePath + fileName + "(" + std::to_string(i) + ").RPC";
    if (!RedirFileExists(numbered)) return numbered;
  }
}

// The inner block closes the handle before a failed file is deleted.
bool CreateSizedFile(const std::string& path, int64_t size) {
  if (size < 0) return false;
  bool ok = false;
  {
    const TUniqueHandle file = OwnHandle(CreateFileW(Widen(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                                     CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return false;
    LARGE_INTEGER end;
    end.QuadPart = size;
    ok = SetFilePointerEx(file.get(), end, nullptr, FILE_BEGIN) && SetEndOfFile(file.get());
  }
  if (!ok) DeleteFileW(Widen(path).c_str());
  return ok;
}
