/*
 * Turns a form submission the page reported into a request the program makes itself. fromReport
 * normalises the fields and body encodes the entries in the form's charset. url puts that body in
 * the query of a GET, and request builds the navigation, adding method, header and body for a
 * POST.
 */
#include "qt/FormRequest.h"

#include <QWebEngineHttpRequest>

namespace yandrel::qt {

FormSubmission FormSubmission::fromReport(const QVariantMap& report)
{
    FormSubmission s;
    s.action = report.value(QStringLiteral("action")).toString();
    // Lower-cased so that isPost and urlencoded also match "POST" or an upper-case enctype.
    s.method = report.value(QStringLiteral("method")).toString().toLower();
    s.enctype = report.value(QStringLiteral("enctype")).toString().toLower();
    s.charset = report.value(QStringLiteral("charset")).toString();
    for (const QVariant& entry : report.value(QStringLiteral("entries")).toList()) {
        const QVariantList pair = entry.toList();
        // An entry that is not a name-value pair is skipped.
        if (pair.size() == 2)
            s.entries.emplace_back(pair.at(0).toString().toStdString(), pair.at(1).toString().toStdString());
    }
    return s;
}

bool FormSubmission::urlencoded() const
{
    return !isPost() || enctype.isEmpty() || enctype == QLatin1String("application/x-www-form-urlencoded");
}

QByteArray FormSubmission::body() const
{
    return QByteArray::fromStdString(urlencodeForm(entries, charset.toStdString()));
}

QUrl FormSubmission::url() const
{
    QUrl url(action);
    if (isPost())
        return url;
    // The data replaces the action's query; the body is already percent-encoded.
    const QString fragment = url.fragment(QUrl::FullyEncoded);
    QByteArray text = url.adjusted(QUrl::RemoveQuery | QUrl::RemoveFragment).toEncoded() + '?' + body();
    if (url.hasFragment())
        text += '#' + fragment.toLatin1();
    return QUrl::fromEncoded(text, QUrl::StrictMode);
}

QWebEngineHttpRequest FormSubmission::request() const
{
    QWebEngineHttpRequest request(url());
    if (isPost()) {
        request.setMethod(QWebEngineHttpRequest::Post);
        request.setHeader(QByteArrayLiteral("Content-Type"), QByteArrayLiteral("application/x-www-form-urlencoded"));
        request.setPostData(body());
    }
    return request;
}

} // namespace yandrel::qt
