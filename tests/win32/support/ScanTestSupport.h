#pragma once
// Fixtures of the scan tests: compressed libraries written into a test
// application folder, real files below the Windows folder, and a recorder of
// the engine's events.
#include <memory>
#include <string>
#include <vector>

#include "KorvaneClasses.h"
#include "TestDir.h"

std::string ZlibCompress(const std::string& data);

struct LibEntry {
  std::string FileName;
  std::string FilePath;
  std::string FileSize = {};      // attribute text; empty leaves it out
  std::string FileVer = {};
  std::string CreationTime = {};  // attribute text; empty leaves it out
  std::string Sha256 = {};        // attribute text; empty leaves it out
};

// A library document: root carrying System/Version, a "System" element with
// one "File" element per entry.
std::string LibraryXml(const std::vector<LibEntry>& entries, const std::string& edition,
                       int version = 1);

// Points the application folder at a fresh test folder for its lifetime and
// writes the running edition's library there. Frees the skip list on both
// ends so that each test starts from its own "TempScan.dat".
class TestApp {
 public:
  TestApp();
  ~TestApp();
  const TestDir& Dir() const { return dir_; }
  std::string LibraryPath() const;
  // Writes the library with the build key's signature beside it.
  void WriteLibraryBytes(const std::string& bytes) const;
  // Writes the library with the given signature file ("": none).
  void WriteLibraryBytes(const std::string& bytes, const std::string& signature) const;
  void WriteLibrary(const std::vector<LibEntry>& entries) const;

 private:
  TestDir dir_;
};

// A fresh folder directly below the Windows folder, removed with its files.
class WindowsTestFolder {
 public:
  WindowsTestFolder();
  ~WindowsTestFolder();
  // Relative to the Windows folder, with a trailing backslash.
  const std::string& Relative() const { return relative_; }
  std::string Full() const;
  void AddFile(const std::string& name) const;

 private:
  std::string relative_;
};

// A file below the Windows folder made and removed with redirection off (so
// "System32\x" lands in the 64-bit System32).
class SystemFile {
 public:
  SystemFile(const std::string& relativeFolder, const std::string& name);
  ~SystemFile();
  const std::string& Name() const { return name_; }

 private:
  std::string path_;
  std::string name_;
};

// A file name nobody else uses: prefix + process id + counter + extension.
std::string UniqueName(const std::string& prefix, const std::string& ext);

// Records the engine's events as lines: "start", "proc <p>", "file <path>",
// "error <name>|<path>|<ver>|<size>|<time>", "finish <status>".
class ScanRecorder {
 public:
  explicit ScanRecorder(TKorvane& engine);
  std::vector<std::string> events;
  std::vector<std::string> Errors() const;      // names of reported files
  std::vector<double> Progress() const;
  size_t Count(const std::string& prefix) const;

 private:
  TKorvane& engine_;
};
