#pragma once
// Conversions of the text encodings found in Windows files to UTF-8.
#include <cstdint>
#include <string>
#include <string_view>

#include "ByteView.h"

namespace korvane {

// UTF-16LE code units up to the first NUL (or the end of the view); unpaired
// surrogates become U+FFFD.
std::string Utf16LeToUtf8(ByteView units);
// Windows-1252 bytes up to the first NUL (or the end of the view).
std::string Cp1252ToUtf8(ByteView bytes);
void AppendUtf8(std::string& out, uint32_t codePoint);
// True when the text is well-formed UTF-8 (no overlongs, no surrogates).
bool IsValidUtf8(std::string_view text);

}  // namespace korvane
