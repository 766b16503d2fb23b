#pragma once
// The add-schedule dialog: composes one schedule (daily every n days, weekly
// every n weeks on chosen weekdays, monthly on one day of the month) at a
// chosen time and, on OK, creates the task that starts this program through
// the schedule page's scheduler connection. Modal, on the user-interface
// thread; the rules without the window live in ScheduleChoice.
#include <array>
#include <string>

#include "BaseDialogFrm.h"
#include "ScheduleChoice.h"

class TPNGButton;
class TPOCheckBox;
class TPOComboBox;
class TPODateTimePicker;
class TPOMultiLanguage;
class TPOPaintBox;
class TPOSpinEdit;
class TTaskScheduler;
class TTaskSchedulerTask;

struct TMangSheduInfo {
  std::string MangeWeekList;       // weekday captions, Sunday first
  std::string MangeScheList;       // daily, weekly, monthly
  std::string Dlg_AddScheduhint;   // shown once a schedule was added
  std::string MangeShortWeekList;  // weekday names of the weekly summary
  std::string mangeIntervalMothEnd;
  std::string mangeIntervalMothBegin;
  std::string MangeMothTitle;
  std::string mangeIntervalWeekEnd;
  std::string mangeIntervalWeekBegin;
  std::string MangeWeekTitle;
  std::string MangeDayTitle;
  std::string mangeIntervalDayEnd;
  std::string mangeIntervalDayBegin;
  std::string MangeSheDlgTitle;
  std::string MangeScheduleTask;
  std::string MangeScheduleTaskDay;
  std::string MangeStarttime;
  std::string MangeNoWeekday;  // weekly with no day checked
};

// Creates the task of one schedule: the name, the executable, then its one
// trigger. Raises ETaskSchedulerError (the scheduler's text) when the
// scheduler is down or refuses; a task left half made is deleted again.
TTaskSchedulerTask& AddScheduledTask(TTaskScheduler& scheduler, const std::string& name,
                                     const std::string& exePath, const TScheduleChoice& choice);

class TFormScheduleManger : public TFormBaseDialog {
 public:
  static constexpr const char* StaticClassName = "TFormScheduleManger";
  static constexpr int kClientWidth = 563;
  static constexpr int kClientHeight = 376;

  // The scheduler is the page's; it must outlive the dialog.
  explicit TFormScheduleManger(TTaskScheduler* ASheduler);
  ~TFormScheduleManger() override;

  void ApplyLanguage(TPOMultiLanguage& Sender);

  // Creates the task and closes the dialog with OK; a failure is shown and
  // the dialog stays open.
  void btnOKClick();
  void btnCancelClick();

  // What the controls say now.
  TScheduleChoice Choice() const;
  const std::string& Summary() const { return FMangeSheDlgSelCaption; }
  const TMangSheduInfo& Texts() const { return FMangSheduInfo; }
  // The name the last OK gave its task (empty before).
  const std::string& AddedTaskName() const { return FAddedTaskName; }

  // Controls, for tests and the screenshot.
  TPOComboBox& KindList() const { return *SET_FP_FP2_CB; }
  TPOSpinEdit& IntervalEdit() const { return *cbxInterval; }
  TPOCheckBox& WeekdayBox(int day) const { return *FWeekdays[static_cast<size_t>(day)]; }
  TPODateTimePicker& StartTimePicker() const { return *dtStartTime; }
  TPNGButton& OKButton() const { return *btnOK; }

 protected:
  void CreateWnd() override;

 private:
  void MakeControls();
  void Recompose();
  void AdjustLayout();
  TSummaryValues SummaryValues() const;
  void pbFangSheduClientPaint(Gdiplus::Graphics& canvas);

  TTaskScheduler* tTScheduler;
  TMangSheduInfo FMangSheduInfo;
  TDateTime FOpened = 0;  // the day the dialog opened
  bool FLanguageRegistered = false;
  std::string FMangeSheDlgSelCaption;
  std::string FMangeSheDlgTaskCaption;
  std::string FMangeSheDlgSTimeCaption;
  std::string FMangeSheDlgSTAskDlyCaption;
  std::string FMangeSheDlgEveryCaption;
  std::string FMangeSheDlgDayCaption;
  std::string FAddedTaskName;
  TPOPaintBox* pbFangSheduClient = nullptr;
  TPOComboBox* SET_FP_FP2_CB = nullptr;
  TPOSpinEdit* cbxInterval = nullptr;
  TPODateTimePicker* dtStartTime = nullptr;
  std::array<TPOCheckBox*, 7> FWeekdays{};
  TPNGButton* btnOK = nullptr;
  TPNGButton* btnCancel = nullptr;
};
