#pragma once
// Text made to stand unchanged inside XML (and HTML) content and attribute
// values. Portable.
#include <string>
#include <string_view>

// Markup characters and CR as references (a raw CR would reach the reader
// as LF); control characters that XML 1.0 cannot carry are left out.
std::string EscapeXml(std::string_view text);
