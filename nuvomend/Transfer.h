#pragma once

#include <string>

#include "nuvomend/ByteSink.h"

namespace nuvomend {

// Receives the state numbers (see StateText.h) while a transfer runs, on the thread that
// runs it.
class TransferObserver {
public:
    virtual ~TransferObserver() = default;
    virtual void stateChanged(int state) = 0;
};

struct TransferResult {
    bool ok = false;
    std::string error;       // why it failed, for the agent
    std::string contentType; // of the reply, when known
};

// Fetches one address whole. Synchronous: returns when the transfer has ended. Only the
// body of a successful (2xx) reply reaches the sink; any other status is an error and
// nothing is written.
class Transfer {
public:
    virtual ~Transfer() = default;
    virtual TransferResult fetch(const std::string& address, ByteSink& sink, TransferObserver& observer) = 0;
};

} // namespace nuvomend
