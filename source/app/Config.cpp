/*
 * Stores the user's settings in the "config" section of an ini file and reads the configuration
 * shipped with the program from an XML file. TIniOptions makes one TIniFile on its first
 * LoadFromFile or SaveToFile and keeps it. LoadSettings and SaveSettings map each persisted field
 * to a key, and loading falls back to a default for each. TAppCongfig parses the XML in its
 * constructor and throws EConfigError when the file does not parse or a language index is not a
 * whole number. It then reads the Application element's links and images and a list of
 * per-language entries, and its per-language getters pick the entry that matches the language
 * manager's current index.
 */
#include "Config.h"

// GDI+ headers expect min and max in scope.
#include <algorithm>
namespace Gdiplus {
using std::max;
using std::min;
}  // namespace Gdiplus
#include <gdiplus.h>

#include <climits>
#include <cstdlib>

#include "AppPaths.h"
#include "LocaleFormat.h"
#include "PoMultiLanguage.h"
#include "ReDirFunc.h"
#include "StringConv.h"
#include "TextUtils.h"
#include "FileVersionInfo.h"
#include "XmlNoCase.h"

namespace {

// Every key, both loaded and saved, lives in this one section.
constexpr const char* kSection = "config";

// Accepts an optional sign and then one to ten digits after trimming, and leaves value untouched
// on failure. Ten digits always fit strtoll, so only the int range check can still reject the
// number: "+2147483648" parses to 2147483648, which is above INT_MAX, so it gives false.
bool ParseDecimal(std::string_view text, int& value) {
  const std::string t = Trim(text);
  size_t i = (!t.empty() && (t[0] == '-' || t[0] == '+')) ? 1 : 0;
  // True when the text is empty or is a lone sign.
  if (i == t.size() || t.size() - i > 10) return false;
  for (size_t j = i; j < t.size(); ++j)
    if (t[j] < '0' || t[j] > '9') return false;
  const long long v = std::strtoll(t.c_str(), nullptr, 10);
  if (v < INT_MIN || v > INT_MAX) return false;
  value = static_cast<int>(v);
  return true;
}

// The image file named by src below the "Config" folder, when it exists and reads.
std::unique_ptr<Gdiplus::Bitmap> LoadImage(const std::string& src) {
  // An empty src never touches the file system.
  if (src.empty()) return nullptr;
  const std::string path = ApplicationFolder() + "Config\\" + src;
  if (!RedirFileExists(path)) return nullptr;
  // FromFile can hand back a bitmap whose status reports an error. Resetting it makes callers see
  // null for any unreadable image.
  std::unique_ptr<Gdiplus::Bitmap> image(Gdiplus::Bitmap::FromFile(Widen(path).c_str(), FALSE));
  if (image && image->GetLastStatus() != Gdiplus::Ok) image.reset();
  return image;
}

}  // namespace

std::string SettingsFileName() { return ApplicationFolder() + "Korvane.ini"; }
std::string AppConfigFileName() { return ApplicationFolder() + "Config\\Menu.xml"; }

// --- TIniOptions -------------------------------------------------------------

TIniOptions::~TIniOptions() = default;

void TIniOptions::LoadFromFile(const std::string& FileName) {
  if (!FIniFile) FIniFile = std::make_unique<TIniFile>(FileName);
  LoadSettings(FIniFile.get());
}

void TIniOptions::SaveToFile(const std::string& FileName) {
  if (!FIniFile) FIniFile = std::make_unique<TIniFile>(FileName);
  SaveSettings(FIniFile.get());
}

void TIniOptions::SaveSettings() { SaveToFile(SettingsFileName()); }

void TIniOptions::LoadSettings(const TIniFile* Ini) {
  if (!Ini) return;
  // A missing or empty key gives def without parsing. Any other text is read in FDateLocale, the
  // same locale SaveSettings writes with.
  auto dateTime = [&](const char* key, TDateTime def) {
    const std::string text = Ini->ReadString(kSection, key, "");
    return text.empty() ? def : StrToDateTimeDef(text, def, FDateLocale);
  };
  FconfigHasScan = Ini->ReadBool(kSection, "HasScan", false);
  FconfigLastFix = Ini->ReadBool(kSection, "LastFix", false);
  FconfigLastScanTime = dateTime("LastScanTime", 0);
  FStartWhenWindowsRun = Ini->ReadBool(kSection, "StartWhenWindowRun", false);
  FCheckUpdateWithStartUp = Ini->ReadBool(kSection, "CheckUpdate", false);
  FToCreatePointBeforeFix = Ini->ReadBool(kSection, "ToCreatePointBeforeFixDll", false);
  FRealTimeScanAndFix = Ini->ReadBool(kSection, "RealTimeScanAndFix", false);
  FCloseToHide = Ini->ReadBool(kSection, "CloseToHide", false);
  FconfigLastFixTime = dateTime("LastFixTime", 0);
  FconfigLastScanErrorCount = Ini->ReadInteger(kSection, "LastScanErrorCount", 0);
  FconfigLastFixErrorCount = Ini->ReadInteger(kSection, "LastFixErrorCount", 0);
  // The default is the count read on the line above, so that line must stay first.
  FLastRepairedCount = Ini->ReadInteger(kSection, "LastRepairedCount", FconfigLastFixErrorCount);
  FHomeFullScan = Ini->ReadBool(kSection, "HomeFullScan", false);
  // The default "0" goes through the same parser as a stored value.
  FHomeScanDate = StrToHomeScanDate(Ini->ReadString(kSection, "HomeScanDate", "0"));
  FHomeScanTotalFiles = Ini->ReadInteger(kSection, "HomeScanFiles", 0);
  FLanguageItemIndex = Ini->ReadInteger(kSection, "LanguageItemIndex", 0);
  FTestDataVersion = Ini->ReadString(kSection, "TestDataVersion", "0");
  FTestData = Ini->ReadBool(kSection, "TestData", false);
}

void TIniOptions::SaveSettings(TIniFile* Ini) {
  if (!Ini) return;
  Ini->WriteBool(kSection, "HasScan", FconfigHasScan);
  Ini->WriteBool(kSection, "LastFix", FconfigLastFix);
  // Dates are written in FDateLocale's form. If the locale changes between a save and the next
  // load, the stored text is read under a different pattern.
  Ini->WriteString(kSection, "LastScanTime", DateTimeToStr(FconfigLastScanTime, FDateLocale));
  Ini->WriteBool(kSection, "StartWhenWindowRun", FStartWhenWindowsRun);
  Ini->WriteBool(kSection, "CheckUpdate", FCheckUpdateWithStartUp);
  Ini->WriteBool(kSection, "ToCreatePointBeforeFixDll", FToCreatePointBeforeFix);
  Ini->WriteBool(kSection, "RealTimeScanAndFix", FRealTimeScanAndFix);
  Ini->WriteBool(kSection, "CloseToHide", FCloseToHide);
  Ini->WriteString(kSection, "LastFixTime", DateTimeToStr(FconfigLastFixTime, FDateLocale));
  Ini->WriteInteger(kSection, "LastScanErrorCount", FconfigLastScanErrorCount);
  Ini->WriteInteger(kSection, "LastFixErrorCount", FconfigLastFixErrorCount);
  Ini->WriteInteger(kSection, "LastRepairedCount", FLastRepairedCount);
  Ini->WriteBool(kSection, "HomeFullScan", FHomeFullScan);
  // Unlike the two dates above, this one uses the fixed form, whatever the locale.
  Ini->WriteString(kSection, "HomeScanDate", HomeScanDateToStr(FHomeScanDate));
  Ini->WriteInteger(kSection, "HomeScanFiles", FHomeScanTotalFiles);
  Ini->WriteInteger(kSection, "LanguageItemIndex", FLanguageItemIndex);
  Ini->WriteString(kSection, "TestDataVersion", FTestDataVersion);
  Ini->WriteBool(kSection, "TestData", FTestData);
}

bool TIniOptions::AllowSendData() const { return AllowSendData(GetFileVersionText(ApplicationExeName())); }

bool TIniOptions::AllowSendData(const std::string& ProgramVersion) const {
  // True only when CompareText ranks ProgramVersion above the stored TestDataVersion. It is a
  // comparison of texts, not of parsed version numbers.
  return CompareText(ProgramVersion, FTestDataVersion) > 0;
}

// --- TAppCongfig -------------------------------------------------------------

TAppCongfig::TAppCongfig(const TPOMultiLanguage& language) : FLanguage(language) { LoadConfig(); }

TAppCongfig::~TAppCongfig() = default;

void TAppCongfig::LoadConfig() {
  const std::string fileName = AppConfigFileName();
  pugi::xml_document doc;
  const pugi::xml_parse_result parsed = doc.load_file(Widen(fileName).c_str());
  // The message gives pugixml's description, plus the byte offset of the error unless the file was
  // not found.
  if (!parsed)
    throw EConfigError("Unable to read the configuration file " + fileName + ": " +
                       parsed.description() +
                       (parsed.status == pugi::status_file_not_found
                            ? std::string()
                            : " (at byte " + std::to_string(parsed.offset) + ")"));

  // Without an Application element, loading stops quietly: every text is empty, every image is
  // null and the language list is empty.
  const pugi::xml_node app = ChildNoCase(doc.document_element(), "Application");
  if (!app) return;

  // The attribute names differ in case from element to element ("src", "Link", "link", "Text") and
  // must match the file exactly as written here.
  FLogo = LoadImage(ChildAttributeText(app, "logo", "src"));
  FWebSite = ChildAttributeText(app, "website", "src");
  FbbsLink = ChildAttributeText(app, "bbs", "Link");
  FAboutImage = LoadImage(ChildAttributeText(app, "about", "src"));
  FSplashImage = LoadImage(ChildAttributeText(app, "splash", "src"));
  FSubmitURL = ChildAttributeText(app, "SubmitURL", "Link");
  FSubmitWSDl = ChildAttributeText(app, "SubmitWSDL", "link");
  FAppName = ChildAttributeText(app, "AppName", "Text");
  FDownLoadLink = ChildAttributeText(app, "download", "link");
  FUpdateUrl = ChildAttributeText(app, "UpdateUrl", "Text");
  FVersionUrl = ChildAttributeText(app, "VersionUrl", "Text");
  FCompanyName = ChildAttributeText(app, "CompanyName", "Text");
  FNewsLink = ChildAttributeText(app, "News", "Text");
  FFileServer = ChildAttributeText(app, "FileServer", "Link");
  // Download addresses are this base followed directly by the edition name.
  if (!FFileServer.empty() && FFileServer.back() != '/') FFileServer += '/';
  FLibraryServer = ChildAttributeText(app, "LibraryServer", "Link");
  FDllInfoSite = ChildAttributeText(app, "DllInfoSite", "Link");

  const pugi::xml_node languages = ChildNoCase(app, "Languages");
  // A missing Languages node yields an empty range of children. Comments and text between entries
  // are skipped.
  for (pugi::xml_node entry : languages.children()) {
    if (entry.type() != pugi::node_element) continue;
    TLanguageConfigInfo info;
    info.LanguageCode = AttributeText(entry, "name");
    const std::string index = AttributeText(entry, "index");
    // A missing index attribute reads as "" and also throws, so the constructor fails and no
    // object is made.
    if (!ParseDecimal(index, info.LanguageIndex))
      throw EConfigError("The configuration file " + fileName + " gives the language \"" +
                         info.LanguageCode + "\" the index \"" + index +
                         "\", which is not a whole number");
    // The element is named "spupport" here, and the file must use the same spelling.
    info.supporttext = ChildAttributeText(entry, "spupport", "text");
    info.supportlink = ChildAttributeText(entry, "spupport", "link");
    info.help = ChildAttributeText(entry, "help", "link");
    info.HowItWork = ChildAttributeText(entry, "HowItWork", "Text");
    info.HowToRegGameDll = ChildAttributeText(entry, "HowToRegGameDll", "Text");
    info.G1Link = ChildAttributeText(entry, "G1", "Text");
    FLangConfigList.push_back(std::move(info));
  }
}

// The first entry with a matching index wins. The fallback 3 is returned even when the list holds
// fewer than four entries, so callers must bounds-check, as EntryField does.
int TAppCongfig::CurrentLanguageEntry() const {
  const int current = FLanguage.LanguageItemIndex();
  for (size_t i = 0; i < FLangConfigList.size(); ++i)
    if (FLangConfigList[i].LanguageIndex == current) return static_cast<int>(i);
  return 3;
}

// The member pointer picks which field of the current entry to copy out. An out-of-range position,
// such as the fallback 3 with a two-entry list, gives an empty string.
std::string TAppCongfig::EntryField(std::string TLanguageConfigInfo::*field) const {
  const auto i = static_cast<size_t>(CurrentLanguageEntry());
  return i < FLangConfigList.size() ? FLangConfigList[i].*field : std::string();
}

std::string TAppCongfig::supportlink() const { return EntryField(&TLanguageConfigInfo::supportlink); }
std::string TAppCongfig::supporttext() const { return EntryField(&TLanguageConfigInfo::supporttext); }
std::string TAppCongfig::HelpLink() const { return EntryField(&TLanguageConfigInfo::help); }
std::string TAppCongfig::HowItWork() const { return EntryField(&TLanguageConfigInfo::HowItWork); }
std::string TAppCongfig::HowToRegGameDll() const {
  return EntryField(&TLanguageConfigInfo::HowToRegGameDll);
}
std::string TAppCongfig::G1Link() const { return EntryField(&TLanguageConfigInfo::G1Link); }
