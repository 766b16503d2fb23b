/*
 * Keeps one SQLite connection for the process and creates both report tables when it opens. Every
 * insert and read goes through Insert or Select, which hold the mutex for the whole prepare, bind
 * and step. The connection is opened without SQLite's own locking, so this mutex is what
 * serializes threads on it. Each table's id orders reports by arrival, and the database fills in
 * received.
 */
#include "ReportStore.h"

#include <sqlite3.h>

#include <memory>
#include <stdexcept>

namespace korvane {
namespace {

const char kSchema[] =
    "CREATE TABLE IF NOT EXISTS usage_reports ("
    "  id INTEGER PRIMARY KEY AUTOINCREMENT,"
    "  received TEXT NOT NULL DEFAULT (strftime('%Y-%m-%dT%H:%M:%fZ','now')),"
    "  remote_address TEXT NOT NULL, platform TEXT NOT NULL, version TEXT NOT NULL,"
    "  other TEXT NOT NULL, form TEXT NOT NULL);"
    "CREATE TABLE IF NOT EXISTS dll_reports ("
    "  id INTEGER PRIMARY KEY AUTOINCREMENT,"
    "  received TEXT NOT NULL DEFAULT (strftime('%Y-%m-%dT%H:%M:%fZ','now')),"
    "  remote_address TEXT NOT NULL, dll_name TEXT NOT NULL, os TEXT NOT NULL,"
    "  email TEXT NOT NULL, description TEXT NOT NULL);";

struct StatementDeleter {
  void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};

}  // namespace

ReportStore::ReportStore(const std::string& path) {
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
  if (sqlite3_open_v2(path.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
    // sqlite3_open_v2 can hand back a handle even when it fails; that handle carries the message
    // and must still be closed, while a null handle means allocation failed.
    const std::string why = db_ ? sqlite3_errmsg(db_) : "out of memory";
    sqlite3_close(db_);
    db_ = nullptr;
    throw std::runtime_error("cannot open database " + path + ": " + why);
  }
  // Waits up to five seconds on a locked database, for example one held by another process, before
  // a statement fails as busy.
  sqlite3_busy_timeout(db_, 5000);
  char* error = nullptr;
  // Fixed text, no outside input: the schema and the journal mode.
  if (sqlite3_exec(db_, "PRAGMA journal_mode=WAL;", nullptr, nullptr, &error) != SQLITE_OK ||
      sqlite3_exec(db_, kSchema, nullptr, nullptr, &error) != SQLITE_OK) {
    const std::string why = error ? error : sqlite3_errmsg(db_);
    sqlite3_free(error);
    sqlite3_close(db_);
    db_ = nullptr;
    throw std::runtime_error("cannot prepare database " + path + ": " + why);
  }
}

ReportStore::~ReportStore() { sqlite3_close(db_); }

int64_t ReportStore::Insert(const char* sql, std::initializer_list<const std::string*> values) {
  std::lock_guard<std::mutex> lock(mutex_);
  sqlite3_stmt* raw = nullptr;
  if (sqlite3_prepare_v2(db_, sql, -1, &raw, nullptr) != SQLITE_OK)
    throw std::runtime_error(std::string("database: ") + sqlite3_errmsg(db_));
  // Owning the statement from here finalizes it on every throw below as well as on return.
  std::unique_ptr<sqlite3_stmt, StatementDeleter> statement(raw);
  int index = 1;
  for (const std::string* value : values) {
    // Placeholders are numbered from 1 in the order the values are listed; SQLITE_TRANSIENT makes
    // SQLite copy each string, so the caller's strings need not outlive the step.
    if (sqlite3_bind_text(raw, index++, value->data(), static_cast<int>(value->size()), SQLITE_TRANSIENT) != SQLITE_OK)
      throw std::runtime_error(std::string("database: ") + sqlite3_errmsg(db_));
  }
  if (sqlite3_step(raw) != SQLITE_DONE) throw std::runtime_error(std::string("database: ") + sqlite3_errmsg(db_));
  // Read under the same lock as the insert, so another thread's insert cannot change the id
  // returned.
  return sqlite3_last_insert_rowid(db_);
}

int64_t ReportStore::AddUsageReport(const UsageReport& r) {
  return Insert(
      "INSERT INTO usage_reports (remote_address, platform, version, other, form) VALUES (?1, ?2, ?3, ?4, ?5)",
      {&r.remoteAddress, &r.platform, &r.version, &r.other, &r.form});
}

std::vector<std::vector<std::string>> ReportStore::Select(const char* sql, int columns) {
  std::lock_guard<std::mutex> guard(mutex_);
  sqlite3_stmt* raw = nullptr;
  if (sqlite3_prepare_v2(db_, sql, -1, &raw, nullptr) != SQLITE_OK)
    throw std::runtime_error(std::string("database: ") + sqlite3_errmsg(db_));
  std::unique_ptr<sqlite3_stmt, StatementDeleter> statement(raw);
  std::vector<std::vector<std::string>> rows;
  int step = SQLITE_ROW;
  while ((step = sqlite3_step(raw)) == SQLITE_ROW) {
    std::vector<std::string>& row = rows.emplace_back();
    for (int i = 0; i < columns; ++i) {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(raw, i));
      // A NULL column gives an empty string; the byte count keeps text with embedded zero bytes
      // whole.
      row.push_back(text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(raw, i))) : std::string());
    }
  }
  // A loop that ends on anything but SQLITE_DONE is an error, so partial results are never
  // returned.
  if (step != SQLITE_DONE) throw std::runtime_error(std::string("database: ") + sqlite3_errmsg(db_));
  return rows;
}

std::vector<UsageReport> ReportStore::UsageReports() {
  std::vector<UsageReport> reports;
  // The column order of the SELECT must match the member order of UsageReport, which is filled by
  // position.
  for (auto& r : Select("SELECT remote_address, platform, version, other, form FROM usage_reports ORDER BY id", 5))
    reports.push_back({std::move(r[0]), std::move(r[1]), std::move(r[2]), std::move(r[3]), std::move(r[4])});
  return reports;
}

std::vector<DllReport> ReportStore::DllReports() {
  std::vector<DllReport> reports;
  for (auto& r : Select("SELECT remote_address, dll_name, os, email, description FROM dll_reports ORDER BY id", 5))
    reports.push_back({std::move(r[0]), std::move(r[1]), std::move(r[2]), std::move(r[3]), std::move(r[4])});
  return reports;
}

int64_t ReportStore::AddDllReport(const DllReport& r) {
  return Insert(
      "INSERT INTO dll_reports (remote_address, dll_name, os, email, description) VALUES (?1, ?2, ?3, ?4, ?5)",
      {&r.remoteAddress, &r.dllName, &r.os, &r.email, &r.description});
}

}  // namespace korvane
