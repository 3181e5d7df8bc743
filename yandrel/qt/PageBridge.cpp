#include "qt/PageBridge.h"

namespace yandrel::qt {

void PageBridge::fieldEdited(const QString& doc, const QStringList& keys, const QString& value)
{
    if (onFieldEdited)
        onFieldEdited(doc, keys, value);
}

void PageBridge::formSubmitted(const QString& doc, int formIndex, const QString& url, const QString& method,
                               const QVariantMap& fields, const QString& postData)
{
    if (onFormSubmitted)
        onFormSubmitted(HeldSubmission{doc, formIndex, url, method, fields, postData});
}

} // namespace yandrel::qt
