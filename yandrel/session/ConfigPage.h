#pragma once

#include "browser/ViewEventHandler.h"
#include "session/MainContext.h"

namespace yandrel {

// The configuration values the service delivers: the request at the end of start-up, the
// reply arriving in wbTemp (parsed, the agent's values written back, the home page shown) and
// the agent identifier filled into the service's new-account page in wbLogin.
class ConfigPage final : public ViewEventHandler {
public:
    explicit ConfigPage(const MainContext& ctx) : ctx_(ctx) {}

    // wbTemp loads the service's configuration page.
    void LoadConfigPage();
    // ResetViews, then HomePage in wbLogin, in front.
    void ShowHomePage();

    // wbTemp: the configuration reply; wbLogin: the new-account page.
    void documentComplete(ViewId view, const std::string& url) override;

private:
    void handleReply();

    const MainContext& ctx_;
};

} // namespace yandrel
