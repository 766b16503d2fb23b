#pragma once
// The schedule page (kind mftSchedule): the program's scheduled scans as the
// Windows Task Scheduler holds them, each with its schedule, task name, next
// run and program. Add opens the add-schedule dialog, Delete removes the
// selected task, Properties (or a double click) opens the system's own
// property dialog of it where the system has one. The list is read again
// after every change. The page owns one scheduler connection for its life;
// everything runs on the user-interface thread.
#include <memory>
#include <string>

#include "BaseFrm.h"
#include "DateTimeUtil.h"
#include "Picture.h"

class TPNGButton;
class TPOLabel;
class TPOListBox;
class TPOPaintBox;
class TTaskScheduler;
struct TListDrawInfo;

struct TScheduleInfo {
  std::string Title;
  std::string Tip;
  std::string ColSchedule;   // list header: the schedule and the task's name
  std::string ColNextRun;    // list header: when it runs next
  std::string ColProgram;    // list header: the program it starts
  std::string NoNextRun;     // a task without a next run
  std::string EmptyList;     // no scan is scheduled
  std::string NoProperties;  // the system has no property dialog (one %s: its error)
};

// One listed schedule.
struct TaskClass {
  int ImageIndex = 0;
  std::string tItem;  // the task's name, without the listing's ".job"
  std::string tType;  // the program it starts
  std::string tTime;  // next run, in the user's date and time format; empty for none
};

class TFormSchedule : public TFormBase {
 public:
  static constexpr const char* StaticClassName = "TFormSchedule";
  static TMenuFuncType StaticFuncType() { return mftSchedule; }
  const TFormBaseClass& ClassType() const override { return FormClass<TFormSchedule>(); }

  TFormSchedule();
  ~TFormSchedule() override;

  void ApplyLanguage(TPOMultiLanguage& Sender) override;
  void AdjustLayout() override;

  // Reads the program's tasks from the scheduler into the list.
  void FillList();
  void btnAddScheduleClick();
  void btnDelScheduleClick();
  void btnPropertiesClick();

  TTaskScheduler& Scheduler() const { return *FTaskSched; }
  TPOListBox& ScheduleList() const { return *lstSchedule; }
  const TaskClass* Entry(int index) const;
  TPNGButton& AddButton() const { return *btnAddSchedule; }
  TPNGButton& DeleteButton() const { return *btnDelSchedule; }
  TPNGButton& PropertiesButton() const { return *btnProperties; }
  const TScheduleInfo& ScheduleInfo() const { return FScheduleInfo; }

 protected:
  void FormCreate() override;
  void Paint(Gdiplus::Graphics& canvas) override {}

 private:
  void UpdateButtons();
  void lstScheduleDrawItem(const TListDrawInfo& info);
  void pbClientPaint(Gdiplus::Graphics& canvas);
  void pbTOPPaint(Gdiplus::Graphics& canvas);
  int NextRunColumn() const;
  int ProgramColumn() const;

  TScheduleInfo FScheduleInfo;
  std::unique_ptr<TTaskScheduler> FTaskSched;
  RECT FProgramListRect{};
  TPicture imgSchedule;
  TPOPaintBox* pbTOP = nullptr;
  TPOPaintBox* pbClient = nullptr;
  TPOLabel* lblTITLE = nullptr;
  TPOLabel* lblTIP = nullptr;
  TPOListBox* lstSchedule = nullptr;
  TPNGButton* btnAddSchedule = nullptr;
  TPNGButton* btnDelSchedule = nullptr;
  TPNGButton* btnProperties = nullptr;
};
