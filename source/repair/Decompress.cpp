/*
 * Inflates a zlib stream, from a file or from bytes already in memory, into a memory stream. One
 * helper does the work for both and turns any exception into message text. That text then decides
 * the ending: empty rewinds the stream, anything else is shown to the user after a fixed prefix.
 */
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

namespace {

// Reads the compressed bytes and inflates them; the error's text, or empty.
template <typename Read>
std::string InflateInto(Read read, TMemoryStream& AStream, const std::function<void()>& idle = {}) {
  try {
    const std::string compressed = read();
    // sinceIdle resets only after reaching one megabyte: with 16534-byte chunks, 63 chunks make
    // 1041642 bytes and 64 make 1058176, so idle runs once per 64 chunks.
    constexpr size_t kBytesBetweenIdles = 1 << 20;
    size_t sinceIdle = 0;
    return InflateZlib(compressed, kDecompressChunkSize, [&](const char* data, size_t size) {
      AStream.Write(data, size);
      sinceIdle += size;
      if (idle && sinceIdle >= kBytesBetweenIdles) {
        sinceIdle = 0;
        idle();
      }
    });
  } catch (const std::bad_alloc&) {
    // Allocation failure is reported with the system's message for that error code rather than the
    // exception's text.
    return SysErrorMessage(ERROR_NOT_ENOUGH_MEMORY);
  } catch (const std::exception& e) {
    return e.what();
  }
}

// On error the position stays where the last write left it.
void FinishInflate(const std::string& error, TMemoryStream& AStream) {
  if (error.empty()) {
    AStream.SetPosition(0);
    return;
  }
  ShowPrompt(nullptr, kDecompressErrorPrefix + error, "Korvane", MB_OK | MB_ICONERROR);
}

}  // namespace

void DecompressFileToStream(const std::string& AFileName, TMemoryStream& AStream) {
  // A missing file returns before any read, so no prompt appears and the stream is untouched.
  if (!RedirFileExists(AFileName)) return;
  const std::string error = InflateInto(
      [&AFileName] {
        // A library below the Windows folder is read from the real system folders.
        TRedirectionOff off;
        return ReadFileBytes(AFileName);
      },
      AStream);
  FinishInflate(error, AStream);
}

void DecompressBytesToStream(const std::string& ABytes, TMemoryStream& AStream,
                             const std::function<void()>& idle) {
  FinishInflate(InflateInto([&ABytes] { return ABytes; }, AStream, idle), AStream);
}
