#pragma once

namespace yandrel {

// The commands of the main window that the query subsystem answers: F8 back to the query
// page, and the tick of Timer1 that shows a cached answer. The main window forwards them to
// the one attached; with none attached they do nothing.
class QueryCommands {
public:
    virtual ~QueryCommands() = default;
    virtual void mReQuery_Click() = 0;
    virtual void Timer1_Timer() = 0;
};

} // namespace yandrel
