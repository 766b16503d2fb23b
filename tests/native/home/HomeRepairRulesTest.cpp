// Where the home page's repair fetches a file from and puts it.
#include <gtest/gtest.h>

#include "HomeRepairRules.h"

namespace {

// A row with only a name and a path; the cases set nothing else.
TDllErrorInfo Row(const char* name, const char* path) {
  TDllErrorInfo r;
  r.FileName = name;
  r.FilePath = path;
  return r;
}

}  // namespace

TEST(HomeRepairRules, TargetAndAddress) {
  struct Case {
    const char* path;
    const char* name;
    const char* target;
    const char* url;
  } const cases[] = {
      {"System32\\", "a b.dll", "C:\\windows\\System32\\a b.dll",
       "http://h:1/Windows%207%20Ultimate/System32/a%20b.dll"},
      {"System32\\drivers\\", "x.sys", "C:\\windows\\System32\\drivers\\x.sys",
       "http://h:1/Windows%207%20Ultimate/System32/drivers/x.sys"},
      {"", "win.ini.exe", "C:\\windows\\win.ini.exe", "http://h:1/Windows%207%20Ultimate/win.ini.exe"},
      {"SysWOW64", "c.dll", "C:\\windows\\SysWOW64\\c.dll", "http://h:1/Windows%207%20Ultimate/SysWOW64/c.dll"},
      {"Fonts\\", "é.fon", "C:\\windows\\Fonts\\é.fon", "http://h:1/Windows%207%20Ultimate/Fonts/%C3%A9.fon"},
      // A name is sent as its UTF-8 bytes, as URIs are, never as UTF-16 units.
      {"System32\\zh-CN\\", "中.dll", "C:\\windows\\System32\\zh-CN\\中.dll",
       "http://h:1/Windows%207%20Ultimate/System32/zh-CN/%E4%B8%AD.dll"},
  };
  for (const Case& c : cases) {
    // The target is the Windows folder, a backslash, the row's path and its name; a path with no
    // trailing backslash, such as SysWOW64, still gets one.
    EXPECT_EQ(HomeTargetPath("C:\\windows", Row(c.name, c.path)), c.target);
    // The address is the base, the percent-encoded edition, then the path and name with
    // backslashes turned into slashes and spaces into %20.
    EXPECT_EQ(HomeDownloadUrl("http://h:1/", "Windows 7 Ultimate", Row(c.name, c.path)), c.url);
  }
  // The file being received takes the target name with .kvpart added.
  EXPECT_EQ(HomeReceivingPath("C:\\windows\\a.dll"), "C:\\windows\\a.dll.kvpart");
}

TEST(HomeRepairRules, ShownPercentClimbsInSteps) {
  TDownLoadInfo info;
  info.CurrentPercent = 0.035;
  int steps = 0;
  while (ClimbShownPercent(info)) ++steps;
  EXPECT_EQ(steps, 4);
  EXPECT_EQ(ShownPercent(info), 4);
  info.CurrentPercent = 1.0;
  while (ClimbShownPercent(info)) ++steps;
  // From 4 to 100 takes 96 more steps, 100 in all.
  EXPECT_EQ(steps, 100);  // never more than one step per percent
  EXPECT_EQ(ShownPercent(info), 100);
  info.CurrentPercent = -1.0;
  // A falling current percent does not move the shown one back down.
  EXPECT_FALSE(ClimbShownPercent(info));
  TDownLoadInfo none;
  EXPECT_EQ(ShownPercent(none), 0);
}

TEST(HomeRepairRules, StatusColumnOfEachRowState) {
  TDownLoadInfo info;
  // A row in the default state shows nothing in the status column.
  EXPECT_EQ(RowStatusText(info, "Fixing ", "Not repaired"), "");
  info.Status = dlsPlaying;
  info.PriorPercent = 0.42;
  // While playing, the prefix is followed by PriorPercent as a whole percent: 0.42 gives 42%.
  EXPECT_EQ(RowStatusText(info, "Fixing ", "Not repaired"), "Fixing 42%");
  info.Status = dlsFailer;
  EXPECT_EQ(RowStatusText(info, "Fixing ", "Not repaired"), "Not repaired");
  info.Status = dlsSuccess;
  EXPECT_EQ(RowStatusText(info, "Fixing ", "Not repaired"), "");
}
