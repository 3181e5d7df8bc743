/*
 * Wraps one SQLite connection to a delivered database file. Opening checks that the file exists
 * and really is a database, then registers DateDiff and Now for statements to use. prepare caches
 * one compiled statement per exact SQL text and binds the values, and execute and query step
 * through it and reset it. damage inspects a file on its own connection without keeping it open.
 * Store opens a fresh Database per operation, refuses files it found damaged, and runs
 * upgradeSchema on each file the first time it is opened.
 */
#include "store/Database.h"

#include <sqlite3.h>

#include <cctype>
#include <cmath>
#include <filesystem>
#include <unordered_map>

#include "platform/Clock.h"
#include "platform/CrashPoints.h"
#include "platform/ProgramFolder.h"
#include "platform/RuntimeError.h"
#include "platform/Text.h"
#include "store/Migration.h"

namespace yandrel {

// Prepared statements keyed by their exact SQL text, finalized together; the owner destroys this
// set before closing the connection they belong to.
struct Database::Statements {
    std::unordered_map<std::string, sqlite3_stmt*> cache;
    ~Statements()
    {
        for (auto& [sql, stmt] : cache)
            sqlite3_finalize(stmt);
    }
};

namespace {

// A database null, or a text DateTime::parse rejects, gives nullopt, which makes DateDiff return
// null.
std::optional<DateTime> dateArgument(sqlite3_value* v)
{
    if (sqlite3_value_type(v) == SQLITE_NULL)
        return std::nullopt;
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(v));
    return text ? DateTime::parse(text) : std::nullopt;
}

// DateDiff(unit, a, b): boundaries of the unit crossed from a to b ('s', 'n' minutes, 'h',
// 'd'), as the statements that age the cache expect. Null when a date cannot be read.
void dateDiff(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    const auto* unit = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    const auto a = dateArgument(argv[1]);
    const auto b = dateArgument(argv[2]);
    // A missing unit or an unreadable date gives a null result rather than an error, so a row with
    // a bad date simply fails any DateDiff comparison.
    if (!unit || !a || !b) {
        sqlite3_result_null(ctx);
        return;
    }
    const std::string u(unit);
    std::int64_t size = 0;
    // Unit letters are matched with case ignored, so 'N' and 'n' both mean minutes.
    if (equalsIgnoreCase(u, "s"))
        size = 1;
    else if (equalsIgnoreCase(u, "n"))
        size = 60;
    else if (equalsIgnoreCase(u, "h"))
        size = 3600;
    else if (equalsIgnoreCase(u, "d"))
        size = 86400;
    else {
        // Any other unit makes the statement itself fail, which execute and query then raise as
        // RuntimeError.
        sqlite3_result_error(ctx, "DateDiff: unknown interval", -1);
        return;
    }
    // Floor division, so times before the epoch still fall into the right unit: x = -1, y = 60
    // gives -1/60 = 0, the remainder is nonzero and x is negative, so the result is -1.
    auto floorDiv = [](std::int64_t x, std::int64_t y) { return x / y - ((x % y != 0) && (x < 0)); };
    // Counts the unit boundaries crossed, not whole units elapsed: with 'h', a at 3599 s and b at
    // 3600 s give 1 - 0 = 1, although only one second passed.
    sqlite3_result_int64(ctx, floorDiv(b->seconds(), size) - floorDiv(a->seconds(), size));
}

void now(sqlite3_context* ctx, int, sqlite3_value**)
{
    // The user data is the address of the clock_ cell, so Now() reads whichever clock the
    // connection holds, even after the Database object has moved.
    const Clock* clock = *static_cast<const Clock* const*>(sqlite3_user_data(ctx));
    const std::string text = clock->now().text();
    // SQLITE_TRANSIENT makes SQLite copy the text, which is needed because `text` is gone when
    // this function returns.
    sqlite3_result_text(ctx, text.c_str(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

// The first three words of a statement ("INSERT INTO Room"), to name it.
std::string_view statementHead(std::string_view sql)
{
    size_t end = 0;
    // Each pass looks for the next space, skipping the one just found: for "INSERT INTO Room
    // (...)" the search gives 6, then 11, then 16, so the head is "INSERT INTO Room". A text with
    // fewer words ends on npos, and substr then keeps the whole text.
    for (int word = 0; word < 3 && end != std::string_view::npos; ++word)
        end = sql.find(' ', end + (word > 0));
    return sql.substr(0, end);
}

} // namespace

// A linear search that ignores case; when two columns share a name, the first one wins.
size_t Rows::column(std::string_view name) const
{
    for (size_t i = 0; i < columns.size(); ++i)
        if (equalsIgnoreCase(columns[i], name))
            return i;
    throw RuntimeError("no column " + std::string(name) + " in the result");
}

// The clock pointer is kept in its own heap cell so that its address, handed to Now(), stays the
// same when the Database is moved.
Database::Database(sqlite3* db, std::string name, const Clock* clock)
    : db_(db), name_(std::move(name)), statements_(std::make_unique<Statements>()),
      clock_(std::make_unique<const Clock*>(clock))
{
}

// The moved-from object gets a null handle and no statement set, so its destructor closes and
// finalizes nothing.
Database::Database(Database&& other) noexcept
    : db_(other.db_), name_(std::move(other.name_)), statements_(std::move(other.statements_)),
      clock_(std::move(other.clock_))
{
    other.db_ = nullptr;
}

Database& Database::operator=(Database&& other) noexcept
{
    if (this != &other) {
        // This object's own statements are finalized before its connection is closed, and only
        // then are the other object's connection and statements taken over.
        statements_.reset();
        sqlite3_close_v2(db_);
        db_ = other.db_;
        other.db_ = nullptr;
        name_ = std::move(other.name_);
        statements_ = std::move(other.statements_);
        clock_ = std::move(other.clock_);
    }
    return *this;
}

Database::~Database()
{
    // Statements go first, because a connection with statements still open cannot be fully closed.
    statements_.reset();
    if (db_)
        sqlite3_close_v2(db_);
}

Database Database::open(const ProgramFolder& folder, std::string_view fileName, const Clock& clock)
{
    const std::filesystem::path path = folder.path(fileName);
    std::error_code ec;
    // Checked first so that a missing file gets its own message; the open flags include no CREATE,
    // so a missing file is never made empty.
    if (!std::filesystem::is_regular_file(path, ec))
        throw RuntimeError("the database " + std::string(fileName) + " is missing from " + folder.text());
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        // When SQLite gave no handle, only the result code can be turned into a text.
        const std::string message = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        // The handle is closed even after a failed open, as SQLite requires.
        sqlite3_close_v2(db);
        throw RuntimeError("cannot open the database " + std::string(fileName) + ": " + message);
    }
    // A locked file is retried for up to 2000 ms before a statement reports that it is busy.
    sqlite3_busy_timeout(db, 2000);
    // The wrapper exists before the checks below, so a throw from them closes the connection
    // through its destructor.
    Database database(db, std::string(fileName), &clock);
    // Opening is lazy in SQLite: read the schema now so that a foreign file (an old Access
    // file under the same name, say) or a locked one is reported here.
    const int check = sqlite3_exec(db, "SELECT count(*) FROM sqlite_schema", nullptr, nullptr, nullptr);
    if (check == SQLITE_NOTADB)
        throw RuntimeError("the file " + std::string(fileName) + " is not a database this program can read");
    if (check == SQLITE_BUSY || check == SQLITE_LOCKED)
        throw RuntimeError("the database " + std::string(fileName) + " is locked by another program");
    if (check != SQLITE_OK)
        database.fail("cannot read the database");
    // DateDiff needs no user data; Now gets the clock cell's address, which lives as long as the
    // returned Database.
    sqlite3_create_function(db, "DateDiff", 3, SQLITE_UTF8, nullptr, dateDiff, nullptr, nullptr);
    sqlite3_create_function(db, "Now", 0, SQLITE_UTF8, database.clock_.get(), now, nullptr, nullptr);
    return database;
}

// Builds the message from the database name, the action and SQLite's latest error text for this
// connection.
void Database::fail(std::string_view what) const
{
    throw RuntimeError(name_ + ": " + std::string(what) + ": " + sqlite3_errmsg(db_));
}

sqlite3_stmt* Database::prepare(std::string_view sql, const std::vector<SqlValue>& params)
{
    // operator[] adds an empty entry the first time a text is seen; that entry is filled by the
    // prepare below.
    sqlite3_stmt*& stmt = statements_->cache[std::string(sql)];
    if (stmt == nullptr) {
        if (sqlite3_prepare_v3(db_, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT, &stmt,
                               nullptr) != SQLITE_OK) {
            // The empty entry is removed, so the cache only ever holds prepared statements and a
            // later call tries to prepare again.
            statements_->cache.erase(std::string(sql));
            fail("cannot run \"" + std::string(sql) + "\"");
        }
    } else {
        // A reused statement is reset and its old values cleared, so a shorter parameter list
        // leaves no value from an earlier call; unbound parameters read as null.
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
    }
    for (size_t i = 0; i < params.size(); ++i) {
        // Values bind by position, starting at 1: numbered marks such as ?2 take the value at that
        // position, so a value can be used twice but is passed once.
        const int index = static_cast<int>(i + 1);
        const SqlValue& v = params[i];
        if (std::holds_alternative<std::nullptr_t>(v))
            sqlite3_bind_null(stmt, index);
        else if (auto* n = std::get_if<std::int64_t>(&v))
            sqlite3_bind_int64(stmt, index, *n);
        else if (auto* d = std::get_if<double>(&v))
            sqlite3_bind_double(stmt, index, *d);
        else {
            const auto& s = std::get<std::string>(v);
            // SQLITE_TRANSIENT copies the text, so the caller's vector may go away before the
            // statement runs.
            sqlite3_bind_text(stmt, index, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
        }
    }
    return stmt;
}

int Database::execute(std::string_view sql, const std::vector<SqlValue>& params)
{
    sqlite3_stmt* stmt = prepare(sql, params);
    int rc;
    // Any rows a statement returns are stepped through and dropped.
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    }
    // The reset comes before the result check, so a failed statement holds no lock while fail()
    // builds its message.
    sqlite3_reset(stmt);
    if (rc != SQLITE_DONE)
        fail("\"" + std::string(sql) + "\" failed");
    // The crash point is passed only after a statement has succeeded, and is named by the database
    // and the statement's first three words.
    crashpoints::pass(name_, statementHead(sql));
    return sqlite3_changes(db_);
}

Rows Database::query(std::string_view sql, const std::vector<SqlValue>& params)
{
    sqlite3_stmt* stmt = prepare(sql, params);
    Rows result;
    const int count = sqlite3_column_count(stmt);
    // A first column named rowid, with case ignored, goes into Row::rowid and is left out of
    // columns and fields, so field indexes stay in step with column names.
    const bool withRowid = count > 0 && equalsIgnoreCase(sqlite3_column_name(stmt, 0), "rowid");
    for (int i = withRowid ? 1 : 0; i < count; ++i)
        result.columns.emplace_back(sqlite3_column_name(stmt, i));
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        Row row;
        if (withRowid)
            row.rowid = sqlite3_column_int64(stmt, 0);
        for (int i = withRowid ? 1 : 0; i < count; ++i) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, i));
            // An empty value reads as null, as the record sets the program was written for do.
            if (text == nullptr || *text == '\0')
                row.fields.emplace_back(std::nullopt);
            else
                row.fields.emplace_back(std::string(text, static_cast<size_t>(sqlite3_column_bytes(stmt, i))));
        }
        result.rows.push_back(std::move(row));
    }
    // The statement is reset so that a read leaves no lock on the file.
    sqlite3_reset(stmt);
    if (rc != SQLITE_DONE)
        fail("\"" + std::string(sql) + "\" failed");
    return result;
}

std::optional<Field> Database::queryValue(std::string_view sql, const std::vector<SqlValue>& params)
{
    // The outer optional tells whether there was a row; the inner one holds the value, which is
    // null for a database null or an empty text. For example, no row gives nullopt, while a row
    // with an empty first column gives an optional holding nullopt.
    Rows rows = query(sql, params);
    if (rows.rows.empty() || rows.rows.front().fields.empty())
        return std::nullopt;
    return rows.rows.front().fields.front();
}

// The same clock that Now() reads in statements, so computed bounds and SQL comparisons agree.
DateTime Database::clockNow() const
{
    return (*clock_)->now();
}

std::int64_t Database::lastInsertRowid() const
{
    return sqlite3_last_insert_rowid(db_);
}

void Database::begin()
{
    // Runs through execute, so a failure throws and the crash point is passed like any other
    // statement.
    execute("BEGIN");
}

void Database::commit()
{
    execute("COMMIT");
}

void Database::rollback() noexcept
{
    // Rolls back only while a transaction is open (autocommit off), and ignores the result, so it
    // can be called from a catch block.
    if (db_ && !sqlite3_get_autocommit(db_))
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
}

std::optional<std::string> Database::damage(const ProgramFolder& folder, std::string_view fileName)
{
    const std::filesystem::path path = folder.path(fileName);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec))
        return std::nullopt;
    std::string found;
    // Keeps only the first value of the first row: quick_check(1) reports "ok" or a single
    // problem.
    auto collect = [](void* out, int columns, char** values, char**) {
        auto& text = *static_cast<std::string*>(out);
        if (columns > 0 && values[0] && text.empty())
            text = values[0];
        return 0;
    };
    int rc = SQLITE_OK;
    // The file is opened read-only first; read-write is tried only when that first attempt ended
    // with a read-only error.
    for (const int mode : {SQLITE_OPEN_READONLY, SQLITE_OPEN_READWRITE}) {
        sqlite3* db = nullptr;
        rc = sqlite3_open_v2(path.c_str(), &db, mode | SQLITE_OPEN_NOMUTEX, nullptr);
        if (rc == SQLITE_OK) {
            sqlite3_busy_timeout(db, 2000);
            found.clear();
            rc = sqlite3_exec(db, "PRAGMA quick_check(1)", collect, &found, nullptr);
            if (rc != SQLITE_OK)
                found = sqlite3_errmsg(db);
        }
        // Closed even when the open failed, since SQLite may hand back a handle either way.
        sqlite3_close_v2(db);
        // Only a journal that a read-only connection may not roll back takes the second try.
        if ((rc & 0xff) != SQLITE_READONLY)
            break;
    }
    // A check that answers "ok" means sound, any other answer is the damage found, NOTADB and
    // CORRUPT are damage, and every other code says nothing about the file.
    switch (rc & 0xff) {
    case SQLITE_OK:
        if (found == "ok")
            return std::nullopt;
        return found.empty() ? std::string("no answer to the check") : found;
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
        return found.empty() ? std::string(sqlite3_errstr(rc)) : found;
    default: // locked, busy, no memory: nothing said about the file itself
        return std::nullopt;
    }
}

Database Store::open(std::string_view fileName) const
{
    // A file recorded as damaged is refused before anything touches it.
    for (const std::string& name : damaged_)
        if (name == fileName)
            throw RuntimeError("the database " + std::string(fileName) + " is damaged and stays closed");
    return Database::open(folder_, fileName, clock_);
}

std::vector<std::filesystem::path> Store::checkDatabases()
{
    std::vector<std::filesystem::path> found;
    for (const std::string_view name : {kServiceDb, kReferenceDb}) {
        // Only files for which damage() reports a problem are recorded; missing or locked files
        // are left to fail later, when they are opened.
        if (Database::damage(folder_, name)) {
            damaged_.emplace_back(name);
            found.push_back(folder_.path(name));
        }
    }
    return found;
}

Database Store::service() const
{
    Database db = open(kServiceDb);
    // The flag is mutable so these const methods can record the upgrade. It is set after
    // upgradeSchema returns, and that function catches its own failures per index, so an index it
    // could not change is not tried again in this run.
    if (!serviceUpgraded_) {
        upgradeSchema(db);
        serviceUpgraded_ = true;
    }
    return db;
}

Database Store::reference() const
{
    Database db = open(kReferenceDb);
    if (!referenceUpgraded_) {
        upgradeSchema(db);
        referenceUpgraded_ = true;
    }
    return db;
}

} // namespace yandrel
