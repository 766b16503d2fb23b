/*
 * Converts page kinds to and from their names through one table indexed by the enumeration value,
 * so the table's order must follow the enum.
 */
#include "MenuFuncType.h"

#include "TextUtils.h"

namespace {

constexpr std::string_view kNames[kMenuFuncTypeCount] = {
    "mftNone",    "mftHome",     "mftDllFix",     "mftExeFix",    "mftSysFix",
    "mftManualFix", "mftSearch", "mftManage",     "mftMsTools",   "mftGame",
    "mftSubmit",  "mftHistory",  "mftAbout",      "mftDownloader", "mftSchedule",
    "mftRestore", "mftNews",     "mftDllAnswers", "mftSolution"};

}  // namespace

std::string_view MenuFuncTypeName(TMenuFuncType value) {
  return value < kMenuFuncTypeCount ? kNames[value] : std::string_view();
}

bool MenuFuncTypeFromName(std::string_view name, TMenuFuncType& value) {
  for (int i = 0; i < kMenuFuncTypeCount; ++i) {
    if (SameText(name, kNames[i])) {
      // The first case-insensitive match wins; when nothing matches, value is left unchanged.
      value = static_cast<TMenuFuncType>(i);
      return true;
    }
  }
  return false;
}
