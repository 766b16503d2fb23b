#include "LibraryUpdate.h"

#include <windows.h>

#include "AppPaths.h"
#include "CommFuncLibs.h"
#include "HttpUrl.h"
#include "KorvaneClasses.h"
#include "MessageWait.h"
#include "StringConv.h"

std::string LibraryDownloadUrl(const std::string& libraryServer, const std::string& libraryName) {
  return ServerUrl(libraryServer, "/Xml/" + libraryName);
}

TLibraryUpdateResult DownloadLibraryUpdate(const std::string& libraryServer,
                                           const std::function<void(int32_t size)>& onSize,
                                           TDownloadProcessChange onProgress) {
  const std::string libraryName = TKorvane::GetLibFileName();
  if (libraryName.empty()) return TLibraryUpdateResult::luNoSize;
  const std::string dataFolder = ApplicationFolder() + "Data\\";
  const std::string libraryFile = dataFolder + libraryName;
  const std::string tempFile = dataFolder + TKorvane::GetLibTempFile();
  const std::string url = LibraryDownloadUrl(libraryServer, libraryName);

  // 0: no answer; -1: no length announced, which cannot be fetched whole.
  const int32_t size = GetRemoteFileSize(url);
  if (size <= 0) return TLibraryUpdateResult::luNoSize;
  if (onSize) onSize(size);

  bool complete = false;
  {
    TDownload transfer(size, url, tempFile, onProgress);
    WaitWithMessages(transfer.Handle());
    complete = transfer.ThisDownloadSize() == size;
  }
  const std::wstring temp = Widen(tempFile);
  if (!complete) {
    DeleteFileW(temp.c_str());
    return TLibraryUpdateResult::luIncomplete;
  }
  if (!TKorvane::IsLibraryFor(tempFile)) {
    DeleteFileW(temp.c_str());
    return TLibraryUpdateResult::luUnusable;
  }
  // One step from the old library to the new: no moment without a library,
  // and a locked old one stays as it was.
  if (!MoveFileExW(temp.c_str(), Widen(libraryFile).c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    return TLibraryUpdateResult::luNotPlaced;
  return TLibraryUpdateResult::luInstalled;
}
