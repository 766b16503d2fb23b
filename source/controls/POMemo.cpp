/*
 * Makes the edit box multi-line by overriding MultiLine and places the field with a smaller frame
 * inset. It converts between the text and a list of lines.
 */
#include "POMemo.h"

TPOMemo::TPOMemo() { SetSize(185, 89); }

RECT TPOMemo::FieldRect() const {
  const int inset = Framed() ? 3 : 0;
  // The extra pixel on the left offsets the text from the frame.
  return RECT{inset + 1, inset, ClientWidth() - inset, ClientHeight() - inset};
}

std::vector<std::string> TPOMemo::Lines() const {
  std::vector<std::string> lines;
  const std::string text = Text();
  size_t start = 0;
  // Using <= lets text ending in a line break yield a final empty line. That line is dropped
  // below, so "a\r\nb\r\n" gives "a", "b", and empty text gives no lines.
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
    start = end + 1;
  }
  if (!lines.empty() && lines.back().empty()) lines.pop_back();
  return lines;
}

void TPOMemo::SetLines(const std::vector<std::string>& lines) {
  std::string text;
  for (size_t i = 0; i < lines.size(); ++i) {
    // Lines are joined with CR LF, so a multi-line system edit breaks them.
    if (i) text += "\r\n";
    text += lines[i];
  }
  SetText(text);
}
