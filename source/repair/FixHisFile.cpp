#include "FixHisFile.h"

#include <windows.h>

#include "AppPaths.h"
#include "FileBytes.h"
#include "FixHisDocument.h"
#include "LocalTime.h"
#include "StringConv.h"

namespace {

std::string FromAnsi(std::string_view text) { return AnsiToUtf8(text); }

TDateTime Today() {
  const TDateTime now = Now();
  return static_cast<TDateTime>(static_cast<long long>(now));
}

bool FileExists(const std::string& path) {
  const DWORD attributes = GetFileAttributesW(Widen(path).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// The file's bytes; false when it exists and cannot be read.
bool ReadExisting(const std::string& path, std::string& bytes) {
  bytes.clear();
  if (!FileExists(path)) return true;
  try {
    bytes = ReadFileBytes(path);
    return true;
  } catch (...) {
    return false;
  }
}

// A damaged history is kept aside before it is replaced: nothing the
// program could not read is thrown away.
void KeepDamagedCopy(const std::string& path, const std::string& bytes) {
  if (bytes.empty() || !ParseFixHis(bytes, 0, nullptr).Damaged) return;
  try {
    ReplaceFileBytes(path + ".damaged", bytes);
  } catch (...) {
  }
}

bool Replace(const std::string& path, const std::string& bytes) {
  try {
    ReplaceFileBytes(path, bytes);
    return true;
  } catch (...) {
    return false;
  }
}

}  // namespace

std::string FixHisFileName() { return ApplicationFolder() + "FixHis.XML"; }

std::vector<TFixHisRec> ReadFixHis() {
  std::string bytes;
  if (!ReadExisting(FixHisFileName(), bytes) || bytes.empty()) return {};
  try {
    return ParseFixHis(bytes, Today(), &FromAnsi).Records;
  } catch (...) {
    return {};
  }
}

bool AppendFixHis(const std::vector<TFixHisRec>& records) {
  if (records.empty()) return true;
  const std::string path = FixHisFileName();
  std::string bytes;
  // A history that exists but cannot be read now (held by another program)
  // is not replaced by one that lacks its entries.
  if (!ReadExisting(path, bytes)) return false;
  try {
    KeepDamagedCopy(path, bytes);
    return Replace(path, AppendFixHisXml(bytes, records, Today(), &FromAnsi));
  } catch (...) {
    return false;
  }
}

bool ClearFixHis() {
  const std::string path = FixHisFileName();
  if (!FileExists(path)) return false;
  std::string bytes;
  if (!ReadExisting(path, bytes)) return false;
  try {
    KeepDamagedCopy(path, bytes);
    return Replace(path, ClearedFixHisXml(bytes));
  } catch (...) {
    return false;
  }
}
