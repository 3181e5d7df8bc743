/*
 * Checks the updater's command line as one text. argumentText rebuilds it from argv, and
 * checkArguments splits it, accepting only two non-empty words.
 */
#include "nuvomend/Arguments.h"

#include <vector>

#include "nuvomend/Messages.h"

namespace nuvomend {

std::string argumentText(int argc, const char* const* argv)
{
    std::string text;
    for (int i = 1; i < argc; ++i) {
        if (i > 1)
            text += ' ';
        text += argv[i];
    }
    return text;
}

ArgumentCheck checkArguments(std::string_view text)
{
    // No arguments at all get the missing-address message, not the bad-arguments one.
    if (text.empty())
        return {std::nullopt, std::string(messages::kUrlMissing)};
    // Split at every single blank, so two blanks in a row leave an empty piece and fail.
    std::vector<std::string_view> pieces;
    size_t start = 0;
    for (;;) {
        size_t blank = text.find(' ', start);
        pieces.push_back(text.substr(start, blank == std::string_view::npos ? std::string_view::npos : blank - start));
        if (blank == std::string_view::npos)
            break;
        start = blank + 1;
    }
    // "a  b" splits into "a", "" and "b", which is three pieces and is refused. A trailing blank
    // leaves an empty last piece and is refused too.
    if (pieces.size() != 2 || pieces[0].empty() || pieces[1].empty())
        return {std::nullopt, std::string(messages::kBadArguments)};
    return {Arguments{std::string(pieces[0]), std::string(pieces[1])}, {}};
}

} // namespace nuvomend
