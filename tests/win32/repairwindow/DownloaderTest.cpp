// The repair window against korvane-server: files put in place one after the
// other, the history written when it closes, the file-repaired messages, and
// what failures, Cancel and leaving the page in the middle of a run leave on
// disk.
#include <gtest/gtest.h>

#include "DownloadPlacement.h"
#include "FixHisFile.h"
#include "HistoryFrm.h"
#include "MessagePump.h"
#include "PNGButton.h"
#include "RepairFixture.h"
#include "StringConv.h"

namespace {

std::vector<std::string> NamesOf(const std::vector<TFixHisRec>& records) {
  std::vector<std::string> names;
  for (const TFixHisRec& r : records) names.push_back(r.FileName);
  return names;
}

std::vector<TSoftUpdateStatus> StatusesOf(const TFormDownloader& window) {
  std::vector<TSoftUpdateStatus> statuses;
  for (const TSoftUpdateDetailInfo* row : window.Rows()) statuses.push_back(row->UpdateStatus);
  return statuses;
}

TEST_F(RepairTest, ThreeFilesPutInPlaceEndTheRunAndGoIntoTheHistoryOnClosing) {
  TFormDownloader& window = Open(FileList({{"one.dll"}, {"two.dll"}, {"three.dll"}}));
  WaitForStatus(dltsUpdated);
  EXPECT_EQ(StatusesOf(window),
            (std::vector<TSoftUpdateStatus>{susSetupComplete, susSetupComplete, susSetupComplete}));
  for (const char* name : {"one.dll", "two.dll", "three.dll"})
    EXPECT_TRUE(ReadTestFile(DestPath() + name) == BytesOf(name)) << name;
  EXPECT_TRUE(FilesIn(SavePath()).empty());
  EXPECT_EQ(scanPage_->Repaired, (std::vector<void*>{(void*)1, (void*)2, (void*)3}));
  EXPECT_FALSE(window.CancelButton().Enabled());
  // Nothing is written before the window closes.
  EXPECT_FALSE(TestFileExists(HistoryFile()));

  Click(window.ReturnButton());
  // Hidden at once, freed from a posted message once the click has returned.
  EXPECT_TRUE(window.Retired());
  EXPECT_FALSE(window.Visible());
  ProcessMessages();
  EXPECT_EQ(TFormBase::RetiredCount(), 0);
  EXPECT_EQ(host_->Controls().size(), 1u);  // the scan page alone
  const std::vector<TFixHisRec> history = TFormDownloader::ReadFixHisFromXML();
  ASSERT_EQ(NamesOf(history), (std::vector<std::string>{"one.dll", "two.dll", "three.dll"}));
  EXPECT_EQ(history[0].FilePath, DestPath());
  EXPECT_EQ(history[0].FileSize, static_cast<int64_t>(BytesOf("one.dll").size()));
  EXPECT_EQ(history[0].FileVer, "6.1.7601.17514");
  EXPECT_DOUBLE_EQ(history[0].CreationTime, 40502.5);
  EXPECT_GT(history[0].FixDate, 40502.5);
  // The menu was off while the files were processed and is on again.
  ASSERT_GE(host_->MenuStates.size(), 2u);
  EXPECT_NE(std::find(host_->MenuStates.begin(), host_->MenuStates.end(), 0), host_->MenuStates.end());
  EXPECT_EQ(host_->MenuStates.back(), 1);
}

TEST_F(RepairTest, AFailedFileKeepsTheRunOpenUntilCancelAndOnlyRepairedFilesAreRecorded) {
  // An older history keeps its entry; the new ones follow it.
  TFixHisRec older;
  older.FixDate = 41459.5;
  older.FileName = "older.dll";
  ASSERT_TRUE(AppendFixHis({older}));
  // The target of the failing file is there already and must stay as it was.
  ASSERT_TRUE(WriteTestFile(DestPath() + "two.dll", "old"));
  TFormDownloader& window = Open(FileList({{"one.dll"}, {"two.dll", "close=100000"}, {"three.dll"}}));
  ASSERT_TRUE(PumpUntil([&] {
    return window.Rows()[2]->UpdateStatus == susSetupComplete && host_->MenuStates.back() == 1;
  }));
  EXPECT_EQ(window.TaskStatus(), dltsUpdating);
  EXPECT_EQ(window.Rows()[1]->UpdateStatus, susStop);
  EXPECT_TRUE(window.CancelButton().Enabled());
  EXPECT_FALSE(window.ReturnButton().Enabled());
  EXPECT_EQ(ReadTestFile(DestPath() + "two.dll"), "old");
  EXPECT_EQ(scanPage_->Repaired, (std::vector<void*>{(void*)1, (void*)3}));

  Click(window.CancelButton());
  EXPECT_EQ(window.TaskStatus(), dltsAbort);
  Click(window.ReturnButton());
  ASSERT_TRUE(PumpUntil([&] { return Window() == nullptr; }));
  EXPECT_EQ(NamesOf(TFormDownloader::ReadFixHisFromXML()),
            (std::vector<std::string>{"older.dll", "one.dll", "three.dll"}));
  EXPECT_TRUE(FilesIn(SavePath()).empty());
  EXPECT_EQ(FilesIn(DestPath()), (std::vector<std::string>{"one.dll", "three.dll", "two.dll"}));
}

TEST_F(RepairTest, CancelDuringATransferLeavesTheTargetAsItWasAndNothingBehind) {
  ASSERT_TRUE(WriteTestFile(DestPath() + "big.dll", "old"));
  TFormDownloader& window = Open(FileList({{"big.dll", "stall=60000,stallms=4000"}, {"one.dll"}}));
  ASSERT_TRUE(DoWhen([&] { return window.Rows()[0]->UpdateStatus == susDownLoading; }, [&] {
    Click(window.CancelButton());
    // Cancel returns once the transfer has ended.
    EXPECT_EQ(window.TaskStatus(), dltsAbort);
    EXPECT_TRUE(FilesIn(SavePath()).empty());
  }));
  EXPECT_TRUE(window.ReturnButton().Enabled());
  EXPECT_FALSE(window.CancelButton().Enabled());
  EXPECT_TRUE(FilesIn(SavePath()).empty());
  EXPECT_EQ(FilesIn(DestPath()), std::vector<std::string>{"big.dll"});
  EXPECT_EQ(ReadTestFile(DestPath() + "big.dll"), "old");
  EXPECT_EQ(window.Rows()[1]->UpdateStatus, susNone);  // the next file never started
  Click(window.ReturnButton());
  ASSERT_TRUE(PumpUntil([&] { return Window() == nullptr; }));
  EXPECT_FALSE(TestFileExists(HistoryFile()));  // nothing repaired, nothing written
  EXPECT_TRUE(scanPage_->Repaired.empty());
}

TEST_F(RepairTest, PageSwitchDuringARunStopsTheTransferRemovesItsPartialFileAndFreesTheWindowAfterwards) {
  Open(FileList({{"one.dll"}, {"big.dll", "stall=60000,stallms=4000"}}));
  TFormDownloader* window = Window();
  TBaseFunctionList registry;
  registry.RegisterClass(FormClass<TFormHistory>());
  bool hiddenAtOnce = false;
  // The user picks the history page in the side menu; the run's own loop handles the click.
  ASSERT_TRUE(DoWhen([&] { return window->Rows()[1]->UpdateStatus == susDownLoading; }, [&] {
    registry.Execute(mftHistory, *host_);
    hiddenAtOnce = !window->Visible() && window->Retired();
    // By now the transfer has ended and its partial file is gone.
    EXPECT_TRUE(FilesIn(SavePath()).empty());
  }));
  EXPECT_TRUE(hiddenAtOnce);
  // Freed by the message posted when the run had unwound, not before.
  ProcessMessages();
  EXPECT_EQ(TFormBase::RetiredCount(), 0);
  EXPECT_EQ(Window(), nullptr);
  EXPECT_EQ(FilesIn(DestPath()), std::vector<std::string>{"one.dll"});
  // The file that was put in place is in the history, and the new page shows it.
  auto* history = static_cast<TFormHistory*>(TFormBase::FindPage(*host_, FormClass<TFormHistory>()));
  ASSERT_NE(history, nullptr);
  EXPECT_EQ(history->Lines().size(), 1u);
  EXPECT_EQ(NamesOf(TFormDownloader::ReadFixHisFromXML()), std::vector<std::string>{"one.dll"});
  EXPECT_EQ(host_->MenuStates.back(), 1);
  // Nothing arrives late from the stopped transfer.
  PumpUntil([] { return false; }, 500);
  EXPECT_TRUE(FilesIn(SavePath()).empty());
}

TEST_F(RepairTest, ClearingWithoutAHistoryFileWritesNothing) {
  EXPECT_FALSE(TFormDownloader::CleanXMLFixHis());
  EXPECT_FALSE(TestFileExists(HistoryFile()));
  EXPECT_TRUE(TFormDownloader::ReadFixHisFromXML().empty());
}

}  // namespace

namespace {

TEST(CopyIntoPlace, ACopyThatCannotTakeTheTargetsPlaceLeavesTheTargetAndNothingBeside) {
  TestDir dir;
  const std::string source = dir / "new.dll";
  const std::string target = dir / "placed.dll";
  ASSERT_TRUE(WriteTestFile(source, "new bytes"));
  ASSERT_TRUE(WriteTestFile(target, "old"));
  // A target held open by a program that shares no deletion cannot be replaced.
  HANDLE held = CreateFileW(Widen(target).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  EXPECT_FALSE(CopyIntoPlace(source, target));
  CloseHandle(held);
  EXPECT_EQ(ReadTestFile(target), "old");
  EXPECT_EQ(FilesIn(dir.Path()), (std::vector<std::string>{"new.dll", "placed.dll"}));
  // The place beside it taken by a folder: the copy cannot even start.
  ASSERT_TRUE(CreateDirectoryW(Widen(target + ".kvpart").c_str(), nullptr));
  EXPECT_FALSE(CopyIntoPlace(source, target));
  EXPECT_EQ(ReadTestFile(target), "old");
  RemoveDirectoryW(Widen(target + ".kvpart").c_str());
  EXPECT_TRUE(CopyIntoPlace(source, target));
  EXPECT_EQ(ReadTestFile(target), "new bytes");
  EXPECT_EQ(FilesIn(dir.Path()), (std::vector<std::string>{"new.dll", "placed.dll"}));
}

}  // namespace
