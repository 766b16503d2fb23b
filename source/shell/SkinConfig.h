#pragma once
// The skin file "SkinConfig.XML": five groups under the root, taken by
// position, whose values are the texts of named children (the three
// switches: their attribute "Value"). Portable.
#include <cstdint>
#include <string>
#include <string_view>

// Colours are COLORREF values (0x00BBGGRR), as the file stores them.
struct TSkinColorDefaults {
  std::uint32_t CaptionActive = 0xFFFFFF;
  std::uint32_t CaptionInactive = 0xC0C0C0;
  std::uint32_t WindowText = 0x000000;
  std::uint32_t ButtonFace = 0xF0F0F0;
};

struct TSkinConfig {
  // Group 0: picture files, relative to the skin folder.
  std::string BmpIcon, BmpLeft, BmpCaption, BmpRight, BmpBottom, BmpMin, BmpRestore, BmpMax, BmpClose;
  // Group 1: colours; the defaults stand when a value cannot be read.
  std::uint32_t CaptionActiveColor = 0;
  std::uint32_t CaptionDeActiveColor = 0;
  std::uint32_t TextColor = 0;
  std::uint32_t FFormColor = 0;
  std::uint32_t TransparentColor = 0xFF00FF;
  // Group 2.
  std::string CaptionFont;
  int CaptionFontSize = 0;
  // Group 3.
  int IconLeft = 0, IconTop = 0, CaptionTextLeft = 0, CaptionTop = 0;
  int LeftCaptionWidth = 0, RightCaptionWidth = 0, LeftBottomWidth = 0, RightBottomWidth = 0;
  bool AllowChangeSkinColor = false, AllowChangeFormColor = false, AllowDeactivateSkin = false;
  // Group 4.
  int CloseBtnTop = 0, CloseBtnRight = 0, MaxAndRestoreBtnTop = 0, MaxAndRestoreBtnRight = 0;
  int MinBtnTop = 0, MinBtnRight = 0;
};

// Reads the groups in order into `config`. Reading stops at the first value
// that is missing or not a number (colours then take their default instead);
// what was read before it stays. True when every value was read; otherwise
// `failure` names what stopped it.
bool ParseSkinConfig(std::string_view xml, const TSkinColorDefaults& defaults, TSkinConfig& config,
                     std::string& failure);

// A whole decimal integer (optional sign, blanks around it); false otherwise.
bool ParseSkinInteger(std::string_view text, long long& value);
