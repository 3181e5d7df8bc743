/*
 * Opens the store's service database and reads at most kRecalledCommands commands from its tables.
 */
#include "query/CommandHistory.h"

#include "store/Database.h"
#include "store/Tables.h"

namespace yandrel {

std::vector<std::string> recentCommands(const Store& store)
{
    Database db = store.service();
    return tables::recentCommands(db, kRecalledCommands);
}

} // namespace yandrel
