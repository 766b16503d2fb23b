#pragma once
// What users send to the maker, kept in SQLite: usage reports (edition and
// program version at first start) and missing-file reports (AddDLLInfo).
// Every statement is prepared with bound parameters. Thread-safe.
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

struct sqlite3;

namespace korvane {

struct UsageReport {
  std::string remoteAddress;
  std::string platform;
  std::string version;
  std::string other;
  std::string form;  // the posted fields, "name=value" joined by "&"
};

struct DllReport {
  std::string remoteAddress;
  std::string dllName;
  std::string os;
  std::string email;
  std::string description;
};

class ReportStore {
 public:
  // Opens or creates the database; throws std::runtime_error on failure.
  explicit ReportStore(const std::string& path);
  ~ReportStore();
  ReportStore(const ReportStore&) = delete;
  ReportStore& operator=(const ReportStore&) = delete;

  // Each returns the new row's id (above 0); throws std::runtime_error.
  int64_t AddUsageReport(const UsageReport& report);
  int64_t AddDllReport(const DllReport& report);
  // Every usage report, oldest first; throws std::runtime_error.
  std::vector<UsageReport> UsageReports();
  // Every missing-file report, oldest first; throws std::runtime_error.
  std::vector<DllReport> DllReports();

 private:
  int64_t Insert(const char* sql, std::initializer_list<const std::string*> values);
  std::vector<std::vector<std::string>> Select(const char* sql, int columns);

  std::mutex mutex_;
  sqlite3* db_ = nullptr;
};

}  // namespace korvane
