/*
 * Signs library bytes with ECDSA on P-256 through the platform's CNG functions, using either the
 * key pair compiled into the build or a throwaway pair made for each call. Both paths hash the
 * bytes with SHA-256 and hand the digest to SignWith. Failures show up as test expectations, not
 * exceptions, and give an empty or partial signature.
 */
#include "TestLibrarySigner.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>

#include "Sha256.h"
#include "UniqueHandle.h"
#include "test_library_key.h"

namespace {

TBCryptAlgorithm OpenEcdsa() {
  TBCryptAlgorithm algorithm = OpenBCryptAlgorithm(BCRYPT_ECDSA_P256_ALGORITHM);
  EXPECT_TRUE(algorithm);
  return algorithm;
}

std::string SignWith(BCRYPT_KEY_HANDLE key, std::string_view bytes) {
  std::string digest = Sha256Digest(bytes);
  // A P-256 signature is r and s at 32 bytes each, so 64 bytes are reserved and the size
  // BCryptSignHash reports is checked against that.
  std::string signature(64, '\0');
  ULONG size = 0;
  EXPECT_EQ(BCryptSignHash(key, nullptr, reinterpret_cast<PUCHAR>(digest.data()), static_cast<ULONG>(digest.size()),
                           reinterpret_cast<PUCHAR>(signature.data()), 64, &size, 0),
            0);
  EXPECT_EQ(size, 64u);
  return signature;
}

}  // namespace

std::string SignLibraryForTests(std::string_view libraryBytes) {
  static_assert(sizeof kTestLibraryKeyXY == 65 || !kTestLibraryKeyKnown);
  if (!kTestLibraryKeyKnown) {
    ADD_FAILURE() << "no private library key in this build (KORVANE_LIBRARY_PRIVATE_KEY)";
    return "";
  }
  const TBCryptAlgorithm algorithm = OpenEcdsa();
  // The private blob is the header, then X and Y at 32 bytes each, then D at 32 bytes, which makes
  // 96 bytes after the header.
  unsigned char blob[sizeof(BCRYPT_ECCKEY_BLOB) + 96];
  const BCRYPT_ECCKEY_BLOB header{BCRYPT_ECDSA_PRIVATE_P256_MAGIC, 32};
  std::memcpy(blob, &header, sizeof header);
  std::memcpy(blob + sizeof header, kTestLibraryKeyXY, 64);
  std::memcpy(blob + sizeof header + 64, kTestLibraryKeyD, 32);
  BCRYPT_KEY_HANDLE key = nullptr;
  EXPECT_EQ(BCryptImportKeyPair(algorithm.get(), nullptr, BCRYPT_ECCPRIVATE_BLOB, &key, blob, sizeof blob, 0), 0);
  const TBCryptKey own(key);
  return key ? SignWith(key, libraryBytes) : std::string();
}

std::string SignLibraryWithOtherKey(std::string_view libraryBytes) {
  const TBCryptAlgorithm algorithm = OpenEcdsa();
  BCRYPT_KEY_HANDLE key = nullptr;
  EXPECT_EQ(BCryptGenerateKeyPair(algorithm.get(), &key, 256, 0), 0);
  const TBCryptKey own(key);
  EXPECT_EQ(BCryptFinalizeKeyPair(key, 0), 0);
  return key ? SignWith(key, libraryBytes) : std::string();
}
