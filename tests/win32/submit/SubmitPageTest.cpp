// The submission page against korvane-server's report service: what it
// stores, what the user is told, and what stays in the boxes.
#include <windows.h>

#include "CommFuncLibs.h"
#include "DeafListener.h"
#include "MessagePump.h"
#include "POComboBox.h"
#include "POEdit.h"
#include "POMemo.h"
#include "PNGButton.h"
#include "SubmitFixture.h"

namespace {

// All four fields are filled and the address is well formed, so this input passes the page's
// checks.
TSubmitInput SampleInput() {
  return {"msvcr71.dll", "Windows 7 Ultimate", "ann@example.org", "The game says the file is missing."};
}

void ExpectBoxesHold(TFormSubmit& page, const TSubmitInput& input) {
  // CurrentInput reads all four boxes back for the comparison.
  EXPECT_EQ(page.CurrentInput(), input);
}

TEST_F(SubmitTest, AReportArrivesByteForByteAndEmptiesTheBoxes) {
  UseLibrary(true);
  TFormSubmit& page = ShowPage();
  // With a library present, the edition box is read-only and already holds the running edition.
  EXPECT_TRUE(page.OSEditionBox().ReadOnly());
  EXPECT_EQ(page.OSEditionBox().Text(), GetWindowsEditionName());
  EXPECT_FALSE(page.SystemList().Visible());
  EXPECT_EQ(page.SystemList().ItemIndex(), 0);

  const size_t before = StoredReports().size();
  // The input mixes markup characters, both kinds of quotes, non-Latin scripts, CRLF and trailing
  // whitespace, and it must still come back unchanged from the server.
  TSubmitInput input{"a<b>&\"q\"'s.dll", GetWindowsEditionName(), "o'brien+x@example.org",
                     "Нет файла <xinput1_3.dll> & \"кавычки\" 'x'\r\nファイルが見つかりません\r\n\t  "};
  Fill(input);
  // The list is cleared so it only records the menu calls this submit makes.
  host_->MenuStates.clear();
  ClickSubmit();

  ASSERT_EQ(prompts_.Asked().size(), 1u);
  EXPECT_EQ(prompts_.Asked()[0].text, page.SubmitInfo().UpLoadComplete);
  EXPECT_TRUE(prompts_.Asked()[0].flags & MB_ICONINFORMATION);
  const std::vector<TSubmitInput> stored = StoredReports();
  ASSERT_EQ(stored.size(), before + 1);
  EXPECT_EQ(stored.back(), input);

  // The edition stays for the next report; the rest is cleared.
  EXPECT_EQ(page.CurrentInput(), (TSubmitInput{"", GetWindowsEditionName(), "", ""}));
  // The expected {0, 1} is one lock followed by one unlock.
  EXPECT_EQ(host_->MenuStates, (std::vector<LPARAM>{0, 1})) << "the menu is locked while the report is sent";
  EXPECT_TRUE(page.SubmitButton().Enabled());
  EXPECT_FALSE(page.Busy());
}

TEST_F(SubmitTest, InputChecksAskForCorrectionAndSendNothing) {
  UseLibrary(false);
  TFormSubmit& page = ShowPage();
  EXPECT_FALSE(page.OSEditionBox().ReadOnly()) << "without a library the user types the edition";
  EXPECT_EQ(page.OSEditionBox().Text(), "");

  const size_t before = StoredReports().size();
  const TSubmitInput full = SampleInput();
  struct Case {
    TSubmitInput input;
    // A pointer to a member picks which TSubmitInfo text each case expects.
    const std::string TSubmitInfo::*message;
  } const cases[] = {
      {{"", full.OS, full.Email, full.Description}, &TSubmitInfo::DonotEmpty},
      {{full.DllName, full.OS, "", full.Description}, &TSubmitInfo::DonotEmpty},
      {{full.DllName, full.OS, full.Email, ""}, &TSubmitInfo::DonotEmpty},
      {{full.DllName, "", full.Email, full.Description}, &TSubmitInfo::DonotEmpty},
      {{full.DllName, full.OS, "ann@example", full.Description}, &TSubmitInfo::Invalid_email},
      {{full.DllName, full.OS, "ann@@example.org", full.Description}, &TSubmitInfo::Invalid_email},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input.Email + " / " + c.input.DllName);
    Fill(c.input);
    const size_t asked = prompts_.Asked().size();
    ClickSubmit();
    ASSERT_EQ(prompts_.Asked().size(), asked + 1);
    const PromptRequest& prompt = prompts_.Asked().back();
    EXPECT_EQ(prompt.text, page.SubmitInfo().*c.message);
    EXPECT_FALSE(prompt.text.empty());
    EXPECT_EQ(prompt.caption, page.SubmitInfo().Hint);
    // The check is of type OK/Cancel, which is different from the result prompts.
    EXPECT_EQ(prompt.flags & MB_TYPEMASK, static_cast<UINT>(MB_OKCANCEL));
    ExpectBoxesHold(page, c.input);
  }
  EXPECT_EQ(StoredReports().size(), before);
}

TEST_F(SubmitTest, FailuresSayWhyNotAndKeepTheInput) {
  TestServer& server = SubmitServer();
  const std::string submitUrl = server.Url("Service.asmx");
  struct Case {
    const char* what;
    std::string wsdl;
    bool stored;  // the service took the report before its answer went wrong
  } const cases[] = {
      {"server down", "http://127.0.0.1:1/Service.asmx?WSDL", false},
      {"description answers 500", server.FaultUrl("status=500", "Service.asmx?WSDL"), false},
      {"no description", server.Url("no-such.wsdl"), false},
      {"service answers a SOAP fault", ServeWsdl("other-namespace.wsdl", submitUrl, "urn:other:"), false},
      {"service answers 500", ServeWsdl("status-500.wsdl", server.FaultUrl("status=500", "Service.asmx")), false},
      {"malformed answer", ServeWsdl("cut-answer.wsdl", server.FaultUrl("length=60", "Service.asmx")), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case rebuilds the process objects with its own WSDL address, while the submit address
    // stays the server's.
    UseService(c.wsdl, submitUrl);
    UseLibrary(false);
    TFormSubmit& page = ShowPage();
    const TSubmitInput input = SampleInput();
    Fill(input);
    const size_t asked = prompts_.Asked().size();
    const size_t before = StoredReports().size();
    ClickSubmit();
    ASSERT_EQ(prompts_.Asked().size(), asked + 1);
    EXPECT_EQ(prompts_.Asked().back().text, page.SubmitInfo().UpLoadFailer);
    ExpectBoxesHold(page, input);
    EXPECT_TRUE(page.SubmitButton().Enabled());
    EXPECT_EQ(StoredReports().size(), before + (c.stored ? 1 : 0));
  }
}

TEST_F(SubmitTest, AnAddressOnAnotherHostIsNotTrusted) {
  // The description names another host; the report goes to the configured address.
  UseService(ServeWsdl("elsewhere.wsdl", "http://127.0.0.2:1/Service.asmx"), SubmitServer().Url("Service.asmx"));
  UseLibrary(false);
  TFormSubmit& page = ShowPage();
  const size_t before = StoredReports().size();
  Fill(SampleInput());
  ClickSubmit();
  ASSERT_EQ(prompts_.Asked().size(), 1u);
  EXPECT_EQ(prompts_.Asked()[0].text, page.SubmitInfo().UpLoadComplete);
  ASSERT_EQ(StoredReports().size(), before + 1);
  EXPECT_EQ(StoredReports().back(), SampleInput());
}

// --- a slow service ---------------------------------------------------------------------------

struct PaintWatch {
  TFormSubmit* page = nullptr;
  bool invalidated = false;
  int repaints = 0;
  int ticksWhileSending = 0;
  bool buttonEnabledWhileSending = false;
};
// The state is global because the timer callback has no user pointer.
PaintWatch g_watch;

// Runs inside the page's wait: asks for a repaint, checks that the last one
// was done, and clicks again.
void CALLBACK WatchTick(HWND, UINT, UINT_PTR, DWORD) {
  PaintWatch& w = g_watch;
  // Ticks that come before or after the send count nothing.
  if (!w.page || !w.page->Busy()) return;
  ++w.ticksWhileSending;
  const HWND panel = w.page->ClientPanel().Handle();
  // A repaint is counted when the previous tick's invalidation has been painted, which leaves the
  // update region empty.
  if (w.invalidated && !GetUpdateRect(panel, nullptr, FALSE)) ++w.repaints;
  InvalidateRect(panel, nullptr, FALSE);
  w.invalidated = true;
  if (w.page->SubmitButton().Enabled()) w.buttonEnabledWhileSending = true;
  // The page must ignore this click, since exactly one prompt is expected.
  w.page->btnSubmitClick();  // a second click while sending
}

TEST_F(SubmitTest, ThePageRepaintsWhileTheServiceTakesItsTime) {
  UseService(ServeWsdl("slow.wsdl", SubmitServer().FaultUrl("delay=8000", "Service.asmx")),
             SubmitServer().Url("Service.asmx"));
  UseLibrary(false);
  TFormSubmit& page = ShowPage();
  const size_t before = StoredReports().size();
  Fill(SampleInput());

  g_watch = PaintWatch{&page};
  // A thread timer with no window fires only if ClickSubmit's wait dispatches messages.
  const UINT_PTR timer = SetTimer(nullptr, 0, 250, &WatchTick);
  ASSERT_NE(timer, 0u);
  const DWORD start = GetTickCount();
  ClickSubmit();
  const DWORD elapsed = GetTickCount() - start;
  KillTimer(nullptr, timer);
  g_watch.page = nullptr;

  // 7500 ms rather than 8000 ms allows for the coarse resolution of GetTickCount.
  EXPECT_GE(elapsed, 7500u) << "the server's delay was not waited for";
  // Four ticks a second for 8 s; a loaded machine may drop some.
  EXPECT_GE(g_watch.ticksWhileSending, 10);
  RecordProperty("repaints", g_watch.repaints);
  RecordProperty("ticks", g_watch.ticksWhileSending);
  // At least half the ticks must find their invalidation painted.
  EXPECT_GE(g_watch.repaints, g_watch.ticksWhileSending / 2);
  EXPECT_FALSE(g_watch.buttonEnabledWhileSending);
  ASSERT_EQ(prompts_.Asked().size(), 1u) << "the second click did nothing";
  EXPECT_EQ(prompts_.Asked()[0].text, page.SubmitInfo().UpLoadComplete);
  EXPECT_EQ(StoredReports().size(), before + 1);
}

}  // namespace

namespace {

TFormSubmit* g_leaving = nullptr;
TWindow* g_host = nullptr;

// The user switches pages while the report is on its way.
void CALLBACK LeaveTick(HWND, UINT, UINT_PTR, DWORD) {
  if (!g_leaving || !g_leaving->Busy()) return;
  g_leaving = nullptr;
  // The page is freed mid-send, as it would be when the user switches pages.
  TBaseFunctionList::FreePages(*g_host);
}

TEST_F(SubmitTest, LeavingThePageWhileSendingTellsNobodyAndFreesItAfterwards) {
  UseService(ServeWsdl("slow-leave.wsdl", SubmitServer().FaultUrl("delay=2000", "Service.asmx")),
             SubmitServer().Url("Service.asmx"));
  UseLibrary(false);
  TFormSubmit& page = ShowPage();
  Fill(SampleInput());
  g_leaving = &page;
  g_host = host_.get();
  const UINT_PTR timer = SetTimer(nullptr, 0, 200, &LeaveTick);
  ClickSubmit();
  KillTimer(nullptr, timer);
  EXPECT_EQ(g_leaving, nullptr) << "the page was not left while sending";
  EXPECT_TRUE(prompts_.Asked().empty()) << "a page that is gone shows no result";
  // The page is removed only once pending messages are handled after the send.
  ProcessMessages();
  EXPECT_EQ(TFormBase::FindPage(*host_, FormClass<TFormSubmit>()), nullptr);
  // page_ is cleared so the fixture does not free the page a second time.
  page_ = nullptr;
}

}  // namespace

namespace {

TEST_F(SubmitTest, ASilentServiceIsGivenUpAfterTheTimeOut) {
  const std::string wsdl = ServeWsdl("silent.wsdl", SubmitServer().FaultUrl("delay=20000", "Service.asmx"));
  const DWORD start = GetTickCount();
  // SubmitDllReport returns 0 on failure, and the time-out given here is 2000.
  EXPECT_EQ(SubmitDllReport({wsdl, SubmitServer().Url("Service.asmx")}, SampleInput(), 2000), 0);
  EXPECT_LT(GetTickCount() - start, 15000u) << "the time-out did not hold";

  // A host that never completes the handshake: the request watchdog ends the wait.
  DeafListener deaf;
  // DeafListener accepts connections but never answers them.
  const DWORD deafStart = GetTickCount();
  EXPECT_EQ(SubmitDllReport({deaf.Url("Service.asmx?WSDL"), deaf.Url("Service.asmx")}, SampleInput(), 2000), 0);
  EXPECT_LT(GetTickCount() - deafStart, 15000u) << "the time-out did not hold against a deaf host";
}

}  // namespace
