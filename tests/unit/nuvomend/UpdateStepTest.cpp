/*
 * Tests the updater's update step and its restart and help buttons through UpdaterFixture.
 * Command5_Click downloads the served list into the update folder, and cmdupdate_Click then copies
 * those files into the program folder. Checks cover the messages shown, the resulting contents and
 * modes, and rollback when a copy fails. They also cover refusal of update-folder files that are
 * links, FIFOs, or no longer match their listed SHA-256. Command1_Click starts the restart command
 * and closes the window, and cmdhelp_Click shows the usage text.
 */
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "UpdaterFixture.h"
#include "nuvomend/Messages.h"

namespace nuvomend {
namespace {

using testing::entriesOf;
using testing::readFile;
using testing::UpdaterFixture;
using testing::writeFile;

namespace fs = std::filesystem;

using UpdateStepTest = UpdaterFixture;

TEST_F(UpdateStepTest, CopiesTheFetchedFilesOverTheProgramFiles)
{
    // The list names yandrel in lowercase, while the file on disk is Yandrel.
    writeFile(program.root() / "Yandrel", "old program");
    fs::permissions(program.root() / "Yandrel", fs::perms(0755));
    setList(serve("Main program", "yandrel", "new program") + serve("Pages", "AutoSubmitAms.htm", "new page"));
    // The download must come first; cmdupdate_Click copies only what this download fetched.
    updater->Command5_Click();
    updater->cmdupdate_Click();

    EXPECT_EQ(window.messages.back(), messages::kUpdated);
    // The existing file of other case is the one replaced, and it stays executable.
    EXPECT_EQ(readFile(program.root() / "Yandrel"), "new program");
    EXPECT_EQ(fs::status(program.root() / "Yandrel").permissions() & fs::perms::all, fs::perms(0755));
    EXPECT_EQ(readFile(program.root() / "AutoSubmitAms.htm"), "new page");
    // No second, lowercase yandrel appears; the update folder stays in place.
    EXPECT_EQ(entriesOf(program.root()), (std::vector<std::string>{"AutoSubmitAms.htm", "Yandrel", "update"}));

    // The flag stays set: the step can be repeated.
    writeFile(program.root() / "Yandrel", "changed meanwhile");
    updater->cmdupdate_Click();
    EXPECT_EQ(window.messages.back(), messages::kUpdated);
    EXPECT_EQ(readFile(program.root() / "Yandrel"), "new program");
}

TEST_F(UpdateStepTest, BeforeAnyDownloadNothingIsCopied)
{
    // A file already sitting in the update folder does not count; without a download the step
    // refuses.
    writeFile(updateFolder() / "yandrel", "stale download");
    updater->cmdupdate_Click();
    EXPECT_EQ(window.messages, (std::vector<std::string>{std::string(messages::kNotDownloaded)}));
    EXPECT_EQ(entriesOf(program.root()), (std::vector<std::string>{"update"}));
}

TEST_F(UpdateStepTest, AFailingCopyRestoresEveryFileAlreadyReplaced)
{
    // c.txt is listed last and is broken only after a good download, so its failure must undo
    // a.txt and b.txt.
    const struct {
        const char* why;
        std::function<void(const fs::path& program, const fs::path& update)> breakIt;
        // A fragment the failure message must contain: a system error text, or the updater's own
        // reason in Chinese.
        const char* reason;
    } cases[] = {
        {"source gone", [](const fs::path&, const fs::path& update) { fs::remove(update / "c.txt"); },
         "No such file or directory"},
        {"destination is a folder",
         [](const fs::path& program, const fs::path&) {
             fs::create_directory(program / "c.txt");
             writeFile(program / "c.txt" / "inside", "kept");
         },
         "目标不是普通文件"},
        {"link planted in the update folder",
         [](const fs::path& program, const fs::path& update) {
             writeFile(program / "secret", "not for the update");
             fs::remove(update / "c.txt");
             fs::create_symlink(program / "secret", update / "c.txt");
         },
         "符号链接"},
        {"FIFO planted in the update folder",
         [](const fs::path&, const fs::path& update) {
             fs::remove(update / "c.txt");
             // An ASSERT inside the lambda returns only from the lambda, so a failed mkfifo is
             // reported while the case still runs.
             ASSERT_EQ(::mkfifo((update / "c.txt").c_str(), 0600), 0);
         },
         "不是普通文件"},
    };
    for (const auto& c : cases) {
        // Each case starts with an empty program folder and a new updater, and the window is reset
        // so that messages from earlier cases do not count.
        fs::remove_all(program.root());
        fs::create_directory(program.root());
        startUpdater();
        window = {};
        writeFile(program.root() / "a.txt", "old a");
        // The unusual mode lets the check confirm that rollback restores the mode as well as the
        // content.
        fs::permissions(program.root() / "a.txt", fs::perms(0750));
        setList(serve("A", "a.txt", "new a") + serve("B", "b.txt", "new b") + serve("C", "c.txt", "new c"));
        updater->Command5_Click();
        ASSERT_TRUE(updater->downloaded()) << c.why;
        c.breakIt(program.root(), updateFolder());
        // before is taken after breakIt, so whatever the case planted, such as secret or the c.txt
        // folder, must also survive.
        const std::vector<std::string> before = entriesOf(program.root());

        updater->cmdupdate_Click();

        // The update-failed message, then the file that failed and why.
        const std::string expected = std::string(messages::kUpdateFailed) + "\r\n文件：c.txt\r\n原因：";
        // The message starts with the failure text, then the file label with c.txt, then the
        // reason label.
        EXPECT_EQ(window.messages.back().substr(0, expected.size()), expected) << c.why;
        EXPECT_NE(window.messages.back().find(c.reason), std::string::npos) << c.why << window.messages.back();
        EXPECT_EQ(readFile(program.root() / "a.txt"), "old a") << c.why;
        EXPECT_EQ(fs::status(program.root() / "a.txt").permissions() & fs::perms::all, fs::perms(0750)) << c.why;
        // b.txt was new: rolling back removes it; no temporary or kept file is left.
        EXPECT_EQ(entriesOf(program.root()), before) << c.why;
    }
}

TEST_F(UpdateStepTest, NewProgramsCanRunAndModesNeverCarryPrivilegesOrGoThroughLinks)
{
    // The umask can only be read by setting it, so the old value is put straight back.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    const auto mode = [](const fs::path& path) {
        struct stat info {};
        ::lstat(path.c_str(), &info);
        // Only the permission bits are compared, including the set-ID and sticky bits.
        return static_cast<unsigned>(info.st_mode & 07777);
    };
    const auto existing = [&](const std::string& name, unsigned bits) {
        writeFile(program.root() / name, "old");
        ASSERT_EQ(::chmod((program.root() / name).c_str(), bits), 0);
    };
    // These two check that set-user-ID and set-group-ID are stripped from the mode an existing
    // file keeps.
    existing("suid", 04755);
    existing("sgid", 02750);
    existing("plain", 0640);
    existing("target", 0700);
    // link points at target; the update must replace the link itself.
    fs::create_symlink("target", program.root() / "link");
    setList(serve("E", "elf",
                  "\x7f"
                  "ELF binary") +
            serve("S", "script", "#!/bin/sh\n") + serve("D", "data", "plain data") +
            serve("U", "suid",
                  "\x7f"
                  "ELF new") +
            serve("G", "sgid", "new") + serve("P", "plain", "#!/bin/sh\n") +
            serve("L", "link",
                  "\x7f"
                  "ELF through the link"));
    updater->Command5_Click();
    updater->cmdupdate_Click();
    ASSERT_EQ(window.messages.back(), messages::kUpdated);

    // New content that starts with ELF magic or a shebang gets 0777 minus the umask; with a umask
    // of 022 that is 0755.
    EXPECT_EQ(mode(program.root() / "elf"), 0777 & ~mask);
    EXPECT_EQ(mode(program.root() / "script"), 0777 & ~mask);
    // Other new content gets 0666 minus the umask; with 022 that is 0644.
    EXPECT_EQ(mode(program.root() / "data"), 0666 & ~mask);
    // An existing file keeps its mode, without set-user/group-ID.
    EXPECT_EQ(mode(program.root() / "suid"), 0755u);
    EXPECT_EQ(mode(program.root() / "sgid"), 0750u);
    // plain keeps 0640 even though its new content is a script, because an existing file's mode
    // takes precedence.
    EXPECT_EQ(mode(program.root() / "plain"), 0640u);
    // The link itself is replaced; what it pointed at is untouched.
    EXPECT_FALSE(fs::is_symlink(program.root() / "link"));
    EXPECT_EQ(readFile(program.root() / "link"), "\x7f"
                                                 "ELF through the link");
    // The replaced link is treated as a new file, and its ELF content makes it executable.
    EXPECT_EQ(mode(program.root() / "link"), 0777 & ~mask);
    EXPECT_EQ(readFile(program.root() / "target"), "old");
    EXPECT_EQ(mode(program.root() / "target"), 0700u);
}

TEST_F(UpdateStepTest, AFileChangedInTheUpdateFolderSinceItsDownloadIsRefused)
{
    // SHA-256 of "abc".
    const std::string digest = "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad";
    writeFile(program.root() / "a.txt", "old a");
    setList(serve("A", "a.txt", "abc", "1", digest) + serve("B", "b.txt", "new b"));
    updater->Command5_Click();
    ASSERT_TRUE(updater->downloaded());
    // Same length with one byte changed, so only the digest can catch it.
    writeFile(updateFolder() / "a.txt", "abd");

    updater->cmdupdate_Click();
    // rfind at position 0 checks that the message starts with this text.
    EXPECT_EQ(
        window.messages.back().rfind(std::string(messages::kUpdateFailed) + "\r\n文件：a.txt\r\n原因：SHA-256", 0), 0u)
        << window.messages.back();
    // b.txt is not added either; the step changes nothing.
    EXPECT_EQ(entriesOf(program.root()), (std::vector<std::string>{"a.txt", "update"}));
    EXPECT_EQ(readFile(program.root() / "a.txt"), "old a");
}

TEST_F(UpdateStepTest, CloseStartsTheRestartCommandFromTheProgramFolder)
{
    // A Yandrel file beside the updater is started by its full path, even though its case differs
    // from the command yandrel.
    writeFile(program.root() / "Yandrel", "#!/bin/sh\n");
    updater->Command1_Click();
    ASSERT_EQ(starter.started.size(), 1u);
    EXPECT_EQ(starter.started[0].first, (program.root() / "Yandrel").string());
    // The program is started from the program folder as its working folder.
    EXPECT_EQ(starter.started[0].second, program.root());
    EXPECT_TRUE(window.closed);
}

TEST_F(UpdateStepTest, ARestartCommandNotBesideTheUpdaterIsLeftToTheSearchPath)
{
    updater->Command1_Click();
    ASSERT_EQ(starter.started.size(), 1u);
    // Without such a file, the bare name is passed to the starter as it is.
    EXPECT_EQ(starter.started[0].first, "yandrel");
    EXPECT_TRUE(window.closed);
}

TEST_F(UpdateStepTest, ARestartThatFailsIsShownAndTheWindowStays)
{
    starter.failure = "No such file";
    updater->Command1_Click();
    // The starter's text follows the program name under the reason label, and the window is not
    // closed.
    EXPECT_EQ(window.messages, (std::vector<std::string>{"无法启动程序：yandrel\r\n原因：No such file"}));
    EXPECT_FALSE(window.closed);
}

TEST_F(UpdateStepTest, HelpShowsTheThreeSteps)
{
    updater->cmdhelp_Click();
    // The three steps are download, update, and start the updated main program, each line ended by
    // CR LF.
    EXPECT_EQ(window.messages, (std::vector<std::string>{
                                   "---请按以下步骤使用-----\r\n1、下载更新文件\r\n2、更新\r\n3、启动更新后的主程序"}));
}

} // namespace
} // namespace nuvomend
