#pragma once
// Rows the server stored, read straight from its SQLite database.
#include <string>
#include <vector>

std::vector<std::vector<std::string>> QueryRows(const std::string& database, const std::string& sql);
