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
#include <sys/prctl.h>
#include <stdexcept>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace yandrel::e2e {

namespace {

constexpr auto kGrace = std::chrono::seconds(5);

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
        if (r == pid || (r < 0 && errno == ECHILD))
            return true;
        if (std::chrono::steady_clock::now() >= end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

bool alive(pid_t pid)
{
    return kill(pid, 0) == 0;
}

} // namespace

ChildProcess::ChildProcess(const Options& options)
{
    if (options.argv.empty())
        throw std::invalid_argument("ChildProcess: no program");
    // Everything the child needs is made before the fork: after it, only calls that are safe
    // in a forked child of a threaded program.
    std::vector<std::string> argv = options.argv;
    std::vector<std::string> env = environmentFor(options);
    std::vector<char*> argvp = pointers(argv);
    std::vector<char*> envp = pointers(env);
    const std::string out = options.stdoutFile.empty() ? std::string("/dev/null") : options.stdoutFile.string();
    const std::string err = options.stderrFile.empty() ? std::string("/dev/null") : options.stderrFile.string();
    const std::string folder = options.workingFolder.string();
    const pid_t parent = getpid();
    int failure[2];
    if (pipe2(failure, O_CLOEXEC) != 0)
        throw std::runtime_error("pipe failed");

    pid_ = fork();
    if (pid_ == 0) {
        // A test that dies (a crash, or CTest's timeout) takes its programs with it.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (getppid() != parent)
            _exit(127);
        setpgid(0, 0);
        sigset_t none;
        sigemptyset(&none);
        sigprocmask(SIG_SETMASK, &none, nullptr);
        const int in = open("/dev/null", O_RDONLY | O_CLOEXEC);
        const int o = open(out.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
        const int e = open(err.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
        // dup2 onto the descriptor itself keeps its close-on-exec flag: clear it there.
        const auto place = [](int fd, int target) { return fd == target ? fcntl(fd, F_SETFD, 0) : dup2(fd, target); };
        if (in < 0 || o < 0 || e < 0 || place(in, 0) < 0 || place(o, 1) < 0 || place(e, 2) < 0 ||
            (!folder.empty() && chdir(folder.c_str()) != 0)) {
            const int code = errno;
            (void)!write(failure[1], &code, sizeof code);
            _exit(127);
        }
        execve(argvp[0], argvp.data(), envp.data());
        const int code = errno;
        (void)!write(failure[1], &code, sizeof code);
        _exit(127);
    }
    close(failure[1]);
    if (pid_ < 0) {
        close(failure[0]);
        throw std::runtime_error("cannot fork for " + argv[0]);
    }
    // The pipe closes without data when the exec succeeded.
    int code = 0;
    ssize_t n;
    while ((n = read(failure[0], &code, sizeof code)) < 0 && errno == EINTR) {
    }
    close(failure[0]);
    if (n > 0) {
        reap(pid_, kGrace, status_);
        reaped_ = true;
        pid_ = -1;
        throw std::runtime_error("cannot start " + argv[0] + ": " + std::strerror(code));
    }
}

ChildProcess::~ChildProcess()
{
    stop();
}

bool ChildProcess::running()
{
    if (reaped_)
        return false;
    if (waitpid(pid_, &status_, WNOHANG) == pid_)
        reaped_ = true;
    return !reaped_;
}

void ChildProcess::stop()
{
    if (pid_ <= 0)
        return;
    // The whole group: a program's helpers (Chromium's processes) go with it.
    kill(-pid_, SIGTERM);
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
    const pid_t target = getpgid(pid) == pid ? -pid : pid;
    kill(target, SIGTERM);
    const auto end = std::chrono::steady_clock::now() + kGrace;
    while (alive(pid) && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    kill(target, SIGKILL);
}

std::string outputOf(const std::vector<std::string>& argv, const std::map<std::string, std::string>& env, int* status)
{
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0)
        throw std::runtime_error("pipe failed");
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
    const int error = posix_spawnp(&pid, args[0].c_str(), &actions, nullptr, argvp.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    std::string out;
    if (error == 0) {
        char buffer[4096];
        ssize_t n;
        while ((n = read(fds[0], buffer, sizeof buffer)) > 0 || (n < 0 && errno == EINTR))
            if (n > 0)
                out.append(buffer, static_cast<size_t>(n));
    }
    close(fds[0]);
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
        for (std::string arg; std::getline(in, arg, '\0');)
            if (arg == argument)
                return true;
        return false;
    });
}

std::vector<pid_t> processesRunning(const std::filesystem::path& program)
{
    std::error_code ec;
    const std::filesystem::path wanted = std::filesystem::weakly_canonical(program, ec);
    return processesWhere([&](const std::filesystem::path& process) {
        std::error_code linkError;
        return std::filesystem::read_symlink(process / "exe", linkError) == wanted && !linkError;
    });
}

} // namespace yandrel::e2e
