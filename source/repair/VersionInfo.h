#pragma once
// The version resource of a file, read whole: the program update check
// compares the fixed file version of the running program with the latest
// published one.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

// Failures of reading a version resource, with their messages.
class EVerInfoError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
// "No Version Info Available.": the file has no version resource.
class ENoVerInfoError : public EVerInfoError {
 public:
  using EVerInfoError::EVerInfoError;
};
// "No fixed file info": the fixed part is missing or too short.
class eNoFixeVerInfo : public EVerInfoError {
 public:
  using EVerInfoError::EVerInfoError;
};

class TVerInfoRes {
 public:
  // Loads the resource of AFileName; throws one of the errors above
  // ("Cannot obtain version info." when loading fails, "No language info."
  // without a translation table).
  explicit TVerInfoRes(const std::string& AFileName);

  // "%d.%d.%d.%d" of the four 16-bit parts of the fixed file version, most
  // significant first.
  std::string FileVersion() const;
  uint32_t FileVersionMS() const { return FFileVersionMS; }
  uint32_t FileVersionLS() const { return FFileVersionLS; }

 private:
  std::vector<uint8_t> FData;
  uint32_t FFileVersionMS = 0;
  uint32_t FFileVersionLS = 0;
};
