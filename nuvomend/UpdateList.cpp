/*
 * Splits the update list reply into entries that end in CR LF, and splits each entry into
 * comma-separated fields with blanks and tabs trimmed. It also explains in a message why a reply
 * cannot serve as a list, using excerpt() to shorten long text for that message.
 */
#include "nuvomend/UpdateList.h"

namespace nuvomend {
namespace {

std::string_view trimBlanks(std::string_view text)
{
    const auto isBlank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

bool isBlankText(std::string_view text)
{
    return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

// The start of a text for a message, cut at a character boundary.
std::string excerpt(std::string_view text)
{
    constexpr size_t kShown = 60;
    if (text.size() <= kShown)
        return std::string(text);
    size_t end = kShown;
    // Backs off over UTF-8 continuation bytes so that a character is never split. If byte 60
    // continues a character that began at byte 59, the cut falls at 59.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    return std::string(text.substr(0, end)) + "…";
}

} // namespace

std::string unusableListReason(std::string_view text)
{
    const size_t lastEnd = text.rfind("\r\n");
    if (lastEnd == std::string_view::npos) {
        if (isBlankText(text))
            return {};
        return "回复中没有以 CR LF 结尾的行，得不到任何条目：" + excerpt(text);
    }
    const std::string_view tail = text.substr(lastEnd + 2);
    if (!isBlankText(tail))
        return "回复的最后一行没有以 CR LF 结尾（回复可能不完整）：" + excerpt(tail);
    return {};
}

std::vector<std::string> splitEntries(std::string_view text)
{
    std::vector<std::string> entries;
    size_t start = 0;
    for (size_t end; (end = text.find("\r\n", start)) != std::string_view::npos; start = end + 2)
        entries.emplace_back(text.substr(start, end - start));
    return entries;
}

std::vector<std::string> splitFields(std::string_view line)
{
    std::vector<std::string> fields;
    size_t start = 0;
    for (;;) {
        const size_t comma = line.find(',', start);
        // "a, b,," gives four fields: "a", "b", "" and "". A line without a comma gives one field.
        fields.emplace_back(trimBlanks(line.substr(start, comma == std::string_view::npos ? comma : comma - start)));
        if (comma == std::string_view::npos)
            return fields;
        start = comma + 1;
    }
}

} // namespace nuvomend
