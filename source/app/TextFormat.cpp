/*
 * Copies the format in one pass and takes the arguments in order, one at each "%s". A lone "%" as
 * the last byte is copied unchanged.
 */
#include "TextFormat.h"

std::string FormatText(std::string_view format, std::initializer_list<std::string_view> args) {
  std::string out;
  out.reserve(format.size() + 32);
  auto next = args.begin();
  for (size_t i = 0; i < format.size(); ++i) {
    const char c = format[i];
    if (c != '%' || i + 1 == format.size()) {
      out += c;
      continue;
    }
    const char spec = format[i + 1];
    if (spec == 's') {
      if (next != args.end()) out += *next++;
      ++i;
    } else if (spec == '%') {
      out += '%';
      ++i;
    } else {
      // Only the '%' is copied here. The next pass copies the character after it, so "%d" comes
      // out as "%d".
      out += c;
    }
  }
  return out;
}
