/*
 * Points the application folder at a fresh temporary folder for the object's lifetime and writes
 * its configuration and language files there.
 */
#include "TestAppFolder.h"

#include "AppPaths.h"
#include "StringConv.h"

TestAppFolder::TestAppFolder() { SetApplicationFolderForTesting(dir_.Path()); }

TestAppFolder::~TestAppFolder() { SetApplicationFolderForTesting(""); }

bool TestAppFolder::WriteAppConfig(const std::string& applicationChildren) const {
  return WriteTestFile(dir_ / "Config\\Menu.xml",
                       "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Korvane><Application>" +
                           applicationChildren + "</Application></Korvane>\n");
}

bool TestAppFolder::WriteLanguageFile(const std::string& code, const std::string& utf8Text) const {
  return WriteTestFile(dir_ / ("Languages\\" + code + ".ini"), Utf16LeWithBom(utf8Text));
}

std::string Utf16LeWithBom(const std::string& utf8) {
  const std::wstring wide = Widen(utf8);
  // Each UTF-16 unit follows the FF FE mark low byte first, so 'A' (0x0041) becomes the bytes 41
  // 00.
  std::string bytes = "\xFF\xFE";
  for (wchar_t c : wide) {
    bytes += static_cast<char>(c & 0xFF);
    bytes += static_cast<char>((c >> 8) & 0xFF);
  }
  return bytes;
}
