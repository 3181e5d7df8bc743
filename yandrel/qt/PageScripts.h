#pragma once

#include <QString>
#include <QStringList>

namespace yandrel::qt {

// Every piece of JavaScript the shell runs in a page, in one place. All of it runs in the
// application's own script world, where page scripts cannot see it or patch what it uses.
namespace pagescripts {

// Name under which the page bridge is published on each page's web channel.
inline constexpr const char* kBridgeName = "yandrel";

// Injected at document creation into every main frame: the web channel client, the field
// mirror (reports edits) and the submit interception (holds a submission until the shell has
// raised BeforeNavigate2, then resubmits it or lets it drop).
QString injected();

// Evaluates to a JSON text: {doc, url, title, ready, body, fields}, the page as the shell
// mirrors it. body is the body's children as DomTree.h describes, or null without a body;
// fields maps each field name and id to the list of values of the fields carrying it.
QString snapshot();

// Evaluates to [doc, title, url] of the current document.
QString title();

// Writes the value of the one field with this name or id; evaluates to true when it did.
QString setField(const QString& name, const QString& value);

// Readies the command field AVCmd of a query page for the keyboard: focuses it with its text
// selected and gives it `commands` (newest first) to step through with Up and Down.
// Evaluates to true when the page has the field.
QString readyCommandField(const QStringList& commands);

// Evaluates to the last form submission the page made, {action, method, enctype, charset,
// entries, index}, or null; forgets it.
QString takeSubmission();

// Submits form number `formIndex` as the page itself would, without a submit event.
QString submitNatively(int formIndex);

// Sends the held submission of form number `formIndex` on its way.
QString resubmit(int formIndex);

} // namespace pagescripts

} // namespace yandrel::qt
