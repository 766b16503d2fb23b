/*
 * Computes SHA-256 digests as lower-case hex and makes and checks ECDSA P-256 signatures through
 * OpenSSL's EVP interface. Keys come from PEM files through LoadKey, which accepts only an EC key
 * on prime256v1. Signing turns OpenSSL's DER signature into a fixed 64-byte r || s pair, and
 * verifying rebuilds DER from that pair before handing it to OpenSSL. OpenSSL objects sit in
 * unique_ptr with Deleter, so every exit path, thrown or returned, frees them.
 */
#include "LibrarySigning.h"

#include <openssl/bn.h>
#include <openssl/ec.h>
#include <openssl/ecdsa.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <stdexcept>

#include "FileMapping.h"

namespace korvane {
namespace {

// Binds an OpenSSL free function into a deleter type, so unique_ptr releases each object with its
// matching call.
template <typename T, void (*Free)(T*)>
struct Deleter {
  void operator()(T* p) const { Free(p); }
};
using Pkey = std::unique_ptr<EVP_PKEY, Deleter<EVP_PKEY, EVP_PKEY_free>>;
using MdContext = std::unique_ptr<EVP_MD_CTX, Deleter<EVP_MD_CTX, EVP_MD_CTX_free>>;
using EcdsaSig = std::unique_ptr<ECDSA_SIG, Deleter<ECDSA_SIG, ECDSA_SIG_free>>;

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};

std::string Hex(const unsigned char* data, size_t size) {
  static const char kDigits[] = "0123456789abcdef";
  std::string out;
  out.reserve(size * 2);
  for (size_t i = 0; i < size; ++i) {
    // High nibble first: the byte 0xA5 gives "a5".
    out += kDigits[data[i] >> 4];
    out += kDigits[data[i] & 15];
  }
  return out;
}

// Loads a P-256 key from a PEM file, private or public.
Pkey LoadKey(const std::string& pemFile, bool isPrivate) {
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(pemFile.c_str(), "rb"));
  if (!file) throw std::runtime_error("cannot open key file " + pemFile + ": " + std::strerror(errno));
  Pkey key(isPrivate ? PEM_read_PrivateKey(file.get(), nullptr, nullptr, nullptr)
                     : PEM_read_PUBKEY(file.get(), nullptr, nullptr, nullptr));
  if (!key) throw std::runtime_error(pemFile + " holds no " + (isPrivate ? "private" : "public") + " key in PEM form");
  char curve[64] = {};
  size_t length = 0;
  // A key that parsed but is of another type or curve still throws, judged by the group name
  // OpenSSL reports.
  if (EVP_PKEY_get_base_id(key.get()) != EVP_PKEY_EC ||
      !EVP_PKEY_get_utf8_string_param(key.get(), "group", curve, sizeof curve, &length) ||
      std::string_view(curve, length) != "prime256v1")
    throw std::runtime_error(pemFile + " is not a P-256 (prime256v1) key");
  return key;
}

}  // namespace

std::string Sha256Hex(std::span<const uint8_t> bytes) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  if (!EVP_Digest(bytes.data(), bytes.size(), digest, &size, EVP_sha256(), nullptr))
    throw std::runtime_error("SHA-256 failed");
  return Hex(digest, size);
}

std::string FileSha256Hex(int fd) {
  MdContext context(EVP_MD_CTX_new());
  if (!context || !EVP_DigestInit_ex(context.get(), EVP_sha256(), nullptr)) throw std::runtime_error("SHA-256 failed");
  unsigned char buffer[1 << 16];
  off_t offset = 0;
  for (;;) {
    // Reads at explicit offsets from 0, so the whole file is hashed whatever the descriptor's
    // position, and that position is left unchanged.
    const ssize_t n = pread(fd, buffer, sizeof buffer, offset);
    // A read interrupted by a signal is retried at the same offset.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) throw std::runtime_error(std::string("read failed: ") + std::strerror(errno));
    if (n == 0) break;
    EVP_DigestUpdate(context.get(), buffer, static_cast<size_t>(n));
    offset += n;
  }
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  if (!EVP_DigestFinal_ex(context.get(), digest, &size)) throw std::runtime_error("SHA-256 failed");
  return Hex(digest, size);
}

std::string SignLibraryBytes(std::string_view bytes, const std::string& privateKeyPem) {
  const Pkey key = LoadKey(privateKeyPem, true);
  MdContext context(EVP_MD_CTX_new());
  size_t derSize = 0;
  // The first EVP_DigestSign call, with no output buffer, only reports the largest DER size.
  if (!context || EVP_DigestSignInit(context.get(), nullptr, EVP_sha256(), nullptr, key.get()) != 1 ||
      EVP_DigestSign(context.get(), nullptr, &derSize,
                     reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()) != 1)
    throw std::runtime_error("cannot sign with " + privateKeyPem);
  std::string der(derSize, '\0');
  // This call rewrites derSize with the real length, which can be shorter than the maximum because
  // DER drops leading zero bytes of r and s.
  if (EVP_DigestSign(context.get(), reinterpret_cast<unsigned char*>(der.data()), &derSize,
                     reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()) != 1)
    throw std::runtime_error("cannot sign with " + privateKeyPem);
  // DER (what OpenSSL makes) to r || s (what the program's verifier takes).
  const auto* p = reinterpret_cast<const unsigned char*>(der.data());
  const EcdsaSig sig(d2i_ECDSA_SIG(nullptr, &p, static_cast<long>(derSize)));
  const BIGNUM* r = nullptr;
  const BIGNUM* s = nullptr;
  if (sig) ECDSA_SIG_get0(sig.get(), &r, &s);
  std::string raw(kSignatureSize, '\0');
  auto* out = reinterpret_cast<unsigned char*>(raw.data());
  // BN_bn2binpad pads each number with leading zeros to 32 bytes, so an r of 31 bytes gets one
  // zero byte in front.
  if (!r || !s || BN_bn2binpad(r, out, 32) != 32 || BN_bn2binpad(s, out + 32, 32) != 32)
    throw std::runtime_error("cannot sign with " + privateKeyPem);
  return raw;
}

bool VerifyLibraryBytes(std::string_view bytes, std::string_view signature, const std::string& publicKeyPem) {
  // Any length other than 64 fails before the key file is read.
  if (signature.size() != kSignatureSize) return false;
  const Pkey key = LoadKey(publicKeyPem, false);
  const auto* raw = reinterpret_cast<const unsigned char*>(signature.data());
  EcdsaSig sig(ECDSA_SIG_new());
  BIGNUM* r = BN_bin2bn(raw, 32, nullptr);
  BIGNUM* s = BN_bin2bn(raw + 32, 32, nullptr);
  // ECDSA_SIG_set0 takes ownership of r and s only when it succeeds, so on this path they are
  // freed here.
  if (!sig || !r || !s || !ECDSA_SIG_set0(sig.get(), r, s)) {
    BN_free(r);
    BN_free(s);
    return false;
  }
  unsigned char* der = nullptr;
  // Re-encodes the pair as DER, the form EVP_DigestVerify takes; OpenSSL allocates der, which is
  // freed after the check.
  const int derSize = i2d_ECDSA_SIG(sig.get(), &der);
  if (derSize <= 0) return false;
  MdContext context(EVP_MD_CTX_new());
  const bool good = context && EVP_DigestVerifyInit(context.get(), nullptr, EVP_sha256(), nullptr, key.get()) == 1 &&
                    EVP_DigestVerify(context.get(), der, static_cast<size_t>(derSize),
                                     reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()) == 1;
  OPENSSL_free(der);
  return good;
}

std::string SignLibraryFile(const std::string& library, const std::string& privateKeyPem) {
  const std::string signature = SignLibraryBytes(ReadWholeFile(library), privateKeyPem);
  const std::string sigFile = library + ".sig";
  WriteFileAtomically(sigFile, signature);
  return sigFile;
}

}  // namespace korvane
