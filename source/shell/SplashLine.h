#pragma once
// The text of one splash line, in the markup of HtmlRuns.h. Portable.
#include <string>

// `<IMG src="%d"><B><FONT size="9" color="%s"">%s</FONT></B><br>` filled in
// as it stands (the second quote after the colour included); the title is
// not escaped, the line reader copes with a "<" in it.
std::string FormatSplashLine(int imageIndex, const std::string& fontColor, const std::string& title);
