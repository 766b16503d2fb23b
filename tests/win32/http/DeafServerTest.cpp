// Against a server that never completes the handshake, every kind of request
// gives up within its time-out plus a second, and a call made on the
// user-interface thread keeps its windows painting meanwhile.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "DeafListener.h"
#include "Download.h"
#include "HttpFixture.h"
#include "HttpQuery.h"
#include "HttpText.h"
#include "PaintCounter.h"
#include "PostHttpData.h"
#include "RequestWatchdog.h"
#include "StringConv.h"

namespace {

constexpr DWORD kSlackMs = 1000;  // the one second past its time-out a call may take

// Milliseconds `call` takes.
template <class F>
ULONGLONG Timed(F call) {
  const ULONGLONG start = GetTickCount64();
  call();
  return GetTickCount64() - start;
}

// A plain window to paint.
class PlainWindow {
 public:
  PlainWindow() {
    WNDCLASSW wc{};
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"KorvanePlainWindow";
    RegisterClassW(&wc);
    FWindow = CreateWindowExW(0, wc.lpszClassName, L"", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 100, nullptr,
                              nullptr, wc.hInstance, nullptr);
  }
  ~PlainWindow() { DestroyWindow(FWindow); }
  HWND Handle() const { return FWindow; }

 private:
  HWND FWindow = nullptr;
};

}  // namespace

using DeafServer = HttpTest;

TEST_F(DeafServer, SizeQueriesGiveUpInTime) {
  DeafListener deaf;
  struct Case {
    const char* name;
    DWORD timeoutMs;
  } cases[] = {{"2500 ms", 2500}, {"5000 ms", 5000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int32_t size = -2;
    const ULONGLONG took = Timed([&] { size = RemoteFileSize(deaf.Url("file.bin"), c.timeoutMs); });
    EXPECT_EQ(size, 0);
    EXPECT_LE(took, c.timeoutMs + kSlackMs);
  }
}

TEST_F(DeafServer, TransferGivesUpInTimeAndSignalsFailure) {
  DeafListener deaf;
  const std::string file = dir_ / "deaf.bin";
  TDownload transfer(1000, deaf.Url("file.bin"), file);
  double signalled = 0;
  struct Sink {
    double* value;
    void Percent(void*, double percent) { *value = percent; }
  } sink{&signalled};
  transfer.OnPercentChange = TPercentChangeEvent::Bind<&Sink::Percent>(&sink);
  const ULONGLONG took = Timed([&] {
    transfer.Resume();
    transfer.WaitFor(30000);
  });
  EXPECT_TRUE(transfer.Finished());
  EXPECT_EQ(transfer.Status(), tsStoped);
  EXPECT_EQ(signalled, -1.0);
  EXPECT_LE(took, TDownload::kTimeoutMs + kSlackMs);
}

TEST_F(DeafServer, StoppingATransferEndsItsWaitForTheServer) {
  DeafListener deaf;
  const ULONGLONG took = Timed([&] {
    TDownload transfer(1000, deaf.Url("file.bin"), dir_ / "stopped.bin");
    transfer.Resume();
    Sleep(300);
  });  // the destructor stops the transfer and waits for it
  EXPECT_LE(took, 300 + kSlackMs);
}

TEST_F(DeafServer, TextRequestsAndFormPostsGiveUpInTime) {
  DeafListener deaf;
  THttpRequestSpec spec;
  spec.ConnectTimeoutMs = 2000;
  spec.ReceiveTimeoutMs = 2000;
  ULONGLONG took = Timed([&] { EXPECT_THROW(FetchHttpText(deaf.Url("app/getkorvaneversion.aspx"), spec), std::runtime_error); });
  EXPECT_LE(took, 2000 + kSlackMs);
  std::string answer = "unchanged";
  took = Timed([&] { PostHttpDataSafe(deaf.Url("app/GetUserInfo.aspx"), "1=1", answer, 2000); });
  EXPECT_TRUE(answer.empty());
  EXPECT_LE(took, 2000 + kSlackMs);
}

TEST_F(DeafServer, CallsOnTheUserInterfaceThreadKeepItPainting) {
  DeafListener deaf;
  PlainWindow window;
  PaintCounter paints(window.Handle());
  const ULONGLONG took = Timed([&] { EXPECT_EQ(RemoteFileSize(deaf.Url("file.bin"), 2500), 0); });
  EXPECT_LE(took, 2500 + kSlackMs);
  // A paint asked for every 50 ms: most of them happen while the call waits.
  EXPECT_GE(paints.Paints(), 20);
}

// The watch itself: fed requests live on, starved ones are closed.
TEST_F(DeafServer, WatchFiresOnlyWhenStarved) {
  const auto fed = TRequestWatch::Start(300);
  const auto starved = TRequestWatch::Start(300);
  for (int i = 0; i < 10; ++i) {
    Sleep(100);
    fed->Feed();
  }
  EXPECT_FALSE(fed->Fired());
  EXPECT_TRUE(starved->Fired());
  // An answer in time: the work's own result counts.
  const auto watch = TRequestWatch::Start(2000);
  bool ran = false;
  EXPECT_TRUE(RunWatched(watch, [&ran] { ran = true; }));
  EXPECT_TRUE(ran);
}

// A working server is not hurt by the watch: a large transfer on a slow
// user-interface thread still arrives whole.
TEST_F(DeafServer, WatchedTransferOfAWorkingServerArrivesWhole) {
  const std::string file = dir_ / "big.bin";
  TDownload transfer(static_cast<int64_t>(kBigSize), Server().Url("big.bin"), file);
  transfer.Resume();
  EXPECT_EQ(transfer.WaitFor(60000), WAIT_OBJECT_0);
  EXPECT_EQ(transfer.ThisDownloadSize(), static_cast<int32_t>(kBigSize));
  EXPECT_EQ(RemoteFileSize(Server().Url("file.bin"), 2500), static_cast<int32_t>(kFileSize));
}
