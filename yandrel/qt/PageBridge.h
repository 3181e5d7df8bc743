#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>

namespace yandrel::qt {

// A form submission the page script is holding: where it goes, how, and every field of the
// page as it was when the agent submitted.
struct HeldSubmission {
    QString doc;
    int formIndex = -1;
    QString url;
    QString method;
    QVariantMap fields; // name or id -> list of values
    QString postData;
};

// The object a page's script talks to over the web channel. It only turns the calls into
// plain values for the view adapter, which owns one bridge per page.
class PageBridge : public QObject {
    Q_OBJECT
public:
    std::function<void(const QString& doc, const QStringList& keys, const QString& value)> onFieldEdited;
    std::function<void(const HeldSubmission&)> onFormSubmitted;

    using QObject::QObject;

public slots:
    void fieldEdited(const QString& doc, const QStringList& keys, const QString& value);
    void formSubmitted(const QString& doc, int formIndex, const QString& url, const QString& method,
                       const QVariantMap& fields, const QString& postData);
};

} // namespace yandrel::qt
