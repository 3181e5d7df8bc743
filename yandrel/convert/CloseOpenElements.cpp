/*
 * Appends the closers for a comment or a script that the filtered body leaves open.
 */
#include "convert/CloseOpenElements.h"

#include <cctype>
#include <string_view>

#include "platform/Text.h"

namespace yandrel {
namespace {

bool startsWithIgnoreCase(std::string_view text, size_t at, std::string_view part)
{
    return text.size() - at >= part.size() && equalsIgnoreCase(text.substr(at, part.size()), part);
}

// Where the last occurrence of `part` (case ignored) ends, or 0 when there is none. The first
// two characters of `part` are not letters.
size_t endOfLast(std::string_view text, std::string_view part)
{
    // Tries start positions from the last one that fits down to 0; a text shorter than part tries
    // none.
    for (size_t at = text.size() < part.size() ? 0 : text.size() - part.size() + 1; at-- > 0;)
        if (text[at] == part[0] && text[at + 1] == part[1] && startsWithIgnoreCase(text, at, part))
            return at + part.size();
    return 0;
}

bool opensScriptAfter(std::string_view text, size_t from)
{
    for (size_t at = text.find('<', from); at != std::string_view::npos; at = text.find('<', at + 1)) {
        // A character must follow "<script", hence at + 7 < size; the cheap 's' test, case folded
        // by | 0x20, skips most tags before the full compare.
        if (at + 7 >= text.size() || (text[at + 1] | 0x20) != 's' || !startsWithIgnoreCase(text, at, "<script"))
            continue;
        const auto next = static_cast<unsigned char>(text[at + 7]);
        if (next == '>' || std::isspace(next))
            return true;
    }
    return false;
}

} // namespace

void CloseOpenElements(std::string& text)
{
    // For "a<!--b" there is no "-->", so the search starts at 0, finds "<!--" and "-->" is
    // appended.
    if (text.find("<!--", endOfLast(text, "-->")) != std::string::npos)
        text += "-->";
    if (opensScriptAfter(text, endOfLast(text, "</script>")))
        text += "</script>";
}

} // namespace yandrel
