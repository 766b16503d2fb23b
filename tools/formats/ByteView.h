#pragma once
// Bounds-checked little-endian reads over untrusted bytes. Every offset and
// length is checked against the view before use, with overflow-safe
// arithmetic, so a reader built on it cannot step outside the buffer.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace korvane {

class ByteView {
 public:
  ByteView() = default;
  explicit ByteView(std::span<const uint8_t> bytes) : bytes_(bytes) {}

  size_t Size() const { return bytes_.size(); }
  const uint8_t* Data() const { return bytes_.data(); }

  bool Contains(uint64_t offset, uint64_t length) const {
    return offset <= bytes_.size() && length <= bytes_.size() - offset;
  }

  std::optional<uint8_t> U8(uint64_t offset) const {
    if (!Contains(offset, 1)) return std::nullopt;
    return bytes_[offset];
  }

  std::optional<uint16_t> U16(uint64_t offset) const {
    if (!Contains(offset, 2)) return std::nullopt;
    return static_cast<uint16_t>(bytes_[offset] | (bytes_[offset + 1] << 8));
  }

  std::optional<uint32_t> U32(uint64_t offset) const {
    if (!Contains(offset, 4)) return std::nullopt;
    return static_cast<uint32_t>(bytes_[offset]) | (static_cast<uint32_t>(bytes_[offset + 1]) << 8) |
           (static_cast<uint32_t>(bytes_[offset + 2]) << 16) |
           (static_cast<uint32_t>(bytes_[offset + 3]) << 24);
  }

  // The sub-range [offset, offset + length), or nothing when it leaves the view.
  std::optional<ByteView> Slice(uint64_t offset, uint64_t length) const {
    if (!Contains(offset, length)) return std::nullopt;
    return ByteView(bytes_.subspan(offset, length));
  }

 private:
  std::span<const uint8_t> bytes_;
};

}  // namespace korvane
