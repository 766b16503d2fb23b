/*
 * Reads a whole file into a std::string, and replaces a file's content by way of a temporary file
 * renamed over it. Both work through Win32 handles that FileHandle closes on every exit path.
 * Transfers go in blocks of at most kIoBlock bytes because ReadFile and WriteFile take a DWORD
 * length. Each failure becomes a std::runtime_error built from the path and the GetLastError
 * message, so cleanup calls save and restore the error code first.
 */
#include "FileBytes.h"

#include <windows.h>

#include <algorithm>
#include <stdexcept>

#include "StringConv.h"
#include "SysErrorMessage.h"

namespace {

class FileHandle {
 public:
  explicit FileHandle(HANDLE h) : h_(h) {}
  ~FileHandle() { Close(); }
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;
  HANDLE get() const { return h_; }
  bool valid() const { return h_ != INVALID_HANDLE_VALUE; }
  // Returns false only when CloseHandle fails. A handle already closed or never opened counts as
  // success, so the destructor's call after an explicit Close does nothing.
  bool Close() {
    const bool ok = !valid() || CloseHandle(h_);
    h_ = INVALID_HANDLE_VALUE;
    return ok;
  }

 private:
  HANDLE h_;
};

[[noreturn]] void ThrowLastError(const std::string& path) {
  throw std::runtime_error(path + ": " + SysErrorMessage(GetLastError()));
}

constexpr DWORD kIoBlock = 1u << 24;

}  // namespace

std::string ReadFileBytes(const std::string& path) {
  FileHandle file(CreateFileW(Widen(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                              nullptr, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
  if (!file.valid()) ThrowLastError(path);
  LARGE_INTEGER size{};
  if (!GetFileSizeEx(file.get(), &size)) ThrowLastError(path);
  // Refuses sizes the string could not hold before allocating, reporting them as out of memory.
  if (static_cast<unsigned long long>(size.QuadPart) >= std::string().max_size() / 2) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    ThrowLastError(path);
  }
  std::string bytes(static_cast<size_t>(size.QuadPart), '\0');
  size_t done = 0;
  while (done < bytes.size()) {
    const DWORD want = static_cast<DWORD>(std::min<size_t>(bytes.size() - done, kIoBlock));
    DWORD got = 0;
    if (!ReadFile(file.get(), bytes.data() + done, want, &got, nullptr)) ThrowLastError(path);
    // A successful read of zero bytes means end of file; the resize below keeps only what was
    // read.
    if (got == 0) break;  // the file shrank while being read
    done += got;
  }
  bytes.resize(done);
  return bytes;
}

void ReplaceFileBytes(const std::string& path, const std::string& bytes) {
  const std::wstring target = Widen(path);
  const std::wstring temp = target + L".tmp";
  {
    FileHandle file(CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.valid()) ThrowLastError(path);
    size_t done = 0;
    bool ok = true;
    while (ok && done < bytes.size()) {
      const DWORD want = static_cast<DWORD>(std::min<size_t>(bytes.size() - done, kIoBlock));
      DWORD put = 0;
      // A short write counts as a failure and ends the loop.
      ok = WriteFile(file.get(), bytes.data() + done, want, &put, nullptr) && put == want;
      done += put;
    }
    // Flushes before closing, so the data is on disk before the rename makes it the real file.
    ok = ok && FlushFileBuffers(file.get());
    // Close runs even after a write failure, since the temporary file was opened without sharing
    // and must be closed before DeleteFileW removes it.
    if (!file.Close() || !ok) {
      const DWORD err = GetLastError();
      DeleteFileW(temp.c_str());
      SetLastError(err);
      ThrowLastError(path);
    }
  }
  // MOVEFILE_WRITE_THROUGH makes the call return only after the move has reached the disk.
  if (!MoveFileExW(temp.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    const DWORD err = GetLastError();
    DeleteFileW(temp.c_str());
    SetLastError(err);
    ThrowLastError(path);
  }
}
