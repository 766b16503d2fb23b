/*
 * Helpers for the scan-page tests: a test server shared by all of them, reads of system files with
 * redirection off, and the ScanPageTest fixture. The constructor writes the English texts and a
 * menu config that points the website and file server at the test server, then creates the process
 * objects and the main-window probe. The destructor undoes this in reverse: it closes pages and
 * pumps messages before it detaches the main form and frees the objects. UseLibrary writes the
 * library and puts each file's bytes on the server under the edition name.
 */
#include "ScanPageFixture.h"

#include <windows.h>

#include <algorithm>
#include <stdexcept>

#include "CommFuncLibs.h"
#include "MessagePump.h"
#include "ProcessObjects.h"
#include "ReDirFunc.h"
#include "ShellMessages.h"
#include "StringConv.h"
#include "PatternBytes.h"
#include "TestAppFolder.h"
#include "TestDir.h"

TestServer& ScanPageServer() {
  // As a function-local static, the server is created on first use and then shared by every test
  // in the run.
  static const std::unique_ptr<TestServer> server = std::make_unique<TestServer>();
  return *server;
}

std::string MissingFile::Target() const { return GetWindowsFolder() + "\\" + FilePath + FileName; }

std::string ReadSystemFile(const std::string& path) {
  // Redirection stays off while this object lives, so a System32 path names the real system
  // folder.
  TRedirectionOff off;
  return ReadTestFile(path);
}

bool SystemFileExists(const std::string& path) { return RedirFileExists(path); }

ScanPageTest::ScanPageTest() {
  const std::string english = ReadTestFile(KORVANE_SOURCE_DIR "/resources/dist/Languages/eng.ini");
  if (english.empty()) throw std::runtime_error("the shipped English texts cannot be read");
  // The shipped text is stored as UTF-16 LE with a byte-order mark.
  WriteTestFile(app_.Dir() / "Languages\\eng.ini", Utf16LeWithBom(english));
  const std::string base = ScanPageServer().BaseUrl();
  WriteTestFile(app_.Dir() / "Config\\Menu.xml",
                "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Korvane><Application><AppName Text=\"Korvane\"/>"
                "<website src=\"" + base + "\"/><FileServer Link=\"" + base + "/\"/></Application></Korvane>\n");
  CreateProcessObjects();
  host_ = std::make_unique<TMainWindowProbe>();
  application_.SetMainForm(host_->Handle());
}

ScanPageTest::~ScanPageTest() {
  ClosePages();
  ProcessMessages();
  // The application drops the main form before host_ is destroyed, so it holds no handle to a
  // destroyed window.
  application_.SetMainForm(nullptr);
  host_.reset();
  FreeProcessObjects();
}

std::vector<MissingFile> ScanPageTest::FiveKinds() const {
  const std::string folder = folder_.Relative();
  return {
      {UniqueName("lib one", ".dll"), folder, PatternBytes(7000, 1)},
      {UniqueName("drv", ".drv"), folder, PatternBytes(3000, 2)},
      {UniqueName("font", ".fon"), folder, PatternBytes(2000, 3)},
      {UniqueName("tool", ".exe"), folder, PatternBytes(9000, 4)},
      {UniqueName("driver", ".sys"), folder, PatternBytes(5000, 5)},
  };
}

void ScanPageTest::UseLibrary(const std::vector<MissingFile>& files) {
  std::vector<LibEntry> entries;
  const std::string edition = GetWindowsEditionName();
  for (const MissingFile& f : files) {
    entries.push_back({f.FileName, f.FilePath, std::to_string(f.Bytes.size()), "6.1.7601.17514",
                       "2010-11-20T12:00:00"});
    // An entry with no bytes is listed in the library but never put on the server.
    if (f.Bytes.empty()) continue;
    std::string folder = f.FilePath;
    // Server keys use forward slashes: folder "a\b\" and name x.dll become edition/a/b/x.dll.
    std::replace(folder.begin(), folder.end(), '\\', '/');
    if (!ScanPageServer().PutFile(edition + "/" + folder + f.FileName, f.Bytes))
      throw std::runtime_error("cannot put " + f.FileName + " on the server");
  }
  app_.WriteLibrary(entries);
}

void ScanPageTest::ClosePages() {
  // Does nothing when there is no host window.
  if (!host_) return;
  TBaseFunctionList::FreePages(*host_);
}

TFormDownloader* ScanPageTest::RepairWindow() const {
  return static_cast<TFormDownloader*>(TFormBase::FindPage(*host_, FormClass<TFormDownloader>()));
}

void ScanPageTest::WaitForRepairs() {
  ASSERT_TRUE(PumpUntil([this] {
    TFormDownloader* w = RepairWindow();
    return w && w->TaskStatus() == dltsUpdated;
  })) << "the repair window did not finish";
  ProcessMessages();  // the last file-repaired messages
}

void ScanPageTest::Click(TWindow& button) {
  ASSERT_TRUE(button.Visible()) << button.Name() << " is not shown";
  // Clicks the centre of the button; a hidden button fails the test before any click.
  ClickAt(button, button.Width() / 2, button.Height() / 2);
}
