#include "convert/FilterC.h"

#include "browser/BrowserView.h"
#include "convert/ExtractReplace.h"
#include "convert/FilterRules.h"
#include "convert/ReplaceInTurn.h"
#include "convert/TrimTagText.h"
#include "platform/RegExp.h"
#include "platform/RuntimeError.h"
#include "platform/StepGuard.h"
#include "platform/Text.h"
#include "platform/TextFile.h"

namespace yandrel {
namespace {

constexpr std::string_view kResultFile = "regexp_result.htm";

std::string infoKey(std::string_view airline, std::string_view letter)
{
    std::string key(airline);
    key += '\0';
    key += letter;
    return key;
}

} // namespace

void FilterC::LoadInfoTable()
{
    std::vector<tables::InfoRow> rows;
    try {
        Database reference = store_.reference();
        rows = tables::allDiscounts(reference);
    } catch (const RuntimeError&) {
        return;
    }
    infoRows_ = std::move(rows);
    firstContent_.clear();
    firstContent_.reserve(infoRows_.size());
    for (const tables::InfoRow& row : infoRows_)
        firstContent_.emplace(infoKey(row.flight, row.room), row.content); // the first row wins
}

void FilterC::LoadClassFlags()
{
    classFlags_ = {{"F", 1}, {"R", 0}, {"C", 1}, {"J", 1}, {"Y", 1},
                   {"T", 0}, {"S", 0}, {"B", 0}, {"H", 0}, {"K", 0}};
}

bool FilterC::ShowsFare(std::string_view letter)
{
    if (letter == "Y")
        beforeY_ = false;
    for (const auto& [flagLetter, flag] : classFlags_)
        if (flagLetter == letter)
            return flag == 1;
    return beforeY_;
}

std::string FilterC::GetDiscountText(std::string_view airline, std::string_view letter) const
{
    const auto it = firstContent_.find(infoKey(airline, letter));
    if (it == firstContent_.end())
        return "未知";
    return it->second + "折";
}

std::string FilterC::GetAirlineCode(std::string_view row)
{
    const RegExp flightNumber(">([A-Z]{2}|\\d[A-Z])\\d+", false, false);
    std::string code;
    flightNumber.forEach(row, [&](const RegExpMatchView& m) { code = std::string(m.groups[0]); });
    return code;
}

std::string FilterC::RewriteAvRow(std::string_view row)
{
    const std::string airline = GetAirlineCode(row);
    if (airline.empty())
        return std::string(row);
    const RegExp classCell("<(TD|td)(.*?)>([A-Z])<(.*?)<(br|BR)>(\\d+|--)<(/TD|/td)>", true, false);
    const std::vector<RegExpMatch> cells = classCell.execute(row);
    std::string result(row);
    for (const RegExpMatch& cell : cells) {
        const auto& g = cell.subMatches;
        const std::string& letter = g[2];
        std::string rewritten = "<" + g[0] + g[1] + ">" + letter + "<" + g[3];
        if (ShowsFare(letter))
            rewritten += "<BR><Font size=2> " + g[5] + "</font></TD>";
        else
            rewritten += " <font size=2>" + GetDiscountText(airline, letter) + "</font></TD>";
        // A row holds a few dozen cells, so the plain replacement of every occurrence is cheap.
        result = replaceAll(result, cell.value, rewritten);
    }
    return result;
}

std::string FilterC::RewriteAvRows(std::string_view text)
{
    const RegExp availabilityRow("<(tr|TR) class=av_avinfo_info.*?</(tr|TR)>", true, false);
    std::vector<std::string_view> rows;
    availabilityRow.forEach(text, [&](const RegExpMatchView& m) { rows.push_back(m.value()); });

    // A rewritten row depends only on the row's text (BeforeY starts true for every row), so
    // equal rows share one rewrite, and the row state after it.
    struct Rewrite {
        std::string row;
        bool beforeY;
    };
    std::unordered_map<std::string_view, Rewrite> rewrites;
    std::vector<TextReplacement> steps;
    steps.reserve(rows.size());
    for (std::string_view row : rows) {
        auto it = rewrites.find(row);
        if (it == rewrites.end()) {
            beforeY_ = true;
            std::string rewritten = RewriteAvRow(row);
            it = rewrites.emplace(row, Rewrite{std::move(rewritten), beforeY_}).first;
        }
        beforeY_ = it->second.beforeY;
        steps.push_back({row, it->second.row});
    }
    return ReplaceInTurn(text, steps);
}

std::string FilterC::FilterBody(std::string text)
{
    const std::vector<FilterRule> rules = BuildFilterRules();
    RegExp engine;
    engine.setGlobal(true);
    engine.setIgnoreCase(true);
    for (int i = 0; i < kFilterRuleCount; ++i) {
        const FilterRule& rule = rules[static_cast<size_t>(i)];
        // A rule the engine rejects (or cannot finish) changes nothing.
        runStep([&] {
            switch (FilterRuleMode(rule.mode)) {
            case 1:
                engine.setPattern(rule.pattern);
                text = engine.replace(text, rule.replacement);
                break;
            case 2:
                text = ExtractReplace(text, rule.pattern, rule.replacement);
                break;
            default:
                break;
            }
        });
    }
    runStep([&] { text = TrimTagText(text); });
    runStep([&] { text = RewriteAvRows(text); });
    return text;
}

std::string FilterC::Filter(std::string body)
{
    LoadInfoTable();
    LoadClassFlags();
    return FilterBody(std::move(body));
}

void FilterC::WriteFilteredPage(const std::filesystem::path& path, std::string_view text,
                                std::string_view appendText)
{
    std::string page;
    page.reserve(text.size() + appendText.size() + 2);
    page.append(text);
    page.append(appendText);
    page.append("\r\n");
    textfile::write(path, page);
}

void FilterC::FilterPage(BrowserView& source, BrowserView& target, std::string_view appendText)
{
    LoadInfoTable();
    LoadClassFlags();
    std::string body;
    runStep([&] { body = source.bodyInnerHtml(); }); // no document or body: only the appended text
    const std::string text = FilterBody(std::move(body));
    const std::filesystem::path path = folder_.path(kResultFile);
    runStep([&] { WriteFilteredPage(path, text, appendText); });
    runStep([&] { target.navigate2(path.string()); });
    runStep([&] { target.zOrder(0); });
}

} // namespace yandrel
