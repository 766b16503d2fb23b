/*
 * Tests the process helpers: RunProcess in its blocking and message-processing modes,
 * KillProcessByName, the debug privilege, the hint box, the message-pumping delay and shell
 * opening. Most tests run a helper child beside the test executable, and its arguments choose what
 * it does, such as exiting with a code after a delay. ChildProcesses ends any child a test started
 * directly, then resets the terminated flag, pending quit messages and the application folder.
 * TickCounter shows whether messages were dispatched while a call waited.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "AppPaths.h"
#include "BuildPaths.h"
#include "CommFuncLibs.h"
#include "MessagePump.h"
#include "PromptRecorder.h"
#include "StringConv.h"
#include "TestDir.h"

namespace {

const char kChildName[] = "korvane-test-child.exe";

std::string Child() { return BesideTestExe(kChildName); }
std::string Cmd() { return GetWindowsFolder() + "\\System32\\cmd.exe"; }

// Counts WM_TIMER dispatches of a thread timer while alive.
class TickCounter {
 public:
  explicit TickCounter(UINT intervalMs) {
    ticks_ = 0;
    // A windowless thread timer calls OnTimer only when a message loop on this thread dispatches
    // its WM_TIMER. The count is static because the callback gets no object, so two live counters
    // would share one count and each constructor resets it.
    id_ = SetTimer(nullptr, 0, intervalMs, &TickCounter::OnTimer);
  }
  ~TickCounter() { KillTimer(nullptr, id_); }
  int Ticks() const { return ticks_; }

 private:
  static void CALLBACK OnTimer(HWND, UINT, UINT_PTR, DWORD) { ++ticks_; }
  static inline int ticks_ = 0;
  UINT_PTR id_;
};

// Starts child programs without waiting and ends those still running at the end.
class ChildProcesses : public ::testing::Test {
 protected:
  ~ChildProcesses() override {
    for (const PROCESS_INFORMATION& p : started_) {
      TerminateProcess(p.hProcess, 1);
      CloseHandle(p.hThread);
      CloseHandle(p.hProcess);
    }
    ResetApplicationTerminatedForTesting();
    MSG msg;
    // A quit message a test leaves queued would end the next message loop, so any that remain are
    // drained here.
    while (PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    }
    SetApplicationFolderForTesting("");
  }

  HANDLE Start(const std::string& arguments) {
    std::wstring line = L"\"" + Widen(Child()) + L"\" " + Widen(arguments);
    STARTUPINFOW si{};
    si.cb = sizeof(si);
    PROCESS_INFORMATION p{};
    if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &p))
      return nullptr;
    started_.push_back(p);
    return p.hProcess;
  }

 private:
  std::vector<PROCESS_INFORMATION> started_;
};

DWORD ExitCodeOf(HANDLE process) {
  DWORD code = 0;
  GetExitCodeProcess(process, &code);
  return code;
}

}  // namespace

TEST_F(ChildProcesses, RunProcessReturnsTheExitCodeInBothModes) {
  for (TRunWait wait : {TRunWait::rwBlocking, TRunWait::rwProcessMessages}) {
    EXPECT_EQ(RunProcess(Cmd(), " /c exit 7", "", wait, SW_HIDE), 7);
    EXPECT_EQ(RunProcess(Child(), " exit 0", "", wait, SW_HIDE), 0);
    // 259 is STILL_ACTIVE, the code GetExitCodeProcess gives for a process that is still running.
    EXPECT_EQ(RunProcess(Child(), " exit 259", "", wait, SW_HIDE), 259)
        << "a program ending with the still-active code is not waited for forever";
  }
}

TEST_F(ChildProcesses, RunProcessGivesMinusOneWhenNothingStarts) {
  TestDir dir;
  EXPECT_EQ(RunProcess(dir / "missing.exe", "", "", TRunWait::rwBlocking, SW_HIDE), -1);
  // A working folder that does not exist makes the start fail, just as a missing program does.
  EXPECT_EQ(RunProcess(Child(), " exit 0", dir / "no-such-folder", TRunWait::rwBlocking, SW_HIDE), -1);
}

TEST_F(ChildProcesses, RunProcessStartsInTheWorkingFolderOrTheApplicationFolder) {
  TestDir work, app;
  ASSERT_TRUE(WriteTestFile(work / "marker.txt", "x"));
  // The child gives 3 when the file exists and 4 when it does not. With no working folder given,
  // RunProcess uses the application folder set for testing.
  EXPECT_EQ(RunProcess(Child(), " exists marker.txt", work.Path(), TRunWait::rwBlocking, SW_HIDE), 3);
  SetApplicationFolderForTesting(app.Path());
  EXPECT_EQ(RunProcess(Child(), " exists marker.txt", "", TRunWait::rwBlocking, SW_HIDE), 4);
  ASSERT_TRUE(WriteTestFile(app / "marker.txt", "x"));
  EXPECT_EQ(RunProcess(Child(), " exists marker.txt", "", TRunWait::rwBlocking, SW_HIDE), 3);
}

TEST_F(ChildProcesses, RunProcessParametersAreAppendedUnchanged) {
  // Without a leading blank the parameters run into the quoted program name.
  EXPECT_EQ(RunProcess(Child(), " exit 5", "", TRunWait::rwBlocking, SW_HIDE), 5);
  EXPECT_EQ(RunProcess(Child(), "exit 5", "", TRunWait::rwBlocking, SW_HIDE), 2);
}

TEST_F(ChildProcesses, WaitingModeProcessesMessagesBlockingModeDoesNot) {
  {
    TickCounter timer(20);
    // At a 20 ms timer, the child's 400 ms wait gives at least 3 ticks only if messages are
    // dispatched meanwhile. The blocking wait of 200 ms must dispatch none.
    EXPECT_EQ(RunProcess(Child(), " exit 1 400", "", TRunWait::rwProcessMessages, SW_HIDE), 1);
    EXPECT_GE(timer.Ticks(), 3);
  }
  {
    TickCounter timer(20);
    EXPECT_EQ(RunProcess(Child(), " exit 1 200", "", TRunWait::rwBlocking, SW_HIDE), 1);
    EXPECT_EQ(timer.Ticks(), 0);
  }
}

TEST_F(ChildProcesses, WaitingEndsWhenTheApplicationTerminatesAndKillEndsTheChild) {
  // The quit message is posted before the call, so the message-processing wait finds it, marks the
  // application terminated and returns STILL_ACTIVE long before the child's 20 s delay ends. The
  // quit message stays queued for an outer loop.
  PostQuitMessage(0);
  const DWORD start = GetTickCount();
  EXPECT_EQ(RunProcess(Child(), " exit 1 20000", "", TRunWait::rwProcessMessages, SW_HIDE),
            static_cast<int>(STILL_ACTIVE));
  EXPECT_LT(GetTickCount() - start, 10000u);
  EXPECT_TRUE(ApplicationTerminated());
  MSG msg;
  EXPECT_TRUE(PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE)) << "the outer loop still ends";

  // The child left running by the early return is then ended by name, and a second call finds no
  // copy and gives false.
  EXPECT_TRUE(KillProcessByName("KORVANE-Test-Child.EXE")) << "names compare without ASCII case";
  EXPECT_FALSE(KillProcessByName(kChildName)) << "none left";
}

TEST_F(ChildProcesses, KillProcessByNameEndsEveryCopyAndItselfLast) {
  // The event name carries this process's id, so parallel test runs cannot share it.
  const std::wstring eventName = L"KorvaneKillTest-" + std::to_wstring(GetCurrentProcessId());
  HANDLE go = CreateEventW(nullptr, TRUE, FALSE, eventName.c_str());
  ASSERT_TRUE(go);
  // The killer starts first, so it comes before its sibling in the process list.
  HANDLE killer = Start("kill " + Narrow(eventName) + " " + kChildName);
  HANDLE sibling = Start("exit 1 20000");
  ASSERT_TRUE(killer && sibling);
  // The killer is released only after both children are running, so its sibling is there to end.
  // The sibling's exit code 0, not the 1 it would give after its delay, shows it was killed.
  SetEvent(go);
  ASSERT_EQ(WaitForSingleObject(killer, 10000), WAIT_OBJECT_0);
  EXPECT_EQ(ExitCodeOf(killer), 0u) << "ended by itself with code 0";
  ASSERT_EQ(WaitForSingleObject(sibling, 5000), WAIT_OBJECT_0) << "the sibling is left running";
  EXPECT_EQ(ExitCodeOf(sibling), 0u);
  CloseHandle(go);
}

TEST(Privileges, EnableDebugPrivilegeEnablesIt) {
  HANDLE token = nullptr;
  ASSERT_TRUE(OpenProcessToken(GetCurrentProcess(), TOKEN_ADJUST_PRIVILEGES | TOKEN_QUERY, &token));
  PRIVILEGE_SET check{};
  check.PrivilegeCount = 1;
  check.Control = PRIVILEGE_SET_ALL_NECESSARY;
  ASSERT_TRUE(LookupPrivilegeValueW(nullptr, L"SeDebugPrivilege", &check.Privilege[0].Luid));
  TOKEN_PRIVILEGES off{};
  off.PrivilegeCount = 1;
  off.Privileges[0].Luid = check.Privilege[0].Luid;
  // The privilege is switched off first, with attributes zero, so the check below shows that
  // EnableDebugPrivilege turned it on rather than finding it on already.
  AdjustTokenPrivileges(token, FALSE, &off, sizeof(off), nullptr, nullptr);

  auto enabled = [&] {
    BOOL result = FALSE;
    // PrivilegeCheck writes into the set it is given, so each query works on a fresh copy.
    PRIVILEGE_SET query = check;
    return PrivilegeCheck(token, &query, &result) && result;
  };
  ASSERT_FALSE(enabled());
  EnableDebugPrivilege();
  EXPECT_TRUE(enabled());
  CloseHandle(token);
}

TEST(Actions, ShowHintBoxAsksWithTheCaptionHint) {
  PromptRecorder prompts(IDYES);
  HWND owner = reinterpret_cast<HWND>(0x1234);
  EXPECT_EQ(ShowHintBox(owner, "Upload complete", MB_YESNO | MB_ICONINFORMATION), IDYES);
  ASSERT_EQ(prompts.Asked().size(), 1u);
  EXPECT_EQ(prompts.Asked()[0].caption, "Hint");
  EXPECT_EQ(prompts.Asked()[0].text, "Upload complete");
  EXPECT_EQ(prompts.Asked()[0].owner, owner);
  EXPECT_EQ(prompts.Asked()[0].flags, static_cast<UINT>(MB_YESNO | MB_ICONINFORMATION));
}

TEST(Actions, DelayWithMessagesWaitsAndKeepsMessagesFlowing) {
  TickCounter timer(20);
  const DWORD start = GetTickCount();
  DelayWithMessages(250);
  EXPECT_GE(GetTickCount() - start, 250u);
  EXPECT_GE(timer.Ticks(), 3);

  PostThreadMessageW(GetCurrentThreadId(), WM_APP, 0, 0);
  // A zero delay must return without dispatching anything, so the posted WM_APP is still queued
  // afterwards.
  DelayWithMessages(0);
  MSG msg;
  EXPECT_TRUE(PeekMessageW(&msg, nullptr, WM_APP, WM_APP, PM_REMOVE)) << "nothing processed for 0";
}

TEST(Actions, ShellOpenRunsADocumentsProgram) {
  TestDir dir;
  const std::string marker = dir / "opened.txt";
  ASSERT_TRUE(WriteTestFile(dir / "open me.cmd", "@echo opened> \"" + marker + "\"\r\n"));
  ShellOpen(dir / "open me.cmd");
  // The shell starts the program asynchronously, so the marker is polled up to 100 times at 50 ms,
  // about five seconds.
  for (int i = 0; i < 100 && !TestFileExists(marker); ++i) Sleep(50);
  EXPECT_TRUE(TestFileExists(marker));
}
