#include "LibraryUpdate.h"

#include <windows.h>

#include "AppPaths.h"
#include "CommFuncLibs.h"
#include "FileBytes.h"
#include "HttpText.h"
#include "HttpUrl.h"
#include "KorvaneClasses.h"
#include "LibrarySignature.h"
#include "MessageWait.h"
#include "StringConv.h"
#include "UpdateCheckThread.h"

std::string LibraryDownloadUrl(const std::string& libraryServer, const std::string& libraryName) {
  return ServerUrl(libraryServer, "/Xml/" + libraryName);
}

namespace {

// The signature file served beside the library, asked on a thread of its
// own while the windows stay alive and waited for a bounded time.
class TSignatureFetch : public TUpdateCheckThread {
 public:
  explicit TSignatureFetch(std::string url) : TUpdateCheckThread(0), FUrl(std::move(url)) {}
  // Read only once the thread has ended with the flag set.
  std::string Signature;

 protected:
  void Execute() override {
    std::string bytes = FetchHttpBytes(FUrl, FCheckVerHttp, 4 * kLibrarySignatureSize);
    if (bytes.size() != kLibrarySignatureSize) return;
    Signature = std::move(bytes);
    SetFlag(true);
  }

 private:
  std::string FUrl;
};

// Empty when there is none, or it is not of a signature's size.
std::string FetchLibrarySignature(const std::string& libraryUrl) {
  auto fetch = std::make_shared<TSignatureFetch>(libraryUrl + ".sig");
  return fetch->StartAndWait() && fetch->Flag() ? fetch->Signature : std::string();
}

}  // namespace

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
  // An unsigned library is never fetched: it could not be used.
  const std::string signature = FetchLibrarySignature(url);
  if (signature.empty()) return TLibraryUpdateResult::luUnsigned;
  if (onSize) onSize(size);

  bool complete = false;
  {
    TDownload transfer(size, url, tempFile, onProgress);
    WaitWithMessages(transfer.Handle());
    complete = transfer.ThisDownloadSize() == size;
  }
  const std::wstring temp = Widen(tempFile);
  const std::wstring tempSignature = Widen(LibrarySignatureFile(tempFile));
  auto discard = [&](TLibraryUpdateResult result) {
    DeleteFileW(temp.c_str());
    DeleteFileW(tempSignature.c_str());
    return result;
  };
  if (!complete) return discard(TLibraryUpdateResult::luIncomplete);
  // The signature goes beside the temporary file, where the library's own
  // reading checks it, and moves with it.
  try {
    ReplaceFileBytes(LibrarySignatureFile(tempFile), signature);
  } catch (...) {
    return discard(TLibraryUpdateResult::luNotPlaced);
  }
  std::string bytes;
  if (!ReadSignedLibrary(tempFile, bytes)) return discard(TLibraryUpdateResult::luUnsigned);
  if (!TKorvane::IsLibraryFor(tempFile)) return discard(TLibraryUpdateResult::luUnusable);
  // One step from the old library to the new: no moment without a library,
  // and a locked old one stays as it was. Its signature follows; should that
  // fail, the new library reads as unsigned and the next start fetches it again.
  if (!MoveFileExW(temp.c_str(), Widen(libraryFile).c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    DeleteFileW(tempSignature.c_str());
    return TLibraryUpdateResult::luNotPlaced;
  }
  if (!MoveFileExW(tempSignature.c_str(), Widen(LibrarySignatureFile(libraryFile)).c_str(),
                   MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    return TLibraryUpdateResult::luNotPlaced;
  return TLibraryUpdateResult::luInstalled;
}
