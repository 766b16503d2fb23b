#pragma once
// A fresh application folder for one test: the program's files (settings,
// configuration, language files) are looked up there while it lives.
#include <string>

#include "TestDir.h"

class TestAppFolder {
 public:
  TestAppFolder();
  ~TestAppFolder();
  TestAppFolder(const TestAppFolder&) = delete;
  TestAppFolder& operator=(const TestAppFolder&) = delete;

  const std::string& Path() const { return dir_.Path(); }
  std::string operator/(const std::string& name) const { return dir_ / name; }

  // "Config\Menu.xml" with the given children of the "Application" element.
  bool WriteAppConfig(const std::string& applicationChildren) const;
  // "Languages\<code>.ini" from UTF-8 text, stored as the program ships it (UTF-16LE with BOM).
  bool WriteLanguageFile(const std::string& code, const std::string& utf8Text) const;

 private:
  TestDir dir_;
};

// UTF-16LE with byte order mark, from UTF-8 text.
std::string Utf16LeWithBom(const std::string& utf8);
