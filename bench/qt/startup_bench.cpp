// One start-up of either the whole program's window side or a program with one Qt WebEngine
// view, timed to the moment the start page is shown; run-startup.sh starts it many times,
// alternating the two, and compares.
//
//   yandrel-startup-bench yandrel  --home DIR [--default-host HOST ...] [--settle-ms N]
//   yandrel-startup-bench one-view --home DIR [--settle-ms N]   (the same start page, one view)
//
// Prints "shown_ns <wall-clock ns, as date +%s%N>" when the page is shown ("shown_page start" or,
// when the configuration reply came first and replaced it, "home"), then, after --settle-ms (the
// loads that follow start-up), "pss_kb <total>" and "processes <n>" for this process and every
// process below it (Chromium's helpers), and exits.

#include <QApplication>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "app/FrmMain.h"
#include "app/StartPages.h"
#include "platform/Clock.h"
#include "platform/Deployment.h"
#include "platform/ProgramFolder.h"
#include "qt/QtBrowserView.h"
#include "qt/QtBrowserViews.h"
#include "qt/YandrelShell.h"
#include "session/TempPage.h"

namespace {

long long wallClockNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Parent of every process, from /proc/<pid>/stat.
std::map<int, int> parents()
{
    std::map<int, int> out;
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        const std::string name = entry.path().filename().string();
        if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos)
            continue;
        std::ifstream stat(entry.path() / "stat");
        std::string line;
        if (!std::getline(stat, line))
            continue;
        // pid (comm) state ppid ...: comm may hold blanks, so read after the last ')'.
        const size_t close = line.rfind(')');
        if (close == std::string::npos)
            continue;
        std::istringstream rest(line.substr(close + 2));
        char state = 0;
        int ppid = 0;
        rest >> state >> ppid;
        out[std::stoi(name)] = ppid;
    }
    return out;
}

long long pssKb(int pid)
{
    std::ifstream rollup("/proc/" + std::to_string(pid) + "/smaps_rollup");
    std::string key;
    long long value = 0;
    while (rollup >> key) {
        if (key == "Pss:") {
            rollup >> value;
            return value;
        }
        rollup.ignore(1 << 20, '\n');
    }
    return 0;
}

void reportMemory()
{
    const auto parentOf = parents();
    std::vector<int> tree = {getpid()};
    for (size_t i = 0; i < tree.size(); ++i)
        for (const auto& [pid, ppid] : parentOf)
            if (ppid == tree[i])
                tree.push_back(pid);
    long long total = 0;
    for (int pid : tree)
        total += pssKb(pid);
    std::printf("pss_kb %lld\nprocesses %zu\n", total, tree.size());
    std::fflush(stdout);
}

// Sees every view event before the main window's behaviour does.
class Tap final : public yandrel::BrowserEvents {
public:
    Tap(yandrel::BrowserEvents& next, std::function<void(yandrel::ViewId)> onComplete)
        : next_(next), onComplete_(std::move(onComplete))
    {
    }
    void downloadBegin(yandrel::ViewId v) override { next_.downloadBegin(v); }
    void downloadComplete(yandrel::ViewId v) override { next_.downloadComplete(v); }
    void titleChange(yandrel::ViewId v, const std::string& t) override { next_.titleChange(v, t); }
    void beforeNavigate2(yandrel::ViewId v, yandrel::NavigateRequest& r) override { next_.beforeNavigate2(v, r); }
    void documentComplete(yandrel::ViewId v, const std::string& url) override
    {
        next_.documentComplete(v, url);
        onComplete_(v);
    }

private:
    yandrel::BrowserEvents& next_;
    std::function<void(yandrel::ViewId)> onComplete_;
};

std::string option(const std::vector<std::string>& args, const std::string& name, const std::string& fallback = {})
{
    for (size_t i = 0; i + 1 < args.size(); ++i)
        if (args[i] == name)
            return args[i + 1];
    return fallback;
}

} // namespace

int main(int argc, char** argv)
{
    if (geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    std::vector<std::string> args;
    for (const QString& a : QApplication::arguments().mid(1))
        args.push_back(a.toStdString());
    if (args.empty()) {
        std::fprintf(stderr, "usage: yandrel-startup-bench yandrel|one-view ...\n");
        return 2;
    }
    const int settleMs = std::stoi(option(args, "--settle-ms", "3000"));
    bool shown = false;
    const auto pageShown = [&] {
        if (shown)
            return;
        shown = true;
        std::printf("shown_ns %lld\n", wallClockNs());
        std::fflush(stdout);
        QTimer::singleShot(settleMs, [] {
            reportMemory();
            QCoreApplication::exit(0);
        });
    };

    if (args[0] == "one-view") {
        std::unique_ptr<QWebEngineProfile> profile(new QWebEngineProfile);
        auto view = std::make_unique<QWebEngineView>();
        view->setPage(new QWebEnginePage(profile.get(), view.get()));
        QObject::connect(view->page(), &QWebEnginePage::loadFinished, [&](bool) { pageShown(); });
        view->resize(533, 400);
        view->show();
        const yandrel::ProgramFolder folder(option(args, "--home", "."));
        const std::string page = yandrel::writeTempPage(folder, yandrel::secondStartPage());
        view->load(QUrl::fromLocalFile(QString::fromStdString(page)));
        const int rc = QApplication::exec();
        view.reset();
        return rc;
    }

    const yandrel::CommandLine commandLine =
        yandrel::parseCommandLine(std::vector<std::string>(args.begin() + 1, args.end()));
    const yandrel::ProgramFolder folder(commandLine.home.value_or("."));
    const yandrel::SystemClock clock;
    yandrel::qt::YandrelShell shell(folder, clock, commandLine.deployment);
    yandrel::qt::QtBrowserView& login = shell.views().qtView(yandrel::ViewId::wbLogin);
    Tap tap(shell.main(), [&](yandrel::ViewId v) {
        // The second start page is the one that asks the agent to wait ("请稍候"). A service
        // that answers at once can replace it with the home page before it has loaded; then
        // the home page is the first page the agent sees.
        if (v != yandrel::ViewId::wbLogin || login.locationURL() == "about:blank")
            return;
        if (shown)
            return;
        const bool startPage =
            login.title() == "运行初始化" && login.bodyInnerHtml().find("请稍候") != std::string::npos;
        std::printf("shown_page %s\n", startPage ? "start" : "home");
        pageShown();
    });
    shell.views().setEvents(&tap);
    shell.start();
    const int rc = QApplication::exec();
    shell.views().setEvents(nullptr);
    return rc;
}
