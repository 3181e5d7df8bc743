/*
 * Text helpers for reading the cells of the result page.
 */
#include "convert/CellText.h"

namespace yandrel {

std::string GetCellText(std::string_view line)
{
    const size_t end = line.find("</TD>");
    if (end == std::string_view::npos)
        return std::string(line);
    const size_t open = line.find('>');
    // In "<TD class=x>5</TD>", open is 11 and end is 13, so the one character at 12, "5", is
    // returned.
    if (open >= end)
        return std::string(line);
    return std::string(line.substr(open + 1, end - open - 1));
}

bool IsSeatCount(std::string_view cellText)
{
    if (cellText == "&gt;9")
        return true;
    return !cellText.empty() && cellText.front() >= '1' && cellText.front() <= '9';
}

std::string_view FirstCharacters(std::string_view text, size_t count)
{
    size_t pos = 0;
    // Each round steps past one lead byte and its continuation bytes; a text with fewer characters
    // ends the loop early.
    for (size_t n = 0; n < count && pos < text.size(); ++n) {
        ++pos;
        // Continuation bytes (10xxxxxx) belong to the character just started.
        while (pos < text.size() && (static_cast<unsigned char>(text[pos]) & 0xC0) == 0x80)
            ++pos;
    }
    return text.substr(0, pos);
}

} // namespace yandrel
