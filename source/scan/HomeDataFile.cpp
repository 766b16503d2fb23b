/*
 * Writes home-page rows as a binary image: an 8-byte magic, a 2-byte format version, a 4-byte row
 * count, the rows, and a CRC-32 of all bytes before it, all little-endian. Texts are UTF-16 units
 * after a 4-byte count. Decoding checks the magic, CRC, version and a count bounded by the bytes
 * left before it allocates. It then reads each row through TReader and checks how the rows are
 * grouped.
 */
#include "HomeDataFile.h"

#include <zlib.h>

#include <cstring>

#include "ScanRules.h"
#include "Utf16Text.h"

namespace {

constexpr char kMagic[8] = {'K', 'V', 'H', 'O', 'M', 'D', 'A', 'T'};
// 8 magic bytes, a 2-byte version and a 4-byte count make 14 bytes.
constexpr size_t kHeaderSize = sizeof kMagic + 2 + 4;
// The smallest row has three empty texts of 4 bytes each, two 8-byte fields and three 1-byte
// fields: 31 bytes. A larger count than the bytes left allow is rejected before any allocation.
constexpr size_t kMinRowSize = 3 * 4 + 8 + 8 + 3;

void PutLE(std::string& out, uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

void PutText(std::string& out, const std::string& text) {
  const std::u16string units = Utf8ToUtf16(text);
  PutLE(out, units.size(), 4);
  for (char16_t u : units) PutLE(out, u, 2);
}

uint32_t Crc32(std::string_view bytes) {
  return static_cast<uint32_t>(
      crc32(crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size())));
}

// Reads little-endian values off the front of a byte range; once a read
// runs past the end every later read fails too.
class TReader {
 public:
  explicit TReader(std::string_view bytes) : bytes_(bytes) {}
  bool Ok() const { return ok_; }
  size_t Remaining() const { return bytes_.size() - pos_; }

  uint64_t Get(int n) {
    if (!ok_ || Remaining() < static_cast<size_t>(n)) {
      ok_ = false;
      return 0;
    }
    uint64_t v = 0;
    // Each byte goes through unsigned char first, so values from 0x80 up do not sign-extend into
    // the higher bits.
    for (int i = 0; i < n; ++i) v |= static_cast<uint64_t>(static_cast<unsigned char>(bytes_[pos_ + i])) << (8 * i);
    pos_ += n;
    return v;
  }
  std::string Text() {
    // A count of 2^31 or more reads as negative and is rejected, and each unit needs 2 bytes still
    // left.
    const auto count = static_cast<int32_t>(static_cast<uint32_t>(Get(4)));
    if (!ok_ || count < 0 || static_cast<size_t>(count) > Remaining() / 2) {
      ok_ = false;
      return {};
    }
    std::u16string units(static_cast<size_t>(count), u'\0');
    for (char16_t& u : units) u = static_cast<char16_t>(Get(2));
    return Utf16ToUtf8(units);
  }

 private:
  std::string_view bytes_;
  size_t pos_ = 0;
  bool ok_ = true;
};

bool ReadRow(TReader& in, TDllErrorInfo& row) {
  row.FileName = in.Text();
  row.FilePath = in.Text();
  row.FileVer = in.Text();
  row.FileSize = static_cast<int64_t>(in.Get(8));
  const uint64_t timeBits = in.Get(8);
  // The time is kept as its raw bits, so encoding and decoding give back the same value.
  std::memcpy(&row.CreationTime, &timeBits, sizeof row.CreationTime);
  const uint64_t isFather = in.Get(1);
  const uint64_t fileType = in.Get(1);
  const uint64_t scanType = in.Get(1);
  // The three one-byte fields must lie within their types' ranges, or the row is rejected.
  if (!in.Ok() || isFather > 1 || fileType > ftOnlySearchFile || scanType > stCustomFile) return false;
  row.IsFather = isFather == 1;
  row.FileType = static_cast<TFileType>(fileType);
  row.ScanType = static_cast<TScanType>(scanType);
  return true;
}

}  // namespace

std::string EncodeHomeData(const std::vector<TDllErrorInfo>& rows) {
  std::string out(kMagic, sizeof kMagic);
  PutLE(out, kHomeDataVersion, 2);
  PutLE(out, rows.size(), 4);
  for (const TDllErrorInfo& row : rows) {
    PutText(out, row.FileName);
    PutText(out, row.FilePath);
    PutText(out, row.FileVer);
    PutLE(out, static_cast<uint64_t>(row.FileSize), 8);
    uint64_t timeBits;
    std::memcpy(&timeBits, &row.CreationTime, sizeof timeBits);
    PutLE(out, timeBits, 8);
    PutLE(out, row.IsFather ? 1 : 0, 1);
    PutLE(out, row.FileType, 1);
    PutLE(out, row.ScanType, 1);
  }
  PutLE(out, Crc32(out), 4);
  return out;
}

bool DecodeHomeData(std::string_view bytes, std::vector<TDllErrorInfo>& rows) {
  rows.clear();
  // At least the 14-byte header and the 4-byte CRC must be present.
  if (bytes.size() < kHeaderSize + 4 || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0) return false;
  const std::string_view body = bytes.substr(0, bytes.size() - 4);
  TReader trailer(bytes.substr(body.size()));
  // The CRC covers the magic too, just as EncodeHomeData computes it over everything written
  // before it.
  if (trailer.Get(4) != Crc32(body)) return false;

  TReader in(body.substr(sizeof kMagic));
  if (in.Get(2) != kHomeDataVersion) return false;
  const uint64_t count = in.Get(4);
  if (!in.Ok() || count > in.Remaining() / kMinRowSize) return false;

  std::vector<TDllErrorInfo> read(static_cast<size_t>(count));
  bool inGroup = false;
  // The first row must be a father. Every child row must follow a father and pass
  // IsLibraryEntrySafe, or the whole file is rejected.
  for (TDllErrorInfo& row : read) {
    if (!ReadRow(in, row)) return false;
    if (row.IsFather) {
      inGroup = true;
    } else if (!inGroup || !IsLibraryEntrySafe(row.FileName, row.FilePath)) {
      return false;
    }
  }
  // Bytes left over after the counted rows also reject the file.
  if (in.Remaining() != 0) return false;
  // Rows are filled only on full success; any failure returns with rows left empty by the clear
  // above.
  rows = std::move(read);
  return true;
}
