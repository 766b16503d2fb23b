/*
 * The schedule page lists the program's own scheduled tasks with their trigger text, next run and
 * program, and offers add, delete and properties. FormCreate builds the controls, applies the
 * language, starts the scheduler's services and fills the list. Every action that changes tasks
 * ends in FillList, which rebuilds the list from the scheduler and refreshes the buttons and the
 * painting. AdjustLayout places everything from the client size and stores FProgramListRect, which
 * pbClientPaint draws as the list frame and header band. NextRunColumn and ProgramColumn set the
 * columns for both the header paint and the row paint.
 */
#include "ScheduleFrm.h"

#include <algorithm>
#include <exception>

#include "Config.h"
#include "LocalTime.h"
#include "Drawing.h"
#include "LocaleFormat.h"
#include "PNGButton.h"
#include "POLabel.h"
#include "POListBox.h"
#include "POPaintBox.h"
#include "PoMultiLanguage.h"
#include "ProcessObjects.h"
#include "Prompt.h"
#include "ScheduleChoice.h"
#include "ScheduleService.h"
#include "TaskNames.h"
#include "TaskSched.h"
#include "TextFormat.h"
#include "TextRecord.h"
#include "TriggerDescription.h"
#include "sheduleManger.h"

namespace {

constexpr TColor kEvenRow = 0xF3F5FD;
constexpr TColor kSelectedRow = 0xFFF7E4;
constexpr TColor kHeaderBand = 0xE9EDF6;
constexpr TColor kMuted = 0x5E6878;
constexpr int kMargin = 10;
constexpr int kRowHeight = 40;
constexpr int kHeaderHeight = 31;  // the list sits this far below its frame's top

std::string AppNameText() {
  // Without process objects a fixed name is used. FillList filters tasks by this same name.
  return ProcessObjectsExist() ? AppCongfig().AppName() : std::string("Korvane");
}

void PaintPanel(Gdiplus::Graphics& canvas, const TWindow& panel) {
  const Gdiplus::RectF box = ToRectF(0, 0, panel.ClientWidth(), panel.ClientHeight());
  // Full rounded rectangle in the frame colour, then white inset by one pixel, which leaves a
  // one-pixel border.
  FillRoundRect(canvas, box, 5, kPageFrameColor);
  FillRoundRect(canvas, Gdiplus::RectF(box.X + 1, box.Y + 1, box.Width - 2, box.Height - 2), 5, clWhite);
}

}  // namespace

TFormSchedule::TFormSchedule() = default;
TFormSchedule::~TFormSchedule() = default;

void TFormSchedule::FormCreate() {
  TFormBase::FormCreate();
  // Made before FillList and the click handlers, which all use it.
  FTaskSched = std::make_unique<TTaskScheduler>();

  pbTOP = Make<TPOPaintBox>();
  pbTOP->SetName("pbTOP");
  pbTOP->OnPaint = [this](TWindow&, Gdiplus::Graphics& canvas) { pbTOPPaint(canvas); };
  // The labels are children of pbTOP, so AdjustLayout places them in pbTOP's coordinates.
  lblTITLE = pbTOP->Make<TPOLabel>();
  lblTITLE->SetName("lblTITLE");
  lblTITLE->SetFont(PageFont(14, true, 0x23406B));
  lblTIP = pbTOP->Make<TPOLabel>();
  lblTIP->SetName("lblTIP");
  lblTIP->SetFont(PageFont(10));

  pbClient = Make<TPOPaintBox>();
  pbClient->SetName("pbClient");
  pbClient->OnPaint = [this](TWindow&, Gdiplus::Graphics& canvas) { pbClientPaint(canvas); };
  lstSchedule = pbClient->Make<TPOListBox>();
  lstSchedule->SetName("lstSchedule");
  lstSchedule->SetItemHeight(kRowHeight);
  lstSchedule->SetFont(PageFont(9, false, clBlack));
  lstSchedule->SetTabStop(true);
  lstSchedule->OnDrawItem = [this](TPOListBox&, const TListDrawInfo& info) { lstScheduleDrawItem(info); };
  // A change of selection enables or disables delete and properties.
  lstSchedule->OnChange = [this](TWindow&) { UpdateButtons(); };
  lstSchedule->OnDblClick = [this](TWindow&) {
    // A double-click with no row selected is ignored.
    if (lstSchedule->ItemIndex() >= 0) btnPropertiesClick();
  };

  btnDelSchedule = MakePageButton(*pbClient, "btnDelSchedule", "btnDelete", [this] { btnDelScheduleClick(); });
  btnAddSchedule = MakePageButton(*pbClient, "btnAddSchedule", "btnCreate", [this] { btnAddScheduleClick(); });
  btnProperties = MakePageButton(*pbClient, "btnProperties", "NormalButton", [this] { btnPropertiesClick(); });
  for (TPNGButton* b : {btnDelSchedule, btnAddSchedule, btnProperties}) b->SetTabStop(true);
  imgSchedule = LoadSharedPicture("ScheduleLogo");

  // Without process objects no texts are loaded and the captions stay empty.
  if (ProcessObjectsExist()) ApplyLanguage(MultiLanguage());
  // The scheduler needs these running; a failure shows as an empty list.
  TBusyScope busy(*this);  // the waits process messages
  for (const char* service : {"RpcSs", "Eventlog", "Schedule"}) {
    try {
      // A service that fails to start is ignored. FillList then shows whatever the scheduler
      // returns.
      StartServiceAndWait(service);
    } catch (...) {
    }
    // Stops before touching members once busy no longer reports the form alive, because the waits
    // process messages.
    if (!busy.Alive()) return;
  }
  FillList();
  AdjustLayout();
}

void TFormSchedule::ApplyLanguage(TPOMultiLanguage& Sender) {
  static const TTextField<TScheduleInfo> kFields[] = {
      {"Title", &TScheduleInfo::Title},
      {"Tip", &TScheduleInfo::Tip},
      {"ColSchedule", &TScheduleInfo::ColSchedule},
      {"ColNextRun", &TScheduleInfo::ColNextRun},
      {"ColProgram", &TScheduleInfo::ColProgram},
      {"NoNextRun", &TScheduleInfo::NoNextRun},
      {"EmptyList", &TScheduleInfo::EmptyList},
      {"NoProperties", &TScheduleInfo::NoProperties},
  };
  // FScheduleInfo is filled even when the controls below do not exist yet.
  LoadTextRecord(Sender, ClassName(), FScheduleInfo, kFields);
  // Guards a call made before the controls are built.
  if (!lblTITLE) return;
  lblTITLE->SetCaption(FScheduleInfo.Title);
  lblTIP->SetCaption(FScheduleInfo.Tip);
  btnAddSchedule->SetCaption(Sender.LanguageItems(ClassName(), "btnAddSchedule.Caption"));
  btnDelSchedule->SetCaption(Sender.LanguageItems(ClassName(), "btnDelSchedule.Caption"));
  btnProperties->SetCaption(Sender.LanguageItems(ClassName(), "btnProperties.Caption"));
  // New captions can change the label heights, so the layout is redone.
  AdjustLayout();
}

const TaskClass* TFormSchedule::Entry(int index) const { return lstSchedule->Object<TaskClass>(index); }

void TFormSchedule::FillList() {
  // The list is cleared first, so a failed scheduler leaves it empty.
  lstSchedule->Clear();
  TTaskSchedulerTasks* tasks = FTaskSched ? FTaskSched->Tasks() : nullptr;
  if (tasks) {
    try {
      tasks->Sync();
    } catch (const ETaskSchedulerError&) {
      // The service stopped answering: what was listed before is shown.
    }
    const std::string appName = AppNameText();
    for (int i = 0; i < tasks->Count(); ++i) {
      TTaskSchedulerTask& task = tasks->GetItem(i);
      // Tasks not carrying the application name are skipped.
      if (!IsOwnTaskName(task.Name(), appName)) continue;
      try {
        TaskClass entry;
        entry.tItem = WorkItemName(task.Name());
        entry.tType = task.AppName();
        // A task without triggers is never listed. Only its first trigger is used.
        if (task.Triggers().Count() == 0) continue;
        const TTaskSchedulerTaskTrigger& trigger = task.Triggers().Items(0);
        // Worked out here: not every scheduler returns from its own query.
        const TDateTime next = NextTriggerRun(TriggerRunOf(trigger.TaskTrig()), Now());
        // A next run of 0 means none. An empty tTime is drawn as NoNextRun.
        entry.tTime = next == 0 ? std::string() : DateTimeToStr(next);
        const std::string description = trigger.Description();
        // Tasks whose trigger has no description are not listed.
        if (!description.empty()) lstSchedule->AddItem(description, entry);
      } catch (const std::exception&) {
        // Gone since it was listed, or unreadable: not one of ours to show.
      }
    }
  }
  // Hiding an empty list lets pbClientPaint's EmptyList text show through.
  lstSchedule->SetVisible(lstSchedule->Count() > 0);
  UpdateButtons();
  if (pbClient) pbClient->Invalidate();
}

void TFormSchedule::UpdateButtons() {
  const bool selected = lstSchedule->ItemIndex() >= 0;
  btnDelSchedule->SetEnabled(selected);
  btnProperties->SetEnabled(selected);
}

void TFormSchedule::btnAddScheduleClick() {
  TBusyScope busy(*this);  // the dialog runs its own message loop
  // Returns when already inside another busy scope, so a second dialog cannot open over the first.
  if (busy.Nested()) return;
  try {
    TFormScheduleManger dialog(FTaskSched.get());
    dialog.ShowDialogForm();
  } catch (...) {
    // The dialog reports its own failures; nothing else may leave the click.
  }
  // Refills only if the form survived the dialog's message loop.
  if (busy.Alive()) FillList();
}

void TFormSchedule::btnDelScheduleClick() {
  const TaskClass* entry = Entry(lstSchedule->ItemIndex());
  if (!entry) return;
  try {
    if (TTaskSchedulerTasks* tasks = FTaskSched->Tasks()) tasks->Delete(entry->tItem);
  } catch (const std::exception&) {
    // Already gone from the service: the list shows that below.
  }
  // Refills whether or not the delete succeeded.
  FillList();
}

void TFormSchedule::btnPropertiesClick() {
  const TaskClass* entry = Entry(lstSchedule->ItemIndex());
  TTaskSchedulerTasks* tasks = FTaskSched->Tasks();
  if (!entry || !tasks) return;
  TBusyScope busy(*this);  // the property dialog and the message are modal
  if (busy.Nested()) return;
  try {
    tasks->GetItem(entry->tItem).Edit();
  } catch (const std::exception& e) {
    // The NoProperties text is formatted with the exception's message.
    ShowPrompt(MainWindowHandle(), FormatText(FScheduleInfo.NoProperties, {e.what()}), FScheduleInfo.Title,
               MB_OK | MB_ICONINFORMATION);
  }
  if (busy.Alive()) FillList();
}

// Columns are fractions of the list width: at 600 pixels, the next run starts at 300 and the
// program at 456.
int TFormSchedule::NextRunColumn() const { return lstSchedule->Width() * 50 / 100; }
int TFormSchedule::ProgramColumn() const { return lstSchedule->Width() * 76 / 100; }

void TFormSchedule::AdjustLayout() {
  if (!btnProperties) return;
  const int w = ClientWidth();
  const int h = ClientHeight();
  const int topWidth = w - 2 * kMargin;
  // 64 stands in for the logo height when the picture is missing.
  const int logo = imgSchedule ? static_cast<int>(imgSchedule->GetHeight()) : 64;
  // The title sits right of the logo, centred vertically on y = 48.
  lblTITLE->SetBounds(15 + logo + 15, 40 - lblTITLE->Height() / 2 + 8, lblTITLE->Width(), lblTITLE->Height());
  lblTIP->SetAutoSize(true);
  // The tip starts below the logo. Its bounds are set before word wrap is turned on, and its
  // height is read after that.
  lblTIP->SetBounds(15, logo + 21, topWidth - 35, lblTIP->Height());
  lblTIP->SetWordWrap(true);
  // The top panel's height follows the tip's wrapped height plus 12 pixels.
  const int topHeight = lblTIP->Top() + lblTIP->Height() + 12;
  pbTOP->SetBounds(kMargin, kMargin, topWidth, topHeight);

  const int clientTop = kMargin + topHeight + kMargin;
  // The client panel is never shorter than 120 pixels.
  pbClient->SetBounds(kMargin, clientTop, topWidth, std::max(h - clientTop - kMargin, 120));
  const int cw = pbClient->ClientWidth();
  const int ch = pbClient->ClientHeight();
  // The buttons run leftwards from the bottom-right corner, 10 pixels apart: delete, then add,
  // then properties.
  btnDelSchedule->SetBounds(cw - 20 - btnDelSchedule->Width(), ch - 10 - btnDelSchedule->Height(),
                            btnDelSchedule->Width(), btnDelSchedule->Height());
  btnAddSchedule->SetBounds(btnDelSchedule->Left() - 10 - btnAddSchedule->Width(), btnDelSchedule->Top(),
                            btnAddSchedule->Width(), btnAddSchedule->Height());
  btnProperties->SetBounds(btnAddSchedule->Left() - 10 - btnProperties->Width(), btnDelSchedule->Top(),
                           btnProperties->Width(), btnProperties->Height());
  // The list frame runs from 15,15 to 10 pixels above the buttons. pbClientPaint draws it.
  FProgramListRect = {15, 15, cw - 20, btnDelSchedule->Top() - 10};
  // The list is inset one pixel inside the frame and sits below the header band.
  lstSchedule->SetBounds(FProgramListRect.left + 1, FProgramListRect.top + kHeaderHeight,
                         FProgramListRect.right - FProgramListRect.left - 2,
                         FProgramListRect.bottom - FProgramListRect.top - kHeaderHeight - 1);
  pbTOP->Invalidate();
  pbClient->Invalidate();
}

void TFormSchedule::pbTOPPaint(Gdiplus::Graphics& canvas) {
  PaintPanel(canvas, *pbTOP);
  DrawPicture(canvas, imgSchedule.get(), 15, 15);
}

void TFormSchedule::pbClientPaint(Gdiplus::Graphics& canvas) {
  PaintPanel(canvas, *pbClient);
  const RECT& r = FProgramListRect;
  const Gdiplus::RectF frame = ToRectF(r.left, r.top, r.right - r.left, r.bottom - r.top);
  FillRect(canvas, frame, kPageFrameColor);
  FillRect(canvas, Gdiplus::RectF(frame.X + 1, frame.Y + 1, frame.Width - 2, frame.Height - 2), clWhite);
  // The header band fills the frame's top kHeaderHeight - 1 pixels inside the border.
  FillRect(canvas, Gdiplus::RectF(frame.X + 1, frame.Y + 1, frame.Width - 2, kHeaderHeight - 1), kHeaderBand);

  TTextFormat cell;
  cell.Vert = TVertAlign::Center;
  cell.Ellipsis = true;
  const TFont header = PageFont(9, true, 0x23406B);
  // Headers start from the list's left edge, so they line up with the row columns.
  const float x = static_cast<float>(lstSchedule->Left());
  const float y = frame.Y + 1;
  const float headerHeight = static_cast<float>(kHeaderHeight - 1);
  DrawText(canvas, FScheduleInfo.ColSchedule, header,
           Gdiplus::RectF(x + 10, y, static_cast<float>(NextRunColumn() - 20), headerHeight), cell);
  DrawText(canvas, FScheduleInfo.ColNextRun, header,
           Gdiplus::RectF(x + static_cast<float>(NextRunColumn()), y,
                          static_cast<float>(ProgramColumn() - NextRunColumn() - 10), headerHeight),
           cell);
  DrawText(canvas, FScheduleInfo.ColProgram, header,
           Gdiplus::RectF(x + static_cast<float>(ProgramColumn()), y,
                          static_cast<float>(lstSchedule->Width() - ProgramColumn() - 10), headerHeight),
           cell);
  // Drawn only when the list is empty, and therefore hidden.
  if (lstSchedule->Count() == 0) {
    TTextFormat centre;
    centre.Horz = THorzAlign::Center;
    centre.Vert = TVertAlign::Center;
    centre.WordWrap = true;
    DrawText(canvas, FScheduleInfo.EmptyList, PageFont(10, false, kMuted),
             Gdiplus::RectF(frame.X + 20, frame.Y + kHeaderHeight, frame.Width - 40, frame.Height - kHeaderHeight),
             centre);
  }
}

// The schedule wrapped in the first column, the next run beside it, and the
// program with the task's name under it in the last.
void TFormSchedule::lstScheduleDrawItem(const TListDrawInfo& info) {
  Gdiplus::Graphics& canvas = info.Canvas;
  // Selected rows use their own colour. Otherwise even rows are tinted and odd rows are white.
  const TColor back = info.Selected ? kSelectedRow : (info.Index % 2 == 0 ? kEvenRow : clWhite);
  const Gdiplus::RectF row = ToRectF(0, 0, info.Width, info.Height);
  FillRect(canvas, row, back);
  if (info.Selected && info.Focused) DrawFocusFrame(canvas, row);
  const TaskClass* entry = Entry(info.Index);
  if (!entry) return;

  const float h = static_cast<float>(info.Height);
  const float next = static_cast<float>(NextRunColumn());
  const float program = static_cast<float>(ProgramColumn());
  const TFont text = PageFont(9, false, clBlack);
  TTextFormat wrapped;
  wrapped.WordWrap = true;
  wrapped.Ellipsis = true;
  // A text of one line sits in the middle of the row.
  const float first = next - 20;
  // The text is measured against the first column's width to decide between centring and top
  // alignment.
  const bool oneLine = MeasureText(canvas, lstSchedule->Item(info.Index).Text, text).cx <= first;
  wrapped.Vert = oneLine ? TVertAlign::Center : TVertAlign::Top;
  DrawText(canvas, lstSchedule->Item(info.Index).Text, text, Gdiplus::RectF(10, oneLine ? 0 : 3, first, h - 3),
           wrapped);

  TTextFormat cell;
  cell.Ellipsis = true;
  cell.Vert = TVertAlign::Center;
  DrawText(canvas, entry->tTime.empty() ? FScheduleInfo.NoNextRun : entry->tTime, text,
           Gdiplus::RectF(next, 0, program - next - 10, h), cell);
  cell.Vert = TVertAlign::Top;
  const float last = static_cast<float>(info.Width) - program - 10;
  // The program goes in the top half of the last column and the task name in the bottom half.
  DrawText(canvas, entry->tType, PageFont(8, false, kMuted), Gdiplus::RectF(program, 4, last, h / 2 - 4), cell);
  DrawText(canvas, entry->tItem, PageFont(8, false, kMuted), Gdiplus::RectF(program, h / 2, last, h / 2 - 2), cell);
}
