#include "convert/ReplaceInTurn.h"

#include <gtest/gtest.h>

#include <random>

#include "platform/Text.h"

namespace yandrel {
namespace {

std::string literally(std::string_view text, const std::vector<TextReplacement>& steps)
{
    std::string current(text);
    for (const TextReplacement& step : steps)
        current = replaceAll(current, step.value, step.with);
    return current;
}

// Cases where one step changes what a later step finds; each must come out as done literally.
TEST(ReplaceInTurn, LaterStepsSeeWhatEarlierStepsLeft)
{
    struct Case {
        const char* what;
        std::string text;
        std::vector<std::pair<std::string, std::string>> steps;
    };
    const Case cases[] = {
        {"an earlier step forms a later value across its edge",
         ">  a>\n b<>  a>b<",
         {{">\n b<", ">b<"}, {">  a>b<", ">a>b<"}}},
        {"a value inside a larger match is replaced first",
         "<I x><I x>9<BR>12\r\n<I x>9<BR>12\r\n",
         {{"<I x>9<BR>12", "9<BR>12"}, {"<I x><I x>9<BR>12", "9<BR>12"}}},
        {"a repeated value finds the occurrence a step in between formed",
         "x> y<\r\n> > y<",
         {{"> y<", ">y<"}, {"> >y<", ">>y<"}, {"> y<", ">y<"}}},
        {"a deletion joins its neighbours into a later value",
         "<IN<I 1>PUT\n<INPUT\n",
         {{"<I 1>", ""}, {"<INPUT", "I"}}},
        {"a replacement holding a line feed runs over the whole text", "ab\nab\n", {{"ab", "a\nb"}, {"b\na", "-"}}},
        {"steps that change nothing are dropped", "abc", {{"b", "b"}, {"", "x"}, {"c", "d"}}},
        {"a replacement completes a row end tag with the text after it",
         "<a></T<b>R></TR>x",
         {{"<b>", ""}, {"<a></TR>", "<a>"}}},
        {"a value reaches into a row end tag", "<a>1</TR><a>1</TR>", {{"1</", "2<"}, {"<a>2<TR>", "-"}}},
    };
    for (const Case& c : cases) {
        std::vector<TextReplacement> steps;
        for (const auto& [value, with] : c.steps)
            steps.push_back({value, with});
        EXPECT_EQ(ReplaceInTurn(c.text, steps, {{"\n"}, {"<"}}), literally(c.text, steps)) << c.what;
    }
}

// Random texts over a small alphabet of page-like pieces, with steps taken from the text (so
// they occur, overlap and nest) and replacements that keep, move or drop the piece ends. Four
// families of steps: ones that stay within a line, ones that end at their only "<", ones that
// end at their only row end tag (all three can be rewritten piece by piece), and unrestricted
// ones (run over the whole text).
TEST(ReplaceInTurn, EqualsTheLiteralRunOnRandomTexts)
{
    const std::vector<std::string> pieces = {"<",    ">",   " ",     "\r\n",  "\n",  "a",  "b", "9",    "\r\n9",
                                             "<BR>", "<I ", "</TR>", "</tr>", "</T", "R>", "x", "\n <I"};
    const std::vector<PieceEnds> cuts = {{"</TR>", "</tr>"}, {"\n"}, {"<"}};
    std::mt19937 random(20260101);
    auto pick = [&](size_t n) { return static_cast<size_t>(random() % n); };
    auto squeeze = [](const std::string& value) {
        std::string with;
        for (char c : value)
            if (c != ' ' && c != '\r' && c != '\n')
                with += c;
        return with;
    };
    // A value ending just after an occurrence of `end`, starting after the one before it.
    auto endingAt = [&](const std::string& text, const std::string& end, std::string& value) {
        const size_t at = text.find(end, pick(text.size()));
        if (at == std::string::npos)
            return false;
        const size_t before = at == 0 ? std::string::npos : text.rfind(end, at - 1);
        const size_t from = before == std::string::npos ? 0 : before + end.size();
        const size_t start = from + pick(at - from + 1);
        value = text.substr(start, at + end.size() - start);
        return true;
    };
    for (int round = 0; round < 40000; ++round) {
        const int family = round % 5;
        std::string text;
        const size_t count = 1 + pick(40);
        for (size_t i = 0; i < count; ++i)
            text += pieces[pick(pieces.size())];
        std::vector<std::string> storage;
        const size_t stepCount = 1 + pick(8);
        for (size_t i = 0; i < stepCount; ++i) {
            std::string value;
            std::string with;
            if (family == 1) { // a value ending at its only "<", replaced by a text of that kind
                if (!endingAt(text, "<", value))
                    continue;
                with = pick(2) ? squeeze(value.substr(0, value.size() - 1)) + "<" : ">b<";
            } else if (family == 2) { // a value ending at its only row end tag
                if (!endingAt(text, pick(2) ? "</TR>" : "</tr>", value))
                    continue;
                switch (pick(3)) {
                case 0:
                    with = "<x" + value.substr(value.size() - 5);
                    break;
                case 1:
                    with = squeeze(value);
                    break;
                default:
                    with = "<a>" + value.substr(pick(value.size()));
                    break;
                }
            } else {
                // Family 4: values that start at a "<", as the radio button rule's do, and may
                // run over line ends.
                const size_t start = family == 4 ? text.find('<', pick(text.size())) : pick(text.size());
                if (start == std::string::npos)
                    continue;
                const size_t length = 1 + pick(std::min<size_t>(12, text.size() - start));
                value = text.substr(start, length);
                if (family == 0 && value.find('\n') != std::string::npos)
                    value = squeeze(value);
                switch (pick(4)) {
                case 0:
                    with = squeeze(value);
                    break;
                case 1:
                    with = "";
                    break;
                case 2:
                    with = value.size() > 1 ? value.substr(1) : value;
                    break;
                default:
                    with = pieces[pick(pieces.size())] + pieces[pick(pieces.size())];
                    break;
                }
                if (family == 0)
                    with = squeeze(with);
            }
            storage.push_back(std::move(value));
            storage.push_back(std::move(with));
        }
        std::vector<TextReplacement> steps;
        for (size_t i = 0; i + 1 < storage.size(); i += 2)
            steps.push_back({storage[i], storage[i + 1]});
        ASSERT_EQ(ReplaceInTurn(text, steps, cuts), literally(text, steps))
            << "round " << round << " family " << family;
    }
}

} // namespace
} // namespace yandrel
