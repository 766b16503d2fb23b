/*
 * Owns the process-wide objects in file-scope unique pointers and hands out references to them.
 * CreateProcessObjects builds them in dependency order, since the configuration takes the language
 * manager, and frees the ones already built if any step throws. FreeProcessObjects runs each
 * teardown step even when an earlier one throws and rethrows the first error. The accessors throw
 * std::logic_error outside the objects' lifetime, except AppInstance, which returns null.
 */
#include "ProcessObjects.h"

#include <exception>
#include <stdexcept>

#include "AppInstance.h"
#include "BaseFrm.h"
#include "Config.h"
#include "FilterScanFailer.h"
#include "PageClasses.h"
#include "PoMultiLanguage.h"

namespace {

std::unique_ptr<TPOMultiLanguage> g_multiLanguage;
std::unique_ptr<TAppCongfig> g_appCongfig;
std::unique_ptr<TIniOptions> g_iniOptions;
std::unique_ptr<TAppInstance> g_appInstance;
std::unique_ptr<TBaseFunctionList> g_baseFunctionList;

template <class T>
T& Existing(const std::unique_ptr<T>& object) {
  if (!object) throw std::logic_error("a process-wide object was used outside its lifetime");
  return *object;
}

// Runs one exit step, keeping the first error for later.
template <class Step>
void ExitStep(std::exception_ptr& firstError, Step step) {
  try {
    step();
  } catch (...) {
    if (!firstError) firstError = std::current_exception();
  }
}

}  // namespace

void CreateProcessObjects() {
  // The language manager is the first object made and the last one freed, so its pointer stands
  // for whether the whole set exists.
  if (g_multiLanguage) throw std::logic_error("the process-wide objects exist already");
  try {
    g_multiLanguage = std::make_unique<TPOMultiLanguage>();
    g_multiLanguage->SetLanguageItemIndex(-1);
    g_appCongfig = std::make_unique<TAppCongfig>(*g_multiLanguage);
    g_iniOptions = std::make_unique<TIniOptions>();
    g_iniOptions->LoadFromFile(SettingsFileName());
    // The skip list is created on its first use (a scan or a failed target).
    g_baseFunctionList = std::make_unique<TBaseFunctionList>();
    RegisterPageClasses(*g_baseFunctionList);
  } catch (...) {
    g_baseFunctionList.reset();
    g_iniOptions.reset();
    g_appCongfig.reset();
    g_multiLanguage.reset();
    throw;
  }
}

void FreeProcessObjects() {
  std::exception_ptr firstError;
  // The settings are saved only after the guard, the registry, the scan-failure list and the
  // configuration are gone.
  ExitStep(firstError, [] { g_appInstance.reset(); });
  ExitStep(firstError, [] { g_baseFunctionList.reset(); });
  ExitStep(firstError, [] { FreeFilterScanFailer(); });
  ExitStep(firstError, [] { g_appCongfig.reset(); });
  ExitStep(firstError, [] {
    // Moving the settings out first leaves the global null even when SaveSettings throws, and the
    // local pointer still destroys the object.
    std::unique_ptr<TIniOptions> options = std::move(g_iniOptions);
    if (options) options->SaveSettings();
  });
  ExitStep(firstError, [] { g_multiLanguage.reset(); });
  if (firstError) std::rethrow_exception(firstError);
}

bool ProcessObjectsExist() { return g_multiLanguage != nullptr; }

TPOMultiLanguage& MultiLanguage() { return Existing(g_multiLanguage); }
TIniOptions& IniOptions() { return Existing(g_iniOptions); }
TAppCongfig& AppCongfig() { return Existing(g_appCongfig); }
TBaseFunctionList& BaseFunctionList() { return Existing(g_baseFunctionList); }

TAppInstance* AppInstance() { return g_appInstance.get(); }
void SetAppInstance(std::unique_ptr<TAppInstance> instance) { g_appInstance = std::move(instance); }
