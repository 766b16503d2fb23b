#pragma once
// The commands of korvane-mklib. Each throws std::runtime_error with a message
// for the user when it cannot do its work.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace korvane {

struct BuildOptions {
  std::string system;      // edition name written as the root's "System"
  int64_t version = 1;     // library version written as the root's "Version"
  std::string folder;      // the Windows folder to describe
  std::string output;      // library file to write
};

// Returns the number of files listed; warnings go to `log`.
size_t BuildLibrary(const BuildOptions& options, std::FILE* log);
void CompressXmlFile(const std::string& input, const std::string& output);
// Writes the inflated XML of a data file to `output` ("-" for standard output).
void PrintDataFile(const std::string& input, const std::string& output);
// Writes LIBRARY.sig with the P-256 private key of a PEM file; returns its name.
std::string SignLibrary(const std::string& library, const std::string& privateKeyPem);
// FileVersion text of a file's version resource ("" when none).
std::string FileVersionOfFile(const std::string& path);

}  // namespace korvane
