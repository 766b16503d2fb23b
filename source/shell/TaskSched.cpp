/*
 * Wraps the Task Scheduler 1.0 COM interfaces in a tree: the scheduler owns the task list, each
 * task owns its trigger list, and each trigger keeps a local TASK_TRIGGER copy. Every child holds
 * a reference to its parent and reaches the service through the scheduler's agent, so no object
 * may outlive the one that made it. Tasks hold only a name and reopen the work item for every read
 * or write, saving right after a change. Triggers read their record when built and write it back
 * only in Save. Errors the caller must see raise ETaskSchedulerError; most getters raise when the
 * item cannot be opened but give empty text or zero when the read itself fails.
 */
#include "TaskSched.h"

#include <cstdio>

#include "StringConv.h"
#include "TaskNames.h"
#include "TaskStatusText.h"
#include "TextUtils.h"
#include "TriggerDescription.h"
#include "TriggerText.h"

namespace {

constexpr const wchar_t* kTaskComment = L"Runs Tidymoss at Scheduled Time.";

// Every error of this layer leaves as ETaskSchedulerError through here.
[[noreturn]] void Raise(const std::string& text) { throw ETaskSchedulerError(text); }

// Eight upper-case hex digits with leading zeros: S_OK prints as "00000000".
std::string HexCode(HRESULT hr) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%08lX", static_cast<unsigned long>(hr));
  return buf;
}

// For example "List index out of bounds (5)".
[[noreturn]] void RaiseIndex(int index) {
  Raise("List index out of bounds (" + std::to_string(index) + ")");
}

std::wstring CurrentUserName() {
  // Room for 1024 characters plus the terminator; an empty name is returned when the call fails,
  // including a name too long for the buffer.
  wchar_t buf[1025];
  DWORD size = 1025;
  return GetUserNameW(buf, &size) ? std::wstring(buf) : std::wstring();
}

std::wstring ComputerName() {
  // Empty when the system call fails.
  wchar_t buf[MAX_COMPUTERNAME_LENGTH + 1];
  DWORD size = MAX_COMPUTERNAME_LENGTH + 1;
  return GetComputerNameW(buf, &size) ? std::wstring(buf) : std::wstring();
}

// The service keeps each work item as "<Windows>\Tasks\<name>.job"; longer
// paths are refused here rather than handed to it.
bool FitsTasksFolder(std::string_view name) {
  wchar_t windows[MAX_PATH];
  UINT n = GetWindowsDirectoryW(windows, MAX_PATH);
  // Example: with 10 characters here, 7 for "\Tasks\" and 4 for ".job", a name of 238 UTF-16 units
  // gives 259 and passes, and 239 gives 260 and is refused.
  if (n == 0) n = 10;  // as long as "C:\Windows"
  const size_t path = n + std::wstring_view(L"\\Tasks\\").size() + Widen(name).size() +
                      std::wstring_view(L".job").size();
  return path < MAX_PATH;
}

// Fields that form no valid date, such as month 0, give 0, which callers treat as "no time".
TDateTime ToDateTime(const SYSTEMTIME& st) {
  TDateTime value = 0;
  if (!TryEncodeDateTime(st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond,
                         st.wMilliseconds, value))
    return 0;
  return value;
}

// Raises only when the item has no IPersistFile; otherwise returns Save's result. Save(nullptr,
// TRUE) writes the item back to the file it was opened from.
HRESULT PersistTask(ITask& task) {
  TComPtr<IPersistFile> file;
  if (FAILED(task.QueryInterface(IID_IPersistFile, file.PutVoid())) || !file)
    Raise("Error in  Task.QueryInterface(IID_IPersistFile, pIPersistFile):");
  return file->Save(nullptr, TRUE);
}

// get is a pointer to an ITask member function; a failed call gives empty text, so a read error
// looks the same as an empty value.
template <class Getter>
std::string ReadText(ITask& task, Getter get) {
  TCoTaskString text;
  if (FAILED((task.*get)(text.Put()))) return {};
  return text.Text();
}

// As ReadText: a failed call gives 0.
template <class Getter>
DWORD ReadNumber(ITask& task, Getter get) {
  DWORD value = 0;
  if (FAILED((task.*get)(&value))) return 0;
  return value;
}

}  // namespace

// ---------------------------------------------------------------------------
// TTaskScheduler

TTaskScheduler::TTaskScheduler() {
  EnsureScheduleServiceRunning();  // the connection is tried either way
  // COM must be initialised on this thread before CoCreateInstance. When it is not usable, the
  // scheduler stays down: no agent, no task list, status tssDown.
  FCom.emplace();
  if (!FCom->Usable()) {
    FCom.reset();
    return;
  }
  // A missing service object leaves the same down state.
  if (FAILED(CoCreateInstance(CLSID_CTaskScheduler, nullptr, CLSCTX_INPROC_SERVER,
                              IID_ITaskScheduler, FAgent.PutVoid()))) {
    FCom.reset();
    return;
  }
  // The target is "\\" followed by the local computer name, for example "\\PC1".
  FAgent->SetTargetComputer((L"\\\\" + ComputerName()).c_str());
  // Building the list enumerates the service at once; if enumeration fails, the raise leaves this
  // constructor.
  FTasks = std::make_unique<TTaskSchedulerTasks>(*this);
  // Status becomes tssUp only after the agent and the list both exist.
  FStatus = tssUp;
}

// The task objects go first, then the agent. FCom is declared first, so it is destroyed last, and
// COM stays initialised while these interfaces are released.
TTaskScheduler::~TTaskScheduler() {
  FTasks.reset();
  FAgent.Reset();
}

// ---------------------------------------------------------------------------
// TTaskSchedulerTasks

TTaskSchedulerTasks::TTaskSchedulerTasks(TTaskScheduler& AScheduler) : FScheduler(AScheduler) {
  Sync();
}

TTaskSchedulerTasks::~TTaskSchedulerTasks() = default;

// Only reached while the scheduler is up, since the list exists only then; the agent is
// dereferenced without a check.
ITaskScheduler& TTaskSchedulerTasks::Agent() const { return *FScheduler.Agent(); }

void TTaskSchedulerTasks::Sync() {
  // A failed Enum raises before FList is cleared, so the previous list stays.
  TComPtr<IEnumWorkItems> items;
  if (FAILED(Agent().Enum(items.Put())) || !items)
    Raise("TTaskSchedulerTasks.Sync(): Couldn't enumerate work items");
  FList.clear();
  for (;;) {
    LPWSTR* names = nullptr;
    ULONG fetched = 0;
    // One name per call; S_FALSE, zero fetched or a null array ends the loop.
    if (items->Next(1, &names, &fetched) != S_OK || fetched == 0 || !names) break;
    // Listed names carry the ".job" ending; a null entry gives an empty name.
    const std::string name = names[0] ? Narrow(names[0]) : std::string();
    // The service allocates both the string and the array, and both are freed here.
    CoTaskMemFree(names[0]);
    CoTaskMemFree(names);
    // Each new task builds its trigger list, which opens the work item, so Sync opens every item
    // once.
    FList.push_back(std::make_unique<TTaskSchedulerTask>(*this, name));
  }
}

TTaskSchedulerTask& TTaskSchedulerTasks::GetItem(int index) const {
  if (index < 0 || index >= Count()) RaiseIndex(index);
  return *FList[static_cast<size_t>(index)];
}

TTaskSchedulerTask& TTaskSchedulerTasks::GetItem(std::string_view name) const {
  const int index = IndexOf(name);
  if (index < 0) Raise("Task '" + std::string(name) + "' not found.");
  return *FList[static_cast<size_t>(index)];
}

int TTaskSchedulerTasks::IndexOf(std::string_view name) const {
  // The first pass is an exact, case-insensitive match; the second ignores ".job". An exact match
  // anywhere wins over a suffix-only match earlier in the list, and "backup" finds "Backup.job"
  // only in the second pass.
  for (int i = 0; i < Count(); ++i)
    if (SameText(FList[static_cast<size_t>(i)]->Name(), name)) return i;
  for (int i = 0; i < Count(); ++i)
    if (SameWorkItemName(FList[static_cast<size_t>(i)]->Name(), name)) return i;
  return -1;
}

bool TTaskSchedulerTasks::ServiceHas(std::string_view name) const {
  // Besides the list, the service itself is asked, which catches items stored since the last Sync.
  if (IndexOf(name) >= 0) return true;
  TComPtr<IUnknown> item;
  return SUCCEEDED(Agent().Activate(Widen(name).c_str(), IID_ITask, item.Put()));
}

TTaskSchedulerTask& TTaskSchedulerTasks::Add(std::string_view name) {
  // For example "Could not create the job X (Error 0x80070057)" for an invalid name.
  const auto refuse = [&](HRESULT hr) {
    Raise("TTaskSchedulerTasks.Add(): Could not create the job " + std::string(name) +
          " (Error 0x" + HexCode(hr) + ")");
  };
  if (!IsValidWorkItemName(name) || !FitsTasksFolder(name)) refuse(E_INVALIDARG);
  // Not every service refuses a name in use; saving would replace that item.
  if (ServiceHas(name)) refuse(HRESULT_FROM_WIN32(ERROR_FILE_EXISTS));

  // NewWorkItem only builds the item in memory; nothing is stored until PersistTask.
  TComPtr<ITask> task;
  HRESULT hr = Agent().NewWorkItem(Widen(name).c_str(), CLSID_CTask, IID_ITask, task.PutUnknown());
  if (FAILED(hr) || !task) refuse(FAILED(hr) ? hr : E_NOINTERFACE);
  // A task object only for an item the service really stored.
  hr = PersistTask(*task);
  if (FAILED(hr)) refuse(hr);
  // Released so that the trigger count comes from the item as stored.
  task.Reset();
  // None were made here: any trigger the stored item has is the service's own.
  WORD placeholders = 0;
  // If reopening or counting fails, placeholders stays 0 and every trigger is listed.
  if (SUCCEEDED(Agent().Activate(Widen(name).c_str(), IID_ITask, task.PutUnknown())) && task)
    task->GetTriggerCount(&placeholders);
  task.Reset();
  // The name is kept as given, without ".job", unlike names from Sync; the lookup and the opening
  // code handle both forms.
  FList.push_back(std::make_unique<TTaskSchedulerTask>(*this, std::string(name), placeholders));
  return *FList.back();
}

void TTaskSchedulerTasks::Delete(int index) {
  // GetItem raises for a bad index before anything is deleted; the service deletes by the bare
  // name.
  Agent().Delete(Widen(WorkItemName(GetItem(index).Name())).c_str());
  FList.erase(FList.begin() + index);
}

void TTaskSchedulerTasks::Delete(std::string_view name) {
  // GetItem raises for an unknown name; IndexOf then finds the position with the same matching
  // rules.
  GetItem(name);  // raises for an unknown name
  Delete(IndexOf(name));
}

// Each Delete(0) shrinks the list by one; a raise stops partway and leaves the remaining items
// listed.
void TTaskSchedulerTasks::Clear() {
  while (Count() > 0) Delete(0);
}

// ---------------------------------------------------------------------------
// TTaskSchedulerTask

TTaskSchedulerTask::TTaskSchedulerTask(TTaskSchedulerTasks& ATasks, std::string AName,
                                       WORD APlaceholderTriggers)
    : FTasks(ATasks), FName(std::move(AName)) {
  // Building the trigger list opens the work item, so creating a task object touches the service.
  FTriggers = std::make_unique<TTaskSchedulerTaskTriggers>(*this, APlaceholderTriggers);
}

TTaskSchedulerTask::~TTaskSchedulerTask() = default;

HRESULT TTaskSchedulerTask::TryActivateTask(TComPtr<ITask>& task) const {
  // A null agent gives E_POINTER instead of a crash.
  ITaskScheduler* agent = FTasks.Scheduler().Agent();
  if (!agent) return E_POINTER;
  // WorkItemName strips ".job", so listed and added names open the same way.
  const HRESULT hr = agent->Activate(Widen(WorkItemName(FName)).c_str(), IID_ITask,
                                     task.PutUnknown());
  // On success the caller can rely on a non-null task.
  if (SUCCEEDED(hr) && !task) return E_NOINTERFACE;
  return hr;
}

TComPtr<ITask> TTaskSchedulerTask::ActivateTask() const {
  TComPtr<ITask> task;
  const HRESULT hr = TryActivateTask(task);
  // For example "Could not open the job X (Error 0x...)".
  if (FAILED(hr))
    Raise("TTaskSchedulerTask.ActivateTask(): Could not open the job " + FName + " (Error 0x" +
          HexCode(hr) + ")");
  return task;
}

HRESULT TTaskSchedulerTask::SaveTask(ITask& task) const { return PersistTask(task); }

template <class Setter>
void TTaskSchedulerTask::Write(Setter set) {
  // Raises when the item cannot be opened. A setter's failure skips the save, and neither result
  // reaches the caller.
  TComPtr<ITask> task = ActivateTask();
  if (SUCCEEDED(set(*task))) SaveTask(*task);
}

std::string TTaskSchedulerTask::AppName() const {
  TComPtr<ITask> task;
  // Unlike the other getters, this one does not raise when the item cannot be opened.
  if (FAILED(TryActivateTask(task))) return {};
  return ReadText(*task, &ITask::GetApplicationName);
}

void TTaskSchedulerTask::SetAppName(const std::string& value) {
  TComPtr<ITask> task = ActivateTask();
  task->SetApplicationName(Widen(value).c_str());
  // SetFlags replaces the whole work-item flag word, so earlier flags, the disabled bit included,
  // are cleared here.
  task->SetFlags(TASK_FLAG_RUN_ONLY_IF_LOGGED_ON);
  task->SetComment(kTaskComment);
  // The password is null. The item is saved only if the service accepts the account, so a refusal
  // discards all four changes.
  if (SUCCEEDED(task->SetAccountInformation(CurrentUserName().c_str(), nullptr))) SaveTask(*task);
}

std::string TTaskSchedulerTask::Parameters() const {
  // Raises when the item cannot be opened; empty when the read fails.
  return ReadText(*ActivateTask(), &ITask::GetParameters);
}

void TTaskSchedulerTask::SetParameters(const std::string& value) {
  const std::wstring text = Widen(value);
  // text outlives the setter call that uses it by reference.
  Write([&](ITask& t) { return t.SetParameters(text.c_str()); });
}

std::string TTaskSchedulerTask::WorkingDirectory() const {
  return ReadText(*ActivateTask(), &ITask::GetWorkingDirectory);
}

void TTaskSchedulerTask::SetWorkingDirectory(const std::string& value) {
  const std::wstring text = Widen(value);
  Write([&](ITask& t) { return t.SetWorkingDirectory(text.c_str()); });
}

DWORD TTaskSchedulerTask::MaxRunTime() const {
  // 0 when the read fails.
  return ReadNumber(*ActivateTask(), &ITask::GetMaxRunTime);
}

void TTaskSchedulerTask::SetMaxRunTime(DWORD value) {
  Write([&](ITask& t) { return t.SetMaxRunTime(value); });
}

DWORD TTaskSchedulerTask::Priority() const {
  return ReadNumber(*ActivateTask(), &ITask::GetPriority);
}

void TTaskSchedulerTask::SetPriority(DWORD value) {
  Write([&](ITask& t) { return t.SetPriority(value); });
}

DWORD TTaskSchedulerTask::TaskFlags() const {
  return ReadNumber(*ActivateTask(), &ITask::GetTaskFlags);
}

void TTaskSchedulerTask::SetTaskFlags(DWORD value) {
  Write([&](ITask& t) { return t.SetTaskFlags(value); });
}

// The disabled bit lives in the work item's flags: the service defines no
// task-specific flags, so it would ignore it there.
bool TTaskSchedulerTask::Enabled() const {
  // Raises when the item cannot be opened; a failed flag read gives 0, which reads as enabled.
  return !(ReadNumber(*ActivateTask(), &ITask::GetFlags) & TASK_FLAG_DISABLED);
}

void TTaskSchedulerTask::SetEnabled(bool value) {
  // Read and write happen on the same opened item; a failed GetFlags returns its code, so nothing
  // is saved.
  Write([&](ITask& t) {
    DWORD flags = 0;
    const HRESULT hr = t.GetFlags(&flags);
    if (FAILED(hr)) return hr;
    // Only the disabled bit changes; every other flag is kept.
    flags = value ? (flags & ~DWORD(TASK_FLAG_DISABLED)) : (flags | TASK_FLAG_DISABLED);
    return t.SetFlags(flags);
  });
}

HRESULT TTaskSchedulerTask::StatusCode() const {
  HRESULT status = 0;
  // A failed read gives 0, the same value as S_OK.
  if (FAILED(ActivateTask()->GetStatus(&status))) return 0;
  return status;
}

std::string TTaskSchedulerTask::Status() const { return TaskStatusText(StatusCode()); }

TDateTime TTaskSchedulerTask::GetNextRunTime() const {
  SYSTEMTIME st{};
  // st starts zeroed and the call's result is ignored, so both a failure and "no next run" leave
  // wYear 0 and return 0.
  ActivateTask()->GetNextRunTime(&st);
  return st.wYear == 0 ? 0 : ToDateTime(st);
}

TDateTime TTaskSchedulerTask::GetMostRecentRunTime() const {
  SYSTEMTIME st{};
  // SCHED_S_TASK_HAS_NOT_RUN is a success code, so it must be tested by value before SUCCEEDED.
  const HRESULT hr = ActivateTask()->GetMostRecentRunTime(&st);
  // Some services answer success with an empty time instead of the status.
  if (hr == SCHED_S_TASK_HAS_NOT_RUN || (SUCCEEDED(hr) && st.wYear == 0))
    Raise("The task has never run.");
  // Any other failure gives 0.
  return FAILED(hr) ? 0 : ToDateTime(st);
}

void TTaskSchedulerTask::Edit() const {
  // No parent window is given; the second argument is reserved and must be 0.
  const HRESULT hr = ActivateTask()->EditWorkItem(nullptr, 0);
  if (FAILED(hr))
    Raise("TTaskSchedulerTask.Edit(): Could not show the properties of the job " + FName +
          " (Error 0x" + HexCode(hr) + ")");
}

// ---------------------------------------------------------------------------
// TTaskSchedulerTaskTriggers

TTaskSchedulerTaskTriggers::TTaskSchedulerTaskTriggers(TTaskSchedulerTask& ATask,
                                                       WORD APlaceholders)
    : FTask(ATask), FPlaceholders(APlaceholders) {
  Sync();
}

TTaskSchedulerTaskTriggers::~TTaskSchedulerTaskTriggers() = default;

void TTaskSchedulerTaskTriggers::Sync() {
  // Cleared first, so an item that cannot be opened ends with an empty list.
  FList.clear();
  // An item the service cannot open (damaged, or gone since it was listed)
  // has no triggers to show; the list of all tasks must still come up.
  TComPtr<ITask> task;
  if (FAILED(FTask.TryActivateTask(task))) return;
  WORD count = 0;
  if (FAILED(task->GetTriggerCount(&count))) return;
  // Released before the loop, since each trigger object opens the item itself.
  task.Reset();
  // Indices are the service's own. Example: 1 placeholder and a count of 3 make objects for
  // indices 1 and 2.
  for (WORD i = FPlaceholders; i < count; ++i)
    FList.push_back(std::make_unique<TTaskSchedulerTaskTrigger>(*this, i));
}

WORD TTaskSchedulerTaskTriggers::Count() const {
  WORD count = 0;
  // Raises when the item cannot be opened, unlike Sync. Example: a count of 1 with 1 placeholder
  // gives 0.
  if (FAILED(FTask.ActivateTask()->GetTriggerCount(&count))) return 0;
  return count > FPlaceholders ? static_cast<WORD>(count - FPlaceholders) : 0;
}

TTaskSchedulerTaskTrigger& TTaskSchedulerTaskTriggers::Items(int index) const {
  // The bound is the local list, which can differ from Count once the service changes behind it.
  if (index < 0 || static_cast<size_t>(index) >= FList.size()) RaiseIndex(index);
  return *FList[static_cast<size_t>(index)];
}

TTaskSchedulerTaskTrigger& TTaskSchedulerTaskTriggers::Add() {
  TComPtr<ITask> task = FTask.ActivateTask();
  WORD index = 0;
  TComPtr<ITaskTrigger> trigger;
  // The new trigger is released unused; the object made below reads the record the service gave
  // it.
  HRESULT hr = task->CreateTrigger(&index, trigger.Put());
  trigger.Reset();
  // The first real trigger replaces the placeholders.
  for (WORD i = 0; SUCCEEDED(hr) && i < FPlaceholders; ++i) hr = task->DeleteTrigger(0);
  // Each DeleteTrigger(0) shifts later triggers down by one, and deleting stops at the first
  // failure. The save runs only if every step succeeded.
  if (SUCCEEDED(hr)) hr = FTask.SaveTask(*task);
  if (FAILED(hr))
    Raise("TTaskSchedulerTaskTriggers.Add(): Could not create a trigger for the job " +
          FTask.Name() + " (Error 0x" + HexCode(hr) + ")");
  // Example: with 1 placeholder the new trigger is created at 1, moves to 0 after the deletion,
  // and 1 - 1 = 0.
  index = static_cast<WORD>(index - FPlaceholders);
  // With the placeholders gone, Count and Sync now cover every trigger.
  FPlaceholders = 0;
  task.Reset();
  FList.push_back(std::make_unique<TTaskSchedulerTaskTrigger>(*this, index));
  return *FList.back();
}

// ---------------------------------------------------------------------------
// TTaskSchedulerTaskTrigger

TTaskSchedulerTaskTrigger::TTaskSchedulerTaskTrigger(TTaskSchedulerTaskTriggers& ATriggers,
                                                     WORD AIndex)
    : FIndex(AIndex), FTriggers(ATriggers) {
  // The record is read when the object is built.
  Sync();
}

TComPtr<ITaskTrigger> TTaskSchedulerTaskTrigger::OpenTrigger(TComPtr<ITask>& task) const {
  // Raises when the item cannot be opened. The task is handed back so the caller can save the same
  // opened item.
  task = FTriggers.Task().ActivateTask();
  TComPtr<ITaskTrigger> trigger;
  // A failure gives a null trigger, which callers treat as missing.
  if (FAILED(task->GetTrigger(FIndex, trigger.Put()))) trigger.Reset();
  return trigger;
}

void TTaskSchedulerTaskTrigger::Sync() {
  TComPtr<ITask> task;
  TComPtr<ITaskTrigger> trigger = OpenTrigger(task);
  // GetTrigger needs cbTriggerSize set. With the record zeroed first, a missing trigger reads as
  // an empty record.
  FTaskTrig = TASK_TRIGGER{};
  FTaskTrig.cbTriggerSize = sizeof(TASK_TRIGGER);
  // A failed read resets the record again, so no partly filled data remains.
  if (trigger && FAILED(trigger->GetTrigger(&FTaskTrig))) {
    FTaskTrig = TASK_TRIGGER{};
    FTaskTrig.cbTriggerSize = sizeof(TASK_TRIGGER);
  }
}

void TTaskSchedulerTaskTrigger::Save() {
  TComPtr<ITask> task;
  TComPtr<ITaskTrigger> trigger = OpenTrigger(task);
  FTaskTrig.cbTriggerSize = sizeof(TASK_TRIGGER);
  // An index no longer on the item gives SCHED_E_TRIGGER_NOT_FOUND, raised below.
  HRESULT hr = trigger ? trigger->SetTrigger(&FTaskTrig) : SCHED_E_TRIGGER_NOT_FOUND;
  // The trigger is released before the item is saved.
  trigger.Reset();
  if (SUCCEEDED(hr)) hr = FTriggers.Task().SaveTask(*task);
  if (FAILED(hr))
    Raise("TTaskSchedulerTaskTrigger.Save(): Could not save the trigger of the job " +
          FTriggers.Task().Name() + " (Error 0x" + HexCode(hr) + ")");
}

// Reads the stored trigger, not FTaskTrig, so unsaved local changes do not show.
std::string TTaskSchedulerTaskTrigger::Description() const {
  TComPtr<ITask> task;
  TComPtr<ITaskTrigger> trigger = OpenTrigger(task);
  if (!trigger) return {};
  TCoTaskString text;
  if (SUCCEEDED(trigger->GetTriggerString(text.Put()))) {
    std::string s = text.Text();
    if (!s.empty()) return s;
  }
  // No text from the service: compose one from the trigger as it stands.
  TASK_TRIGGER record{};
  record.cbTriggerSize = sizeof(TASK_TRIGGER);
  // The fallback text is also built from the stored record.
  if (FAILED(trigger->GetTrigger(&record))) return {};
  return DescribeTrigger(record);
}

void TTaskSchedulerTaskTrigger::CheckKind(bool fits, const char* text) const {
  // The class name is the prefix, for example "TTaskSchedulerTaskTrigger.GetDaysInterval():
  // Trigger kind must be daily ...".
  if (!fits) Raise(std::string("TTaskSchedulerTaskTrigger") + text);
}

void TTaskSchedulerTaskTrigger::SetFlag(DWORD flag, bool on) {
  // Example: setting flag 0x1 on 0x4 gives 0x5; clearing it again gives 0x4.
  FTaskTrig.rgFlags = on ? (FTaskTrig.rgFlags | flag) : (FTaskTrig.rgFlags & ~flag);
}

TTaskTriggerKind TTaskSchedulerTaskTrigger::Kind() const {
  // The stored type is converted as is, with no range check.
  return static_cast<TTaskTriggerKind>(FTaskTrig.TriggerType);
}

void TTaskSchedulerTaskTrigger::SetKind(TTaskTriggerKind value) {
  // Only the type changes; the Type union keeps its bytes, which the new kind's fields then read.
  FTaskTrig.TriggerType = static_cast<TASK_TRIGGER_TYPE>(value);
}

TDateTime TTaskSchedulerTaskTrigger::StartTime() const {
  TDateTime value = 0;
  // Seconds are always 0; invalid fields, such as an unset month 0, give 0.
  if (!TryEncodeDateTime(FTaskTrig.wBeginYear, FTaskTrig.wBeginMonth, FTaskTrig.wBeginDay,
                         FTaskTrig.wStartHour, FTaskTrig.wStartMinute, 0, 0, value))
    return 0;
  return value;
}

void TTaskSchedulerTaskTrigger::SetStartTime(TDateTime value) {
  int y, m, d, h, mi, s, ms;
  // Only the local copy changes; Save stores it.
  DecodeDateTime(value, y, m, d, h, mi, s, ms);
  FTaskTrig.wBeginYear = static_cast<WORD>(y);
  FTaskTrig.wBeginMonth = static_cast<WORD>(m);
  FTaskTrig.wBeginDay = static_cast<WORD>(d);
  FTaskTrig.wStartHour = static_cast<WORD>(h);
  FTaskTrig.wStartMinute = static_cast<WORD>(mi);
}

TDateTime TTaskSchedulerTaskTrigger::StopTime() const {
  // All three fields zero means no end date. The HasEndDate flag is kept separately.
  if (FTaskTrig.wEndYear == 0 && FTaskTrig.wEndMonth == 0 && FTaskTrig.wEndDay == 0) return 0;
  TDateTime value = 0;
  if (!TryEncodeDateTime(FTaskTrig.wEndYear, FTaskTrig.wEndMonth, FTaskTrig.wEndDay, 0, 0, 0, 0,
                         value))
    return 0;
  return value;
}

void TTaskSchedulerTaskTrigger::SetStopTime(TDateTime value) {
  int y = 0, m = 0, d = 0, h, mi, s, ms;
  // Writing 0 stores zeros; the HasEndDate flag is left as it was.
  if (value != 0) DecodeDateTime(value, y, m, d, h, mi, s, ms);
  FTaskTrig.wEndYear = static_cast<WORD>(y);
  FTaskTrig.wEndMonth = static_cast<WORD>(m);
  FTaskTrig.wEndDay = static_cast<WORD>(d);
}

bool TTaskSchedulerTaskTrigger::HasEndDate() const {
  return FTaskTrig.rgFlags & TASK_TRIGGER_FLAG_HAS_END_DATE;
}

void TTaskSchedulerTaskTrigger::SetHasEndDate(bool value) {
  SetFlag(TASK_TRIGGER_FLAG_HAS_END_DATE, value);
}

bool TTaskSchedulerTaskTrigger::KillAtDurationEnd() const {
  return FTaskTrig.rgFlags & TASK_TRIGGER_FLAG_KILL_AT_DURATION_END;
}

void TTaskSchedulerTaskTrigger::SetKillAtDurationEnd(bool value) {
  SetFlag(TASK_TRIGGER_FLAG_KILL_AT_DURATION_END, value);
}

bool TTaskSchedulerTaskTrigger::Enabled() const {
  return !(FTaskTrig.rgFlags & TASK_TRIGGER_FLAG_DISABLED);
}

void TTaskSchedulerTaskTrigger::SetEnabled(bool value) {
  // Inverted: enabling clears the disabled flag.
  SetFlag(TASK_TRIGGER_FLAG_DISABLED, !value);
}

namespace {
// Each text is shared by the getter and the setter it names.
constexpr const char* kDaysIntervalKind =
    ".GetDaysInterval(): Trigger kind must be daily to specify days interval.";
constexpr const char* kDaysOfWeekKind =
    ".GetDaysOfWeek(): Trigger kind must be weekly to specify days of week.";
constexpr const char* kDaysOfMonthKind = ".GetDayOfMonth(): Trigger kind must be monthly date.";
}  // namespace

WORD TTaskSchedulerTaskTrigger::DaysInterval() const {
  // The kind is checked before the union is read, since each kind uses different union fields.
  CheckKind(Kind() == tskDaily, kDaysIntervalKind);
  return FTaskTrig.Type.Daily.DaysInterval;
}

void TTaskSchedulerTaskTrigger::SetDaysInterval(WORD value) {
  CheckKind(Kind() == tskDaily, kDaysIntervalKind);
  FTaskTrig.Type.Daily.DaysInterval = value;
}

WORD TTaskSchedulerTaskTrigger::WeeksInterval() const {
  CheckKind(Kind() == tskWeekly,
            ".GetWeeksInterval(): Trigger kind must be weelky to specify week interval.");
  return FTaskTrig.Type.Weekly.WeeksInterval;
}

void TTaskSchedulerTaskTrigger::SetWeeksInterval(WORD value) {
  CheckKind(Kind() == tskWeekly,
            ".SetWeeksInterval(): Trigger kind must be weelky to specify week interval.");
  FTaskTrig.Type.Weekly.WeeksInterval = value;
}

// Weekly and monthly-day-of-week triggers keep the day mask at the same place.
TTaskTriggerDaysOfWeek TTaskSchedulerTaskTrigger::DaysOfWeek() const {
  CheckKind(Kind() == tskWeekly || Kind() == tskMonthlyDayOfWeek, kDaysOfWeekKind);
  // The union member is chosen by the kind.
  return static_cast<TTaskTriggerDaysOfWeek>(Kind() == tskWeekly
                                                 ? FTaskTrig.Type.Weekly.rgfDaysOfTheWeek
                                                 : FTaskTrig.Type.MonthlyDOW.rgfDaysOfTheWeek);
}

void TTaskSchedulerTaskTrigger::SetDaysOfWeek(TTaskTriggerDaysOfWeek value) {
  CheckKind(Kind() == tskWeekly || Kind() == tskMonthlyDayOfWeek, kDaysOfWeekKind);
  if (Kind() == tskWeekly)
    FTaskTrig.Type.Weekly.rgfDaysOfTheWeek = value;
  else
    FTaskTrig.Type.MonthlyDOW.rgfDaysOfTheWeek = value;
}

TTaskTriggerDaysOfMonth TTaskSchedulerTaskTrigger::DaysOfMonth() const {
  // Only monthly-date triggers have a day-of-month mask.
  CheckKind(Kind() == tskMonthlyDate, kDaysOfMonthKind);
  return FTaskTrig.Type.MonthlyDate.rgfDays;
}

void TTaskSchedulerTaskTrigger::SetDaysOfMonth(TTaskTriggerDaysOfMonth value) {
  CheckKind(Kind() == tskMonthlyDate, kDaysOfMonthKind);
  FTaskTrig.Type.MonthlyDate.rgfDays = value;
}

TTaskTriggerMonths TTaskSchedulerTaskTrigger::Months() const {
  CheckKind(Kind() == tskMonthlyDate || Kind() == tskMonthlyDayOfWeek,
            ".GetMonths(): Trigger kind must be monthly day of week to specify months.");
  // Monthly-date and monthly-day-of-week triggers each keep their own month mask.
  return Kind() == tskMonthlyDate ? FTaskTrig.Type.MonthlyDate.rgfMonths
                                  : FTaskTrig.Type.MonthlyDOW.rgfMonths;
}

void TTaskSchedulerTaskTrigger::SetMonths(TTaskTriggerMonths value) {
  CheckKind(Kind() == tskMonthlyDate || Kind() == tskMonthlyDayOfWeek,
            ".SetMonths(): Trigger kind must be monthly day of week to specify months.");
  if (Kind() == tskMonthlyDate)
    FTaskTrig.Type.MonthlyDate.rgfMonths = value;
  else
    FTaskTrig.Type.MonthlyDOW.rgfMonths = value;
}

TTaskTriggerWeek TTaskSchedulerTaskTrigger::Week() const {
  CheckKind(Kind() == tskMonthlyDayOfWeek,
            ".GetMonths(): Trigger kind must be monthly day of week to specify week number.");
  // The stored week counts from 1 and the enum from 0: a stored 1 gives 0.
  return static_cast<TTaskTriggerWeek>(FTaskTrig.Type.MonthlyDOW.wWhichWeek - 1);
}

void TTaskSchedulerTaskTrigger::SetWeek(TTaskTriggerWeek value) {
  // No kind check; enum value 0 is stored as 1.
  FTaskTrig.Type.MonthlyDOW.wWhichWeek = static_cast<WORD>(value + 1);
}

std::string TTaskSchedulerTaskTrigger::GetDaysOfWeekStr() const {
  // Raises unless the trigger is weekly or monthly-day-of-week.
  return ::GetDaysOfWeekStr(DaysOfWeek());
}

// Raises unless the trigger is monthly.
std::string TTaskSchedulerTaskTrigger::GetMonthsStr() const { return ::GetMonthsStr(Months()); }

std::string TTaskSchedulerTaskTrigger::GetDaysOfMonthStr() const {
  // Raises unless the trigger is monthly-date.
  return ::GetDaysOfMonthStr(DaysOfMonth());
}

std::string TTaskSchedulerTaskTrigger::GetWeekStr() const {
  // Week() and DaysOfWeek() both check the kind, so only a monthly-day-of-week trigger passes.
  return ::GetWeekStr(Week(), DaysOfWeek());
}
