#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/ProgramFolder.h"
#include "store/Database.h"
#include "store/Tables.h"

namespace yandrel {

class BrowserView;

// The plan-C page filter: strips a loaded result page down to its availability table with the
// filter rules, puts each table row on one line and rewrites the class cells of every
// availability row to show either the class fare or the airline's discount for the class.
// Holds the discount rows (InfoRows), the class flags and the row state (BeforeY) that its
// operations share; FilterPage reloads the first two for every page.
class FilterC {
public:
    FilterC(const Store& store, const ProgramFolder& folder) : store_(store), folder_(folder) {}

    // Filters the body of `source` into regexp_result.htm in the program folder, followed by
    // `appendText` and CR LF, and shows that file in `target`, brought to the front. A step that
    // fails is skipped and the next one runs with the text as it was.
    void FilterPage(BrowserView& source, BrowserView& target, std::string_view appendText);

    // The text pipeline of FilterPage without views: reloads the discounts and the class flags,
    // applies the filter rules, closes a comment or script they left open (CloseOpenElements),
    // then TrimTagText and RewriteAvRows to a page body.
    std::string Filter(std::string body);

    // What regexp_result.htm holds for a filtered text: the text, the appended text, CR LF,
    // written as GB18030. Throws RuntimeError when the file cannot be written.
    static void WriteFilteredPage(const std::filesystem::path& path, std::string_view text,
                                  std::string_view appendText);

    // Reads table Info (data.MDB) into InfoRows, in stored order, with no limit on the number
    // of rows. An empty table leaves InfoRows empty; a table that cannot be read leaves the
    // rows of the last reload, so a database locked for a moment does not blank the discounts.
    void LoadInfoTable();
    // Fills ClassFlags: F, C, J, Y show the fare; R, T, S, B, H, K the discount.
    void LoadClassFlags();

    // Every availability row ("<TR class=av_avinfo_info" ... "</TR>" on one line) rewritten by
    // RewriteAvRow, every occurrence of each row replaced, one row after the other.
    std::string RewriteAvRows(std::string_view text);
    // The row with each class cell showing its seats and either its fare or the discount text.
    std::string RewriteAvRow(std::string_view row);
    // The airline of a row: the two characters between a ">" and the digits of the first
    // flight number (two capitals, or a digit and a capital); empty when there is none.
    static std::string GetAirlineCode(std::string_view row);
    // True when the class keeps its fare. Classes outside ClassFlags keep it before the row's
    // "Y" cell and show the discount from the "Y" cell on.
    bool ShowsFare(std::string_view letter);
    // The first InfoRows content for the airline and class followed by "折", or "未知".
    std::string GetDiscountText(std::string_view airline, std::string_view letter) const;

    const std::vector<tables::InfoRow>& infoRows() const { return infoRows_; }
    bool beforeY() const { return beforeY_; }
    void setBeforeY(bool beforeY) { beforeY_ = beforeY; }

private:
    // Runs the filter rules, CloseOpenElements, TrimTagText and RewriteAvRows, each skipped when
    // it fails.
    std::string FilterBody(std::string text);

    const Store& store_;
    const ProgramFolder& folder_;
    std::vector<tables::InfoRow> infoRows_;
    // Airline and class (joined by a NUL) to the content of the first matching InfoRows row: a
    // page has thousands of class cells, and InfoRows thousands of rows.
    std::unordered_map<std::string, std::string> firstContent_;
    std::vector<std::pair<std::string, int>> classFlags_;
    bool beforeY_ = false;
};

} // namespace yandrel
