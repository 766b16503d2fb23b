/*
 * Maps the platform, version numbers and product type to one of the known Windows versions; any
 * combination not handled yields osOther.
 */
#include "OSVersion.h"

TOSVersion OSVersionFrom(std::uint32_t platformId, std::uint32_t major, std::uint32_t minor,
                         std::uint8_t productType) {
  const bool workstation = productType == 1;
  if (platformId == 1) {
    if (major != 4) return osOther;
    // On the 9x platform only major 4 is known: 4.0 gives Windows 95, 4.10 gives Windows 98 and
    // 4.90 gives Me.
    return minor < 10 ? osWin95 : minor < 90 ? osWin98 : osWinMe;
  }
  if (platformId != 2) return osOther;
  switch (major) {
    case 3:
      return minor == 51 ? osWinNT351 : osOther;
    case 4:
      return osWinNT40;
    case 5:
      if (minor == 0) return osWin2000;
      if (minor == 1) return osWinXP;
      // 5.2: the 64-bit edition of XP is a workstation, the rest Server 2003.
      return minor == 2 ? (workstation ? osWinXP : osWin2003) : osOther;
    case 6:
      if (minor == 0) return workstation ? osWinVista : osWinServer2008;
      if (minor == 1) return workstation ? osWin7 : osWinServer2008R2;
      // Any other minor at major 6, and any major outside 3 to 6, gives osOther.
      return osOther;
  }
  return osOther;
}
