#pragma once

#include <string>

#include "browser/BrowserEvents.h"
#include "browser/ViewId.h"

namespace yandrel {

// One piece of page handling that listens to some of the views. The main window registers
// handlers per view and passes each event of that view to them in registration order, so
// several subsystems can take part in the events of one view without knowing each other.
// Every method does nothing unless overridden.
class ViewEventHandler {
public:
    virtual ~ViewEventHandler() = default;
    virtual void titleChange(ViewId /*view*/, const std::string& /*title*/) {}
    virtual void beforeNavigate2(ViewId /*view*/, NavigateRequest& /*request*/) {}
    virtual void documentComplete(ViewId /*view*/, const std::string& /*url*/) {}
};

} // namespace yandrel
