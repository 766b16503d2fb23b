#pragma once
// Ownership of the platform cryptography's (CNG) handles: algorithm
// providers, keys and running hashes, each released as it goes.
#include <windows.h>
#include <bcrypt.h>

#include <memory>

struct TBCryptAlgorithmCloser {
  void operator()(BCRYPT_ALG_HANDLE h) const { BCryptCloseAlgorithmProvider(h, 0); }
};
struct TBCryptKeyCloser {
  void operator()(BCRYPT_KEY_HANDLE h) const { BCryptDestroyKey(h); }
};
struct TBCryptHashCloser {
  void operator()(BCRYPT_HASH_HANDLE h) const { BCryptDestroyHash(h); }
};

using TBCryptAlgorithm = std::unique_ptr<void, TBCryptAlgorithmCloser>;
using TBCryptKey = std::unique_ptr<void, TBCryptKeyCloser>;
using TBCryptHash = std::unique_ptr<void, TBCryptHashCloser>;

// The provider of an algorithm (BCRYPT_SHA256_ALGORITHM ...); empty when the
// platform has none.
inline TBCryptAlgorithm OpenBCryptAlgorithm(LPCWSTR name) {
  BCRYPT_ALG_HANDLE algorithm = nullptr;
  if (BCryptOpenAlgorithmProvider(&algorithm, name, nullptr, 0) != 0) return {};
  return TBCryptAlgorithm(algorithm);
}
