#pragma once
// The resume record kept beside a partial download (".RPC.CFG"):
// little-endian, no signature; an 8-byte header (total size, number of
// segments) and 12 bytes per segment (begin, end, done). When the server
// named the version of the file (its ETag or Last-Modified), a 4-byte length
// and that text follow, so a resume can ask for the rest of that version
// only; a record without it is still read.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct TDLFBase {
  int32_t iFileSize = 0;
  int32_t iThreadCount = 0;
};

struct TDLFThread {
  int32_t Begin = 0;
  int32_t End = 0;
  int32_t Done = 0;  // bytes of the segment already in the file, from Begin
};

struct TResumeRecord {
  TDLFBase Base;
  std::vector<TDLFThread> Segments;
  std::string Validator{};  // empty: none known
};

// Longest validator a record keeps; a longer one is not stored.
inline constexpr size_t kMaxValidatorLength = 256;

// Segments a record may hold.
inline constexpr int32_t kMaxResumeSegments = 2;

std::string EncodeResumeRecord(const TResumeRecord& record);

// None when the bytes are not a record this program can resume from: a
// short or over-long file, no size, more segments than it handles, or
// segments outside the file or done past their end. The caller starts over.
std::optional<TResumeRecord> DecodeResumeRecord(const std::string& bytes);
