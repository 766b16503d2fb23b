#pragma once
// A fresh folder for one test, removed with all it holds when the object goes.
#include <string>
#include <vector>

class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::string& Path() const { return path_; }
  std::string operator/(const std::string& relative) const { return path_ + "/" + relative; }

 private:
  std::string path_;
};

// Writes bytes to a file, creating missing folders; false on failure.
bool WriteFile(const std::string& path, const std::string& bytes);
std::string ReadFile(const std::string& path);
// `count` bytes of a fixed pseudo-random sequence chosen by `seed`.
std::string PatternBytes(size_t count, unsigned seed);

struct ProcessResult {
  int exitCode = -1;
  std::string out;
  std::string err;
};

// Runs a program with arguments (no shell) and collects its output.
ProcessResult RunProgram(const std::string& program, const std::vector<std::string>& args);
