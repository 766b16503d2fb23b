/*
 * Checks that the built program is a 32-bit x86 image whose manifest asks for administrator
 * rights, and that the version-resource readers report its fields. Two local helpers read the file
 * directly: one maps the image as data and copies out its manifest resource, and the other walks
 * the DOS and PE headers in the raw bytes to reach the machine field. The tests then run
 * GetFileVersionText and ReadFileVersionInfo on the real executable and on files with no usable
 * resource. They also check that a reused TFileInfo has its old values cleared.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <memory>
#include <string>

#include "BuildPaths.h"
#include "CommFuncLibs.h"
#include "StringConv.h"
#include "TestDir.h"

namespace {

// Deleter for the unique_ptr below, so the mapped image is released on every early return.
struct ModuleFree {
  void operator()(HMODULE m) const { FreeLibrary(m); }
};

std::string ManifestOf(const std::string& exe) {
  // LOAD_LIBRARY_AS_DATAFILE maps the file for resource lookups without running any of its code.
  std::unique_ptr<std::remove_pointer_t<HMODULE>, ModuleFree> image(
      LoadLibraryExW(Widen(exe).c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE));
  if (!image) return "";
  // Resource ID 1 of type 24 is where an executable's own manifest is stored.
  HRSRC res = FindResourceW(image.get(), MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24) /* RT_MANIFEST */);
  if (!res) return "";
  HGLOBAL data = LoadResource(image.get(), res);
  const auto* bytes = static_cast<const char*>(LockResource(data));
  // Resource data is not null-terminated, so the length comes from SizeofResource.
  return bytes ? std::string(bytes, SizeofResource(image.get(), res)) : "";
}

WORD PeMachineOf(const std::string& exe) {
  const std::string bytes = ReadTestFile(exe);
  // A valid image has at least the 0x40-byte DOS header and starts with "MZ"; anything else gives
  // 0, which matches no machine type.
  if (bytes.size() < 0x40 || bytes.compare(0, 2, "MZ") != 0) return 0;
  // Offset 0x3C of the DOS header holds the file offset of the PE signature.
  const uint32_t peOffset = *reinterpret_cast<const uint32_t*>(bytes.data() + 0x3C);
  // Needs room for the 4-byte "PE\0\0" signature plus the 2-byte machine field that follows it.
  if (peOffset + 6 > bytes.size() || bytes.compare(peOffset, 4, std::string("PE\0\0", 4)) != 0) return 0;
  return *reinterpret_cast<const WORD*>(bytes.data() + peOffset + 4);
}

}  // namespace

TEST(ProgramImage, Is32BitAndAsksForAdministrator) {
  const std::string exe = KorvaneExePath();
  ASSERT_TRUE(TestFileExists(exe)) << exe;
  EXPECT_EQ(PeMachineOf(exe), IMAGE_FILE_MACHINE_I386);
  const std::string manifest = ManifestOf(exe);
  EXPECT_NE(manifest.find("level=\"requireAdministrator\""), std::string::npos) << manifest;
}

TEST(FileVersionInfo, ReadsTheProgramsOwnResource) {
  const std::string exe = KorvaneExePath();
  EXPECT_EQ(GetFileVersionText(exe), "6.0.0.1");

  TFileInfo info;
  info.Comments = "stale";
  // The third argument names a string key whose value lands in UserDefineValue.
  ASSERT_TRUE(ReadFileVersionInfo(exe, info, "ProductName"));
  EXPECT_EQ(info.CommpanyName, "Velmora");
  EXPECT_EQ(info.FileVersion, "6.0.0.1");
  EXPECT_EQ(info.InternalName, "Korvane");
  EXPECT_EQ(info.OriginalFileName, "Korvane.exe") << "the resource spells it OriginalFilename";
  EXPECT_EQ(info.ProductVersion, "6.0.0.1");
  EXPECT_EQ(info.LegalTrademarks, "") << "absent from the resource";
  // The "stale" value set above must not survive the read.
  EXPECT_EQ(info.Comments, "") << "a reused record is cleared";
  EXPECT_EQ(info.UserDefineValue, "Korvane");
  EXPECT_EQ(info.VsFixedFileInfo.dwSignature, 0xFEEF04BDu);
  // The most significant word holds the major version in its high half, so 6.0 becomes 0x00060000;
  // the least significant word holds 0.1.
  EXPECT_EQ(info.VsFixedFileInfo.dwFileVersionMS, 0x00060000u);
  EXPECT_EQ(info.VsFixedFileInfo.dwFileVersionLS, 0x00000001u);
  EXPECT_EQ(info.VsFixedFileInfo.dwFileType, static_cast<DWORD>(VFT_APP));

  // A key that is not in the resource still returns true and leaves UserDefineValue empty.
  ASSERT_TRUE(ReadFileVersionInfo(exe, info, "NoSuchName"));
  EXPECT_EQ(info.UserDefineValue, "");
}

TEST(FileVersionInfo, FilesWithoutResourceGiveFalseAndEmptyFields) {
  TestDir dir;
  ASSERT_TRUE(WriteTestFile(dir / "plain.dll", "not a program at all"));
  // The first 1024 bytes of the real program, so its headers are present but its resources are cut
  // off.
  ASSERT_TRUE(WriteTestFile(dir / "truncated.exe", ReadTestFile(KorvaneExePath()).substr(0, 1024)));
  for (const std::string& file :
       {dir / "plain.dll", dir / "truncated.exe", dir / "missing.dll", std::string()}) {
    TFileInfo info;
    info.FileVersion = "stale";
    // The empty path and the missing file are refused in the same way as the unreadable ones.
    EXPECT_FALSE(ReadFileVersionInfo(file, info, "ProductName")) << file;
    EXPECT_EQ(info.FileVersion, "") << file;
    EXPECT_EQ(GetFileVersionText(file), "") << file;
  }
}
