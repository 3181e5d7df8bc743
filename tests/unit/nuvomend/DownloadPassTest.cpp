/*
 * Drives the updater's download pass through UpdaterFixture, which serves an update list at
 * /update_agent.asp and the listed files from a local TestServer, and records every call on a fake
 * window. Command5_Click fetches the list and lists and checks each entry. It then fetches the
 * entries in order into the update folder, stopping at the first bad one. downloaded() and
 * fileNames() report what the last pass produced, and cmdupdate_Click copies that into the program
 * folder or reports kNotDownloaded. Each test checks the messages, list lines and flag, and that
 * failures leave earlier files in the update folder untouched.
 */
#include <gtest/gtest.h>

#include "UpdaterFixture.h"
#include "nuvomend/Messages.h"

namespace nuvomend {
namespace {

using testing::entriesOf;
using testing::readFile;
using testing::TestServer;
using testing::UpdaterFixture;
using testing::writeFile;

using DownloadPassTest = UpdaterFixture;

TEST_F(DownloadPassTest, FetchesEveryListedFileIntoTheUpdateFolder)
{
    server.set("/files/yandrel", "new program");
    // List lines are name, file name, address and size, separated by commas and ending in CR LF;
    // the blanks around each field are dropped, as the expected list lines show.
    const std::string list = "  Main program , yandrel ,  " + server.url("/files/yandrel") + " , 1 \r\n" +
                             serve("Reference data", "data.MDB", std::string(300000, 'd'), "0.29296875");
    setList(list);
    updater->Command5_Click();

    EXPECT_EQ(window.messages, (std::vector<std::string>{std::string(messages::kDownloaded)}));
    // Each finished entry's line shows the size field as given, followed by an M and two blanks
    // before "at".
    EXPECT_EQ(window.list,
              (std::vector<std::string>{
                  "downloaded Main program with size of about 1M  at " + server.url("/files/yandrel"),
                  "downloaded Reference data with size of about 0.29296875M  at " + server.url("/files/data.MDB"),
              }));
    // Every line is listed as ready before the first file is fetched.
    EXPECT_EQ(std::vector<std::string>(window.calls.begin(), window.calls.begin() + 3),
              (std::vector<std::string>{"clearList", "addListLine", "addListLine"}));
    EXPECT_TRUE(updater->downloaded());
    EXPECT_EQ(updater->fileNames(), (std::vector<std::string>{"yandrel", "data.MDB"}));
    EXPECT_EQ(readFile(updateFolder() / "yandrel"), "new program");
    EXPECT_TRUE(readFile(updateFolder() / "data.MDB") == std::string(300000, 'd'));
    EXPECT_EQ(entriesOf(updateFolder()), (std::vector<std::string>{"data.MDB", "yandrel"}));
}

TEST_F(DownloadPassTest, ProgressFollowsTheReceivedChunks)
{
    // 1 MB in 120 KiB chunks: nine steps, the bar's maximum for size 1.
    setList(serve("Main program", "yandrel", std::string(1024 * 1024, 'y'), "1"));
    // The bar's maximum comes from the size field; after the last chunk its value equals that
    // maximum and the label reads 100%.
    updater->Command5_Click();
    EXPECT_EQ(window.progressMax, 9);
    EXPECT_EQ(window.progressValue, 9);
    EXPECT_EQ(window.downloadedLabel, "100%");
    EXPECT_EQ(window.statusTexts.back(), "The request was completed, all data has been received.");
}

TEST_F(DownloadPassTest, AnExistingUpdateFolderOfOtherCaseIsUsed)
{
    // Replaces the lower-case update folder with "Update" and restarts the updater, which must
    // write there instead of creating a second folder.
    std::filesystem::remove(updateFolder());
    std::filesystem::create_directory(program.root() / "Update");
    startUpdater();
    setList(serve("Main program", "yandrel", "new program"));
    updater->Command5_Click();
    EXPECT_EQ(entriesOf(program.root()), (std::vector<std::string>{"Update"}));
    EXPECT_EQ(readFile(program.root() / "Update" / "yandrel"), "new program");
}

TEST_F(DownloadPassTest, SecondPassClearsListAndFlagAndKeepsOnlyItsOwnFiles)
{
    setList(serve("A", "a.txt", "a") + serve("B", "b.txt", "b"));
    updater->Command5_Click();
    ASSERT_TRUE(updater->downloaded());

    window.calls.clear();
    setList(serve("C", "c.txt", "c"));
    updater->Command5_Click();
    EXPECT_EQ(window.calls.front(), "clearList");
    EXPECT_EQ(window.list.size(), 1u);
    EXPECT_EQ(updater->fileNames(), (std::vector<std::string>{"c.txt"}));

    // Only the second pass's c.txt reaches the program folder; a.txt from the first pass is not
    // carried over.
    updater->cmdupdate_Click();
    EXPECT_EQ(window.messages.back(), messages::kUpdated);
    EXPECT_TRUE(std::filesystem::exists(program.root() / "c.txt"));
    EXPECT_FALSE(std::filesystem::exists(program.root() / "a.txt"));

    // A pass that stops on an entry leaves the flag cleared.
    setList(serve("C", "c.txt", "c") + "D,d.txt," + server.url("/files/none") + ",1\r\n");
    // D's address /files/none is never set on the server, so that entry fails and the flag is
    // cleared.
    updater->Command5_Click();
    EXPECT_FALSE(updater->downloaded());
    updater->cmdupdate_Click();
    EXPECT_EQ(window.messages.back(), messages::kNotDownloaded);
}

TEST_F(DownloadPassTest, AListThatCannotBeFetchedKeepsThePreviousPass)
{
    setList(serve("A", "a.txt", "a"));
    updater->Command5_Click();
    ASSERT_TRUE(updater->downloaded());

    // Now the list itself fails: the list window is emptied, but the flag and file names of the
    // earlier pass remain.
    server.set("/update_agent.asp", TestServer::Reply::with(404, "<html>gone</html>"));
    updater->Command5_Click();
    EXPECT_TRUE(window.list.empty());
    EXPECT_TRUE(updater->downloaded());
    EXPECT_EQ(updater->fileNames(), (std::vector<std::string>{"a.txt"}));
    EXPECT_EQ(window.messages.back(),
              std::string(messages::kListFailed) + server.url("/update_agent.asp") + "\r\n原因：服务器返回 HTTP 404。");
}

TEST_F(DownloadPassTest, AnErrorReplyIsAnErrorOfItsEntryAndWritesNothing)
{
    writeFile(program.root() / "update" / "b.txt", "previous b");
    setList(serve("A", "a.txt", "a") + "B file,b.txt," + server.url("/files/gone") + ",1\r\n" +
            serve("C", "c.txt", "c"));
    updater->Command5_Click();

    ASSERT_EQ(window.messages.size(), 1u);
    // Entries are numbered from 1 in the message, and the reason names the HTTP status.
    EXPECT_EQ(window.messages[0], "第 2 项下载失败：B file\r\n原因：服务器返回 HTTP 404。");
    EXPECT_FALSE(updater->downloaded());
    EXPECT_EQ(readFile(updateFolder() / "b.txt"), "previous b");
    // The pass stopped there: the first file stays, the third was never asked for.
    EXPECT_EQ(entriesOf(updateFolder()), (std::vector<std::string>{"a.txt", "b.txt"}));
    EXPECT_EQ(window.list[0].rfind("downloaded ", 0), 0u);
    // Lines of entries the pass never finished keep their ready-to-download text.
    EXPECT_EQ(window.list[1].rfind("ready to download ", 0), 0u);
    EXPECT_EQ(window.list[2].rfind("ready to download ", 0), 0u);
}

TEST_F(DownloadPassTest, ACutOffDownloadLeavesThePreviousFileWhole)
{
    writeFile(updateFolder() / "a.txt", "previous a");
    server.set("/files/a.txt", TestServer::Reply::cut("partial"));
    setList("A,a.txt," + server.url("/files/a.txt") + ",1\r\n");
    updater->Command5_Click();
    EXPECT_FALSE(updater->downloaded());
    // The partial body never replaces the previous file, and no partial file is left beside it.
    EXPECT_EQ(readFile(updateFolder() / "a.txt"), "previous a");
    EXPECT_EQ(entriesOf(updateFolder()), (std::vector<std::string>{"a.txt"}));
}

TEST_F(DownloadPassTest, ANameThatIsAPathIsRefusedBeforeAnythingIsFetched)
{
    // Each name is a path or a drive form rather than a plain file name, under either separator.
    for (const std::string name : {"../escaped", "..", "sub/escaped", "..\\escaped", "/tmp/escaped", "C:escaped"}) {
        window = {};
        server.set("/files/x", "content");
        setList(serve("A", "a.txt", "a") + "Evil," + name + "," + server.url("/files/x") + ",1\r\n");
        // requestsBefore includes the requests of earlier rounds, so only this pass's requests are
        // compared.
        const size_t requestsBefore = server.requests().size();
        updater->Command5_Click();

        ASSERT_EQ(window.messages.size(), 1u) << name;
        EXPECT_NE(window.messages[0].find("第 2 项下载失败：Evil"), std::string::npos) << window.messages[0];
        EXPECT_FALSE(updater->downloaded()) << name;
        // Only the list was fetched.
        EXPECT_EQ(server.requests().size(), requestsBefore + 1) << name;
        // The refusal comes while listing, so only the first entry's line is shown, and even that
        // entry is not fetched.
        EXPECT_EQ(window.list.size(), 1u) << name;
    }
    EXPECT_FALSE(std::filesystem::exists(program.root().parent_path() / "escaped"));
    // Nothing escaped above the program folder, and the folder holds only the update folder, since
    // a.txt was never fetched.
    EXPECT_EQ(entriesOf(program.root()), (std::vector<std::string>{"update"}));
}

TEST_F(DownloadPassTest, TheChecksumDecidesWhetherAFileIsKept)
{
    // SHA-256 of "abc".
    const std::string good = "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad";
    const std::string bad = std::string(63, '0') + "1";
    writeFile(updateFolder() / "b.txt", "previous b");
    // A fifth field carries the expected SHA-256 in hex. a.txt matches and is kept; b.txt does
    // not, and its previous content stays.
    setList(serve("A", "a.txt", "abc", "1", good) + serve("B", "b.txt", "abc", "1", bad));
    updater->Command5_Click();

    ASSERT_EQ(window.messages.size(), 1u);
    // The mismatch message gives the expected digest first and the computed one second.
    EXPECT_EQ(window.messages[0],
              "第 2 项下载失败：B\r\n原因：SHA-256 校验不符：应为 " + bad + "，实为 " + good + "。");
    EXPECT_EQ(readFile(updateFolder() / "a.txt"), "abc");
    EXPECT_EQ(readFile(updateFolder() / "b.txt"), "previous b");
    EXPECT_EQ(entriesOf(updateFolder()), (std::vector<std::string>{"a.txt", "b.txt"}));
}

TEST_F(DownloadPassTest, MalformedEntriesStopThePassBeforeDownloading)
{
    // The second line has three fields. As with bad names, the check runs before any fetch, so
    // even a.txt is not written.
    setList(serve("A", "a.txt", "a") + "B,b.txt,http://h.example/b\r\n");
    updater->Command5_Click();
    EXPECT_EQ(window.messages, (std::vector<std::string>{"第 2 项下载失败：B\r\n原因：该行少于四个字段。"}));
    EXPECT_FALSE(std::filesystem::exists(updateFolder() / "a.txt"));
}

TEST_F(DownloadPassTest, AnUpdateFolderThatCannotBeCreatedFailsTheEntry)
{
    std::filesystem::remove(updateFolder());
    // A plain file at the update folder's path keeps the folder from being created, so the first
    // entry fails.
    writeFile(updateFolder(), "a file where the folder should be");
    setList(serve("A", "a.txt", "a"));
    updater->Command5_Click();
    ASSERT_EQ(window.messages.size(), 1u);
    EXPECT_EQ(window.messages[0].rfind("第 1 项下载失败：A", 0), 0u) << window.messages[0];
    EXPECT_FALSE(updater->downloaded());
}

TEST_F(DownloadPassTest, AReplyThatIsNoUpdateListIsNotASuccess)
{
    const std::string line = serve("A", "a.txt", "a");
    // Each reply is refused as a whole: a line ending in LF only, an HTML page with no CR LF at
    // all, and a list whose last line lacks CR LF.
    const std::pair<std::string, std::string> cases[] = {
        {"A,a.txt," + server.url("/files/a.txt") + ",1\n", "没有以 CR LF 结尾的行"},
        {"<html><body>Service unavailable</body></html>", "没有以 CR LF 结尾的行"},
        {line + "B,b.txt," + server.url("/files/a.txt") + ",1", "最后一行没有以 CR LF 结尾"},
    };
    for (const auto& [reply, reason] : cases) {
        window = {};
        setList(reply);
        updater->Command5_Click();
        ASSERT_EQ(window.messages.size(), 1u) << reply;
        EXPECT_EQ(window.messages[0].rfind(
                      std::string(messages::kListUnusable) + server.url("/update_agent.asp") + "\r\n原因：", 0),
                  0u)
            << window.messages[0];
        EXPECT_NE(window.messages[0].find(reason), std::string::npos) << window.messages[0];
        EXPECT_FALSE(updater->downloaded());
        EXPECT_EQ(entriesOf(updateFolder()), std::vector<std::string>{});
        updater->cmdupdate_Click();
        EXPECT_EQ(window.messages.back(), messages::kNotDownloaded);
    }
    // An empty reply is an empty list.
    window = {};
    setList("");
    updater->Command5_Click();
    EXPECT_EQ(window.messages, (std::vector<std::string>{std::string(messages::kDownloaded)}));
}

TEST_F(DownloadPassTest, AnEmptyOrEndlessBodyIsAnErrorOfItsEntryAndWritesNothing)
{
    // Limits each file to 1 MiB, so the endless reply runs past the limit; the 2 MiB body is
    // expected to fail as a network error instead.
    updater->setFileLimit(1024 * 1024);
    const struct {
        const char* why;
        TestServer::Reply reply;
        const char* reason;
    } cases[] = {
        {"204", TestServer::Reply::with(204, ""), "没有内容"},
        {"empty 200", TestServer::Reply::with(200, ""), "没有内容"},
        {"endless", TestServer::Reply::forever(std::string(64 * 1024, 'x')), "上限"},
        {"announced too large", TestServer::Reply::with(200, std::string(2 * 1024 * 1024, 'x')), "网络错误"},
    };
    for (const auto& c : cases) {
        window = {};
        writeFile(updateFolder() / "b.txt", "previous b");
        server.set("/files/b.txt", c.reply);
        setList(serve("A", "a.txt", "a") + "B,b.txt," + server.url("/files/b.txt") + ",1\r\n");
        updater->Command5_Click();
        ASSERT_EQ(window.messages.size(), 1u) << c.why;
        EXPECT_EQ(window.messages[0].rfind("第 2 项下载失败：B\r\n原因：", 0), 0u) << window.messages[0];
        EXPECT_NE(window.messages[0].find(c.reason), std::string::npos) << window.messages[0];
        EXPECT_FALSE(updater->downloaded()) << c.why;
        // Every case leaves the previous b.txt and adds no file besides a.txt.
        EXPECT_EQ(readFile(updateFolder() / "b.txt"), "previous b") << c.why;
        EXPECT_EQ(entriesOf(updateFolder()), (std::vector<std::string>{"a.txt", "b.txt"})) << c.why;
    }
}

} // namespace
} // namespace nuvomend
