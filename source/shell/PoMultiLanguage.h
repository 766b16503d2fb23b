#pragma once
// The language manager: holds the texts of the current language's file,
// answers look-ups by section and key, and tells its listeners when the
// language changes so that open windows re-apply their texts.
#include <string>
#include <vector>

#include "LanguageTable.h"
#include "MethodEvent.h"

struct TLangContent {
  std::string Section;
  std::string Key;
  std::string Content;
};

class TPOMultiLanguage;
using TLangChangedNotify = TMethodEvent<TPOMultiLanguage& /*Sender*/>;

class TPOMultiLanguage {
 public:
  TPOMultiLanguage() = default;
  virtual ~TPOMultiLanguage() = default;
  TPOMultiLanguage(const TPOMultiLanguage&) = delete;
  TPOMultiLanguage& operator=(const TPOMultiLanguage&) = delete;

  int LanguageItemIndex() const { return FLanuageItemIndex; }
  // Loads "Languages\<code>.ini" of the application folder (English for an
  // index outside 0..17) and notifies every listener; nothing when the index
  // is the current one.
  void SetLanguageItemIndex(int value);

  // Content of the first entry with this section and key (case ignored); empty when none.
  std::string LanguageItems(const std::string& ASection, const std::string& AKey) const;

  const std::string& LanguageIniFile() const { return FLanguageIniFile; }
  std::string LanguageCode() const { return ::LanguageCode(FLanuageItemIndex); }

  // Picture names with words in them, for the current language.
  std::string FullSchemePicture(const std::string& base) const;
  std::string ThreeSuffixPicture(const std::string& base) const;

  // Listeners run in registration order; duplicates are allowed and removal
  // takes the first equal one. A listener must be removed before it dies.
  void RegistryLangChangedNotify(const TLangChangedNotify& ANotify);
  void RemoveLangChangedNotify(const TLangChangedNotify& ANotify);

 private:
  void LoadLanguageFile(const std::string& fileName);
  void NotifyLangChanged();

  std::string FLanguageIniFile;
  int FLanuageItemIndex = 0;
  std::vector<TLangContent> FLanguageList;
  std::vector<TLangChangedNotify> FNotifyLangChangeList;
};
