/*
 * Owning wrappers over POSIX file descriptors and read-only mappings, plus reading and replacing
 * whole files. WriteFileAtomically writes a temporary file beside the target, syncs it and closes
 * it, then renames it over the target, removing the temporary on each failure.
 */
#include "FileMapping.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace korvane {

FileMapping::FileMapping(int fd, uint64_t size) {
  // A zero-byte file cannot be mapped, and a size beyond size_t cannot be passed to mmap; both
  // cases leave the object empty, as a failed mmap does.
  if (size == 0 || size > SIZE_MAX) return;
  void* p = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
  if (p == MAP_FAILED) return;
  data_ = static_cast<const uint8_t*>(p);
  size_ = size;
}

FileMapping::~FileMapping() {
  // data_ is set only after a successful mapping, so an empty object never calls munmap.
  if (data_) munmap(const_cast<uint8_t*>(data_), size_);
}

FileHandle::~FileHandle() {
  if (fd_ >= 0) close(fd_);
}

FileHandle& FileHandle::operator=(FileHandle&& other) noexcept {
  if (this != &other) {
    // Releases this object's descriptor before taking over the other's; self-assignment is skipped
    // so the descriptor is not closed and then kept.
    if (fd_ >= 0) close(fd_);
    fd_ = other.fd_;
    other.fd_ = -1;
  }
  return *this;
}

std::string ReadWholeFile(const std::string& path) {
  FileHandle file(open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (!file) throw std::runtime_error("cannot open " + path + ": " + std::strerror(errno));
  std::string data;
  char buffer[65536];
  for (;;) {
    const ssize_t n = read(file.Get(), buffer, sizeof buffer);
    if (n < 0) {
      // An interrupted read is retried rather than reported.
      if (errno == EINTR) continue;
      throw std::runtime_error("cannot read " + path + ": " + std::strerror(errno));
    }
    if (n == 0) break;
    data.append(buffer, static_cast<size_t>(n));
  }
  return data;
}

void WriteFileAtomically(const std::string& path, std::string_view bytes) {
  // The process id in the name keeps processes writing the same target from sharing one temporary
  // file.
  const std::string temp = path + ".tmp-" + std::to_string(getpid());
  {
    FileHandle file(open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    if (!file) throw std::runtime_error("cannot create " + temp + ": " + std::strerror(errno));
    size_t done = 0;
    while (done < bytes.size()) {
      const ssize_t n = write(file.Get(), bytes.data() + done, bytes.size() - done);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        // errno is saved before unlink, which may change it.
        const std::string reason = std::strerror(errno);
        unlink(temp.c_str());
        throw std::runtime_error("cannot write " + temp + ": " + reason);
      }
      done += static_cast<size_t>(n);
    }
    // EINVAL is tolerated, since fsync reports it for files that do not support synchronisation.
    if (fsync(file.Get()) != 0 && errno != EINVAL) {
      const std::string reason = std::strerror(errno);
      unlink(temp.c_str());
      throw std::runtime_error("cannot write " + temp + ": " + reason);
    }
  }
  // The inner block has already closed the descriptor; rename then replaces the target in one
  // step.
  if (rename(temp.c_str(), path.c_str()) != 0) {
    const std::string reason = std::strerror(errno);
    unlink(temp.c_str());
    throw std::runtime_error("cannot rename " + temp + " to " + path + ": " + reason);
  }
}

}  // namespace korvane
