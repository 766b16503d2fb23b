/*
 * Performs the file-system steps of one repair, called by RepairRow in order. A leftover received
 * file is deleted, and the target's folder is made or the target is skip-listed. After the
 * transfer, the received file is either moved over the target or deleted.
 */
#include "HomeRepairFiles.h"

#include <windows.h>

#include "Download.h"
#include "DownloadPlacement.h"
#include "FilterScanFailer.h"
#include "ReDirFunc.h"
#include "StringConv.h"

namespace {

std::string FolderOf(const std::string& path) {
  // For example, "C:\Windows\System32\a.dll" gives "C:\Windows\System32", and a path without a
  // backslash gives an empty string.
  const size_t slash = path.find_last_of('\\');
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

}  // namespace

bool PrepareTargetFolder(const std::string& targetPath) {
  const std::string folder = FolderOf(targetPath);
  if (RedirDirectoryExists(folder)) return true;
  RedirForceDirectories(folder);
  // Whether the folder now exists decides the outcome, not RedirForceDirectories' result.
  if (RedirDirectoryExists(folder)) return true;
  try {
    TFilterScanFailer::AddScanFailerItem(targetPath);
  } catch (...) {
    // The list could not be written: the file is reported again next time.
  }
  return false;
}

bool TransferComplete(const TDownload& download, int64_t size) {
  // Every byte must have come in this one transfer: a size of 1000 needs both OffsetEnd and
  // ThisDownloadSize to be 1000.
  return size > 0 && !download.DownLoadFailer() && download.OffsetEnd() == size &&
         download.ThisDownloadSize() == download.OffsetEnd();
}

bool PlaceReceivedFile(const std::string& receivingPath, const std::string& targetPath, int64_t announcedSize,
                       int64_t describedSize) {
  if (!ReceivedFileIsGood(receivingPath, targetPath, announcedSize, describedSize)) return false;
  TRedirectionOff off;
  return MoveFileExW(Widen(receivingPath).c_str(), Widen(targetPath).c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != FALSE;
}

void DiscardReceivedFile(const std::string& receivingPath) {
  if (RedirFileExists(receivingPath)) RedirDeleteFile(receivingPath);
}
