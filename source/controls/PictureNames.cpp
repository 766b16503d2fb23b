/*
 * Builds picture names from a base name by appending suffixes: three state names for buttons and
 * for menus, and names for language variants.
 */
#include "PictureNames.h"

#include "TextUtils.h"

namespace {

ButtonPictureNames Triple(std::string_view base, const char* normal, const char* down, const char* over) {
  std::string b(base);
  return {b + normal, b + down, b + over};
}

}  // namespace

ButtonPictureNames ButtonPictures(std::string_view base) {
  // Button suffixes are lower case; "Play" gives "Play_normal", "Play_down" and "Play_over".
  return Triple(base, "_normal", "_down", "_over");
}

ButtonPictureNames MenuPictures(std::string_view base) {
  // Menu suffixes start with a capital letter, unlike the button ones.
  return Triple(base, "_Normal", "_Down", "_Over");
}

// Appends the code as given, for example "Flag" and "ger" give "Flag_ger".
std::string LanguagePictureName(std::string_view base, std::string_view languageCode) {
  std::string name(base);
  name += '_';
  name += languageCode;
  return name;
}

std::string LanguageGroupPictureName(std::string_view base, std::string_view languageCode) {
  std::string name(base);
  // Only these three codes get a suffix; any other code leaves the base name unchanged.
  if (SameText(languageCode, "fre")) {
    name += "_FRE";
  } else if (SameText(languageCode, "jpn")) {
    name += "_JPN";
  } else if (SameText(languageCode, "tpe")) {
    name += "_TPE";
  }
  return name;
}
