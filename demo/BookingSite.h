#pragma once

#include "demo/Router.h"
#include "demo/SiteContext.h"

namespace yandrel::demo {

// The airline booking system: its index page (reached only with a booking session), its own
// login page, the availability answer of plan A, the plan B answers and the timetable.
class BookingSite {
public:
    static void install(Router& router, SiteContext& context);
};

} // namespace yandrel::demo
