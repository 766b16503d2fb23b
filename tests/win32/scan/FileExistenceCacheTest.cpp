/*
 * Checks that TFileExistenceCache, given a folder and a name, answers exactly as RedirFileExists
 * does for the joined path. The first test checks case, short names, trailing dots and spaces,
 * wildcards, device names, folders, missing and very long folders, and the System32/SysWOW64
 * split. The second pins UpcaseFileName's case folding beyond ASCII. The third lists a 700-file
 * folder to show the cache's idle callback runs while redirection is in effect.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include "CommFuncLibs.h"
#include "FileExistenceCache.h"
#include "ReDirFunc.h"
#include "ScanTestSupport.h"
#include "StringConv.h"

// The listing must answer exactly as one query per file would.
TEST(FileExistenceCache, AgreesWithADirectQuery) {
  WindowsTestFolder folder;
  folder.AddFile("plain.dll");
  folder.AddFile("\xC3\xA9t\xC3\xA9.dll");  // été.dll
  folder.AddFile("a long file name.dll");
  folder.AddFile("nodot");
  ASSERT_TRUE(CreateDirectoryW(Widen(folder.Full() + "adir.dll").c_str(), nullptr));
  // Each file exists in only one of the two system folders, so the cases that look for it through
  // the other folder check that the cache sees the same folder as the direct query.
  SystemFile only64("System32\\", UniqueName("k64", ".dll"));
  SystemFile only32("SysWOW64\\", UniqueName("k32", ".dll"));

  const std::string dir = folder.Full();
  const std::string sys32 = GetWindowsFolder() + "\\System32\\";
  const std::string wow64 = GetWindowsFolder() + "\\SysWOW64\\";
  // Adding 241 characters to the test folder brings the full path to at least 250 characters, near
  // the 260-character MAX_PATH limit.
  const std::string longFolder = dir + std::string(240, 'x') + "\\";
  struct Case {
    std::string folder;
    std::string name;
  } const cases[] = {
      {dir, "plain.dll"},
      {dir, "PLAIN.DLL"},
      {dir, "plain.dl"},
      {dir, "\xC3\x89T\xC3\x89.DLL"},  // ÉTÉ.DLL
      {dir, "a long file name.dll"},
      {dir, "ALONGF~1.DLL"},
      {dir, "nodot"},
      {dir, "plain.dll."},
      {dir, "plain.dll "},
      {dir, "adir.dll"},
      {dir, "pl*n.dll"},
      {dir, "nul"},
      {dir, ""},
      {dir + "missing-folder\\", "plain.dll"},
      {longFolder, "plain.dll"},
      {sys32, only64.Name()},
      {sys32, only32.Name()},
      {wow64, only32.Name()},
      {wow64, only64.Name()},
      {sys32, "kernel32.dll"},
      {sys32, "KERNEL32.DLL"},
      {sys32, "no-such-korvane.dll"},
  };
  // One cache serves every case, so a folder listed for an earlier case is reused by later ones.
  TFileExistenceCache cache;
  int found = 0;
  for (const Case& c : cases) {
    const std::string full = c.folder + c.name;
    // The direct query is the reference answer; found counts the cases that exist, so a cache that
    // always said false would still fail the check after the loop.
    const bool direct = RedirFileExists(full);
    found += direct;
    EXPECT_EQ(cache.FileExists(c.folder, c.name, full), direct) << full;
  }
  EXPECT_GE(found, 7) << "the table must hold files that exist";
}

TEST(FileExistenceCache, ComparesNamesAsTheSystemDoes) {
  // Lookups use upcased names, so folding has to cover non-ASCII letters too, as the Latin and
  // Greek pairs require.
  EXPECT_EQ(UpcaseFileName(L"kernel32.dll"), L"KERNEL32.DLL");
  EXPECT_EQ(UpcaseFileName(L"\u00e9t\u00e9"), L"\u00c9T\u00c9");
  EXPECT_EQ(UpcaseFileName(L"\u03b1\u03b2"), L"\u0391\u0392");
}

// A large folder's listing gives the caller its idle time while it is
// taken, with redirection as the program has it, and still answers rightly.
TEST(FileExistenceCache, LargeFolderListingGivesIdleTimeWithRedirectionOn) {
  WindowsTestFolder folder;
  const int files = 700;
  for (int i = 0; i < files; ++i) folder.AddFile("f" + std::to_string(i) + ".dll");
  SystemFile only32("SysWOW64\\", UniqueName("idle32", ".dll"));
  const std::wstring through32 = Widen(GetWindowsFolder() + "\\System32\\" + only32.Name());

  int idles = 0, redirectedIdles = 0;
  // On each idle call the callback looks up only32 through the System32 path; that file lives only
  // in SysWOW64, so it is seen only if redirection is on at that moment.
  TFileExistenceCache cache([&] {
    ++idles;
    // Redirected, System32 shows the 32-bit folder.
    redirectedIdles += GetFileAttributesW(through32.c_str()) != INVALID_FILE_ATTRIBUTES;
  });
  const std::string dir = folder.Full();
  // Probes every 50th file, 14 names from F0.DLL to F650.DLL, in upper case so that matching must
  // ignore case.
  for (int i = 0; i < files; i += 50) {
    const std::string name = "F" + std::to_string(i) + ".DLL";
    EXPECT_TRUE(cache.FileExists(dir, name, dir + name)) << name;
  }
  // The created names run from f0.dll to f699.dll, so f700.dll is one past the end.
  EXPECT_FALSE(cache.FileExists(dir, "f700.dll", dir + "f700.dll"));
  // 700 / 256 is 2 in integer division, so the listing must yield at least twice.
  EXPECT_GE(idles, files / 256);
  EXPECT_EQ(redirectedIdles, idles);
}
