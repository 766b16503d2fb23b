#pragma once
// A whole file mapped read-only into memory; unmapped when the object goes.
#include <cstdint>
#include <span>
#include <string>

namespace korvane {

class FileMapping {
 public:
  FileMapping() = default;
  // Maps the open file `fd` of `size` bytes; Bytes() is empty when mapping fails.
  FileMapping(int fd, uint64_t size);
  ~FileMapping();
  FileMapping(const FileMapping&) = delete;
  FileMapping& operator=(const FileMapping&) = delete;

  std::span<const uint8_t> Bytes() const { return {data_, size_}; }

 private:
  const uint8_t* data_ = nullptr;
  size_t size_ = 0;
};

// An open file descriptor, closed when the object goes.
class FileHandle {
 public:
  explicit FileHandle(int fd = -1) : fd_(fd) {}
  ~FileHandle();
  FileHandle(FileHandle&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
  FileHandle& operator=(FileHandle&& other) noexcept;
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;

  int Get() const { return fd_; }
  explicit operator bool() const { return fd_ >= 0; }

 private:
  int fd_;
};

// Reads a whole file; throws std::runtime_error naming the file on failure.
std::string ReadWholeFile(const std::string& path);
// Writes a file through a temporary name and a rename, so that a reader never
// sees half a file; throws std::runtime_error on failure.
void WriteFileAtomically(const std::string& path, std::string_view bytes);

}  // namespace korvane
