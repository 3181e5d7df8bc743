#pragma once

// The statements the program runs, one named operation each, grouped by table. Every value
// is bound, never spliced. A missing row or table is a RuntimeError (or an empty result where
// the operation says so); callers decide whether to skip or stop.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "store/Database.h"

namespace yandrel::tables {

// --- Variable (Yandrel.MDB): named settings ---------------------------------------------
// The Content of the named row (nullopt when empty); throws RuntimeError when there is no row.
Field readVariable(Database& db, const std::string& name);
// Sets the Content of the named row; a missing row is not added. Returns the rows changed.
int updateVariable(Database& db, const std::string& name, const std::string& value);

// --- Account (Yandrel.MDB): the service account, first row only -------------------------
struct Account {
    std::string user;
    std::string pass;
};
std::optional<Account> readFirstAccount(Database& db);
// Changes the first row, or adds it when the table is empty; later rows stay as they are.
void saveFirstAccount(Database& db, const Account& account);

// --- AVCmdFiles (Yandrel.MDB): the result cache ------------------------------------------
struct CacheRow {
    std::int64_t rowid = 0;
    std::string avCmd, retDate, avCmdCopy, retDateCopy, fileName;
    std::string createTime, updateTime, lastQueryTime;
    std::int64_t queryTime = 0;
    std::int64_t isNew = 0;
};
// Marks every row fetched `timeDiff` or more minute boundaries ago as no longer fresh.
// `timeDiff` is the stored text; one that is not a number makes the statement fail.
int markOldFiles(Database& db, const std::string& timeDiff);
// The first row, in stored order, whose AVCmd equals `avCmd` or whose AVCmdCopy equals
// `avCmdCopy`, and whose RetDate equals `retDate` (empty matches empty only). An empty copy
// matches nothing: otherwise every command would find the first row stored without a copy
// and show another command's answer.
std::optional<CacheRow> firstCachedCommand(Database& db, const std::string& avCmd, const std::string& avCmdCopy,
                                           const std::string& retDate);
// The row answered another query: AVCmdCopy, LastQueryTime and QueryTime + 1.
void markCachedRowUsed(Database& db, std::int64_t rowid, const std::string& avCmdCopy, const std::string& now);
// The row's answer was fetched again: as above, plus UpdateTime and IsNew 1.
void markCachedRowRefreshed(Database& db, std::int64_t rowid, const std::string& avCmdCopy, const std::string& now);
// Adds a fresh row used once; its times are all `now`.
void addCachedRow(Database& db, const CacheRow& row);
bool cacheFileNameUsed(Database& db, const std::string& fileName);
// UpdateTime of the row named `fileName` (when its answer was fetched), nullopt without one.
std::optional<std::string> cachedRowUpdateTime(Database& db, const std::string& fileName);
// The distinct commands of the cache, most recently run first (by their latest LastQueryTime;
// equal times: the later row first), at most `limit`. Blank commands are left out.
std::vector<std::string> recentCommands(Database& db, int limit);

// --- Room (Yandrel.MDB): scratch table of the fare conversion ---------------------------
void clearRooms(Database& db);
void insertRoom(Database& db, const std::string& room, const std::string& num); // Agio "0"
// Inserts a row whose discount is already known ("0" when there is none).
void insertRoom(Database& db, const std::string& room, const std::string& agio, const std::string& num);
struct RoomRow {
    std::string room, agio, num;
};
// Adds the rows in order with one statement (a flight's classes).
void insertRooms(Database& db, const std::vector<RoomRow>& rows);
// Rows ordered by discount, highest first. The discount is a text (an Info Content or "0");
// it orders as the number it spells (10 before 8.5 before 7.5 before "0"), a text that is not
// a plain decimal number orders as 0, and rows of equal value keep the order they were added.
std::vector<RoomRow> roomsByAgio(Database& db);
// The number a discount text orders as: optional blanks, an optional sign, digits with an
// optional decimal point (or a point and digits), optional blanks; anything else is 0.
double agioOrderValue(std::string_view agio);

// --- Info (data.MDB): airline discounts ---------------------------------------------------
struct InfoRow {
    std::string flight, room, content;
};
// Content of the first row for the airline and class, nullopt when there is none.
std::optional<std::string> lookupDiscount(Database& db, const std::string& flight, const std::string& room);
std::vector<InfoRow> allDiscounts(Database& db);          // stored order
std::vector<InfoRow> discountsByFlightRoom(Database& db); // ordered by Flight, Room

// --- LoginServer (data.MDB): the service hosts -------------------------------------------
struct LoginServerRow {
    std::int64_t id = 0;
    std::string loginServer;
    bool selected = false;
};
std::vector<LoginServerRow> loginServers(Database& db);
// The host of the first selected row; nullopt when no row is selected.
std::optional<std::string> selectedLoginServer(Database& db);
// Marks the row with `id` selected and every other row not selected.
void selectLoginServer(Database& db, std::int64_t id);

} // namespace yandrel::tables
