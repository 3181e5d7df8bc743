#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>

#include "qt/FormRequest.h"

namespace yandrel::qt {

// A form submission the page script is holding: the submission, and every field of the page
// as it was when the agent submitted.
struct HeldSubmission {
    QString doc;
    int formIndex = -1;
    FormSubmission form;
    QVariantMap fields; // name or id -> list of values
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
    void formSubmitted(const QString& doc, int formIndex, const QVariantMap& form, const QVariantMap& fields);
};

} // namespace yandrel::qt
