#pragma once

#include <cstdint>
#include <string>

#include "session/SessionState.h"
#include "store/Database.h"

namespace yandrel {

// The rows of table LoginServer in data.MDB: the hosts of the maker's service, one of them
// selected. Each routine opens its own connection and closes it before it returns.

// Makes the row with Id `No` the selected one and every other row not selected, and sets
// ServiceHost to that row's host. Returns false, with the table and ServiceHost unchanged,
// when the table cannot be written or has no row with that Id: unselecting every row would
// leave the next start without a service host.
bool SelectLoginServer(const Store& store, SessionState& state, std::int16_t No);

// Host of the first selected row; empty text when no row is selected or the table cannot be read.
std::string GetLoginServerHost(const Store& store);

// Id of the first selected row, with its host written to `host`; -1 when there is none or
// the table cannot be read.
std::int16_t GetSelectedLoginServer(const Store& store, std::string& host);

} // namespace yandrel
