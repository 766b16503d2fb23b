/*
 * Copies the text byte by byte. Markup characters and CR are written as references, and control
 * bytes are dropped.
 */
#include "XmlEscape.h"

std::string EscapeXml(std::string_view text) {
  std::string out;
  out.reserve(text.size() + text.size() / 8);
  for (const char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;  // HTML 4 knows no &apos;
      case '\r': out += "&#13;"; break;
      case '\t':
      case '\n': out += c; break;
      default:
        // Other bytes below 0x20 are dropped. Bytes 0x80 and up, as in UTF-8, are copied
        // unchanged.
        if (static_cast<unsigned char>(c) >= 0x20) out += c;
    }
  }
  return out;
}
