#pragma once
// A growable in-memory byte stream with a position, like a file held in memory.
#include <cstddef>
#include <cstring>
#include <string>

class TMemoryStream {
 public:
  // Writes at the position, overwriting and extending, and moves past the bytes.
  void Write(const void* data, size_t size) {
    if (position_ + size > bytes_.size()) bytes_.resize(position_ + size);
    if (size) std::memcpy(bytes_.data() + position_, data, size);
    position_ += size;
  }
  size_t Size() const { return bytes_.size(); }
  size_t Position() const { return position_; }
  void SetPosition(size_t position) { position_ = position < bytes_.size() ? position : bytes_.size(); }
  const std::string& Bytes() const { return bytes_; }
  // Hands the bytes over and leaves the stream empty.
  std::string TakeBytes() {
    position_ = 0;
    return std::move(bytes_);
  }
  void Clear() {
    bytes_.clear();
    position_ = 0;
  }

 private:
  std::string bytes_;
  size_t position_ = 0;
};
