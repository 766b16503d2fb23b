#pragma once
// The pure text routines of CommFuncLibs: size texts, percent-encoding,
// character ranges and splitting. Portable, so they are tested natively too.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// "1.5 GB", "2.0 MB", "1.0 KB" or "1023 Byte(s)", with the given decimal
// separator in place of the point. Negative counts fall to the Byte(s) form.
std::string FormatFileSizeText(int64_t count, std::string_view decimalSeparator);

// The count rounded to no decimals ("%0.f") and read back as a 64-bit
// integer; 0 when that text is no integer in range (NaN, infinity, huge).
int64_t ByteCountFromDouble(double count);

// Percent-encodes every byte of the UTF-8 text that lies outside 32..127 or is
// one of *#%<>+ [], as %XX with upper-case hex digits (what URIs require).
std::string URLEncode(std::string_view text);

// All characters from first to last inclusive, UTF-8 encoded (a lone
// surrogate code becomes U+FFFD); empty when last is below first.
std::string CharRange(uint16_t first, uint16_t last);

// The pieces between separators; the last piece is whatever follows the last
// separator, so "a,b," gives a, b and "", and "" gives one empty piece.
std::vector<std::string> SplitString(std::string_view text, char separator);
