/*
 * Builds a form body by passing each name and value through three steps. crlfLines normalises line
 * breaks, then the text is converted to the charset charsetNamed picks (toGbk for GBK, which falls
 * back to numeric references), and appendEncoded percent-encodes the bytes. urlencodeForm joins
 * the entries with '&' in their given order, duplicates included, and returns an empty body when
 * there are no entries.
 */
#include "browser/FormEncoding.h"

#include <algorithm>
#include <cctype>

#include "platform/Encoding.h"
#include "platform/Text.h"

namespace yandrel {

namespace {

enum class Charset { Utf8, Gbk, Gb18030 };

Charset charsetNamed(std::string_view name)
{
    if (equalsIgnoreCase(name, "gb18030"))
        return Charset::Gb18030;
    for (const char* label : {"gbk", "gb2312", "gb_2312", "gb_2312-80", "chinese", "csgb2312", "x-gbk"})
        if (equalsIgnoreCase(name, label))
            return Charset::Gbk;
    // Any other name, an empty one included, gives UTF-8, and the text is left as it came.
    return Charset::Utf8;
}

// Length of the UTF-8 sequence that starts with `lead` (1 for a stray byte).
size_t sequenceLength(unsigned char lead)
{
    if (lead >= 0xF0)
        return 4;
    if (lead >= 0xE0)
        return 3;
    if (lead >= 0xC0)
        return 2;
    // A continuation byte from 0x80 to 0xBF also gives 1, so toGbk copies it alone.
    return 1;
}

unsigned codePoint(std::string_view seq)
{
    const auto b = [&](size_t i) { return static_cast<unsigned char>(seq[i]); };
    switch (seq.size()) {
    case 2:
        return (b(0) & 0x1Fu) << 6 | (b(1) & 0x3Fu);
    case 3:
        return (b(0) & 0x0Fu) << 12 | (b(1) & 0x3Fu) << 6 | (b(2) & 0x3Fu);
    case 4:
        return (b(0) & 0x07u) << 18 | (b(1) & 0x3Fu) << 12 | (b(2) & 0x3Fu) << 6 | (b(3) & 0x3Fu);
    default:
        return b(0);
    }
}

// GBK is GB18030 without its four-byte sequences; the euro sign is GBK's single byte 0x80.
std::string toGbk(std::string_view utf8)
{
    std::string out;
    for (size_t at = 0; at < utf8.size();) {
        // Clipped to the bytes left, so a sequence cut off at the end never reads past the input.
        const size_t n = std::min(sequenceLength(static_cast<unsigned char>(utf8[at])), utf8.size() - at);
        const std::string_view seq = utf8.substr(at, n);
        at += n;
        if (n == 1) {
            out += seq;
            continue;
        }
        // For the euro sign's bytes E2 82 AC: 0x2 << 12 | 0x02 << 6 | 0x2C = 0x20AC.
        const unsigned cp = codePoint(seq);
        if (cp == 0x20AC) {
            out += '\x80';
            continue;
        }
        const std::string gb = utf8ToGb18030(seq);
        // A character without a two-byte GB18030 form becomes a decimal reference: U+1F600 becomes
        // "&#128512;", which appendEncoded then writes as "%26%23128512%3B".
        out += gb.size() == 2 ? gb : "&#" + std::to_string(cp) + ";";
    }
    return out;
}

std::string crlfLines(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            out += "\r\n";
            // A CR LF pair counts as one break and a lone CR or LF as one break too, so "a\r\rb"
            // gives two.
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

void appendEncoded(std::string& out, std::string_view text, Charset charset)
{
    const std::string lines = crlfLines(text);
    const std::string bytes = charset == Charset::Gbk       ? toGbk(lines)
                              : charset == Charset::Gb18030 ? utf8ToGb18030(lines)
                                                            : lines;
    static const char* const hex = "0123456789ABCDEF";
    for (unsigned char c : bytes) {
        // Here '~' is encoded and '*' is not, the reverse of percentEncode; "a b&c" becomes
        // "a+b%26c".
        if (std::isalnum(c) || c == '*' || c == '-' || c == '.' || c == '_') {
            out += static_cast<char>(c);
        } else if (c == ' ') {
            out += '+';
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 0xF];
        }
    }
}

} // namespace

std::string urlencodeForm(const std::vector<FormEntry>& entries, std::string_view charset)
{
    const Charset cs = charsetNamed(charset);
    std::string body;
    for (const auto& [name, value] : entries) {
        if (!body.empty())
            body += '&';
        appendEncoded(body, name, cs);
        body += '=';
        appendEncoded(body, value, cs);
    }
    return body;
}

} // namespace yandrel
