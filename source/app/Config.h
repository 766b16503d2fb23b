#pragma once
// The settings file (TIniOptions) and the application configuration that the
// maker ships with the program (TAppCongfig).
#include <windows.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "DateTimeText.h"
#include "IniFile.h"

namespace Gdiplus {
class Bitmap;
}
class TPOMultiLanguage;

// Application folder + "Korvane.ini".
std::string SettingsFileName();
// Application folder + "Config\Menu.xml": the "Application" element here, the menu elsewhere.
std::string AppConfigFileName();

class TIniOptions {
 public:
  TIniOptions() = default;
  virtual ~TIniOptions();
  TIniOptions(const TIniOptions&) = delete;
  TIniOptions& operator=(const TIniOptions&) = delete;

  // The settings file object is made for the first file name given and kept:
  // a later SaveToFile with another name still writes the first file.
  void LoadFromFile(const std::string& FileName);
  void SaveToFile(const std::string& FileName);
  // Every stored key, through Ini; nothing when Ini is null. Saving throws
  // EIniFileException ("Unable to write to ...") when a key cannot be written.
  void LoadSettings(const TIniFile* Ini);
  void SaveSettings(TIniFile* Ini);
  // SaveToFile(SettingsFileName()).
  void SaveSettings();

  // The usage report is due: the program's file version sorts after TestDataVersion.
  bool AllowSendData() const;
  bool AllowSendData(const std::string& ProgramVersion) const;

  // The locale whose form LastScanTime and LastFixTime are stored in.
  LCID DateLocale() const { return FDateLocale; }
  void SetDateLocale(LCID locale) { FDateLocale = locale; }

  bool configHasScan() const { return FconfigHasScan; }
  void SetconfigHasScan(bool v) { FconfigHasScan = v; }
  bool configLastFix() const { return FconfigLastFix; }
  void SetconfigLastFix(bool v) { FconfigLastFix = v; }
  TDateTime configLastScanTime() const { return FconfigLastScanTime; }
  void SetconfigLastScanTime(TDateTime v) { FconfigLastScanTime = v; }
  TDateTime configLastFixTime() const { return FconfigLastFixTime; }
  void SetconfigLastFixTime(TDateTime v) { FconfigLastFixTime = v; }
  bool StartWhenWindowsRun() const { return FStartWhenWindowsRun; }
  void SetStartWhenWindowsRun(bool v) { FStartWhenWindowsRun = v; }
  bool CheckUpdateWithStartUp() const { return FCheckUpdateWithStartUp; }
  void SetCheckUpdateWithStartUp(bool v) { FCheckUpdateWithStartUp = v; }
  bool CreatePointBeforeFix() const { return FToCreatePointBeforeFix; }
  void SetCreatePointBeforeFix(bool v) { FToCreatePointBeforeFix = v; }
  bool IsRealTimeScanAndFix() const { return FRealTimeScanAndFix; }
  void SetIsRealTimeScanAndFix(bool v) { FRealTimeScanAndFix = v; }
  bool IsCloseToHide() const { return FCloseToHide; }
  void SetIsCloseToHide(bool v) { FCloseToHide = v; }
  const std::string& TestDataVersion() const { return FTestDataVersion; }
  void SetTestDataVersion(const std::string& v) { FTestDataVersion = v; }
  int configLastScanErrorCount() const { return FconfigLastScanErrorCount; }
  void SetconfigLastScanErrorCount(int v) { FconfigLastScanErrorCount = v; }
  int configLastFixErrorCount() const { return FconfigLastFixErrorCount; }
  void SetconfigLastFixErrorCount(int v) { FconfigLastFixErrorCount = v; }
  // Files the last repair put in place ("LastFixErrorCount" counts the
  // failed ones too); an older settings file reads that count instead.
  int LastRepairedCount() const { return FLastRepairedCount; }
  void SetLastRepairedCount(int v) { FLastRepairedCount = v; }
  TDateTime HomeScanDate() const { return FHomeScanDate; }
  void SetHomeScanDate(TDateTime v) { FHomeScanDate = v; }
  bool HomeFullScan() const { return FHomeFullScan; }
  void SetHomeFullScan(bool v) { FHomeFullScan = v; }
  int HomeScanTotalFiles() const { return FHomeScanTotalFiles; }
  void SetHomeScanTotalFiles(int v) { FHomeScanTotalFiles = v; }
  int LanguageItemIndex() const { return FLanguageItemIndex; }
  void SetLanguageItemIndex(int v) { FLanguageItemIndex = v; }
  bool TestData() const { return FTestData; }
  void SetTestData(bool v) { FTestData = v; }

  // In memory only: what the scanner page does when it is next shown.
  bool configAutoScan() const { return FconfigAutoScan; }
  void SetconfigAutoScan(bool v) { FconfigAutoScan = v; }
  bool configShowDetailDLL() const { return FconfigShowDetailDLL; }
  void SetconfigShowDetailDLL(bool v) { FconfigShowDetailDLL = v; }
  bool configFixDll() const { return FconfigFixDll; }
  void SetconfigFixDll(bool v) { FconfigFixDll = v; }

 private:
  std::unique_ptr<TIniFile> FIniFile;
  bool FconfigHasScan = false;
  bool FconfigLastFix = false;
  TDateTime FconfigLastScanTime = 0;
  TDateTime FconfigLastFixTime = 0;
  bool FStartWhenWindowsRun = false;
  bool FCheckUpdateWithStartUp = false;
  bool FToCreatePointBeforeFix = false;
  bool FRealTimeScanAndFix = false;
  bool FCloseToHide = false;
  std::string FTestDataVersion = "0";
  int FconfigLastScanErrorCount = 0;
  bool FconfigAutoScan = false;
  bool FconfigShowDetailDLL = false;
  bool FconfigFixDll = false;
  TDateTime FHomeScanDate = 0;
  bool FHomeFullScan = false;
  int FHomeScanTotalFiles = 0;
  int FLanguageItemIndex = 0;
  int FconfigLastFixErrorCount = 0;
  int FLastRepairedCount = 0;
  bool FTestData = false;
  LCID FDateLocale = LOCALE_USER_DEFAULT;
};

// The configuration file is missing, not well-formed, or holds a bad value.
class EConfigError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The links of one interface language.
struct TLanguageConfigInfo {
  std::string LanguageCode;
  int LanguageIndex = 0;
  std::string supporttext;
  std::string supportlink;
  std::string help;
  std::string HowItWork;
  std::string HowToRegGameDll;
  std::string G1Link;
};

class TAppCongfig {
 public:
  // Reads AppConfigFileName(); throws EConfigError. The language manager
  // chooses the per-language entry and must outlive this object.
  explicit TAppCongfig(const TPOMultiLanguage& language);
  virtual ~TAppCongfig();
  TAppCongfig(const TAppCongfig&) = delete;
  TAppCongfig& operator=(const TAppCongfig&) = delete;

  // Images; null when not configured or their file is missing or unreadable.
  Gdiplus::Bitmap* Logo() const { return FLogo.get(); }
  Gdiplus::Bitmap* AboutImage() const { return FAboutImage.get(); }
  Gdiplus::Bitmap* SplashImage() const { return FSplashImage.get(); }

  const std::string& WebSite() const { return FWebSite; }
  const std::string& bbsLink() const { return FbbsLink; }
  const std::string& SubmitURL() const { return FSubmitURL; }
  const std::string& SubmitWSDl() const { return FSubmitWSDl; }
  const std::string& AppName() const { return FAppName; }
  const std::string& DownLoadLink() const { return FDownLoadLink; }
  const std::string& UpdateUrl() const { return FUpdateUrl; }
  const std::string& VersionUrl() const { return FVersionUrl; }
  const std::string& CompanyName() const { return FCompanyName; }
  const std::string& NewsLink() const { return FNewsLink; }
  // Server bases: file downloads (ends in "/"), reference libraries, DLL information site.
  const std::string& FileServer() const { return FFileServer; }
  const std::string& LibraryServer() const { return FLibraryServer; }
  const std::string& DllInfoSite() const { return FDllInfoSite; }

  const std::vector<TLanguageConfigInfo>& LangConfigList() const { return FLangConfigList; }
  // Position of the first entry for the current language, else 3 (the fourth).
  int CurrentLanguageEntry() const;
  // Fields of that entry; empty when it does not exist.
  std::string supportlink() const;
  std::string supporttext() const;
  std::string HelpLink() const;
  std::string HowItWork() const;
  std::string HowToRegGameDll() const;
  std::string G1Link() const;

 private:
  void LoadConfig();
  std::string EntryField(std::string TLanguageConfigInfo::*field) const;

  const TPOMultiLanguage& FLanguage;
  std::unique_ptr<Gdiplus::Bitmap> FLogo;
  std::unique_ptr<Gdiplus::Bitmap> FAboutImage;
  std::unique_ptr<Gdiplus::Bitmap> FSplashImage;
  std::string FWebSite;
  std::string FbbsLink;
  std::string FSubmitURL;
  std::string FSubmitWSDl;
  std::string FAppName;
  std::string FDownLoadLink;
  std::string FUpdateUrl;
  std::string FVersionUrl;
  std::string FCompanyName;
  std::string FNewsLink;
  std::string FFileServer;
  std::string FLibraryServer;
  std::string FDllInfoSite;
  std::vector<TLanguageConfigInfo> FLangConfigList;
};
