#pragma once

#include <string>

namespace nuvomend {

// The transfer states a transfer reports while it runs, with the status bar text of each.
enum TransferState : int {
    kStateNone = 0,
    kStateResolving = 1,
    kStateResolved = 2,
    kStateConnecting = 3,
    kStateConnected = 4,
    kStateRequesting = 5,
    kStateRequestSent = 6,
    kStateReceiving = 7,
    kStateResponseReceived = 8,
    kStateDisconnecting = 9,
    kStateDisconnected = 10,
    kStateError = 11,
    kStateCompleted = 12,
};

// "Unknown state: N" for any number outside 0 to 12.
std::string stateText(int state);

} // namespace nuvomend
