#include "platform/Text.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace yandrel {
namespace {

char upper(char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// A rough rank of how common a byte is in the pages the program reads: markup and blanks
// most, lower-case letters and the letters of tag names next, digits and other capitals least.
constexpr std::array<unsigned char, 256> kPageFrequency = [] {
    std::array<unsigned char, 256> rank{};
    for (int c = 0; c < 256; ++c)
        rank[static_cast<size_t>(c)] = 2;
    for (int c = 'a'; c <= 'z'; ++c)
        rank[static_cast<size_t>(c)] = 3;
    for (int c = '0'; c <= '9'; ++c)
        rank[static_cast<size_t>(c)] = 1;
    for (int c = 'A'; c <= 'Z'; ++c)
        rank[static_cast<size_t>(c)] = 0;
    for (unsigned char c : {'T', 'D', 'R', 'B', 'A', 'F', 'O', 'N'})
        rank[c] = 3;
    for (unsigned char c : {'<', '>', '/', ' ', '=', '"', '\'', '\r', '\n', '\t'})
        rank[c] = 4;
    return rank;
}();

int pageFrequency(char c)
{
    return kPageFrequency[static_cast<unsigned char>(c)];
}

} // namespace

size_t findText(std::string_view text, std::string_view part, size_t from)
{
    if (from > text.size())
        return std::string_view::npos;
    if (part.empty())
        return from;
    if (part.size() > text.size() - from)
        return std::string_view::npos;
    const char* base = text.data();
    if (text.size() - from > 4096 && part.size() > 1) {
        // memmem skips ahead on pairs of bytes, but prepares a table on every call.
        const void* hit = memmem(base + from, text.size() - from, part.data(), part.size());
        return hit ? static_cast<size_t>(static_cast<const char*>(hit) - base) : std::string_view::npos;
    }
    // Short texts: jump with memchr to the byte of `part` that is least common in page text
    // (markup characters are everywhere, a class letter or a digit is not), then compare.
    size_t anchor = 0;
    for (size_t i = 1; i < part.size() && pageFrequency(part[anchor]) > 0; ++i)
        if (pageFrequency(part[i]) < pageFrequency(part[anchor]))
            anchor = i;
    const char key = part[anchor];
    const size_t n = part.size();
    const char* first = base + from + anchor;           // where the anchor of a hit at `from` lies
    const char* last = base + text.size() - n + anchor; // ... of a hit at the last position
    for (const char* p = first; p <= last; ++p) {
        p = static_cast<const char*>(std::memchr(p, key, static_cast<size_t>(last - p) + 1));
        if (p == nullptr)
            break;
        const char* start = p - anchor;
        if (start[0] == part[0] && std::memcmp(start, part.data(), n) == 0)
            return static_cast<size_t>(start - base);
    }
    return std::string_view::npos;
}

std::string replaceAll(std::string_view text, std::string_view from, std::string_view to)
{
    std::string out;
    if (!replaceAllInto(text, from, to, out))
        return std::string(text);
    return out;
}

bool replaceAllInto(std::string_view text, std::string_view from, std::string_view to, std::string& out)
{
    if (from.empty())
        return false;
    size_t hit = findText(text, from);
    if (hit == std::string_view::npos)
        return false;
    out.clear();
    out.reserve(text.size());
    size_t pos = 0;
    for (; hit != std::string_view::npos; hit = findText(text, from, pos)) {
        out.append(text.substr(pos, hit - pos));
        out.append(to);
        pos = hit + from.size();
    }
    out.append(text.substr(pos));
    return true;
}

std::string_view trimBlanks(std::string_view text)
{
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string upperAscii(std::string_view text)
{
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), upper);
    return out;
}

bool equalsIgnoreCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return upper(x) == upper(y); });
}

bool containsIgnoreCase(std::string_view text, std::string_view part)
{
    return upperAscii(text).find(upperAscii(part)) != std::string::npos;
}

} // namespace yandrel
