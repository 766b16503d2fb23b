#pragma once
// Trust in a reference library: it is used only with its detached signature
// (library file name + ".sig", the raw ECDSA P-256 pair r || s over the
// SHA-256 of the file's bytes) made with the maker's key, whose public half
// is built into the program. Checked with the platform's cryptography (CNG).
#include <string>
#include <string_view>

class TLibraryDocument;

inline constexpr size_t kLibrarySignatureSize = 64;

// The signature file beside a library file.
std::string LibrarySignatureFile(const std::string& libraryFile);

// True only when `signature` is the maker's over exactly these bytes. False
// for any other size, another key's signature, or when the platform cannot
// check (never taken as good).
bool LibrarySignatureValid(std::string_view libraryBytes, std::string_view signature);

// Reads the library and its signature file (redirection off) and checks
// them; false when either is missing or unreadable. On success the library's
// bytes are handed back, so what was checked is what gets used.
bool ReadSignedLibrary(const std::string& libraryFile, std::string& libraryBytes);

// Reads a signed library into the document without a word to the user: the
// start-up checks and the placement checks judge files that may be damaged
// (a bad download, a broken or forged library) and do without them rather
// than complain. False when it is missing, unreadable, not signed by the
// maker, or not a well-formed document.
bool ReadSignedLibraryQuietly(const std::string& libraryFile, TLibraryDocument& doc);
