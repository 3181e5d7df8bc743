#pragma once

#include <QTest>
#include <QVariant>
#include <QWebEnginePage>

#include "qt/QtBrowserView.h"

namespace yandrel::testing {

// Runs a script in the page's own world and returns its result; waits at most `waitMs` (a
// guard against hanging, not a measurement).
inline QVariant pageScript(qt::QtBrowserView& view, const QString& script, int waitMs = 20000)
{
    QVariant result;
    bool done = false;
    view.page()->runJavaScript(script, [&](const QVariant& v) {
        result = v;
        done = true;
    });
    if (!QTest::qWaitFor([&] { return done; }, waitMs))
        qWarning("page script gave no result");
    return result;
}

} // namespace yandrel::testing
