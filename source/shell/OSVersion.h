#pragma once
// The running Windows version as one of the versions the skinned windows
// know. Portable.
#include <cstdint>

enum TOSVersion {
  osWinNT351, osWin95, osWinNT40, osWin98, osWinMe, osWin2000, osWinXP, osWin2003,
  osWinVista, osWinServer2008, osWin7, osWinServer2008R2, osOther
};

// From the version record: platform (1 Windows 9x, 2 NT), major and minor
// version, product type (1 workstation, otherwise server).
TOSVersion OSVersionFrom(std::uint32_t platformId, std::uint32_t major, std::uint32_t minor,
                         std::uint8_t productType);
