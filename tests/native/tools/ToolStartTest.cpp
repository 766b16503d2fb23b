// The tools page's decisions that need no system: which road a click takes
// when a file, a registry value or an expansion is missing, and where the
// icons sit. The command line of every tool is checked under Wine.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "ToolGrid.h"
#include "ToolStart.h"

namespace {

// A system with a few files and registry values; references expand to C:\WIN.
struct FakeSystem {
  std::set<std::string> files;
  std::map<std::string, std::string> machine;
  bool expands = true;

  TToolEnvironment Environment() {
    TToolEnvironment env;
    env.ExpandPath = [this](const std::string& path) -> std::string {
      if (!expands) return "";
      std::string out = path;
      for (const auto& [ref, value] : {std::pair{"%SystemRoot%", "C:\\WIN"}, std::pair{"%SystemDrive%", "C:"}})
        if (out.rfind(ref, 0) == 0) out = value + out.substr(std::string(ref).size());
      return out;
    };
    env.ReadMachineString = [this](const std::string& path, std::string& value) {
      auto it = machine.find(path);
      if (it == machine.end()) return false;
      value = it->second;
      return true;
    };
    env.FileExists = [this](const std::string& path) { return files.count(path) != 0; };
    return env;
  }
};

const std::string kMsconfigValue = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\MSCONFIG.EXE\\";

TEST(ToolStart, MissingProgramsGiveTheMessageWithTheExpandedPath) {
  FakeSystem system;
  const TToolEnvironment env = system.Environment();
  EXPECT_EQ(PlanToolStart(ttWinUpdate, false, env).Path, "C:\\WIN\\system32\\wupdmgr.exe");
  EXPECT_EQ(PlanToolStart(ttWinUpdate, true, env).Path, "C:\\WIN\\System32\\control.exe");
  EXPECT_EQ(PlanToolStart(ttSysRestore, true, env).Path, "C:\\WIN\\System32\\sdclt.exe");
  for (TToolType tool : {ttWinUpdate, ttSysRestore, ttServices, ttIEClean})
    for (bool vistaOr7 : {false, true})
      EXPECT_EQ(PlanToolStart(tool, vistaOr7, env).Kind, TToolStartKind::MissingFile) << int(tool);

  // An expansion that is no drive path names an empty path.
  system.expands = false;
  const TToolStart start = PlanToolStart(ttRegedit, false, env);
  EXPECT_EQ(start.Kind, TToolStartKind::MissingFile);
  EXPECT_EQ(start.Path, "");
}

TEST(ToolStart, SystemConfigurationComesFromTheRegistryOutsideVistaAnd7) {
  FakeSystem system;
  const TToolEnvironment env = system.Environment();
  // No value: nothing at all, not even a message.
  EXPECT_EQ(PlanToolStart(ttSysConfig, false, env), TToolStart{});

  system.machine[kMsconfigValue] = "D:\\Tools\\msconfig.exe";
  TToolStart start = PlanToolStart(ttSysConfig, false, env);
  EXPECT_EQ(start.Kind, TToolStartKind::MissingFile);
  EXPECT_EQ(start.Path, "D:\\Tools\\msconfig.exe");

  system.files.insert("D:\\Tools\\msconfig.exe");
  start = PlanToolStart(ttSysConfig, false, env);
  EXPECT_EQ(start.Kind, TToolStartKind::RunProcess);
  EXPECT_EQ(start.Folder, "D:\\Tools");
  EXPECT_FALSE(start.Blocking);
  EXPECT_EQ(start.ShowCommand, kShow);

  // Vista and 7 take the system folder's program whatever the registry says.
  EXPECT_EQ(PlanToolStart(ttSysConfig, true, env).Path, "C:\\WIN\\System32\\msconfig.exe");
}

TEST(ToolStart, ExtensionsAreMatchedWithoutRegardToCase) {
  FakeSystem system;
  system.machine[kMsconfigValue] = "C:\\WIN\\Panel.CPL";
  system.files.insert("C:\\WIN\\Panel.CPL");
  TToolStart start = PlanToolStart(ttSysConfig, false, system.Environment());
  EXPECT_EQ(start.Kind, TToolStartKind::CommandLine);
  EXPECT_EQ(start.CommandLine, "rundll32.exe shell32.dll,Control_RunDLL \"Panel.CPL\"");

  system.machine[kMsconfigValue] = "C:\\WIN\\my.tools\\Snap.Msc";
  system.files.insert("C:\\WIN\\my.tools\\Snap.Msc");
  start = PlanToolStart(ttSysConfig, false, system.Environment());
  EXPECT_EQ(start.CommandLine, "C:\\WIN\\system32\\mmc.exe \"C:\\WIN\\my.tools\\Snap.Msc\"");

  // A dot in a folder name is no extension.
  system.machine[kMsconfigValue] = "C:\\WIN\\x.msc\\tool";
  system.files.insert("C:\\WIN\\x.msc\\tool");
  EXPECT_EQ(PlanToolStart(ttSysConfig, false, system.Environment()).Kind, TToolStartKind::RunProcess);
}

TEST(ToolStart, VistaAnd7AreNT60And61Only) {
  EXPECT_TRUE(ToolsUseVista7Cases(2, 6, 0));
  EXPECT_TRUE(ToolsUseVista7Cases(2, 6, 1));
  EXPECT_FALSE(ToolsUseVista7Cases(2, 5, 1));  // XP
  EXPECT_FALSE(ToolsUseVista7Cases(2, 5, 2));  // XP x64, 2003
  EXPECT_FALSE(ToolsUseVista7Cases(2, 6, 2));  // 8 and later
  EXPECT_FALSE(ToolsUseVista7Cases(1, 6, 1));  // not NT
}

TEST(ToolGrid, TwoColumnsOfSevenAndOnlyIconsReact) {
  std::vector<TToolCell> cells;
  for (int i = 0; i < kToolCount; ++i) cells.push_back(ToolCellAt(i, 700));
  EXPECT_EQ(cells[0].IconRect, (TLayoutRect{16, 15, 64, 63}));
  EXPECT_EQ(cells[0].TitleRect, (TLayoutRect{69, 15, 334, 30}));
  EXPECT_EQ(cells[0].DescriptionRect, (TLayoutRect{69, 30, 334, 63}));
  EXPECT_EQ(cells[6].IconRect.Top, 375);
  EXPECT_EQ(cells[7].IconRect, (TLayoutRect{366, 15, 414, 63}));
  EXPECT_EQ(cells[13].TitleRect.Right, 684);

  EXPECT_EQ(ToolIconAt(cells, 16, 15), 0);
  EXPECT_EQ(ToolIconAt(cells, 63, 62), 0);
  EXPECT_EQ(ToolIconAt(cells, 64, 30), -1);   // past the icon
  EXPECT_EQ(ToolIconAt(cells, 100, 20), -1);  // the title
  EXPECT_EQ(ToolIconAt(cells, 100, 50), -1);  // the description
  EXPECT_EQ(ToolIconAt(cells, 40, 70), -1);   // between rows
  EXPECT_EQ(ToolIconAt(cells, 390, 400), 13);
}

}  // namespace
