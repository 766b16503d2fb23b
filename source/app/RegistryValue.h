#pragma once
// String values of the registry named by one path: the key, a backslash and
// the value's name (an empty name is the key's default value).
#include <windows.h>

#include <string>

// Reads a REG_SZ or REG_EXPAND_SZ value (not expanded); false when the key or
// value is missing, holds no string, or the path has no backslash.
bool RegReadStringValue(HKEY root, const std::string& path, std::string& value);
// Creates the key when needed and writes the value as REG_SZ.
bool RegWriteStringValue(HKEY root, const std::string& path, const std::string& value);
// Deletes the value; true also when its key does not exist.
bool RegDeleteValueByPath(HKEY root, const std::string& path);
