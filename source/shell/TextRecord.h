#pragma once
// Filling a window's text record from the language table: one key per field,
// the field's own name, in the window's section.
#include <string>
#include <utility>

#include "PoMultiLanguage.h"

template <class Record>
using TTextField = std::pair<const char*, std::string Record::*>;

template <class Record, size_t N>
void LoadTextRecord(const TPOMultiLanguage& language, const std::string& section, Record& record,
                    const TTextField<Record> (&fields)[N]) {
  for (const auto& [key, field] : fields) record.*field = language.LanguageItems(section, key);
}
