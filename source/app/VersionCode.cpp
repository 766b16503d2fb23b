/*
 * Matches a one-byte version code against a platform id and major and minor version. The 9x codes
 * and NT 4 are tested case by case; the later NT codes by an exact lookup in kNtCodes.
 */
#include "VersionCode.h"

namespace {

constexpr uint32_t kPlatform9x = 1;
constexpr uint32_t kPlatformNT = 2;

struct NtCode {
  uint8_t code;
  uint32_t major;
  uint32_t minor;
};

constexpr NtCode kNtCodes[] = {
    {wvWin2000, 5, 0}, {wvWinXP, 5, 1}, {wvWin2003, 5, 2}, {wvWinVista, 6, 0}, {wvWin7, 6, 1}};

}  // namespace

bool VersionCodeMatches(uint8_t code, uint32_t platformId, uint32_t major, uint32_t minor) {
  // The top bit is ignored: 0x8B is checked the same as wvWinXP (11).
  code &= 0x7F;
  switch (code) {
    case wvWin95:
      // The 9x codes accept any major version up to 4 and tell the releases apart by the minor
      // version alone.
      return platformId == kPlatform9x && major <= 4 && minor == 0;
    case wvWin98:
      return platformId == kPlatform9x && major <= 4 && minor == 10;
    case wvWinMe:
      return platformId == kPlatform9x && major <= 4 && minor == 90;
    case wvWinNT4:
      return platformId == kPlatformNT && major <= 4;
  }
  for (const NtCode& nt : kNtCodes)
    if (nt.code == code) return platformId == kPlatformNT && major == nt.major && minor == nt.minor;
  return false;
}
