#pragma once

#include "store/Database.h"

namespace yandrel {

// Brings a delivered database written by an earlier build up to the current schema. Only
// indexes change, never a row: the indexes over the text the program compares without regard
// to letter case (the cache's commands and dates, the discounts' airline and class) become
// NOCASE indexes, so those comparisons keep using an index. A file that cannot be changed
// (read-only, locked) or lacks a table stays as it is: the comparisons work without the index.
void upgradeSchema(Database& db);

} // namespace yandrel
