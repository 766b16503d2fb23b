/*
 * Normalises and checks work-item names: strips the listing's ".job" ending, compares names
 * case-insensitively with or without it, and rejects names unfit for a file.
 */
#include "TaskNames.h"

#include "TextUtils.h"

namespace {
constexpr std::string_view kJobExtension = ".job";
}

std::string WorkItemName(std::string_view listedName) {
  // Only one ending is removed: "a.job.job" becomes "a.job".
  if (EndsWithText(listedName, kJobExtension))
    listedName.remove_suffix(kJobExtension.size());
  return std::string(listedName);
}

bool SameWorkItemName(std::string_view a, std::string_view b) {
  return SameText(a, b) || SameText(WorkItemName(a), WorkItemName(b));
}

bool IsValidWorkItemName(std::string_view name) {
  if (name.empty()) return false;
  for (char c : name) {
    // Bytes from 0x80 up pass, so UTF-8 names are accepted.
    if (static_cast<unsigned char>(c) < 0x20) return false;
    if (std::string_view("\\/:*?\"<>|").find(c) != std::string_view::npos) return false;
  }
  return true;
}
