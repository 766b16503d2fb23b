/*
 * Reads each "<name>.DAT" in the library folder as zlib-compressed XML into a shared, immutable
 * CatalogEntry. It keeps the last list, so Current reads a file again only when its size, inode or
 * modification time has changed. Current replaces the cached list with what it finds each time, so
 * removed or unreadable files drop out. The Find functions search a snapshot by stem or System
 * attribute without taking the lock.
 */
#include "LibraryCatalog.h"

#include <unistd.h>

#include <algorithm>

#include "TextUtils.h"
#include "ZlibData.h"

namespace korvane {
namespace {

// Files larger than this are left out unread; the inflated XML has its own cap, so a small file
// cannot expand without bound.
constexpr off_t kMaxLibraryFile = off_t{64} << 20;
constexpr size_t kMaxInflated = size_t{512} << 20;

// A change in size, inode or nanosecond modification time counts as a new file, so a file replaced
// by rename is read again even when its size and time are equal.
bool SameStamp(const CatalogEntry& e, const struct stat& st) {
  return e.size == st.st_size && e.inode == st.st_ino && e.modified.tv_sec == st.st_mtim.tv_sec &&
         e.modified.tv_nsec == st.st_mtim.tv_nsec;
}

std::shared_ptr<const CatalogEntry> ReadEntry(const std::string& name, OpenedFile& file) {
  if (file.info.st_size > kMaxLibraryFile) return nullptr;
  std::string packed(static_cast<size_t>(file.info.st_size), '\0');
  size_t done = 0;
  // pread can return fewer bytes than asked for, hence the loop; a zero or failed read (say the
  // file shrank) drops the file rather than parsing part of it.
  while (done < packed.size()) {
    const ssize_t n = pread(file.handle.Get(), packed.data() + done, packed.size() - done, static_cast<off_t>(done));
    if (n <= 0) return nullptr;
    done += static_cast<size_t>(n);
  }
  const InflateResult xml = InflateZlib(packed, kMaxInflated);
  if (!xml.data) return nullptr;
  LibraryReadResult read = ReadLibraryXml(*xml.data);
  if (!read.library) return nullptr;
  auto entry = std::make_shared<CatalogEntry>();
  entry->fileName = name;
  // Cutting four characters is safe: Current passes only names longer than four that end in
  // ".DAT".
  entry->stem = name.substr(0, name.size() - 4);
  entry->library = std::move(*read.library);
  entry->size = file.info.st_size;
  entry->modified = file.info.st_mtim;
  entry->inode = file.info.st_ino;
  return entry;
}

}  // namespace

std::string WithoutBlanks(std::string_view text) {
  std::string out;
  for (const char c : text)
    if (c != ' ') out.push_back(c);
  return out;
}

CatalogSnapshot LibraryCatalog::Current() {
  CatalogSnapshot fresh;
  if (!folder_) return fresh;
  std::vector<std::string> names = folder_->ListFiles({});
  std::sort(names.begin(), names.end());
  std::lock_guard<std::mutex> lock(mutex_);
  for (const std::string& name : names) {
    if (name.size() <= 4 || !EndsWithText(name, ".DAT")) continue;
    auto file = folder_->OpenFile({name});
    if (!file) continue;
    auto known = std::find_if(cached_.begin(), cached_.end(), [&](const auto& e) { return e->fileName == name; });
    if (known != cached_.end() && SameStamp(**known, file->info)) {
      fresh.push_back(*known);
    } else if (auto entry = ReadEntry(name, *file)) {
      fresh.push_back(std::move(entry));
    }
  }
  cached_ = fresh;
  return fresh;
}

std::shared_ptr<const CatalogEntry> LibraryCatalog::FindCompact(const CatalogSnapshot& all,
                                                                std::string_view compact) {
  const std::string wanted = WithoutBlanks(compact);
  if (wanted.empty()) return nullptr;
  // Stem matches are tried over the whole list before any System match, so a file name wins over
  // another library's attribute.
  for (const auto& e : all)
    if (SameText(WithoutBlanks(e->stem), wanted)) return e;
  for (const auto& e : all)
    if (SameText(WithoutBlanks(e->library.system), wanted)) return e;
  return nullptr;
}

std::shared_ptr<const CatalogEntry> LibraryCatalog::FindEdition(const CatalogSnapshot& all,
                                                                std::string_view edition) {
  for (const auto& e : all)
    if (SameText(e->stem, edition) || SameText(e->library.system, edition)) return e;
  return FindCompact(all, edition);
}

}  // namespace korvane
