/*
 * Maps a transfer state number to its status bar text; the array order follows the TransferState
 * numbers 0 to 12.
 */
#include "nuvomend/StateText.h"

#include <array>
#include <string_view>

namespace nuvomend {

std::string stateText(int state)
{
    static constexpr std::array<std::string_view, 13> texts = {
        "No state information is available.",
        "Looking up the IP address for the remote server.",
        "Found the IP address for the remote server.",
        "Connecting to the remote server.",
        "Connected to the remote server.",
        "Requesting information from the remote server.",
        "The request was sent successfully to the remote server.",
        "Receiving a response from the remote server.",
        "The response was received successfully from the remote server.",
        "Disconnecting from the remote server.",
        "Disconnected from the remote server.",
        "An error has occurred while communicating with the remote server.",
        "The request was completed, all data has been received.",
    };
    // A number such as 13 or -1 gets the fallback text with that number, so indexing never leaves
    // the array.
    if (state >= 0 && state < static_cast<int>(texts.size()))
        return std::string(texts[static_cast<size_t>(state)]);
    return "Unknown state: " + std::to_string(state);
}

} // namespace nuvomend
