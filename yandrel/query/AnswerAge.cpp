#include "query/AnswerAge.h"

#include <algorithm>
#include <cstdio>

namespace yandrel {
namespace {

std::string hourMinute(const DateTime& t)
{
    const DateTime::Parts p = t.parts();
    char text[8];
    std::snprintf(text, sizeof text, "%02d:%02d", p.hour, p.minute);
    return text;
}

} // namespace

std::string answerAgeText(const ShownAnswer& answer, const DateTime& now)
{
    if (!answer.fromCache)
        return "实时结果，" + hourMinute(answer.fetched);
    // A clock set back since the fetch says 0 rather than a negative age.
    const auto minutes = std::max<std::int64_t>(0, minutesBetween(answer.fetched, now));
    return "缓存结果，查询于 " + hourMinute(answer.fetched) + "，" + std::to_string(minutes) + " 分钟前";
}

} // namespace yandrel
