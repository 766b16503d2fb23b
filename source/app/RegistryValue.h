#pragma once
// String values of the registry named by one path: the key, a backslash and
// the value name ("SOFTWARE\...\Run\Korvane"); an empty value name is the
// key's default value.
#include <windows.h>

#include <string>

// Creates the key when missing and writes the value as REG_SZ. False for a
// path without a backslash, a key that cannot be made or a refused write.
bool RegWriteStringValue(HKEY ARoot, const std::string& APath, const std::string& AValue);
// Deletes the value. True when there is nothing to delete (no backslash, no
// key); otherwise whether the deletion succeeded.
bool RegDeleteValueByPath(HKEY ARoot, const std::string& APath);
// Reads a REG_SZ or REG_EXPAND_SZ value as stored. False when it is missing
// or of another type.
bool RegReadStringValue(HKEY ARoot, const std::string& APath, std::string& AValue);
