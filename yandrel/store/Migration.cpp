/*
 * Replaces three fixed indexes with NOCASE ones on files that still carry the case-sensitive ones.
 * An index is changed only when its table exists and its stored CREATE text lacks NOCASE. Each
 * index is dropped and rebuilt in its own transaction; a failure rolls back just that index, and
 * the loop goes on to the next.
 */
#include "store/Migration.h"

#include <exception>

namespace yandrel {
namespace {

struct CaseInsensitiveIndex {
    const char* name;
    const char* table;
    const char* columns;
};

// Names and column lists are pasted into the CREATE INDEX text, so they must stay valid SQL.
constexpr CaseInsensitiveIndex kIndexes[] = {
    {"AVCmdFilesByCmd", "AVCmdFiles", "AVCmd COLLATE NOCASE, RetDate COLLATE NOCASE"},
    {"AVCmdFilesByCopy", "AVCmdFiles", "AVCmdCopy COLLATE NOCASE, RetDate COLLATE NOCASE"},
    {"InfoByFlightRoom", "Info", "Flight COLLATE NOCASE, Room COLLATE NOCASE"},
};

bool hasTable(Database& db, const char* table)
{
    return db.queryValue("SELECT 1 FROM sqlite_schema WHERE type = 'table' AND name = ?", {std::string(table)})
        .has_value();
}

bool isCaseInsensitive(Database& db, const char* index)
{
    const auto sql =
        db.queryValue("SELECT sql FROM sqlite_schema WHERE type = 'index' AND name = ?", {std::string(index)});
    // The check is a substring search on the stored CREATE statement. An index with no stored
    // statement counts as not case-insensitive, so it is created below.
    return sql && sql->has_value() && (*sql)->find("NOCASE") != std::string::npos;
}

} // namespace

void upgradeSchema(Database& db)
{
    for (const CaseInsensitiveIndex& index : kIndexes) {
        try {
            if (!hasTable(db, index.table) || isCaseInsensitive(db, index.name))
                continue;
            db.begin();
            // IF EXISTS lets an index that was never made simply be created.
            db.execute(std::string("DROP INDEX IF EXISTS ") + index.name);
            db.execute(std::string("CREATE INDEX ") + index.name + " ON " + index.table + " (" + index.columns + ")");
            db.commit();
        } catch (const std::exception&) {
            db.rollback(); // the file stays as it was
        }
    }
}

} // namespace yandrel
