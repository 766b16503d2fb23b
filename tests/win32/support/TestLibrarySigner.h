#pragma once
// Signatures of reference libraries for the tests, made with the platform's
// cryptography: with the build tree's library key (the one built into the
// program), or with a key nobody trusts.
#include <string>
#include <string_view>

// The raw r || s signature with the build's private key; the test fails when
// the build has no private key (a maker's public key given alone).
std::string SignLibraryForTests(std::string_view libraryBytes);
// The same with a fresh key pair of this process, not the program's.
std::string SignLibraryWithOtherKey(std::string_view libraryBytes);
