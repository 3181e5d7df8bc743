#include "qt/CommandField.h"

#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWidget>
#include <exception>

#include "qt/PageScripts.h"
#include "qt/QtBrowserView.h"
#include "qt/QtBrowserViews.h"

namespace yandrel::qt {

CommandField::CommandField(QtBrowserViews& views, std::function<std::vector<std::string>()> commands, QObject* parent)
    : QObject(parent), views_(views), commands_(std::move(commands))
{
    for (ViewId id : kAllViews) {
        QtBrowserView* view = &views_.qtView(id);
        connect(view, &QtBrowserView::broughtToFront, this, [this, view] { ready(*view); });
        connect(view, &QtBrowserView::pageCompleted, this, [this, view] {
            if (views_.front() == view->id())
                ready(*view);
        });
    }
}

void CommandField::ready(QtBrowserView& view)
{
    // A view brought in front before its query page has loaded is readied when the page
    // completes; the field is known from the page's mirror.
    if (!view.page() || !view.hasField("AVCmd"))
        return;
    QStringList commands;
    try {
        if (commands_)
            for (const std::string& c : commands_())
                commands << QString::fromStdString(c);
    } catch (const std::exception&) {
        // Without the cache the field is still ready; there is just nothing to recall.
    }
    // The view takes the keyboard from the main window's other views; another window the agent
    // works in stays active.
    view.widget()->setFocus(Qt::OtherFocusReason);
    view.page()->runJavaScript(pagescripts::readyCommandField(commands), QWebEngineScript::ApplicationWorld);
}

} // namespace yandrel::qt
