#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "Application.h"
#include "BaseFrm.h"
#include "PoMultiLanguage.h"
#include "ProcessObjects.h"
#include "MessagePump.h"
#include "ShellMessages.h"
#include "TestAppFolder.h"
#include "UiThread.h"
#include "WindowDriver.h"

namespace {

// Counters and switches shared by all probe pages; the fixture resets them before each test.
struct PageLog {
  int created = 0;
  int shown = 0;
  int destroyed = 0;
  int languages = 0;
  std::vector<WORD> commands;
  bool failCreate = false;
  bool failDestroy = false;
};
PageLog g_log;

// One probe class per page kind; Kind is reported as the static kind the registry looks up.
template <TMenuFuncType Kind>
class TProbePage : public TFormBase {
 public:
  ~TProbePage() override { ++g_log.destroyed; }
  static TMenuFuncType StaticFuncType() { return Kind; }
  const TFormBaseClass& ClassType() const override { return FormClass<TProbePage>(); }
  void ApplyLanguage(TPOMultiLanguage&) override { ++g_log.languages; }
  void ExecuteCommand(WORD cmd) override { g_log.commands.push_back(cmd); }
  void FormDestroy() override {
    TFormBase::FormDestroy();
    // The throw comes after the base teardown has run, so the switch has to survive a page that
    // fails late.
    if (g_log.failDestroy) throw std::runtime_error("teardown failed");
  }

 protected:
  void FormCreate() override {
    TFormBase::FormCreate();
    ++g_log.created;
    // The page is counted as created before the throw, so the failure happens after construction.
    if (g_log.failCreate) throw std::runtime_error("creation failed");
  }
  void FormShow() override {
    TFormBase::FormShow();
    ++g_log.shown;
  }
};

class THomeProbe : public TProbePage<mftHome> {
 public:
  static constexpr const char* StaticClassName = "THomeProbe";
  const TFormBaseClass& ClassType() const override { return FormClass<THomeProbe>(); }
};
class TDllProbe : public TProbePage<mftDllFix> {
 public:
  static constexpr const char* StaticClassName = "TDllProbe";
  const TFormBaseClass& ClassType() const override { return FormClass<TDllProbe>(); }
};
// A second class of the home kind: registered later, never chosen.
class TOtherHomeProbe : public TProbePage<mftHome> {
 public:
  static constexpr const char* StaticClassName = "TOtherHomeProbe";
  const TFormBaseClass& ClassType() const override { return FormClass<TOtherHomeProbe>(); }
};
// A page the registry must keep.
class TKeptProbe : public TProbePage<mftHistory> {
 public:
  static constexpr const char* StaticClassName = "TKeptProbe";
  // StaticAllowDestroy returning false makes the registry keep the page, and InitFuncInfo is
  // called when it is shown again; reinits is static and the fixture never resets it.
  static bool StaticAllowDestroy() { return false; }
  static void InitFuncInfo(TFormBase&) { ++reinits; }
  const TFormBaseClass& ClassType() const override { return FormClass<TKeptProbe>(); }
  static inline int reinits = 0;
};

// Stands in for the main window: records the messages pages send it.
class TMainWindowProbe : public TWindow {
 public:
  struct Message {
    UINT msg;
    WPARAM wp;
    LPARAM lp;
  };
  std::vector<Message> messages;

 protected:
  LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override {
    // Only the two messages pages send to the main window are recorded; every message still goes
    // on to the base handler.
    if (msg == WM_MAINMENU_STATE || msg == WM_GOTO_PAGE) messages.push_back({msg, wp, lp});
    return TWindow::HandleMessage(msg, wp, lp);
  }
};

class BaseFrmTest : public ::testing::Test, protected WindowTestBase {
 protected:
  BaseFrmTest() {
    // Resets the shared log so counts from earlier tests do not carry over.
    g_log = PageLog{};
    main_.SetBounds(0, 0, 990, 710);
    main_.CreateHandle(nullptr);
    app_.SetMainForm(main_.Handle());
    area_ = host_->Make<TWindow>();
    area_->SetBounds(8, 7, 734, 560);
    list_.RegisterClass(FormClass<THomeProbe>());
    list_.RegisterClass(FormClass<TDllProbe>());
    list_.RegisterClass(FormClass<TOtherHomeProbe>());
    list_.RegisterClass(FormClass<TKeptProbe>());
  }
  ~BaseFrmTest() override { app_.SetMainForm(nullptr); }

  std::vector<TFormBase*> Pages() const {
    std::vector<TFormBase*> pages;
    for (TWindow* w : area_->Controls())
      if (auto* p = dynamic_cast<TFormBase*>(w)) pages.push_back(p);
    return pages;
  }
  bool LastMessageEnabledTheMenu() const {
    if (main_.messages.empty()) return false;
    const auto& m = main_.messages.back();
    // Both parameters at 1 is the enabling form; EnableMainMenu(false) sends lp 0.
    return m.msg == WM_MAINMENU_STATE && m.wp == 1 && m.lp == 1;
  }

  TApplication app_;
  TMainWindowProbe main_;
  TWindow* area_ = nullptr;
  TBaseFunctionList list_;
};

TEST_F(BaseFrmTest, RegistryKeepsOrderWithoutDuplicates) {
  // Registering THomeProbe again leaves four classes in their first order, and FindClass returns
  // THomeProbe rather than the later TOtherHomeProbe of the same kind.
  list_.RegisterClass(FormClass<THomeProbe>());
  ASSERT_EQ(list_.Count(), 4);
  EXPECT_STREQ(list_.Classes()[0]->ClassName, "THomeProbe");
  EXPECT_STREQ(list_.FindClass(mftHome)->ClassName, "THomeProbe");
  EXPECT_EQ(list_.FindClass(mftRestore), nullptr);
}

TEST_F(BaseFrmTest, ShowingAPageFillsTheAreaAndEnablesTheMenu) {
  list_.Execute(mftHome, *area_);
  auto pages = Pages();
  ASSERT_EQ(pages.size(), 1u);
  TFormBase* page = pages[0];
  EXPECT_STREQ(page->ClassName(), "THomeProbe");
  EXPECT_EQ(TFormBase::CurrentPage(), page);
  EXPECT_TRUE(page->Visible());
  // A page window can only be visible if the area is, so either the page shows or the area itself
  // is hidden.
  EXPECT_TRUE(IsWindowVisible(page->Handle()) || !IsWindowVisible(area_->Handle()));
  EXPECT_EQ(page->Width(), area_->ClientWidth());
  EXPECT_EQ(page->Height(), area_->ClientHeight());
  EXPECT_EQ(g_log.created, 1);
  EXPECT_EQ(g_log.shown, 1);
  EXPECT_TRUE(LastMessageEnabledTheMenu());
}

TEST_F(BaseFrmTest, SwitchingDestroysTheOldPageAlsoForTheSameKind) {
  list_.Execute(mftHome, *area_);
  TFormBase* first = TFormBase::CurrentPage();
  // Executing the same kind again builds a fresh page and destroys the first.
  list_.Execute(mftHome, *area_);
  EXPECT_EQ(g_log.destroyed, 1);
  EXPECT_EQ(g_log.created, 2);
  ASSERT_EQ(Pages().size(), 1u);
  EXPECT_NE(TFormBase::CurrentPage(), nullptr);
  (void)first;  // freed: only compared above through the counts

  list_.Execute(mftDllFix, *area_);
  ASSERT_EQ(Pages().size(), 1u);
  EXPECT_STREQ(TFormBase::CurrentPage()->ClassName(), "TDllProbe");
  EXPECT_EQ(g_log.destroyed, 2);
}

TEST_F(BaseFrmTest, KindWithoutClassLeavesTheAreaEmptyAndTheMenuEnabled) {
  list_.Execute(mftHome, *area_);
  main_.messages.clear();
  // mftRestore has no registered class: the old page goes, nothing replaces it, and the menu is
  // still enabled.
  list_.Execute(mftRestore, *area_);
  EXPECT_TRUE(Pages().empty());
  EXPECT_EQ(TFormBase::CurrentPage(), nullptr);
  EXPECT_TRUE(LastMessageEnabledTheMenu());
  TFormBase::RunCommand(1);  // nothing to reach, nothing happens
  EXPECT_TRUE(g_log.commands.empty());
}

TEST_F(BaseFrmTest, FailingCreationReachesTheCallerAndLeavesNoPage) {
  list_.Execute(mftDllFix, *area_);
  main_.messages.clear();
  g_log.failCreate = true;
  // The exception passes out of Execute, no page remains in the area, and the menu is enabled all
  // the same.
  EXPECT_THROW(list_.Execute(mftHome, *area_), std::runtime_error);
  EXPECT_TRUE(Pages().empty());
  EXPECT_EQ(TFormBase::CurrentPage(), nullptr);
  EXPECT_TRUE(LastMessageEnabledTheMenu());
}

TEST_F(BaseFrmTest, FailingTeardownDoesNotStopTheSwitch) {
  list_.Execute(mftHome, *area_);
  g_log.failDestroy = true;
  // The teardown exception does not stop the new page from being built.
  list_.Execute(mftDllFix, *area_);
  ASSERT_EQ(Pages().size(), 1u);
  EXPECT_STREQ(Pages()[0]->ClassName(), "TDllProbe");
}

TEST_F(BaseFrmTest, KeptPageIsShownAgainInsteadOfMadeAnew) {
  list_.Execute(mftHistory, *area_);
  TFormBase* kept = TFormBase::CurrentPage();
  // The kept page stays in the area, hidden beside the home page, giving two children.
  list_.Execute(mftHome, *area_);
  EXPECT_EQ(Pages().size(), 2u);
  EXPECT_FALSE(kept->Visible());  // hidden behind the new page
  // Returning to the history kind re-shows the same object and calls InitFuncInfo once, and the
  // home page is removed.
  list_.Execute(mftHistory, *area_);
  EXPECT_EQ(TFormBase::CurrentPage(), kept);
  EXPECT_TRUE(kept->Visible());
  EXPECT_EQ(TKeptProbe::reinits, 1);
  EXPECT_EQ(Pages().size(), 1u);  // the home page went
}

TEST_F(BaseFrmTest, RunCommandReachesOnlyTheHomePageWithCommandOne) {
  list_.Execute(mftDllFix, *area_);
  // Command 1 does nothing while a non-home page is current; on the home page only command 1 is
  // passed on, and 2 is dropped.
  TFormBase::RunCommand(1);
  EXPECT_TRUE(g_log.commands.empty());
  list_.Execute(mftHome, *area_);
  TFormBase::RunCommand(2);
  TFormBase::RunCommand(1);
  EXPECT_EQ(g_log.commands, std::vector<WORD>{1});
}

TEST_F(BaseFrmTest, GotoPagePostsAndEnableMainMenuSends) {
  TFormBase::EnableMainMenu(false);
  ASSERT_EQ(main_.messages.size(), 1u);
  EXPECT_EQ(main_.messages[0].lp, 0);
  // GotoPage posts, so nothing is recorded until the queue is pumped, whereas EnableMainMenu sends
  // and is recorded at once.
  TFormBase::GotoPage(mftSchedule);
  EXPECT_EQ(main_.messages.size(), 1u);  // not yet: posted
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
  ASSERT_EQ(main_.messages.size(), 2u);
  EXPECT_EQ(main_.messages[1].msg, WM_GOTO_PAGE);
  EXPECT_EQ(main_.messages[1].wp, static_cast<WPARAM>(mftSchedule));
}

TEST_F(BaseFrmTest, LivePagesFollowLanguageChangesUntilTheyDie) {
  TestAppFolder folder;
  ASSERT_TRUE(folder.WriteAppConfig("<AppName Text=\"Korvane\"/>"));
  // The process objects supply MultiLanguage; a language change reaches the live page once.
  CreateProcessObjects();
  list_.Execute(mftHome, *area_);
  MultiLanguage().SetLanguageItemIndex(2);
  EXPECT_EQ(g_log.languages, 1);
  list_.Execute(mftRestore, *area_);
  MultiLanguage().SetLanguageItemIndex(3);  // the freed page is not called
  EXPECT_EQ(g_log.languages, 1);
  FreeProcessObjects();
}

TEST_F(BaseFrmTest, BasePagePaintsWhiteWithItsClassName) {
  class TBare : public TFormBase {};
  // A bare page draws a white background with its class name across the middle row, counted as
  // more than 10 non-white pixels.
  auto* bare = area_->Make<TBare>();
  auto bitmap = bare->RenderToBitmap();
  EXPECT_EQ(PixelAt(*bitmap, 2, 2), 0xFFFFFFu);
  int dark = 0;
  for (int x = 0; x < bare->Width(); ++x)
    if (PixelAt(*bitmap, x, bare->Height() / 2) != 0xFFFFFFu) ++dark;
  EXPECT_GT(dark, 10);  // "TFormBase" across the middle
}

TEST_F(BaseFrmTest, PageAskedToGoWhileBusyIsHiddenAtOnceAndFreedAfterItsLastScope) {
  TUiDispatcher ui;  // what the program's application object makes
  list_.Execute(mftHome, *area_);
  TFormBase* busyPage = TFormBase::CurrentPage();
  int noneLeft = 0;
  {
    TFormBase::TBusyScope outer(*busyPage);
    // The outermost scope is not nested; a second scope on the same page is.
    EXPECT_FALSE(outer.Nested());
    {
      TFormBase::TBusyScope inner(*busyPage);
      EXPECT_TRUE(inner.Nested());
      // The same kind is chosen again from inside the handler's nested loop.
      ASSERT_TRUE(PostToUiThread([this] { list_.Execute(mftHome, *area_); }));
      ProcessMessages();
      EXPECT_FALSE(inner.Alive());
      EXPECT_TRUE(busyPage->Retired());
      EXPECT_FALSE(busyPage->Visible());
      EXPECT_EQ(g_log.destroyed, 0);
      // A fresh page, not the retired one, is shown and current.
      ASSERT_NE(TFormBase::CurrentPage(), nullptr);
      EXPECT_NE(TFormBase::CurrentPage(), busyPage);
      EXPECT_TRUE(TFormBase::CurrentPage()->Visible());
      EXPECT_TRUE(LastMessageEnabledTheMenu());
      // The callback is to run once no retired page is left.
      TFormBase::WhenNoRetiredPages([&noneLeft] { ++noneLeft; });
    }
    ProcessMessages();  // the outer scope still holds the page
    EXPECT_EQ(g_log.destroyed, 0);
    EXPECT_EQ(noneLeft, 0);
  }
  // The handler is unwinding: the page goes with the next messages, not here.
  EXPECT_EQ(g_log.destroyed, 0);
  // Leaving the last scope keeps the page retired; it is freed, and the callback fires, during the
  // next message processing.
  EXPECT_EQ(TFormBase::RetiredCount(), 1);
  ProcessMessages();
  EXPECT_EQ(g_log.destroyed, 1);
  EXPECT_EQ(TFormBase::RetiredCount(), 0);
  EXPECT_EQ(noneLeft, 1);
  ASSERT_EQ(Pages().size(), 1u);
  EXPECT_EQ(Pages()[0], TFormBase::CurrentPage());

  // An idle page still goes at once.
  list_.Execute(mftDllFix, *area_);
  EXPECT_EQ(g_log.destroyed, 2);
  ASSERT_EQ(Pages().size(), 1u);
}

}  // namespace
