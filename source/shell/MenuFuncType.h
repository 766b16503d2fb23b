#pragma once
// The page kinds. Pages and window messages carry the ordinal, so the order
// and the values are fixed.
#include <cstdint>
#include <string_view>

enum TMenuFuncType : std::uint8_t {
  mftNone = 0,  // the settings page
  mftHome = 1,
  mftDllFix = 2,
  mftExeFix = 3,
  mftSysFix = 4,
  mftManualFix = 5,
  mftSearch = 6,
  mftManage = 7,
  mftMsTools = 8,
  mftGame = 9,
  mftSubmit = 10,
  mftHistory = 11,
  mftAbout = 12,
  mftDownloader = 13,
  mftSchedule = 14,
  mftRestore = 15,
  mftNews = 16,
  mftDllAnswers = 17,
  mftSolution = 18,
};

constexpr int kMenuFuncTypeCount = 19;

// "mftHome" and so on; empty for a value outside the enumeration.
std::string_view MenuFuncTypeName(TMenuFuncType value);
// The kind a name stands for, compared without regard to ASCII case; false when none.
bool MenuFuncTypeFromName(std::string_view name, TMenuFuncType& value);
