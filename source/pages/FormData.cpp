/*
 * Builds the multipart/form-data body of a form post. FormFieldsFromParams turns "name=value&…"
 * text into fields, and BuildFormBody writes one UTF-8 text part per field. The boundary is
 * derived from the seed and moved on until it appears in no field name or value; the body ends
 * with the closing delimiter.
 */
#include "FormData.h"

#include <cstdio>

#include "CommText.h"

namespace {

// A field name goes between double quotes: the characters that would end
// the quotes or the header line are escaped the way browsers do it.
std::string QuotedName(std::string_view name) {
  std::string out;
  for (const char c : name) {
    if (c == '"')
      out += "%22";
    else if (c == '\r')
      out += "%0D";
    else if (c == '\n')
      out += "%0A";
    else
      out += c;
  }
  return out;
}

// Names are checked as well as values. QuotedName escapes only quotes and line breaks, and values
// go into the body unescaped, so a boundary inside either would cut a part short.
bool OccursIn(const std::vector<TFormField>& fields, const std::string& boundary) {
  for (const TFormField& field : fields)
    if (field.Name.find(boundary) != std::string::npos || field.Value.find(boundary) != std::string::npos)
      return true;
  return false;
}

}  // namespace

std::vector<TFormField> FormFieldsFromParams(std::string_view params) {
  std::vector<TFormField> fields;
  for (const std::string& piece : SplitString(params, '&')) {
    const size_t eq = piece.find('=');
    if (eq == std::string::npos) continue;
    fields.push_back({piece.substr(0, eq), piece.substr(eq + 1)});
  }
  return fields;
}

TFormBody BuildFormBody(const std::vector<TFormField>& fields, uint32_t seed) {
  // An empty list yields no parts at all, only an empty url-encoded body.
  if (fields.empty()) return {"application/x-www-form-urlencoded", ""};
  std::string boundary;
  // The boundary is tried from the seed upward in hexadecimal. Seed 0x1F gives "...0000001F"; if
  // that text occurs in any field, 0x20 is tried next, and so on.
  for (uint32_t n = seed;; ++n) {
    char text[48];
    std::snprintf(text, sizeof text, "----KorvaneFormBoundary%08X", static_cast<unsigned>(n));
    boundary = text;
    if (!OccursIn(fields, boundary)) break;
  }
  TFormBody result;
  result.ContentType = "multipart/form-data; boundary=" + boundary;
  for (const TFormField& field : fields) {
    result.Body += "--" + boundary + "\r\n";
    result.Body += "Content-Disposition: form-data; name=\"" + QuotedName(field.Name) + "\"\r\n";
    result.Body += "Content-Type: text/plain; charset=utf-8\r\n\r\n";
    result.Body += field.Value + "\r\n";
  }
  // The final delimiter carries the trailing "--" that closes the multipart body.
  result.Body += "--" + boundary + "--\r\n";
  return result;
}
