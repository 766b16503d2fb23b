#pragma once
// What a scan page hands the repair window for one finding, and the address
// of a finding's page on the DLL information site. Portable.
#include <string>
#include <string_view>

#include "SystemTypes.h"

// Where a missing system file is fetched from, received and put.
struct TRepairPlace {
  std::string DownLoadUrl;  // file server base + edition + "/" + folder with "/" + file name
  std::string SavePath;     // application folder + "DownLoad\SoftwareUpdate\" + folder
  std::string DestPath;     // Windows folder with a trailing backslash + folder
};

// folder is the library's FilePath (the folder below the Windows folder);
// a folder written without its trailing backslash gets one, so the file
// never lands beside its folder under a joined name. windowsFolder and
// appFolder may come with or without their trailing backslash. A custom file
// (stCustomFile) is only received: SavePath and DestPath are the download
// folder.
TRepairPlace RepairPlaceOf(std::string_view fileServer, std::string_view edition, std::string_view windowsFolder,
                           std::string_view appFolder, TScanType scanType, std::string_view folder,
                           std::string_view fileName);

// Every byte of the UTF-8 text but A-Z a-z 0-9 - _ . ~ as %XX.
std::string PercentEncode(std::string_view text);

// site + "/dll-info.aspx?szFilePath=..&szFileName=..&szOperationSys=..", the
// three values percent-encoded as UTF-8 so a name with "&", "#" or blanks
// asks for that file and nothing else.
std::string DllInfoAddress(std::string_view site, std::string_view folder, std::string_view fileName,
                           std::string_view edition);
