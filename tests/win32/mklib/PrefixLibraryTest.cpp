// The library korvane-mklib made of this Wine prefix's Windows folder, read
// back under Wine: the maker's signature (OpenSSL) holds for the program's
// check (CNG), every entry names a file that exists there (redirection off),
// its FileVer is what VerQueryValueW reads from that file, and its SHA256 is
// the program's own hash of the file.
#include <gtest/gtest.h>
#include <windows.h>
#include <zlib.h>

#include <pugixml.hpp>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "LibrarySignature.h"
#include "Sha256.h"
#include "StringConv.h"
#include "TextUtils.h"

namespace {

// Maps an absolute Unix path onto Wine's Z: drive by turning slashes into backslashes, so /tmp/lib
// becomes Z:\tmp\lib; any other path, including an empty one, comes back unchanged.
std::string UnixToWindowsPath(std::string path) {
  if (!path.empty() && path[0] == '/') {
    for (char& c : path)
      if (c == '/') c = '\\';
    path = "Z:" + path;
  }
  return path;
}

// Reads the whole file as bytes; a file that cannot be opened gives an empty string.
std::string ReadWhole(const std::string& path) {
  std::ifstream in(Widen(path).c_str(), std::ios::binary);
  std::ostringstream raw;
  raw << in.rdbuf();
  return raw.str();
}

// Inflates a whole zlib stream in 16 KiB steps. The loop runs while inflate returns Z_OK, and only
// Z_STREAM_END counts as success, so truncated, corrupt or empty input yields an empty string.
std::string InflateFile(const std::string& path) {
  const std::string packed = ReadWhole(path);
  z_stream z{};
  inflateInit(&z);
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
  z.avail_in = static_cast<uInt>(packed.size());
  std::string out;
  char chunk[16384];
  int rc = Z_OK;
  while (rc == Z_OK) {
    z.next_out = reinterpret_cast<Bytef*>(chunk);
    z.avail_out = sizeof chunk;
    rc = inflate(&z, Z_NO_FLUSH);
    out.append(chunk, sizeof chunk - z.avail_out);
  }
  inflateEnd(&z);
  return rc == Z_STREAM_END ? out : std::string();
}

// FileVersion of the first translation, as the program's version reader asks for it.
std::wstring FileVersionByWin32(const std::wstring& path) {
  DWORD handle = 0;
  const DWORD size = GetFileVersionInfoSizeW(path.c_str(), &handle);
  if (size == 0) return L"";
  std::vector<char> data(size);
  if (!GetFileVersionInfoW(path.c_str(), 0, size, data.data())) return L"";
  void* value = nullptr;
  UINT length = 0;
  std::wstring prefix;
  // The first translation pair builds the block path, e.g. language 0x0409 with code page 0x04B0
  // gives \StringFileInfo\040904B0\; without a translation the bare name FileVersion is queried.
  if (VerQueryValueW(data.data(), L"\\VarFileInfo\\Translation", &value, &length) && length >= 4) {
    const WORD* pair = static_cast<const WORD*>(value);
    wchar_t text[40];
    swprintf(text, 40, L"\\StringFileInfo\\%04X%04X\\", pair[0], pair[1]);
    prefix = text;
  }
  if (!VerQueryValueW(data.data(), (prefix + L"FileVersion").c_str(), &value, &length) || length == 0)
    return L"";
  const wchar_t* text = static_cast<const wchar_t*>(value);
  // The returned length counts characters and may include the terminator, so the text is cut at
  // the first NUL.
  size_t n = 0;
  while (n < length && text[n] != 0) ++n;
  return std::wstring(text, n);
}

// Searches depth-first in document order and returns the first element named System in any letter
// case, checking each child before its descendants; an empty node means none was found.
pugi::xml_node FindSystemElement(pugi::xml_node root) {
  for (pugi::xml_node child : root.children()) {
    if (child.type() != pugi::node_element) continue;
    if (SameText(child.name(), "System")) return child;
    if (pugi::xml_node found = FindSystemElement(child)) return found;
  }
  return {};
}

// Turns off WOW64 file-system redirection for its lifetime, so a 32-bit process reaches the real
// System32 instead of SysWOW64, and restores the previous state on destruction.
class RedirectionOff {
 public:
  RedirectionOff() { Wow64DisableWow64FsRedirection(&old_); }
  ~RedirectionOff() { Wow64RevertWow64FsRedirection(old_); }

 private:
  void* old_ = nullptr;
};

}  // namespace

TEST(PrefixLibrary, ListsThePrefixFilesWithTheVersionsWindowsReads) {
  const char* env = std::getenv("KORVANE_PREFIX_LIBRARY");
  ASSERT_NE(env, nullptr) << "KORVANE_PREFIX_LIBRARY is not set";
  const std::string xml = InflateFile(UnixToWindowsPath(env));
  ASSERT_FALSE(xml.empty()) << "library missing or not a zlib stream: " << env;
  // The signature covers the compressed file as stored, not the inflated XML, and sits beside it
  // with a .sig suffix.
  EXPECT_TRUE(LibrarySignatureValid(ReadWhole(UnixToWindowsPath(env)), ReadWhole(UnixToWindowsPath(env) + ".sig")))
      << "the library's signature does not hold for the program's key";

  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_buffer(xml.data(), xml.size()));
  const pugi::xml_node root = doc.document_element();
  EXPECT_STREQ(root.attribute("System").as_string(), "Windows 7 Ultimate Edition Service Pack 1 64-bit");
  EXPECT_GT(root.attribute("Version").as_int(), 0);
  const pugi::xml_node list = FindSystemElement(root);
  ASSERT_TRUE(list);

  wchar_t windows[MAX_PATH];
  GetWindowsDirectoryW(windows, MAX_PATH);
  RedirectionOff redirection;
  size_t entries = 0, withVersion = 0, inSystem32 = 0, inSysWow64 = 0, hashed = 0;
  std::vector<std::string> problems;
  for (pugi::xml_node entry : list.children()) {
    ++entries;
    const std::string name = entry.attribute("FileName").as_string();
    const std::string folder = entry.attribute("FilePath").as_string();
    const std::string listed = entry.attribute("FileVer").as_string();
    if (StartsWithText(folder, "System32\\")) ++inSystem32;
    if (StartsWithText(folder, "SysWOW64\\")) ++inSysWow64;
    // FilePath must be empty or end in a backslash, because it is joined directly with FileName
    // below.
    ASSERT_TRUE(folder.empty() || folder.back() == '\\') << folder;
    const std::wstring path = std::wstring(windows) + L"\\" + Widen(folder) + Widen(name);
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
      problems.push_back("missing: " + folder + name);
      continue;
    }
    const std::string read = Narrow(FileVersionByWin32(path));
    if (!read.empty()) ++withVersion;
    // Versions are compared as text, so an entry whose file has no version must list an empty
    // FileVer to match.
    if (read != listed) problems.push_back(folder + name + ": library \"" + listed + "\", Windows \"" + read + "\"");
    // Hashing every file under Wine takes long: every 16th is compared.
    if (entries % 16 == 0) {
      // Entries are counted before this check, so the 16th, 32nd and so on are hashed; more than
      // 50 hashed therefore needs at least 816 entries.
      ++hashed;
      const std::string listedHash = entry.attribute("SHA256").as_string();
      if (FileSha256Hex(Narrow(path)).value_or("") != listedHash)
        problems.push_back(folder + name + ": SHA256 \"" + listedHash + "\" differs");
    }
  }
  EXPECT_GT(hashed, 50u);
  EXPECT_GT(entries, 1000u);
  EXPECT_GT(withVersion, 100u);
  EXPECT_GT(inSystem32, 100u);
  EXPECT_GT(inSysWow64, 100u);
  std::string shown;
  // At most 30 problems are printed, while the reported count covers all of them.
  for (size_t i = 0; i < problems.size() && i < 30; ++i) shown += problems[i] + "\n";
  EXPECT_TRUE(problems.empty()) << problems.size() << " entries differ:\n" << shown;
}
