#pragma once

#include <string>
#include <vector>

namespace yandrel {

class Store;

// How many earlier commands the command field can step back through.
inline constexpr int kRecalledCommands = 50;

// The agent's earlier AV commands for recall in the command field, newest first, each once:
// read from the result cache's commands and their last query times, so they outlive the run.
// A cache that cannot be read gives a RuntimeError.
std::vector<std::string> recentCommands(const Store& store);

} // namespace yandrel
