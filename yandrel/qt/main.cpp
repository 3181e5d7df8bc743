// Yandrel: the air-ticket agent's desktop client.
//   yandrel [--home DIR] [--default-host HOST] [--booking-host HOST] [--booking-domain NAME]
//           [--plan-c-home URL] [--login]
// Without --home the program folder is the executable's folder, or for an install for all
// users the agent's own folder (AgentFolder.h). --login logs in (F2) as soon as the window shows.
// With YANDREL_TRACE=FILE in the environment it appends to FILE one line per thing the agent
// sees (pages, views in front, message boxes, windows, programs started), for diagnosis and
// the end-to-end tests. With YANDREL_LANGUAGE=system what Qt and the browser engine draw follows
// the machine's locale instead of Chinese. YANDREL_ENGINE_LOG=1 keeps Qt's and the browser
// engine's own log on the terminal (QuietTerminal.h). YANDREL_CRASH_AT=<query>.<point> is the
// crash test's switch: the program kills itself at that point of a query (see
// platform/CrashPoints.h).

#include <QApplication>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "app/FrmMain.h"
#include "browser/Shell.h"
#include "platform/AgentFolder.h"
#include "platform/Clock.h"
#include "platform/Deployment.h"
#include "platform/ProgramFolder.h"
#include "platform/RuntimeError.h"
#include "qt/AgentLanguage.h"
#include "qt/QuietTerminal.h"
#include "qt/YandrelShell.h"

int main(int argc, char** argv)
{
    // Chromium refuses to start as root inside its sandbox.
    if (geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    yandrel::qt::quietEngineLog();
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
    yandrel::ProgramFolder folder =
        commandLine.home ? yandrel::ProgramFolder(*commandLine.home) : yandrel::ProgramFolder::ofExecutable();
    if (!commandLine.home && yandrel::isSharedInstall(folder.root())) {
        const auto agent = yandrel::perUserFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
        if (!agent) {
            std::fprintf(stderr, "yandrel: neither HOME nor XDG_DATA_HOME is set: no folder for the agent's files\n");
            return 1;
        }
        try {
            yandrel::fillAgentFolder(folder.root(), *agent);
        } catch (const yandrel::RuntimeError& e) {
            std::fprintf(stderr, "yandrel: cannot prepare the agent's folder: %s\n", e.what());
            return 1;
        }
        // What the program writes there (pages with the account in a login form, cached
        // answers) is the agent's alone, as the databases are.
        ::umask(077);
        folder = yandrel::ProgramFolder(*agent);
    }
    const yandrel::SystemClock clock;

    yandrel::qt::YandrelShell shell(folder, clock, commandLine.deployment,
                                    qEnvironmentVariable("YANDREL_TRACE").toStdString());
    shell.start();
    const auto& rest = commandLine.rest;
    if (std::find(rest.begin(), rest.end(), "--login") != rest.end())
        QTimer::singleShot(0, [&shell] { shell.main().menuClick(yandrel::MenuId::mlogin); });
    return QApplication::exec();
}
