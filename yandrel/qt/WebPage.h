#pragma once

#include <QWebEnginePage>
#include <functional>

namespace yandrel {
class MessageBoxes;
}

namespace yandrel::qt {

// A page that asks its view adapter about every navigation before Chromium starts it, and
// shows its scripts' alerts, confirms and prompts as the program's own boxes.
class WebPage : public QWebEnginePage {
    Q_OBJECT
public:
    using NavigationFilter = std::function<bool(const QUrl& url, NavigationType type, bool isMainFrame)>;

    WebPage(QWebEngineProfile* profile, NavigationFilter filter, QObject* parent = nullptr);

    // The boxes the page's script dialogs go to; without them Qt's own dialogs are shown.
    void setScriptDialogs(MessageBoxes* boxes) { dialogs_ = boxes; }

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;
    void javaScriptAlert(const QUrl& securityOrigin, const QString& msg) override;
    bool javaScriptConfirm(const QUrl& securityOrigin, const QString& msg) override;
    bool javaScriptPrompt(const QUrl& securityOrigin, const QString& msg, const QString& defaultValue,
                          QString* result) override;

private:
    NavigationFilter filter_;
    MessageBoxes* dialogs_ = nullptr;
};

} // namespace yandrel::qt
