#include "RegistryValue.h"

#include "StringConv.h"
#include "UniqueHandle.h"

namespace {

// Splits at the last backslash; false without one.
bool SplitValuePath(const std::string& path, std::wstring& key, std::wstring& name) {
  // For example, "Software\App\Name" splits into key "Software\App" and name "Name"; with a
  // trailing backslash the name is empty, which selects the key's default value.
  const size_t slash = path.find_last_of('\\');
  if (slash == std::string::npos) return false;
  key = Widen(path.substr(0, slash));
  name = Widen(path.substr(slash + 1));
  return true;
}

}  // namespace

bool RegReadStringValue(HKEY root, const std::string& path, std::string& value) {
  std::wstring keyName, name;
  if (!SplitValuePath(path, keyName, name)) return false;
  HKEY raw = nullptr;
  if (RegOpenKeyExW(root, keyName.c_str(), 0, KEY_READ, &raw) != ERROR_SUCCESS) return false;
  TRegKey key(raw);
  DWORD type = 0;
  DWORD bytes = 0;
  if (RegQueryValueExW(key.get(), name.c_str(), nullptr, &type, nullptr, &bytes) != ERROR_SUCCESS ||
      (type != REG_SZ && type != REG_EXPAND_SZ))
    return false;
  // The first query only sizes the buffer. One extra character keeps room for a terminator when
  // the stored string lacks one: a stored "abc" with its zero is 8 bytes, which gives 5
  // characters.
  std::wstring text(bytes / sizeof(wchar_t) + 1, L'\0');
  // The size is reset to the whole buffer in bytes, 10 in the example above, because the second
  // query reads how much it may write.
  bytes = static_cast<DWORD>(text.size() * sizeof(wchar_t));
  // If the value grew between the two queries, this read fails and the result is false.
  if (RegQueryValueExW(key.get(), name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(text.data()), &bytes) !=
      ERROR_SUCCESS)
    return false;
  // The string is cut at the first zero within the bytes returned; 8 bytes allow 4 characters, of
  // which wcsnlen counts 3.
  text.resize(wcsnlen(text.c_str(), bytes / sizeof(wchar_t)));
  value = Narrow(text);
  return true;
}

bool RegWriteStringValue(HKEY root, const std::string& path, const std::string& value) {
  std::wstring keyName, name;
  if (!SplitValuePath(path, keyName, name)) return false;
  HKEY raw = nullptr;
  if (RegCreateKeyExW(root, keyName.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE, nullptr, &raw,
                      nullptr) != ERROR_SUCCESS)
    return false;
  TRegKey key(raw);
  const std::wstring text = Widen(value);
  // The size counts the terminating zero: "abc" is written as (3 + 1) * 2 = 8 bytes.
  return RegSetValueExW(key.get(), name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                        static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t))) == ERROR_SUCCESS;
}

bool RegDeleteValueByPath(HKEY root, const std::string& path) {
  std::wstring keyName, name;
  // With no backslash in the path, or a key that cannot be opened for any reason, there is nothing
  // to delete and true is returned.
  if (!SplitValuePath(path, keyName, name)) return true;
  HKEY raw = nullptr;
  if (RegOpenKeyExW(root, keyName.c_str(), 0, KEY_ALL_ACCESS, &raw) != ERROR_SUCCESS) return true;
  TRegKey key(raw);
  return RegDeleteValueW(key.get(), name.c_str()) == ERROR_SUCCESS;
}
