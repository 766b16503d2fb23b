/*
 * Checks a library against its detached signature with CNG and hands back the bytes only after
 * they verify, so the inflate and parse that follow work on exactly what was checked. Every
 * failure, from a missing file to a platform error, ends in false.
 */
#include "LibrarySignature.h"

#include <windows.h>

#include <cstring>

#include "Decompress.h"
#include "FileBytes.h"
#include "LibraryDocument.h"
#include "ReDirFunc.h"
#include "Sha256.h"
#include "UniqueHandle.h"
#include "ZlibInflate.h"
#include "library_public_key.h"

std::string LibrarySignatureFile(const std::string& libraryFile) { return libraryFile + ".sig"; }

bool LibrarySignatureValid(std::string_view libraryBytes, std::string_view signature) {
  // The raw pair is two 32-byte numbers, so any other length fails at once.
  if (signature.size() != kLibrarySignatureSize) return false;
  const std::string digest = Sha256Digest(libraryBytes);
  if (digest.empty()) return false;

  const TBCryptAlgorithm algorithm = OpenBCryptAlgorithm(BCRYPT_ECDSA_P256_ALGORITHM);
  if (!algorithm) return false;

  unsigned char blob[sizeof(BCRYPT_ECCKEY_BLOB) + sizeof kLibraryPublicKeyXY];
  // The blob is CNG's public-key header, giving 32 bytes per coordinate, followed directly by the
  // built-in X and Y.
  BCRYPT_ECCKEY_BLOB header{BCRYPT_ECDSA_PUBLIC_P256_MAGIC, 32};
  std::memcpy(blob, &header, sizeof header);
  std::memcpy(blob + sizeof header, kLibraryPublicKeyXY, sizeof kLibraryPublicKeyXY);
  BCRYPT_KEY_HANDLE key = nullptr;
  if (BCryptImportKeyPair(algorithm.get(), nullptr, BCRYPT_ECCPUBLIC_BLOB, &key, blob, sizeof blob, 0) != 0)
    return false;
  // Ties the imported key to an owner for the rest of the call.
  const TBCryptKey ownKey(key);

  // The signature is copied because the verify call takes a non-const buffer.
  std::string sig(signature);
  return BCryptVerifySignature(key, nullptr, reinterpret_cast<PUCHAR>(const_cast<char*>(digest.data())),
                               static_cast<ULONG>(digest.size()), reinterpret_cast<PUCHAR>(sig.data()),
                               static_cast<ULONG>(sig.size()), 0) == 0;
}

bool ReadSignedLibrary(const std::string& libraryFile, std::string& libraryBytes) {
  const std::string sigFile = LibrarySignatureFile(libraryFile);
  // Both files must exist before either one is read.
  if (!RedirFileExists(libraryFile) || !RedirFileExists(sigFile)) return false;
  std::string bytes;
  std::string signature;
  try {
    TRedirectionOff off;
    bytes = ReadFileBytes(libraryFile);
    signature = ReadFileBytes(sigFile);
  } catch (...) {
    return false;
  }
  if (!LibrarySignatureValid(bytes, signature)) return false;
  libraryBytes = std::move(bytes);
  return true;
}

bool ReadSignedLibraryQuietly(const std::string& libraryFile, TLibraryDocument& doc) {
  std::string compressed;
  if (!ReadSignedLibrary(libraryFile, compressed)) return false;
  std::string inflated;
  // A non-empty result from InflateZlib is taken as a failed inflate, and each chunk is appended
  // as it arrives.
  if (!InflateZlib(compressed, kDecompressChunkSize, [&inflated](const char* data, size_t size) {
         inflated.append(data, size);
       }).empty())
    return false;
  return doc.Load(std::move(inflated)) == TLibraryLoad::Ok;
}
