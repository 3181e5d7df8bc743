#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <sys/types.h>
#include <vector>

namespace yandrel::e2e {

// A program started by a test, in a process group of its own, with its output in files. The
// destructor ends the group (SIGTERM, then SIGKILL after a grace period) and reaps the child.
class ChildProcess {
public:
    struct Options {
        std::vector<std::string> argv;          // argv[0] is the program's path
        std::map<std::string, std::string> env; // added to (or replacing in) the test's own environment
        std::vector<std::string> unsetEnv;
        std::filesystem::path stdoutFile;    // empty: /dev/null
        std::filesystem::path stderrFile;    // empty: /dev/null
        std::filesystem::path workingFolder; // empty: the test's own
    };

    explicit ChildProcess(const Options& options);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    pid_t pid() const { return pid_; }
    // False once the child has ended (it is reaped then); exitStatus() tells how.
    bool running();
    int exitStatus() const { return status_; }
    // Ends the child's process group and waits for the child.
    void stop();

private:
    pid_t pid_ = -1;
    bool reaped_ = false;
    int status_ = 0;
};

// Ends a process this test run caused to start but did not start itself (the updater, which
// the program starts detached, and the program the updater starts again): SIGTERM, then
// SIGKILL; a process that leads a process group of its own takes its group with it.
void endProcess(pid_t pid);

// Runs a short command to its end and returns what it wrote on stdout (stderr is dropped);
// `status` receives its exit status.
std::string outputOf(const std::vector<std::string>& argv, const std::map<std::string, std::string>& env,
                     int* status = nullptr);

// Processes whose program file is `program` (compared by the /proc/PID/exe link).
std::vector<pid_t> processesRunning(const std::filesystem::path& program);
// Processes one of whose command-line arguments equals `argument`.
std::vector<pid_t> processesWithArgument(const std::string& argument);

} // namespace yandrel::e2e
