#pragma once
// The reference libraries of a content root (its folder Xml/, one
// "<edition>.DAT" per edition), read once and read again when a file changes.
#include <sys/types.h>

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ContentTree.h"
#include "LibraryXmlFile.h"

namespace korvane {

struct CatalogEntry {
  std::string fileName;  // "Windows 7 ... 64-bit.DAT"
  std::string stem;      // the file name without ".DAT"
  Library library;
  // Change stamp of the file when it was read.
  off_t size = 0;
  struct timespec modified {};
  ino_t inode = 0;
};

using CatalogSnapshot = std::vector<std::shared_ptr<const CatalogEntry>>;

class LibraryCatalog {
 public:
  explicit LibraryCatalog(std::optional<ContentTree> folder) : folder_(std::move(folder)) {}

  // The libraries as they are on disk now. Unreadable files are left out.
  CatalogSnapshot Current();

  // The library whose edition (file name or "System" attribute) equals the
  // name with every blank removed, letters compared without case.
  static std::shared_ptr<const CatalogEntry> FindCompact(const CatalogSnapshot& all, std::string_view compact);
  // The library of an edition name, compared without case, else compared
  // with blanks removed.
  static std::shared_ptr<const CatalogEntry> FindEdition(const CatalogSnapshot& all, std::string_view edition);

 private:
  std::optional<ContentTree> folder_;
  std::mutex mutex_;
  CatalogSnapshot cached_;
};

std::string WithoutBlanks(std::string_view text);

}  // namespace korvane
