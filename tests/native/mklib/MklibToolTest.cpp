// korvane-mklib run as a program on folders laid out like a Wine prefix's
// Windows folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <regex>

#include "ImageBuilder.h"
#include "../../../tools/formats/LibraryDocument.h"  // not the scan engine's header of that name
#include "TempFolder.h"
#include "ZlibData.h"

namespace {

// This is the built tool, run as a separate process.
const std::string kTool = std::string(KORVANE_NATIVE_BIN_DIR) + "/bin/korvane-mklib";
const char kEdition[] = "Windows 7 Ultimate Edition Service Pack 1 64-bit";

// Inflation is capped at 64 MiB. Failures are recorded as test failures, and an empty Library is
// returned so that later checks fail instead of crashing.
korvane::Library ReadLibrary(const std::string& path) {
  const auto xml = korvane::InflateZlib(ReadFile(path), 64 << 20);
  EXPECT_TRUE(xml.data) << xml.error;
  const auto read = korvane::ReadLibraryXml(xml.data.value_or(""));
  EXPECT_TRUE(read.library) << read.error;
  return read.library.value_or(korvane::Library{});
}

// Paths use backslashes with a trailing one, and "" stands for files right in the Windows folder.
const korvane::LibraryEntry* Find(const korvane::Library& lib, const std::string& path, const std::string& name) {
  for (const auto& e : lib.entries)
    if (e.filePath == path && e.fileName == name) return &e;
  return nullptr;
}

}  // namespace

TEST(MklibTool, DescribesEveryFileAsWindowsShowsIt) {
  TempFolder dir;
  const std::string windows = dir / "drive_c/windows";
  // The two kernel32.dll copies differ in image kind (PE32+ and PE32) and in version, so each
  // entry can be matched to its own file.
  const std::string dll = BuildPe(true, {{0x0409, SerializeWide(StandardVersion({{"FileVersion", u"6.1.7601.1"}}))}});
  ASSERT_TRUE(WriteFile(windows + "/win.ini", "[windows]\r\n"));
  ASSERT_TRUE(WriteFile(windows + "/system32/kernel32.dll", dll));
  ASSERT_TRUE(WriteFile(windows + "/system32/drivers/etc/hosts", "127.0.0.1 localhost\n"));
  ASSERT_TRUE(WriteFile(windows + "/syswow64/kernel32.dll", BuildPe(false, {{0x0409, SerializeWide(StandardVersion({{"FileVersion", u"6.1.7601.2"}}))}})));
  ASSERT_TRUE(WriteFile(windows + "/Fonts/system32/x.fon", "not an image"));
  ASSERT_TRUE(WriteFile(windows + "/empty.dat", ""));
  // The link points outside the folder, and the tool must leave it out and report the count on
  // stderr.
  ASSERT_EQ(symlink("/etc/passwd", (windows + "/link.txt").c_str()), 0);

  const ProcessResult run =
      RunProgram(kTool, {"build", "--system", kEdition, "--version", "12", windows, dir / "out.DAT"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(run.err.find("1 symbolic links left out"), std::string::npos) << run.err;

  const korvane::Library lib = ReadLibrary(dir / "out.DAT");
  EXPECT_EQ(lib.system, kEdition);
  EXPECT_EQ(lib.version, 12);
  // Six entries: win.ini, both kernel32.dll copies, hosts, x.fon and empty.dat. The link is not
  // one of them.
  EXPECT_EQ(lib.entries.size(), 6u);
  // The lowercase folders system32 and syswow64 must be listed under the spellings "System32\" and
  // "SysWOW64\".
  const auto* k64 = Find(lib, "System32\\", "kernel32.dll");
  const auto* k32 = Find(lib, "SysWOW64\\", "kernel32.dll");
  ASSERT_TRUE(k64 && k32);
  EXPECT_EQ(k64->fileVer, "6.1.7601.1");
  EXPECT_EQ(k32->fileVer, "6.1.7601.2");
  EXPECT_EQ(k64->fileSize, static_cast<int64_t>(dll.size()));
  // The creation time must have the same shape that FormatXmlDate produces.
  EXPECT_TRUE(std::regex_match(k64->creationTime, std::regex(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3})")));
  ASSERT_TRUE(Find(lib, "", "win.ini"));
  // An empty file is still listed, with size 0.
  EXPECT_EQ(Find(lib, "", "empty.dat")->fileSize, 0);
  EXPECT_TRUE(Find(lib, "System32\\drivers\\etc\\", "hosts"));
  EXPECT_TRUE(Find(lib, "Fonts\\system32\\", "x.fon")) << "only folders right below Windows are respelt";
  EXPECT_FALSE(Find(lib, "", "link.txt"));
}

TEST(MklibTool, CompressesAndPrintsDataFiles) {
  TempFolder dir;
  const std::string xml = "<?xml version=\"1.0\"?>\n<GameDll><Game name=\"d3dx9_43.dll\" url=\"DirectX/d3dx9_43.dll\"/></GameDll>\n";
  ASSERT_TRUE(WriteFile(dir / "games.xml", xml));
  ASSERT_EQ(RunProgram(kTool, {"compress", dir / "games.xml", dir / "GameDll.Dat"}).exitCode, 0);
  // The data file must inflate back to the exact input bytes, and print must give them back
  // unchanged.
  EXPECT_EQ(korvane::InflateZlib(ReadFile(dir / "GameDll.Dat"), 1 << 20).data, xml);
  const ProcessResult printed = RunProgram(kTool, {"print", dir / "GameDll.Dat"});
  EXPECT_EQ(printed.exitCode, 0);
  EXPECT_EQ(printed.out, xml);
}

TEST(MklibTool, RefusesBadInputWithoutLeavingFiles) {
  TempFolder dir;
  ASSERT_TRUE(WriteFile(dir / "bad.xml", "<open><tag></open>"));
  ASSERT_TRUE(WriteFile(dir / "bad.Dat", "\x78\x9c garbage"));
  struct Case {
    const char* name;
    std::vector<std::string> args;
    int exitCode;
  } cases[] = {
      {"malformed XML", {"compress", dir / "bad.xml", dir / "out.Dat"}, 1},
      {"corrupt data file", {"print", dir / "bad.Dat", dir / "out.Dat"}, 1},
      {"missing folder", {"build", "--system", kEdition, dir / "nowhere", dir / "out.Dat"}, 1},
      {"no edition name", {"build", dir.Path(), dir / "out.Dat"}, 2},
      {"bad version", {"build", "--system", kEdition, "--version", "x", dir.Path(), dir / "out.Dat"}, 2},
      {"unknown command", {"frobnicate"}, 2},
  };
  for (const Case& c : cases) {
    const ProcessResult run = RunProgram(kTool, c.args);
    EXPECT_EQ(run.exitCode, c.exitCode) << c.name << ": " << run.err;
    // Every refusal must explain itself on stderr.
    EXPECT_FALSE(run.err.empty()) << c.name;
  }
  // out.Dat is shared by all the cases above, so no refused run may leave any content in it.
  EXPECT_TRUE(ReadFile(dir / "out.Dat").empty());
}
