/*
 * Keeps the answer cache. Each lookup or record opens its own service-database connection and
 * finds the first row matching the query's command, command copy and return date. It then works
 * with that row's page in the Update folder. A lookup only returns a row marked fresh whose page
 * has at least one byte. Recording writes the page before it touches the row.
 */
#include "query/ResultCache.h"

#include <fstream>

#include "platform/AtomicFile.h"
#include "platform/Clock.h"
#include "platform/CrashPoints.h"
#include "platform/ProgramFolder.h"
#include "store/Database.h"
#include "store/Tables.h"

namespace yandrel {

void ResultCache::markOldFile(const std::string& timeDiff) const
{
    Database db = store_.service();
    tables::markOldFiles(db, timeDiff);
}

std::optional<std::string> ResultCache::answerFromCache(const QueryFields& query) const
{
    Database db = store_.service();
    const auto row = tables::firstCachedCommand(db, query.avCmd, query.avCmdCopy, query.retDate);
    // A missing row, a row whose isNew is not 1, or an absent or empty page sends the query to the
    // booking system, and the row stays as it was.
    if (!row || row->isNew != 1 || !pageReadable(row->fileName))
        return std::nullopt;
    tables::markCachedRowUsed(db, row->rowid, query.avCmdCopy, store_.clock().now().text());
    return row->fileName;
}

std::string ResultCache::recordAnswer(const QueryFields& query, const std::filesystem::path& page) const
{
    Database db = store_.service();
    const DateTime now = store_.clock().now();
    const auto found = tables::firstCachedCommand(db, query.avCmd, query.avCmdCopy, query.retDate);
    std::string fileName;
    if (found) {
        fileName = found->fileName;
    } else {
        DateTime named = now;
        // When the 14 digits of the present second are already a row's name, one second later is
        // tried, then the next, until an unused name is found.
        while (tables::cacheFileNameUsed(db, named.digits14()))
            named = named.plusSeconds(1);
        fileName = named.digits14();
    }
    // The page first, the row after: a row is never fresh while its page is missing or half
    // written, whenever the program stops. A page without its row (stopped in between) is
    // replaced by the next answer that takes its name.
    std::error_code existing;
    // A failure to create the folder is kept in the error code rather than thrown, so the copy
    // that follows is what meets a missing folder.
    std::filesystem::create_directories(folder_.path(kFolder), existing);
    copyFileReplacing(page, cachedPage(fileName));
    crashpoints::pass("cached page in place");
    if (found) {
        tables::markCachedRowRefreshed(db, found->rowid, query.avCmdCopy, now.text());
        return fileName;
    }
    tables::CacheRow row;
    row.avCmd = query.avCmd;
    row.retDate = query.retDate;
    row.avCmdCopy = query.avCmdCopy;
    row.retDateCopy = query.retDateCopy;
    row.fileName = fileName;
    row.createTime = row.updateTime = row.lastQueryTime = now.text();
    row.queryTime = 1;
    row.isNew = 1;
    tables::addCachedRow(db, row);
    return fileName;
}

bool ResultCache::pageReadable(const std::string& fileName) const
{
    std::ifstream in(cachedPage(fileName), std::ios::binary);
    char first = 0;
    // An empty file fails the one-byte read, so a page that exists but holds nothing counts as
    // unreadable.
    return in.is_open() && in.get(first).good();
}

std::filesystem::path ResultCache::cachedPage(const std::string& fileName) const
{
    return folder_.path(std::string(kFolder) + "/" + fileName + ".htm");
}

} // namespace yandrel
