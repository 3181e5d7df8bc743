#pragma once

#include <QWebEnginePage>
#include <functional>

namespace yandrel::qt {

// A page that asks its view adapter about every navigation before Chromium starts it.
class WebPage : public QWebEnginePage {
    Q_OBJECT
public:
    using NavigationFilter = std::function<bool(const QUrl& url, NavigationType type, bool isMainFrame)>;

    WebPage(QWebEngineProfile* profile, NavigationFilter filter, QObject* parent = nullptr);

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;

private:
    NavigationFilter filter_;
};

} // namespace yandrel::qt
