/*
 * Implements the korvane-mklib commands on top of the tree walk, the library XML writer and
 * reader, the zlib wrappers and the signing code. Building walks a Windows folder, writes the
 * entries as XML and stores it as one zlib stream. The other commands compress an XML file,
 * inflate a data file for reading, sign a library after checking it is one, or print a file's
 * version text; files are written through WriteFileAtomically.
 */
#include "MklibCommands.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <pugixml.hpp>

#include <stdexcept>

#include "FileMapping.h"
#include "ImageResources.h"
#include "LibrarySigning.h"
#include "LibraryXmlFile.h"
#include "ProgressMeter.h"
#include "WindowsTreeWalk.h"
#include "ZlibData.h"

namespace korvane {
namespace {

// Ceiling of 2^30 bytes (1 GiB) for inflated data, so a small input cannot expand into unbounded
// memory.
constexpr size_t kMaxInflated = size_t{1} << 30;

}  // namespace

size_t BuildLibrary(const BuildOptions& options, std::FILE* log) {
  // Checked before the walk, which can take long.
  if (options.system.empty()) throw std::runtime_error("the edition name (--system) is empty");
  ProgressMeter meter(log);
  WalkResult walk = WalkWindowsFolder(options.folder, [&](const WalkProgress& p) {
    meter.Update(p.files, p.bytes, p.current);
  });
  // Ends the in-place progress line before the warnings, so each warning starts on a line of its
  // own.
  meter.Finish();
  for (const std::string& warning : walk.warnings) std::fprintf(log, "warning: %s\n", warning.c_str());
  Library library;
  library.system = options.system;
  library.version = options.version;
  library.entries = std::move(walk.entries);
  WriteFileAtomically(options.output, CompressZlib(WriteLibraryXml(library)));
  // The count comes from library.entries, since walk.entries was moved from.
  return library.entries.size();
}

void CompressXmlFile(const std::string& input, const std::string& output) {
  const std::string xml = ReadWholeFile(input);
  pugi::xml_document doc;
  // The XML is parsed only to check it; the original bytes, not a re-serialised document, are
  // compressed.
  const pugi::xml_parse_result parsed = doc.load_buffer(xml.data(), xml.size());
  if (!parsed) throw std::runtime_error(input + " is not well-formed XML: " + parsed.description());
  if (!doc.document_element()) throw std::runtime_error(input + " has no root element");
  WriteFileAtomically(output, CompressZlib(xml));
}

void PrintDataFile(const std::string& input, const std::string& output) {
  const InflateResult inflated = InflateZlib(ReadWholeFile(input), kMaxInflated);
  if (!inflated.data) throw std::runtime_error(input + " is not a valid data file: " + inflated.error);
  // "-" selects standard output; both fwrite and fflush are checked so a write that fails is
  // reported.
  if (output == "-") {
    if (std::fwrite(inflated.data->data(), 1, inflated.data->size(), stdout) != inflated.data->size() ||
        std::fflush(stdout) != 0)
      throw std::runtime_error("cannot write to standard output");
  } else {
    WriteFileAtomically(output, *inflated.data);
  }
}

std::string SignLibrary(const std::string& library, const std::string& privateKeyPem) {
  // Only a library is signed: a file that is not one would be trusted as one.
  const InflateResult inflated = InflateZlib(ReadWholeFile(library), kMaxInflated);
  if (!inflated.data) throw std::runtime_error(library + " is not a valid data file: " + inflated.error);
  const LibraryReadResult read = ReadLibraryXml(*inflated.data);
  // A file that inflates and parses but has no file list is refused as well.
  if (!read.library || !read.library->hasFileList)
    throw std::runtime_error(library + " is not a reference library" + (read.error.empty() ? "" : ": " + read.error));
  return SignLibraryFile(library, privateKeyPem);
}

std::string FileVersionOfFile(const std::string& path) {
  FileHandle file(open(path.c_str(), O_RDONLY | O_CLOEXEC));
  struct stat st {};
  // Only a regular file is mapped; directories and devices get the same message as a file that
  // cannot be opened.
  if (!file || fstat(file.Get(), &st) != 0 || !S_ISREG(st.st_mode))
    throw std::runtime_error("cannot open " + path);
  FileMapping map(file.Get(), static_cast<uint64_t>(st.st_size));
  return ReadFileVersionText(ByteView(map.Bytes()));
}

}  // namespace korvane
