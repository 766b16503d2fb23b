/*
 * Lets the user choose a daily, weekly or monthly schedule with an interval, weekdays and a start
 * time, shows a sentence summarising it, and on OK registers a scheduled task that runs this
 * executable. Each control's change handler calls Recompose. Recompose reads the controls through
 * Choice, picks the captions and summary template for the kind, lays the controls out again and
 * repaints. The paint handler draws those captions around the controls. ApplyLanguage loads the
 * texts, first from CreateWnd and again on every language change. AddScheduledTask does the
 * service work so that a failure leaves no half-made task behind.
 */
#include "sheduleManger.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "AppPaths.h"
#include "Config.h"
#include "Drawing.h"
#include "PageKit.h"
#include "LocalTime.h"
#include "LocaleFormat.h"
#include "PNGButton.h"
#include "POCheckBox.h"
#include "POComboBox.h"
#include "PODateTimePicker.h"
#include "POPaintBox.h"
#include "POSpinEdit.h"
#include "PoMultiLanguage.h"
#include "ProcessObjects.h"
#include "Prompt.h"
#include "TaskSched.h"
#include "TaskStatusText.h"
#include "TextRecord.h"

namespace {

constexpr TColor kHeading = 0x23406B;
constexpr TColor kSeparator = 0xE9EAF6;

// Group captions and the controls under them (paint box coordinates).
constexpr POINT kTaskCaption{10, 120};
constexpr POINT kStartCaption{185, 122};
constexpr POINT kIntervalCaption{30, 181};
// This is the text row of the interval captions; the spin edit is placed 3 pixels above it.
constexpr int kNumberRow = 216;
constexpr int kWeekdayTop = 252;
// The summary sentence wraps in the band from here down to 12 pixels above the task caption, which
// is 68 pixels high.
constexpr int kSummaryTop = 40;

// The binding is built the same way for registration and removal, so the destructor names the same
// member and dialog that CreateWnd registered.
TLangChangedNotify LanguageNotify(TFormScheduleManger* dialog) {
  return TLangChangedNotify::Bind<&TFormScheduleManger::ApplyLanguage>(dialog);
}

}  // namespace

// Creates the task, gives it this executable and one enabled trigger built from the choice, then
// saves the trigger. If any step throws, the new task is deleted and the original exception is
// rethrown. When the scheduler exposes no task list, the service-not-running text is thrown before
// anything is created.
TTaskSchedulerTask& AddScheduledTask(TTaskScheduler& scheduler, const std::string& name,
                                     const std::string& exePath, const TScheduleChoice& choice) {
  TTaskSchedulerTasks* tasks = scheduler.Tasks();
  if (!tasks) throw ETaskSchedulerError(TaskStatusText(SCHED_E_SERVICE_NOT_RUNNING));
  TTaskSchedulerTask& task = tasks->Add(name);
  try {
    task.SetAppName(exePath);
    TTaskSchedulerTaskTrigger& trigger = task.Triggers().Add();
    const TScheduleTrigger t = ScheduleTrigger(choice);
    trigger.SetHasEndDate(false);
    trigger.SetKind(t.Kind);
    // Only the fields of the chosen kind are set. Any kind other than daily or weekly is given
    // day-of-month and month masks.
    switch (t.Kind) {
      case tskDaily: trigger.SetDaysInterval(static_cast<WORD>(t.DaysInterval)); break;
      case tskWeekly:
        trigger.SetWeeksInterval(static_cast<WORD>(t.WeeksInterval));
        trigger.SetDaysOfWeek(t.DaysOfWeek);
        break;
      default:
        trigger.SetDaysOfMonth(t.DaysOfMonth);
        trigger.SetMonths(t.Months);
        break;
    }
    // Start is the dialog's opening day plus the picked time of day, as built in Choice.
    trigger.SetStartTime(choice.Start);
    trigger.SetEnabled(true);
    trigger.Save();
  } catch (...) {
    // No task without its schedule: it would never run and never be listed.
    try {
      // Errors from the deletion are swallowed so that the rethrow below reports the first
      // failure, not the cleanup's.
      tasks->Delete(name);
    } catch (...) {
    }
    throw;
  }
  // The task is looked up again by name after saving, and that item is returned rather than the
  // reference Add gave.
  return tasks->GetItem(name);
}

// --- the dialog ----------------------------------------------------------------------------

TFormScheduleManger::TFormScheduleManger(TTaskScheduler* ASheduler) : tTScheduler(ASheduler) {
  SetFont(DialogFont(8));
}

TFormScheduleManger::~TFormScheduleManger() {
  // Unregisters only what CreateWnd registered, and only under the same ProcessObjectsExist
  // condition under which it was registered.
  if (FLanguageRegistered && ProcessObjectsExist())
    MultiLanguage().RemoveLangChangedNotify(LanguageNotify(this));
}

void TFormScheduleManger::CreateWnd() {
  TFormBaseDialog::CreateWnd();
  SetShowMinButton(true);
  // The frame's size follows from the client area the dialog needs.
  SetSize(kClientWidth + Width() - ClientWidth(), kClientHeight + Height() - ClientHeight());
  MakeControls();
  const TDateTime now = Now();
  // FOpened keeps only today's date. Choice and SummaryValues add the picked time of day to it, so
  // the task's start always falls on the day the dialog opened.
  FOpened = std::floor(now);
  dtStartTime->SetDateTime(now);
  // Without the shared objects no texts are loaded, and the captions and summary templates stay
  // empty.
  if (ProcessObjectsExist()) {
    MultiLanguage().RegistryLangChangedNotify(LanguageNotify(this));
    FLanguageRegistered = true;
    ApplyLanguage(MultiLanguage());
  }
  // The first summary uses the daily template, matching the combo's first item. This also gives a
  // summary when ApplyLanguage never ran.
  FMangeSheDlgSelCaption = ComposeSummary(FMangSheduInfo.MangeDayTitle, skDaily, SummaryValues());
  AdjustLayout();
}

void TFormScheduleManger::MakeControls() {
  // Every other control is a child of this paint box, which fills the client area and paints the
  // captions between the controls.
  pbFangSheduClient = Make<TPOPaintBox>();
  pbFangSheduClient->SetName("pbFangSheduClient");
  pbFangSheduClient->SetAlign(alClient);
  pbFangSheduClient->OnPaint = [this](TWindow&, Gdiplus::Graphics& canvas) { pbFangSheduClientPaint(canvas); };
  TWindow& pb = *pbFangSheduClient;

  SET_FP_FP2_CB = pb.Make<TPOComboBox>();
  SET_FP_FP2_CB->SetName("SET_FP_FP2_CB");
  SET_FP_FP2_CB->SetFont(PageFont(9));
  SET_FP_FP2_CB->SetTabStop(true);
  SET_FP_FP2_CB->OnChange = [this](TWindow&) { Recompose(); };

  dtStartTime = pb.Make<TPODateTimePicker>(TPODateTimePicker::dtkTime);
  dtStartTime->SetName("dtStartTime");
  dtStartTime->SetFont(PageFont(9));
  dtStartTime->SetFormat("HH:mm:ss");
  dtStartTime->SetTabStop(true);
  dtStartTime->OnChange = [this](TWindow&) { Recompose(); };

  cbxInterval = pb.Make<TPOSpinEdit>();
  cbxInterval->SetName("cbxInterval");
  cbxInterval->SetFont(PageFont(9));
  // The interval is bounded to 1..365 and starts at 3. Its text is read-only, and three characters
  // are enough for 365.
  cbxInterval->SetRange(1, 365);
  cbxInterval->SetValue(3);
  cbxInterval->SetMaxLength(3);
  cbxInterval->SetReadOnly(true);
  cbxInterval->SetTabStop(true);
  cbxInterval->OnChange = [this](TWindow&) { Recompose(); };

  // Each box's index equals the TTaskTriggerDayOfWeek ordinal, with Sunday as 0, so Choice shifts
  // 1 by the index to build the day mask. Monday starts checked, and all boxes stay hidden until
  // the weekly kind is chosen.
  for (int day = 0; day < 7; ++day) {
    TPOCheckBox* box = pb.Make<TPOCheckBox>();
    box->SetName("chkbox" + std::to_string(day));
    box->SetFont(PageFont(9));
    box->SetTabStop(true);
    box->SetChecked(day == tsdMonday);
    box->Hide();
    box->OnClick = [this](TWindow&) { Recompose(); };
    FWeekdays[static_cast<size_t>(day)] = box;
  }

  // Both button captions are replaced later by ApplyLanguage.
  btnOK = MakePageButton(pb, "btnOK", "Active", [this] { btnOKClick(); });
  btnCancel = MakePageButton(pb, "btnCancel", "Active", [this] { btnCancelClick(); });
  for (TPNGButton* b : {btnOK, btnCancel}) {
    b->SetTabStop(true);
    b->SetCursor(IDC_HAND);
  }
}

// Reloads every text from the language table, refreshes all captions and the combo items, and
// recomposes the summary. It runs at creation and on each language change, so it must work the
// same on any call.
void TFormScheduleManger::ApplyLanguage(TPOMultiLanguage& Sender) {
  static const TTextField<TMangSheduInfo> kFields[] = {
      {"MangeWeekList", &TMangSheduInfo::MangeWeekList},
      {"MangeScheList", &TMangSheduInfo::MangeScheList},
      {"Dlg_AddScheduhint", &TMangSheduInfo::Dlg_AddScheduhint},
      {"MangeShortWeekList", &TMangSheduInfo::MangeShortWeekList},
      {"mangeIntervalMothEnd", &TMangSheduInfo::mangeIntervalMothEnd},
      {"mangeIntervalMothBegin", &TMangSheduInfo::mangeIntervalMothBegin},
      {"MangeMothTitle", &TMangSheduInfo::MangeMothTitle},
      {"mangeIntervalWeekEnd", &TMangSheduInfo::mangeIntervalWeekEnd},
      {"mangeIntervalWeekBegin", &TMangSheduInfo::mangeIntervalWeekBegin},
      {"MangeWeekTitle", &TMangSheduInfo::MangeWeekTitle},
      {"MangeDayTitle", &TMangSheduInfo::MangeDayTitle},
      {"mangeIntervalDayEnd", &TMangSheduInfo::mangeIntervalDayEnd},
      {"mangeIntervalDayBegin", &TMangSheduInfo::mangeIntervalDayBegin},
      {"MangeSheDlgTitle", &TMangSheduInfo::MangeSheDlgTitle},
      {"MangeScheduleTask", &TMangSheduInfo::MangeScheduleTask},
      {"MangeScheduleTaskDay", &TMangSheduInfo::MangeScheduleTaskDay},
      {"MangeStarttime", &TMangSheduInfo::MangeStarttime},
      {"MangeNoWeekday", &TMangSheduInfo::MangeNoWeekday},
  };
  LoadTextRecord(Sender, StaticClassName, FMangSheduInfo, kFields);
  btnOK->SetCaption(Sender.LanguageItems(StaticClassName, "btnOK.Caption"));
  btnCancel->SetCaption(Sender.LanguageItems(StaticClassName, "btnCancel.Caption"));
  SetCaption(FMangSheduInfo.MangeSheDlgTitle);
  // The weekday captions come from one list in Sunday-first order. A missing entry leaves its box
  // without a caption.
  const std::vector<std::string> days = SplitTextList(FMangSheduInfo.MangeWeekList);
  for (size_t day = 0; day < FWeekdays.size(); ++day)
    FWeekdays[day]->SetCaption(day < days.size() ? days[day] : std::string());
  FMangeSheDlgTaskCaption = FMangSheduInfo.MangeScheduleTask;
  FMangeSheDlgSTAskDlyCaption = FMangSheduInfo.MangeScheduleTaskDay;
  FMangeSheDlgSTimeCaption = FMangSheduInfo.MangeStarttime;
  // The selection survives the item swap: -1 counts as 0, and the result is clamped to the new
  // item count. For example, 2 with only two items becomes 1, and an empty list gives -1.
  const int kind = std::max(SET_FP_FP2_CB->ItemIndex(), 0);
  SET_FP_FP2_CB->SetItems(SplitTextList(FMangSheduInfo.MangeScheList));
  SET_FP_FP2_CB->SetItemIndex(std::min<int>(kind, static_cast<int>(SET_FP_FP2_CB->Items().size()) - 1));
  Recompose();
}

TScheduleChoice TFormScheduleManger::Choice() const {
  TScheduleChoice choice;
  const int kind = SET_FP_FP2_CB->ItemIndex();
  // Index 1 is weekly and 2 is monthly. Anything else, including no selection (-1), is daily.
  choice.Kind = kind == 1 ? skWeekly : kind == 2 ? skMonthly : skDaily;
  choice.Interval = cbxInterval->Value();
  for (size_t day = 0; day < FWeekdays.size(); ++day)
    if (FWeekdays[day]->Checked()) choice.DaysOfWeek |= static_cast<TTaskTriggerDaysOfWeek>(1u << day);
  const TDateTime picked = dtStartTime->DateTime();
  // trunc drops the picker's date, and fabs keeps the time of day positive for negative date
  // values. Only the clock time is added to FOpened.
  choice.Start = FOpened + std::fabs(picked - std::trunc(picked));
  return choice;
}

TSummaryValues TFormScheduleManger::SummaryValues() const {
  // Repeats Choice's start computation so the summary shows the same date and time the task will
  // get.
  const TDateTime start = FOpened + std::fabs(dtStartTime->DateTime() - std::trunc(dtStartTime->DateTime()));
  TSummaryValues v;
  v.Interval = cbxInterval->Text();
  v.Time = TimeToStr(start);
  v.Date = DateToStr(start);
  v.Weekdays = SelectedWeekdays(FMangSheduInfo.MangeShortWeekList, Choice().DaysOfWeek);
  return v;
}

void TFormScheduleManger::Recompose() {
  // btnCancel is created last in MakeControls, so a null pointer means the controls that Choice
  // and AdjustLayout read are not all built yet.
  if (!btnCancel) return;
  const TScheduleChoice choice = Choice();
  const TMangSheduInfo& t = FMangSheduInfo;
  // The daily template is the default. Each case sets the texts before and after the interval
  // number, and the other kinds switch templates.
  const std::string* templ = &t.MangeDayTitle;
  switch (choice.Kind) {
    case skDaily:
      FMangeSheDlgEveryCaption = t.mangeIntervalDayBegin;
      FMangeSheDlgDayCaption = t.mangeIntervalDayEnd;
      break;
    case skWeekly:
      FMangeSheDlgEveryCaption = t.mangeIntervalWeekBegin;
      FMangeSheDlgDayCaption = t.mangeIntervalWeekEnd;
      templ = &t.MangeWeekTitle;
      break;
    case skMonthly:
      FMangeSheDlgEveryCaption = t.mangeIntervalMothBegin;
      FMangeSheDlgDayCaption = t.mangeIntervalMothEnd;
      templ = &t.MangeMothTitle;
      break;
  }
  // The weekday boxes are shown only for the weekly kind, and their checked state is kept while
  // they are hidden.
  for (TPOCheckBox* box : FWeekdays) box->SetVisible(choice.Kind == skWeekly);
  FMangeSheDlgSelCaption = ComposeSummary(*templ, choice.Kind, SummaryValues());
  AdjustLayout();
}

void TFormScheduleManger::AdjustLayout() {
  if (!btnCancel) return;
  const int w = pbFangSheduClient->ClientWidth();
  const int h = pbFangSheduClient->ClientHeight();
  // The buttons are anchored to the bottom-right with a 10-pixel margin, OK 6 pixels left of
  // Cancel, so they follow resizing. btnOK's top also places the bottom separator in the paint
  // handler.
  btnCancel->SetBounds(w - 10 - btnCancel->Width(), h - 10 - btnCancel->Height(), btnCancel->Width(),
                       btnCancel->Height());
  btnOK->SetBounds(btnCancel->Left() - 6 - btnOK->Width(), btnCancel->Top(), btnOK->Width(), btnOK->Height());
  SET_FP_FP2_CB->SetBounds(kTaskCaption.x + 20, kTaskCaption.y + 22, 133, 21);
  // The start picker shares the combo's row and sits under the start caption's x.
  dtStartTime->SetBounds(kStartCaption.x + 20, kTaskCaption.y + 22, 110, 21);
  // The number sits between the texts before and after it.
  const TFont font = PageFont(9);
  // With no leading text the spin edit starts at the row's left edge; otherwise it sits 8 pixels
  // past the measured text.
  const int before = FMangeSheDlgEveryCaption.empty() ? 0 : MeasureText(FMangeSheDlgEveryCaption, font).cx + 8;
  cbxInterval->SetBounds(kIntervalCaption.x + 20 + before, kNumberRow - 3, 60, 21);
  int x = kIntervalCaption.x + 20;
  int y = kWeekdayTop;
  // Four columns across the remaining width, 26-pixel rows: Sunday to Wednesday on the first row,
  // Thursday to Saturday on the second. For example, a width of 400 gives columns (400 - 50 - 20)
  // / 4 = 82 pixels apart.
  const int column = (w - x - 20) / 4;
  for (size_t day = 0; day < FWeekdays.size(); ++day) {
    TPOCheckBox* box = FWeekdays[day];
    const int col = static_cast<int>(day % 4);
    box->SetBounds(x + col * column, y + static_cast<int>(day / 4) * 26, box->Width(), box->Height());
  }
  // The captions are painted rather than being child windows, so every layout or text change needs
  // a repaint.
  pbFangSheduClient->Invalidate();
}

void TFormScheduleManger::pbFangSheduClientPaint(Gdiplus::Graphics& canvas) {
  const int w = pbFangSheduClient->ClientWidth();
  const int h = pbFangSheduClient->ClientHeight();
  FillRect(canvas, ToRectF(0, 0, w, h), clWhite);
  FrameRoundRect(canvas, ToRectF(3, 3, w - 6, h - 6), 5, kPageFrameColor);
  FrameRoundRect(canvas, ToRectF(6, 6, w - 12, h - 12), 5, kSeparator);

  DrawTextAt(canvas, FMangSheduInfo.MangeSheDlgTitle, PageFont(10, true, kHeading), 50, 12);
  TTextFormat wrap;
  wrap.WordWrap = true;
  // The summary wraps inside the band between kSummaryTop and the task caption, with 40 pixels
  // kept free on the right.
  DrawText(canvas, FMangeSheDlgSelCaption, PageFont(9, false),
           ToRectF(50, kSummaryTop, w - 50 - 40, kTaskCaption.y - kSummaryTop - 12), wrap);

  const float right = static_cast<float>(w - 15);
  DrawLine(canvas, 15, static_cast<float>(kTaskCaption.y - 8), right, static_cast<float>(kTaskCaption.y - 8),
           kSeparator);
  const TFont caption = PageFont(9, true, kHeading);
  DrawTextAt(canvas, FMangeSheDlgTaskCaption, caption, kTaskCaption.x, kTaskCaption.y);
  // The start caption shares the task caption's row at the start column, above the time picker.
  DrawTextAt(canvas, FMangeSheDlgSTAskDlyCaption, caption, kStartCaption.x, kTaskCaption.y);
  DrawLine(canvas, 15, static_cast<float>(kIntervalCaption.y - 8), right,
           static_cast<float>(kIntervalCaption.y - 8), kSeparator);
  DrawTextAt(canvas, FMangeSheDlgSTimeCaption, caption, kTaskCaption.x, kIntervalCaption.y);

  const TFont text = PageFont(9);
  const float x = static_cast<float>(kIntervalCaption.x + 20);
  DrawTextAt(canvas, FMangeSheDlgEveryCaption, text, x, kNumberRow);
  // The text after the number starts 8 pixels past the spin edit, so it moves with the measured
  // leading text.
  DrawTextAt(canvas, FMangeSheDlgDayCaption, text,
             static_cast<float>(cbxInterval->Left() + cbxInterval->Width() + 8), kNumberRow);
  // The bottom separator follows the buttons, 10 pixels above OK.
  const float bottom = static_cast<float>(btnOK->Top() - 10);
  DrawLine(canvas, 15, bottom, right, bottom, kSeparator);
}

void TFormScheduleManger::btnOKClick() {
  const TScheduleChoice choice = Choice();
  const std::string title = FMangSheduInfo.MangeSheDlgTitle;
  // A weekly schedule with no weekday is refused before anything is created. Other kinds do not
  // look at the boxes here.
  if (choice.Kind == skWeekly && choice.DaysOfWeek == 0) {
    ShowPrompt(Handle(), FMangSheduInfo.MangeNoWeekday, title, MB_OK | MB_ICONWARNING);
    return;
  }
  // Without the shared objects the configuration is not read, and a fixed name is used instead.
  const std::string appName = ProcessObjectsExist() ? AppCongfig().AppName() : std::string("Korvane");
  const std::string name = ScheduleTaskName(appName, Now());
  try {
    // A missing scheduler is reported through the same catch as service errors, with the
    // service-not-running text.
    if (!tTScheduler) throw ETaskSchedulerError(TaskStatusText(SCHED_E_SERVICE_NOT_RUNNING));
    AddScheduledTask(*tTScheduler, name, ApplicationExeName(), choice);
  } catch (const std::exception& e) {
    ShowPrompt(Handle(), e.what(), title, MB_OK | MB_ICONERROR);
    return;
  }
  // The name is recorded only after success, so FAddedTaskName always names a task that was
  // created.
  FAddedTaskName = name;
  ShowPrompt(Handle(), FMangSheduInfo.Dlg_AddScheduhint, title, MB_OK | MB_ICONINFORMATION);
  // The dialog closes with mrOk only after the confirmation prompt has been dismissed.
  SetModalResult(mrOk);
}

void TFormScheduleManger::btnCancelClick() { SetModalResult(mrCancel); }
