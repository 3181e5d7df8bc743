/*
 * Overrides the page's navigation check and its script dialogs. Each navigation is decided by the
 * filter given at construction. Alerts, confirms and prompts go to the MessageBoxes set on the
 * page, or to Qt's own handling when none is set.
 */
#include "qt/WebPage.h"

#include "browser/Shell.h"

namespace yandrel::qt {

WebPage::WebPage(QWebEngineProfile* profile, NavigationFilter filter, QObject* parent)
    : QWebEnginePage(profile, parent), filter_(std::move(filter))
{
}

bool WebPage::acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame)
{
    // Without a filter, every navigation is accepted.
    return filter_ ? filter_(url, type, isMainFrame) : true;
}

void WebPage::javaScriptAlert(const QUrl& securityOrigin, const QString& msg)
{
    // When no boxes are set, each dialog falls back to the QWebEnginePage base implementation.
    if (!dialogs_)
        return QWebEnginePage::javaScriptAlert(securityOrigin, msg);
    dialogs_->show(msg.toStdString());
}

bool WebPage::javaScriptConfirm(const QUrl& securityOrigin, const QString& msg)
{
    if (!dialogs_)
        return QWebEnginePage::javaScriptConfirm(securityOrigin, msg);
    return dialogs_->confirm(msg.toStdString());
}

bool WebPage::javaScriptPrompt(const QUrl& securityOrigin, const QString& msg, const QString& defaultValue,
                               QString* result)
{
    if (!dialogs_)
        return QWebEnginePage::javaScriptPrompt(securityOrigin, msg, defaultValue, result);
    const auto typed = dialogs_->prompt(msg.toStdString(), defaultValue.toStdString());
    // A cancelled prompt leaves result untouched and returns false; otherwise the typed text is
    // written back and true is returned.
    if (!typed)
        return false;
    *result = QString::fromStdString(*typed);
    return true;
}

} // namespace yandrel::qt
