#pragma once
// The program's data files (reference library, game list) are single zlib
// streams whose inflated content is an XML document.
#include <functional>
#include <string>

#include "MemoryStream.h"

// Bytes the inflater hands over per read.
inline constexpr size_t kDecompressChunkSize = 16534;

// Inflates the file into AStream (which the caller created empty) and rewinds
// it. A missing file leaves the stream as it is. Any failure is shown to the
// user with the error's message; what was inflated before it stays in the
// stream and the position is left at its end.
void DecompressFileToStream(const std::string& AFileName, TMemoryStream& AStream);
// The same for data already read (a library whose signature was checked).
// idle, when given, runs after every megabyte inflated: a large library
// takes long enough that the window must go on answering meanwhile.
void DecompressBytesToStream(const std::string& ABytes, TMemoryStream& AStream,
                             const std::function<void()>& idle = {});
