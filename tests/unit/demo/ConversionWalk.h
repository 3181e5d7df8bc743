/*
 * Walks the lines of an availability page's body in order, as the fare conversion reads them, and
 * adds to problems each place where an expected marker or cell is missing or malformed. The public
 * constructor cuts the body out of a whole page, and fromBody takes a body already extracted. Both
 * split on carriage returns and hand the lines to the private constructor, which does the walk and
 * fills segments and flights as it goes. The walk stops at the first missing marker, so when
 * problems is not empty, flights may be partial.
 */
#pragma once

#include <regex>
#include <string>
#include <vector>

namespace yandrel::demo::testing {

// Reads an availability page the way the program's fare conversion does: line by line, by
// the same markers in the same order, checking at each step that the line it lands on is the
// one the conversion expects. A page that passes lines up with the conversion throughout.
struct ConversionWalk {
    // Set to 1 plus the number of lines carrying the second-segment marker, counted before the
    // walk starts.
    int segments = 0;
    std::vector<std::vector<std::string>> flights; // flight numbers per segment
    std::vector<std::string> problems;

    // Takes the text strictly between the '>' that closes the "<BODY" tag and the last "</BODY>",
    // then splits it into lines.
    static std::vector<std::string> bodyLines(const std::string& page)
    {
        const size_t open = page.find("<BODY");
        const size_t start = page.find('>', open) + 1;
        const size_t end = page.rfind("</BODY>");
        return splitLines(page.substr(start, end - start));
    }

    static std::string cellText(const std::string& line)
    {
        // Returns what lies between the first '>' and the first "</TD>", so "<TD
        // class=x>7</TD></TR>" gives "7". A line lacking either, or with "</TD>" first, comes back
        // whole for the callers' patterns to judge.
        const size_t gt = line.find('>');
        const size_t end = line.find("</TD>");
        if (gt == std::string::npos || end == std::string::npos || gt > end)
            return line;
        return line.substr(gt + 1, end - gt - 1);
    }

    static bool seatNotation(const std::string& text)
    {
        // Whole-text match of one digit 1 to 9, the escaped "&gt;9", "0" or "--". It is static, so
        // the regex is built once.
        static const std::regex seat(R"(^([1-9]|&gt;9|0|--)$)");
        return std::regex_match(text, seat);
    }

    // A whole page as served, or (fromBody) a body as the browser hands it back.
    explicit ConversionWalk(const std::string& page) : ConversionWalk(bodyLines(page), 0) {}
    static ConversionWalk fromBody(const std::string& body) { return ConversionWalk(splitLines(body), 0); }

    // Splits on "\r\n" or a lone '\r', never on a bare '\n'. The loop runs while pos <= size, so
    // empty text, or text ending in a separator, yields a final empty line. For "a\r\nb\rc" the
    // lines are a, b and c.
    static std::vector<std::string> splitLines(const std::string& text)
    {
        std::vector<std::string> lines;
        size_t pos = 0;
        while (pos <= text.size()) {
            size_t next = text.find('\r', pos);
            if (next == std::string::npos)
                next = text.size();
            lines.push_back(text.substr(pos, next - pos));
            pos = next + (text.compare(next, 2, "\r\n") == 0 ? 2 : 1);
        }
        return lines;
    }

private:
    ConversionWalk(const std::vector<std::string>& lines, int)
    {
        // Counts the flight1 and flight2 lines over the whole body first; these counts, not the
        // rows met on the way, fix how many flight blocks segments 1 and 2 must hold.
        int second = 0, f1 = 0, f2 = 0;
        for (const std::string& l : lines) {
            second += l.find("第二航段") != std::string::npos;
            f1 += l.find("flight1") != std::string::npos;
            f2 += l.find("flight2") != std::string::npos;
        }
        segments = 1 + second;
        size_t i = 0;
        auto has = [&](const char* marker) { return lines[i].find(marker) != std::string::npos; };
        // Moves i to the first line at or after i that carries marker, and also the second marker
        // if one is given. On failure it records a problem and leaves i at lines.size().
        auto until = [&](const char* marker, const char* also = nullptr) {
            for (; i < lines.size(); ++i)
                if (has(marker) && (also == nullptr || has(also)))
                    return true;
            problems.push_back(std::string("no line with ") + marker + (also ? std::string(" and ") + also : ""));
            return false;
        };
        // Segment 1's table is the first width=1172 line. i then moves past it, so segment 1's
        // head search starts after it.
        if (!until("width=1172"))
            return;
        ++i;
        int count = f1;
        for (int s = 1; s <= segments; ++s) {
            // Segment 1's table was already found; every later segment must pass another
            // width=1172 line before its colSpan=29 head line.
            bool sawTable = s == 1;
            for (; i < lines.size() && !has("colSpan=29"); ++i)
                sawTable = sawTable || has("width=1172");
            if (i == lines.size() || !sawTable) {
                problems.push_back("segment " + std::to_string(s) + " has no table head");
                return;
            }
            // The header row ends on the line holding both "<INPUT" and "</TR>"; the flight blocks
            // start after it.
            if (!until("<INPUT", "</TR>"))
                return;
            ++i;
            if (s == 2)
                count = f2;
            flights.emplace_back();
            const std::string radio = "flight" + std::to_string(s);
            // Each expected flight needs exactly one radio line for this segment between the block
            // start and the AirCompany.asp line. After that come the flight number on the next
            // line, a width=35 line within 8 lines, and 26 seat cells.
            for (int f = 0; f < count; ++f) {
                const size_t from = i;
                if (!until("AirCompany.asp"))
                    return;
                int radios = 0;
                for (size_t k = from; k < i; ++k)
                    radios +=
                        lines[k].find("type=radio") != std::string::npos && lines[k].find(radio) != std::string::npos;
                if (radios != 1)
                    problems.push_back("flight block without its one " + radio + " radio line");
                ++i;
                const std::string number = cellText(lines[i]);
                // The number is two letters or digits followed by 3 or 4 digits, and the two
                // characters right after the line's first '>' must equal its first two. For
                // example, "<TD>CA1234</TD>" passes.
                if (!std::regex_match(number, std::regex(R"(^[A-Z0-9]{2}\d{3,4}$)")) ||
                    lines[i].substr(lines[i].find('>') + 1, 2) != number.substr(0, 2))
                    problems.push_back("no flight number after the airline cell: " + lines[i]);
                flights.back().push_back(number);
                ++i;
                const size_t info = i;
                if (!until("width=35"))
                    return;
                // i - info counts the lines from just after the flight number up to the width=35
                // line.
                if (i - info > 8)
                    problems.push_back("width=35 cell far from the flight number");
                ++i;
                // The 26 lines after the width=35 line must each start with "<TD" and hold a seat
                // notation; the last of them must also carry "</TR>".
                for (int c = 0; c < 26; ++c, ++i) {
                    if (i >= lines.size() || !lines[i].starts_with("<TD") || !seatNotation(cellText(lines[i]))) {
                        problems.push_back("seat cell " + std::to_string(c) + " of " + number + " is " +
                                           (i < lines.size() ? lines[i] : "missing"));
                        return;
                    }
                }
                if (lines[i - 1].find("</TR>") == std::string::npos)
                    problems.push_back("flight row of " + number + " does not end with its last class cell");
            }
            // After the flight blocks, the fare label line must span ten columns. It must be
            // followed by 26 purely numeric fare cells, the last of which closes the table.
            if (!until("机票价格"))
                return;
            if (!has("colSpan=10"))
                problems.push_back("fare label cell does not span the ten flight columns");
            ++i;
            for (int c = 0; c < 26; ++c, ++i) {
                if (i >= lines.size() || !std::regex_match(cellText(lines[i]), std::regex(R"(^\d+$)"))) {
                    problems.push_back("fare cell " + std::to_string(c) + " is not a fare");
                    return;
                }
            }
            if (lines[i - 1].find("</TABLE>") == std::string::npos)
                problems.push_back("the fare row does not close its table");
        }
        // After every segment, the remark marker must sit on the line right after a bare "<TD>".
        if (!until("备注："))
            return;
        if (lines[i - 1] != "<TD>")
            problems.push_back("the remark does not open the page's last cell");
    }
};

} // namespace yandrel::demo::testing
