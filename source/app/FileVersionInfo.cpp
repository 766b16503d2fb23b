/*
 * Reads a file's version resource once into a byte block, then pulls from it the standard strings
 * of the first translation's string table, the fixed-size block and, when a name is given, one
 * caller-named string. StringTablePrefix builds the language and code-page path. Each lookup
 * appends a value name to that path, and QueryString turns the text it finds from UTF-16 into
 * UTF-8.
 */
#include "FileVersionInfo.h"

#include <cstdio>
#include <vector>

#include "StringConv.h"

namespace {

// The string at the resource path; empty when the resource has none.
std::string QueryString(const std::vector<BYTE>& block, const std::wstring& path) {
  void* value = nullptr;
  UINT length = 0;
  // A failed lookup, a null pointer or a zero length all read as an empty string.
  if (!VerQueryValueW(block.data(), path.c_str(), &value, &length) || !value || length == 0) return "";
  const auto* text = static_cast<const wchar_t*>(value);
  // wcsnlen stops at the first null but never reads past the reported length.
  return Narrow(std::wstring_view(text, wcsnlen(text, length)));
}

// "\StringFileInfo\LLLLCCCC\" of the first translation, or empty.
std::wstring StringTablePrefix(const std::vector<BYTE>& block) {
  void* value = nullptr;
  UINT length = 0;
  // At least one language and code-page pair (two WORDs) is needed; without it the prefix is
  // empty.
  if (!VerQueryValueW(block.data(), L"\\VarFileInfo\\Translation", &value, &length) || !value ||
      length < 2 * sizeof(WORD))
    return L"";
  const auto* pair = static_cast<const WORD*>(value);
  wchar_t buf[40];
  std::swprintf(buf, 40, L"\\StringFileInfo\\%04X%04X\\", pair[0], pair[1]);
  return buf;
}

}  // namespace

bool ReadFileVersionInfo(const std::string& fileName, TFileInfo& info,
                         const std::string& userDefineName) {
  // Resets every field first, so a false return or a missing string leaves them empty rather than
  // holding an earlier file's values.
  info = TFileInfo{};
  const std::wstring file = Widen(fileName);
  DWORD handle = 0;
  const DWORD size = GetFileVersionInfoSizeW(file.c_str(), &handle);
  if (size == 0) return false;
  std::vector<BYTE> block(size);
  if (!GetFileVersionInfoW(file.c_str(), 0, size, block.data())) return false;

  const std::wstring prefix = StringTablePrefix(block);
  // Pairs each value name with the member it fills, so the loop below reads all ten the same way.
  const std::pair<const wchar_t*, std::string TFileInfo::*> fields[] = {
      {L"CompanyName", &TFileInfo::CommpanyName},
      {L"FileDescription", &TFileInfo::FileDescription},
      {L"FileVersion", &TFileInfo::FileVersion},
      {L"InternalName", &TFileInfo::InternalName},
      {L"LegalCopyright", &TFileInfo::LegalCopyright},
      {L"LegalTrademarks", &TFileInfo::LegalTrademarks},
      {L"OriginalFileName", &TFileInfo::OriginalFileName},
      {L"ProductName", &TFileInfo::ProductName},
      {L"ProductVersion", &TFileInfo::ProductVersion},
      {L"Comments", &TFileInfo::Comments},
  };
  for (const auto& [name, field] : fields) info.*field = QueryString(block, prefix + name);

  void* fixed = nullptr;
  UINT fixedLength = 0;
  // The fixed block is copied only when it is at least as large as VS_FIXEDFILEINFO; otherwise it
  // stays zeroed.
  if (VerQueryValueW(block.data(), L"\\", &fixed, &fixedLength) && fixed &&
      fixedLength >= sizeof(VS_FIXEDFILEINFO))
    info.VsFixedFileInfo = *static_cast<const VS_FIXEDFILEINFO*>(fixed);
  if (!userDefineName.empty())
    info.UserDefineValue = QueryString(block, prefix + Widen(userDefineName));
  return true;
}

std::string GetFileVersionText(const std::string& fileName) {
  TFileInfo info;
  return ReadFileVersionInfo(fileName, info) ? info.FileVersion : "";
}
