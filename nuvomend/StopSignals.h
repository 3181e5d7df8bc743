#pragma once

namespace nuvomend {

// SIGTERM, SIGINT and SIGHUP end the updater at once, as they would without a handler,
// except while a StopGuard stands: then the request is held, the guarded work sees it
// through stopRequested(), puts the program folder in order and the program ends when the
// guard goes away. Installed once by main(); without it the guard is inert.
void installStopSignals();

class StopGuard {
public:
    StopGuard();
    // Ends the program (exit status 128 + signal) when a stop was requested meanwhile.
    ~StopGuard();
    StopGuard(const StopGuard&) = delete;
    StopGuard& operator=(const StopGuard&) = delete;

    bool stopRequested() const;
};

} // namespace nuvomend
