#pragma once
// Text made safe to stand inside HTML or XML content and attribute values
// (EscapeXml of the program's portable units).
#include <string>
#include <string_view>

namespace korvane {

std::string EscapeMarkup(std::string_view text);

}  // namespace korvane
