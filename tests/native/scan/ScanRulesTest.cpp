/*
 * Checks the scan's path rules: which folders below Windows are scanned, which files count as
 * resource assemblies, which library entries are accepted as lying below the Windows folder, how
 * an entry's full path is joined, and how the extension picks a file type and a byte-packed set of
 * types.
 */
#include <gtest/gtest.h>

#include "ScanRules.h"
#include "SystemTypes.h"

TEST(ScanRules, FolderRule) {
  struct Case {
    const char* folder;
    bool allowed;
  } const cases[] = {
      {"", true},
      {"System32", true},
      {"System32\\", true},
      {"System32\\drivers\\", true},
      {"WinSxS\\", false},
      {"winsxs\\x86_microsoft.vc90\\", false},
      {"WINSXS\\Manifests\\", false},
      {"WinSxS", true},  // no backslash: not the side-by-side store
      {"Diagnostics\\system\\", false},
      {"SYSTEM32\\config\\systemprofile\\application data\\microsoft\\cryptneturlcache\\x\\", false},
      {"System32\\config\\systemprofile\\", true},
      {"$NtUninstallKB123$\\", false},
      {"ie8updates\\KB1$", false},
      {"ie8updates\\KB1$\\", true},  // the rule looks at the last character only
      {"Sys$tem32\\", true},
      {"assembly\\GAC_MSIL\\x#y\\", false},
      {"#\\", false},
  };
  // In these cases matching ignores case; WinSxS is excluded only with its backslash, and a folder
  // whose last character is $ or that holds a # is excluded, while a $ inside a name is not.
  for (const Case& c : cases) EXPECT_EQ(IsScanFolderAllowed(c.folder), c.allowed) << c.folder;
}

TEST(ScanRules, ResourceAssembliesInAnyCase) {
  EXPECT_TRUE(IsResourcesLibraryFile("System.Web.Resources.dll"));
  EXPECT_TRUE(IsResourcesLibraryFile("x.RESOURCES.DLL"));
  EXPECT_TRUE(IsResourcesLibraryFile("x.resources.dll.mui"));  // "contains", not "ends with"
  // Without a dot before "resources", the name does not match.
  EXPECT_FALSE(IsResourcesLibraryFile("resources.dll"));
  EXPECT_FALSE(IsResourcesLibraryFile("x.resources.exe"));
}

TEST(ScanRules, EntriesFromTheServerMustStayBelowTheWindowsFolder) {
  struct Case {
    const char* name;
    const char* path;
    bool safe;
  } const cases[] = {
      {"kernel32.dll", "System32\\", true},
      {"notepad.exe", "", true},
      {"a.b.dll", "System32\\drivers\\etc\\", true},
      {"x.dll", "System32\\.\\", true},
      {"x.dll", "...hidden\\", true},  // an ordinary name that begins with dots
      {"..\\evil.dll", "System32\\", false},
      {"evil.dll", "..\\", false},
      {"evil.dll", "System32\\..\\..\\", false},
      {"evil.dll", "System32/../../", false},
      {"evil.dll", "System32\\..", false},
      {"evil.dll", "System32\\...\\", false},
      {"evil.dll", "System32\\. .\\", false},
      {"evil.dll", "\\Program Files\\", false},
      {"evil.dll", "/tmp/", false},
      {"evil.dll", "\\\\server\\share\\", false},
      {"evil.dll", "C:\\Users\\", false},
      {"evil.dll", "D:", false},
      {"sub\\evil.dll", "", false},
      {"sub/evil.dll", "", false},
      {"evil.dll:stream", "", false},
      {"..", "", false},
      {"x..dll", "", false},
  };
  // Accepted are plain names and relative paths, including . segments and names that start with
  // dots. Refused are any .. segment, a segment of only dots and blanks, either kind of slash,
  // rooted, drive or UNC paths, a separator or colon in the name, and two dots in a row in the
  // name.
  for (const Case& c : cases)
    EXPECT_EQ(IsLibraryEntrySafe(c.name, c.path), c.safe) << c.path << " | " << c.name;
}

TEST(ScanRules, FullPathOfAnEntry) {
  EXPECT_EQ(LibraryEntryFullPath("C:\\windows", "System32\\", "a.dll"), "C:\\windows\\System32\\a.dll");
  // A missing trailing backslash on the folder is added.
  EXPECT_EQ(LibraryEntryFullPath("C:\\windows", "System32", "a.dll"), "C:\\windows\\System32\\a.dll");
  EXPECT_EQ(LibraryEntryFullPath("C:\\windows", "", "a.dll"), "C:\\windows\\a.dll");
  // An empty name yields the folder path itself.
  EXPECT_EQ(LibraryEntryFullPath("C:\\windows", "System32\\drivers\\", ""), "C:\\windows\\System32\\drivers\\");
}

TEST(ScanRules, KindFollowsTheExtension) {
  struct Case {
    const char* path;
    TFileType type;
  } const cases[] = {
      {"a.dll", ftDll},      {"a.Dll", ftDll},         {"A.DLL", ftDll},   {"b.drv", ftDrv},
      {"c.FON", ftFon},      {"d.exe", ftExe},         {"e.sys", ftSys},   {"f.ocx", ftNone},
      {"g", ftNone},         {"h.DLL.bak", ftNone},    {"i.", ftNone},     {"C:\\x.dll\\readme", ftNone},
      {"C:\\dir.d\\x.exe", ftExe},
  };
  // Only the last extension counts, compared without case; a dot in a folder name is not taken as
  // an extension.
  for (const Case& c : cases) EXPECT_EQ(FileTypeOfExtension(ExtractFileExt(c.path)), c.type) << c.path;
  EXPECT_EQ(ExtractFileExt("C:\\a.b\\c.DLL"), ".DLL");
  EXPECT_EQ(ExtractFileExt("C:\\a.b\\c"), "");
}

TEST(ScanRules, FileTypeSetsAreBytesOfOrdinalBits) {
  // Each type sets the bit of its ordinal; 0x3E is bits 1 to 5, so ftDll is bit 1 and ftNone, at
  // bit 0, lies outside the full set.
  EXPECT_EQ(kAllSystemFileTypes.ToByte(), 0x3E);
  TFileTypes dllOnly{ftDll};
  EXPECT_EQ(dllOnly.ToByte(), 0x02);
  EXPECT_TRUE(dllOnly.Contains(ftDll));
  EXPECT_FALSE(dllOnly.Contains(ftNone));
  EXPECT_FALSE(kAllSystemFileTypes.Contains(ftNone));
  EXPECT_FALSE(kAllSystemFileTypes.Contains(ftOnlySearchFile));
  EXPECT_EQ(TFileTypes::FromByte(0x3E), kAllSystemFileTypes);
  dllOnly.Include(ftSys);
  // Include and Exclude change the set in place.
  dllOnly.Exclude(ftDll);
  EXPECT_EQ(dllOnly, TFileTypes{ftSys});
}
