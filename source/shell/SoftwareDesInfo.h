#pragma once
// The main window's texts, from the language section "TPOSearchDllMainFrm"
// with each field's name as key.
#include <string>

class TPOMultiLanguage;

struct TSoftwareDesInfo {
  std::string SoftwareFuncDes;
  std::string Start;
  std::string Home;
  std::string Support;
  std::string News;
  std::string Quit;
  std::string HowItWorks;
  std::string Help;
  std::string About;
  std::string Version;  // format of the version label, one %s
  std::string Language;
  std::string NewVersion;
  std::string Summary;
  std::string LastScanDate;
  std::string FoundErrorDll;
  std::string FixedErrorDll;
  std::string Advertisement;
  std::string AdvLink1;
  std::string AdvLink2;
  std::string UnScan;
  std::string G1;
};

// Every field from the language table; missing keys give empty texts.
TSoftwareDesInfo LoadSoftwareDesInfo(const TPOMultiLanguage& language);
