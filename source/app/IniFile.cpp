/*
 * Wraps the Win32 private-profile functions for one INI file, converting names and values between
 * UTF-8 and UTF-16 on each call. Every read goes through ReadGrowing, which retries with a buffer
 * four times larger until the answer fits. SplitNullList then splits list answers at their nulls.
 * Integer and boolean reads rest on ReadString and TryParseIniInteger, and the matching writes
 * rest on WriteString, so every value is stored as text.
 */
#include "IniFile.h"

#include <windows.h>

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "StringConv.h"
#include "TextUtils.h"

namespace {

// Calls a private-profile reader with a buffer that grows until the answer
// fits. Readers answering with a null-separated list signal a cut-off answer
// with size - 2, the others with size - 1.
template <class Reader>
std::wstring ReadGrowing(bool isList, Reader read) {
  // An answer that was cut off returns size - slack, so a result below that means it fit whole.
  const DWORD slack = isList ? 2 : 1;
  std::wstring buf(1024, L'\0');
  for (;;) {
    const DWORD n = read(buf.data(), static_cast<DWORD>(buf.size()));
    // Growth stops once the buffer reaches 16777216 characters (1024 grown by four seven times),
    // and whatever fits is returned.
    if (n + slack < buf.size() || buf.size() >= (1u << 24)) {
      buf.resize(n);
      return buf;
    }
    buf.resize(buf.size() * 4);
  }
}

// A null key lists the keys of a section, a null section the sections.
std::wstring ReadProfile(const wchar_t* section, const wchar_t* key, const wchar_t* defaultValue,
                         const std::wstring& file) {
  // A null section or key makes the answer a null-separated list.
  return ReadGrowing(!(section && key), [&](wchar_t* buf, DWORD size) {
    return GetPrivateProfileStringW(section, key, defaultValue, buf, size, file.c_str());
  });
}

std::vector<std::string> SplitNullList(const std::wstring& list) {
  std::vector<std::string> out;
  size_t start = 0;
  while (start < list.size()) {
    size_t end = list.find(L'\0', start);
    if (end == std::wstring::npos) end = list.size();
    // Empty pieces, such as the one at a list's double-null end, are skipped.
    if (end > start) out.push_back(Narrow(std::wstring_view(list).substr(start, end - start)));
    start = end + 1;
  }
  return out;
}

}  // namespace

bool TryParseIniInteger(const std::string& text, int& value) {
  const char* s = text.c_str();
  int base = 10;
  // Requiring more than two characters keeps "0x" alone out of hexadecimal; it then fails as
  // decimal at the x.
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    s += 2;
    base = 16;
  }
  // strtoll would skip leading blanks and read nothing as success, so empty text and a leading
  // space or tab are refused here.
  if (*s == '\0' || *s == ' ' || *s == '\t') return false;
  // strtoll would accept a sign after 0x, so one is refused here.
  if (base == 16 && (*s == '-' || *s == '+')) return false;
  errno = 0;
  char* end = nullptr;
  const long long v = std::strtoll(s, &end, base);
  if (*end != '\0' || errno == ERANGE) return false;
  // Hexadecimal may spell the full 32 bits, as the platform's own readers allow.
  if (base == 16 && v >= 0 && v <= 0xFFFFFFFFLL) {
    value = static_cast<int>(static_cast<unsigned>(v));
    return true;
  }
  // Decimal values must fit in int as written.
  if (v < INT_MIN || v > INT_MAX) return false;
  value = static_cast<int>(v);
  return true;
}

TIniFile::TIniFile(std::string fileName) : fileName_(std::move(fileName)) {}

std::string TIniFile::ReadString(const std::string& section, const std::string& key,
                                 const std::string& defaultValue) const {
  return Narrow(ReadProfile(Widen(section).c_str(), Widen(key).c_str(),
                            Widen(defaultValue).c_str(), Widen(fileName_)));
}

int TIniFile::ReadInteger(const std::string& section, const std::string& key,
                          int defaultValue) const {
  int value = defaultValue;
  // Reads with an empty default, so a missing key fails to parse and gives defaultValue.
  return TryParseIniInteger(ReadString(section, key, ""), value) ? value : defaultValue;
}

bool TIniFile::ReadBool(const std::string& section, const std::string& key,
                        bool defaultValue) const {
  // A stored value that is not an integer reads as the default: "yes" with default false gives
  // false.
  return ReadInteger(section, key, defaultValue ? 1 : 0) != 0;
}

void TIniFile::WriteString(const std::string& section, const std::string& key,
                           const std::string& value) {
  if (!WritePrivateProfileStringW(Widen(section).c_str(), Widen(key).c_str(), Widen(value).c_str(),
                                  Widen(fileName_).c_str()))
    throw EIniFileException("Unable to write to " + fileName_);
}

void TIniFile::WriteInteger(const std::string& section, const std::string& key, int value) {
  WriteString(section, key, std::to_string(value));
}

void TIniFile::WriteBool(const std::string& section, const std::string& key, bool value) {
  WriteString(section, key, value ? "1" : "0");
}

std::vector<std::string> TIniFile::ReadSections() const {
  return SplitNullList(ReadProfile(nullptr, nullptr, L"", Widen(fileName_)));
}

std::vector<std::string> TIniFile::ReadSection(const std::string& section) const {
  return SplitNullList(ReadProfile(Widen(section).c_str(), nullptr, L"", Widen(fileName_)));
}

std::vector<std::pair<std::string, std::string>> TIniFile::ReadSectionValues(
    const std::string& section) const {
  const std::wstring wsection = Widen(section);
  const std::wstring file = Widen(fileName_);
  const std::wstring lines = ReadGrowing(true, [&](wchar_t* buf, DWORD size) {
    return GetPrivateProfileSectionW(wsection.c_str(), buf, size, file.c_str());
  });
  std::vector<std::pair<std::string, std::string>> out;
  for (const std::string& line : SplitNullList(lines)) {
    // SplitNullList drops empty pieces, so line[0] always exists.
    if (line[0] == ';') continue;  // comments, which the key list leaves out too
    const size_t eq = line.find('=');
    // A line without "=" becomes a key with an empty value.
    std::string key = Trim(std::string_view(line).substr(0, eq));
    std::string value = eq == std::string::npos ? "" : Trim(std::string_view(line).substr(eq + 1));
    // As the single-value reader does: one pair of enclosing quotes goes.
    if (value.size() >= 2 && (value[0] == '"' || value[0] == '\'') && value.back() == value[0])
      value = value.substr(1, value.size() - 2);
    out.emplace_back(std::move(key), std::move(value));
  }
  return out;
}
