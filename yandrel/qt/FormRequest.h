#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <QVariantList>
#include <QVariantMap>
#include <vector>

#include "browser/FormEncoding.h"

class QWebEngineHttpRequest;

namespace yandrel::qt {

// A form submission as a page reported it: the form's attributes and its data set.
struct FormSubmission {
    QString action;
    QString method;  // "get" or "post"
    QString enctype; // the form's enctype
    QString charset; // the encoding the browser sends the form in
    std::vector<FormEntry> entries;

    // From the page script's report: {action, method, enctype, charset, entries: [[name, value]]}.
    static FormSubmission fromReport(const QVariantMap& report);

    bool isPost() const { return method == QLatin1String("post"); }
    // Whether the shell can build the request itself: a GET, or a POST urlencoded.
    bool urlencoded() const;
    // The address it goes to: a GET carries its data in the query.
    QUrl url() const;
    // The body of a POST, as the browser would send it.
    QByteArray body() const;
    // The same submission as a navigation the program makes (see QtBrowserView::reissue).
    QWebEngineHttpRequest request() const;
};

} // namespace yandrel::qt
