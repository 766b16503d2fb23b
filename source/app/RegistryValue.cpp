#include "RegistryValue.h"

#include <vector>

#include "StringConv.h"
#include "UniqueHandle.h"

namespace {

// Key and value name; false without a backslash.
bool SplitPath(const std::string& path, std::wstring& key, std::wstring& value) {
  const size_t slash = path.rfind('\\');
  if (slash == std::string::npos) return false;
  key = Widen(path.substr(0, slash));
  value = Widen(path.substr(slash + 1));
  return true;
}

}  // namespace

bool RegWriteStringValue(HKEY ARoot, const std::string& APath, const std::string& AValue) {
  std::wstring key, name;
  if (!SplitPath(APath, key, name)) return false;
  HKEY raw = nullptr;
  if (RegCreateKeyExW(ARoot, key.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE, nullptr,
                      &raw, nullptr) != ERROR_SUCCESS)
    return false;
  TRegKey opened(raw);
  const std::wstring data = Widen(AValue);
  const DWORD bytes = static_cast<DWORD>((data.size() + 1) * sizeof(wchar_t));
  return RegSetValueExW(opened.get(), name.c_str(), 0, REG_SZ,
                        reinterpret_cast<const BYTE*>(data.c_str()), bytes) == ERROR_SUCCESS;
}

bool RegDeleteValueByPath(HKEY ARoot, const std::string& APath) {
  std::wstring key, name;
  if (!SplitPath(APath, key, name)) return true;
  HKEY raw = nullptr;
  if (RegOpenKeyExW(ARoot, key.c_str(), 0, KEY_ALL_ACCESS, &raw) != ERROR_SUCCESS) return true;
  TRegKey opened(raw);
  return RegDeleteValueW(opened.get(), name.c_str()) == ERROR_SUCCESS;
}

bool RegReadStringValue(HKEY ARoot, const std::string& APath, std::string& AValue) {
  std::wstring key, name;
  if (!SplitPath(APath, key, name)) return false;
  HKEY raw = nullptr;
  if (RegOpenKeyExW(ARoot, key.c_str(), 0, KEY_READ, &raw) != ERROR_SUCCESS) return false;
  TRegKey opened(raw);
  DWORD type = 0, bytes = 0;
  if (RegQueryValueExW(opened.get(), name.c_str(), nullptr, &type, nullptr, &bytes) != ERROR_SUCCESS ||
      (type != REG_SZ && type != REG_EXPAND_SZ))
    return false;
  std::vector<wchar_t> buf(bytes / sizeof(wchar_t) + 1, L'\0');
  if (RegQueryValueExW(opened.get(), name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(buf.data()),
                       &bytes) != ERROR_SUCCESS)
    return false;
  buf.back() = L'\0';
  AValue = Narrow(buf.data());
  return true;
}
