/*
 * Holds the tool table in display order and finds an entry by tool type.
 */
#include "ToolTable.h"

using ToolFrm::ftDisk;
using ToolFrm::ftRegedit;

// The position of an entry is its grid position. The second field names the picture resource, and
// an ftRegedit entry ends in a backslash, so its value name is empty and the key's default value
// is read.
const std::array<TToolInfoRec, kToolCount> kToolInfo = {{
    {ttDiskClean, "DiskClean", ftDisk, "%SystemRoot%\\system32\\Cleanmgr.exe"},
    {ttRegedit, "Regedit", ftDisk, "%SystemRoot%\\regedit.exe"},
    {ttWinSecurity, "Wscui", ftDisk, "%SystemRoot%\\system32\\wscui.cpl"},
    {ttIEClean, "Inetcpl", ftDisk, "%SystemRoot%\\system32\\inetcpl.cpl"},
    {ttSysBackup, "ntbackup", ftDisk, "%SystemRoot%\\system32\\ntbackup.exe"},
    {ttComputeMgr, "Compmgmt", ftDisk, "%SystemRoot%\\system32\\compmgmt.msc"},
    {ttSysInfo, "Msinfo", ftDisk, "%SystemDrive%\\Program Files\\Common Files\\Microsoft Shared\\MSInfo\\msinfo32.exe"},
    {ttDiskDfrg, "DiskDfrg", ftDisk, "%SystemRoot%\\system32\\dfrg.msc"},
    {ttSysConfig, "MSConfig", ftRegedit, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\MSCONFIG.EXE\\"},
    {ttWinUpdate, "Wupdmgr", ftDisk, "%SystemRoot%\\system32\\wupdmgr.exe"},
    {ttUninstall, "Appwiz", ftDisk, "%SystemRoot%\\System32\\appwiz.cpl"},
    {ttSysRestore, "Rstrui", ftDisk, "%SystemRoot%\\system32\\restore\\rstrui.exe"},
    {ttServices, "Services", ftDisk, "%SystemRoot%\\system32\\Services.msc"},
    {ttgpEdit, "gpedit", ftDisk, "%SystemRoot%\\system32\\gpedit.msc"},
}};

// A linear search; ttNone and any type not in the table give null, which PlanToolStart turns into
// a Nothing start.
const TToolInfoRec* FindToolInfo(TToolType tool) {
  for (const TToolInfoRec& info : kToolInfo)
    if (info.ToolType == tool) return &info;
  return nullptr;
}
