/*
 * Sets up and tears down the home page tests. It provides a shared test server, repeatable file
 * bytes, cleanup of files under the Windows folder, and the HomeTest fixture. The constructor
 * installs the English texts, points the configuration at the server, creates the process objects
 * and then the host window. The destructor undoes these in reverse order. UseLibrary writes the
 * library entries and uploads the bytes. ShowPage must come before FileRows, which reads the list
 * of the page it made.
 */
#include "HomeFixture.h"

#include "Sha256.h"

#include <windows.h>

#include <algorithm>
#include <stdexcept>

#include "CommFuncLibs.h"
#include "HomeRepairRules.h"
#include "ProcessObjects.h"
#include "ReDirFunc.h"
#include "ShellMessages.h"
#include "StringConv.h"
#include "TestAppFolder.h"
#include "TestDir.h"
#include "VirtualTree.h"

TestServer& HomeServer() {
  // Built on the first call and kept until the process exits, so every test in the executable
  // shares one server.
  static const std::unique_ptr<TestServer> server = std::make_unique<TestServer>();
  return *server;
}

std::string FileContent(size_t size, char seed) {
  std::string bytes(size, '\0');
  // With seed 1, byte 1 is (131+0+1)&0xFF = 132. The i/251 term adds one every 251 bytes, so the
  // content does not repeat every 256 bytes.
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 131 + i / 251 + seed) & 0xFF);
  return bytes;
}

RemovedAtEnd::~RemovedAtEnd() {
  RedirDeleteFile(path_);
  // Also removes the receiving file beside the target, which a repair can leave behind.
  RedirDeleteFile(HomeReceivingPath(path_));
}

std::string MissingFile::Target() const {
  TDllErrorInfo row;
  row.FileName = FileName;
  row.FilePath = FilePath;
  return HomeTargetPath(GetWindowsFolder(), row);
}

std::string ReadSystemFile(const std::string& path) {
  TRedirectionOff off;
  return ReadTestFile(path);
}

bool SystemFileExists(const std::string& path) { return RedirFileExists(path); }

HomeTest::HomeTest() {
  std::string english = ReadTestFile(KORVANE_SOURCE_DIR "/resources/dist/Languages/eng.ini");
  // Thrown rather than carrying on, because the page would otherwise run with no texts.
  if (english.empty()) throw std::runtime_error("the shipped English texts cannot be read");
  WriteTestFile(app_.Dir() / "Languages\\eng.ini", Utf16LeWithBom(english));
  UseFileServer(HomeServer().BaseUrl() + "/");
  CreateProcessObjects();
  host_ = std::make_unique<TMainWindowProbe>();
  application_.SetMainForm(host_->Handle());
}

HomeTest::~HomeTest() {
  ClosePage();
  application_.SetMainForm(nullptr);
  host_.reset();
  FreeProcessObjects();
}

void HomeTest::UseFileServer(const std::string& base) {
  WriteTestFile(app_.Dir() / "Config\\Menu.xml",
                "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Korvane><Application><AppName Text=\"Korvane\"/>"
                "<FileServer Link=\"" + base + "\"/></Application></Korvane>\n");
}

void HomeTest::UseLibrary(const std::vector<MissingFile>& files, bool withHashes) {
  std::vector<LibEntry> entries;
  const std::string edition = GetWindowsEditionName();
  for (const MissingFile& f : files) {
    entries.push_back({f.FileName, f.FilePath, std::to_string(f.Bytes.size()), "6.1.7601.17514",
                       "2010-11-20T12:00:00", withHashes && !f.Bytes.empty() ? Sha256Hex(f.Bytes) : ""});
    // A file without bytes is still listed in the library but never uploaded, so its repair fails.
    if (f.Bytes.empty()) continue;
    std::string folder = f.FilePath;
    // "System32\" becomes "System32/". An empty path stays empty, which puts the file directly
    // under the edition folder.
    std::replace(folder.begin(), folder.end(), '\\', '/');
    if (!folder.empty() && folder.back() != '/') folder += '/';
    if (!HomeServer().PutFile(edition + "/" + folder + f.FileName, f.Served.empty() ? f.Bytes : f.Served))
      throw std::runtime_error("cannot put " + f.FileName + " on the server");
  }
  app_.WriteLibrary(entries);
}

TFormHome& HomeTest::ShowPage() {
  // Frees any earlier page first, so the lookup below finds only the new one.
  ClosePage();
  TFormBase::Excute(*host_, FormClass<TFormHome>());
  page_ = static_cast<TFormHome*>(TFormBase::FindPage(*host_, FormClass<TFormHome>()));
  if (!page_) throw std::runtime_error("the home page was not made");
  return *page_;
}

void HomeTest::ClosePage() {
  if (!host_) return;
  TBaseFunctionList::FreePages(*host_);
  page_ = nullptr;
}

void HomeTest::Restart() {
  ClosePage();
  FreeProcessObjects();
  CreateProcessObjects();
}

void HomeTest::Click(TWindow& button) {
  // A failed ASSERT returns from Click only, not from the calling test.
  ASSERT_TRUE(button.Visible()) << button.Name() << " is not shown";
  ClickAt(button, button.Width() / 2, button.Height() / 2);
}

std::vector<const TDllErrorInfo*> HomeTest::FileRows() const {
  std::vector<const TDllErrorInfo*> rows;
  const TVirtualTreeModel& model = page_->ErrorList().Model();
  for (PVirtualNode n = model.GetFirst(); n; n = model.GetNext(n)) {
    const TDllErrorInfo* info = RowInfo(model, n);
    // Skips group rows and nodes without info, so only file rows are returned.
    if (info && !info->IsFather) rows.push_back(info);
  }
  return rows;
}
