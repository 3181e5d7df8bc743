#include "e2e/ProgramSession.h"

#include <cstdlib>
#include <random>
#include <stdexcept>
#include <unistd.h>

#include "e2e/Waiting.h"

namespace yandrel::e2e {

namespace {

using namespace std::chrono_literals;

// Start-up of the program with Qt WebEngine on a loaded two-core machine.
constexpr auto kStartLimit = 120s;
// A window or message box appearing after the event that shows it.
constexpr auto kWindowLimit = 30s;
// Where the agent clicks to reach the page in front: the views fill the main window's client
// area below the menu bar, so a point a little below and right of the window's top-left
// corner lies on the page's top margin (above its first field).
constexpr int kPageX = 12;
constexpr int kPageY = 48;
// A point on the first menu's title in the menu bar.
constexpr int kMenuX = 15;
constexpr int kMenuY = 10;

bool endsWith(const std::string& text, const std::string& tail)
{
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

} // namespace

std::filesystem::path newScratchFolder(const std::string& purpose)
{
    std::random_device random;
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() /
        ("yandrel-e2e-" + purpose + "-" + std::to_string(getpid()) + "-" + std::to_string(random() % 1000000));
    std::filesystem::create_directories(folder);
    return folder;
}

ProgramSession::ProgramSession(const SessionOptions& options, const InstalledProgram& installed)
    : work_(newScratchFolder("session")), home_(work_ / "program"), trace_(work_ / "trace.log")
{
    // A start that fails leaves nothing running and no scratch folder behind either.
    try {
        display_ = std::make_unique<VirtualDisplay>(work_);
        std::vector<std::string> serviceArguments = {"--agent", options.agent};
        serviceArguments.insert(serviceArguments.end(), options.serviceArguments.begin(),
                                options.serviceArguments.end());
        service_ = std::make_unique<DemoServiceProcess>(work_, serviceArguments);
        agent_ = std::make_unique<Agent>(display_->name());

        if (installed.command) {
            home_ = installed.home;
            command_ = installed.command(*service_);
        } else {
            int status = 0;
            const auto host = [&](const std::string& role) {
                std::string written = service_->host(role);
                if (options.hostsInCapitals && written.starts_with("127.0.0.1:"))
                    written = "LocalHost" + written.substr(std::string("127.0.0.1").size());
                return written;
            };
            outputOf({"bash", std::string(YANDREL_SOURCE_DIR) + "/tools/demo-program-folder.sh", "--bin",
                      YANDREL_PROGRAM_DIR, "--service", host("service"), "--backup", host("backup"), "--booking",
                      host("booking"), "--booking-domain", service_->bookingDomain(), "--planc", host("planc"),
                      "--account", options.account, "--pass", options.pass, home_.string()},
                     {}, &status);
            if (status != 0)
                throw std::runtime_error("tools/demo-program-folder.sh failed");
            // Through the folder's launcher, which execs the program with the demo hosts; the
            // updater's restart takes the same way.
            command_ = {(home_ / "yandrel").string()};
        }

        launch(options.environment);
    } catch (...) {
        end();
        throw;
    }
}

void ProgramSession::restart(const std::map<std::string, std::string>& environment)
{
    if (program_)
        program_->stop();
    program_.reset();
    mainWindow_.clear();
    launch(environment);
}

void ProgramSession::launch(const std::map<std::string, std::string>& environment)
{
    std::map<std::string, std::string> env = {{"DISPLAY", display_->name()},
                                              {"YANDREL_TRACE", (work_ / "trace.log").string()},
                                              // Chromium's sandbox refuses to start as root.
                                              {"QTWEBENGINE_DISABLE_SANDBOX", "1"},
                                              {"LC_ALL", "C.UTF-8"}};
    env.insert(environment.begin(), environment.end());
    const size_t mark = trace_.mark();
    program_ = std::make_unique<ChildProcess>(ChildProcess::Options{
        command_, env, {"QT_QPA_PLATFORM", "WAYLAND_DISPLAY"}, programLog(), programLog(), work_});

    // Start-up ends with the service's home page in front (the configuration reply's HomePage),
    // finished loading before the agent starts to work.
    const bool home = waitFor(kStartLimit, [mark](const ProgramTrace& t) {
        for (const TraceEvent& e : t.since(mark, "complete"))
            if (e.field(0) == "wbLogin" && endsWith(e.field(1), "/index.asp"))
                return t.front() == "wbLogin";
        return false;
    });
    if (!home)
        throw std::runtime_error("the program did not reach the home page\n" + report());
    eventually(kWindowLimit, [&] {
        mainWindow_ = agent_->mainWindow(program_->pid());
        return !mainWindow_.empty();
    });
    if (mainWindow_.empty())
        throw std::runtime_error("the main window was not found on the display\n" + report());
}

ProgramSession::~ProgramSession()
{
    end();
}

void ProgramSession::end()
{
    if (program_)
        program_->stop();
    // The updater, when the program started it, and the program it started again: both run
    // detached from the test, on the scratch folder.
    for (const char* program : {"nuvomend", "yandrel"})
        for (pid_t pid : processesRunning(home_ / program))
            endProcess(pid);
    std::error_code ec;
    for (pid_t pid : processesWithArgument(std::filesystem::weakly_canonical(home_, ec).string()))
        endProcess(pid);
    service_.reset();
    display_.reset();
    if (std::getenv("YANDREL_E2E_KEEP") == nullptr) {
        std::error_code ec;
        std::filesystem::remove_all(work_, ec);
    }
}

bool ProgramSession::waitFor(std::chrono::seconds limit, const std::function<bool(const ProgramTrace&)>& seen)
{
    return eventually(limit, [&] {
        trace_.refresh();
        return seen(trace_);
    });
}

void ProgramSession::pressOnMainWindow(const std::string& keys)
{
    agent_->focus(mainWindow_);
    agent_->key(keys);
}

void ProgramSession::typeOnMainWindow(const std::string& text)
{
    agent_->focus(mainWindow_);
    agent_->type(text);
}

void ProgramSession::typeIntoPage(const std::string& text, bool submit)
{
    agent_->focus(mainWindow_);
    const WindowBox main = agent_->box(mainWindow_);
    agent_->click(main.x + kPageX, main.y + kPageY);
    agent_->key("Tab");
    agent_->type(text);
    if (submit)
        agent_->key("Return");
}

void ProgramSession::askTimetable(const std::string& from, const std::string& to)
{
    typeIntoPage("", false);
    // The command field, the return date, then the form part: from and to city, the date, the
    // airline, the query kind ("航班时刻" is the second choice) and the submit button.
    for (const char* key : {"ctrl+a", "BackSpace", "Tab", "Tab"})
        agent_->key(key);
    agent_->type(from);
    agent_->key("Tab");
    agent_->type(to);
    for (const char* key : {"Tab", "Tab", "Tab", "Down", "Tab", "Return"})
        agent_->key(key);
}

void ProgramSession::chooseMenuItem(int menu, int item)
{
    agent_->focus(mainWindow_);
    const WindowBox main = agent_->box(mainWindow_);
    // The first menu's title sits at the left end of the menu bar; the others are reached
    // from its open menu with the arrow keys. Home marks the first item whichever way the
    // menu was opened (a menu opened by the keyboard starts on it, one opened by a click not).
    agent_->click(main.x + kMenuX, main.y + kMenuY);
    for (int i = 0; i < menu; ++i)
        agent_->key("Right");
    agent_->key("Home");
    for (int i = 0; i < item; ++i)
        agent_->key("Down");
    agent_->key("Return");
}

std::string ProgramSession::findWindow(const std::string& title, bool includeMain)
{
    for (const std::string& id : agent_->windows(program_->pid())) {
        if (!includeMain && id == mainWindow_)
            continue;
        if (agent_->windowName(id) == title)
            return id;
    }
    return {};
}

bool ProgramSession::dismissMessage(const std::string& title)
{
    const std::string wanted = title.empty() ? agent_->windowName(mainWindow_) : title;
    std::string box;
    if (!eventually(kWindowLimit, [&] { return !(box = findWindow(wanted, false)).empty(); }))
        return false;
    agent_->focus(box);
    agent_->key("Return");
    return eventually(kWindowLimit, [&] {
        const std::vector<std::string> shown = agent_->windows(program_->pid());
        return std::find(shown.begin(), shown.end(), box) == shown.end();
    });
}

bool ProgramSession::focusWindow(const std::string& title)
{
    std::string window;
    if (!eventually(kWindowLimit, [&] { return !(window = findWindow(title, false)).empty(); }))
        return false;
    agent_->focus(window);
    return true;
}

std::string ProgramSession::report()
{
    trace_.refresh();
    return "--- trace (last lines) ---\n" + trace_.tail(40) + "--- demo service (last requests) ---\n" +
           (service_ ? service_->logTail(25) : std::string());
}

} // namespace yandrel::e2e
