#pragma once
// A Windows INI file read and written through the private-profile functions.
// Names and values are UTF-8; a missing file or key reads as the default.
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

// A value the platform refused to store: "Unable to write to <file>".
class EIniFileException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class TIniFile {
 public:
  explicit TIniFile(std::string fileName);

  const std::string& FileName() const { return fileName_; }

  std::string ReadString(const std::string& section, const std::string& key,
                         const std::string& defaultValue) const;
  // Decimal, or hexadecimal after "0x"; anything else gives the default.
  int ReadInteger(const std::string& section, const std::string& key, int defaultValue) const;
  // True for any non-zero integer.
  bool ReadBool(const std::string& section, const std::string& key, bool defaultValue) const;

  // Each throws EIniFileException when the value could not be written.
  void WriteString(const std::string& section, const std::string& key, const std::string& value);
  void WriteInteger(const std::string& section, const std::string& key, int value);
  void WriteBool(const std::string& section, const std::string& key, bool value);

  // Section names, then the key names of one section, in file order.
  std::vector<std::string> ReadSections() const;
  std::vector<std::string> ReadSection(const std::string& section) const;
  // Every key of a section with its value, in file order, in one read of the
  // file; values as ReadString gives them.
  std::vector<std::pair<std::string, std::string>> ReadSectionValues(const std::string& section) const;

 private:
  std::string fileName_;
};

// The integer an INI value stands for, as ReadInteger reads it.
bool TryParseIniInteger(const std::string& text, int& value);
