#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace nuvomend {

// The two words Yandrel hands over: where the update list is, and what to start when the
// agent closes the updater.
struct Arguments {
    std::string listAddress;
    std::string restartCommand;
};

// Either the arguments, or the message to show before the program ends.
struct ArgumentCheck {
    std::optional<Arguments> arguments;
    std::string refusal;
};

// The argument text as the launching program wrote it: the words after the program's own
// name, joined by single blanks. An empty word (two blanks in a row on the launcher's side)
// survives the join as two blanks, so the check below still refuses it.
std::string argumentText(int argc, const char* const* argv);

// The argument text must be exactly two words separated by one blank.
ArgumentCheck checkArguments(std::string_view text);

} // namespace nuvomend
