#include "qt/WebPage.h"

namespace yandrel::qt {

WebPage::WebPage(QWebEngineProfile* profile, NavigationFilter filter, QObject* parent)
    : QWebEnginePage(profile, parent), filter_(std::move(filter))
{
}

bool WebPage::acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame)
{
    return filter_ ? filter_(url, type, isMainFrame) : true;
}

} // namespace yandrel::qt
