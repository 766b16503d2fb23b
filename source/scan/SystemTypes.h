#pragma once
// Value types every scanning and repairing part exchanges. The ordinals of the
// enumerations are stored in files, so their order must never change.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "DateTimeUtil.h"

enum TFileType : uint8_t {
  ftNone = 0,
  ftDll = 1,
  ftDrv = 2,
  ftFon = 3,
  ftExe = 4,
  ftSys = 5,
  ftOnlySearchFile = 6,
};

// Set of TFileType in one byte, bit n standing for ordinal n.
class TFileTypes {
 public:
  constexpr TFileTypes() = default;
  constexpr TFileTypes(std::initializer_list<TFileType> types) {
    for (TFileType t : types) bits_ = static_cast<uint8_t>(bits_ | Bit(t));
  }
  static constexpr TFileTypes FromByte(uint8_t bits) {
    TFileTypes s;
    s.bits_ = bits;
    return s;
  }

  constexpr uint8_t ToByte() const { return bits_; }
  constexpr bool Contains(TFileType t) const { return (bits_ & Bit(t)) != 0; }
  constexpr bool Empty() const { return bits_ == 0; }
  constexpr void Include(TFileType t) { bits_ = static_cast<uint8_t>(bits_ | Bit(t)); }
  constexpr void Exclude(TFileType t) { bits_ = static_cast<uint8_t>(bits_ & ~Bit(t)); }
  constexpr bool operator==(const TFileTypes&) const = default;

 private:
  static constexpr uint8_t Bit(TFileType t) { return static_cast<uint8_t>(1u << (t & 7)); }
  uint8_t bits_ = 0;
};

// The five real kinds a full scan examines (the byte 0x3E).
inline constexpr TFileTypes kAllSystemFileTypes{ftDll, ftDrv, ftFon, ftExe, ftSys};

enum TScanType : uint8_t {
  stSystemFile = 0,  // belongs below the Windows folder
  stCustomFile = 1,  // only downloaded, never placed into a system folder
};

enum TDlStatus : uint8_t { dlsInit, dlsPlaying, dlsFixInit, dlsSuccess, dlsFailer };

struct TDownLoadInfo {
  double PriorPercent = 0;
  double CurrentPercent = 0;
  TDlStatus Status = dlsInit;
};

// One row of an error list: a missing file, or a group row (IsFather) that
// stands for one file kind.
struct TDllErrorInfo {
  std::string FileName;
  std::string FilePath;  // relative to the Windows folder, as spelled in the library
  std::string FileVer;
  int64_t FileSize = -1;
  TDateTime CreationTime = 0;
  bool IsFather = false;
  TFileType FileType = ftNone;
  TScanType ScanType = stSystemFile;
  TDownLoadInfo DownLoadInfo;
};

// One repaired file in the fix history.
struct TFixHisRec {
  TDateTime FixDate = 0;
  std::string FileName;
  std::string FilePath;  // full destination folder
  std::string FileVer;
  int64_t FileSize = -1;
  TDateTime CreationTime = 0;
};

enum TUpdateTaskType : uint8_t {
  uttNone,
  uttCheckDLLsUpdate,
  uttDoOtherThings,
  uttCheckSoftwareUpdate,
};

// The text from the last dot of the last path component on, dot included;
// empty when that component has no dot.
std::string_view ExtractFileExt(std::string_view path);

// Kind of a file from its extension (".dll" ...), ASCII case ignored.
TFileType FileTypeOfExtension(std::string_view ext);
