/*
 * Reads and writes the program's own tables through Database: Variable settings, the first
 * Account, the AVCmdFiles cache, Room classes, Info discounts and LoginServer choices. Values are
 * always bound as parameters. The helpers text and number turn a null field into "" and 0, so
 * callers get plain values. The readers that keep an order go by rowid, the insertion order,
 * unless they state another.
 */
#include "store/Tables.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "platform/Clock.h"

#include "platform/RuntimeError.h"
#include "store/RecordSet.h"

namespace yandrel::tables {
namespace {

std::string text(const Field& f)
{
    return f.value_or(std::string());
}

// Reads leading digits only, so "12abc" gives 12. A text that starts with anything else, "+", a
// space or letters, gives 0, and so does a number too large for the type, since from_chars leaves
// n unchanged then.
std::int64_t number(const Field& f)
{
    std::int64_t n = 0;
    if (f)
        std::from_chars(f->data(), f->data() + f->size(), n);
    return n;
}

} // namespace

Field readVariable(Database& db, const std::string& name)
{
    // A missing row throws, while a row whose Content is null or empty returns an empty Field.
    auto value = db.queryValue("SELECT Content FROM Variable WHERE Variable = ?", {name});
    if (!value)
        throw RuntimeError("no setting " + name + " in table Variable");
    return *value;
}

int updateVariable(Database& db, const std::string& name, const std::string& value)
{
    // Returns the number of rows changed, 0 when the setting does not exist; no row is ever added.
    return db.execute("UPDATE Variable SET Content = ? WHERE Variable = ?", {value, name});
}

std::optional<Account> readFirstAccount(Database& db)
{
    // The row with the lowest rowid counts as the first account; a null User or Pass reads as "".
    RecordSet rs(db, "Account", "*", "ORDER BY rowid LIMIT 1");
    if (rs.eof())
        return std::nullopt;
    return Account{text(rs.field("User")), text(rs.field("Pass"))};
}

void saveFirstAccount(Database& db, const Account& account)
{
    RecordSet rs(db, "Account", "*", "ORDER BY rowid LIMIT 1");
    // An empty table gets a new row, which update() below then inserts rather than updates.
    if (rs.eof())
        rs.addNew();
    rs.assign("User", account.user);
    rs.assign("Pass", account.pass);
    rs.update();
    rs.close();
}

int markOldFiles(Database& db, const std::string& timeDiff)
{
    double minutes = 0;
    const char* begin = timeDiff.data();
    const char* end = begin + timeDiff.size();
    // Only spaces are trimmed; a tab, like any other stray character, makes the text fail below.
    while (begin < end && *begin == ' ')
        ++begin;
    while (end > begin && end[-1] == ' ')
        --end;
    auto [ptr, ec] = std::from_chars(begin, end, minutes);
    // The whole text must be a number: "30" passes and "30m" throws. "inf" and "nan" parse, but
    // isfinite rejects them.
    if (ec != std::errc() || ptr != end || !std::isfinite(minutes))
        throw RuntimeError("the freshness time \"" + timeDiff + "\" is not a number");
    // The clamp keeps the minute arithmetic below within 64-bit range.
    minutes = std::clamp(minutes, -1e9, 1e9);
    // DateDiff('n', UpdateTime, now) >= minutes holds exactly for the rows fetched before the
    // start of the minute `ceil(minutes) - 1` minutes back. That bound lets the partial index
    // over fresh rows find them without reading every row; DateDiff stays the judge.
    const std::int64_t whole = static_cast<std::int64_t>(std::ceil(minutes));
    const std::int64_t now = db.clockNow().seconds();
    const std::int64_t nowMinute = now / 60 - (now % 60 < 0 ? 1 : 0);
    // For example, minutes 30 at 12:34:20: nowMinute is 12:34, whole is 30, and the bound is 12:34
    // minus 29 minutes, 12:05:00. DateDiff('n') >= 30 holds exactly when UpdateTime falls before
    // 12:05:00. A fractional 29.5 gives whole 30 and the same rows, since DateDiff is a whole
    // number.
    const std::string bound = DateTime::fromSeconds((nowMinute - whole + 1) * 60).text();
    // A row whose UpdateTime cannot be read gets a null DateDiff and is never marked old.
    return db.execute("UPDATE AVCmdFiles SET IsNew = 0 WHERE IsNew <> 0 AND UpdateTime < ? "
                      "AND DateDiff('n', UpdateTime, Now()) >= ?",
                      {bound, minutes});
}

namespace {
// rowid comes first so it fills Row::rowid: f[0] is AVCmd through f[9] IsNew.
constexpr const char* kCacheColumns = "rowid, AVCmd, RetDate, AVCmdCopy, RetDateCopy, FileName, CreateTime, "
                                      "UpdateTime, LastQueryTime, QueryTime, IsNew";
} // namespace

std::optional<CacheRow> firstCachedCommand(Database& db, const std::string& avCmd, const std::string& avCmdCopy,
                                           const std::string& retDate)
{
    // The guard on ?2 keeps an empty copy from matching every row that has no copy. Among the
    // matches, the lowest rowid wins.
    const Rows rows = db.query(
        std::string("SELECT ") + kCacheColumns +
            " FROM AVCmdFiles WHERE (AVCmd = ?1 COLLATE NOCASE OR (AVCmdCopy = ?2 COLLATE NOCASE AND ?2 <> '')) "
            "AND RetDate = ?3 COLLATE NOCASE "
            "ORDER BY rowid LIMIT 1",
        {avCmd, avCmdCopy, retDate});
    if (rows.rows.empty())
        return std::nullopt;
    const Row& r = rows.rows.front();
    const auto& f = r.fields;
    // queryTime and isNew come from QueryTime and IsNew, read as numbers; an unreadable value
    // counts as 0.
    return CacheRow{r.rowid,    text(f[0]), text(f[1]), text(f[2]),   text(f[3]),  text(f[4]),
                    text(f[5]), text(f[6]), text(f[7]), number(f[8]), number(f[9])};
}

void markCachedRowUsed(Database& db, std::int64_t rowid, const std::string& avCmdCopy, const std::string& now)
{
    // A null QueryTime counts as 0, so the first use stores 1.
    db.execute("UPDATE AVCmdFiles SET AVCmdCopy = ?, LastQueryTime = ?, QueryTime = IFNULL(QueryTime, 0) + 1 "
               "WHERE rowid = ?",
               {avCmdCopy, now, rowid});
}

void markCachedRowRefreshed(Database& db, std::int64_t rowid, const std::string& avCmdCopy, const std::string& now)
{
    // ?2 is used twice; the values bind by position, so now goes to both UpdateTime and
    // LastQueryTime and rowid to ?3.
    db.execute("UPDATE AVCmdFiles SET AVCmdCopy = ?, UpdateTime = ?2, LastQueryTime = ?2, "
               "QueryTime = IFNULL(QueryTime, 0) + 1, IsNew = 1 WHERE rowid = ?3",
               {avCmdCopy, now, rowid});
}

void addCachedRow(Database& db, const CacheRow& row)
{
    db.execute("INSERT INTO AVCmdFiles (AVCmd, RetDate, AVCmdCopy, RetDateCopy, FileName, CreateTime, UpdateTime, "
               "LastQueryTime, QueryTime, IsNew) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
               {row.avCmd, row.retDate, row.avCmdCopy, row.retDateCopy, row.fileName, row.createTime, row.updateTime,
                row.lastQueryTime, row.queryTime, row.isNew});
}

bool cacheFileNameUsed(Database& db, const std::string& fileName)
{
    // An exact comparison, with case counted.
    return db.queryValue("SELECT 1 FROM AVCmdFiles WHERE FileName = ? LIMIT 1", {fileName}).has_value();
}

void clearRooms(Database& db)
{
    db.execute("DELETE FROM Room");
}

void insertRoom(Database& db, const std::string& room, const std::string& num)
{
    // A room inserted this way gets the discount text "0".
    insertRoom(db, room, "0", num);
}

void insertRoom(Database& db, const std::string& room, const std::string& agio, const std::string& num)
{
    db.execute("INSERT INTO Room (Room, Agio, Num) VALUES (?, ?, ?)", {room, agio, num});
}

void insertRooms(Database& db, const std::vector<RoomRow>& rows)
{
    if (rows.empty())
        return;
    // All rows go in one INSERT with one value group per row; the statement text, and so its cache
    // entry, differs with the row count.
    std::string sql = "INSERT INTO Room (Room, Agio, Num) VALUES (?, ?, ?)";
    std::vector<SqlValue> params;
    params.reserve(rows.size() * 3);
    for (size_t i = 0; i < rows.size(); ++i) {
        if (i > 0)
            sql += ", (?, ?, ?)";
        params.emplace_back(rows[i].room);
        params.emplace_back(rows[i].agio);
        params.emplace_back(rows[i].num);
    }
    db.execute(sql, params);
}

// Accepts surrounding blanks or tabs, an optional sign, digits and at most one decimal point;
// anything else, an exponent included, gives 0. For example, " 8.5 " gives 8.5, "-3" gives -3,
// ".5" gives 0.5, while "7x", "+" and "" give 0.
double agioOrderValue(std::string_view agio)
{
    size_t i = 0;
    auto blank = [&](size_t at) { return at < agio.size() && (agio[at] == ' ' || agio[at] == '\t'); };
    auto digit = [&](size_t at) { return at < agio.size() && agio[at] >= '0' && agio[at] <= '9'; };
    while (blank(i))
        ++i;
    const size_t start = i;
    if (i < agio.size() && (agio[i] == '+' || agio[i] == '-'))
        ++i;
    size_t digits = 0;
    while (digit(i)) {
        ++i;
        ++digits;
    }
    if (i < agio.size() && agio[i] == '.') {
        ++i;
        while (digit(i)) {
            ++i;
            ++digits;
        }
    }
    const size_t end = i;
    while (blank(i))
        ++i;
    // No digit at all ("", "+", ".") or trailing text after the number reads as 0.
    if (digits == 0 || i != agio.size())
        return 0;
    // from_chars takes no leading '+'; the sign is applied here.
    std::string_view number = agio.substr(start, end - start);
    const bool negative = number.front() == '-';
    if (number.front() == '+' || number.front() == '-')
        number.remove_prefix(1);
    double value = 0;
    std::from_chars(number.data(), number.data() + number.size(), value);
    return negative ? -value : value;
}

std::vector<RoomRow> roomsByAgio(Database& db)
{
    // The column holds text, so the numeric order is applied here rather than by the engine,
    // which would compare texts ("10" before "8.5" only by accident of the first digit) or
    // read a number out of the front of any text (CAST('7x' AS REAL) is 7).
    const Rows rows = db.query("SELECT Room, Agio, Num FROM Room ORDER BY rowid");
    std::vector<RoomRow> result;
    std::vector<double> values;
    result.reserve(rows.rows.size());
    for (const Row& r : rows.rows)
        result.push_back(RoomRow{text(r.fields[0]), text(r.fields[1]), text(r.fields[2])});
    std::vector<size_t> order(result.size());
    for (size_t i = 0; i < order.size(); ++i) {
        order[i] = i;
        values.push_back(agioOrderValue(result[i].agio));
    }
    // A descending stable sort, so equal values keep their rowid order. For example, "10", "x",
    // "8.5", "-1" come out as 10, 8.5, x, -1, since "x" counts as 0.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return values[a] > values[b]; });
    std::vector<RoomRow> sorted;
    sorted.reserve(result.size());
    for (size_t i : order)
        sorted.push_back(std::move(result[i]));
    return sorted;
}

std::optional<std::string> lookupDiscount(Database& db, const std::string& flight, const std::string& room)
{
    // No row gives nullopt; a row with a null or empty Content gives "".
    auto value = db.queryValue(
        "SELECT Content FROM Info WHERE Flight = ? COLLATE NOCASE AND Room = ? COLLATE NOCASE ORDER BY rowid LIMIT 1",
        {flight, room});
    if (!value)
        return std::nullopt;
    return text(*value);
}

namespace {
// The statement must select exactly three columns, in the order Flight, Room, Content.
std::vector<InfoRow> infoRows(Database& db, const char* sql)
{
    const Rows rows = db.query(sql);
    std::vector<InfoRow> result;
    result.reserve(rows.rows.size());
    for (const Row& r : rows.rows)
        result.push_back(InfoRow{text(r.fields[0]), text(r.fields[1]), text(r.fields[2])});
    return result;
}
} // namespace

std::vector<InfoRow> allDiscounts(Database& db)
{
    return infoRows(db, "SELECT Flight, Room, Content FROM Info ORDER BY rowid");
}

std::vector<InfoRow> discountsByFlightRoom(Database& db)
{
    // The order is the engine's comparison of the stored values, not the NOCASE order used for
    // lookups.
    return infoRows(db, "SELECT Flight, Room, Content FROM Info ORDER BY Flight, Room");
}

std::vector<LoginServerRow> loginServers(Database& db)
{
    const Rows rows = db.query("SELECT Id, LoginServer, Selected FROM LoginServer ORDER BY rowid");
    std::vector<LoginServerRow> result;
    for (const Row& r : rows.rows)
        result.push_back(LoginServerRow{number(r.fields[0]), text(r.fields[1]), number(r.fields[2]) != 0});
    return result;
}

std::optional<std::string> selectedLoginServer(Database& db)
{
    // When several rows are selected, the lowest rowid wins.
    auto value = db.queryValue("SELECT LoginServer FROM LoginServer WHERE Selected <> 0 ORDER BY rowid LIMIT 1");
    if (!value)
        return std::nullopt;
    return text(*value);
}

void selectLoginServer(Database& db, std::int64_t id)
{
    // One statement sets Selected to 1 on the row with the given Id and to 0 on all others. An
    // unknown id clears every row, and a row whose Id is null gets null.
    db.execute("UPDATE LoginServer SET Selected = (Id = ?)", {id});
}

} // namespace yandrel::tables
