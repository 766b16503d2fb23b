// The system tools page under Wine: what each of the fourteen icons starts,
// with Windows 7 version data (Wine's own, through the page) and with XP
// version data, against real files and the real registry; the missing-file
// message; and one real start of a tool Wine has.
#include <gtest/gtest.h>

#include <windows.h>
#include <tlhelp32.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "CommFuncLibs.h"
#include "LaunchRecorder.h"
#include "PageArea.h"
#include "POPaintBox.h"
#include "PromptRecorder.h"
#include "RegistryValue.h"
#include "ScopedEnv.h"
#include "StringConv.h"
#include "ToolFrm.h"
#include "ToolRun.h"
#include "UniqueHandle.h"
#include "WindowDriver.h"

namespace {

// The App Paths entry the XP plan for ttSysConfig reads. The first test points it at the fake
// Tools folder, and the missing-file test removes it.
const std::string kMsconfigValue = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\MSCONFIG.EXE\\";

// A registry string value set for one test and put back afterwards.
class ScopedMachineString {
 public:
  // Remembers whether the value existed, and its old text, before overwriting it. The destructor
  // then either writes the old text back or deletes the value.
  ScopedMachineString(const std::string& path, const std::string& value) : path_(path) {
    had_ = RegReadStringValue(HKEY_LOCAL_MACHINE, path, old_);
    RegWriteStringValue(HKEY_LOCAL_MACHINE, path, value);
  }
  ~ScopedMachineString() {
    if (had_)
      RegWriteStringValue(HKEY_LOCAL_MACHINE, path_, old_);
    else
      RegDeleteValueByPath(HKEY_LOCAL_MACHINE, path_);
  }

 private:
  std::string path_;
  bool had_ = false;
  std::string old_;
};

class ToolPageTest : public PageAreaTest {
 protected:
  void SetUp() override {
    // msgFileLose is the format of the missing-file message checked later; lblRegedit_Title is the
    // title checked in OnlyTheIconsReact.
    MakeArea("<AppName Text=\"Korvane\"/>", "[TFormTool]\nmsgFileLose=Not found: %s\nlblRegedit_Title=Registry Editor\n");
  }
  TFormTool& OpenPage() { return PageAreaTest::OpenPage<TFormTool>(mftMsTools); }
  // The centre of a tool's icon.
  static POINT IconCentre(const TFormTool& page, TToolType tool) {
    for (const TToolDrawItem& item : page.ToolDrawList())
      if (item.ToolType == tool)
        return {(item.Cell.IconRect.Left + item.Cell.IconRect.Right) / 2,
                (item.Cell.IconRect.Top + item.Cell.IconRect.Bottom) / 2};
    return {-1, -1};
  }
};

// Every program the table and the Vista/7 cases name, below a Windows
// folder of the test's own (%SystemRoot% and %SystemDrive% point there).
class FakeWindowsFolder {
 public:
  // Members are initialised in declaration order: dir_, then root_, then the two variables. That
  // order is what lets root_ and the variables be built from dir_.
  FakeWindowsFolder()
      : root_(dir_ / "Windows"), root_var_(L"SystemRoot", Widen(root_)), drive_var_(L"SystemDrive", Widen(dir_ / "Drive")) {
    // Each program only needs to exist, so every file holds just two bytes. Names keep the case
    // used by the expected strings.
    for (const char* file : {"system32\\Cleanmgr.exe", "regedit.exe", "system32\\wscui.cpl", "system32\\inetcpl.cpl",
                             "system32\\ntbackup.exe", "system32\\compmgmt.msc", "system32\\dfrg.msc",
                             "system32\\wupdmgr.exe", "System32\\appwiz.cpl", "system32\\restore\\rstrui.exe",
                             "system32\\Services.msc", "system32\\gpedit.msc", "System32\\sdclt.exe",
                             "System32\\control.exe", "System32\\dfrgui.exe", "System32\\msconfig.exe",
                             "Tools\\msconfig.exe"})
      WriteTestFile(root_ + "\\" + file, "MZ");
    // msinfo32.exe is found under %SystemDrive%, not %SystemRoot%, so it gets its own path.
    WriteTestFile(dir_ / "Drive\\Program Files\\Common Files\\Microsoft Shared\\MSInfo\\msinfo32.exe", "MZ");
  }
  const std::string& Root() const { return root_; }
  std::string Drive() const { return dir_ / "Drive"; }

 private:
  TestDir dir_;
  std::string root_;
  ScopedEnv root_var_;
  ScopedEnv drive_var_;
};

// Flattens a recorded launch into one string, so a single EXPECT_EQ compares every field. Process
// runs show the wait mode, and shell starts put the folder in brackets, so an empty folder reads
// as "[]". Kinds outside the three give "?".
std::string Describe(const LaunchRequest& r) {
  switch (r.Kind) {
    case TLaunchKind::lkRunProcess:
      return "run " + r.Program + " [" + r.Parameters + "] in " + r.Folder +
             (r.Wait == TRunWait::rwBlocking ? " blocking" : " waiting") + " show " + std::to_string(r.ShowCommand);
    case TLaunchKind::lkShellExecute:
      return "shell " + r.Verb + " " + r.Program + " [" + r.Parameters + "] in [" + r.Folder + "] show " +
             std::to_string(r.ShowCommand);
    case TLaunchKind::lkCommandLine:
      return "command " + r.CommandLine + " (" + r.Program + ") show " + std::to_string(r.ShowCommand);
  }
  return "?";
}

TEST_F(ToolPageTest, EveryToolStartsItsProgramOnWindows7AndXP) {
  FakeWindowsFolder windows;
  const std::string R = windows.Root() + "\\";
  // Prefix for MMC snap-ins, ending with the opening quote around the .msc path.
  const std::string mmc = "command " + R + "system32\\mmc.exe \"";
  // rundll prefix for control-panel applets. For example, cpl + "wscui.cpl" + rundll reads:
  // command rundll32.exe shell32.dll,Control_RunDLL "wscui.cpl" (R system32\rundll32.exe) show 1.
  const std::string cpl = "command rundll32.exe shell32.dll,Control_RunDLL \"";
  const std::string rundll = "\" (" + R + "system32\\rundll32.exe) show 1";
  // Points the App Paths value at the fake Tools copy, so the XP plan for ttSysConfig finds
  // R\Tools\msconfig.exe.
  ScopedMachineString msconfig(kMsconfigValue, R + "Tools\\msconfig.exe");
  struct Case {
    TToolType tool;
    std::string xp;
    std::string win7;  // empty: as on XP
  } const cases[] = {
      {ttDiskClean, "run " + R + "system32\\Cleanmgr.exe [] in " + R + "system32 waiting show 5", ""},
      {ttRegedit, "run " + R + "regedit.exe [] in " + windows.Root() + " waiting show 5", ""},
      {ttWinSecurity, cpl + "wscui.cpl" + rundll, ""},
      {ttIEClean, cpl + "inetcpl.cpl" + rundll, ""},
      {ttSysBackup, "run " + R + "system32\\ntbackup.exe [] in " + R + "system32 waiting show 5",
       "run " + R + "System32\\sdclt.exe [] in " + R + "System32 blocking show 1"},
      {ttComputeMgr, mmc + R + "system32\\compmgmt.msc\" (" + R + "system32\\mmc.exe) show 1", ""},
      {ttSysInfo,
       "run " + windows.Drive() + "\\Program Files\\Common Files\\Microsoft Shared\\MSInfo\\msinfo32.exe [] in " +
           windows.Drive() + "\\Program Files\\Common Files\\Microsoft Shared\\MSInfo waiting show 5",
       ""},
      {ttDiskDfrg, mmc + R + "system32\\dfrg.msc\" (" + R + "system32\\mmc.exe) show 1",
       "shell OPEN " + R + "System32\\dfrgui.exe [] in [] show 1"},
      {ttSysConfig, "run " + R + "Tools\\msconfig.exe [] in " + R + "Tools waiting show 5",
       "shell OPEN " + R + "System32\\msconfig.exe [] in [] show 1"},
      {ttWinUpdate, "run " + R + "system32\\wupdmgr.exe [] in " + R + "system32 waiting show 5",
       "shell OPEN " + R + "System32\\control.exe [/name Microsoft.WindowsUpdate] in [] show 1"},
      {ttUninstall, cpl + "appwiz.cpl" + rundll, ""},
      {ttSysRestore, "run " + R + "system32\\restore\\rstrui.exe [] in " + R + "system32\\restore waiting show 5",
       "run " + R + "System32\\sdclt.exe [] in " + R + "System32 blocking show 1"},
      {ttServices, mmc + R + "system32\\Services.msc\" (" + R + "system32\\mmc.exe) show 1", ""},
      {ttgpEdit, mmc + R + "system32\\gpedit.msc\" (" + R + "system32\\mmc.exe) show 1", ""},
  };

  LaunchRecorder launches;
  PromptRecorder prompts;
  // Windows 7: Wine's own version data, through clicks on the page's icons.
  ASSERT_TRUE(RunningVistaOr7());
  TFormTool& page = OpenPage();
  ASSERT_EQ(page.ToolDrawList().size(), 14u);
  for (const Case& c : cases) {
    launches.Clear();
    const POINT at = IconCentre(page, c.tool);
    ClickAt(page.ClientBox(), at.x, at.y);
    // Each click must start exactly one program; the tool number in the message shows which one
    // failed.
    ASSERT_EQ(launches.Started().size(), 1u) << int(c.tool);
    EXPECT_EQ(Describe(launches.Started()[0]), c.win7.empty() ? c.xp : c.win7);
  }
  // XP version data, on the same system.
  for (const Case& c : cases) {
    launches.Clear();
    // The second pass skips the page and plans directly with NT 5.1 (XP) version data, using the
    // same environment and the same fake folder.
    CarryOutToolStart(PlanToolStart(c.tool, ToolsUseVista7Cases(VER_PLATFORM_WIN32_NT, 5, 1), SystemToolEnvironment()),
                      nullptr, "");
    ASSERT_EQ(launches.Started().size(), 1u) << int(c.tool);
    EXPECT_EQ(Describe(launches.Started()[0]), c.xp);
  }
  // All programs existed, so neither pass may have asked anything.
  EXPECT_TRUE(prompts.Asked().empty());
}

TEST_F(ToolPageTest, MissingProgramsShowTheMessageAndStartNothing) {
  TestDir empty;
  // %SystemRoot% points at a folder that does not exist, so every lookup beneath it fails.
  ScopedEnv root(L"SystemRoot", Widen(empty / "Win"));
  LaunchRecorder launches;
  PromptRecorder prompts;
  TFormTool& page = OpenPage();
  for (TToolType tool : {ttRegedit, ttSysRestore}) {
    const POINT at = IconCentre(page, tool);
    ClickAt(page.ClientBox(), at.x, at.y);
  }
  ASSERT_EQ(prompts.Asked().size(), 2u);
  // The message is msgFileLose filled with the full missing path. For ttSysRestore, that is the
  // Vista/7 path to sdclt.exe.
  EXPECT_EQ(prompts.Asked()[0].text, "Not found: " + empty / "Win\\regedit.exe");
  EXPECT_EQ(prompts.Asked()[1].text, "Not found: " + empty / "Win\\System32\\sdclt.exe");
  // Only the icon bits of the flags are compared: the message uses the information icon.
  EXPECT_EQ(prompts.Asked()[0].flags & MB_ICONMASK, static_cast<UINT>(MB_ICONINFORMATION));
  EXPECT_TRUE(launches.Started().empty());

  // Outside Vista and 7 without the registry value: nothing at all.
  ScopedMachineString none(kMsconfigValue, "");
  RegDeleteValueByPath(HKEY_LOCAL_MACHINE, kMsconfigValue);
  // false selects the non-Vista/7 plan. With no registry value there is neither a launch nor a
  // prompt, so the prompt count stays at 2.
  CarryOutToolStart(PlanToolStart(ttSysConfig, false, SystemToolEnvironment()), nullptr, "Not found: %s");
  EXPECT_EQ(prompts.Asked().size(), 2u);
  EXPECT_TRUE(launches.Started().empty());
}

TEST_F(ToolPageTest, OnlyTheIconsReact) {
  FakeWindowsFolder windows;
  LaunchRecorder launches;
  TFormTool& page = OpenPage();
  // Index 1 of the draw list is expected to be the registry editor, whose title and description
  // areas are clicked below.
  const TToolDrawItem& regedit = page.ToolDrawList()[1];
  EXPECT_EQ(regedit.ToolType, ttRegedit);
  EXPECT_EQ(page.ToolTitle(ttRegedit), "Registry Editor");
  const TLayoutRect& title = regedit.Cell.TitleRect;
  const TLayoutRect& description = regedit.Cell.DescriptionRect;
  ClickAt(page.ClientBox(), title.Left + 5, title.Top + 5);
  ClickAt(page.ClientBox(), description.Left + 5, description.Top + 5);
  // The right button does nothing either.
  const POINT at = IconCentre(page, ttRegedit);
  // The right-button pair is posted and then drained from the queue, so the page gets it the way
  // real input would arrive.
  PostMessageW(page.ClientBox().Handle(), WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(at.x, at.y));
  PostMessageW(page.ClientBox().Handle(), WM_RBUTTONUP, 0, MAKELPARAM(at.x, at.y));
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
  EXPECT_TRUE(launches.Started().empty());

  // The hand over an icon, the arrow elsewhere.
  MouseMoveTo(page.ClientBox(), at.x, at.y);
  // Sent directly, so the page sets the cursor now. System cursors from LoadCursorW with a null
  // instance are shared handles, so the handles can be compared.
  SendMessageW(page.ClientBox().Handle(), WM_SETCURSOR, reinterpret_cast<WPARAM>(page.ClientBox().Handle()),
               MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
  EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_HAND));
  MouseMoveTo(page.ClientBox(), title.Left + 5, title.Top + 5);
  SendMessageW(page.ClientBox().Handle(), WM_SETCURSOR, reinterpret_cast<WPARAM>(page.ClientBox().Handle()),
               MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
  EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_ARROW));
}

// The processes below this one (children, their children, ...) started
// from that executable. Wine's regedit.exe in the Windows folder hands over
// to another regedit.exe and waits for it.
std::vector<DWORD> DescendantProcesses(const wchar_t* exeName) {
  // Takes one snapshot of all processes, then grows the family from this process until a pass adds
  // nobody. For this process → regedit A → regedit B: pass 1 adds A, pass 2 adds B, and pass 3
  // adds nothing and ends the loop.
  std::vector<PROCESSENTRY32W> all;
  TUniqueHandle snapshot = OwnHandle(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
  if (!snapshot) return {};
  PROCESSENTRY32W entry{};
  entry.dwSize = sizeof(entry);
  for (BOOL more = Process32FirstW(snapshot.get(), &entry); more; more = Process32NextW(snapshot.get(), &entry))
    all.push_back(entry);
  std::vector<DWORD> family{GetCurrentProcessId()};
  // known is the family size before the pass; the loop ends when a pass leaves the size unchanged.
  for (size_t known = 0; known != family.size();) {
    known = family.size();
    for (const PROCESSENTRY32W& p : all)
      if (std::find(family.begin(), family.end(), p.th32ParentProcessID) != family.end() &&
          std::find(family.begin(), family.end(), p.th32ProcessID) == family.end())
        family.push_back(p.th32ProcessID);
  }
  std::vector<DWORD> found;
  // Executable names are compared without regard to case, and this process itself is never
  // returned.
  for (const PROCESSENTRY32W& p : all)
    if (p.th32ProcessID != GetCurrentProcessId() && _wcsicmp(p.szExeFile, exeName) == 0 &&
        std::find(family.begin(), family.end(), p.th32ProcessID) != family.end())
      found.push_back(p.th32ProcessID);
  return found;
}

struct WindowSearch {
  DWORD pid;
  bool found;
};

// Only visible, unowned windows of that process are asked, so dialogs owned by another window are
// left to their owner. WM_CLOSE is posted, so this thread does not wait on the other process.
BOOL CALLBACK CloseIfOf(HWND window, LPARAM lp) {
  auto* s = reinterpret_cast<WindowSearch*>(lp);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  if (owner == s->pid && IsWindowVisible(window) && !GetWindow(window, GW_OWNER)) {
    PostMessageW(window, WM_CLOSE, 0, 0);
    s->found = true;
  }
  // Always continues, so every matching window of the process is asked to close.
  return TRUE;
}

// Asks the visible top-level windows of a process to close; true when there was one.
bool CloseWindowsOf(DWORD pid) {
  WindowSearch search{pid, false};
  EnumWindows(CloseIfOf, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

TEST_F(ToolPageTest, RegistryEditorStartsForRealAndTheClickReturnsWhenItEnds) {
  // Wine's own regedit.exe below its real Windows folder; the page waits for
  // it with messages processed, and a helper closes its window like a user.
  ASSERT_TRUE(TestFileExists(ExpandEnvironmentPath("%SystemRoot%\\regedit.exe")));
  // closedWindow: the helper found a window and asked it to close. terminated: it had to kill the
  // process instead.
  std::atomic<bool> closedWindow{false}, terminated{false};
  // The click below blocks this thread until regedit ends, so closing it must happen on another
  // thread, polling every 100 ms for up to a minute.
  std::thread closer([&] {
    const DWORD deadline = GetTickCount() + 60000;
    while (GetTickCount() < deadline) {
      for (DWORD pid : DescendantProcesses(L"regedit.exe"))
        if (CloseWindowsOf(pid)) {
          closedWindow = true;
          return;
        }
      Sleep(100);
    }
    // It never showed a window: end it, so the test fails instead of hanging.
    for (DWORD pid : DescendantProcesses(L"regedit.exe")) {
      TUniqueHandle process = OwnHandle(OpenProcess(PROCESS_TERMINATE, FALSE, pid));
      if (process && TerminateProcess(process.get(), 1)) terminated = true;
    }
  });
  PromptRecorder prompts;
  TFormTool& page = OpenPage();
  const POINT at = IconCentre(page, ttRegedit);
  // Returns only after the started regedit has ended, which is what the helper's close brings
  // about.
  ClickAt(page.ClientBox(), at.x, at.y);
  closer.join();
  EXPECT_TRUE(closedWindow);
  // No termination means regedit ended through its own window closing, as a user would close it.
  EXPECT_FALSE(terminated);
  EXPECT_TRUE(prompts.Asked().empty());
  EXPECT_TRUE(DescendantProcesses(L"regedit.exe").empty());
}

}  // namespace
