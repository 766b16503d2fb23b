/*
 * Loads the main window's descriptive texts from the language data in one pass.
 */
#include "SoftwareDesInfo.h"

#include "TextRecord.h"

TSoftwareDesInfo LoadSoftwareDesInfo(const TPOMultiLanguage& language) {
  // Each entry pairs an item name with the member it fills; the table is built once and shared by
  // every call.
  static const TTextField<TSoftwareDesInfo> kFields[] = {
      {"SoftwareFuncDes", &TSoftwareDesInfo::SoftwareFuncDes},
      {"Start", &TSoftwareDesInfo::Start},
      {"Home", &TSoftwareDesInfo::Home},
      {"Support", &TSoftwareDesInfo::Support},
      {"News", &TSoftwareDesInfo::News},
      {"Quit", &TSoftwareDesInfo::Quit},
      {"HowItWorks", &TSoftwareDesInfo::HowItWorks},
      {"Help", &TSoftwareDesInfo::Help},
      {"About", &TSoftwareDesInfo::About},
      {"Version", &TSoftwareDesInfo::Version},
      {"Language", &TSoftwareDesInfo::Language},
      {"NewVersion", &TSoftwareDesInfo::NewVersion},
      {"Summary", &TSoftwareDesInfo::Summary},
      {"LastScanDate", &TSoftwareDesInfo::LastScanDate},
      {"FoundErrorDll", &TSoftwareDesInfo::FoundErrorDll},
      {"FixedErrorDll", &TSoftwareDesInfo::FixedErrorDll},
      {"Advertisement", &TSoftwareDesInfo::Advertisement},
      {"AdvLink1", &TSoftwareDesInfo::AdvLink1},
      {"AdvLink2", &TSoftwareDesInfo::AdvLink2},
      {"UnScan", &TSoftwareDesInfo::UnScan},
      {"G1", &TSoftwareDesInfo::G1},
  };
  TSoftwareDesInfo info;
  // The items are read under the section "TPOSearchDllMainFrm", not under a name of this type, so
  // that section's entries supply every field.
  LoadTextRecord(language, "TPOSearchDllMainFrm", info, kFields);
  return info;
}
