// The game file page against korvane-server: the game list, five downloads
// at a time with the rest queued in click order, finished packs byte for
// byte in "DownLoad\Game DLL\", and a download that survives leaving the page.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "GameFrm.h"
#include "GameList.h"
#include "MessagePump.h"
#include "PageClasses.h"
#include "PatternBytes.h"
#include "ProcessObjects.h"
#include "ResumeRecord.h"
#include "ScanTestSupport.h"
#include "TestAppFolder.h"
#include "TestServer.h"
#include "UiThread.h"
#include "VirtualTree.h"
#include "WindowDriver.h"

namespace {

// The size of every pack in bytes. Progress figures below are fractions of it, such as 65536 of
// 200000.
constexpr size_t kPackSize = 200000;

// The time limit in milliseconds given to PumpUntil for waits that span whole downloads.
constexpr DWORD kLimitMs = 60000;

class GamePageTest : public ::testing::Test, protected WindowTestBase {
 protected:
  void SetUp() override {
    // The config points the website at the test server's base URL, from which each download
    // address is built. The language file gives the page its title and one description.
    ASSERT_TRUE(folder_.WriteAppConfig("<AppName Text=\"Korvane\"/><website src=\"" + server_.BaseUrl() + "/\"/>"));
    ASSERT_TRUE(folder_.WriteLanguageFile("eng", "[TFormGame]\nTitle=Game DLL Files\np0.dll_Description=First pack\n"));
    area_ = host_->Make<TWindow>();
    // The area the page is shown in, 726 by 552.
    area_->SetBounds(0, 0, 726, 552);
  }
  void TearDown() override {
    // Pages are freed first, which stops their downloads, then the windows, then the process
    // objects made in ServePacks.
    TBaseFunctionList::FreePages(*area_);
    host_.reset();
    FreeProcessObjects();
  }
  // Packs p0.dll ... on the server; the game list names them with the given
  // faults on their first request.
  void ServePacks(int count, const std::string& faults) {
    std::string xml = "<GameDll>";
    for (int i = 0; i < count; ++i) {
      const std::string name = "p" + std::to_string(i) + ".dll";
      // Each pack has its own pattern seed, 100 + i, so the byte comparisons prove each file was
      // saved under its own name.
      packs_.push_back(PatternBytes(kPackSize, 100 + i));
      ASSERT_TRUE(WriteTestFile(server_.Root() + "pc-game-database\\Packs\\" + name, packs_.back()));
      // A non-empty faults string is added as the _fault query on every pack's url; an empty one
      // leaves the url plain.
      xml += "<Game name=\"" + name + "\" url=\"Packs/" + name + (faults.empty() ? "" : "?_fault=" + faults) +
             "\" description=\"pack " + std::to_string(i) + "\"/>";
    }
    // A last element with a url but no name, which must produce no row.
    xml += "<Game url=\"Packs/unnamed.dll\"/></GameDll>";
    // The list is stored zlib-compressed in Data\GameDll.Dat before the process objects are made
    // and any page opens.
    ASSERT_TRUE(WriteTestFile(folder_ / "Data\\GameDll.Dat", ZlibCompress(xml)));
    CreateProcessObjects();
  }
  TFormGame* Open() {
    BaseFunctionList().Execute(mftGame, *area_);
    // Gives nullptr when the current page is not a game page, which each test asserts against.
    return dynamic_cast<TFormGame*>(TFormBase::CurrentPage());
  }
  std::string Saved(int i) const { return ReadTestFile(folder_ / ("DownLoad\\Game DLL\\p" + std::to_string(i) + ".dll")); }

  TUiDispatcher ui_;
  TestServer server_;
  TestAppFolder folder_;
  TWindow* area_ = nullptr;
  std::vector<std::string> packs_;
};

TEST_F(GamePageTest, SevenClicksRunFiveAndQueueTwoThatStartAsOthersEnd) {
  ServePacks(7, "stall=4096,stallms=2500,times=1");
  TFormGame* page = Open();
  ASSERT_NE(page, nullptr);
  ASSERT_EQ(page->RowCount(), 7u);  // the element without a name has no row
  // The address joins the base URL, the pc-game-database folder and the list's url, keeping its
  // query.
  EXPECT_EQ(page->Row(3)->DownLoadUrl, server_.BaseUrl() + "/pc-game-database/Packs/p3.dll?_fault=stall=4096,stallms=2500,times=1");
  EXPECT_EQ(page->Row(3)->DestPath, folder_.Path() + "DownLoad\\Game DLL\\");

  for (int i = 0; i < 7; ++i) page->DownloadClick(i);
  // The count stays 7: five running and two waiting.
  page->DownloadClick(6);  // a queued row is not queued twice
  EXPECT_EQ(page->DownloadingCount(), 7);
  EXPECT_EQ(page->Row(5)->UpdateStatus, susWaitforConnection);
  EXPECT_EQ(page->Row(6)->UpdateStatus, susWaitforConnection);

  // The two queued rows start only once others have given up their place.
  int maxTransferring = 0;
  bool queuedStartedEarly = false;
  // Each round counts the rows downloading and the rows past their download. A queued row seen
  // downloading while none has finished means it started too early. The wait ends when all seven
  // are past their download and both queued rows have finished setup.
  ASSERT_TRUE(PumpUntil([&] {
    int transferring = 0, done = 0;
    for (size_t i = 0; i < 7; ++i) {
      const TSoftUpdateStatus s = page->Row(i)->UpdateStatus;
      transferring += s == susDownLoading;
      done += s == susDownLoadComplete || s == susSetuping || s == susSetupComplete;
    }
    for (size_t i = 5; i < 7; ++i)
      if (page->Row(i)->UpdateStatus == susDownLoading && done == 0) queuedStartedEarly = true;
    maxTransferring = std::max(maxTransferring, transferring);
    return done == 7 && page->Row(6)->UpdateStatus == susSetupComplete && page->Row(5)->UpdateStatus == susSetupComplete;
  }, kLimitMs));
  EXPECT_LE(maxTransferring, 5);
  EXPECT_FALSE(queuedStartedEarly);
  EXPECT_EQ(page->DownloadingCount(), 0);
  // Using EXPECT_TRUE on == keeps a mismatch from printing two 200000-byte strings.
  for (int i = 0; i < 7; ++i) EXPECT_TRUE(Saved(i) == packs_[i]) << i;
}

TEST_F(GamePageTest, ADownloadLeftWithThePageResumesOnTheNextVisit) {
  ServePacks(1, "stall=65536,stallms=3000,times=1");
  TFormGame* page = Open();
  ASSERT_NE(page, nullptr);
  page->DownloadClick(0);
  // A Process of 32 matches 65536 of 200000 bytes, about 32.8 percent.
  ASSERT_TRUE(PumpUntil([&] { return page->Row(0)->UpdateStatus == susDownLoading && page->Row(0)->Process >= 32; }));  // 65536 of 200000
  TBaseFunctionList::FreePages(*area_);  // leaving the page stops its downloads
  // Leaving the page leaves a resume record beside the partial file, and its first segment holds
  // the 65536 bytes received.
  const auto record = DecodeResumeRecord(ReadTestFile(folder_ / "DownLoad\\Game DLL\\p0.dll.RPC.CFG"));
  ASSERT_TRUE(record);
  EXPECT_EQ(record->Segments[0].Done, 65536);

  page = Open();
  ASSERT_NE(page, nullptr);
  // The new page shows the row as not started; the next click continues the download, and the
  // result must still match byte for byte.
  EXPECT_EQ(page->Row(0)->UpdateStatus, susNone);
  page->DownloadClick(0);
  ASSERT_TRUE(PumpUntil([&] { return page->Row(0)->UpdateStatus == susSetupComplete; }, kLimitMs));
  EXPECT_TRUE(Saved(0) == packs_[0]);
}

TEST_F(GamePageTest, StoppingARunningDownloadGivesItsPlaceToTheQueue) {
  ServePacks(6, "stall=4096,stallms=4000,times=1");
  TFormGame* page = Open();
  ASSERT_NE(page, nullptr);
  for (int i = 0; i < 6; ++i) page->DownloadClick(i);
  ASSERT_TRUE(PumpUntil([&] { return page->Row(0)->UpdateStatus == susDownLoading; }));
  // Five rows hold the places, so row 5 waits.
  EXPECT_EQ(page->Row(5)->UpdateStatus, susWaitforConnection);
  // Stopping row 0 frees its place for row 5, which then downloads and sets up in full.
  page->StopClick(0);
  ASSERT_TRUE(PumpUntil([&] { return page->Row(0)->UpdateStatus == susStop; }));
  ASSERT_TRUE(PumpUntil([&] { return page->Row(5)->UpdateStatus == susSetupComplete; }, kLimitMs));
  EXPECT_TRUE(Saved(5) == packs_[5]);
  EXPECT_EQ(page->Row(0)->UpdateStatus, susStop);  // offers its download button again
}

TEST_F(GamePageTest, AServerGoneMidDownloadPausesTheRowWhichContinuesOnceItIsBack) {
  ServePacks(1, "stall=65536,stallms=3000,times=1");
  TFormGame* page = Open();
  ASSERT_NE(page, nullptr);
  page->DownloadClick(0);
  ASSERT_TRUE(PumpUntil([&] { return page->Row(0)->UpdateStatus == susDownLoading && page->Row(0)->Process >= 32; }));
  server_.Stop();
  // With the server stopped the row pauses, and a paused row holds no place.
  ASSERT_TRUE(PumpUntil([&] { return page->Row(0)->UpdateStatus == susPause; }, kLimitMs));
  EXPECT_EQ(page->DownloadingCount(), 0);  // its place is free

  server_.Restart();
  page->StopClick(0);  // a paused row can be stopped, and then continued
  ASSERT_TRUE(PumpUntil([&] { return page->Row(0)->UpdateStatus == susStop; }));
  // Downloading again after the stop completes against the restarted server with the exact bytes.
  page->DownloadClick(0);
  ASSERT_TRUE(PumpUntil([&] { return page->Row(0)->UpdateStatus == susSetupComplete; }, kLimitMs));
  EXPECT_TRUE(Saved(0) == packs_[0]);
}

TEST_F(GamePageTest, TheRowsButtonsAnswerWhereTheyArePainted) {
  // No faults, so the urls carry no query.
  ServePacks(2, "");
  TFormGame* page = Open();
  ASSERT_NE(page, nullptr);
  page->FileList().RenderToBitmap();  // the rows' buttons take their places as they are painted
  const RECT button = page->Row(1)->Download_Button_Rect;
  ASSERT_GT(button.right, button.left);
  // A click 3 pixels left of the download button's rect, on its middle row, starts nothing.
  MouseDownAt(page->FileList(), button.left - 3, (button.top + button.bottom) / 2);  // beside it: nothing
  EXPECT_EQ(page->DownloadingCount(), 0);
  MouseDownAt(page->FileList(), (button.left + button.right) / 2, (button.top + button.bottom) / 2);
  EXPECT_EQ(page->DownloadingCount(), 1);
  ASSERT_TRUE(PumpUntil([&] { return page->Row(1)->UpdateStatus == susSetupComplete; }, kLimitMs));
  page->FileList().RenderToBitmap();
  // Painting again gives the finished row an open-button rect, and its download-button rect is
  // cleared to a right edge of 0.
  EXPECT_GT(page->Row(1)->Open_Button_Rect.right, 0);
  EXPECT_EQ(page->Row(1)->Download_Button_Rect.right, 0);
  // Row 0 was never clicked, so it stays untouched.
  EXPECT_EQ(page->Row(0)->UpdateStatus, susNone);
  EXPECT_TRUE(Saved(1) == packs_[1]);
}

TEST(GameList, ElementsWithoutANameAreSkippedAndTheRestKeepTheirOrder) {
  const TGameListPlaces places{"http://site", "C:\\app\\DownLoad\\Game DLL\\", 45000};
  const auto list = ParseGameList(
      "<x><a name=\"one.dll\" url=\"A/one.dll\" description=\"d1\"/><b url=\"B/none.dll\"/><c name=\"two.dll\"/></x>", places);
  ASSERT_EQ(list->size(), 2u);
  EXPECT_EQ((*list)[0].DownLoadUrl, "http://site/pc-game-database/A/one.dll");
  EXPECT_EQ((*list)[0].Description, "d1");
  // With no url, the address ends at the pc-game-database folder.
  EXPECT_EQ((*list)[1].DownLoadUrl, "http://site/pc-game-database/");  // no url: the folder itself
  EXPECT_EQ((*list)[1].ScanType, stCustomFile);
  // Text that is not XML gives an empty list, not a null one.
  EXPECT_TRUE(ParseGameList("not xml", places)->empty());
}

TEST(GameQueue, AtMostFiveHoldAPlaceAndTheQueueStartsInClickOrder) {
  TGameDownloadQueue queue;
  // Ids 0 to 4 take the five places. Then 7 and 6 queue in that order, and a second request for 7
  // is refused, leaving Count at 7.
  for (int64_t id = 0; id < 5; ++id) EXPECT_TRUE(queue.Request(id));
  EXPECT_FALSE(queue.Request(7));
  EXPECT_FALSE(queue.Request(6));
  EXPECT_FALSE(queue.Request(7));  // already queued
  EXPECT_EQ(queue.Count(), 7);
  EXPECT_EQ(queue.Report(2, dsDownProcUpdate), std::nullopt);
  // Progress frees nothing. The completion of 2 frees its place and returns 7, the first one
  // queued.
  EXPECT_EQ(queue.Report(2, dsDownLoadComplete), std::optional<int64_t>(7));
  EXPECT_EQ(queue.Report(2, dsSetupComplete), std::nullopt);
  // Later ends reported for 2 free nothing, since its place is already gone.
  EXPECT_EQ(queue.Report(2, dsStop), std::nullopt);  // a second end frees nothing more
  // A failure of 0 starts 6. A pause of 1 frees a place with nobody waiting, so it gives nullopt
  // and leaves 3, 4, 7 and 6 holding places: Count 4.
  EXPECT_EQ(queue.Report(0, dsFailer), std::optional<int64_t>(6));
  EXPECT_EQ(queue.Report(1, dsPause), std::nullopt);
  EXPECT_EQ(queue.Count(), 4);
}

TEST(GameHeader, PictureAndLinkAreaFollowTheLanguage) {
  // French has its own picture, while German falls back to the default name.
  EXPECT_EQ(GameHeaderImageName("fre"), "GameDll_Header_FRE");
  EXPECT_EQ(GameHeaderImageName("ger"), "GameDll_Header");
  const RECT fre = GameHowToRegisterRect("fre");
  const RECT eng = GameHowToRegisterRect("eng");
  // Each language has its own link area. Comparing as vectors shows all four edges in one failure
  // message.
  EXPECT_EQ((std::vector<LONG>{fre.left, fre.top, fre.right, fre.bottom}), (std::vector<LONG>{469, 64, 704, 77}));
  EXPECT_EQ((std::vector<LONG>{eng.left, eng.top, eng.right, eng.bottom}), (std::vector<LONG>{213, 64, 387, 77}));
}

}  // namespace
