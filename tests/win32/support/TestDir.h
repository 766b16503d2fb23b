#pragma once
// A fresh folder below the temporary folder for one test, removed with
// everything in it when the object goes.
#include <string>
#include <vector>

class TestDir {
 public:
  TestDir();
  ~TestDir();
  TestDir(const TestDir&) = delete;
  TestDir& operator=(const TestDir&) = delete;

  // UTF-8 path with a trailing backslash.
  const std::string& Path() const { return path_; }
  std::string operator/(const std::string& name) const { return path_ + name; }

 private:
  std::string path_;
};

// Writes bytes to a file (UTF-8 path), creating missing folders.
bool WriteTestFile(const std::string& path, const std::string& bytes);
// Reads a whole file; empty when it cannot be read.
std::string ReadTestFile(const std::string& path);
bool TestFileExists(const std::string& path);

// The names of the files in a folder (path with a trailing backslash), without its subfolders.
std::vector<std::string> FilesIn(const std::string& folder);
