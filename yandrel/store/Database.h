#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace yandrel {

class Clock;
class DateTime;
class ProgramFolder;

// A value bound into a statement or read from a row. Values are always bound, never spliced
// into the statement text, so a quote in a value is stored and matched as typed.
using SqlValue = std::variant<std::nullptr_t, std::int64_t, double, std::string>;
// A column as read: text, or nothing for a database null (an empty value reads as null).
using Field = std::optional<std::string>;

struct Row {
    std::int64_t rowid = 0;
    std::vector<Field> fields;
};

struct Rows {
    std::vector<std::string> columns;
    std::vector<Row> rows;
    // Index of a column, case ignored; throws RuntimeError when there is none.
    size_t column(std::string_view name) const;
    bool empty() const { return rows.empty(); }
};

// One open connection to a delivered database in the program folder. The file must exist
// and be a database this program can read; it is never created. Every failure (missing,
// locked or foreign file, missing table, broken statement) throws RuntimeError with a clear
// text. DateDiff(unit, a, b) and Now() are available to statements and follow the clock.
class Database {
public:
    static Database open(const ProgramFolder& folder, std::string_view fileName, const Clock& clock);

    // Reads the whole file, without writing to it, for damage (a page overwritten, a file cut
    // short): what is wrong, or nothing when the file reads as sound. A missing or locked file
    // is no damage; opening it later says what is wrong. A journal left by a program that was
    // stopped in the middle of a write is rolled back first, as any connection would.
    static std::optional<std::string> damage(const ProgramFolder& folder, std::string_view fileName);

    Database(Database&&) noexcept;
    Database& operator=(Database&&) noexcept;
    ~Database();

    // Runs a statement that returns no rows; the number of rows it changed.
    int execute(std::string_view sql, const std::vector<SqlValue>& params = {});
    // Runs a select; every row with its rowid when the statement selects "rowid" first.
    Rows query(std::string_view sql, const std::vector<SqlValue>& params = {});
    // The first column of the first row, or nullopt when the result is empty.
    std::optional<Field> queryValue(std::string_view sql, const std::vector<SqlValue>& params = {});

    std::int64_t lastInsertRowid() const;
    void begin();
    void commit();
    void rollback() noexcept;

    const std::string& name() const { return name_; }
    // The time the statements' Now() stands for.
    DateTime clockNow() const;

private:
    Database(sqlite3* db, std::string name, const Clock* clock);
    sqlite3_stmt* prepare(std::string_view sql, const std::vector<SqlValue>& params);
    [[noreturn]] void fail(std::string_view what) const;

    struct Statements;
    sqlite3* db_ = nullptr;
    std::string name_;
    std::unique_ptr<Statements> statements_;
    std::unique_ptr<const Clock*> clock_; // stable address for the SQL functions
};

// The program's two databases, opened per operation as the program has always done. A file an
// earlier build delivered gets the current indexes when it is first opened. A database found
// damaged at start-up is never opened again in that run: every operation on it fails as if the
// file were missing, so nothing is ever written into it.
class Store {
public:
    static constexpr std::string_view kServiceDb = "Yandrel.MDB";
    static constexpr std::string_view kReferenceDb = "data.MDB";

    Store(const ProgramFolder& folder, const Clock& clock) : folder_(folder), clock_(clock) {}

    Database service() const;   // Yandrel.MDB
    Database reference() const; // data.MDB
    const Clock& clock() const { return clock_; }

    // Checks both files for damage; the paths of the damaged ones, which are closed from now on.
    std::vector<std::filesystem::path> checkDatabases();

private:
    Database open(std::string_view fileName) const;

    const ProgramFolder& folder_;
    const Clock& clock_;
    std::vector<std::string> damaged_;
    // Each file is brought up to the current schema on its first opening (upgradeSchema).
    mutable bool serviceUpgraded_ = false;
    mutable bool referenceUpgraded_ = false;
};

} // namespace yandrel
