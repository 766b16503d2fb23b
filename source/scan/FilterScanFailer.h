#pragma once
// The skip list: full paths of missing system files that cannot be put back
// because their folder could not be created. Scans leave them out. The list
// only grows; it is kept in "TempScan.dat" in the application folder, one
// path a line, and written at every addition and at program exit.
//
// One process-wide instance, created (and loaded) on first use. Used on the
// user-interface thread only; it has no lock.
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

class TFilterScanFailer {
 public:
  virtual ~TFilterScanFailer();
  TFilterScanFailer(const TFilterScanFailer&) = delete;
  TFilterScanFailer& operator=(const TFilterScanFailer&) = delete;

  // The instance, loading the file on the first call. Reading errors (a
  // locked file) are thrown to the caller.
  static TFilterScanFailer& GetInstance();
  // True when the list holds the path, ASCII case ignored.
  static bool ExistScanFailerItem(const std::string& AScanFileName);
  // Appends a path the list does not hold yet and writes the file at once;
  // writing errors are thrown to the caller.
  static void AddScanFailerItem(const std::string& AScanFileName);

  const std::vector<std::string>& Items() const { return FScanFailerList; }

 private:
  friend void FreeFilterScanFailer();
  static std::unique_ptr<TFilterScanFailer>& Slot();

  explicit TFilterScanFailer(std::string fileName);
  bool Contains(const std::string& path) const;
  void Append(const std::string& path);
  void Write() const;

  std::string FFileName;
  std::vector<std::string> FScanFailerList;
  std::unordered_set<std::string> FIndex;  // upper-cased paths
};

// Program exit: writes the list when it holds a line and frees the instance
// (freed also when writing throws). The next GetInstance loads the file anew.
void FreeFilterScanFailer();
