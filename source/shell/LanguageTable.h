#pragma once
// The 18 interface languages.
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

// The picture-name rules that depend on the language: PictureNames.h.
