#pragma once
// The 18 interface languages and the naming rules that depend on them.
#include <string>
#include <string_view>

constexpr int kLanguageCount = 18;
constexpr int kEnglishLanguageIndex = 3;

struct TLanguageInfo {
  const char* Code;         // language file name without ".ini"
  const char* DisplayName;  // UTF-8, as the language menu shows it
};

// The language of an index; any index outside 0..17 (-1 included) is English.
const TLanguageInfo& LanguageInfo(int index);
inline std::string LanguageCode(int index) { return LanguageInfo(index).Code; }

// Pictures that carry words, chosen by language code:
// every language has its own ("Scan_Init_tpe_" + "den" ... "tpe").
std::string FullSchemePictureName(std::string_view base, std::string_view code);
// only French, Japanese and Chinese have their own ("_FRE", "_JPN", "_TPE"); the rest share the base.
std::string ThreeSuffixPictureName(std::string_view base, std::string_view code);
