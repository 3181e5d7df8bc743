/*
 * Starts and ends the test's processes with posix_spawn, waitpid and signals, and finds other
 * processes by scanning /proc. A ChildProcess spawns its program as the leader of a new process
 * group, so stop can signal the whole group through the negative pid. running and stop share the
 * reaped_ flag and status_, so the child is waited on at most once and its status survives.
 * outputOf runs a short command to completion through a pipe, and endProcess handles processes the
 * test did not spawn itself.
 */
#include "e2e/ChildProcess.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <spawn.h>
#include <stdexcept>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace yandrel::e2e {

namespace {

// How long stop and endProcess give a process after a signal before escalating or moving on.
constexpr auto kGrace = std::chrono::seconds(5);

// Copies the test's environment minus every name that appears in options.env or unsetEnv, then
// appends options.env, so a given value replaces the inherited one instead of duplicating it.
std::vector<std::string> environmentFor(const ChildProcess::Options& options)
{
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        const std::string name = entry.substr(0, entry.find('='));
        if (options.env.count(name) == 0 &&
            std::find(options.unsetEnv.begin(), options.unsetEnv.end(), name) == options.unsetEnv.end())
            env.push_back(entry);
    }
    for (const auto& [name, value] : options.env)
        env.push_back(name + "=" + value);
    return env;
}

// Null-terminated pointers into `strings`, as argv and envp need; they are valid only while
// `strings` lives unchanged, so callers keep both vectors alive until the spawn returns.
std::vector<char*> pointers(std::vector<std::string>& strings)
{
    std::vector<char*> out;
    for (std::string& s : strings)
        out.push_back(s.data());
    out.push_back(nullptr);
    return out;
}

// Waits for `pid` up to `limit`; true when it ended (its status then in `status`).
bool reap(pid_t pid, std::chrono::milliseconds limit, int& status)
{
    const auto end = std::chrono::steady_clock::now() + limit;
    for (;;) {
        const pid_t r = waitpid(pid, &status, WNOHANG);
        // ECHILD means there is nothing left to wait for, which counts as ended; `status` is then
        // not updated.
        if (r == pid || (r < 0 && errno == ECHILD))
            return true;
        if (std::chrono::steady_clock::now() >= end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

bool alive(pid_t pid)
{
    // Signal 0 only probes the process, and a zombie not yet reaped still counts as alive.
    return kill(pid, 0) == 0;
}

} // namespace

ChildProcess::ChildProcess(const Options& options)
{
    if (options.argv.empty())
        throw std::invalid_argument("ChildProcess: no program");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Output is appended, so several runs can share one log file, and an empty path sends it to
    // /dev/null.
    const auto redirect = [&](int fd, const std::filesystem::path& file) {
        const std::string path = file.empty() ? std::string("/dev/null") : file.string();
        posix_spawn_file_actions_addopen(&actions, fd, path.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    };
    // The child reads an empty stdin instead of the test's own.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    redirect(1, options.stdoutFile);
    redirect(2, options.stderrFile);
    if (!options.workingFolder.empty())
        posix_spawn_file_actions_addchdir_np(&actions, options.workingFolder.c_str());

    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // setpgroup 0 gives the child a group whose id is its own pid; an empty mask and every signal
    // reset to default keep signals the test blocks or ignores from carrying over.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    posix_spawnattr_setpgroup(&attributes, 0);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attributes, &none);
    sigset_t defaults;
    sigfillset(&defaults);
    posix_spawnattr_setsigdefault(&attributes, &defaults);

    // The copies are mutable because pointers needs char* into them.
    std::vector<std::string> argv = options.argv;
    std::vector<std::string> env = environmentFor(options);
    std::vector<char*> argvp = pointers(argv);
    std::vector<char*> envp = pointers(env);
    // posix_spawn does no PATH search, so argv[0] must be a path; it returns its error rather than
    // setting errno.
    const int error = posix_spawn(&pid_, argv[0].c_str(), &actions, &attributes, argvp.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    if (error != 0)
        throw std::runtime_error("cannot start " + argv[0] + ": " + std::strerror(error));
}

ChildProcess::~ChildProcess()
{
    stop();
}

bool ChildProcess::running()
{
    // Once reaped, the pid may belong to another process, so it is never waited on again.
    if (reaped_)
        return false;
    if (waitpid(pid_, &status_, WNOHANG) == pid_)
        reaped_ = true;
    return !reaped_;
}

// Calling stop again does nothing, since pid_ becomes -1, so the destructor's call after an
// explicit stop is harmless.
void ChildProcess::stop()
{
    if (pid_ <= 0)
        return;
    // The whole group: a program's helpers (Chromium's processes) go with it.
    kill(-pid_, SIGTERM);
    // A child already reaped by running skips the wait; otherwise it gets kGrace to end after
    // SIGTERM before SIGKILL.
    if (!reaped_ && !reap(pid_, kGrace, status_))
        kill(-pid_, SIGKILL);
    if (!reaped_)
        reap(pid_, kGrace, status_);
    reaped_ = true;
    // Whatever of the group is left after its leader ended.
    kill(-pid_, SIGKILL);
    pid_ = -1;
}

void endProcess(pid_t pid)
{
    if (pid <= 0 || !alive(pid))
        return;
    // Only a process that leads its own group has the whole group signalled; otherwise the process
    // alone, which keeps a shared group untouched.
    const pid_t target = getpgid(pid) == pid ? -pid : pid;
    kill(target, SIGTERM);
    const auto end = std::chrono::steady_clock::now() + kGrace;
    while (alive(pid) && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // SIGKILL is sent even after the process has ended, reaching group members that outlived it.
    kill(target, SIGKILL);
}

std::string outputOf(const std::vector<std::string>& argv, const std::map<std::string, std::string>& env, int* status)
{
    int fds[2];
    // O_CLOEXEC keeps both pipe ends out of the child; dup2 installs a copy of the write end as
    // stdout without that flag.
    if (pipe2(fds, O_CLOEXEC) != 0)
        throw std::runtime_error("pipe failed");
    // Options is filled only so environmentFor can build the child's environment.
    ChildProcess::Options options{argv, env, {}, {}, {}, {}};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::vector<std::string> args = argv;
    std::vector<std::string> environment = environmentFor(options);
    std::vector<char*> argvp = pointers(args);
    std::vector<char*> envp = pointers(environment);
    pid_t pid = -1;
    // posix_spawnp searches PATH, so a bare name such as xdotool works here.
    const int error = posix_spawnp(&pid, args[0].c_str(), &actions, nullptr, argvp.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // The parent's write end must close before reading, or read would never see end-of-file.
    close(fds[1]);
    std::string out;
    if (error == 0) {
        char buffer[4096];
        ssize_t n;
        // Reads until end-of-file, retrying when interrupted; any other read error ends the loop.
        while ((n = read(fds[0], buffer, sizeof buffer)) > 0 || (n < 0 && errno == EINTR))
            if (n > 0)
                out.append(buffer, static_cast<size_t>(n));
    }
    close(fds[0]);
    // A failed spawn reports 127, since there is no child to wait for.
    int result = 127;
    if (error == 0)
        waitpid(pid, &result, 0);
    if (status)
        *status = result;
    return out;
}

namespace {

std::vector<pid_t> processesWhere(const std::function<bool(const std::filesystem::path&)>& test)
{
    std::vector<pid_t> found;
    std::error_code ec;
    // An unreadable /proc sets ec and yields an empty list instead of throwing; only all-digit
    // names are process ids.
    for (const auto& entry : std::filesystem::directory_iterator("/proc", ec)) {
        const std::string name = entry.path().filename().string();
        if (!name.empty() && name.find_first_not_of("0123456789") == std::string::npos && test(entry.path()))
            found.push_back(static_cast<pid_t>(std::stol(name)));
    }
    return found;
}

} // namespace

std::vector<pid_t> processesWithArgument(const std::string& argument)
{
    return processesWhere([&](const std::filesystem::path& process) {
        std::ifstream in(process / "cmdline", std::ios::binary);
        // cmdline holds the arguments separated by NUL bytes, so each one is compared whole.
        for (std::string arg; std::getline(in, arg, '\0');)
            if (arg == argument)
                return true;
        return false;
    });
}

std::vector<pid_t> processesRunning(const std::filesystem::path& program)
{
    std::error_code ec;
    // Resolving links matches the form /proc/PID/exe reports, which points at the resolved program
    // file.
    const std::filesystem::path wanted = std::filesystem::weakly_canonical(program, ec);
    return processesWhere([&](const std::filesystem::path& process) {
        std::error_code linkError;
        // A process whose link cannot be read, because it has ended or belongs to another user, is
        // skipped.
        return std::filesystem::read_symlink(process / "exe", linkError) == wanted && !linkError;
    });
}

} // namespace yandrel::e2e
