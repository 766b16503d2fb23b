/*
 * Keeps the process-wide skip list in a static unique_ptr slot, created by GetInstance on first
 * use and filled from the file when that file exists. A vector keeps the paths in file order and
 * an upper-cased set answers lookups. Write replaces the whole file with the vector's lines, and
 * FreeFilterScanFailer takes the instance out of the slot.
 */
#include "FilterScanFailer.h"

#include <windows.h>

#include "AppPaths.h"
#include "FileBytes.h"
#include "StringConv.h"
#include "TextLines.h"
#include "TextUtils.h"

namespace {

bool FileExists(const std::string& path) {
  const DWORD attr = GetFileAttributesW(Widen(path).c_str());
  return attr != INVALID_FILE_ATTRIBUTES && (attr & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

}  // namespace

std::unique_ptr<TFilterScanFailer>& TFilterScanFailer::Slot() {
  static std::unique_ptr<TFilterScanFailer> instance;
  return instance;
}

TFilterScanFailer::TFilterScanFailer(std::string fileName) : FFileName(std::move(fileName)) {
  // A missing file, or a folder under that name, leaves the list empty; the first addition creates
  // the file.
  if (!FileExists(FFileName)) return;
  for (std::string& line : DecodeTextLines(ReadFileBytes(FFileName))) Append(line);
}

TFilterScanFailer::~TFilterScanFailer() = default;

TFilterScanFailer& TFilterScanFailer::GetInstance() {
  std::unique_ptr<TFilterScanFailer>& slot = Slot();
  if (!slot) slot.reset(new TFilterScanFailer(ApplicationFolder() + "TempScan.dat"));
  return *slot;
}

bool TFilterScanFailer::ExistScanFailerItem(const std::string& AScanFileName) {
  return GetInstance().Contains(AScanFileName);
}

void TFilterScanFailer::AddScanFailerItem(const std::string& AScanFileName) {
  TFilterScanFailer& list = GetInstance();
  if (list.Contains(AScanFileName)) return;
  list.Append(AScanFileName);
  list.Write();
}

bool TFilterScanFailer::Contains(const std::string& path) const {
  return FIndex.count(UpperAscii(path)) != 0;
}

void TFilterScanFailer::Append(const std::string& path) {
  FScanFailerList.push_back(path);
  FIndex.insert(UpperAscii(path));
}

void TFilterScanFailer::Write() const {
  // An empty list writes nothing, so no empty file is made.
  if (FScanFailerList.empty()) return;
  ReplaceFileBytes(FFileName, EncodeTextLines(FScanFailerList));
}

void FreeFilterScanFailer() {
  // The slot is emptied before Write runs, so the local pointer frees the instance even when Write
  // throws.
  std::unique_ptr<TFilterScanFailer> instance = std::move(TFilterScanFailer::Slot());
  if (instance) instance->Write();
}
