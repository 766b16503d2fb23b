/*
 * Builds the inputs and observers of the scan tests. A library is an XML document of File entries,
 * zlib-compressed and written into a temporary application folder with a signature file beside it.
 * Test files are made below the Windows folder and removed again. A recorder turns the engine's
 * callbacks into text lines that its queries parse back.
 */
#include "ScanTestSupport.h"

#include <gtest/gtest.h>
#include <windows.h>
#include <zlib.h>

#include <atomic>
#include <sstream>

#include "AppPaths.h"
#include "CommFuncLibs.h"
#include "FilterScanFailer.h"
#include "LibrarySignature.h"
#include "ReDirFunc.h"
#include "StringConv.h"
#include "TestLibrarySigner.h"

namespace {

// Escapes only &, < and the double quote, the characters a double-quoted XML attribute value may
// not hold as they are; '>' and all other characters pass through.
std::string XmlAttr(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

void CreateEmptyFile(const std::string& path) {
  HANDLE h = CreateFileW(Widen(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  // ASSERT_NE returns from this function on failure, so the handle is closed only when the file
  // was opened.
  ASSERT_NE(h, INVALID_HANDLE_VALUE) << path;
  CloseHandle(h);
}

}  // namespace

std::string ZlibCompress(const std::string& data) {
  // compressBound is the largest output possible, so the buffer gets that size and is then cut to
  // the length compress2 reports.
  uLongf size = compressBound(static_cast<uLong>(data.size()));
  std::string out(size, '\0');
  compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(data.data()),
            static_cast<uLong>(data.size()), Z_BEST_COMPRESSION);
  out.resize(size);
  return out;
}

std::string LibraryXml(const std::vector<LibEntry>& entries, const std::string& edition, int version) {
  std::ostringstream xml;
  xml << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Korvane System=\"" << XmlAttr(edition)
      << "\" Version=\"" << version << "\">\n <System>\n";
  for (const LibEntry& e : entries) {
    xml << "  <File FileName=\"" << XmlAttr(e.FileName) << "\" FilePath=\"" << XmlAttr(e.FilePath) << "\"";
    // Optional attributes appear only with non-empty text, so a test can leave one out entirely;
    // FileVer is always written, even when empty.
    if (!e.FileSize.empty()) xml << " FileSize=\"" << XmlAttr(e.FileSize) << "\"";
    xml << " FileVer=\"" << XmlAttr(e.FileVer) << "\"";
    if (!e.CreationTime.empty()) xml << " CreationTime=\"" << XmlAttr(e.CreationTime) << "\"";
    if (!e.Sha256.empty()) xml << " SHA256=\"" << XmlAttr(e.Sha256) << "\"";
    xml << "/>\n";
  }
  xml << " </System>\n</Korvane>\n";
  return xml.str();
}

TestApp::TestApp() {
  FreeFilterScanFailer();
  SetApplicationFolderForTesting(dir_.Path());
}

TestApp::~TestApp() {
  FreeFilterScanFailer();
  SetApplicationFolderForTesting("");
}

// The library file is named after the running Windows edition and sits in the test folder's Data
// subfolder.
std::string TestApp::LibraryPath() const { return dir_ / ("Data\\" + GetWindowsEditionName() + ".DAT"); }

void TestApp::WriteLibraryBytes(const std::string& bytes) const {
  WriteLibraryBytes(bytes, SignLibraryForTests(bytes));
}

void TestApp::WriteLibraryBytes(const std::string& bytes, const std::string& signature) const {
  ASSERT_TRUE(WriteTestFile(LibraryPath(), bytes));
  const std::string sigFile = LibrarySignatureFile(LibraryPath());
  // An empty signature deletes any signature file left by an earlier write, so the library is then
  // unsigned.
  if (signature.empty())
    DeleteFileW(Widen(sigFile).c_str());
  else
    ASSERT_TRUE(WriteTestFile(sigFile, signature));
}

void TestApp::WriteLibrary(const std::vector<LibEntry>& entries) const {
  // Version takes its default of 1, and the edition is the one LibraryPath names the file after.
  WriteLibraryBytes(ZlibCompress(LibraryXml(entries, GetWindowsEditionName())));
}

std::string UniqueName(const std::string& prefix, const std::string& ext) {
  // Process id and tick count keep runs apart, and the counter keeps apart names made within one
  // tick in this process.
  static std::atomic<int> counter{0};
  return prefix + "-" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(GetTickCount()) +
         "-" + std::to_string(counter++) + ext;
}

// relative_ ends in a backslash, so file names can be appended to Full() directly.
WindowsTestFolder::WindowsTestFolder() : relative_(UniqueName("korvane-scan", "") + "\\") {
  CreateDirectoryW(Widen(Full()).c_str(), nullptr);
}

WindowsTestFolder::~WindowsTestFolder() {
  const std::wstring folder = Widen(Full());
  WIN32_FIND_DATAW d;
  // Removes the folder's entries one level deep before the folder itself; the "." and ".." entries
  // are skipped.
  HANDLE h = FindFirstFileW((folder + L"*").c_str(), &d);
  if (h != INVALID_HANDLE_VALUE) {
    do {
      const std::wstring name = d.cFileName;
      if (d.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        if (name != L"." && name != L"..") RemoveDirectoryW((folder + name).c_str());
      } else {
        DeleteFileW((folder + name).c_str());
      }
    } while (FindNextFileW(h, &d));
    FindClose(h);
  }
  RemoveDirectoryW(folder.c_str());
}

std::string WindowsTestFolder::Full() const { return GetWindowsFolder() + "\\" + relative_; }

void WindowsTestFolder::AddFile(const std::string& name) const { CreateEmptyFile(Full() + name); }

SystemFile::SystemFile(const std::string& relativeFolder, const std::string& name)
    : path_(GetWindowsFolder() + "\\" + relativeFolder + name), name_(name) {
  // Redirection is off for the creation as it is for the deletion, so both reach the same real
  // path.
  TRedirectionOff off;
  CreateEmptyFile(path_);
}

SystemFile::~SystemFile() {
  TRedirectionOff off;
  DeleteFileW(Widen(path_).c_str());
}

ScanRecorder::ScanRecorder(TKorvane& engine) : engine_(engine) {
  engine.SetOnScanStart([this](TKorvane* sender) {
    EXPECT_EQ(sender, &engine_);
    events.push_back("start");
  });
  engine.SetOnScanProc([this](TKorvane* sender, double percent) {
    EXPECT_EQ(sender, &engine_);
    std::ostringstream s;
    s << "proc " << percent;
    events.push_back(s.str());
  });
  // The file callback carries no sender, so only the path is recorded.
  engine.SetOnScanFile([this](const std::string& path) { events.push_back("file " + path); });
  engine.SetOnScanError([this](TKorvane* sender, TScanType type, const std::string& name,
                               const std::string& path, const std::string& ver, int32_t size,
                               TDateTime time) {
    EXPECT_EQ(sender, &engine_);
    EXPECT_EQ(type, stSystemFile);
    std::ostringstream s;
    // Precision 17 prints the time with enough digits that close values stay apart.
    s.precision(17);
    s << "error " << name << "|" << path << "|" << ver << "|" << size << "|" << time;
    events.push_back(s.str());
  });
  engine.SetOnScanFinish([this](TKorvane* sender, TProcStatus status) {
    EXPECT_EQ(sender, &engine_);
    events.push_back("finish " + std::to_string(static_cast<int>(status)));
  });
}

std::vector<std::string> ScanRecorder::Errors() const {
  std::vector<std::string> names;
  for (const std::string& e : events)
    if (e.rfind("error ", 0) == 0) names.push_back(e.substr(6, e.find('|') - 6));
  return names;
}

std::vector<double> ScanRecorder::Progress() const {
  std::vector<double> values;
  for (const std::string& e : events)
    if (e.rfind("proc ", 0) == 0) values.push_back(std::stod(e.substr(5)));
  return values;
}

size_t ScanRecorder::Count(const std::string& prefix) const {
  size_t n = 0;
  // rfind at position 0 tests for the prefix, and the resulting bool adds 0 or 1.
  for (const std::string& e : events) n += e.rfind(prefix, 0) == 0;
  return n;
}
