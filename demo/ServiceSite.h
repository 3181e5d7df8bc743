#pragma once

#include <string>

#include "demo/Router.h"
#include "demo/SiteContext.h"
#include "demo/UpdateFiles.h"

namespace yandrel::demo {

// The maker's web service: home and information pages, the agent login with its refusals,
// logout, the configuration reply, the new-account page, the city codes, the update list with
// its files and the plan A query page. The backup server answers the same way.
class ServiceSite {
public:
    // The title of the page that answers an accepted login.
    static const std::string& loginMarker();

    static void install(Router& router, SiteContext& context, const UpdateFiles& updates, const std::string& label);
};

} // namespace yandrel::demo
