#pragma once
// Queries over a version resource (VS_VERSIONINFO), in its 32-bit Unicode form
// or the 16-bit ANSI form of NE files, with the lookup rules of
// VerQueryValueW: backslash-separated keys, compared without regard to case.
#include <optional>
#include <string>
#include <string_view>

#include "ByteView.h"

namespace korvane {

class VersionBlock {
 public:
  explicit VersionBlock(ByteView blob);

  // Value bytes of the node at the path ("\VarFileInfo\Translation").
  std::optional<ByteView> QueryValue(std::string_view path) const;
  // Text value at the path as UTF-8, cut at its first NUL.
  std::optional<std::string> QueryText(std::string_view path) const;
  // "\StringFileInfo\" + language + code page (upper-case hex) + "\" of the
  // first translation; empty when the block has none.
  std::string StringTablePrefix() const;
  // The "FileVersion" string of the first translation; empty when missing.
  std::string FileVersion() const;

 private:
  struct Node {
    uint64_t start = 0;
    uint64_t end = 0;
    std::string key;  // ASCII-folded when compared
    uint64_t value = 0;
    uint64_t valueBytes = 0;
    uint64_t children = 0;
    uint16_t length = 0;
  };

  std::optional<Node> ReadNode(uint64_t offset, uint64_t limit) const;
  std::optional<Node> FindChild(const Node& parent, std::string_view key) const;
  std::optional<Node> FindPath(std::string_view path) const;

  ByteView blob_;
  bool wide_ = true;
};

}  // namespace korvane
