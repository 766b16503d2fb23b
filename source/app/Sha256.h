#pragma once
// SHA-256 through the platform's cryptography (CNG), as lower-case hex: the
// form reference libraries give a file's hash in.
#include <optional>
#include <string>
#include <string_view>

// Empty when the platform cannot hash.
std::string Sha256Hex(std::string_view bytes);
// Raw 32-byte digest; empty when the platform cannot hash.
std::string Sha256Digest(std::string_view bytes);

// The whole file read with redirection off; none when it cannot be read or hashed.
std::optional<std::string> FileSha256Hex(const std::string& path);

// Whether two hash texts name the same digest (hex letters in any case).
bool SameSha256(std::string_view a, std::string_view b);
