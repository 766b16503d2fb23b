#pragma once
// The multipart/form-data body of a form post built from parameter text
// "name=value&name=value". Portable.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct TFormField {
  std::string Name;
  std::string Value;
  bool operator==(const TFormField&) const = default;
};

// The text is split at every "&"; a piece with "=" becomes a field named by
// the text before its first "=" and holding the rest (further "=" included);
// a piece without "=" is dropped. Nothing is unescaped.
std::vector<TFormField> FormFieldsFromParams(std::string_view params);

struct TFormBody {
  std::string ContentType;  // "multipart/form-data; boundary=..."
  std::string Body;
};

// Every field a UTF-8 text part. The boundary is derived from the seed and
// chosen so that it occurs in no field. A multipart body needs a part, so
// no fields at all give an empty url-encoded form.
TFormBody BuildFormBody(const std::vector<TFormField>& fields, uint32_t seed);
