/*
 * Answers path queries over a version resource by walking its tree of length-prefixed nodes. The
 * constructor decides once whether the blob uses the wide 32-bit layout or the narrow 16-bit one,
 * and every ReadNode call depends on that choice for header size, key width and value units.
 * FindPath splits the path at backslashes and descends with FindChild, which scans sibling nodes.
 * QueryValue and QueryText then cut the value out of the found node, and StringTablePrefix and
 * FileVersion build on them to read the string table named by the first translation.
 */
#include "VersionBlock.h"

#include <cstdio>

#include "TextCodec.h"

namespace korvane {
namespace {

// Rounds up to a multiple of 4, the alignment used between header, key, value and children: 38
// becomes 40, and 40 stays 40.
uint64_t Align4(uint64_t n) { return (n + 3) & ~uint64_t{3}; }

char FoldAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// Ignores case for ASCII letters only; bytes above 0x7F must match exactly.
bool SameKey(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (FoldAscii(a[i]) != FoldAscii(b[i])) return false;
  return true;
}

}  // namespace

VersionBlock::VersionBlock(ByteView blob) : blob_(blob) {
  // Like VerQueryValueW: the 16-bit form has its key where the 32-bit form
  // keeps the small wType word.
  const auto marker = blob_.U8(4);
  // A blob shorter than five bytes has no marker byte and is treated as wide.
  wide_ = !(marker && *marker >= ' ');
}

std::optional<VersionBlock::Node> VersionBlock::ReadNode(uint64_t offset, uint64_t limit) const {
  const auto length = blob_.U16(offset);
  const auto valueLength = blob_.U16(offset + 2);
  const uint64_t header = wide_ ? 6 : 4;
  // Rejecting a length below the header size also means each sibling step in FindChild moves
  // forward, so a scan cannot loop in place.
  if (!length || !valueLength || *length < header || offset > limit) return std::nullopt;
  Node node;
  node.start = offset;
  node.length = *length;
  // The node is clamped to its parent's end, so a length that claims more cannot reach past the
  // parent.
  node.end = offset + *length < limit ? offset + *length : limit;

  // Key: NUL-terminated, wholly inside the node.
  uint64_t pos = offset + header;
  std::string key;
  for (;;) {
    if (wide_) {
      if (pos + 2 > node.end) return std::nullopt;
      const uint16_t unit = *blob_.U16(pos);
      pos += 2;
      if (unit == 0) break;
      // Non-ASCII key characters become '?', so they never match a letter of a query.
      key.push_back(unit < 0x80 ? static_cast<char>(unit) : '?');
    } else {
      if (pos + 1 > node.end) return std::nullopt;
      const uint8_t unit = *blob_.U8(pos);
      pos += 1;
      if (unit == 0) break;
      key.push_back(static_cast<char>(unit));
    }
  }
  node.key = std::move(key);
  // The value starts at the next 4-byte boundary after the key's NUL: the wide key
  // "VS_VERSION_INFO" (15 characters plus NUL) ends at 6 + 32 = 38, so its value is at offset +
  // 40.
  node.value = offset + Align4(pos - offset);
  uint64_t valueBytes = *valueLength;
  // In the wide form a nonzero type word marks text, whose length counts 16-bit characters: a
  // length of 6 means 12 bytes.
  if (wide_ && blob_.U16(offset + 4).value_or(0) != 0) valueBytes *= 2;  // text values count characters
  node.valueBytes = valueBytes;
  // Children follow the value at the next boundary: a 52-byte value at offset + 40 puts them at
  // offset + 92.
  node.children = offset + Align4(node.value - offset + valueBytes);
  return node;
}

std::optional<VersionBlock::Node> VersionBlock::FindChild(const Node& parent,
                                                          std::string_view key) const {
  uint64_t offset = parent.children;
  while (offset < parent.end) {
    const auto child = ReadNode(offset, parent.end);
    // A child that fails to parse ends the search rather than being skipped.
    if (!child) return std::nullopt;
    if (SameKey(child->key, key)) return child;
    offset += Align4(child->length);
  }
  return std::nullopt;
}

// Empty parts are skipped, so leading or doubled backslashes are harmless:
// "\VarFileInfo\Translation" gives "", "VarFileInfo" and "Translation". An empty path returns the
// root node.
std::optional<VersionBlock::Node> VersionBlock::FindPath(std::string_view path) const {
  auto node = ReadNode(0, blob_.Size());
  while (node && !path.empty()) {
    const size_t slash = path.find('\\');
    const std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    if (part.empty()) continue;
    node = FindChild(*node, part);
  }
  return node;
}

std::optional<ByteView> VersionBlock::QueryValue(std::string_view path) const {
  const auto node = FindPath(path);
  if (!node || node->value > node->end) return std::nullopt;
  const uint64_t available = node->end - node->value;
  // A value whose stated size runs past the node's end is cut at that end.
  return blob_.Slice(node->value, node->valueBytes < available ? node->valueBytes : available);
}

std::optional<std::string> VersionBlock::QueryText(std::string_view path) const {
  const auto value = QueryValue(path);
  if (!value) return std::nullopt;
  return wide_ ? Utf16LeToUtf8(*value) : Cp1252ToUtf8(*value);
}

std::string VersionBlock::StringTablePrefix() const {
  const auto translation = QueryValue("\\VarFileInfo\\Translation");
  if (!translation || translation->Size() < 4) return {};
  char text[32];
  // The Translation value starts with a language word, then a code page word: 0x0409 and 0x04B0
  // give "\StringFileInfo\040904B0\".
  std::snprintf(text, sizeof text, "\\StringFileInfo\\%04X%04X\\", *translation->U16(0),
                *translation->U16(2));
  return text;
}

std::string VersionBlock::FileVersion() const {
  // With no translation the prefix is empty, so "FileVersion" is looked up directly below the
  // root.
  return QueryText(StringTablePrefix() + "FileVersion").value_or(std::string());
}

}  // namespace korvane
