/*
 * Computes SHA-256 digests with CNG (BCrypt) over memory or a file and formats them as lowercase
 * hexadecimal. TSha256 holds the algorithm and hash handles; any failing step drops the hash, so
 * Finish then returns an empty string and callers treat that as failure. Files are opened with
 * WOW64 redirection off and read in 64 KiB chunks.
 */
#include "Sha256.h"

#include <windows.h>

#include <memory>

#include "ReDirFunc.h"
#include "StringConv.h"
#include "TextUtils.h"
#include "UniqueHandle.h"

namespace {

constexpr ULONG kDigestSize = 32;
constexpr DWORD kReadChunk = 1 << 16;

// One running hash; Finish gives the raw digest or "" when any step failed.
class TSha256 {
 public:
  TSha256() : algorithm_(OpenBCryptAlgorithm(BCRYPT_SHA256_ALGORITHM)) {
    BCRYPT_HASH_HANDLE hash = nullptr;
    // When creating the hash fails, hash_ stays empty and every later Add and Finish takes the
    // failure path.
    if (algorithm_ && BCryptCreateHash(algorithm_.get(), &hash, nullptr, 0, nullptr, 0, 0) == 0) hash_.reset(hash);
  }
  void Add(const void* data, size_t size) {
    if (hash_ && BCryptHashData(hash_.get(), static_cast<PUCHAR>(const_cast<void*>(data)),
                                static_cast<ULONG>(size), 0) != 0)
      hash_.reset();
  }
  std::string Finish() {
    std::string digest(kDigestSize, '\0');
    if (!hash_ || BCryptFinishHash(hash_.get(), reinterpret_cast<PUCHAR>(digest.data()), kDigestSize, 0) != 0)
      return "";
    // The hash is dropped after finishing, so a second Finish returns an empty string.
    hash_.reset();
    return digest;
  }

 private:
  // Members are destroyed in reverse order, so declaring the algorithm first ensures the hash
  // handle is destroyed before it.
  TBCryptAlgorithm algorithm_;  // outlives the hash made from it
  TBCryptHash hash_;
};

// Each byte becomes two lowercase digits, high nibble first; 0xAB gives "ab", so a 32-byte digest
// gives 64 characters, and an empty digest gives an empty string.
std::string Hex(const std::string& digest) {
  static const char kDigits[] = "0123456789abcdef";
  std::string out;
  for (unsigned char c : digest) {
    out += kDigits[c >> 4];
    out += kDigits[c & 15];
  }
  return out;
}

}  // namespace

std::string Sha256Digest(std::string_view bytes) {
  TSha256 hash;
  // CNG takes at most 4 GiB a call; a 32-bit process never holds that much.
  hash.Add(bytes.data(), bytes.size());
  return hash.Finish();
}

std::string Sha256Hex(std::string_view bytes) { return Hex(Sha256Digest(bytes)); }

std::optional<std::string> FileSha256Hex(const std::string& path) {
  TUniqueHandle file;
  {
    TRedirectionOff off;
    // Redirection is off only while the file is opened; the handle keeps referring to the real
    // file for the reads below.
    file = OwnHandle(CreateFileW(Widen(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                 FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
  }
  if (!file) return std::nullopt;
  TSha256 hash;
  const auto buffer = std::make_unique<char[]>(kReadChunk);
  for (;;) {
    DWORD got = 0;
    if (!ReadFile(file.get(), buffer.get(), kReadChunk, &got, nullptr)) return std::nullopt;
    // ReadFile returns success with zero bytes read at the end of the file, which ends the loop.
    if (got == 0) break;
    hash.Add(buffer.get(), got);
  }
  const std::string digest = hash.Finish();
  if (digest.empty()) return std::nullopt;
  return Hex(digest);
}

// Only a's length is checked to be 64; b has to match a anyway. SameText lets hex digits of either
// case compare equal.
bool SameSha256(std::string_view a, std::string_view b) { return a.size() == kDigestSize * 2 && SameText(a, b); }
