#pragma once
// Contents of small, often fetched files kept in memory, so that a download
// costs an open and a stat instead of a read. An entry counts only while the
// file's identity, size and modification time are unchanged.
#include <sys/stat.h>

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>

namespace korvane {

class FileCache {
 public:
  FileCache(uint64_t maxFileBytes, uint64_t maxTotalBytes) : maxFile_(maxFileBytes), maxTotal_(maxTotalBytes) {}

  // The contents of the open file `fd` described by `info`; read and kept on
  // a miss. Nothing when the file is too large to keep or cannot be read.
  std::shared_ptr<const std::string> Get(int fd, const struct stat& info);

 private:
  using Key = std::pair<dev_t, ino_t>;
  struct Entry {
    off_t size;
    struct timespec modified;
    std::shared_ptr<const std::string> data;
    std::list<Key>::iterator age;
  };

  uint64_t maxFile_;
  uint64_t maxTotal_;
  uint64_t total_ = 0;
  std::mutex mutex_;
  std::map<Key, Entry> entries_;
  std::list<Key> ages_;  // most recently used first
};

}  // namespace korvane
