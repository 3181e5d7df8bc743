/*
 * Reads YANDREL_CRASH_AT once, on first use, into one lazily built Switch. queryStarted counts
 * queries and resets the point count. pass numbers each point, logs it, and raises SIGKILL when
 * the query and point counts equal the requested pair. While the switch is off, both calls return
 * at once.
 */
#include "platform/CrashPoints.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace yandrel::crashpoints {
namespace {

struct Switch {
    bool on = false;
    long query = 0; // the query and the point to stop at
    long point = 0;
    long queries = 0; // queries started so far, points passed in the last one
    long passed = 0;

    Switch()
    {
        const char* at = std::getenv("YANDREL_CRASH_AT");
        if (at == nullptr || *at == '\0')
            return;
        char* end = nullptr;
        query = std::strtol(at, &end, 10);
        // A value such as "3.5" stops at the fifth point of the third query. Without a '.' the
        // point stays 0, which pass never reaches because passed is at least 1 after its
        // increment.
        if (*end == '.')
            point = std::strtol(end + 1, &end, 10);
        on = true;
    }
};

Switch& theSwitch()
{
    static Switch s;
    return s;
}

} // namespace

void queryStarted()
{
    Switch& s = theSwitch();
    if (!s.on)
        return;
    ++s.queries;
    s.passed = 0;
}

void pass(std::string_view where, std::string_view detail)
{
    Switch& s = theSwitch();
    if (!s.on || s.queries == 0)
        return;
    ++s.passed;
    std::fprintf(stderr, "crash point %ld.%ld %.*s%s%.*s\n", s.queries, s.passed, static_cast<int>(where.size()),
                 where.data(), detail.empty() ? "" : " ", static_cast<int>(detail.size()), detail.data());
    // The line is flushed before the kill so the test sees every point that was passed, including
    // the last one.
    std::fflush(stderr);
    if (s.queries == s.query && s.passed == s.point)
        std::raise(SIGKILL);
}

} // namespace yandrel::crashpoints
