#pragma once
// What the home page tests share: the program's process objects in a test
// application folder (with a library of the test's own entries, the shipped
// English texts and a configuration that points at korvane-server on
// loopback), a host window showing the page, and files below the real
// Windows folder that are removed afterwards.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Application.h"
#include "GdiplusSession.h"
#include "HomeFrm.h"
#include "PromptRecorder.h"
#include "ScanTestSupport.h"
#include "TestServer.h"
#include "UiThread.h"
#include "WindowDriver.h"

// The server of this executable, started on first use.
TestServer& HomeServer();

// Bytes that differ from position to position.
std::string FileContent(size_t size, char seed);

// A path below the Windows folder that is removed (redirection off) when the object goes.
class RemovedAtEnd {
 public:
  explicit RemovedAtEnd(std::string path) : path_(std::move(path)) {}
  ~RemovedAtEnd();
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

// A missing file of the test: its library entry, the bytes the server holds
// for it, and where a repair puts it.
struct MissingFile {
  std::string FileName;
  std::string FilePath;  // relative to the Windows folder, as the library writes it
  std::string Bytes = {};  // empty: the server does not have it
  std::string Served = {};  // not empty: what the server holds instead (tampered with)
  std::string Target() const;
};

class HomeTest : public ::testing::Test {
 protected:
  HomeTest();
  ~HomeTest() override;

  // The library lists these files (and nothing else) with their sizes and,
  // unless it is an older one, their SHA-256; the server holds the bytes of
  // those that have some.
  void UseLibrary(const std::vector<MissingFile>& files, bool withHashes = true);
  // The file-download server's base of the configuration, ending in "/".
  void UseFileServer(const std::string& base);

  // Shows the page as the main window does; the page of the last call.
  TFormHome& ShowPage();
  void ClosePage();
  // Frees and re-creates the process objects: what a restart reads back.
  void Restart();

  // Clicks a button as a user would (the click returns when its work is done).
  static void Click(TWindow& button);

  // File rows of the page's list.
  std::vector<const TDllErrorInfo*> FileRows() const;

  TestApp app_;
  GdiplusSession gdiplus_;
  TUiDispatcher ui_;
  PromptRecorder prompts_;
  WindowsTestFolder folder_;  // "korvane-scan-..." below the Windows folder
  TApplication application_;
  std::unique_ptr<TMainWindowProbe> host_;
  TFormHome* page_ = nullptr;
};

// The file below the Windows folder, read with redirection off; empty when missing.
std::string ReadSystemFile(const std::string& path);
bool SystemFileExists(const std::string& path);
