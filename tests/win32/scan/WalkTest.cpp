/*
 * Tests TKorvane::ScanSystemDllFile, which loads a zlib-compressed XML library of system files and
 * walks its entries. A ScanRecorder logs the handler calls as events: "start", "proc" with a
 * progress value, "file" per entry, "error" for a missing file, and "finish" with a TProcStatus.
 * The cases cover how a damaged library ends the walk, which entries are reported, file-type
 * selection, the values an error carries, Stop, throwing handlers, the skip list, and message
 * pumping during loading and between entries. The last test checks the static helpers for the
 * library's name, version, entry count and deletion.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <tuple>

#include "CommFuncLibs.h"
#include "FilterScanFailer.h"
#include "KorvaneClasses.h"
#include "PromptRecorder.h"
#include "ScanTestSupport.h"
#include "StringConv.h"

namespace {

// Event strings for a walk that ends normally and one that ends by exception.
const std::string kFinish = "finish " + std::to_string(psFinish);
const std::string kException = "finish " + std::to_string(psException);

// Runs one walk on a fresh engine and returns its events; all file types are selected unless the
// caller passes others.
std::vector<std::string> Walk(TFileTypes types = kAllSystemFileTypes) {
  TKorvane engine;
  ScanRecorder rec(engine);
  engine.ScanSystemDllFile(types);
  return rec.events;
}

std::string FullPath(const std::string& relative) { return GetWindowsFolder() + "\\" + relative; }

}  // namespace

TEST(ScanWalk, HowAWalkEndsWhenTheLibraryIsUnusable) {
  std::vector<LibEntry> many;
  // 300 entries give the compressed stream enough length that its first half is a real truncation.
  for (int i = 0; i < 300; ++i) many.push_back({"f" + std::to_string(i) + ".dll", "korvane-nowhere\\"});
  const std::string someXml = LibraryXml(many, GetWindowsEditionName());
  const std::string compressed = ZlibCompress(someXml);
  // A missing library ends with psNotExistFile; zero bytes and a truncated stream both prompt the
  // user, but only zero bytes sends a finish. Malformed XML sends no finish. A document without a
  // root ends by exception, a root without a System list gives psConfigError, and a blank System
  // list finishes normally.
  struct Case {
    const char* what;
    bool write;
    std::string bytes;
    std::vector<std::string> events;
    bool prompt;
  } const cases[] = {
      {"missing library", false, "", {"start", "finish " + std::to_string(psNotExistFile)}, false},
      {"0 bytes", true, "", {"start", kException}, true},
      {"truncated", true, compressed.substr(0, compressed.size() / 2), {"start"}, true},
      {"not well-formed", true, ZlibCompress("<Korvane><System><File FileName=\"a.dll\"/>"), {"start"}, false},
      {"no root", true, ZlibCompress("<?xml version=\"1.0\"?><!-- empty -->"), {"start", kException}, false},
      {"no file list", true, ZlibCompress("<Korvane><Files/></Korvane>"),
       {"start", "finish " + std::to_string(psConfigError)}, false},
      {"empty file list", true, ZlibCompress("<Korvane><System>  </System></Korvane>"), {"start", kFinish}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestApp app;
    if (c.write) app.WriteLibraryBytes(c.bytes);
    PromptRecorder prompts;
    EXPECT_EQ(Walk(), c.events);
    // Exactly one prompt for the two decompression failures, none for the other cases.
    ASSERT_EQ(prompts.Asked().size(), c.prompt ? 1u : 0u);
    if (c.prompt) {
      // The prompt must start with the fixed prefix and carry more text after it, and must use the
      // error icon.
      EXPECT_EQ(prompts.Asked()[0].text.rfind("解压文件时出现内部错误:\n", 0), 0u) << prompts.Asked()[0].text;
      EXPECT_GT(prompts.Asked()[0].text.size(), std::string("解压文件时出现内部错误:\n").size());
      EXPECT_TRUE(prompts.Asked()[0].flags & MB_ICONERROR);
    }
  }
}

TEST(ScanWalk, ProgressAndFileEventsPerEntry) {
  TestApp app;
  WindowsTestFolder folder;
  folder.AddFile("here.dll");
  app.WriteLibrary({{"here.dll", folder.Relative()}});
  // With a single entry the only progress event is 0.
  EXPECT_EQ(Walk(), (std::vector<std::string>{"start", "proc 0", "file " + folder.Full() + "here.dll", kFinish}))
      << "one entry: progress 0 only";

  const std::string missing = UniqueName("gone", ".exe");
  app.WriteLibrary({{"here.dll", folder.Relative()}, {missing, folder.Relative()}, {"x.txt", ""},
                    {"here.dll", folder.Relative()}});
  const std::vector<std::string> events = Walk();
  // The missing file's error carries its name, its folder, an empty version, size -1 and time 0.
  // x.txt has an empty folder, so its path is the Windows folder itself; .txt is not a selected
  // type, so it is not reported. The repeated here.dll is announced a second time.
  const std::vector<std::string> expected = {"start",
                                             "proc 0",
                                             "file " + folder.Full() + "here.dll",
                                             "proc 0.25",
                                             "file " + folder.Full() + missing,
                                             "error " + missing + "|" + folder.Relative() + "||-1|0",
                                             "proc 0.5",
                                             "file " + GetWindowsFolder() + "\\x.txt",
                                             "proc 1",
                                             "file " + folder.Full() + "here.dll",
                                             kFinish};
  EXPECT_EQ(events, expected);
}

TEST(ScanWalk, ReportsExactlyTheMissingFilesItMayExamine) {
  TestApp app;
  WindowsTestFolder folder;
  const std::string dir = folder.Relative();
  const std::string dirNoSlash = dir.substr(0, dir.size() - 1);
  folder.AddFile("present.dll");
  folder.AddFile("Mixed.Sys");
  CreateDirectoryW(Widen(folder.Full() + "sub.dll").c_str(), nullptr);
  SystemFile only64("System32\\", UniqueName("k64", ".dll"));
  SystemFile only32("SysWOW64\\", UniqueName("k32", ".dll"));
  const std::string gone = UniqueName("gone", ".dll");

  // A folder may lack its trailing separator, and a folder with the file's name counts as missing.
  // Only the listed types are checked; .ocx and names ending in .Resources.dll are not. WinSxS,
  // $hf_mig$ and folders holding $ or # are skipped, and so are names or folders that climb with
  // "..", absolute or rooted folders and names with a separator. only32 is reported through
  // System32, so the walk sees the real System32. Each duplicate is reported.
  struct Case {
    LibEntry entry;
    bool reported;
  } const cases[] = {
      {{"present.dll", dir}, false},
      {{"PRESENT.DLL", dir}, false},
      {{"mixed.sys", dirNoSlash}, false},
      {{"sub.dll", dir}, true},  // a folder of that name is no file
      {{gone, dir}, true},
      {{"a.exe", dirNoSlash}, true},
      {{"b.DRV", dir}, true},
      {{"c.fon", dir}, true},
      {{"d.ocx", dir}, false},
      {{"e.Resources.dll", dir}, false},
      {{"f.dll", dir + "no-such-folder\\"}, true},
      {{"g.dll", "WinSxS\\"}, false},
      {{"h.dll", "WINSXS\\x86_test\\"}, false},
      {{"i.dll", "$hf_mig$\\"}, false},
      {{"j.dll", dir + "KB1$"}, false},
      {{"k.dll", dir + "a#b\\"}, false},
      {{gone, "System32"}, true},
      {{only64.Name(), "System32\\"}, false},
      {{only64.Name(), "System32"}, false},
      {{only32.Name(), "System32\\"}, true},
      {{only32.Name(), "SysWOW64\\"}, false},
      {{"..\\" + gone, dir}, false},
      {{gone, dir + "..\\..\\"}, false},
      {{gone, "C:\\korvane-nowhere\\"}, false},
      {{gone, "\\korvane-nowhere\\"}, false},
      {{"sub\\" + gone, dir}, false},
      {{"dup.dll", dir}, true},
      {{"dup.dll", dir}, true},
  };
  std::vector<LibEntry> entries;
  std::vector<std::string> expected;
  for (const Case& c : cases) {
    entries.push_back(c.entry);
    if (c.reported) expected.push_back(c.entry.FileName);
  }
  app.WriteLibrary(entries);

  TKorvane engine;
  ScanRecorder rec(engine);
  engine.ScanSystemDllFile(kAllSystemFileTypes);
  EXPECT_EQ(rec.Errors(), expected);
  // Every entry, skipped or not, still gets its file event.
  EXPECT_EQ(rec.Count("file "), entries.size()) << "skipped entries are still announced";
  EXPECT_EQ(rec.events.back(), kFinish);
}

TEST(ScanWalk, OnlyTheSelectedKindsAreExamined) {
  TestApp app;
  WindowsTestFolder folder;
  app.WriteLibrary({{"a.dll", folder.Relative()}, {"b.exe", folder.Relative()}, {"c.sys", folder.Relative()}});
  TKorvane engine;
  ScanRecorder rec(engine);
  // With only EXE and SYS selected, a.dll is announced but not reported; an empty selection
  // reports nothing, yet all three entries are still announced.
  engine.ScanSystemDllFile({ftExe, ftSys});
  EXPECT_EQ(rec.Errors(), (std::vector<std::string>{"b.exe", "c.sys"}));
  EXPECT_EQ(rec.Count("file "), 3u);
  rec.events.clear();
  engine.ScanSystemDllFile({});
  EXPECT_EQ(rec.Errors(), std::vector<std::string>{});
  EXPECT_EQ(rec.Count("file "), 3u);
}

TEST(ScanWalk, ErrorCarriesTheLibraryValues) {
  TestApp app;
  WindowsTestFolder folder;
  // w.dll's size 3000000000 does not fit in int32_t and yields -1, and its day-first date yields
  // 0. x.dll's -7 passes through unchanged, and a date without a time gives midnight.
  app.WriteLibrary({{"v.dll", folder.Relative(), "123456", "6.1.7601.17514", "2010-11-20T21:29:05.250"},
                    {"w.dll", folder.Relative(), "3000000000", "", "20-11-2010"},
                    {"x.dll", folder.Relative(), "-7", "1.0", "2010-11-20"}});
  TKorvane engine;
  std::vector<std::tuple<std::string, std::string, std::string, int32_t, TDateTime>> seen;
  engine.SetOnScanError([&](TKorvane*, TScanType type, const std::string& name, const std::string& path,
                            const std::string& ver, int32_t size, TDateTime time) {
    EXPECT_EQ(type, stSystemFile);
    seen.emplace_back(name, path, ver, size, time);
  });
  engine.ScanSystemDllFile(kAllSystemFileTypes);
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0], std::make_tuple(std::string("v.dll"), folder.Relative(), std::string("6.1.7601.17514"),
                                     123456, EncodeDateTime(2010, 11, 20, 21, 29, 5, 250)));
  EXPECT_EQ(std::get<3>(seen[1]), -1);
  EXPECT_EQ(std::get<4>(seen[1]), 0);
  EXPECT_EQ(std::get<3>(seen[2]), -7);
  EXPECT_EQ(std::get<4>(seen[2]), EncodeDateTime(2010, 11, 20, 0, 0, 0, 0));
}

TEST(ScanWalk, StopFromAnErrorHandlerEndsBeforeTheNextEntry) {
  TestApp app;
  WindowsTestFolder folder;
  app.WriteLibrary({{"a.dll", folder.Relative()}, {"b.dll", folder.Relative()}, {"c.dll", folder.Relative()}});
  TKorvane engine;
  ScanRecorder rec(engine);
  engine.SetOnScanError([&](TKorvane* sender, TScanType, const std::string& name, const std::string&,
                            const std::string&, int32_t, TDateTime) {
    rec.events.push_back("error " + name);
    // Setting Stop inside the error handler ends the walk before b.dll, and it still finishes
    // normally.
    sender->SetStop(true);
  });
  engine.ScanSystemDllFile(kAllSystemFileTypes);
  EXPECT_EQ(rec.events,
            (std::vector<std::string>{"start", "proc 0", "file " + folder.Full() + "a.dll", "error a.dll", kFinish}));
  EXPECT_TRUE(engine.Stop()) << "the engine never clears Stop";

  rec.events.clear();
  engine.ScanSystemDllFile(kAllSystemFileTypes);
  EXPECT_EQ(rec.events, (std::vector<std::string>{"start", kFinish})) << "Stop left set ends the next walk at once";
}

TEST(ScanWalk, AHandlerThatThrowsEndsTheWalkWithException) {
  TestApp app;
  WindowsTestFolder folder;
  app.WriteLibrary({{"a.dll", folder.Relative()}, {"b.dll", folder.Relative()}});
  {
    TKorvane engine;
    ScanRecorder rec(engine);
    // The first file event throws; the walk must catch it and end with psException, and nothing
    // reaches the caller.
    engine.SetOnScanFile([&](const std::string& path) {
      rec.events.push_back("file");
      if (rec.Count("file") == 1) throw std::runtime_error("handler failed");
    });
    EXPECT_NO_THROW(engine.ScanSystemDllFile(kAllSystemFileTypes));
    EXPECT_EQ(rec.events, (std::vector<std::string>{"start", "proc 0", "file", kException}));
  }
  {
    TKorvane engine;
    ScanRecorder rec(engine);
    // The start handler throws a value that is not a std::exception. The finish handler still runs
    // exactly once with psException, its own throw is swallowed too, and no progress is sent.
    engine.SetOnScanStart([](TKorvane*) { throw 42; });
    int finishes = 0;
    engine.SetOnScanFinish([&](TKorvane*, TProcStatus s) {
      ++finishes;
      EXPECT_EQ(s, psException);
      throw std::runtime_error("and the finish handler too");
    });
    EXPECT_NO_THROW(engine.ScanSystemDllFile(kAllSystemFileTypes));
    EXPECT_EQ(finishes, 1);
    EXPECT_EQ(rec.Count("proc"), 0u);
  }
}

TEST(ScanWalk, UnsetEventsAreSkipped) {
  TestApp app;
  WindowsTestFolder folder;
  app.WriteLibrary({{"a.dll", folder.Relative()}});
  TKorvane engine;
  int errors = 0;
  // Only the error handler is set, and the missing file must still be reported.
  engine.SetOnScanError([&](TKorvane*, TScanType, const std::string&, const std::string&, const std::string&,
                            int32_t, TDateTime) { ++errors; });
  engine.ScanSystemDllFile(kAllSystemFileTypes);
  EXPECT_EQ(errors, 1);
}

TEST(ScanWalk, SkipListSurvivesARestart) {
  TestApp app;
  WindowsTestFolder folder;
  // After the restart both keep.dll and KEEP.dll match the single skip entry without regard to
  // case; only other.dll is reported.
  app.WriteLibrary({{"keep.dll", folder.Relative()}, {"KEEP.dll", folder.Relative()}, {"other.dll", folder.Relative()}});
  TFilterScanFailer::AddScanFailerItem(FullPath(folder.Relative() + "keep.dll"));
  FreeFilterScanFailer();  // program exit and restart
  TKorvane engine;
  ScanRecorder rec(engine);
  engine.ScanSystemDllFile(kAllSystemFileTypes);
  EXPECT_EQ(rec.Errors(), std::vector<std::string>{"other.dll"});
}

TEST(ScanWalk, UnreadableSkipListEndsTheWalkWithException) {
  TestApp app;
  WindowsTestFolder folder;
  app.WriteLibrary({{"a.dll", folder.Relative()}});
  ASSERT_TRUE(WriteTestFile(app.Dir() / "TempScan.dat", "x\r\n"));
  // Share mode 0 keeps anyone else from opening the file while the handle is held. The failure
  // shows only after the first entry's file event, and the walk then ends by exception.
  HANDLE lock = CreateFileW(Widen(app.Dir() / "TempScan.dat").c_str(), GENERIC_READ, 0, nullptr,
                            OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(lock, INVALID_HANDLE_VALUE);
  const std::vector<std::string> events = Walk();
  CloseHandle(lock);
  EXPECT_EQ(events, (std::vector<std::string>{"start", "proc 0", "file " + folder.Full() + "a.dll", kException}));
}

namespace {

// A message-only window whose handler does what the test asks when a
// message posted to it arrives.
class MessageTarget {
 public:
  // Registering the class fails once it already exists, and creation still uses the class.
  // HWND_MESSAGE makes the window message-only, and this object is passed as the creation
  // parameter for Proc.
  explicit MessageTarget(std::function<void()> onMessage) : onMessage_(std::move(onMessage)) {
    WNDCLASSW wc{};
    wc.lpfnWndProc = &MessageTarget::Proc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"KorvaneScanTestTarget";
    RegisterClassW(&wc);
    hwnd_ = CreateWindowExW(0, wc.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, wc.hInstance, this);
  }
  ~MessageTarget() { DestroyWindow(hwnd_); }
  // Posts an application-range message that Proc routes to the callback; it runs only when the
  // thread pumps messages.
  void Post() const { PostMessageW(hwnd_, WM_APP + 7, 0, 0); }

 private:
  // WM_NCCREATE is the first message that carries the CREATESTRUCTW, so the object pointer is
  // stored then. Messages before it find no pointer and go to DefWindowProcW.
  static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_NCCREATE)
      SetWindowLongPtrW(hwnd, GWLP_USERDATA,
                        reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTW*>(lp)->lpCreateParams));
    auto* self = reinterpret_cast<MessageTarget*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (msg == WM_APP + 7 && self) {
      self->onMessage_();
      return 0;
    }
    return DefWindowProcW(hwnd, msg, wp, lp);
  }
  std::function<void()> onMessage_;
  HWND hwnd_ = nullptr;
};

}  // namespace

TEST(ScanWalk, PendingMessagesAreHandledAfterEachEntry) {
  TestApp app;
  WindowsTestFolder folder;
  app.WriteLibrary({{"a.dll", folder.Relative()}, {"b.dll", folder.Relative()}, {"c.dll", folder.Relative()}});
  TKorvane engine;
  ScanRecorder rec(engine);
  // The message posted before the walk waits in the queue and is handled after the first entry. It
  // sets Stop, so only a.dll is reported.
  MessageTarget stopButton([&engine] { engine.SetStop(true); });
  stopButton.Post();
  engine.ScanSystemDllFile(kAllSystemFileTypes);
  EXPECT_EQ(rec.Errors(), std::vector<std::string>{"a.dll"}) << "a waiting message is handled after the first entry";
  EXPECT_EQ(rec.events.back(), kFinish);

  // A click during the walk is handled once a few milliseconds have passed.
  engine.SetStop(false);
  rec.events.clear();
  // A progress call inside the open range posts the message and waits 20 ms, so the walk handles
  // it after b.dll, and a and b are reported.
  engine.SetOnScanProc([&](TKorvane*, double percent) {
    if (percent > 0 && percent < 1) {
      stopButton.Post();
      Sleep(20);
    }
  });
  engine.ScanSystemDllFile(kAllSystemFileTypes);
  EXPECT_EQ(rec.Errors(), (std::vector<std::string>{"a.dll", "b.dll"}));
  EXPECT_EQ(rec.events.back(), kFinish);
}

TEST(ScanWalk, ALargeLibraryLoadsWithMessagesAndProgressGoingOn) {
  // Some megabytes of library: the owner gets progress at 0 and its waiting
  // messages are handled while it loads, so a Stop then ends the walk
  // before its first entry.
  TestApp app;
  WindowsTestFolder folder;
  std::vector<LibEntry> entries;
  for (int i = 0; i < 20000; ++i) entries.push_back({"large" + std::to_string(i) + ".dll", folder.Relative()});
  app.WriteLibrary(entries);
  TKorvane engine;
  ScanRecorder rec(engine);
  MessageTarget stopButton([&engine] { engine.SetStop(true); });
  stopButton.Post();
  engine.ScanSystemDllFile(kAllSystemFileTypes);
  // Stop took effect while the library was loading, so no entry was announced; progress was still
  // sent, and the walk finished normally.
  EXPECT_EQ(rec.Count("file "), 0u);
  EXPECT_GE(rec.Count("proc "), 1u);
  EXPECT_EQ(rec.events.back(), kFinish);
}

TEST(ScanEngine, ClassOperations) {
  TestApp app;
  const std::string edition = GetWindowsEditionName();
  ASSERT_FALSE(edition.empty());
  EXPECT_EQ(TKorvane::GetSystemInfo(), edition);
  // The library file is named after the edition, and the temporary file adds .TMP.
  EXPECT_EQ(TKorvane::GetLibFileName(), edition + ".DAT");
  EXPECT_EQ(TKorvane::GetLibTempFile(), edition + ".DAT.TMP");
  // Extension matching ignores case; an unknown extension gives ftNone.
  EXPECT_EQ(TKorvane::GetFileType(".Dll"), ftDll);
  EXPECT_EQ(TKorvane::GetFileType(".bak"), ftNone);

  // With no library, the version and count are 0 and deleting reports false.
  EXPECT_FALSE(TKorvane::ExistConfig());
  EXPECT_EQ(TKorvane::GetLibVersion(), 0);
  EXPECT_EQ(TKorvane::GetSystemFilesCount(), 0);
  EXPECT_FALSE(TKorvane::DeleteLibFile());

  const std::vector<LibEntry> three = {{"a.dll", ""}, {"b.dll", ""}, {"c.dll", ""}};
  app.WriteLibraryBytes(ZlibCompress(LibraryXml(three, edition, 37)));
  EXPECT_TRUE(TKorvane::ExistConfig());
  EXPECT_EQ(TKorvane::GetLibVersion(), 37);
  EXPECT_EQ(TKorvane::GetSystemFilesCount(), 3);

  app.WriteLibraryBytes(ZlibCompress(LibraryXml(three, "Windows Other Edition", 37)));
  // The count is still read from a library of another edition.
  EXPECT_EQ(TKorvane::GetLibVersion(), 0) << "a library of another edition counts as version 0";
  EXPECT_EQ(TKorvane::GetSystemFilesCount(), 3);

  app.WriteLibraryBytes(ZlibCompress("<Korvane System=\"x\"><System>"));
  // Malformed XML gives 0 for both values, and a root without a System list counts no files.
  EXPECT_EQ(TKorvane::GetLibVersion(), 0);
  EXPECT_EQ(TKorvane::GetSystemFilesCount(), 0);
  app.WriteLibraryBytes(ZlibCompress("<Korvane/>"));
  EXPECT_EQ(TKorvane::GetSystemFilesCount(), 0);

  // DeleteLibFile reports true only when there was a file to delete.
  EXPECT_TRUE(TKorvane::DeleteLibFile());
  EXPECT_FALSE(TKorvane::ExistConfig());
  EXPECT_FALSE(TKorvane::DeleteLibFile());
}
