// The schedule page and its add dialog against the prefix's real Task
// Scheduler service.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include "AppPaths.h"
#include "LocalTime.h"
#include "PNGButton.h"
#include "POCheckBox.h"
#include "POComboBox.h"
#include "PODateTimePicker.h"
#include "POListBox.h"
#include "POSpinEdit.h"
#include "PoMultiLanguage.h"
#include "ProcessObjects.h"
#include "PromptRecorder.h"
#include "ScheduleFrm.h"
#include "TaskSched.h"
#include "TestAppFolder.h"
#include "WindowDriver.h"
#include "sheduleManger.h"

namespace {

// Tasks of this test carry the application name without blanks.
constexpr const char* kAppName = "Korvane Page Check";
// kAppName without its blanks: the names of tasks made by this test contain it, and DeleteOwnTasks
// removes every task whose name contains it.
constexpr const char* kOwnPrefix = "KorvanePageCheck";

// Reads a file below the source tree in binary mode, so its line ends stay as they are. A file
// that cannot be opened gives an empty string.
std::string ShippedText(const std::string& relative) {
  std::ifstream in(std::string(KORVANE_SOURCE_DIR) + "/" + relative, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Deletes from the last index down, so each Delete leaves the indices still to be visited
// unchanged. A scheduler without a task list leaves nothing to delete.
void DeleteOwnTasks() {
  TTaskScheduler scheduler;
  if (!scheduler.Tasks()) return;
  for (int i = scheduler.Tasks()->Count() - 1; i >= 0; --i)
    if (scheduler.Tasks()->GetItem(i).Name().find(kOwnPrefix) != std::string::npos) scheduler.Tasks()->Delete(i);
}

// Task names hold the second they were made in: the next one waits for a new second.
void WaitForNewSecond() {
  // TDateTime counts days, so one second is 1/86400 of a day. floor(Now()/second) is the number of
  // the current second. The loop below sleeps in steps of 20 ms until that number changes, or
  // gives up after 5000 ms.
  const double second = 1.0 / 86400;
  const double start = std::floor(Now() / second);
  const DWORD began = GetTickCount();
  while (std::floor(Now() / second) == start && GetTickCount() - began < 5000) Sleep(20);
}

// What the user does: choose a kind in the list.
void ChooseKind(TFormScheduleManger& dialog, int kind) {
  TPOComboBox& list = dialog.KindList();
  // SetItemIndex alone sends no notification. The WM_COMMAND with CBN_SELCHANGE below reaches the
  // combo's parent the way a user's choice would, so the dialog updates its controls.
  list.SetItemIndex(kind);
  SendMessageW(GetParent(list.Handle()), WM_COMMAND,
               MAKEWPARAM(GetDlgCtrlID(list.Handle()), CBN_SELCHANGE),
               reinterpret_cast<LPARAM>(list.Handle()));
}

// EnumThreadWindows callback: TRUE lets the enumeration go on past any window that is not a modal
// schedule dialog. The first modal dialog found gets its OK button clicked, and FALSE then stops
// the enumeration.
BOOL CALLBACK PressOKIfOpen(HWND hwnd, LPARAM) {
  auto* dialog = dynamic_cast<TFormScheduleManger*>(TWindow::FromHandle(hwnd));
  if (!dialog || !dialog->Modal()) return TRUE;
  ClickAt(dialog->OKButton(), 5, 5);
  return FALSE;
}

// Thread timer procedure. It runs from whatever message loop is dispatching on this thread,
// including the modal loop of a dialog opened by the Add button.
void CALLBACK PressOKInOpenDialog(HWND, UINT, UINT_PTR, DWORD) {
  EnumThreadWindows(GetCurrentThreadId(), PressOKIfOpen, 0);
}

// Case.kind is the dialog's kind index (0 daily, 1 weekly, 2 monthly in kCases). interval is the
// spin's value. Bit n of days checks weekday box n, and check inspects the trigger the service
// stored.
struct Case {
  const char* name;
  int kind;
  int interval;
  TTaskTriggerDaysOfWeek days;  // weekly
  void (*check)(const TTaskSchedulerTaskTrigger&);
};

const Case kCases[] = {
    {"daily", 0, 3, 0,
     [](const TTaskSchedulerTaskTrigger& t) {
       EXPECT_EQ(t.Kind(), tskDaily);
       EXPECT_EQ(t.DaysInterval(), 3);
     }},
    {"weekly", 1, 2, DayBit(tsdTuesday) | DayBit(tsdSaterday),
     [](const TTaskSchedulerTaskTrigger& t) {
       EXPECT_EQ(t.Kind(), tskWeekly);
       EXPECT_EQ(t.WeeksInterval(), 2);
       EXPECT_EQ(t.DaysOfWeek(), DayBit(tsdTuesday) | DayBit(tsdSaterday));
     }},
    {"monthly", 2, 15, 0,
     [](const TTaskSchedulerTaskTrigger& t) {
       // For the monthly kind, the spin's value 15 becomes day 15 of the month, and the months
       // mask covers every month.
       EXPECT_EQ(t.Kind(), tskMonthlyDate);
       EXPECT_EQ(t.DaysOfMonth(), DayOfMonthBit(tdm15th));
       EXPECT_EQ(t.Months(), kAllMonths);
     }},
};

class SchedulePageTest : public ::testing::Test, protected WindowTestBase {
 protected:
  // The configuration gives the application name, the shipped English texts are used, and leftover
  // tasks of this test are removed before the process objects are made. The schedule page is then
  // opened in a 726 by 552 area, as the menu would open it.
  void SetUp() override {
    ASSERT_TRUE(folder_.WriteAppConfig(std::string("<AppName Text=\"") + kAppName + "\"/>"));
    ASSERT_TRUE(folder_.WriteLanguageFile("eng", ShippedText("resources/dist/Languages/eng.ini")));
    DeleteOwnTasks();
    CreateProcessObjects();
    area_ = host_->Make<TWindow>();
    area_->SetBounds(0, 0, 726, 552);
    BaseFunctionList().Execute(mftSchedule, *area_);
    page_ = dynamic_cast<TFormSchedule*>(TFormBase::CurrentPage());
    ASSERT_NE(page_, nullptr);
    // Every test here needs the service, so a scheduler that is not up stops the test at this
    // point.
    ASSERT_EQ(page_->Scheduler().Status(), tssUp);
  }
  void TearDown() override {
    // The page's windows are destroyed before the process objects are freed. The test's tasks are
    // removed again, so none remain for later runs.
    host_.reset();
    FreeProcessObjects();
    DeleteOwnTasks();
  }

  // Composes one schedule in the dialog and presses OK; the task's name.
  std::string Add(const Case& c, TDateTime time) {
    // Task names carry the second they were made in, so two Adds within one second would clash.
    WaitForNewSecond();
    TFormScheduleManger dialog(&page_->Scheduler());
    dialog.CreateHandleIn(host_->Handle());
    ChooseKind(dialog, c.kind);
    dialog.IntervalEdit().SetValue(c.interval);
    // Sets box n from bit n of c.days. With days 0, every weekday box ends unchecked.
    for (int day = 0; day < 7; ++day) dialog.WeekdayBox(day).SetChecked(c.days & (1u << day));
    dialog.StartTimePicker().SetDateTime(time);
    ClickAt(dialog.OKButton(), 5, 5);
    // mrOk shows the dialog accepted the schedule; a refused one leaves mrNone, as
    // WeeklyWithoutAWeekdayIsRefused shows.
    EXPECT_EQ(dialog.ModalResult(), mrOk) << c.name;
    return dialog.AddedTaskName();
  }

  // Returns the first list entry whose tItem begins with the task name, or -1 when none does.
  int ListedIndex(const std::string& name) const {
    for (int i = 0; i < page_->ScheduleList().Count(); ++i)
      if (page_->Entry(i)->tItem.find(name) == 0) return i;
    return -1;
  }

  TestAppFolder folder_;
  TWindow* area_ = nullptr;
  TFormSchedule* page_ = nullptr;
};

TEST_F(SchedulePageTest, ThreeSchedulesAreCreatedReadBackListedAndOneDeleted) {
  PromptRecorder prompts;
  EXPECT_EQ(page_->ScheduleList().Count(), 0);
  EXPECT_FALSE(page_->DeleteButton().Enabled());
  const TDateTime today = std::floor(Now());
  // Today at 21:05:40, that is 75940/86400 of a day. The check below expects 21:05, because the
  // stored start time has no seconds.
  const TDateTime time = today + (21 * 3600 + 5 * 60 + 40) / 86400.0;
  std::vector<std::string> names;
  for (const Case& c : kCases) names.push_back(Add(c, time));
  // One confirmation prompt per Add, and no other prompt.
  ASSERT_EQ(prompts.Asked().size(), 3u);
  EXPECT_EQ(prompts.Asked()[0].text, "The scheduled scan has been added.");

  {
    TTaskScheduler fresh;  // what the service stored, read by another connection
    for (size_t i = 0; i < names.size(); ++i) {
      SCOPED_TRACE(kCases[i].name);
      // rfind at position 0 is a starts-with test: each name begins with the prefix followed by
      // "(".
      ASSERT_EQ(names[i].rfind(kOwnPrefix + std::string("("), 0), 0u) << names[i];
      TTaskSchedulerTask& task = fresh.Tasks()->GetItem(names[i]);
      EXPECT_EQ(task.AppName(), ApplicationExeName());
      ASSERT_EQ(task.Triggers().Count(), 1);
      const TTaskSchedulerTaskTrigger& trigger = task.Triggers().Items(0);
      kCases[i].check(trigger);
      EXPECT_TRUE(trigger.Enabled());
      EXPECT_FALSE(trigger.HasEndDate());
      EXPECT_DOUBLE_EQ(trigger.StartTime(), today + (21 * 60 + 5) / 1440.0);
    }
  }
  // The tasks were added through dialogs made outside the page, so the page's list is read again
  // from the service.
  page_->FillList();
  ASSERT_EQ(page_->ScheduleList().Count(), 3);
  for (const std::string& name : names) {
    const int row = ListedIndex(name);
    ASSERT_GE(row, 0) << name;
    EXPECT_FALSE(page_->ScheduleList().Item(row).Text.empty());
    EXPECT_EQ(page_->Entry(row)->tType, ApplicationExeName());
    EXPECT_FALSE(page_->Entry(row)->tTime.empty());
  }

  // Selects the weekly task's row and calls the delete handler directly. That task must then be
  // gone from both the list and the service, while the daily one stays.
  page_->ScheduleList().SetItemIndex(ListedIndex(names[1]));
  page_->btnDelScheduleClick();
  EXPECT_EQ(page_->ScheduleList().Count(), 2);
  EXPECT_EQ(ListedIndex(names[1]), -1);
  TTaskScheduler fresh;
  EXPECT_EQ(fresh.Tasks()->IndexOf(names[1]), -1);
  EXPECT_GE(fresh.Tasks()->IndexOf(names[0]), 0);
}

TEST_F(SchedulePageTest, TheAddButtonOpensTheDialogAndTheListFollows) {
  PromptRecorder prompts;
  // Pressed from inside the dialog's own message loop, as a user would.
  const UINT_PTR timer = SetTimer(nullptr, 0, 50, PressOKInOpenDialog);
  WaitForNewSecond();
  ClickAt(page_->AddButton(), 5, 5);
  KillTimer(nullptr, timer);
  ASSERT_EQ(prompts.Asked().size(), 1u);
  EXPECT_EQ(page_->ScheduleList().Count(), 1);
  EXPECT_EQ(page_->Entry(0)->tType, ApplicationExeName());
}

TEST_F(SchedulePageTest, WeeklyWithoutAWeekdayIsRefused) {
  PromptRecorder prompts;
  TFormScheduleManger dialog(&page_->Scheduler());
  dialog.CreateHandleIn(host_->Handle());
  ChooseKind(dialog, 1);
  // Choosing the weekly kind shows the weekday boxes. Monday is unchecked here, and no other day
  // is checked, so OK must be refused.
  EXPECT_TRUE(dialog.WeekdayBox(tsdMonday).Visible());
  dialog.WeekdayBox(tsdMonday).SetChecked(false);
  ClickAt(dialog.OKButton(), 5, 5);
  ASSERT_EQ(prompts.Asked().size(), 1u);
  EXPECT_EQ(prompts.Asked()[0].text, "Choose at least one day of the week.");
  // The dialog stays open, and the list read again afterwards shows that nothing was stored.
  EXPECT_EQ(dialog.ModalResult(), mrNone);
  page_->FillList();
  EXPECT_EQ(page_->ScheduleList().Count(), 0);
}

TEST_F(SchedulePageTest, SummaryFollowsKindIntervalAndWeekdays) {
  TFormScheduleManger dialog(&page_->Scheduler());
  dialog.CreateHandleIn(host_->Handle());
  // Before any change: the daily sentence with the spin's value.
  EXPECT_NE(dialog.Summary().find("every 3 day(s)"), std::string::npos) << dialog.Summary();
  ChooseKind(dialog, 1);
  dialog.WeekdayBox(tsdFriday).SetChecked(true);
  dialog.IntervalEdit().SetValue(2);
  // Only Friday was checked, yet the summary names "Mon,Fri". Monday is therefore checked from the
  // start of the weekly kind.
  EXPECT_NE(dialog.Summary().find("on Mon,Fri, every 2 week(s)"), std::string::npos) << dialog.Summary();
  ChooseKind(dialog, 2);
  // The monthly summary takes its day from the spin's value, 2 here.
  EXPECT_NE(dialog.Summary().find("on day 2 of every month"), std::string::npos) << dialog.Summary();
  EXPECT_FALSE(dialog.WeekdayBox(tsdFriday).Visible());
}

TEST_F(SchedulePageTest, PropertiesOpenTheSystemDialogOrSayThereIsNone) {
  PromptRecorder prompts;
  Add(kCases[0], Now());
  ASSERT_EQ(prompts.Asked().size(), 1u);
  page_->FillList();
  ASSERT_EQ(page_->ScheduleList().Count(), 1);
  page_->ScheduleList().SetItemIndex(0);
  // The list still has its single entry after the handler reports that there is no property
  // dialog.
  page_->btnPropertiesClick();
  // Wine's scheduler has no property dialog: the user is told so.
  ASSERT_EQ(prompts.Asked().size(), 2u);
  EXPECT_NE(prompts.Asked()[1].text.find("no property dialog"), std::string::npos) << prompts.Asked()[1].text;
  EXPECT_EQ(page_->ScheduleList().Count(), 1);
}

}  // namespace

namespace {

TEST_F(SchedulePageTest, FollowsALanguageChangeAtOnce) {
  ASSERT_TRUE(folder_.WriteLanguageFile("ger", ShippedText("resources/dist/Languages/ger.ini")));
  EXPECT_EQ(page_->ScheduleInfo().Title, "Scheduled scans");
  // Index 1 selects the German texts written above. The open page takes over its title and button
  // captions at once, without being reopened.
  MultiLanguage().SetLanguageItemIndex(1);  // ger
  EXPECT_EQ(page_->ScheduleInfo().Title, "Geplante Prüfungen");
  EXPECT_EQ(page_->AddButton().Caption(), "Hinzufügen");
  TFormScheduleManger dialog(&page_->Scheduler());
  dialog.CreateHandleIn(host_->Handle());
  // A dialog made after the change shows German weekday names and summary.
  EXPECT_EQ(dialog.WeekdayBox(tsdSunday).Caption(), "Sonntag");
  EXPECT_NE(dialog.Summary().find("alle 3 Tag(e)"), std::string::npos) << dialog.Summary();
}

}  // namespace
