// The repair window's download (TUpdate) against korvane-server: the reports
// it posts, where the file ends, and what every ending leaves in the save folder.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "CommFuncLibs.h"
#include "ReDirFunc.h"
#include "ScanTestSupport.h"
#include "Sha256.h"
#include "StringConv.h"
#include "TaskFixture.h"
#include "Update.h"
#include "UpdateTask.h"

namespace {

// A message-only window that takes the posted reports over.
class ReportWindow {
 public:
  // Registers the class and makes a message-only window (parent HWND_MESSAGE). It is never shown,
  // but it receives messages posted to it on this thread. The object's address goes into
  // GWLP_USERDATA so that the static Proc can find it. Each fixture registers the same class name;
  // once the class exists, later RegisterClassW calls fail and CreateWindowExW uses the class that
  // is already registered.
  ReportWindow() {
    WNDCLASSW wc{};
    wc.lpfnWndProc = &ReportWindow::Proc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"KorvaneTaskReports";
    RegisterClassW(&wc);
    hwnd_ = CreateWindowExW(0, wc.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, wc.hInstance, nullptr);
    // The pointer is set only after creation, so messages delivered during CreateWindowExW see a
    // null user pointer, and Proc checks for that.
    SetWindowLongPtrW(hwnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  }
  ~ReportWindow() { DestroyWindow(hwnd_); }
  HWND Handle() const { return hwnd_; }
  // The codes in order, repeats of one code in a row taken as one.
  std::vector<TDownLoadStatus> Sequence() const {
    std::vector<TDownLoadStatus> out;
    for (const auto& [code, report] : reports)
      if (out.empty() || out.back() != code) out.push_back(code);
    return out;
  }
  // True if any report carried the code, wherever it came in the order.
  bool Has(TDownLoadStatus code) const {
    for (const auto& entry : reports)
      if (entry.first == code) return true;
    return false;
  }
  // Each entry pairs the status code posted in lParam with a copy of the report, in order of
  // arrival; tests clear it before each run they check.
  std::vector<std::pair<TDownLoadStatus, TDownLoadTask>> reports;

 private:
  static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_DOWNLOAD_TASK) {
      // Ownership of the report is taken before the user pointer is checked, so the unique_ptr
      // frees it at the end of this block even when no ReportWindow is attached.
      std::unique_ptr<TDownLoadTask> report = TakeDownLoadTask(wp);
      auto* self = reinterpret_cast<ReportWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
      if (self) self->reports.emplace_back(static_cast<TDownLoadStatus>(lp), *report);
      return 0;
    }
    return DefWindowProcW(hwnd, msg, wp, lp);
  }
  HWND hwnd_ = nullptr;
};

class UpdateTest : public TaskTest {
 protected:
  // Builds the download with node_'s address and the fixture's save folder, sends its reports to
  // window_, and starts it. The returned control is what tests wait on or abort. describedSize
  // defaults to 0; the size tests pass a described size that the file does not match.
  std::shared_ptr<TUpdateControl> Run(const std::string& url, const std::string& fileName,
                                      const std::string& destPath, int64_t describedSize = 0) {
    auto update = std::make_unique<TUpdate>(true, &node_, stSystemFile, fileName, SavePath(), destPath, url);
    update->SetForm_Handle(window_.Handle());
    update->SetDescribedSize(describedSize);
    return TUpdate::Run(std::move(update));
  }
  // Waits for the thread's end and for its last posted report.
  void Finish(const std::shared_ptr<TUpdateControl>& control) {
    // Waits at most 20 seconds for the download thread; a timeout fails the test instead of
    // hanging it.
    ASSERT_EQ(control->WaitFor(20000), WAIT_OBJECT_0);
    // The condition is never true, so this pumps messages for the whole wait. That lets reports
    // posted just before the thread ended reach window_.reports.
    PumpUntil([] { return false; }, 50);
  }

  // Only the address matters: the test checks that reports carry &node_ as their Node.
  int node_ = 0;
  ReportWindow window_;
};

TEST_F(UpdateTest, ACompleteDownloadReplacesTheDestinationFileAndLeavesNothingBehind) {
  // An old file with different bytes, so the comparison below proves it was replaced and not left
  // alone.
  ASSERT_TRUE(WriteTestFile(DestPath() + "x.dll", "old"));
  auto control = Run(Server().Url("x.dll"), "x.dll", DestPath(), kFileSize);
  Finish(control);
  const std::vector<TDownLoadStatus> expected{dsWaitforConnection, dsDownProcUpdate, dsDownLoadComplete, dsSetuping,
                                              dsSetupComplete};
  EXPECT_EQ(window_.Sequence(), expected);
  EXPECT_EQ(window_.reports.back().second.Percentage, "100.0");
  EXPECT_EQ(window_.reports.back().second.Node, &node_);
  EXPECT_TRUE(ReadTestFile(DestPath() + "x.dll") == FileBytes());
  // An empty save folder means the partial file was removed once the file was installed.
  EXPECT_TRUE(FilesIn(SavePath()).empty());
}

TEST_F(UpdateTest, EndingsThatLeaveNoPartialFile) {
  struct Case {
    const char* name;
    std::string url;
    TDownLoadStatus last;
  } cases[] = {
      {"no size", Server().FaultUrl("status=404", "x.dll"), dsFailer},
      {"connection dropped", Server().FaultUrl("close=100000", "x.dll"), dsStop},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears the reports so that front() and back() belong to this case's run only.
    window_.reports.clear();
    Finish(Run(c.url, "x.dll", DestPath()));
    ASSERT_FALSE(window_.reports.empty());
    EXPECT_EQ(window_.reports.front().first, dsWaitforConnection);
    EXPECT_EQ(window_.reports.back().first, c.last);
    EXPECT_TRUE(FilesIn(SavePath()).empty());
    EXPECT_TRUE(FilesIn(DestPath()).empty());
  }
}

TEST_F(UpdateTest, AnAbortedDownloadReportsPauseAndRemovesItsPartialFile) {
  // The stall fault keeps the transfer slow, so Abort arrives while bytes are still coming in.
  auto control = Run(Server().FaultUrl("stall=60000,stallms=1000", "x.dll"), "x.dll", DestPath());
  // Waits for the first progress report, so the abort hits a download that has already started.
  ASSERT_TRUE(PumpUntil([&] { return window_.Has(dsDownProcUpdate); }));
  control->Abort();
  Finish(control);
  EXPECT_EQ(window_.reports.back().first, dsPause);
  EXPECT_TRUE(FilesIn(SavePath()).empty());
  EXPECT_TRUE(FilesIn(DestPath()).empty());
}

TEST_F(UpdateTest, ALockedPartialFileMakesTheDownloadUseTheNextNumberedName) {
  const std::string locked = SavePath() + "x.dll.RPC";
  ASSERT_TRUE(WriteTestFile(locked, "held"));
  // Share mode 0 keeps anyone else from opening the file, so the download cannot reuse this name.
  HANDLE hold = CreateFileW(Widen(locked).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(hold, INVALID_HANDLE_VALUE);
  auto control = Run(Server().Url("x.dll"), "x.dll", DestPath());
  bool sawNumbered = false;
  // The numbered partial file is gone once the install finishes, so its existence is sampled on
  // every pump until the thread handle is signalled.
  PumpUntil([&] {
    sawNumbered = sawNumbered || TestFileExists(SavePath() + "x.dll(1).RPC");
    return control->WaitFor(0) == WAIT_OBJECT_0;
  });
  Finish(control);
  CloseHandle(hold);
  EXPECT_TRUE(sawNumbered);
  EXPECT_EQ(window_.reports.back().first, dsSetupComplete);
  EXPECT_TRUE(ReadTestFile(DestPath() + "x.dll") == FileBytes());
  // The held file is the only one left; the numbered partial file did not stay behind.
  EXPECT_EQ(FilesIn(SavePath()), std::vector<std::string>{"x.dll.RPC"});  // only the one held by someone else
  EXPECT_EQ(ReadTestFile(locked), "held");
}

TEST_F(UpdateTest, AFileOfAnotherSizeThanDescribedNeverReachesTheDestination) {
  struct Case {
    const char* what;
    std::string url;
    int64_t describedSize;
  } cases[] = {
      {"the description says otherwise", Server().Url("x.dll"), kFileSize - 1},
      // Announced and sent alike: a whole-looking, truncated file.
      {"a short length announced for size and transfer", Server().FaultUrl("length=100000", "x.dll"), kFileSize},
  };
  for (const Case& c : cases) {
    window_.reports.clear();
    Finish(Run(c.url, "x.dll", DestPath(), c.describedSize));
    // Both cases end in dsSetupFailure: a mismatch with the described size stops the file before
    // it reaches the destination folder.
    EXPECT_EQ(window_.reports.back().first, dsSetupFailure) << c.what;
    EXPECT_TRUE(FilesIn(DestPath()).empty()) << c.what;
    EXPECT_TRUE(FilesIn(SavePath()).empty()) << c.what;
  }
}

TEST_F(UpdateTest, ASystemFileWhoseBytesAreNotTheLibrarysNeverLands) {
  // The signed library lists the file with its size and SHA-256; the server's
  // copy has one byte changed. Nothing lands, nothing stays behind; the
  // genuine copy then goes in.
  const std::string name = UniqueName("korvane_hash", ".dll");
  TestApp app;
  // The library entry gives the genuine bytes' size and SHA-256, so the altered copy below matches
  // the size but not the hash.
  app.WriteLibrary({{name, "System32\\", std::to_string(kFileSize), "", "", Sha256Hex(FileBytes())}});
  const std::string system = GetWindowsFolder() + "\\System32\\";
  std::string altered = FileBytes();
  // Flips the lowest bit of the byte a third of the way in, which keeps the length unchanged.
  altered[kFileSize / 3] ^= 1;
  ASSERT_TRUE(Server().PutFile(name, altered));
  Finish(Run(Server().Url(name), name, system));
  EXPECT_EQ(window_.reports.back().first, dsSetupFailure);
  EXPECT_FALSE(RedirFileExists(system + name));
  EXPECT_TRUE(FilesIn(SavePath()).empty());

  // The same run with the genuine bytes succeeds, so the failure above comes from the hash alone.
  ASSERT_TRUE(Server().PutFile(name, FileBytes()));
  window_.reports.clear();
  Finish(Run(Server().Url(name), name, system));
  EXPECT_EQ(window_.reports.back().first, dsSetupComplete);
  EXPECT_TRUE(RedirFileExists(system + name));
  RedirDeleteFile(system + name);
}

TEST_F(UpdateTest, ADestinationInTheSystemFolderLandsInTheRealOne) {
  constexpr char kName[] = "korvane_task_test.dll";
  ASSERT_TRUE(Server().PutFile(kName, FileBytes()));
  const std::string system = GetWindowsFolder() + "\\System32\\";
  const std::string target = system + kName;
  Finish(Run(Server().Url(kName), kName, system));
  EXPECT_EQ(window_.reports.back().first, dsSetupComplete);
  EXPECT_TRUE(RedirFileExists(target));
  // When redirection applies, TestFileExists sees the redirected 32-bit folder, which must not get
  // the file.
  if (IsWow64Redirected()) EXPECT_FALSE(TestFileExists(target));  // not in the 32-bit folder
  RedirDeleteFile(target);
}

}  // namespace
