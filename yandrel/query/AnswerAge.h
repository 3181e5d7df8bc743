#pragma once

#include <string>

#include "platform/Clock.h"

namespace yandrel {

// An availability answer in front of the agent: whether the cache gave it and when it was
// fetched from the booking system.
struct ShownAnswer {
    bool fromCache = false;
    DateTime fetched;
};

// What the status line says of the answer's age at `now`: "缓存结果，查询于 10:42，7 分钟前"
// for a cached answer (minutes counted as minute boundaries crossed, as the cache ages rows),
// "实时结果，10:49" for one just fetched.
std::string answerAgeText(const ShownAnswer& answer, const DateTime& now);

} // namespace yandrel
