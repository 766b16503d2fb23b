#include "Decompress.h"

#include <windows.h>

#include <new>
#include <stdexcept>

#include "FileBytes.h"
#include "Prompt.h"
#include "ReDirFunc.h"
#include "SysErrorMessage.h"
#include "ZlibInflate.h"

namespace {

const char kDecompressErrorPrefix[] = "解压文件时出现内部错误:\n";

}  // namespace

void DecompressFileToStream(const std::string& AFileName, TMemoryStream& AStream) {
  if (!RedirFileExists(AFileName)) return;
  std::string error;
  try {
    std::string compressed;
    {
      // A library below the Windows folder is read from the real system folders.
      TRedirectionOff off;
      compressed = ReadFileBytes(AFileName);
    }
    error = InflateZlib(compressed, kDecompressChunkSize,
                        [&AStream](const char* data, size_t size) { AStream.Write(data, size); });
  } catch (const std::bad_alloc&) {
    error = SysErrorMessage(ERROR_NOT_ENOUGH_MEMORY);
  } catch (const std::exception& e) {
    error = e.what();
  }
  if (error.empty()) {
    AStream.SetPosition(0);
    return;
  }
  ShowPrompt(nullptr, kDecompressErrorPrefix + error, "Korvane", MB_OK | MB_ICONERROR);
}
