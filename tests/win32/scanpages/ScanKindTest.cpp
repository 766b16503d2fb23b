// The typed scan pages against korvane-server: each lists only the missing
// files of its kind, writes its report (escaped, UTF-8), and repairs the
// list byte-identical through the repair window; the error descriptions;
// leaving the page during a scan or a repair.
#include "FileBytes.h"
#include "MessagePump.h"
#include "PNGButton.h"
#include "PoMultiLanguage.h"
#include "ProcessObjects.h"
#include "PatternBytes.h"
#include "ReDirFunc.h"
#include "ScanKindFrm.h"
#include "ScanPageFixture.h"
#include "TestAppFolder.h"
#include "TestDir.h"
#include "VirtualTree.h"

namespace {

using enum TScanKindStatus;
using ScanKindTest = ScanPageTest;

std::vector<std::string> RowNames(const TFormScanKind& page) {
  std::vector<std::string> names;
  for (const TSoftUpdateDetailInfo* r : page.Rows()) names.push_back(r->FileName);
  return names;
}

// Scans, checks the list and the report, repairs, checks the files.
template <class TPage>
void ScanAndRepair(ScanKindTest& test, TPage& page, const std::vector<MissingFile>& expected) {
  ProcessMessages();
  ASSERT_EQ(page.TaskStatus(), ttInit);
  ClickAt(page.ScanButton(), 5, 5);
  std::vector<std::string> names;
  for (const MissingFile& f : expected) names.push_back(f.FileName);
  ASSERT_EQ(RowNames(page), names) << page.KindInfo().ClassName;
  EXPECT_EQ(page.TaskStatus(), ttScaned);
  EXPECT_EQ(page.FoundCount(), expected.size());

  const std::string report = ReadTestFile(page.ReportFileName());
  for (const MissingFile& f : expected) EXPECT_NE(report.find(f.FileName), std::string::npos) << f.FileName;
  EXPECT_NE(report.find(":" + std::to_string(expected.size()) + "</h3>"), std::string::npos);

  ClickAt(page.FixAllButton(), 5, 5);
  EXPECT_EQ(page.TaskStatus(), ttFixing);
  ClickAt(page.FixAllButton(), 5, 5);  // a second press does nothing
  ASSERT_TRUE(PumpUntil([&] {
    TFormDownloader* w = static_cast<TFormDownloader*>(
        TFormBase::FindPage(*page.Parent(), FormClass<TFormDownloader>()));
    return w && w->TaskStatus() == dltsUpdated;
  }));
  ProcessMessages();
  for (const MissingFile& f : expected) EXPECT_TRUE(ReadSystemFile(f.Target()) == f.Bytes) << f.FileName;
  EXPECT_EQ(page.FixedCount(), expected.size());
}

}  // namespace

TEST_F(ScanKindTest, EachPageListsOnlyItsKindReportsAndRepairsByteIdentical) {
  std::vector<MissingFile> files = FiveKinds();
  files.push_back({UniqueName("second", ".dll"), folder_.Relative(), PatternBytes(4000, 9)});
  UseLibrary(files);
  ScanAndRepair(*this, Show<TFormScanDLL>(), {files[0], files[5]});
  ScanAndRepair(*this, Show<TFormScanEXE>(), {files[3]});
  ScanAndRepair(*this, Show<TFormScanSYS>(), {files[4]});
  // The DRV and FON files belong to no typed page.
  EXPECT_FALSE(SystemFileExists(files[1].Target()));
  EXPECT_FALSE(SystemFileExists(files[2].Target()));
}

TEST_F(ScanKindTest, ReportEscapesLibraryNamesAndKeepsTheInterfaceLanguage) {
  WriteTestFile(app_.Dir() / "Languages\\rus.ini",
                Utf16LeWithBom("[TFormHome]\nScanReport=Отчёт о проверке\nTotalErrorFiles=Не хватает файлов\n"
                               "DLLfiles=Файлы DLL\n"));
  MultiLanguage().SetLanguageItemIndex(12);
  // Neither is on the server. The walk refuses a name holding a separator,
  // so the "</script>" entry never reaches a report; the other one does.
  UseLibrary({{"<script>x</script>.dll", folder_.Relative(), ""},
              {"<img src=x onerror=alert(1)>&.dll", folder_.Relative(), ""}});
  TFormScanDLL& page = Show<TFormScanDLL>();
  ProcessMessages();
  ClickAt(page.ScanButton(), 5, 5);
  ASSERT_EQ(page.FoundCount(), 1u);
  const std::string report = ReadTestFile(page.ReportFileName());
  EXPECT_EQ(report.find("script"), std::string::npos);
  EXPECT_EQ(report.find("<img"), std::string::npos);
  EXPECT_NE(report.find("&lt;img src=x onerror=alert(1)&gt;&amp;.dll"), std::string::npos);
  EXPECT_NE(report.find("Отчёт о проверке"), std::string::npos);
  EXPECT_NE(report.find("Файлы DLL"), std::string::npos);
}

TEST_F(ScanKindTest, NothingFoundWritesNoReportAndFixAllDoesNothing) {
  UseLibrary({});
  TFormScanSYS& page = Show<TFormScanSYS>();
  ProcessMessages();
  ClickAt(page.ScanButton(), 5, 5);
  EXPECT_EQ(page.TaskStatus(), ttInit);
  EXPECT_FALSE(TestFileExists(page.ReportFileName()));
  ClickAt(page.FixAllButton(), 5, 5);
  EXPECT_EQ(RepairWindow(), nullptr);
}

TEST_F(ScanKindTest, ErrorDescriptionsShippedMissingOrDamaged) {
  const std::string shipped = ReadTestFile(KORVANE_SOURCE_DIR "/resources/dist/Data/ExeError.xml");
  ASSERT_FALSE(shipped.empty());
  WriteTestFile(app_.Dir() / "Data\\ExeError.xml", shipped);
  WriteTestFile(app_.Dir() / "Data\\SysError.xml", std::string("<ErrorList><Error Name=\"cut off", 30));
  UseLibrary({});
  EXPECT_EQ(Show<TFormScanEXE>().ErrorList().size(), 9u);
  EXPECT_FALSE(Show<TFormScanEXE>().ErrorList()[0].FileName.empty());
  EXPECT_TRUE(Show<TFormScanSYS>().ErrorList().empty());
  EXPECT_TRUE(Show<TFormScanDLL>().ErrorList().empty());  // no file
}

TEST_F(ScanKindTest, LeavingDuringAScanOrARepairIsSafe) {
  std::vector<MissingFile> files = FiveKinds();
  UseLibrary(files);
  {
    TFormScanDLL& page = Show<TFormScanDLL>();
    ProcessMessages();
    page.ScanEngine().SetOnScanFile([&](const std::string&) { TBaseFunctionList::FreePages(*host_); });
    ClickAt(page.ScanButton(), 5, 5);
    ProcessMessages();
    EXPECT_EQ(TFormBase::RetiredCount(), 0);
    EXPECT_EQ(TFormBase::FindPage(*host_, FormClass<TFormScanDLL>()), nullptr);
  }
  TFormScanEXE& page = Show<TFormScanEXE>();
  ProcessMessages();
  ClickAt(page.ScanButton(), 5, 5);
  ClickAt(page.FixAllButton(), 5, 5);
  ASSERT_NE(RepairWindow(), nullptr);
  ProcessMessages();  // the run starts
  ClosePages();       // the user picks another page meanwhile
  ASSERT_TRUE(PumpUntil([] { return TFormBase::RetiredCount() == 0; }));
  EXPECT_EQ(host_->Controls().size(), 0u);
  // The stopped transfer left neither a partial file at the target nor a page behind.
  const std::string target = files[3].Target();
  EXPECT_TRUE(!SystemFileExists(target) || ReadSystemFile(target) == files[3].Bytes);
}
