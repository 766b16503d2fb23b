#pragma once
// The scan engine: walks the reference library of the running Windows
// edition and reports, through events, every listed system file that is
// missing below the Windows folder. It knows nothing of windows or downloads.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "DateTimeUtil.h"
#include "SystemTypes.h"

// How a walk ended. Stored in files: the order is fixed. The engine reports
// only psException, psFinish, psNotExistFile and psConfigError.
enum TProcStatus : uint8_t { psStop, psPause, psException, psFinish, psNotExistFile, psConfigError };

class TKorvane;

// Events: callables bound to a receiver, run on the scanning (user-interface)
// thread; an unset one is skipped.
using TScanStart = std::function<void(TKorvane* Sender)>;
using TScanProc = std::function<void(TKorvane* Sender, double Percent)>;
using TScanFileInfo = std::function<void(const std::string& AFileName)>;
using TScanError = std::function<void(TKorvane* Sender, TScanType AScanType,
                                      const std::string& AFileName, const std::string& AFilePath,
                                      const std::string& AFileVer, int32_t AFileSize,
                                      TDateTime ACreationTime)>;
using TScanFinish = std::function<void(TKorvane* Sender, TProcStatus AProcStatus)>;

// An OnScanError handler that hands each finding on as one record (its
// FileType left for the receiver to set).
TScanError ScanErrorAsRecord(std::function<void(const TDllErrorInfo&)> onFinding);

class TKorvane {
 public:
  // Names the library after the edition running now.
  TKorvane();
  virtual ~TKorvane();
  TKorvane(const TKorvane&) = delete;
  TKorvane& operator=(const TKorvane&) = delete;

  // Runs one walk over the kinds given and returns when it has ended. Errors
  // end the walk with OnScanFinish(psException) and go no further. The walk
  // processes window messages: the owner keeps the engine alive until it
  // returns (a page holds its busy scope around the call) and ends it early
  // with SetStop(true), which a page does when it is asked to go.
  void ScanSystemDllFile(TFileTypes ATypes);

  // Set by the owner to end a running walk; the engine never clears it.
  bool Stop() const { return FStop; }
  void SetStop(bool value) { FStop = value; }

  const TScanStart& OnScanStart() const { return FOnScanStart; }
  void SetOnScanStart(TScanStart handler) { FOnScanStart = std::move(handler); }
  const TScanFinish& OnScanFinish() const { return FOnScanFinish; }
  void SetOnScanFinish(TScanFinish handler) { FOnScanFinish = std::move(handler); }
  const TScanProc& OnScanProc() const { return FOnScanProc; }
  void SetOnScanProc(TScanProc handler) { FOnScanProc = std::move(handler); }
  const TScanError& OnScanError() const { return FOnScanError; }
  void SetOnScanError(TScanError handler) { FOnScanError = std::move(handler); }
  const TScanFileInfo& OnScanFile() const { return FOnScanFile; }
  void SetOnScanFile(TScanFileInfo handler) { FOnScanFile = std::move(handler); }

  // Class operations.
  static TFileType GetFileType(std::string_view AFileExt);
  static std::string GetSystemInfo();
  // Edition name + ".DAT"; empty when the edition has no name.
  static std::string GetLibFileName();
  static std::string GetLibTempFile();
  static bool ExistConfig();
  // True only when the library existed and was deleted.
  static bool DeleteLibFile();
  // The library's version when it was built for this edition, else 0. A
  // library without the maker's signature beside it (".sig") counts as none
  // here and everywhere a library is read.
  static int GetLibVersion();
  // As GetLibVersion, but a damaged library is only counted as none, never
  // reported to the user (the start-up check replaces it).
  static int GetLibVersionQuietly();
  // The file is a library that can serve this edition: it carries the
  // maker's signature, inflates, parses, names this edition and holds a file
  // list. Nothing is shown to the user.
  static bool IsLibraryFor(const std::string& AFileName);
  // Entries of the library; 0 when it is missing, unreadable or has no list.
  static int GetSystemFilesCount();

 private:
  void RunScan();

  TScanStart FOnScanStart;
  TScanError FOnScanError;
  TScanProc FOnScanProc;
  bool FStop = false;
  TScanFinish FOnScanFinish;
  TFileTypes FSearchFileTypeSet;
  std::string FSystemConfigFileName;
  TScanFileInfo FOnScanFile;
};
