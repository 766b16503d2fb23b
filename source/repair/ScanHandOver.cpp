/*
 * Builds what the repair window needs for one finding: the download URL, the folder the file is
 * received into and the folder it is put in. It also builds the finding's address on the DLL
 * information site. WithBackslash gives every folder exactly one closing separator before the
 * parts are joined. PercentEncode makes each query value of DllInfoAddress stand for itself.
 */
#include "ScanHandOver.h"

#include <algorithm>

namespace {

std::string WithBackslash(std::string_view folder) {
  std::string s(folder);
  // An empty folder stays empty, so a missing sub-folder adds nothing. For example, "System32"
  // becomes "System32\", and "System32/" is kept as it is.
  if (!s.empty() && s.back() != '\\' && s.back() != '/') s += '\\';
  return s;
}

}  // namespace

TRepairPlace RepairPlaceOf(std::string_view fileServer, std::string_view edition, std::string_view windowsFolder,
                           std::string_view appFolder, TScanType scanType, std::string_view folder,
                           std::string_view fileName) {
  TRepairPlace place;
  const std::string downloads = WithBackslash(appFolder) + "DownLoad\\SoftwareUpdate\\";
  const std::string sub = WithBackslash(folder);
  std::string urlFolder = sub;
  // The same sub-folder with slashes, for the URL. For example, "drivers" becomes "drivers\" and
  // then "drivers/". An empty folder gives base + edition + "/" + file name.
  std::replace(urlFolder.begin(), urlFolder.end(), '\\', '/');
  std::string base(fileServer);
  if (!base.empty() && base.back() != '/') base += '/';
  place.DownLoadUrl = base + std::string(edition) + "/" + urlFolder + std::string(fileName);
  // A custom file is only received, so no sub-folder is added and both paths are the plain
  // download folder.
  if (scanType == stCustomFile) {
    place.SavePath = downloads;
    place.DestPath = downloads;
  } else {
    place.SavePath = downloads + sub;
    place.DestPath = WithBackslash(windowsFolder) + sub;
  }
  return place;
}

std::string PercentEncode(std::string_view text) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size() * 3);
  // Each byte is read as unsigned so that bytes above 127 index kHex in range. For example, a
  // blank 0x20 becomes "%20" and "&" becomes "%26".
  for (unsigned char c : text) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
        c == '.' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

std::string DllInfoAddress(std::string_view site, std::string_view folder, std::string_view fileName,
                           std::string_view edition) {
  std::string base(site);
  while (!base.empty() && base.back() == '/') base.pop_back();
  return base + "/dll-info.aspx?szFilePath=" + PercentEncode(folder) + "&szFileName=" + PercentEncode(fileName) +
         "&szOperationSys=" + PercentEncode(edition);
}
