#pragma once
// The process-wide objects: created in a fixed order when the program starts
// and freed in the reverse order at its end, which is when the settings are
// written back. Each is reached through its accessor while it exists.
#include <memory>

class TPOMultiLanguage;
class TIniOptions;
class TAppCongfig;
class TAppInstance;
class TBaseFunctionList;

// Creates, in order: the language manager (English loaded), the application
// configuration and the settings, read from their files in the application
// folder, and the page registry with the page classes. Throws what reading the configuration throws (EConfigError), after
// freeing whatever was already made. Throws std::logic_error when they exist.
void CreateProcessObjects();

// Frees, in order: the single-instance guard, the page registry, the configuration, the settings
// (saved to the settings file first) and the language manager. Every step
// runs; the first error (EIniFileException when the settings cannot be
// written) is thrown afterwards. Nothing happens when they do not exist.
void FreeProcessObjects();

// True between CreateProcessObjects and FreeProcessObjects.
bool ProcessObjectsExist();

// Each throws std::logic_error when its object does not exist.
TPOMultiLanguage& MultiLanguage();
TIniOptions& IniOptions();
TAppCongfig& AppCongfig();
TBaseFunctionList& BaseFunctionList();

// The single-instance guard of this copy, or null before CheckSingleInstance.
TAppInstance* AppInstance();
void SetAppInstance(std::unique_ptr<TAppInstance> instance);
