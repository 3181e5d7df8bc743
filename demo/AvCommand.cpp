#include "demo/AvCommand.h"

#include <algorithm>
#include <cctype>
#include <regex>

namespace yandrel::demo {
namespace {

constexpr size_t kMaxText = 80;

std::string normalise(const std::string& text)
{
    std::string out;
    for (unsigned char c : text)
        if (!std::isspace(c))
            out += static_cast<char>(std::toupper(c));
    return out;
}

// "AV PEKSHA", "AV:PEKSHA", "AVH/PEKSHA": the agent may type the terminal's command word.
std::string stripCommandWord(const std::string& raw)
{
    static const std::regex word(R"(^\s*[Aa][Vv][Hh]?\s*[:/ ]\s*)");
    return std::regex_replace(raw, word, "", std::regex_constants::format_first_only);
}

AvParse finish(const std::string& fromCode, const std::string& toCode, const std::optional<CalendarDate>& date,
               const std::string& airline, const std::string& returnDate, const CalendarDate& today)
{
    AvParse result;
    const City* from = Geography::findCity(fromCode);
    const City* to = Geography::findCity(toCode);
    if (from == nullptr || to == nullptr) {
        result.error = "城市三字代码不存在：" + (from == nullptr ? fromCode : toCode);
        return result;
    }
    if (from == to) {
        result.error = "出发城市与到达城市相同：" + fromCode;
        return result;
    }
    if (!date)
        return result;
    AvRequest request{from, to, *date, airline, std::nullopt};
    const std::string ret = normalise(returnDate);
    if (!ret.empty()) {
        std::string error;
        request.returnDate = AvCommand::parseDate(ret, today, error);
        if (!request.returnDate) {
            result.error = "回程日期" + error;
            return result;
        }
        if (*request.returnDate < request.date) {
            result.error = "回程日期不能早于去程日期：" + ret;
            return result;
        }
    }
    result.request = request;
    return result;
}

} // namespace

std::optional<CalendarDate> AvCommand::parseDate(const std::string& text, const CalendarDate& today, std::string& error)
{
    if (text.empty() || text == ".")
        return today;
    static const std::regex form(R"(^(\d{1,2})([A-Z]{3})(\d{2})?$)");
    std::smatch m;
    if (!std::regex_match(text, m, form)) {
        if (auto iso = CalendarDate::parseIso(text); iso && *iso >= today)
            return iso;
        error = "格式错误：" + text;
        return std::nullopt;
    }
    const int day = std::stoi(m[1].str());
    const int month = monthFromAbbreviation(m[2].str());
    if (month == 0) {
        error = "月份错误：" + text;
        return std::nullopt;
    }
    int year = today.year;
    if (m[3].matched) {
        year = 2000 + std::stoi(m[3].str());
        if (year != today.year && year != today.year + 1) {
            error = "年份只能为当年或次年：" + text;
            return std::nullopt;
        }
    } else if (month < today.month) {
        year = today.year + 1;
    }
    const auto date = CalendarDate::make(year, month, day);
    if (!date) {
        error = "日期不存在：" + text;
        return std::nullopt;
    }
    if (*date < today) {
        error = "不能早于今天：" + text;
        return std::nullopt;
    }
    return date;
}

AvParse AvCommand::parse(const std::string& command, const std::string& returnDate, const CalendarDate& today)
{
    // Longer than any command; kept away from the regular expressions, whose matching
    // recurses per character.
    if (command.size() > kMaxText || returnDate.size() > kMaxText)
        return {std::nullopt, "指令格式错误：指令过长"};
    const std::string text = normalise(stripCommandWord(command));
    static const std::regex syntax(
        R"(^([A-Z]{3})/?([A-Z]{3})(?:/?(\.|\d{1,2}[A-Z]{3}(?:\d{2})?))?(?:/?([A-Z0-9]{2}))?/?$)");
    std::smatch m;
    if (!std::regex_match(text, m, syntax)) {
        AvParse result;
        result.error = "指令格式错误：" + (text.empty() ? std::string("（空）") : text);
        return result;
    }
    std::string error;
    const auto date = parseDate(m[3].matched ? m[3].str() : "", today, error);
    AvParse result = finish(m[1].str(), m[2].str(), date, m[4].matched ? m[4].str() : "", returnDate, today);
    if (!date && result.error.empty())
        result.error = "航班日期" + error;
    return result;
}

AvParse AvCommand::fromFields(const std::string& from, const std::string& to, const std::string& date,
                              const std::string& airline, const std::string& returnDate, const CalendarDate& today)
{
    for (const std::string* field : {&from, &to, &date, &airline, &returnDate})
        if (field->size() > kMaxText)
            return {std::nullopt, "查询条件过长"};
    std::string error;
    const auto day = parseDate(normalise(date), today, error);
    const std::string carrier = normalise(airline);
    AvParse result = finish(normalise(from), normalise(to), day, carrier, returnDate, today);
    if (!day && result.error.empty())
        result.error = "航班日期" + error;
    if (result.request && !carrier.empty() && carrier.size() != 2) {
        result.request.reset();
        result.error = "航空公司代码错误：" + carrier;
    }
    return result;
}

} // namespace yandrel::demo
