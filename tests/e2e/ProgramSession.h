#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "e2e/Agent.h"
#include "e2e/ChildProcess.h"
#include "e2e/DemoServiceProcess.h"
#include "e2e/ProgramTrace.h"
#include "e2e/VirtualDisplay.h"

namespace yandrel::e2e {

struct SessionOptions {
    // The demo account whose configuration the service gives at start-up (its query plan).
    std::string agent = "plana";
    // The account stored in the program folder.
    std::string account = "plana";
    std::string pass = "demo";
    // Further options of the demo service.
    std::vector<std::string> serviceArguments;
    // Added to the program's environment.
    std::map<std::string, std::string> environment;
    // The demo hosts written "LocalHost:PORT" instead of "127.0.0.1:PORT" in the login
    // servers and the program's hosts: the browser reports them in lower case. (All of them,
    // so the service's cookies reach the booking host as they do on 127.0.0.1.)
    bool hostsInCapitals = false;
};

// An installed program instead of the build's: the command that starts it against the service
// (called once the service runs) and the program folder it uses. Without a command the session
// makes a scratch folder with tools/demo-program-folder.sh and starts the program through that
// folder's launcher.
struct InstalledProgram {
    std::function<std::vector<std::string>(const DemoServiceProcess&)> command;
    std::filesystem::path home;
};

// One run of the real program as an agent has it: its own X display, the demo service on free
// loopback ports, a scratch program folder made by tools/demo-program-folder.sh (the one
// `./dev run` uses) and the program started on it with the demo hosts and a trace. The
// constructor returns once the home page is in front; the destructor ends everything it
// started and removes the scratch folder unless YANDREL_E2E_KEEP is set.
class ProgramSession {
public:
    explicit ProgramSession(const SessionOptions& options, const InstalledProgram& installed = {});
    ~ProgramSession();
    ProgramSession(const ProgramSession&) = delete;
    ProgramSession& operator=(const ProgramSession&) = delete;

    // The scratch program folder.
    const std::filesystem::path& home() const { return home_; }
    // A scratch folder beside it for the test's own files.
    std::filesystem::path workFolder() const { return work_; }
    DemoServiceProcess& service() { return *service_; }
    ProgramTrace& trace() { return trace_; }
    const Agent& agent() const { return *agent_; }
    bool programRunning() { return program_ && program_->running(); }
    int programExitStatus() const { return program_->exitStatus(); }
    // Starts the program again on the same folder, display and service, ending the running
    // one first, with `environment` added to its own; returns once the home page is in front.
    void restart(const std::map<std::string, std::string>& environment = {});
    // What the program wrote on stdout and stderr, every run of it one after the other.
    std::filesystem::path programLog() const { return work_ / "program.log"; }

    // Polls the trace until `seen` holds or `limit` has passed.
    bool waitFor(std::chrono::seconds limit, const std::function<bool(const ProgramTrace&)>& seen);

    // Keys pressed on the main window (the menu shortcuts work wherever its focus is).
    void pressOnMainWindow(const std::string& keys);
    // Types `text` on the main window, wherever its keyboard focus is.
    void typeOnMainWindow(const std::string& text);
    // Clicks into the top of the page in front, moves to its first field with Tab, types `text`
    // there and, with `submit`, presses Enter.
    void typeIntoPage(const std::string& text, bool submit);
    // On plan A's query page: empties the command field and asks for the timetable from city
    // `from` to city `to` with the form part of the page, from the keyboard.
    void askTimetable(const std::string& from, const std::string& to);
    // Opens top menu `menu` of the menu bar (0 for the first) and chooses its item `item`
    // (0 for the first) with the keyboard, as the agent does for items without a shortcut.
    void chooseMenuItem(int menu, int item);
    // Waits for the program's message box titled `title` ("" for the program's own title),
    // then closes it with Enter as the agent does; false when no such box showed or it stayed.
    bool dismissMessage(const std::string& title = {});
    // Focuses the program's window titled `title` (other than the main window); false when it
    // is not shown within the wait.
    bool focusWindow(const std::string& title);

    // The end of the trace and of the service's request log, for a failure message.
    std::string report();

private:
    void launch(const std::map<std::string, std::string>& environment);
    // Ends everything the session started and removes its scratch folder.
    void end();
    std::string findWindow(const std::string& title, bool includeMain);

    std::filesystem::path work_;
    std::filesystem::path home_;
    std::unique_ptr<VirtualDisplay> display_;
    std::unique_ptr<DemoServiceProcess> service_;
    std::unique_ptr<Agent> agent_;
    ProgramTrace trace_;
    std::unique_ptr<ChildProcess> program_;
    std::string mainWindow_;
    // What starts the program: the folder's launcher or the installed program's command.
    std::vector<std::string> command_;
};

// A scratch folder under the system's temporary folder, unique to this process.
std::filesystem::path newScratchFolder(const std::string& purpose);

} // namespace yandrel::e2e
