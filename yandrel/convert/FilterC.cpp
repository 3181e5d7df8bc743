#include "convert/FilterC.h"

#include "browser/BrowserView.h"
#include "convert/CloseOpenElements.h"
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
    classFlags_ = {{"F", 1}, {"R", 0}, {"C", 1}, {"J", 1}, {"Y", 1}, {"T", 0}, {"S", 0}, {"B", 0}, {"H", 0}, {"K", 0}};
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
    struct Cell {
        std::string_view text, attributes, tag, letter, seats, fare; // groups 0, 1, 2, 3 and 5
    };
    std::vector<Cell> cells;
    classCell.forEach(row, [&](const RegExpMatchView& m) {
        cells.push_back({m.value(), m.groups[1], m.groups[0], m.groups[2], m.groups[3], m.groups[5]});
    });
    // Each cell is replaced everywhere in the row, one after the other; a row holds a few dozen
    // cells, so that is cheap. The buffers are reused from cell to cell.
    std::string result, next, rewritten;
    result.reserve(row.size() * 2);
    result.assign(row);
    for (const Cell& cell : cells) {
        rewritten.assign("<").append(cell.tag).append(cell.attributes).append(">").append(cell.letter).append("<");
        rewritten.append(cell.seats);
        if (ShowsFare(cell.letter))
            rewritten.append("<BR><Font size=2> ").append(cell.fare).append("</font></TD>");
        else
            rewritten.append(" <font size=2>").append(GetDiscountText(airline, cell.letter)).append("</font></TD>");
        // Usually the cell occurs once: then it is replaced where it stands.
        const size_t at = findText(result, cell.text);
        if (at == std::string::npos)
            continue;
        if (findText(result, cell.text, at + cell.text.size()) == std::string::npos)
            result.replace(at, cell.text.size(), rewritten);
        else if (replaceAllInto(result, cell.text, rewritten, next))
            result.swap(next);
    }
    return result;
}

std::string FilterC::RewriteAvRows(std::string_view text)
{
    const RegExp availabilityRow("<(tr|TR) class=av_avinfo_info.*?</(tr|TR)>", true, false);
    // A rewritten row depends only on the row's text (BeforeY starts true for every row), so
    // equal rows share one rewrite, and the row state after it.
    std::unordered_map<std::string_view, size_t> index;
    std::vector<RepeatedReplacement> replacements;
    std::uint32_t step = 0;
    availabilityRow.forEach(text, [&](const RegExpMatchView& m) {
        auto [it, added] = index.try_emplace(m.value(), replacements.size());
        if (added)
            replacements.push_back({m.value(), {}, {}});
        replacements[it->second].steps.push_back(step++);
    });
    std::vector<std::string> rewritten(replacements.size());
    std::vector<bool> beforeYAfter(replacements.size());
    size_t last = 0;
    for (size_t i = 0; i < replacements.size(); ++i) {
        beforeY_ = true;
        rewritten[i] = RewriteAvRow(replacements[i].value);
        beforeYAfter[i] = beforeY_;
        replacements[i].with = rewritten[i];
        if (replacements[i].steps.back() > replacements[last].steps.back())
            last = i;
    }
    if (!replacements.empty())
        beforeY_ = beforeYAfter[last]; // as after the last row, where the rows are done one by one
    // Each row ends at its first row end tag, and TrimTagText has put the whole table on one
    // line, so rows are kept apart by their end tags.
    return ReplaceInTurn(text, replacements, {{"</TR>", "</tr>"}, {"\n"}});
}

std::string FilterC::FilterBody(std::string text)
{
    const std::vector<FilterRule> rules = BuildFilterRules();
    RegExp engine;
    engine.setGlobal(true);
    engine.setIgnoreCase(true);
    std::string replaced; // the two buffers the rules write into in turn
    for (int i = 0; i < kFilterRuleCount; ++i) {
        const FilterRule& rule = rules[static_cast<size_t>(i)];
        // A rule the engine rejects (or cannot finish) changes nothing.
        runStep([&] {
            switch (FilterRuleMode(rule.mode)) {
            case 1:
                engine.setPattern(rule.pattern);
                if (engine.replaceInto(text, rule.replacement, replaced)) // most rules match nothing
                    text.swap(replaced);
                break;
            case 2:
                text = ExtractReplace(text, rule.pattern, rule.replacement);
                break;
            default:
                break;
            }
        });
    }
    // A comment or script left open by the rules would swallow the appended script.
    CloseOpenElements(text);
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

void FilterC::WriteFilteredPage(const std::filesystem::path& path, std::string_view text, std::string_view appendText)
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
