#include "query/ResultCache.h"

#include "platform/Clock.h"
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
    if (!row || row->isNew != 1)
        return std::nullopt;
    tables::markCachedRowUsed(db, row->rowid, query.avCmdCopy, store_.clock().now().text());
    return row->fileName;
}

std::string ResultCache::recordAnswer(const QueryFields& query) const
{
    Database db = store_.service();
    const DateTime now = store_.clock().now();
    if (const auto row = tables::firstCachedCommand(db, query.avCmd, query.avCmdCopy, query.retDate)) {
        tables::markCachedRowRefreshed(db, row->rowid, query.avCmdCopy, now.text());
        return row->fileName;
    }
    DateTime named = now;
    while (tables::cacheFileNameUsed(db, named.digits14()))
        named = named.plusSeconds(1);
    tables::CacheRow row;
    row.avCmd = query.avCmd;
    row.retDate = query.retDate;
    row.avCmdCopy = query.avCmdCopy;
    row.retDateCopy = query.retDateCopy;
    row.fileName = named.digits14();
    row.createTime = row.updateTime = row.lastQueryTime = now.text();
    row.queryTime = 1;
    row.isNew = 1;
    tables::addCachedRow(db, row);
    return row.fileName;
}

std::optional<DateTime> ResultCache::fetchedAt(const std::string& fileName) const
{
    Database db = store_.service();
    const auto updateTime = tables::cachedRowUpdateTime(db, fileName);
    return updateTime ? DateTime::parse(*updateTime) : std::nullopt;
}

std::filesystem::path ResultCache::cachedPage(const std::string& fileName) const
{
    return folder_.path(std::string(kFolder) + "/" + fileName + ".htm");
}

} // namespace yandrel
