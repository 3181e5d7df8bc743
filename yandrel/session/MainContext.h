#pragma once

#include "browser/BrowserView.h"
#include "browser/Shell.h"
#include "platform/Clock.h"
#include "platform/Deployment.h"
#include "platform/ProgramFolder.h"
#include "session/SessionState.h"
#include "store/Database.h"

namespace yandrel {

// What the main window's handlers share: the session state, the ten views, the window
// system, the program folder with its databases, the clock and the deployment's fixed hosts.
// The main window owns all of it for the whole run and hands this out by reference.
struct MainContext {
    SessionState& state;
    BrowserViews& views;
    Shell& shell;
    const ProgramFolder& folder;
    const Store& store;
    const Clock& clock;
    const Deployment& deployment;

    BrowserView& view(ViewId id) const { return views.view(id); }
    // "http://" + ServiceHost + path: the address of a page of the maker's service.
    std::string serviceUrl(std::string_view path) const { return "http://" + state.ServiceHost + std::string(path); }
};

} // namespace yandrel
