/*
 * Builds one splash-window line: picture index, bold coloured title, then a line break.
 */
#include "SplashLine.h"

std::string FormatSplashLine(int imageIndex, const std::string& fontColor, const std::string& title) {
  return "<IMG src=\"" + std::to_string(imageIndex) + "\"><B><FONT size=\"9\" color=\"" + fontColor +
         "\"\">" + title + "</FONT></B><br>";
}
