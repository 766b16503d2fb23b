/*
 * Runs one SQL statement against a SQLite file opened read-only and returns each result row as a
 * list of strings, so tests can check what the server stored. A failure to open or prepare yields
 * an empty list, which looks the same as a query with no rows.
 */
#include "ReportRows.h"

#include <sqlite3.h>

std::vector<std::vector<std::string>> QueryRows(const std::string& database, const std::string& sql) {
  std::vector<std::vector<std::string>> rows;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(database.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    // sqlite3_open_v2 can hand back a handle even on failure; closing it frees that handle.
    sqlite3_close(db);
    return rows;
  }
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK) {
    while (sqlite3_step(statement) == SQLITE_ROW) {
      std::vector<std::string> row;
      for (int i = 0; i < sqlite3_column_count(statement); ++i) {
        const auto* text = sqlite3_column_text(statement, i);
        // NULL column values become empty strings.
        row.emplace_back(text ? reinterpret_cast<const char*>(text) : "");
      }
      rows.push_back(std::move(row));
    }
  }
  // sqlite3_finalize on a null statement does nothing, so this also covers a failed prepare.
  sqlite3_finalize(statement);
  sqlite3_close(db);
  return rows;
}
