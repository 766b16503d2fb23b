/*
 * Keeps the current language's texts as a flat list of section, key and content read from an INI
 * file. It calls the registered listeners after each load. SetLanguageItemIndex clears the list,
 * loads the new file and only then notifies, so listeners read the new texts. Look-ups scan the
 * list in order.
 */
#include "PoMultiLanguage.h"

#include <algorithm>

#include "AppPaths.h"
#include "IniFile.h"
#include "PictureNames.h"
#include "TextUtils.h"

void TPOMultiLanguage::SetLanguageItemIndex(int value) {
  // FLanuageItemIndex starts at 0, so a first call with 0 loads nothing.
  if (value == FLanuageItemIndex) return;
  // Cleared before the load so that no text of the previous language remains.
  FLanguageList.clear();
  FLanuageItemIndex = value;
  LoadLanguageFile(ApplicationFolder() + "Languages\\" + ::LanguageCode(value) + ".ini");
  NotifyLangChanged();
}

std::string TPOMultiLanguage::LanguageItems(const std::string& ASection,
                                            const std::string& AKey) const {
  // Linear scan in file order. When a section and key appear twice, the first one loaded wins.
  for (const TLangContent& item : FLanguageList)
    if (SameText(item.Section, ASection) && SameText(item.Key, AKey)) return item.Content;
  return {};
}

std::string TPOMultiLanguage::FullSchemePicture(const std::string& base) const {
  return LanguagePictureName(base, LanguageCode());
}

std::string TPOMultiLanguage::ThreeSuffixPicture(const std::string& base) const {
  return LanguageGroupPictureName(base, LanguageCode());
}

void TPOMultiLanguage::RegistryLangChangedNotify(const TLangChangedNotify& ANotify) {
  FNotifyLangChangeList.push_back(ANotify);
}

void TPOMultiLanguage::RemoveLangChangedNotify(const TLangChangedNotify& ANotify) {
  auto it = std::find(FNotifyLangChangeList.begin(), FNotifyLangChangeList.end(), ANotify);
  if (it != FNotifyLangChangeList.end()) FNotifyLangChangeList.erase(it);
}

void TPOMultiLanguage::LoadLanguageFile(const std::string& fileName) {
  FLanguageIniFile = fileName;
  const TIniFile ini(fileName);
  // One read per section: a key-by-key read costs a file access per text.
  for (const std::string& section : ini.ReadSections())
    for (auto& [key, value] : ini.ReadSectionValues(section))
      FLanguageList.push_back(TLangContent{section, std::move(key), std::move(value)});
}

void TPOMultiLanguage::NotifyLangChanged() {
  // A listener may close windows that unregister others: each one is called
  // only while it is still registered.
  const std::vector<TLangChangedNotify> listeners = FNotifyLangChangeList;
  for (const TLangChangedNotify& notify : listeners) {
    // Empty events are skipped rather than called.
    if (!notify) continue;
    if (std::find(FNotifyLangChangeList.begin(), FNotifyLangChangeList.end(), notify) ==
        FNotifyLangChangeList.end())
      continue;
    notify(*this);
  }
}
