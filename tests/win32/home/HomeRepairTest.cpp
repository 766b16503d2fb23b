// The home page's repair against korvane-server: files put in place below
// the real Windows folder, failures that stay listed, and transfers that end
// early leaving nothing behind.
#include "CommFuncLibs.h"
#include "Config.h"
#include "DeafListener.h"
#include "HomeDataFile.h"
#include "HomeFixture.h"
#include "HomeRepairRules.h"
#include "ManagerFrm.h"
#include "MessagePump.h"
#include "PaintCounter.h"
#include "ProcessObjects.h"
#include "ReDirFunc.h"
#include "StringConv.h"
#include "VirtualTree.h"

namespace {

TFormHome* g_cancelled = nullptr;

// What the user does a moment after pressing Fix All.
void CALLBACK PressCancel(HWND hwnd, UINT, UINT_PTR id, DWORD) {
  KillTimer(hwnd, id);
  ClickAt(g_cancelled->CancelFixButton(), 5, 5);
}

std::vector<TDllErrorInfo> SavedRows() {
  std::vector<TDllErrorInfo> rows;
  EXPECT_TRUE(DecodeHomeData(ReadTestFile(TFormHome::HomeDataFileName()), rows));
  return rows;
}

}  // namespace

TEST_F(HomeTest, ThreeFilesTheSecondFailing) {
  const std::vector<MissingFile> files = {
      {UniqueName("one", ".dll"), folder_.Relative(), FileContent(9000, 1)},
      {UniqueName("two", ".dll"), folder_.Relative()},  // the server does not have it
      {UniqueName("three", ".sys"), folder_.Relative(), FileContent(70000, 3)},
  };
  UseLibrary(files, false);  // an older library, without hashes: sizes judge alone
  TFormHome& page = ShowPage();
  host_->MenuStates.clear();
  Click(page.StartScanButton());
  ASSERT_EQ(page.TotalErrorFiles(), 3);
  Click(page.FixErrorsButton());
  // The side menu is off while each of them runs, and on again afterwards.
  EXPECT_EQ(host_->MenuStates, (std::vector<LPARAM>{0, 1, 0, 1}));

  EXPECT_EQ(page.HomeCurrentStatus(), hcsScanStop);
  EXPECT_EQ(page.TotalErrorFiles(), 1);
  EXPECT_EQ(IniOptions().configLastFixErrorCount(), 3);
  EXPECT_EQ(IniOptions().HomeScanTotalFiles(), 1);
  ASSERT_EQ(FileRows().size(), 1u);
  EXPECT_EQ(FileRows()[0]->FileName, files[1].FileName);
  EXPECT_EQ(FileRows()[0]->DownLoadInfo.Status, dlsFailer);
  EXPECT_EQ(page.ErrorList().RootNodeCount(), 1u);  // the SYS group went with its row
  EXPECT_TRUE(page.FixErrorsButton().Visible());
  // The failed row says so; the page shows what was restored, and so does
  // the stored count the summary box shows.
  const TVirtualTreeModel& model = page.ErrorList().Model();
  const PVirtualNode failedRow = model.GetNext(model.GetFirst());
  ASSERT_NE(failedRow, nullptr);
  EXPECT_EQ(page.RowStatus(failedRow), "Not repaired");
  EXPECT_EQ(page.FixResultText(), "Repaired: 2 of 3 files");
  EXPECT_EQ(IniOptions().LastRepairedCount(), 2);

  EXPECT_EQ(ReadSystemFile(files[0].Target()), files[0].Bytes);
  EXPECT_FALSE(SystemFileExists(files[1].Target()));
  EXPECT_EQ(ReadSystemFile(files[2].Target()), files[2].Bytes);
  for (const MissingFile& f : files) EXPECT_FALSE(SystemFileExists(HomeReceivingPath(f.Target())));

  const std::vector<TDllErrorInfo> saved = SavedRows();
  ASSERT_EQ(saved.size(), 2u);
  EXPECT_EQ(saved[1].FileName, files[1].FileName);
}

TEST_F(HomeTest, EveryFileRepairedLeavesAnEmptyListAndTheStart) {
  // One in the Windows folder itself (fetched from the edition's folder of
  // the server), one in the 64-bit System32 behind redirection, one in a new
  // subfolder that the repair makes.
  const std::vector<MissingFile> files = {
      {UniqueName("korvane-top", ".dll"), "", FileContent(5000, 4)},
      {UniqueName("korvane-64", ".dll"), "System32\\", FileContent(3000, 5)},
      {UniqueName("deep", ".exe"), folder_.Relative() + "made\\", FileContent(20000, 6)},
  };
  RemovedAtEnd top(files[0].Target()), sys32(files[1].Target()), deep(files[2].Target());
  UseLibrary(files);
  TFormHome& page = ShowPage();
  Click(page.StartScanButton());
  ASSERT_EQ(page.TotalErrorFiles(), 3);
  Click(page.FixErrorsButton());

  EXPECT_EQ(page.HomeCurrentStatus(), hcsInit);
  EXPECT_EQ(page.ErrorList().TotalCount(), 0u);
  EXPECT_EQ(page.TotalErrorFiles(), 0);
  EXPECT_EQ(page.PointerAngle(), 15.0f);
  EXPECT_TRUE(page.StartScanButton().Visible());
  EXPECT_EQ(IniOptions().configLastFixErrorCount(), 3);
  EXPECT_TRUE(SavedRows().empty());
  for (const MissingFile& f : files) {
    EXPECT_EQ(ReadSystemFile(f.Target()), f.Bytes) << f.Target();
    EXPECT_FALSE(SystemFileExists(HomeReceivingPath(f.Target())));
  }
  EXPECT_EQ(files[0].Target(), GetWindowsFolder() + "\\" + files[0].FileName);
  // The 32-bit program's redirected view does not hold the 64-bit file.
  EXPECT_EQ(GetFileAttributesW(Widen(files[1].Target()).c_str()), INVALID_FILE_ATTRIBUTES);

  // A new scan finds nothing missing.
  Click(page.StartScanButton());
  EXPECT_EQ(page.TotalErrorFiles(), 0);
}

TEST_F(HomeTest, DroppedConnectionLeavesNoFileAtTheTarget) {
  const MissingFile file{UniqueName("dropped", ".dll"), folder_.Relative(), FileContent(60000, 7)};
  UseLibrary({file});
  // The size is announced in full; the body stops after 20000 bytes.
  UseFileServer(HomeServer().FaultUrl("close=20000", ""));
  Restart();
  TFormHome& page = ShowPage();
  Click(page.StartScanButton());
  Click(page.FixErrorsButton());

  EXPECT_EQ(page.HomeCurrentStatus(), hcsScanStop);
  ASSERT_EQ(FileRows().size(), 1u);
  EXPECT_EQ(FileRows()[0]->DownLoadInfo.Status, dlsFailer);
  EXPECT_FALSE(SystemFileExists(file.Target()));
  EXPECT_FALSE(SystemFileExists(HomeReceivingPath(file.Target())));

  // A later scan still reports the file, and a working server repairs it.
  UseFileServer(HomeServer().BaseUrl() + "/");
  Restart();
  TFormHome& again = ShowPage();
  Click(again.ReScanButton());
  EXPECT_EQ(again.TotalErrorFiles(), 1);
  Click(again.FixErrorsButton());
  EXPECT_EQ(ReadSystemFile(file.Target()), file.Bytes);
}

namespace {

// A file-download server that never completes the handshake, and a scan that
// found one file to fetch from it.
class DeafServerHomeTest : public HomeTest {
 protected:
  TFormHome& ScanOneFile() {
    UseLibrary({file_});
    UseFileServer(deaf_.Url(""));
    Restart();
    TFormHome& page = ShowPage();
    Click(page.StartScanButton());
    ShowWindow(host_->Handle(), SW_SHOWNOACTIVATE);  // only a shown window paints
    return page;
  }
  // After the repair: failed, and nothing written anywhere.
  void ExpectRowFailed(TFormHome& page) {
    EXPECT_EQ(page.HomeCurrentStatus(), hcsScanStop);
    ASSERT_EQ(FileRows().size(), 1u);
    EXPECT_EQ(FileRows()[0]->DownLoadInfo.Status, dlsFailer);
    EXPECT_FALSE(SystemFileExists(file_.Target()));
    EXPECT_FALSE(SystemFileExists(HomeReceivingPath(file_.Target())));
  }

  DeafListener deaf_;
  const MissingFile file_{UniqueName("deaf", ".dll"), folder_.Relative(), FileContent(6000, 5)};
};

}  // namespace

TEST_F(DeafServerHomeTest, RowFailsInTimeWhileThePageKeepsPainting) {
  TFormHome& page = ScanOneFile();
  PaintCounter paints(page.Handle());
  const ULONGLONG start = GetTickCount64();
  Click(page.FixErrorsButton());
  // The size query's 2500 ms and a second (and half a second for the page's
  // own work), not the minutes the handshake takes.
  EXPECT_LE(GetTickCount64() - start, 4000u);
  EXPECT_GE(paints.Paints(), 20);
  ExpectRowFailed(page);
}

TEST_F(DeafServerHomeTest, CancelDuringTheSizeQueryFailsTheRow) {
  TFormHome& page = ScanOneFile();
  g_cancelled = &page;
  SetTimer(page.Handle(), 1, 400, &PressCancel);
  Click(page.FixErrorsButton());
  ExpectRowFailed(page);
}

TEST_F(HomeTest, BytesThatAreNotTheListedFileAreNeverPlaced) {
  // The server's copy was tampered with: same size, one byte changed.
  std::string altered = FileContent(30000, 9);
  altered[12345] ^= 0x20;
  const std::vector<MissingFile> files = {
      {UniqueName("tampered", ".dll"), folder_.Relative(), FileContent(30000, 9), altered},
      {UniqueName("genuine", ".dll"), folder_.Relative(), FileContent(5000, 10)},
  };
  UseLibrary(files);
  TFormHome& page = ShowPage();
  Click(page.StartScanButton());
  ASSERT_EQ(page.TotalErrorFiles(), 2);
  Click(page.FixErrorsButton());

  ASSERT_EQ(FileRows().size(), 1u);
  EXPECT_EQ(FileRows()[0]->FileName, files[0].FileName);
  EXPECT_EQ(FileRows()[0]->DownLoadInfo.Status, dlsFailer);
  EXPECT_FALSE(SystemFileExists(files[0].Target()));
  EXPECT_FALSE(SystemFileExists(HomeReceivingPath(files[0].Target())));
  EXPECT_EQ(ReadSystemFile(files[1].Target()), files[1].Bytes);
}

TEST_F(HomeTest, AShortLengthAnnouncedForSizeAndTransferIsNeverPlaced) {
  // The server names 20000 bytes for a 60000-byte file, in its size answer
  // and in its transfer alike: a whole-looking, truncated file.
  for (bool withHashes : {true, false}) {
    const MissingFile file{UniqueName("short", ".dll"), folder_.Relative(), FileContent(60000, 11)};
    DeleteFileW(Widen(TFormHome::HomeDataFileName()).c_str());  // each round starts with an empty list
    UseLibrary({file}, withHashes);
    UseFileServer(HomeServer().FaultUrl("length=20000", ""));
    Restart();
    TFormHome& page = ShowPage();
    Click(page.StartScanButton());
    ASSERT_EQ(page.TotalErrorFiles(), 1);
    Click(page.FixErrorsButton());
    ASSERT_EQ(FileRows().size(), 1u) << withHashes;
    EXPECT_EQ(FileRows()[0]->DownLoadInfo.Status, dlsFailer) << withHashes;
    EXPECT_FALSE(SystemFileExists(file.Target())) << withHashes;
    EXPECT_FALSE(SystemFileExists(HomeReceivingPath(file.Target()))) << withHashes;
  }
}

TEST_F(HomeTest, CancelStopsTheTransferAndKeepsTheRow) {
  const MissingFile file{UniqueName("cancelled", ".dll"), folder_.Relative(), FileContent(60000, 8)};
  const std::string existing = "an older copy that must stay until a whole new one arrived";
  UseLibrary({file});
  UseFileServer(HomeServer().FaultUrl("stall=8000,stallms=1500", ""));
  Restart();
  TFormHome& page = ShowPage();
  Click(page.StartScanButton());
  ASSERT_EQ(page.TotalErrorFiles(), 1);
  // The user presses Cancel while the transfer is under way; a copy of the
  // file turned up meanwhile and is not touched.
  ASSERT_TRUE(WriteTestFile(file.Target(), existing));
  g_cancelled = &page;
  SetTimer(page.Handle(), 1, 400, &PressCancel);
  Click(page.FixErrorsButton());

  EXPECT_EQ(page.HomeCurrentStatus(), hcsScanStop);
  ASSERT_EQ(FileRows().size(), 1u);
  EXPECT_EQ(FileRows()[0]->DownLoadInfo.Status, dlsFailer);
  EXPECT_EQ(ReadSystemFile(file.Target()), existing);
  EXPECT_FALSE(SystemFileExists(HomeReceivingPath(file.Target())));
}

TEST_F(HomeTest, NamesInAnyScriptAreFetchedByTheirUtf8Bytes) {
  const std::vector<MissingFile> files = {
      {UniqueName("\xE4\xB8\xAD\xE6\x96\x87", ".dll"), folder_.Relative(), FileContent(4000, 9)},  // 中文
      {UniqueName("\xD1\x84\xD0\xB0\xD0\xB9\xD0\xBB", ".dll"), folder_.Relative(), FileContent(3000, 10)},  // файл
  };
  UseLibrary(files);
  TFormHome& page = ShowPage();
  Click(page.StartScanButton());
  ASSERT_EQ(page.TotalErrorFiles(), 2);
  Click(page.FixErrorsButton());
  EXPECT_EQ(page.HomeCurrentStatus(), hcsInit);
  for (const MissingFile& f : files) EXPECT_EQ(ReadSystemFile(f.Target()), f.Bytes) << f.Target();
  EXPECT_EQ(page.FixResultText(), "Repaired: 2 of 2 files");
}

namespace {

struct TSwitchDuringRepair {
  TBaseFunctionList* Registry = nullptr;
  TWindow* Host = nullptr;
  TFormHome* Old = nullptr;
  bool HiddenAtOnce = false;
  bool RetiredAtOnce = false;
};
TSwitchDuringRepair g_switch;

// The user picks another page in the side menu while the repair runs.
void CALLBACK SwitchPage(HWND hwnd, UINT, UINT_PTR id, DWORD) {
  KillTimer(hwnd, id);
  g_switch.Registry->Execute(mftManage, *g_switch.Host);
  g_switch.HiddenAtOnce = !g_switch.Old->Visible();
  g_switch.RetiredAtOnce = g_switch.Old->Retired();
}

}  // namespace

TEST_F(HomeTest, PageSwitchDuringRepairStopsTheTransferAndFreesThePageAfterwards) {
  const MissingFile file{UniqueName("switched", ".dll"), folder_.Relative(), FileContent(60000, 9)};
  UseLibrary({file});
  UseFileServer(HomeServer().FaultUrl("stall=8000,stallms=1500", ""));
  Restart();
  TFormHome& page = ShowPage();
  Click(page.StartScanButton());
  ASSERT_EQ(page.TotalErrorFiles(), 1);

  TBaseFunctionList registry;
  registry.RegisterClass(FormClass<TFormManager>());
  registry.RegisterClass(FormClass<TFormHome>());
  g_switch = {&registry, host_.get(), &page};
  SetTimer(page.Handle(), 1, 400, &SwitchPage);
  Click(page.FixErrorsButton());  // returns once the handler has unwound
  page_ = nullptr;

  EXPECT_TRUE(g_switch.HiddenAtOnce);
  EXPECT_TRUE(g_switch.RetiredAtOnce);
  ASSERT_NE(TFormBase::CurrentPage(), nullptr);
  EXPECT_STREQ(TFormBase::CurrentPage()->ClassName(), "TFormManager");
  // Freed by the message posted when its handler ended, not before.
  ProcessMessages();
  EXPECT_EQ(TFormBase::RetiredCount(), 0);
  EXPECT_EQ(TFormBase::FindPage(*host_, FormClass<TFormHome>()), nullptr);
  ASSERT_EQ(host_->Controls().size(), 1u);
  // The stopped transfer left nothing: no file at the target, no partial file beside it.
  EXPECT_FALSE(SystemFileExists(file.Target()));
  EXPECT_FALSE(SystemFileExists(HomeReceivingPath(file.Target())));
  ASSERT_FALSE(host_->MenuStates.empty());
  EXPECT_EQ(host_->MenuStates.back(), 1);  // the menu works again
}

TEST_F(HomeTest, AReceivedFileLeftByACrashGoesWithTheNextRepair) {
  // The server does not have the file, so the repair fails before any transfer.
  const MissingFile file{UniqueName("crashed", ".dll"), folder_.Relative()};
  RemovedAtEnd removed(file.Target());
  UseLibrary({file});
  {
    TRedirectionOff off;
    ASSERT_TRUE(WriteTestFile(HomeReceivingPath(file.Target()), std::string(272401, '\0')));
  }
  TFormHome& page = ShowPage();
  Click(page.StartScanButton());
  Click(page.FixErrorsButton());
  EXPECT_FALSE(SystemFileExists(HomeReceivingPath(file.Target())));
}
