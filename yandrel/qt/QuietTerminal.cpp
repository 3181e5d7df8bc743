#include "qt/QuietTerminal.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <cstdio>

namespace yandrel::qt {

namespace {

void dropUnlessFatal(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    // A fatal message is the last thing before the program aborts: worth seeing.
    if (type == QtFatalMsg)
        std::fprintf(stderr, "%s\n", qPrintable(message));
}

} // namespace

void quietEngineLog()
{
    if (qEnvironmentVariable("YANDREL_ENGINE_LOG") == QLatin1String("1"))
        return;
    qInstallMessageHandler(dropUnlessFatal);
    // Chromium logs from its own code and from its helper processes straight to stderr; only
    // its fatal messages remain. The flags reach the helper processes through their command
    // line.
    QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    flags.append(" --log-level=3");
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags);
}

} // namespace yandrel::qt
