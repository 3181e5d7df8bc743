// Yandrel: the air-ticket agent's desktop client.
//   yandrel [--home DIR] [--default-host HOST] [--booking-host HOST] [--booking-domain NAME]
//           [--plan-c-home URL]
// With YANDREL_TRACE=FILE in the environment it appends to FILE one line per thing the agent
// sees (pages, views in front, message boxes, windows, programs started), for diagnosis and
// the end-to-end tests. With YANDREL_LANGUAGE=system what Qt and the browser engine draw follows
// the machine's locale instead of Chinese. YANDREL_CRASH_AT=<query>.<point> is the crash test's
// switch: the program kills itself at that point of a query (see platform/CrashPoints.h).

#include <QApplication>
#include <cstdio>
#include <string>
#include <unistd.h>
#include <vector>

#include "platform/Clock.h"
#include "platform/Deployment.h"
#include "platform/ProgramFolder.h"
#include "qt/AgentLanguage.h"
#include "qt/YandrelShell.h"

int main(int argc, char** argv)
{
    // Chromium refuses to start as root inside its sandbox.
    if (geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    yandrel::qt::setAgentLocale();
    QApplication app(argc, argv);
    yandrel::qt::installAgentTranslations(app);
    QApplication::setApplicationName(QStringLiteral("Yandrel"));
    QApplication::setQuitOnLastWindowClosed(false); // the main window's close ends the program

    std::vector<std::string> args;
    for (const QString& a : QApplication::arguments().mid(1))
        args.push_back(a.toStdString());
    const yandrel::CommandLine commandLine = yandrel::parseCommandLine(args);
    if (!commandLine.error.empty()) {
        std::fprintf(stderr, "yandrel: %s\n", commandLine.error.c_str());
        return 2;
    }
    const yandrel::ProgramFolder folder =
        commandLine.home ? yandrel::ProgramFolder(*commandLine.home) : yandrel::ProgramFolder::ofExecutable();
    const yandrel::SystemClock clock;

    yandrel::qt::YandrelShell shell(folder, clock, commandLine.deployment,
                                    qEnvironmentVariable("YANDREL_TRACE").toStdString());
    shell.start();
    return QApplication::exec();
}
