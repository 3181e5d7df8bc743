#pragma once

#include <QObject>
#include <functional>
#include <string>
#include <vector>

namespace yandrel::qt {

class QtBrowserView;
class QtBrowserViews;

// Keeps the command field of the query page in front ready for the keyboard: whenever a view
// whose page has the field AVCmd is brought in front, or its page completes while it is in
// front, the keyboard focus goes to the field with its text selected, and the field gets the
// agent's earlier commands to recall with Up and Down. The pages themselves are not changed.
class CommandField final : public QObject {
    Q_OBJECT
public:
    // `commands` gives the earlier commands, newest first; it is asked each time a query page
    // comes in front, so commands run since are there. One that fails gives no commands.
    CommandField(QtBrowserViews& views, std::function<std::vector<std::string>()> commands, QObject* parent = nullptr);

private:
    void ready(QtBrowserView& view);

    QtBrowserViews& views_;
    std::function<std::vector<std::string>()> commands_;
};

} // namespace yandrel::qt
