#include "nuvomend/StopSignals.h"

#include <atomic>
#include <csignal>
#include <unistd.h>

namespace nuvomend {
namespace {

// 0: no guard; > 0: guards standing. The signal that asked to stop, 0 for none.
std::atomic<int> guards{0};
std::atomic<int> requested{0};

// Runs on whatever thread the signal reaches. With no guard standing the program ends
// here; a guard that comes up at the same moment never starts its work, because entering
// one and this check are ordered through `guards`.
void onStop(int signal)
{
    int expected = 0;
    if (guards.compare_exchange_strong(expected, -1))
        ::_exit(128 + signal);
    int none = 0;
    requested.compare_exchange_strong(none, signal);
}

} // namespace

void installStopSignals()
{
    struct sigaction action {};
    action.sa_handler = onStop;
    sigemptyset(&action.sa_mask);
    for (int signal : {SIGTERM, SIGINT, SIGHUP})
        sigaddset(&action.sa_mask, signal);
    action.sa_flags = SA_RESTART;
    for (int signal : {SIGTERM, SIGINT, SIGHUP})
        sigaction(signal, &action, nullptr);
}

StopGuard::StopGuard()
{
    // -1 means the handler is ending the program: wait for it rather than start work.
    for (int count = guards.load();;) {
        if (count < 0) {
            ::pause();
            count = guards.load();
            continue;
        }
        if (guards.compare_exchange_weak(count, count + 1))
            break;
    }
}

StopGuard::~StopGuard()
{
    if (guards.fetch_sub(1) == 1 && requested.load() != 0) {
        // Any new signal from here on ends the program by itself.
        ::_exit(128 + requested.load());
    }
}

bool StopGuard::stopRequested() const
{
    return requested.load() != 0;
}

} // namespace nuvomend
