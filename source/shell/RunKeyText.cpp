/*
 * Quotes the executable path for the Run value.
 */
#include "RunKeyText.h"

std::string RunKeyData(std::string_view exePath) {
  std::string data;
  data.reserve(exePath.size() + 2);
  data += '"';
  data += exePath;
  data += '"';
  return data;
}
