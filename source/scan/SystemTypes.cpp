/*
 * Maps file names to the scan's file kinds and checks at compile time the one-byte layout that
 * TFileType and TFileTypes keep when stored.
 */
#include "SystemTypes.h"

#include "TextUtils.h"

static_assert(sizeof(TFileType) == 1 && sizeof(TFileTypes) == 1);
// Bits 1 to 5, one per real kind; ftNone's bit 0 stays clear.
static_assert(kAllSystemFileTypes.ToByte() == 0x3E);

std::string_view ExtractFileExt(std::string_view path) {
  // Separators and the drive colon are searched too, so in "C:\\a.b\\file" the last hit is '\\'
  // and no extension is returned.
  const size_t pos = path.find_last_of(".\\/:");
  if (pos == std::string_view::npos || path[pos] != '.') return {};
  return path.substr(pos);
}

TFileType FileTypeOfExtension(std::string_view ext) {
  struct Mapping {
    std::string_view ext;
    TFileType type;
  };
  static constexpr Mapping kMap[] = {
      {".DLL", ftDll}, {".DRV", ftDrv}, {".FON", ftFon}, {".EXE", ftExe}, {".SYS", ftSys}};
  for (const Mapping& m : kMap)
    if (SameText(ext, m.ext)) return m.type;
  return ftNone;
}
