/*
 * Serializes a TResumeRecord to bytes and reads it back. Encoding writes the two header fields,
 * then each segment's begin, end and done, then the validator's length and text when the validator
 * fits. Decoding first settles the exact byte count, with or without the validator trailer. Only
 * then does it read and check each segment, so any one bad field rejects the whole record.
 */
#include "ResumeRecord.h"

namespace {

// Appends the value's four bytes lowest first; for example 258 becomes 02 01 00 00.
void PutInt(std::string& out, int32_t value) {
  const auto bits = static_cast<uint32_t>(value);
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<char>((bits >> shift) & 0xFF));
}

// Reads four bytes starting at the byte at+3 down to at, so the byte at at ends lowest; 02 01 00
// 00 gives 258. The caller must make sure at+4 is within the string.
int32_t GetInt(const std::string& bytes, size_t at) {
  uint32_t bits = 0;
  for (int i = 3; i >= 0; --i) bits = (bits << 8) | static_cast<unsigned char>(bytes[at + i]);
  return static_cast<int32_t>(bits);
}

}  // namespace

std::string EncodeResumeRecord(const TResumeRecord& record) {
  std::string out;
  PutInt(out, record.Base.iFileSize);
  PutInt(out, record.Base.iThreadCount);
  // The count in the header comes from Base.iThreadCount, not from the number of segments written
  // here.
  for (const TDLFThread& segment : record.Segments) {
    PutInt(out, segment.Begin);
    PutInt(out, segment.End);
    PutInt(out, segment.Done);
  }
  // A validator that is empty or longer than 256 leaves no trailer at all, so it decodes as none
  // known.
  if (!record.Validator.empty() && record.Validator.size() <= kMaxValidatorLength) {
    PutInt(out, static_cast<int32_t>(record.Validator.size()));
    out += record.Validator;
  }
  return out;
}

std::optional<TResumeRecord> DecodeResumeRecord(const std::string& bytes) {
  if (bytes.size() < 8) return std::nullopt;
  TResumeRecord record;
  record.Base.iFileSize = GetInt(bytes, 0);
  record.Base.iThreadCount = GetInt(bytes, 4);
  const int32_t size = record.Base.iFileSize;
  const int32_t count = record.Base.iThreadCount;
  if (size <= 0 || count < 1 || count > kMaxResumeSegments) return std::nullopt;
  // For example, count 2 gives 8 + 24 = 32: exactly 32 bytes means no validator, while a trailer
  // of length L needs exactly 36 + L.
  const size_t segmentsEnd = 8 + 12 * static_cast<size_t>(count);
  if (bytes.size() != segmentsEnd) {
    if (bytes.size() < segmentsEnd + 4) return std::nullopt;
    const int32_t length = GetInt(bytes, segmentsEnd);
    if (length <= 0 || static_cast<size_t>(length) > kMaxValidatorLength ||
        bytes.size() != segmentsEnd + 4 + static_cast<size_t>(length))
      return std::nullopt;
    record.Validator = bytes.substr(segmentsEnd + 4);
    // It is sent back as a header: printable ASCII only.
    for (const char c : record.Validator)
      if (c < 0x20 || c > 0x7E) return std::nullopt;
  }
  for (int32_t k = 0; k < count; ++k) {
    const size_t at = 8 + 12 * static_cast<size_t>(k);
    TDLFThread segment{GetInt(bytes, at), GetInt(bytes, at + 4), GetInt(bytes, at + 8)};
    // For example, Begin 100 and End 300 allow Done from 0 to 200, and End may not pass the file
    // size.
    if (segment.Begin < 0 || segment.End < segment.Begin || segment.End > size || segment.Done < 0 ||
        segment.Done > segment.End - segment.Begin)
      return std::nullopt;
    record.Segments.push_back(segment);
  }
  return record;
}
