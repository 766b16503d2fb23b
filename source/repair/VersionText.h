#pragma once
// Version texts of four dot-separated numbers, as the maker's site publishes
// the latest program version, and their ordering.
#include <cstdint>
#include <string_view>

struct TFileVersionRec {
  int32_t Major = 0;
  int32_t Minor = 0;
  int32_t Release = 0;
  int32_t Build = 0;
};

// A text with more than two dots splits at dots, commas and blanks: the first
// part is Major (1 when not a number), the next three Minor, Release and
// Build (0 when missing or not a number). Any other text gives 1.0.0.0.
TFileVersionRec ParseVersion(std::string_view AText);

// 1 when A is later than B, 0 when equal, -1 when earlier. Each version is
// read as the number its fields make zero-padded to 4, 4, 6 and 4 digits
// (0 when that is no number, as with negative fields).
int CompareVersion(const TFileVersionRec& A, const TFileVersionRec& B);

// The latest library number the maker's site answers: the body as a decimal
// integer (blanks around it allowed); -1 when it is none.
int32_t LibraryVersionFromAnswer(std::string_view body);
