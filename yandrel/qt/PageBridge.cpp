/*
 * Forwards the page script's web-channel calls to the callbacks the view adapter set; a call is
 * dropped while its callback is unset.
 */
#include "qt/PageBridge.h"

namespace yandrel::qt {

void PageBridge::fieldEdited(const QString& doc, const QStringList& keys, const QString& value)
{
    if (onFieldEdited)
        onFieldEdited(doc, keys, value);
}

void PageBridge::formSubmitted(const QString& doc, int formIndex, const QVariantMap& form, const QVariantMap& fields)
{
    // The raw form report is parsed into a FormSubmission here, before the handler sees it.
    if (onFormSubmitted)
        onFormSubmitted(HeldSubmission{doc, formIndex, FormSubmission::fromReport(form), fields});
}

} // namespace yandrel::qt
