#include "convert/FareTableConverter.h"

#include <string_view>

#include "convert/CellText.h"
#include "convert/FarePageHead.h"
#include "convert/RoomScratch.h"
#include "platform/StepGuard.h"
#include "platform/Text.h"
#include "platform/TextFile.h"

namespace yandrel {
namespace {

constexpr std::string_view kClassLetters = "ABDEGHIJKLMNOPQRSTUVWXZ";
constexpr const char* kCabins[] = {"头等舱", "公务舱", "经济舱"};

bool contains(std::string_view line, std::string_view marker)
{
    return line.find(marker) != std::string_view::npos;
}

// Thrown when the input ends inside a flight block or a fare row, where the page expects a
// fixed number of further lines: the conversion closes what it opened and ends the page.
struct InputEnded {};

// One run of the conversion: the input lines, the read position and the page written so far.
class Conversion {
public:
    Conversion(const std::vector<std::string>& input, std::vector<std::string>& page, RoomScratch& rooms)
        : in_(input), page_(page), rooms_(rooms)
    {
    }

    void run()
    {
        countingPass();
        try {
            pageTop();
            for (int segment = 1; segment <= segments_; ++segment)
                doSegment(segment);
            pageEnd();
        } catch (const InputEnded&) {
        }
        write("</BODY></HTML>");
    }

private:
    bool atEnd() const { return pos_ >= in_.size(); }
    std::string read() { return in_[pos_++]; }
    // A read where the page must have a line; the end of the input ends the conversion.
    std::string require()
    {
        if (atEnd())
            throw InputEnded{};
        return read();
    }
    void write(std::string line) { page_.push_back(std::move(line)); }

    void countingPass()
    {
        for (const std::string& line : in_) {
            if (contains(line, "第二航段"))
                ++segments_;
            if (contains(line, "flight1"))
                ++firstLegFlights_;
            if (contains(line, "flight2"))
                ++secondLegFlights_;
        }
    }

    void pageTop()
    {
        while (!atEnd()) {
            std::string line = read();
            for (const char* step : {"航线选择", "航班选择&gt;&gt;&gt;", "输入旅客信息", "订票完成"})
                if (contains(line, step))
                    line = replaceAll(line, step, "&nbsp;");
            if (contains(line, "../../js/today.js"))
                line.clear();
            if (contains(line, "images/1-10.gif"))
                line = "</TD></TR>";
            if (contains(line, " cellPadding=20"))
                line = replaceAll(line, " cellPadding=20", "");
            if (contains(line, "选择您最满意的航班"))
                line = "<TD>&nbsp;</TD></TR></TBODY></TABLE>";
            if (contains(line, "width=1172")) {
                line = replaceAll(line, "width=1172", "width=100%");
                write(std::move(line));
                return;
            }
            write(std::move(line));
        }
        // A page without the table line: every line has been written once. (Writing the last
        // line again here, as a literal reading of the loop would, only doubles that line.)
    }

    void doSegment(int segment)
    {
        tableHead();
        skipToFirstFlight();
        if (segment == 1)
            flights_ = firstLegFlights_;
        else if (segment == 2)
            flights_ = secondLegFlights_;
        for (int flight = 0; flight < flights_; ++flight)
            flightBlock();
        fareRow();
    }

    void tableHead()
    {
        while (!atEnd()) {
            std::string line = read();
            if (contains(line, "width=1172"))
                line = replaceAll(line, "width=1172", "width=100%");
            if (contains(line, "选择"))
                line.clear();
            if (contains(line, "航空<BR>公司") || contains(line, "航空公司"))
                line.clear();
            if (contains(line, "rowSpan=3"))
                line = replaceAll(line, "rowSpan=3", "");
            if (contains(line, "colSpan=29")) {
                line = replaceAll(line, "colSpan=29", "");
                write(std::move(line));
                return;
            }
            write(std::move(line));
        }
    }

    void skipToFirstFlight()
    {
        while (!atEnd()) {
            const std::string line = read();
            if (contains(line, "<INPUT") && contains(line, "</TR>"))
                return;
        }
    }

    void flightBlock()
    {
        // Lines up to the airline link; the radio buttons are blanked, the link line dropped.
        for (;;) {
            std::string line = require();
            if (contains(line, "type=radio"))
                line.clear();
            if (contains(line, "AirCompany.asp"))
                break;
            write(std::move(line));
        }
        std::string line = require();
        const size_t open = line.find('>');
        const std::string airline(FirstCharacters(open == std::string::npos ? line : line.substr(open + 1), 2));
        write(std::move(line));

        // The flight's own cells up to the last one before the seats; links become plain text.
        for (;;) {
            line = require();
            if (contains(line, "A href")) {
                line = replaceAll(line, "A href", "SPAN name");
                line = replaceAll(line, "</A>", "</SPAN>");
            }
            write(line);
            if (contains(line, "width=35"))
                break;
        }

        write("<TD align=left bgColor=#dddddd>");
        std::vector<ClassSeats> classes;
        try {
            for (int cabin = 0; cabin < 3; ++cabin) {
                const std::string seats = GetCellText(require());
                if (!IsSeatCount(seats))
                    continue;
                write(kCabins[cabin] + seats);
                if (cabin < 2)
                    write("|");
            }
            for (char letter : kClassLetters) {
                std::string seats = GetCellText(require());
                if (IsSeatCount(seats))
                    classes.push_back({std::string(1, letter), std::move(seats)});
            }
        } catch (const InputEnded&) {
            // The page ends inside the seat cells: list what was read, close the cell and the page.
            closeFlightCell(airline, classes);
            throw;
        }
        closeFlightCell(airline, classes);
    }

    void closeFlightCell(const std::string& airline, const std::vector<ClassSeats>& classes)
    {
        for (const tables::RoomRow& row : rooms_.rank(airline, classes)) {
            write("|");
            write(row.room + "舱" + row.num);
            if (row.agio != "0")
                write(row.agio + "折");
        }
        write("</TD></TR>");
    }

    void fareRow()
    {
        for (;;) {
            std::string line = require();
            if (contains(line, "机票价格")) {
                line = replaceAll(line, "colSpan=10", "colSpan=8");
                write(std::move(line));
                break;
            }
            write(std::move(line));
        }
        write("<TD bgColor=#dddddd>");
        try {
            for (const char* cabin : kCabins)
                write(std::string(cabin) + ":" + GetCellText(require()));
            for (size_t i = 0; i < kClassLetters.size(); ++i)
                require();
        } catch (const InputEnded&) {
            write("</TD></TR></TBODY></TABLE>");
            throw;
        }
        write("</TD></TR></TBODY></TABLE>");
    }

    void pageEnd()
    {
        while (!atEnd()) {
            const std::string line = read();
            if (contains(line, "备注：")) {
                write("</TD>");
                write("<TD class=s width=10>&nbsp;</TD>");
                write("</TR></TBODY></TABLE></FORM>");
                return;
            }
            write(line);
        }
    }

    const std::vector<std::string>& in_;
    size_t pos_ = 0;
    std::vector<std::string>& page_;
    RoomScratch& rooms_;
    int segments_ = 1;
    int firstLegFlights_ = 0;
    int secondLegFlights_ = 0;
    int flights_ = 0;
};

} // namespace

std::vector<std::string> FareTableConverter::convert(const std::vector<std::string>& input)
{
    std::vector<std::string> page = FarePageHead(deployment_.titleHost);
    page.reserve(page.size() + input.size());
    RoomScratch rooms(store_);
    Conversion(input, page, rooms).run();
    rooms.close();
    return page;
}

void FareTableConverter::GetHTMLCode(const std::filesystem::path& input, const std::filesystem::path& output)
{
    std::vector<std::string> lines;
    // Nothing to convert when the input cannot be read: the page gets its head and closing line.
    runStep([&] { lines = textfile::readLines(input); });
    const std::vector<std::string> page = convert(lines);
    runStep([&] { textfile::writeLines(output, page); });
}

} // namespace yandrel
