#pragma once
// File names compared the way Windows compares them: without regard to
// letter case, by simple upper-casing of each character (not only ASCII).
#include <string_view>

namespace korvane {

bool SameWindowsName(std::string_view a, std::string_view b);

}  // namespace korvane
