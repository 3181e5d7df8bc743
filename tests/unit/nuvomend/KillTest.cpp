// The update step killed (SIGKILL) or asked to stop (SIGTERM) at every point where it
// changes the disk, in a real child process; after the next start the program folder must
// hold exactly the old files or exactly the new ones, with nothing hidden left over.
#include <csignal>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "FolderSnapshot.h"
#include "TempFolder.h"

extern char** environ;

namespace nuvomend {
namespace {

using testing::entriesOf;
using testing::hiddenEntriesOf;
using testing::snapshotOf;
using testing::TempFolder;
using testing::withoutHidden;
using testing::writeFile;

namespace fs = std::filesystem;

struct Outcome {
    bool killed = false; // ended by a signal or by its handler
    int status = 0;
};

pid_t spawn(std::vector<std::string> arguments)
{
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    return posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) == 0 ? pid : -1;
}

Outcome runChild(std::vector<std::string> arguments)
{
    arguments.insert(arguments.begin(), NUVOMEND_UPDATE_CHILD);
    const pid_t pid = spawn(std::move(arguments));
    if (pid < 0)
        return {false, -1};
    int status = 0;
    waitpid(pid, &status, 0);
    if (WIFSIGNALED(status))
        return {true, WTERMSIG(status)};
    const int code = WEXITSTATUS(status);
    return {code >= 128, code};
}

// Twelve files that exist (programs, a link, data, pages), three that the update adds; the
// update folder holds a new version of each.
class KillTest : public ::testing::Test {
protected:
    void prepare()
    {
        fs::remove_all(root());
        fs::create_directories(root() / "update");
        const auto old = [&](const std::string& name, const std::string& content, unsigned mode) {
            writeFile(root() / name, content);
            fs::permissions(root() / name, fs::perms(mode));
        };
        old("yandrel",
            "\x7f"
            "ELF old program",
            0755);
        old("tool", "#!/bin/sh\necho old\n", 0755);
        old("data.MDB", "old data", 0640);
        old("Yandrel.MDB", "old service data", 0600);
        old("AutoSubmitAms.htm", "old page", 0644);
        old("target.htm", "what the link points at", 0644);
        fs::create_symlink("target.htm", root() / "link.htm");
        old("help.txt", "old help", 0644);
        old("readme.txt", "old readme", 0444);
        for (const char* name : {"page1.htm", "page2.htm", "page3.htm", "page4.htm"})
            old(name, std::string("old ") + name, 0644);
        for (const std::string& name : names)
            writeFile(root() / "update" / name, "new " + name);
        writeFile(root() / "update" / "newtool", "#!/bin/sh\necho new\n");
    }

    fs::path root() const { return folder.root() / "program"; }

    std::map<std::string, std::string> programFiles() const
    {
        std::map<std::string, std::string> files = snapshotOf(root());
        files.erase("update");
        return files;
    }

    std::vector<std::string> updateArguments(long step, int signal) const
    {
        std::vector<std::string> arguments{"update", root().string(), std::to_string(step), std::to_string(signal)};
        arguments.insert(arguments.end(), names.begin(), names.end());
        return arguments;
    }

    void expectWholeAndClean(const std::map<std::string, std::string>& oldFiles,
                             const std::map<std::string, std::string>& newFiles, const std::string& where)
    {
        const std::map<std::string, std::string> now = programFiles();
        EXPECT_TRUE(now == oldFiles || now == newFiles) << where;
        EXPECT_EQ(hiddenEntriesOf(root()), std::vector<std::string>{}) << where;
        EXPECT_EQ(hiddenEntriesOf(root() / "update"), std::vector<std::string>{}) << where;
    }

    TempFolder folder;
    const std::vector<std::string> names{"yandrel",   "tool",      "data.MDB",   "Yandrel.MDB", "AutoSubmitAms.htm",
                                         "link.htm",  "help.txt",  "readme.txt", "page1.htm",   "page2.htm",
                                         "page3.htm", "page4.htm", "newtool",    "added.htm",   "added.dat"};
};

TEST_F(KillTest, EveryKillPointLeavesAllOldOrAllNewAfterTheNextStart)
{
    prepare();
    const std::map<std::string, std::string> oldFiles = programFiles();
    ASSERT_EQ(runChild(updateArguments(0, SIGKILL)).status, 0);
    const std::map<std::string, std::string> newFiles = programFiles();
    ASSERT_NE(newFiles, oldFiles);
    EXPECT_EQ(newFiles.at("link.htm").substr(0, 4), "file");
    EXPECT_EQ(hiddenEntriesOf(root()), std::vector<std::string>{});

    int killPoints = 0;
    int sawOld = 0;
    int sawNew = 0;
    for (long step = 1;; ++step) {
        prepare();
        const Outcome update = runChild(updateArguments(step, SIGKILL));
        if (!update.killed) {
            ASSERT_EQ(update.status, 0);
            break;
        }
        ++killPoints;
        const std::string where = "killed at step " + std::to_string(step);
        // The start after the kill may itself be killed, at each of its own steps.
        for (long startStep = 1;; ++startStep) {
            const Outcome start = runChild({"start", root().string(), std::to_string(startStep), "9"});
            if (!start.killed) {
                ASSERT_EQ(start.status, 0) << where;
                break;
            }
        }
        ASSERT_EQ(runChild({"start", root().string(), "0", "9"}).status, 0) << where;
        expectWholeAndClean(oldFiles, newFiles, where);
        (programFiles() == oldFiles ? sawOld : sawNew)++;
    }
    EXPECT_GE(killPoints, 50);
    EXPECT_GT(sawOld, 0);
    EXPECT_GT(sawNew, 0);
}

TEST_F(KillTest, AStopSignalAtAnyPointLeavesTheFolderWholeAtOnce)
{
    prepare();
    const std::map<std::string, std::string> oldFiles = programFiles();
    runChild(updateArguments(0, SIGTERM));
    const std::map<std::string, std::string> newFiles = programFiles();

    // Every point for SIGTERM; SIGINT and SIGHUP take the same path, a sample suffices.
    for (const auto& [signal, stride] : {std::pair{SIGTERM, 1}, std::pair{SIGINT, 5}, std::pair{SIGHUP, 5}}) {
        int stopped = 0;
        for (long step = 1;; step += stride) {
            prepare();
            const Outcome update = runChild(updateArguments(step, signal));
            if (!update.killed) {
                ASSERT_EQ(update.status, 0);
                break;
            }
            ++stopped;
            const std::string where = "signal " + std::to_string(signal) + " at step " + std::to_string(step);
            EXPECT_EQ(update.status, 128 + signal) << where;
            // Whole before any start: the handler let the rename or the rollback finish.
            const std::map<std::string, std::string> now = withoutHidden(programFiles());
            EXPECT_TRUE(now == oldFiles || now == newFiles) << where;
            EXPECT_FALSE(fs::exists(root() / ".nuvomend-journal")) << where;
            ASSERT_EQ(runChild({"start", root().string(), "0", "9"}).status, 0) << where;
            expectWholeAndClean(oldFiles, newFiles, where);
        }
        EXPECT_GE(stopped * stride, 50) << signal;
    }
}

#ifdef NUVOMEND_PROGRAM
TEST_F(KillTest, TheProgramMendsItsFolderFirstEvenWhenItsArgumentsAreBad)
{
    prepare();
    const std::map<std::string, std::string> oldFiles = programFiles();
    // Killed after the journal and three renames: a mixed folder.
    ASSERT_TRUE(runChild(updateArguments(names.size() + 12 + 1 + 3, SIGKILL)).killed);
    ASSERT_TRUE(fs::exists(root() / ".nuvomend-journal"));
    ASSERT_NE(withoutHidden(programFiles()), oldFiles);

    // The real program, from the folder it mends; it refuses the one word and waits on its
    // message box, having mended the folder before that.
    fs::copy_file(NUVOMEND_PROGRAM, root() / "nuvomend");
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    const pid_t program = spawn({(root() / "nuvomend").string(), "http://127.0.0.1:9/update_agent.asp"});
    ASSERT_GT(program, 0);
    for (int i = 0; i < 600 && (fs::exists(root() / ".nuvomend-journal") || !hiddenEntriesOf(root()).empty()); ++i)
        ::usleep(100 * 1000);
    ::kill(program, SIGKILL);
    ::waitpid(program, nullptr, 0);

    std::map<std::string, std::string> now = programFiles();
    now.erase("nuvomend");
    EXPECT_EQ(now, oldFiles);
    EXPECT_EQ(hiddenEntriesOf(root()), std::vector<std::string>{});
}
#endif

} // namespace
} // namespace nuvomend
