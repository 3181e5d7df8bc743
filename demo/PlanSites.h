#pragma once

#include <string>
#include <vector>

#include "demo/Router.h"
#include "demo/Schedule.h"
#include "demo/SiteContext.h"

namespace yandrel::demo {

// The plan server (query pages of plans B and C) and the plan C partner site: a travel site
// whose pages are all titled "darereruvi". Its home page opens a session; a search without
// one answers with an empty title, the sign the program takes for being logged out.
class PlanSites {
public:
    static constexpr const char* kPartnerTitle = "darereruvi";

    static void installPlanServer(Router& router, SiteContext& context);
    static void installPartner(Router& router, SiteContext& context);

    // The partner site's availability answer: scripts, forms, images and navigation around a
    // table whose rows "<TR class=av_avinfo_info>" hold one cell per class with seats, written
    // "L<BR><INPUT ... type=radio ...>seats<BR>fare" (sold out: "L<BR>0<BR>fare").
    static std::string partnerAnswer(const std::vector<Leg>& legs);
};

} // namespace yandrel::demo
