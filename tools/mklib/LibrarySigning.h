#pragma once
// The maker's side of trusting a reference library: the SHA-256 of every
// file it lists, and a detached signature of the library file itself.
//
// The signature is ECDSA over P-256 of the SHA-256 of the file's bytes,
// stored as the raw pair r || s (32 bytes each, big-endian): the form the
// program's platform verifier takes, so it never parses DER from a server.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace korvane {

inline constexpr size_t kSignatureSize = 64;

// Lower-case hex of the SHA-256 of the bytes.
std::string Sha256Hex(std::span<const uint8_t> bytes);
// The same of a whole file read through the open descriptor; throws
// std::runtime_error when it cannot be read.
std::string FileSha256Hex(int fd);

// Signs the bytes with the P-256 private key held in a PEM file; throws
// std::runtime_error naming the key file when it is not such a key.
std::string SignLibraryBytes(std::string_view bytes, const std::string& privateKeyPem);
// True when `signature` (raw r || s) is the given public key's (PEM) over the bytes.
bool VerifyLibraryBytes(std::string_view bytes, std::string_view signature, const std::string& publicKeyPem);

// Writes `library` + ".sig"; returns the signature file's name.
std::string SignLibraryFile(const std::string& library, const std::string& privateKeyPem);

}  // namespace korvane
