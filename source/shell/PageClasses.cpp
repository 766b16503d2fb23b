/*
 * Registers the fourteen page form classes with the function list. Each line wraps one form type
 * in FormClass and hands it to RegisterClass, in the order that the comment below lists.
 */
#include "PageClasses.h"

#include "AboutFrm.h"
#include "BaseFrm.h"
#include "GameFrm.h"
#include "HistoryFrm.h"
#include "HomeFrm.h"
#include "ManagerFrm.h"
#include "ScanForm.h"
#include "ScanKindFrm.h"
#include "ScheduleFrm.h"
#include "SearchFrm.h"
#include "SettingFrm.h"
#include "SubmitFrm.h"
#include "ToolFrm.h"

// Order: TFormManager, TFormSubmit, TFormHistory, TFormSchedule, TFormAbout,
// TFormSetting, TFormScaner, TFormTool, TFormHome, TFormGame, TFormSearch,
// TFormScanDLL, TFormScanEXE, TFormScanSYS; each page joins at its place.
void RegisterPageClasses(TBaseFunctionList& list) {
  // A new page needs its own line here at its place in that order.
  list.RegisterClass(FormClass<TFormManager>());
  list.RegisterClass(FormClass<TFormSubmit>());
  list.RegisterClass(FormClass<TFormHistory>());
  list.RegisterClass(FormClass<TFormSchedule>());
  list.RegisterClass(FormClass<TFormAbout>());
  list.RegisterClass(FormClass<TFormSetting>());
  list.RegisterClass(FormClass<TFormScaner>());
  list.RegisterClass(FormClass<TFormTool>());
  list.RegisterClass(FormClass<TFormHome>());
  list.RegisterClass(FormClass<TFormGame>());
  list.RegisterClass(FormClass<TFormSearch>());
  list.RegisterClass(FormClass<TFormScanDLL>());
  list.RegisterClass(FormClass<TFormScanEXE>());
  list.RegisterClass(FormClass<TFormScanSYS>());
}
