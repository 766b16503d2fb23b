#pragma once
// The one-byte Windows version codes of IsWindowsVersion, matched against a
// version record. Pure, so every code can be tested without its system.
#include <cstdint>

constexpr uint8_t wvWin95 = 1;
constexpr uint8_t wvWin98 = 3;
constexpr uint8_t wvWinMe = 5;
constexpr uint8_t wvWinNT4 = 6;  // NT 4 or earlier
constexpr uint8_t wvWin2000 = 10;
constexpr uint8_t wvWinXP = 11;
constexpr uint8_t wvWin2003 = 12;
constexpr uint8_t wvWinVista = 15;
constexpr uint8_t wvWin7 = 17;

// Only the low seven bits of the code count; unknown codes match nothing.
bool VersionCodeMatches(uint8_t code, uint32_t platformId, uint32_t major, uint32_t minor);
