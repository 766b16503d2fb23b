#pragma once
// The system tools page's table: the fourteen Windows maintenance tools it
// offers, in display order, with their pictures and where each program is
// found. Portable.
#include <array>
#include <cstdint>

// Stored nowhere, but kept in this order: the page's texts follow it.
enum TToolType : uint8_t {
  ttNone,
  ttWinUpdate,
  ttWinSecurity,
  ttIEClean,
  ttSysBackup,
  ttSysRestore,
  ttUninstall,
  ttSysInfo,
  ttSysConfig,
  ttComputeMgr,
  ttDiskClean,
  ttDiskDfrg,
  ttRegedit,
  ttServices,
  ttgpEdit,
};

namespace ToolFrm {
// Where a tool's path comes from. The scan engine has a TFileType of its own,
// hence the namespace.
enum TFileType : uint8_t {
  ftDisk,     // a file path with environment references
  ftRegedit,  // a string value below HKEY_LOCAL_MACHINE ("key\value"; an empty value name is the default)
};
}  // namespace ToolFrm

struct TToolInfoRec {
  TToolType ToolType;
  const char* ResName;  // the tool's 48 x 48 picture
  ToolFrm::TFileType FileType;
  const char* FileName;
};

inline constexpr int kToolCount = 14;

// In display order: the first seven fill the left column, the rest the right one.
extern const std::array<TToolInfoRec, kToolCount> kToolInfo;

// The table entry of a tool; null for ttNone.
const TToolInfoRec* FindToolInfo(TToolType tool);
