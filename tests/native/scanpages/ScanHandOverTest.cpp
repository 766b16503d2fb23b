// What the scan pages hand the repair window, and the address of a
// finding's page on the DLL information site.
#include <gtest/gtest.h>

#include "ScanHandOver.h"

TEST(ScanHandOver, PlacesOfAFinding) {
  struct Case {
    TScanType type;
    const char* folder;
    const char* name;
    const char* url;
    const char* save;
    const char* dest;
  } const cases[] = {
      {stSystemFile, "System32\\drivers\\", "x.sys", "http://h:1/Win 7/System32/drivers/x.sys",
       "C:\\K\\DownLoad\\SoftwareUpdate\\System32\\drivers\\", "C:\\windows\\System32\\drivers\\"},
      {stSystemFile, "", "a.dll", "http://h:1/Win 7/a.dll", "C:\\K\\DownLoad\\SoftwareUpdate\\", "C:\\windows\\"},
      // A folder stored without its backslash still names the folder, not a joined file name.
      {stSystemFile, "SysWOW64", "c.dll", "http://h:1/Win 7/SysWOW64/c.dll",
       "C:\\K\\DownLoad\\SoftwareUpdate\\SysWOW64\\", "C:\\windows\\SysWOW64\\"},
      {stCustomFile, "Games\\", "g.dll", "http://h:1/Win 7/Games/g.dll", "C:\\K\\DownLoad\\SoftwareUpdate\\",
       "C:\\K\\DownLoad\\SoftwareUpdate\\"},
  };
  for (const Case& c : cases) {
    for (const char* windows : {"C:\\windows", "C:\\windows\\"}) {
      const TRepairPlace p = RepairPlaceOf("http://h:1/", "Win 7", windows, "C:\\K\\", c.type, c.folder, c.name);
      EXPECT_EQ(p.DownLoadUrl, c.url) << c.name;
      EXPECT_EQ(p.SavePath, c.save) << c.name;
      EXPECT_EQ(p.DestPath, c.dest) << c.name;
    }
  }
}

TEST(ScanHandOver, MoreInformationAddressEncodesEveryValueAsUtf8) {
  EXPECT_EQ(DllInfoAddress("http://h:1", "System32\\", "a b&c=d#e.dll", "Windows 7 Ultimate"),
            "http://h:1/dll-info.aspx?szFilePath=System32%5C&szFileName=a%20b%26c%3Dd%23e.dll"
            "&szOperationSys=Windows%207%20Ultimate");
  // Trailing slashes of the configured site do not double; non-ASCII names go as UTF-8 bytes.
  EXPECT_EQ(DllInfoAddress("http://h:1/", "", "\xC3\xA9t\xC3\xA9.dll", "W"),
            "http://h:1/dll-info.aspx?szFilePath=&szFileName=%C3%A9t%C3%A9.dll&szOperationSys=W");
  EXPECT_EQ(PercentEncode("AZaz09-_.~/+%"), "AZaz09-_.~%2F%2B%25");
}
