/*
 * Builds patched copies of the built program for update tests: the program's bytes are read once,
 * copied, changed at a byte pattern expected exactly once, and written into a test folder, with an
 * empty path returned when the pattern is absent.
 */
#include "ProgramCopies.h"

#include <gtest/gtest.h>

#include <cstring>

#include "BuildPaths.h"

namespace {

const std::string& ProgramBytes() {
  static const std::string bytes = ReadTestFile(KorvaneExePath());
  return bytes;
}

size_t FindOnce(const std::string& bytes, const std::string& what) {
  const size_t at = bytes.find(what);
  EXPECT_NE(at, std::string::npos);
  // A second match would make the patch position ambiguous, so the test fails, though the first
  // match is still used.
  EXPECT_EQ(bytes.find(what, at + 1), std::string::npos) << "found more than once";
  return at;
}

std::string Write(const TestDir& folder, const std::string& name, const std::string& bytes) {
  const std::string path = folder / name;
  EXPECT_TRUE(WriteTestFile(path, bytes));
  return path;
}

void PutWord(std::string& bytes, size_t at, uint32_t value) { std::memcpy(&bytes[at], &value, sizeof value); }

}  // namespace

std::string ProgramWithVersion(const TestDir& folder, const std::string& name, uint16_t a, uint16_t b, uint16_t c,
                               uint16_t d) {
  std::string bytes = ProgramBytes();
  // VS_FIXEDFILEINFO: signature, structure version, file version MS, LS.
  const size_t fixed = FindOnce(bytes, std::string("\xBD\x04\xEF\xFE", 4));
  if (fixed == std::string::npos) return "";
  PutWord(bytes, fixed + 8, (static_cast<uint32_t>(a) << 16) | b);
  PutWord(bytes, fixed + 12, (static_cast<uint32_t>(c) << 16) | d);
  return Write(folder, name, bytes);
}

std::string ProgramWithoutTranslation(const TestDir& folder, const std::string& name) {
  std::string bytes = ProgramBytes();
  // The keys end in a NUL: the program's own lookup strings go on with "\\".
  const std::string block("V\0a\0r\0F\0i\0l\0e\0I\0n\0f\0o\0\0\0", 24);
  const std::string key("T\0r\0a\0n\0s\0l\0a\0t\0i\0o\0n\0", 22);
  const size_t varFileInfo = FindOnce(bytes, block);
  // The key is searched only from the block on, so the same letters earlier in the file are left
  // alone.
  const size_t at = varFileInfo == std::string::npos ? varFileInfo : bytes.find(key, varFileInfo);
  if (at == std::string::npos || at < 4) return "";
  // The Var block before its key: wLength, wValueLength. No value, no table.
  bytes[at - 4] = 0;
  bytes[at - 3] = 0;
  return Write(folder, name, bytes);
}
