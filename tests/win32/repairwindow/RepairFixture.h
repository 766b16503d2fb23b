#pragma once
// What the repair window and history page tests share: the program's process
// objects in a test application folder with the shipped English texts, a
// main window that records what pages ask of the side menu, a scan page that
// records the file-repaired messages, korvane-server serving the test's
// files, and a fresh save and destination folder.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Application.h"
#include "DownloaderFrm.h"
#include "GdiplusSession.h"
#include "TestAppFolder.h"
#include "TestDir.h"
#include "TestServer.h"
#include "UiThread.h"
#include "WindowDriver.h"

TestServer& RepairServer();

// The bytes the server holds for a file name of the tests.
std::string ServedBytes(const std::string& name);

// Runs the action once the condition holds, from whatever message loop the
// thread is in at that moment (the repair window runs its files in a loop of
// its own); false when the limit passed first.
bool DoWhen(const std::function<bool()>& condition, const std::function<void()>& action, DWORD limitMs = 60000);

// Stands for the scan page: records the ResultNode of every WM_FILE_REPAIRED.
class TScanPageProbe : public TWindow {
 public:
  std::vector<void*> Repaired;

 protected:
  LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override;
};

// A file of the test: its bytes on the server, or a fault spec in front of it.
struct TestFile {
  std::string Name;
  std::string Faults = {};  // empty: served as it is
};

class RepairTest : public ::testing::Test {
 protected:
  RepairTest();
  ~RepairTest() override;

  // The list a scan page hands over: each file's ResultNode is its position + 1.
  TSoftUpdateDetailList FileList(const std::vector<TestFile>& files) const;
  // Opens the repair window as a scan page does.
  TFormDownloader& Open(const TSoftUpdateDetailList& files);
  // The repair window in the page area, or null once it went.
  TFormDownloader* Window() const;
  // Clicks a button as a user would.
  static void Click(TWindow& button);
  // Waits for the run to reach the status.
  void WaitForStatus(TTaskStatus status);
  std::string HistoryFile() const { return app_ / "FixHis.XML"; }
  std::string DestPath() const { return dest_.Path(); }
  std::string SavePath() const { return save_.Path(); }
  static std::string BytesOf(const std::string& name) { return ServedBytes(name); }

  TestAppFolder app_;
  GdiplusSession gdiplus_;
  TUiDispatcher ui_;
  TApplication application_;
  std::unique_ptr<TMainWindowProbe> host_;
  TScanPageProbe* scanPage_ = nullptr;
  TestDir save_;
  TestDir dest_;
};
