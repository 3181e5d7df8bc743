/*
 * Checks how the per-user agent folder is chosen and filled from an installed program folder.
 * perUserFolder picks a location from two environment strings, and isSharedInstall decides whether
 * an install is shared. fillAgentFolder copies the delivered files into the agent folder with
 * owner-only modes. Each test file holds its own name plus an install version, so comparing
 * contents shows which install a kept or restored file came from. Later fills keep the files the
 * agent already has, matching names regardless of case, and bring back only the ones that are
 * gone.
 */
#include "platform/AgentFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <sys/stat.h>

#include "platform/RuntimeError.h"
#include "support/TempProgramFolder.h"

namespace yandrel {
namespace {

// Reads the whole file as raw bytes, so contents compare exactly with what write put there.
std::string bytes(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Creates or truncates the file with exactly these bytes; the temporary stream closes at the end
// of the statement, so the file is complete before any later read.
void write(const std::filesystem::path& file, const std::string& text)
{
    std::ofstream(file, std::ios::binary) << text;
}

// Keeps only the permission bits of stat's mode, dropping the file-type bits so results compare
// with plain octal values such as 0700; a failing stat shows as a test failure rather than an
// exception.
mode_t modeOf(const std::filesystem::path& path)
{
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    return info.st_mode & 07777;
}

// An install as the package delivers it: databases, a page, the updater, the program.
struct Installed {
    testing::TempProgramFolder dir{false};
    // Each delivered file holds its name and the version, e.g. Installed("2") writes
    // "AutoSubmitAms.htm 2", and the empty mark file makes the install count as shared.
    explicit Installed(const std::string& version)
    {
        for (const char* name : {"Yandrel.MDB", "data.MDB", "AutoSubmitAms.htm", "nuvomend", "yandrel"})
            write(dir.root() / name, std::string(name) + " " + version);
        write(dir.root() / kSharedInstallMark, "");
    }
};

// Rows give the two environment values, with null meaning unset: an absolute data path gets
// yandrel appended, anything else falls back to home plus .local/share/yandrel, and with no usable
// home there is no folder.
TEST(AgentFolder, PerUserFolderFollowsTheEnvironment)
{
    struct Case {
        const char* xdg;
        const char* home;
        std::optional<std::filesystem::path> expected;
    } cases[] = {
        {"/data", "/home/a", "/data/yandrel"},
        {nullptr, "/home/a", "/home/a/.local/share/yandrel"},
        {"", "/home/a", "/home/a/.local/share/yandrel"},
        {"relative/data", "/home/a", "/home/a/.local/share/yandrel"}, // only an absolute path counts
        {nullptr, nullptr, std::nullopt},
        {nullptr, "", std::nullopt},
    };
    // The failure message prints "-" for a null value, since streaming a null char pointer is
    // undefined.
    for (const Case& c : cases)
        EXPECT_EQ(perUserFolder(c.xdg, c.home), c.expected) << (c.xdg ? c.xdg : "-") << " " << (c.home ? c.home : "-");
}

// An unmarked folder is not shared, the mark file makes it shared, and a folder that does not
// exist also counts as shared.
TEST(AgentFolder, SharedInstallIsMarkedOrReadOnly)
{
    testing::TempProgramFolder portable(false);
    EXPECT_FALSE(isSharedInstall(portable.root()));
    write(portable.root() / kSharedInstallMark, "");
    EXPECT_TRUE(isSharedInstall(portable.root()));
    EXPECT_TRUE(isSharedInstall(portable.root() / "missing"));
}

TEST(AgentFolder, FirstStartCopiesTheDeliveredFilesKeptToTheAgent)
{
    const Installed installed("1");
    testing::TempProgramFolder home(false);
    const std::filesystem::path agent = home.root() / "share" / "yandrel";

    fillAgentFolder(installed.dir.root(), agent);

    // The agent folder and the updater are owner-only with execute (0700), while the copied data
    // files are owner read/write only (0600).
    EXPECT_EQ(modeOf(agent), 0700u);
    for (const char* name : {"Yandrel.MDB", "data.MDB", "AutoSubmitAms.htm"}) {
        EXPECT_EQ(bytes(agent / name), std::string(name) + " 1");
        EXPECT_EQ(modeOf(agent / name), 0600u) << name;
    }
    EXPECT_EQ(bytes(agent / "nuvomend"), "nuvomend 1");
    EXPECT_EQ(modeOf(agent / "nuvomend"), 0700u);
    // The program stays the installed one until an update delivers one into the folder.
    EXPECT_FALSE(std::filesystem::exists(agent / "yandrel"));
    EXPECT_FALSE(std::filesystem::exists(agent / kSharedInstallMark));
    // Exactly four entries, the three data files and the updater, show that no temporary copy is
    // left beside them.
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(agent))
        ++entries;
    EXPECT_EQ(entries, 4) << "no copy left behind";
}

TEST(AgentFolder, LaterStartsAndNewerInstallsKeepTheAgentsFiles)
{
    testing::TempProgramFolder home(false);
    const std::filesystem::path agent = home.root() / "yandrel";
    // Each edit after the first fill tests one rule the second fill must keep: changed content, a
    // name differing only in case, and a removed file.
    fillAgentFolder(Installed("1").dir.root(), agent);
    write(agent / "Yandrel.MDB", "account changed");
    std::filesystem::rename(agent / "data.MDB", agent / "Data.mdb"); // the same file to the program
    std::filesystem::remove(agent / "AutoSubmitAms.htm");

    // The fill from version 2 must leave the changed database alone, treat Data.mdb as data.MDB,
    // bring the removed page back from the new install, and keep the updater at version 1.
    fillAgentFolder(Installed("2").dir.root(), agent);

    EXPECT_EQ(bytes(agent / "Yandrel.MDB"), "account changed");
    EXPECT_EQ(bytes(agent / "Data.mdb"), "data.MDB 1");
    EXPECT_FALSE(std::filesystem::exists(agent / "data.MDB")) << "Data.mdb is the agent's data.MDB";
    EXPECT_EQ(bytes(agent / "AutoSubmitAms.htm"), "AutoSubmitAms.htm 2") << "a missing file comes back";
    EXPECT_EQ(bytes(agent / "nuvomend"), "nuvomend 1") << "an updater updated in the folder stays";
}

TEST(AgentFolder, AFolderThatCannotBeMadeIsReported)
{
    const Installed installed("1");
    testing::TempProgramFolder home(false);
    write(home.root() / "file", "");
    // A regular file in the middle of the path makes the folder impossible to create, and
    // fillAgentFolder reports this as RuntimeError.
    EXPECT_THROW(fillAgentFolder(installed.dir.root(), home.root() / "file" / "yandrel"), RuntimeError);
}

} // namespace
} // namespace yandrel
