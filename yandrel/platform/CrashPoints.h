#pragma once

#include <string_view>

namespace yandrel::crashpoints {

// A switch for the crash test, off unless the environment asks for it. With
// YANDREL_CRASH_AT=<query>.<point> the program kills itself with SIGKILL, as a kill from
// outside or a power cut would stop it, when it reaches the given point of the given plan-A
// query (both counted from 1 since the program started). Points are passed where the query's
// road changes something that outlives the program: database statements, files renamed into
// place, and the steps of interception, answer, conversion and caching between them. While
// the switch is set, each point passed is written to stderr as "crash point <query>.<point>
// <where>", so that the test learns how many points a road has. Without the variable every
// call does nothing.

// An intercepted plan-A query begins: the points that follow count from 1 again.
void queryStarted();

// One point of the running query, named by `where` and, after a blank, `detail`. Points passed before the
// first query are not counted.
void pass(std::string_view where, std::string_view detail = {});

} // namespace yandrel::crashpoints
