/*
 * Prepares each main-window test in a temporary application folder. It writes the menu and two
 * language files, creates the process-wide objects from them, and registers the three probe page
 * classes. OpenWindow may only follow SetUp; it builds and shows the real window. TearDown
 * destroys the window first and the process objects after. The helpers find menu items by kind,
 * click controls at their centre and list the pages currently in the page area.
 */
#include "MainWindowFixture.h"

#include "PoMultiLanguage.h"
#include "ProcessObjects.h"
#include "Config.h"
#include "WindowDriver.h"

// Global because the probe pages write to it from their own constructor, FormCreate, FormDestroy
// and destructor. It is reset in each SetUp so one test's events never reach the next.
ProbeLog g_probes;

const char kTestMenu[] = R"(<menu>
    <items res="MENU" type="mftRestore"/>
    <items res="MENU_SCAN" type="mftNews">
      <par res="MENUSUBBUTTON" type="mftSolution"/>
      <par res="MENUSUBBUTTON" type="mftDllAnswers"/>
      <par res="MENUSUBBUTTON" type="mftDownloader"/>
    </items>
    <items res="MENU_HISTORY" type="mftHistory" visible="not">
      <par res="MENUSUBBUTTON" type="mftHistory"/>
    </items>
    <items res="MENU_MANAGE" type="mftManage"/>
    <items res="MENU_ABOUT" type="mftNothing"/>
  </menu>)";

namespace {

// English texts, written as language "eng". The tests compare captions and titles against these.
const char kEnglish[] = R"([TPOSearchDllMainFrm]
Start=Open Korvane
Home=Web site
Support=Support
News=News
Quit=Quit
Help=Help
About=About
Language=Language
Version=Version %s
Summary=Summary
LastScanDate=Last scan:
FoundErrorDll=Missing files found:
FixedErrorDll=Files repaired:
Advertisement=Quick scan
AdvLink1=Scan now
UnScan=Not scanned yet
[TPOMenu]
mftRestore=Restore
mftNews=News
mftSolution=Solutions
mftManage=System summary
mftSearch=Search
[TFormManager]
Title=System summary
CPU=Processor: %s
)";

// Written as language "ger". It has far fewer keys than the English file.
const char kGerman[] = R"([TPOSearchDllMainFrm]
Start=Korvane öffnen
Help=Hilfe und Unterstützung
About=Über das Programm
Language=Sprache der Oberfläche
[TPOMenu]
mftRestore=Wiederherstellen
mftNews=Neuigkeiten
)";

}  // namespace

void MainWindowFixture::SetUp() {
  g_probes = ProbeLog{};
  WriteMenu(kTestMenu);
  // An ASSERT failure here ends SetUp before the process objects are made, and gtest then skips
  // the test body.
  ASSERT_TRUE(folder_.WriteLanguageFile("eng", kEnglish));
  ASSERT_TRUE(folder_.WriteLanguageFile("ger", kGerman));
  // Comes after the files are written, because the process objects are made from them.
  CreateProcessObjects();
  // As the program starts: the stored language is English.
  IniOptions().SetLanguageItemIndex(3);
  // Both objects get the same index so that the stored option and the loaded texts agree.
  MultiLanguage().SetLanguageItemIndex(3);
  // Registering the probes makes switches to these kinds create pages that log themselves.
  BaseFunctionList().RegisterClass(FormClass<TRestoreProbe>());
  BaseFunctionList().RegisterClass(FormClass<TNewsProbe>());
  BaseFunctionList().RegisterClass(FormClass<TSolutionProbe>());
}

void MainWindowFixture::TearDown() {
  // The window is destroyed while the process objects still exist.
  form_.reset();
  try {
    // Exceptions from cleanup are swallowed so they cannot replace the test's own result.
    FreeProcessObjects();
  } catch (...) {
  }
}

void MainWindowFixture::WriteMenu(const std::string& menu) {
  // Wraps the given menu element in a fixed XML header and Application element, so a test supplies
  // only the menu part.
  ASSERT_TRUE(WriteTestFile(folder_ / "Config\\Menu.xml",
                            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Korvane><Application>"
                            "<AppName Text=\"Korvane\"/><website src=\"\"/></Application>" +
                                menu + "</Korvane>\n"));
}

void MainWindowFixture::OpenWindow() {
  form_ = std::make_unique<TPOSearchDllMainFrm>();
  // Ending the program only increments ended_, so closing the window does not stop the test
  // process.
  form_->SetProgramEnd([this] { ++ended_; });
  form_->CreateHandle(nullptr);
  form_->Show();
}

TSE_MenuItem& MainWindowFixture::Item(TMenuFuncType kind) const {
  // Searches in item order, so with two items of one kind the lower index wins.
  for (int i = 0; i < Menu().Count(); ++i)
    if (Menu().Items(i).MenuType() == kind) return Menu().Items(i);
  // ADD_FAILURE records the failure, and the throw is still needed because a reference must be
  // returned and none exists.
  ADD_FAILURE() << "no menu item of kind " << static_cast<int>(kind);
  throw std::runtime_error("no such menu item");
}

void MainWindowFixture::Click(TWindow& control) const {
  // Clicks the centre; for example, an item 244 wide is clicked at x 122.
  ClickAt(control, control.Width() / 2, control.Height() / 2);
}

std::vector<TFormBase*> MainWindowFixture::Pages() const {
  std::vector<TFormBase*> pages;
  for (TWindow* w : form_->PageHost().Controls())
    if (auto* page = dynamic_cast<TFormBase*>(w)) pages.push_back(page);
  return pages;
}
