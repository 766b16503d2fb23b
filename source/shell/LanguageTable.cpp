/*
 * Maps an interface-language index to its file code and menu name, falling back to English.
 */
#include "LanguageTable.h"

#include "TextUtils.h"

namespace {

const TLanguageInfo kLanguages[kLanguageCount] = {
    {"den", "Dansk"},
    {"ger", "Deutsch"},
    {"gre", "Ελληνικά"},
    {"eng", "English"},
    {"esp", "Español"},
    {"fre", "Français"},
    {"ita", "Italiano"},
    {"jpn", "日本語"},
    {"ned", "Nederlands"},
    {"nor", "Norsk"},
    {"pol", "Polski"},
    {"por", "Português"},
    {"rus", "P\u0443\u0441\u0441\u043a\u0438\u0439"},  // Latin P, then Cyrillic
    {"fin", "Suomi"},
    {"swe", "Svenska"},
    {"tur", "Türkçe"},
    {"tha", "ไทย"},
    {"tpe", "中文繁體"},
};

}  // namespace

const TLanguageInfo& LanguageInfo(int index) {
  // As unsigned, -1 and every other negative become huge, so one comparison sends them, and
  // indexes past 17, to English.
  const auto i = static_cast<unsigned>(index);
  return kLanguages[i < kLanguageCount ? i : kEnglishLanguageIndex];
}
