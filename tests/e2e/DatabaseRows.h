#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace yandrel::e2e {

using Row = std::map<std::string, std::string>;

// The rows a query gives on one of the program's database files, every value as text (NULL
// as ""), read straight through SQLite rather than through the program's own store layer.
std::vector<Row> databaseRows(const std::filesystem::path& file, const std::string& query);

} // namespace yandrel::e2e
