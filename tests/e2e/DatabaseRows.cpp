/*
 * Runs one SQL query against a database file opened read-only and returns each result row as a map
 * from column name to text. The connection lives only for this call and is closed before the
 * function returns or throws one of its own errors.
 */
#include "e2e/DatabaseRows.h"

#include <sqlite3.h>
#include <stdexcept>

namespace yandrel::e2e {

std::vector<Row> databaseRows(const std::filesystem::path& file, const std::string& query)
{
    sqlite3* db = nullptr;
    // sqlite3_open_v2 can hand back a handle even when opening fails, so the handle is closed
    // before throwing.
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        throw std::runtime_error("cannot open " + file.string());
    }
    // The program may be writing at the same moment.
    sqlite3_busy_timeout(db, 5000);
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, query.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
        // The message is copied first because sqlite3_close releases the memory it points into.
        const std::string error = sqlite3_errmsg(db);
        sqlite3_close(db);
        throw std::runtime_error(error + " in " + query);
    }
    std::vector<Row> rows;
    // Any step result other than SQLITE_ROW ends the loop, whether it means done or an error. An
    // error therefore returns the rows read so far instead of throwing.
    while (sqlite3_step(statement) == SQLITE_ROW) {
        Row row;
        for (int i = 0; i < sqlite3_column_count(statement); ++i) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, i));
            // Two result columns with the same name share one key, so the later column's value
            // replaces the earlier one.
            row[sqlite3_column_name(statement, i)] = text ? text : "";
        }
        rows.push_back(std::move(row));
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return rows;
}

} // namespace yandrel::e2e
