#pragma once
// Names of the picture resources that come in sets: the three states of a
// picture button or menu item, and pictures that carry words in the
// interface language.
#include <string>
#include <string_view>

struct ButtonPictureNames {
  std::string normal;
  std::string down;
  std::string over;
};

// Picture buttons: base + "_normal", "_down", "_over".
ButtonPictureNames ButtonPictures(std::string_view base);
// Side-menu items: base + "_Normal", "_Down", "_Over".
ButtonPictureNames MenuPictures(std::string_view base);

// Pictures made for every interface language: base + "_" + language code
// (for example "Scan_Init_tpe" and "eng" give "Scan_Init_tpe_eng").
std::string LanguagePictureName(std::string_view base, std::string_view languageCode);

// Pictures made for three language groups besides the default: base + "_FRE",
// "_JPN" or "_TPE" for the codes fre, jpn and tpe, the base alone otherwise.
std::string LanguageGroupPictureName(std::string_view base, std::string_view languageCode);
