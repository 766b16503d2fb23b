/*
 * Implements the shared repair-test support. A lazily built server holds file bytes derived from
 * each name, DoWhen runs an action from inside whatever message loop is active, the scan-page
 * probe records repaired files, and RepairTest builds file lists and drives the repair window. The
 * constructor writes the language and config files, creates the process objects, then makes the
 * host window, registers it as the main form, and adds the scan page to it. The destructor undoes
 * these steps in reverse.
 */
#include "RepairFixture.h"

#include <stdexcept>

#include "MessagePump.h"
#include "PatternBytes.h"
#include "ProcessObjects.h"
#include "ShellMessages.h"
#include "StringConv.h"

namespace {

const char* const kServedFiles[] = {"one.dll", "two.dll", "three.dll", "big.dll"};

}  // namespace

std::string ServedBytes(const std::string& name) {
  // Sizes depend only on the name: "one.dll" is 200000 + 7 * 1000 = 207000 bytes. The pattern is
  // seeded by the first character, so one.dll and two.dll differ in content as well.
  const size_t size = name == "big.dll" ? 4'000'000 : 200'000 + name.size() * 1000;
  return PatternBytes(size, static_cast<int>(name[0]));
}

TestServer& RepairServer() {
  // The server is built once on first use and kept for the process. A file the server will not
  // take throws, which fails whichever fixture first asked for it.
  static const std::unique_ptr<TestServer> server = [] {
    auto s = std::make_unique<TestServer>();
    for (const char* name : kServedFiles)
      if (!s->PutFile(name, ServedBytes(name))) throw std::runtime_error("cannot fill the content root");
    return s;
  }();
  return *server;
}


namespace {

// g_pending shares this between DoWhen and the timer callback. Running stops the callback from
// re-entering while the action pumps messages itself, and Done ends DoWhen's wait.
struct TPendingAction {
  std::function<bool()> Condition;
  std::function<void()> Action;
  bool Running = false;
  bool Done = false;
};
TPendingAction* g_pending = nullptr;

// This runs from any loop on this thread that dispatches WM_TIMER, including the repair window's
// own. Killing the timer before the action makes the action run at most once.
void CALLBACK CheckPending(HWND, UINT, UINT_PTR timer, DWORD) {
  TPendingAction* pending = g_pending;
  if (!pending || pending->Running || pending->Done || !pending->Condition()) return;
  KillTimer(nullptr, timer);
  pending->Running = true;
  pending->Action();
  pending->Running = false;
  pending->Done = true;
}

}  // namespace

bool DoWhen(const std::function<bool()>& condition, const std::function<void()>& action, DWORD limitMs) {
  TPendingAction pending{condition, action};
  g_pending = &pending;
  const UINT_PTR timer = SetTimer(nullptr, 0, 10, &CheckPending);
  const bool done = PumpUntil([&] { return pending.Done; }, limitMs);
  // g_pending points at a local, so it is cleared before returning even when the limit passed
  // first.
  KillTimer(nullptr, timer);
  g_pending = nullptr;
  return done;
}


LRESULT TScanPageProbe::HandleMessage(UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_FILE_REPAIRED) {
    // WPARAM carries the ResultNode of the repaired file.
    Repaired.push_back(reinterpret_cast<void*>(wp));
    return 0;
  }
  return TWindow::HandleMessage(msg, wp, lp);
}

RepairTest::RepairTest() {
  // Building the server here makes a fill failure surface in the constructor rather than mid-test.
  RepairServer();
  const std::string english = ReadTestFile(KORVANE_SOURCE_DIR "/resources/dist/Languages/eng.ini");
  if (english.empty()) throw std::runtime_error("the shipped English texts cannot be read");
  app_.WriteLanguageFile("eng", english);
  app_.WriteAppConfig("<AppName Text=\"Korvane\"/>");
  CreateProcessObjects();
  host_ = std::make_unique<TMainWindowProbe>();
  application_.SetMainForm(host_->Handle());
  scanPage_ = host_->Make<TScanPageProbe>();
  scanPage_->SetBounds(0, 0, 726, 552);
}

RepairTest::~RepairTest() {
  TBaseFunctionList::FreePages(*host_);
  application_.SetMainForm(nullptr);
  host_.reset();
  FreeProcessObjects();
}

TSoftUpdateDetailList RepairTest::FileList(const std::vector<TestFile>& files) const {
  TSoftUpdateDetailList list;
  for (size_t i = 0; i < files.size(); ++i) {
    const TestFile& f = files[i];
    TSoftUpdateDetailInfo info;
    // ResultNode is position + 1, so no file gets null, and tests compare these numbers with what
    // Repaired recorded.
    info.ResultNode = reinterpret_cast<void*>(i + 1);
    info.ScanType = stSystemFile;
    info.FileType = ftDll;
    info.FileName = f.Name;
    info.FileSize = static_cast<int64_t>(BytesOf(f.Name).size());
    info.FileVer = "6.1.7601.17514";
    info.CreationTime = 40502.5;
    // A non-empty fault spec routes the file through the server's fault URL instead of the plain
    // one.
    info.DownLoadUrl = f.Faults.empty() ? RepairServer().Url(f.Name) : RepairServer().FaultUrl(f.Faults, f.Name);
    info.SavePath = SavePath();
    info.DestPath = DestPath();
    list.push_back(info);
  }
  return list;
}

TFormDownloader& RepairTest::Open(const TSoftUpdateDetailList& files) {
  return *TFormDownloader::ShowForm(scanPage_->Handle(), *host_, files, static_cast<int>(files.size()));
}

TFormDownloader* RepairTest::Window() const {
  return static_cast<TFormDownloader*>(TFormBase::FindPage(*host_, FormClass<TFormDownloader>()));
}

void RepairTest::Click(TWindow& button) {
  // An ASSERT inside a void helper returns only from Click, so the calling test continues after
  // the recorded failure.
  ASSERT_TRUE(button.Enabled()) << button.Name() << " is disabled";
  ClickAt(button, button.Width() / 2, button.Height() / 2);
}

void RepairTest::WaitForStatus(TTaskStatus status) {
  // The failure message prints 255 when no window is present.
  ASSERT_TRUE(PumpUntil([&] { return Window() && Window()->TaskStatus() == status; }))
      << "status " << int(Window() ? Window()->TaskStatus() : 255);
}
