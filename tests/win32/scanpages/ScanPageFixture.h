#pragma once
// What the scan page tests share: the program's process objects in a test
// application folder (a library of the test's own entries, the shipped
// English texts, a configuration pointing at korvane-server on loopback), a
// main window probe holding the pages, and the test's files below the real
// Windows folder, which the library lists and the disk lacks until a repair
// puts them in place.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Application.h"
#include "DownloaderFrm.h"
#include "GdiplusSession.h"
#include "PromptRecorder.h"
#include "ScanTestSupport.h"
#include "TestServer.h"
#include "UiThread.h"
#include "WindowDriver.h"

TestServer& ScanPageServer();

// A missing file of the test: its library entry and the bytes the server holds.
struct MissingFile {
  std::string FileName;
  std::string FilePath;  // relative to the Windows folder, with a trailing backslash
  std::string Bytes;  // empty: the server does not have it
  std::string Target() const;
};

class ScanPageTest : public ::testing::Test {
 protected:
  ScanPageTest();
  ~ScanPageTest() override;

  // One missing file of each of the five kinds in the test folder, each
  // with its own bytes on the server (the DLL's name carries a blank).
  std::vector<MissingFile> FiveKinds() const;
  // The library lists these files and nothing else; the server holds the bytes of those that have some.
  void UseLibrary(const std::vector<MissingFile>& files);

  // Shows a page of the class as the main window does.
  template <class TPage>
  TPage& Show() {
    ClosePages();
    TFormBase::Excute(*host_, FormClass<TPage>());
    auto* page = static_cast<TPage*>(TFormBase::FindPage(*host_, FormClass<TPage>()));
    if (!page) throw std::runtime_error("the page was not made");
    return *page;
  }
  void ClosePages();
  // The repair window in the page area, or null.
  TFormDownloader* RepairWindow() const;
  // Waits until the repair window has run every file and the page had its messages.
  void WaitForRepairs();

  static void Click(TWindow& button);

  TestApp app_;
  GdiplusSession gdiplus_;
  TUiDispatcher ui_;
  PromptRecorder prompts_;
  WindowsTestFolder folder_;
  TApplication application_;
  std::unique_ptr<TMainWindowProbe> host_;  // records WM_MAINMENU_STATE (0 off, 1 on)
};

// Reads a file below the Windows folder with redirection off; empty when missing.
std::string ReadSystemFile(const std::string& path);
bool SystemFileExists(const std::string& path);
