// The summary page's three buttons in the real main window: each opens the
// scanner page, which scans, shows the findings, or repairs them.
#include "Config.h"
#include "ManagerFrm.h"
#include "MessagePump.h"
#include "POKorvaneMainFrm.h"
#include "POMenu.h"
#include "PNGButton.h"
#include "PoMultiLanguage.h"
#include "ProcessObjects.h"
#include "ScanForm.h"
#include "ScanPageFixture.h"
#include "TestDir.h"
#include "VirtualTree.h"

namespace {

class SummaryRequests : public ScanPageTest {
 protected:
  SummaryRequests() {
    // The shipped menu's two items of this road; no site, so no start-up checks.
    WriteTestFile(app_.Dir() / "Config\\Menu.xml",
                  "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Korvane><Application><AppName Text=\"Korvane\"/>"
                  "<FileServer Link=\"" + ScanPageServer().BaseUrl() + "/\"/></Application><menu>"
                  "<items res=\"MENU_SCAN\" type=\"mftManualFix\"/><items res=\"MENU_MANAGE\" type=\"mftManage\"/>"
                  "</menu></Korvane>\n");
    ClosePages();
    FreeProcessObjects();
    CreateProcessObjects();
    IniOptions().SetLanguageItemIndex(3);
    MultiLanguage().SetLanguageItemIndex(3);
  }
  ~SummaryRequests() override {
    if (form_) form_->PageHost().Hide();
    form_.reset();
  }

  void OpenWindow() {
    application_.SetMainForm(nullptr);
    form_ = std::make_unique<TPOSearchDllMainFrm>();
    form_->SetProgramEnd([] {});
    form_->CreateHandle(nullptr);
    form_->Show();
  }

  template <class T>
  T* PageOf() const {
    return dynamic_cast<T*>(TFormBase::FindPage(form_->PageHost(), FormClass<T>()));
  }

  // The summary page, with the last scan's count that offers Fix All and Details.
  TFormManager& Summary() {
    IniOptions().SetconfigLastScanErrorCount(5);
    form_->MainMenu().CurrentClick(mftManage);
    ProcessMessages();
    TFormManager* page = PageOf<TFormManager>();
    if (!page) throw std::runtime_error("no summary page");
    return *page;
  }

  // Presses a summary button and waits until the scanner page it leads to has finished its walk.
  TFormScaner& Press(TPNGButton& button) {
    button.PerformClick();
    TFormScaner* page = nullptr;
    EXPECT_TRUE(PumpUntil([&] {
      page = PageOf<TFormScaner>();
      return page && page->CurRunStatus() == ssComplete;
    }));
    if (!page) throw std::runtime_error("the scanner page did not open");
    ProcessMessages();
    return *page;
  }

  std::unique_ptr<TPOSearchDllMainFrm> form_;
};

TEST_F(SummaryRequests, StartScanDetailsAndFixAllEachReachTheScannerPage) {
  const std::vector<MissingFile> files = FiveKinds();
  UseLibrary(files);
  OpenWindow();

  TFormScaner& scanned = Press(Summary().StartScanButton());
  EXPECT_EQ(scanned.DllErrorNum(), 5);
  EXPECT_EQ(scanned.Page(), spHaveProblem);
  EXPECT_FALSE(IniOptions().configAutoScan());

  // Details: the findings, on a fresh page that scans for them first.
  TFormScaner& details = Press(Summary().DetailsButton());
  EXPECT_EQ(details.Page(), spHaveProblem);
  EXPECT_EQ(details.ErrorList().RootNodeCount(), 5u);
  EXPECT_FALSE(IniOptions().configShowDetailDLL());
  EXPECT_EQ(TFormBase::FindPage(form_->PageHost(), FormClass<TFormDownloader>()), nullptr);

  // Fix All: the findings go to the repair window, which puts them in place.
  TFormScaner& fixing = Press(Summary().FixAllButton());
  EXPECT_FALSE(IniOptions().configFixDll());
  TFormDownloader* repair = nullptr;
  ASSERT_TRUE(PumpUntil([&] {
    repair = static_cast<TFormDownloader*>(TFormBase::FindPage(form_->PageHost(), FormClass<TFormDownloader>()));
    return repair && repair->TaskStatus() == dltsUpdated;
  }));
  ProcessMessages();
  for (const MissingFile& f : files) EXPECT_TRUE(ReadSystemFile(f.Target()) == f.Bytes) << f.FileName;
  EXPECT_EQ(fixing.DllErrorNum(), 0);
  EXPECT_EQ(fixing.ErrorList().RootNodeCount(), 0u);
  EXPECT_EQ(IniOptions().configLastScanErrorCount(), 0);
}

}  // namespace
