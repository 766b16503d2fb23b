/*
 * Serves a file's contents from memory when the copy kept for the same device and inode still
 * matches the file's size and modification time. Otherwise it reads the file and stores it,
 * dropping the least recently used entries so the total stays within its limit.
 */
#include "FileCache.h"

#include <unistd.h>

namespace korvane {
namespace {

std::shared_ptr<const std::string> ReadAll(int fd, uint64_t size) {
  auto data = std::make_shared<std::string>(size, '\0');
  uint64_t done = 0;
  while (done < size) {
    const ssize_t n = pread(fd, data->data() + done, size - done, static_cast<off_t>(done));
    if (n <= 0) return nullptr;  // error, or the file shrank meanwhile
    done += static_cast<uint64_t>(n);
  }
  return data;
}

}  // namespace

std::shared_ptr<const std::string> FileCache::Get(int fd, const struct stat& info) {
  const auto size = static_cast<uint64_t>(info.st_size);
  if (size > maxFile_) return nullptr;
  const Key key{info.st_dev, info.st_ino};
  {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = entries_.find(key);
    if (it != entries_.end()) {
      Entry& e = it->second;
      if (e.size == info.st_size && e.modified.tv_sec == info.st_mtim.tv_sec &&
          e.modified.tv_nsec == info.st_mtim.tv_nsec) {
        // A hit moves the key to the front of ages_, so eviction from the back removes the entry
        // unused for longest.
        ages_.splice(ages_.begin(), ages_, e.age);
        return e.data;
      }
      total_ -= e.data->size();
      ages_.erase(e.age);
      entries_.erase(it);
    }
  }
  // The read happens outside the lock, so other requests are not held up by disk reads.
  auto data = ReadAll(fd, size);
  if (!data) return nullptr;
  std::lock_guard<std::mutex> lock(mutex_);
  if (entries_.count(key)) return data;  // another request read it meanwhile
  // Eviction may empty the whole cache; a file within the per-file limit but larger than the total
  // limit is still stored afterwards.
  while (total_ + size > maxTotal_ && !ages_.empty()) {
    auto oldest = entries_.find(ages_.back());
    total_ -= oldest->second.data->size();
    entries_.erase(oldest);
    ages_.pop_back();
  }
  ages_.push_front(key);
  entries_[key] = Entry{info.st_size, info.st_mtim, data, ages_.begin()};
  total_ += size;
  return data;
}

}  // namespace korvane
