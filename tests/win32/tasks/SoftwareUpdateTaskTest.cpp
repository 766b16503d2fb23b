// The pooled, resumable download against korvane-server: pause and resume
// from the record, records that cannot be resumed, failed size queries,
// cancel, stop, and placing a finished file.
#include <gtest/gtest.h>

#include <mutex>
#include <vector>

#include "ReDirFunc.h"
#include "ResumeRecord.h"
#include "Sha256.h"
#include "SoftwareUpdateClass.h"
#include "StringConv.h"
#include "TaskFixture.h"

namespace {

// Collects the reports; they arrive on the task threads.
struct Reports {
  // One report as it was seen; the percent field holds the report's Process value.
  struct Entry {
    TDownLoadStatus code;
    std::string text;
    int32_t percent;
    void* node;
  };
  // Called on the task threads, so each access to entries holds the lock.
  void On(TThreadUpdateTask*, TDownLoadTask* report, int32_t code) {
    std::lock_guard<std::mutex> guard(lock);
    entries.push_back({static_cast<TDownLoadStatus>(code), report->Percentage, report->Process, report->Node});
  }
  bool Has(TDownLoadStatus code) {
    std::lock_guard<std::mutex> guard(lock);
    for (const Entry& e : entries)
      if (e.code == code) return true;
    return false;
  }
  // An empty log returns an entry with dsNone, so callers can read Last() before any report
  // arrives.
  Entry Last() {
    std::lock_guard<std::mutex> guard(lock);
    return entries.empty() ? Entry{dsNone, "", 0, nullptr} : entries.back();
  }
  void Clear() {
    std::lock_guard<std::mutex> guard(lock);
    entries.clear();
  }
  std::mutex lock;
  std::vector<Entry> entries;
};

class SoftwareUpdateTaskTest : public TaskTest {
 protected:
  // The report handler is bound before any task is loaded, so no report is missed.
  void SetUp() override { pool_.OnCurrentRunStatus = TCurrentRunStatus::Bind<&Reports::On>(&reports_); }

  // Loads one file as the pool's only task.
  TSoftwareUpdateTask* Load(const std::string& url, TScanType type = stCustomFile, int64_t describedSize = 0,
                            const std::string& describedSha256 = {}) {
    // The list is a single row, and ownership passes to the pool.
    auto list = std::make_unique<TSoftUpdateDetailList>(1);
    (*list)[0].DownLoadUrl = url;
    (*list)[0].SavePath = SavePath();
    (*list)[0].DestPath = DestPath();
    (*list)[0].ScanType = type;
    (*list)[0].FileName = "file.bin";
    (*list)[0].FileSize = describedSize;
    (*list)[0].Sha256 = describedSha256;
    // GetUpdateTaskCount takes the list and returns how many tasks it made.
    EXPECT_EQ(pool_.GetUpdateTaskCount(std::move(list)), 1);
    return dynamic_cast<TSoftwareUpdateTask*>(pool_.Task(0));
  }
  // Pumps messages until any report with this code has arrived.
  bool WaitFor(TDownLoadStatus code) {
    return PumpUntil([&] { return reports_.Has(code); });
  }
  // The partial file receives the bytes; the file named by Cfg() holds the resume record next to
  // it.
  std::string Rpc() const { return SavePath() + "file.bin.RPC"; }
  std::string Cfg() const { return SavePath() + "file.bin.RPC.CFG"; }

  Reports reports_;
  TSoftwareUpdateTaskPool pool_;
};

TEST_F(SoftwareUpdateTaskTest, PausedMidwayKeepsItsRecordAndResumesWithTheRest) {
  // WinInet hands reads over in whole chunks: the stall sits on a chunk border.
  constexpr int32_t kFirst = 24 * 4096;
  // The server stalls once for 1500 ms at byte 98304, which equals kFirst.
  TSoftwareUpdateTask* task = Load(Server().FaultUrl("stall=98304,stallms=1500,times=1", "file.bin"));
  ASSERT_NE(task, nullptr);
  pool_.Start(0);
  // The task is paused while the server stalls, so the count is exactly kFirst.
  ASSERT_TRUE(PumpUntil([&] { return task->ResDownloadSize() == kFirst; }));
  pool_.Pause(0);
  ASSERT_TRUE(WaitFor(dsPause));
  EXPECT_EQ(task->ThreadTaskStatus(), ttsPause);

  // The pause must have written a record: the full size, one segment over the whole file, and
  // kFirst done.
  const std::string record = ReadTestFile(Cfg());
  const auto decoded = DecodeResumeRecord(record);
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->Base.iFileSize, static_cast<int32_t>(kFileSize));
  EXPECT_EQ(decoded->Segments[0].Begin, 0);
  EXPECT_EQ(decoded->Segments[0].End, static_cast<int32_t>(kFileSize));
  EXPECT_EQ(decoded->Segments[0].Done, kFirst);
  EXPECT_EQ(decoded->Validator.front(), '"');  // the server's strong ETag
  const std::string partial = ReadTestFile(Rpc());
  // The partial file already has the full length; only its first kFirst bytes are filled.
  ASSERT_EQ(partial.size(), kFileSize);
  EXPECT_EQ(partial.substr(0, kFirst), FileBytes().substr(0, kFirst));

  reports_.Clear();
  pool_.Start(0);
  ASSERT_TRUE(WaitFor(dsSetupComplete));
  // 300000 - 98304 = 201696 bytes are fetched on the second run.
  EXPECT_EQ(task->ResThisDownLoadSize(), static_cast<int64_t>(kFileSize) - kFirst);  // only the rest was asked for
  EXPECT_TRUE(ReadTestFile(SavePath() + "file.bin") == FileBytes());
  // The partial file and the record are both gone once the file is placed.
  EXPECT_EQ(FilesIn(SavePath()), std::vector<std::string>{"file.bin"});
  EXPECT_EQ(task->ThreadTaskStatus(), ttsSetuping);
  EXPECT_EQ(reports_.Last().percent, 100);
}

TEST_F(SoftwareUpdateTaskTest, ARecordThatSaysCompleteFinishesWithoutFetching) {
  // The partial file differs from what the server has: only a fetch would change it.
  const std::string local = PatternBytes(kFileSize, 99);
  ASSERT_TRUE(WriteTestFile(Rpc(), local));
  const int32_t size = static_cast<int32_t>(kFileSize);
  // The record says all bytes are done.
  ASSERT_TRUE(WriteTestFile(Cfg(), EncodeResumeRecord({{size, 1}, {{0, size, size}}})));
  Load(Server().Url("file.bin"));
  pool_.Start(0);
  ASSERT_TRUE(WaitFor(dsSetupComplete));
  EXPECT_TRUE(ReadTestFile(SavePath() + "file.bin") == local);
  EXPECT_EQ(FilesIn(SavePath()), std::vector<std::string>{"file.bin"});
}

TEST_F(SoftwareUpdateTaskTest, RecordsThatCannotBeResumedStartOver) {
  // Each case must end with the server's real bytes, downloaded from the start.
  const int32_t size = static_cast<int32_t>(kFileSize);
  struct Case {
    const char* name;
    std::string record;
    bool withPartial;
  } cases[] = {
      {"three segments", EncodeResumeRecord({{size, 3}, {{0, 10, 0}, {10, 20, 0}, {20, size, 0}}}), true},
      {"two segments", EncodeResumeRecord({{size, 2}, {{0, 10, 10}, {10, size, 5}}}), true},
      {"done past the end", EncodeResumeRecord({{size, 1}, {{0, size, size + 1}}}), true},
      {"another size", EncodeResumeRecord({{size - 1, 1}, {{0, size - 1, 1000}}}), true},
      {"header alone", EncodeResumeRecord({{size, 1}, {}}), true},
      {"no partial file", EncodeResumeRecord({{size, 1}, {{0, size, 5000}}}), false},
  };
  // The earlier case's finished file is deleted first, so the check on the folder's contents tests
  // this case alone.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    reports_.Clear();
    DeleteFileW(Widen(SavePath() + "file.bin").c_str());
    if (c.withPartial) {
      // Seed 5 differs from the server's bytes, so any reuse of the partial file would show.
      ASSERT_TRUE(WriteTestFile(Rpc(), PatternBytes(kFileSize, 5)));
    }
    ASSERT_TRUE(WriteTestFile(Cfg(), c.record));
    Load(Server().Url("file.bin"));
    pool_.Start(0);
    ASSERT_TRUE(WaitFor(dsSetupComplete));
    EXPECT_TRUE(ReadTestFile(SavePath() + "file.bin") == FileBytes());
    EXPECT_EQ(FilesIn(SavePath()), std::vector<std::string>{"file.bin"});
  }
}

TEST_F(SoftwareUpdateTaskTest, AFailedSizeQueryPausesWithoutAPartialFile) {
  // The size query gets 404 every time.
  TSoftwareUpdateTask* task = Load(Server().FaultUrl("status=404", "file.bin"));
  pool_.Start(0);
  ASSERT_TRUE(WaitFor(dsPause));
  // The pause comes with "0.0%", and nothing is written to the save folder.
  EXPECT_EQ(reports_.Last().text, "0.0%");
  EXPECT_EQ(task->ThreadTaskStatus(), ttsPause);
  EXPECT_TRUE(FilesIn(SavePath()).empty());
}

TEST_F(SoftwareUpdateTaskTest, APartialFileThatCannotBeMadeEndsInAPauseNotEndlessRetries) {
  // A folder with the partial file's name blocks its creation.
  ASSERT_TRUE(CreateDirectoryW(Widen(Rpc()).c_str(), nullptr));  // the name is taken by a folder
  TSoftwareUpdateTask* task = Load(Server().Url("file.bin"));
  pool_.Start(0);
  ASSERT_TRUE(WaitFor(dsPause));
  EXPECT_EQ(reports_.Last().text, "0.0%");
  EXPECT_EQ(task->ThreadTaskStatus(), ttsPause);
  // No record is written when the partial file was never made.
  EXPECT_FALSE(TestFileExists(Cfg()));
  RemoveDirectoryW(Widen(Rpc()).c_str());
}

TEST_F(SoftwareUpdateTaskTest, CancelReportsStopAndKeepsTheRecord) {
  // The server stalls once at 49152 bytes, so a cancel lands at a known count.
  TSoftwareUpdateTask* task = Load(Server().FaultUrl("stall=49152,stallms=1000,times=1", "file.bin"));
  pool_.Start(0);
  ASSERT_TRUE(PumpUntil([&] { return task->ResDownloadSize() == 49152; }));
  pool_.Cancel(0);
  ASSERT_TRUE(WaitFor(dsStop));
  // Cancel reports dsStop and sets ttsCancel, but the record still keeps the 49152 done bytes.
  EXPECT_EQ(task->ThreadTaskStatus(), ttsCancel);
  const auto decoded = DecodeResumeRecord(ReadTestFile(Cfg()));
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->Segments[0].Done, 49152);
}

TEST_F(SoftwareUpdateTaskTest, StoppingThePoolEndsAReceivingTaskAndKeepsItResumable) {
  // The server stalls at 69632 bytes, where Stop is called.
  TSoftwareUpdateTask* task = Load(Server().FaultUrl("stall=69632,stallms=1000,times=1", "file.bin"));
  pool_.Start(0);
  ASSERT_TRUE(PumpUntil([&] { return task->ResDownloadSize() == 69632; }));
  // Stop clears the task's slot, yet the record still says 69632 bytes are done.
  pool_.Stop();
  EXPECT_EQ(pool_.Task(0), nullptr);
  const auto decoded = DecodeResumeRecord(ReadTestFile(Cfg()));
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->Segments[0].Done, 69632);
}

TEST_F(SoftwareUpdateTaskTest, AutoSetupWaitsForSetup) {
  TSoftwareUpdateTask* task = Load(Server().Url("file.bin"));
  // With this flag set, the task halts at download complete and no setup report arrives until
  // Setup is called.
  task->SetAutoSetup(true);
  pool_.Start(0);
  ASSERT_TRUE(WaitFor(dsDownLoadComplete));
  ASSERT_TRUE(PumpUntil([&] { return task->ThreadTaskStatus() == ttsDownloadComplete; }));
  EXPECT_FALSE(reports_.Has(dsSetuping));
  pool_.Setup(0);
  ASSERT_TRUE(WaitFor(dsSetupComplete));
  // After setup the task reports the file in the save folder as its downloaded file.
  EXPECT_EQ(task->SoftDownLoadFileName(), SavePath() + "file.bin");
}

TEST_F(SoftwareUpdateTaskTest, AFileIsUsedOnlyWhenItsSizeAndHashAreRight) {
  const std::string hash = Sha256Hex(FileBytes());
  const std::string otherHash = Sha256Hex(FileBytes() + "x");
  const int64_t size = static_cast<int64_t>(kFileSize);
  // Each case gives the file kind, the size and hash the list describes, and whether the download
  // must end in setup complete.
  struct Case {
    const char* what;
    TScanType type;
    int64_t described;
    std::string sha256;
    bool used;
  } cases[] = {
      {"system file, nothing described", stSystemFile, 0, "", true},
      {"system file, size and hash right", stSystemFile, size, hash, true},
      {"system file, other size", stSystemFile, size + 1, "", false},
      {"system file, other hash", stSystemFile, size, otherHash, false},
      {"game pack, hash right", stCustomFile, 0, hash, true},
      {"game pack, other hash", stCustomFile, 0, otherHash, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    reports_.Clear();
    // An "old" file sits at the destination in each case, to show whether it was replaced.
    ASSERT_TRUE(WriteTestFile(DestPath() + "file.bin", "old"));
    Load(Server().Url("file.bin"), c.type, c.described, c.sha256);
    pool_.Start(0);
    ASSERT_TRUE(PumpUntil([&] { return reports_.Has(dsSetupComplete) || reports_.Has(dsSetupFailure); }));
    EXPECT_EQ(reports_.Has(dsSetupComplete), c.used);
    // Only a used system file replaces the destination file; a game pack is checked but not moved.
    const bool placed = c.used && c.type == stSystemFile;
    EXPECT_TRUE(ReadTestFile(DestPath() + "file.bin") == (placed ? FileBytes() : std::string("old")));
    // A placed file leaves the save folder; a refused one is deleted; a game pack stays there.
    EXPECT_EQ(TestFileExists(SavePath() + "file.bin"), c.used && c.type == stCustomFile);
    // Clears the save folder for the next case.
    RedirDeleteFile(SavePath() + "file.bin");
  }
}

TEST_F(SoftwareUpdateTaskTest, AStartAfterAFailedSizeQueryFetches) {
  ASSERT_TRUE(Server().PutFile("restart.bin", FileBytes()));
  // The first HEAD and the first GET of this address fail.
  const std::string url = Server().FaultUrl("status=404,times=1", "restart.bin");
  TSoftwareUpdateTask* task = Load(url);
  pool_.Start(0);
  ASSERT_TRUE(WaitFor(dsPause));
  EXPECT_EQ(task->ThreadTaskStatus(), ttsPause);
  reports_.Clear();
  pool_.Start(0);
  ASSERT_TRUE(WaitFor(dsSetupComplete));
  EXPECT_TRUE(ReadTestFile(SavePath() + "restart.bin") == FileBytes());
}

TEST_F(SoftwareUpdateTaskTest, AFailedRenameIsAFailureAndAStartAgainFinishes) {
  // A folder with the final name makes the rename of the finished partial file fail.
  ASSERT_TRUE(CreateDirectoryW(Widen(SavePath() + "file.bin").c_str(), nullptr));  // the name is taken
  TSoftwareUpdateTask* task = Load(Server().Url("file.bin"));
  pool_.Start(0);
  // Waits up to 40 s for either outcome.
  ASSERT_TRUE(PumpUntil([&] { return reports_.Has(dsFailer) || reports_.Has(dsSetupComplete); }, 40000));
  EXPECT_TRUE(reports_.Has(dsFailer));
  EXPECT_FALSE(reports_.Has(dsDownLoadComplete));
  EXPECT_FALSE(reports_.Has(dsSetupComplete));
  // The failed rename leaves the task in ttsCancel, with the complete partial file kept.
  EXPECT_EQ(task->ThreadTaskStatus(), ttsCancel);
  EXPECT_TRUE(ReadTestFile(Rpc()) == FileBytes());

  ASSERT_TRUE(RemoveDirectoryW(Widen(SavePath() + "file.bin").c_str()));
  reports_.Clear();
  pool_.Start(0);
  ASSERT_TRUE(WaitFor(dsSetupComplete));
  // On the second run no bytes are fetched, because the kept partial file already holds them all.
  EXPECT_EQ(task->ResThisDownLoadSize(), 0);  // the complete partial file was kept
  EXPECT_TRUE(ReadTestFile(SavePath() + "file.bin") == FileBytes());
  EXPECT_EQ(FilesIn(SavePath()), std::vector<std::string>{"file.bin"});
}

TEST_F(SoftwareUpdateTaskTest, APackReplacedBetweenPauseAndResumeEndsAsTheNewFile) {
  // 24 chunks of 4096 bytes, equal to the stall point 98304.
  constexpr int32_t kFirst = 24 * 4096;
  struct Case {
    const char* name;
    size_t newSize;
    // When set, the validator is cleared from the saved record, so only a size change can reveal
    // the replacement.
    bool recordOfBefore;  // written before records kept the file's version
  } cases[] = {
      {"same.bin", kFileSize, false},
      {"larger.bin", kFileSize + 5000, false},
      {"larger-old.bin", kFileSize + 5000, true},
      {"smaller-old.bin", kFileSize - 5000, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    reports_.Clear();
    ASSERT_TRUE(Server().PutFile(c.name, FileBytes()));
    TSoftwareUpdateTask* task = Load(Server().FaultUrl("stall=98304,stallms=1500,times=1", c.name));
    pool_.Start(0);
    ASSERT_TRUE(PumpUntil([&] { return task->ResDownloadSize() == kFirst; }));
    pool_.Pause(0);
    ASSERT_TRUE(WaitFor(dsPause));

    // Seed 42 replaces the content; for same.bin only the validator can tell it apart, as the size
    // is unchanged.
    const std::string replacement = PatternBytes(c.newSize, 42);
    ASSERT_TRUE(Server().PutFile(c.name, replacement));
    const std::string cfg = SavePath() + c.name + ".RPC.CFG";
    if (c.recordOfBefore) {
      auto record = DecodeResumeRecord(ReadTestFile(cfg));
      ASSERT_TRUE(record);
      record->Validator.clear();
      ASSERT_TRUE(WriteTestFile(cfg, EncodeResumeRecord(*record)));
    }
    reports_.Clear();
    pool_.Start(0);
    ASSERT_TRUE(WaitFor(dsSetupComplete));
    // Every case ends with the replacement's bytes and no record left behind.
    EXPECT_TRUE(ReadTestFile(SavePath() + c.name) == replacement);
    EXPECT_FALSE(TestFileExists(cfg));
  }
}

TEST(SoftwareUpdateTaskServer, AServerGoneMidDownloadPausesVisiblyAndResumesWhenBack) {
  // Builds its own server, rather than the shared one, so it can be stopped and restarted.
  TUiDispatcher ui;
  TestDir save;
  TestServer server;
  ASSERT_TRUE(server.PutFile("file.bin", FileBytes()));
  Reports reports;
  TSoftwareUpdateTaskPool pool;
  pool.OnCurrentRunStatus = TCurrentRunStatus::Bind<&Reports::On>(&reports);
  auto list = std::make_unique<TSoftUpdateDetailList>(1);
  // The size query and the first GET are answered late: the server goes
  // while the GET waits for its answer.
  (*list)[0].DownLoadUrl = server.FaultUrl("delay=2500,times=1", "file.bin");
  (*list)[0].SavePath = save.Path();
  (*list)[0].ScanType = stCustomFile;
  ASSERT_EQ(pool.GetUpdateTaskCount(std::move(list)), 1);
  auto* task = dynamic_cast<TSoftwareUpdateTask*>(pool.Task(0));
  pool.Start(0);
  // A size equal to the file's length means the size query has been answered.
  ASSERT_TRUE(PumpUntil([&] { return task->ResSize() == static_cast<int64_t>(kFileSize); }));
  // Waits 500 ms more, so the GET is sent and still waiting under its 2500 ms delay when the
  // server goes.
  const ULONGLONG asked = GetTickCount64();
  PumpUntil([&] { return GetTickCount64() - asked > 500; });
  server.Stop();
  // Up to 90 s is allowed for the lost connection to become a pause.
  ASSERT_TRUE(PumpUntil([&] { return reports.Has(dsPause); }, 90000));
  EXPECT_EQ(task->ThreadTaskStatus(), ttsPause);

  server.Restart();
  reports.Clear();
  pool.Start(0);
  ASSERT_TRUE(PumpUntil([&] { return reports.Has(dsSetupComplete); }, 60000));
  EXPECT_TRUE(ReadTestFile(save.Path() + "file.bin") == FileBytes());
}

struct Rows {
  // Records each row's BaseID and hands back the seen vector's address as the row's node.
  void Make(TSoftUpdateDetailInfo* record, void*& node) {
    seen.push_back(record->BaseID);
    node = &seen;  // any row identity will do
  }
  std::vector<int64_t> seen;
};

TEST_F(SoftwareUpdateTaskTest, LoadingAListMakesOneTaskPerFileWithItsRow) {
  // A null list makes no tasks.
  EXPECT_EQ(pool_.GetUpdateTaskCount(nullptr), 0);
  Rows rows;
  pool_.OnUpdateData = TUpdateDataEvent::Bind<&Rows::Make>(&rows);
  auto list = std::make_unique<TSoftUpdateDetailList>(2);
  for (auto& file : *list) {
    file.DownLoadUrl = Server().FaultUrl("status=404", "file.bin");
    file.SavePath = SavePath();
  }
  ASSERT_EQ(pool_.GetUpdateTaskCount(std::move(list)), 2);
  EXPECT_EQ(pool_.UpdateCount(), 2);
  // The rows are made in list order, with BaseIDs 0 and 1.
  EXPECT_EQ(rows.seen, (std::vector<int64_t>{0, 1}));
  ASSERT_NE(pool_.Record(1), nullptr);
  EXPECT_EQ(pool_.Record(1)->UpdateNode, &rows.seen);
  EXPECT_EQ(pool_.Record(1)->UpdateStatus, susNone);
  // Only the second task runs; its 404 gives a pause whose report carries that row's node, while
  // task 0 stays in ttsNone.
  pool_.Start(1);
  ASSERT_TRUE(WaitFor(dsPause));
  EXPECT_EQ(reports_.Last().node, &rows.seen);
  EXPECT_EQ(pool_.Task(0)->ThreadTaskStatus(), ttsNone);
}

}  // namespace
