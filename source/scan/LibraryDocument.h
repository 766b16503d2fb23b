#pragma once
// The inflated reference library: an XML document whose root carries the
// edition name ("System") and library version ("Version"), and whose first
// element named "System" below the root (any case, depth-first) holds one
// child element per file.
#include <pugixml.hpp>

#include <cstdint>
#include <string>
#include <string_view>

#include "DateTimeUtil.h"

enum class TLibraryLoad {
  Ok,
  NotWellFormed,  // the parser rejected the text
  NoRoot,         // well-formed, but without any element
};

// One file of the library. The texts point into the document.
struct TLibraryEntry {
  std::string_view FileName;
  std::string_view FilePath;
  std::string_view FileVer;
  std::string_view Sha256;     // lower-case hex of the file's SHA-256; empty in older libraries
  int32_t FileSize = -1;       // -1 when missing or unreadable
  TDateTime CreationTime = 0;  // 0 when missing or unreadable
};

class TLibraryDocument {
 public:
  // Parses the bytes in place; the document keeps them.
  TLibraryLoad Load(std::string xml);

  // Root attribute text; empty when absent or when there is no root.
  std::string_view RootAttribute(const char* name) const;

  // The library version for an edition: the root's "Version" when its
  // "System" names that edition (case ignored), else 0.
  int LibraryVersionFor(std::string_view editionName) const;

  // Finds the file list; false when the document has none.
  bool OpenFileList();
  // Child elements of the file list (0 before OpenFileList succeeded).
  size_t EntryCount() const { return count_; }
  // The next entry in document order; false after the last one.
  bool NextEntry(TLibraryEntry& entry);

 private:
  std::string buffer_;
  pugi::xml_document doc_;
  pugi::xml_node list_;
  pugi::xml_node next_;
  size_t count_ = 0;
};
