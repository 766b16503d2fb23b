#pragma once
// UTF-8 and UTF-16 without the system's converter, for formats that store
// UTF-16 code units and must read the same on every build. Malformed input
// becomes U+FFFD, as the system's converter does. Portable.
#include <string>
#include <string_view>

// Decodes one UTF-8 sequence at text[i] and advances i past it.
char32_t DecodeUtf8(std::string_view text, size_t& i);
// Appends a code point; a surrogate code becomes U+FFFD.
void AppendUtf8(std::string& out, char32_t cp);

std::u16string Utf8ToUtf16(std::string_view text);
std::string Utf16ToUtf8(std::u16string_view text);
