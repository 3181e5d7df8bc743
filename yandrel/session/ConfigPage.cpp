/*
 * Requests the service's configuration page in wbTemp. When wbTemp completes at that address, it
 * parses the reply into the session, writes AgentID and AgentAbout back to the database as
 * variables and shows the home page in wbLogin. The same completion hook fills the agent
 * identifier into the service's new-account page when wbLogin reaches it. Each view, file and
 * database action runs as its own runStep.
 */
#include "session/ConfigPage.h"

#include "browser/Address.h"
#include "platform/TextFile.h"
#include "session/ConfigReply.h"
#include "platform/StepGuard.h"
#include "session/ResetViews.h"
#include "session/TempPage.h"
#include "store/Tables.h"

namespace yandrel {

void ConfigPage::LoadConfigPage()
{
    runStep([&] { ctx_.view(ViewId::wbTemp).navigate(ctx_.serviceUrl("/Yandrel_Config.asp")); });
}

void ConfigPage::ShowHomePage()
{
    ResetViews(ctx_);
    BrowserView& login = ctx_.view(ViewId::wbLogin);
    runStep([&] { login.navigate(ctx_.state.HomePage); });
    runStep([&] { login.zOrder(0); });
}

void ConfigPage::documentComplete(ViewId view, const std::string&)
{
    if (view == ViewId::wbTemp) {
        std::string location;
        // The address is checked first, so wbTemp completing any other page, such as the logout
        // address or a temporary page, is not taken for the reply.
        if (runStep([&] { location = ctx_.view(ViewId::wbTemp).locationURL(); }) &&
            sameAddress(location, ctx_.serviceUrl("/Yandrel_Config.asp")))
            handleReply();
    } else if (view == ViewId::wbLogin) {
        runStep([&] {
            BrowserView& login = ctx_.view(ViewId::wbLogin);
            if (sameAddress(login.locationURL(), ctx_.serviceUrl("/jpcxAddNew.htm")))
                login.setFieldValue("AgentID", ctx_.state.AgentID);
        });
    }
}

void ConfigPage::handleReply()
{
    SessionState& s = ctx_.state;
    const auto temp = ctx_.folder.path(kTempPage);
    // The body goes through YD_Temp.htm and is read back line by line: that is how its line
    // breaks (CR LF or a lone CR) divide it into the reply's lines.
    runStep([&] { textfile::writeLines(temp, {ctx_.view(ViewId::wbTemp).bodyInnerHtml()}); });
    runStep([&] { applyConfigReply(textfile::readLines(temp), s); });
    runStep([&] { textfile::writeLines(temp, {""}); });
    runStep([&] {
        Database db = ctx_.store.service();
        runStep([&] { tables::updateVariable(db, "AgentID", s.AgentID); });
        runStep([&] { tables::updateVariable(db, "AgentAbout", s.AgentAbout); });
    });
    ShowHomePage();
}

} // namespace yandrel
