#pragma once

#include <array>
#include <string>
#include <vector>

#include "store/Database.h"

namespace yandrel::testing {

// The discount table Info of a scratch program folder: filled with these rows only.
inline void fillInfo(const Store& store, const std::vector<std::array<const char*, 3>>& rows)
{
    Database db = store.reference();
    db.execute("DELETE FROM Info");
    for (const auto& r : rows)
        db.execute("INSERT INTO Info (Flight, Room, Content) VALUES (?, ?, ?)", {r[0], r[1], r[2]});
}

// Its rows as "Flight,Room,Content", ordered by Flight, Room.
inline std::vector<std::string> infoRows(const Store& store)
{
    Database db = store.reference();
    std::vector<std::string> out;
    for (const auto& row : db.query("SELECT Flight, Room, Content FROM Info ORDER BY Flight, Room").rows)
        out.push_back(row.fields[0].value_or("") + "," + row.fields[1].value_or("") + "," + row.fields[2].value_or(""));
    return out;
}

} // namespace yandrel::testing
