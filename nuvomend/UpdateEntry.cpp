/*
 * Turns one comma-separated line of the update list into an UpdateEntry. It checks that the file
 * name is one plain name and that the size is a non-negative decimal number. A fifth field is
 * kept, in lower case, only when it is 64 hex digits. Failures come back as an EntryParse carrying
 * a message instead of throwing.
 */
#include "nuvomend/UpdateEntry.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <vector>

#include "nuvomend/UpdateList.h"

namespace nuvomend {
namespace {

// A size is a plain non-negative decimal number ("1", "0.05", "2.", ".5", "1e3").
std::optional<double> parseMegabytes(std::string_view text)
{
    // The first-character test refuses signs, blanks and words such as "inf" or "nan", which
    // from_chars would otherwise accept.
    if (text.empty() || !(std::isdigit(static_cast<unsigned char>(text.front())) || text.front() == '.'))
        return std::nullopt;
    double value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be consumed, so "1.5M" is refused rather than read as 1.5.
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<std::string> parseDigest(std::string_view text)
{
    if (text.size() != 64)
        return std::nullopt;
    std::string hex;
    for (char c : text) {
        if (c >= 'A' && c <= 'F')
            c = static_cast<char>(c - 'A' + 'a');
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return std::nullopt;
        hex += c;
    }
    return hex;
}

} // namespace

std::string UpdateEntry::description() const
{
    return displayName + " with size of about " + size + "M " + " at " + address;
}

bool isSafeFileName(std::string_view name)
{
    if (name.empty() || name == "." || name == "..")
        return false;
    for (unsigned char c : name) {
        if (c == '/' || c == '\\' || c == ':' || c < 0x20 || c == 0x7f)
            return false;
    }
    return true;
}

std::string entryLabel(std::string_view line)
{
    const std::vector<std::string> fields = splitFields(line);
    // splitFields returns at least one field even for an empty line, so front() is always there.
    return fields.front().empty() ? std::string(line) : fields.front();
}

EntryParse parseEntry(std::string_view line)
{
    std::vector<std::string> fields = splitFields(line);
    if (fields.size() < 4)
        return {std::nullopt, "该行少于四个字段。"};
    UpdateEntry entry;
    entry.displayName = std::move(fields[0]);
    entry.fileName = std::move(fields[1]);
    entry.address = std::move(fields[2]);
    entry.size = std::move(fields[3]);
    if (!isSafeFileName(entry.fileName))
        return {std::nullopt, "文件名不能含有路径、盘符或“..”：" + entry.fileName};
    const std::optional<double> megabytes = parseMegabytes(entry.size);
    if (!megabytes)
        return {std::nullopt, "文件大小不是数字：" + entry.size};
    entry.megabytes = *megabytes;
    // Fields beyond the fourth are ignored, except that a fifth of exactly 64 hexadecimal
    // digits is the file's SHA-256.
    if (fields.size() > 4)
        entry.sha256 = parseDigest(fields[4]);
    return {std::move(entry), {}};
}

} // namespace nuvomend
