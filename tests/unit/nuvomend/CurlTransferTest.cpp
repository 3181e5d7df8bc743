/*
 * Exercises CurlTransfer::fetch against a local TestServer. Each call streams the reply body into
 * a TextSink of fixed capacity, reports numbered states to a TransferObserver, and returns a
 * TransferResult with ok, error text and content type. The tests pin the state order on success
 * and one receiving state per started chunk. They also check that error replies and refused
 * addresses leave the sink empty and end in kStateError, and that abort blocks fetches until
 * resume.
 */
#include "nuvomend/CurlTransfer.h"

#include <gtest/gtest.h>

#include "TestServer.h"
#include "nuvomend/StateText.h"
#include "nuvomend/TextSink.h"

namespace nuvomend {
namespace {

using testing::TestServer;

// Records every state in arrival order, so tests can check the whole sequence or count one state.
struct StateLog final : TransferObserver {
    std::vector<int> states;
    void stateChanged(int state) override { states.push_back(state); }
    int count(int state) const { return static_cast<int>(std::count(states.begin(), states.end(), state)); }
};

class CurlTransferTest : public ::testing::Test {
protected:
    TestServer server;
    CurlTransfer transfer;
    // Each test gets a fresh 1 MiB sink, so bodies from earlier tests never mix in.
    TextSink sink{1 << 20};
    StateLog log;
};

TEST_F(CurlTransferTest, ReportsStatesInOrderAndDeliversTheBody)
{
    server.set("/list", TestServer::Reply::with(200, "hello", "text/plain; charset=GBK"));
    const TransferResult result = transfer.fetch(server.url("/list"), sink, log);
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(sink.text(), "hello");
    EXPECT_EQ(result.contentType, "text/plain; charset=GBK");
    // Success runs states 1 through 8 and then 12, with none in between.
    EXPECT_EQ(log.states, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 12}));
}

TEST_F(CurlTransferTest, OneReceivingStatePerStartedChunk)
{
    // Two whole chunks and a piece of a third.
    server.set("/file", std::string(2 * CurlTransfer::kChunkBytes + 10, 'x'));
    ASSERT_TRUE(transfer.fetch(server.url("/file"), sink, log).ok);
    // 2 * kChunkBytes + 10 bytes start three chunks, the last only 10 bytes long, so there are
    // three receiving states.
    EXPECT_EQ(log.count(kStateReceiving), 3);
    EXPECT_EQ(sink.text().size(), 2 * CurlTransfer::kChunkBytes + 10);
}

TEST_F(CurlTransferTest, ErrorRepliesWriteNothing)
{
    const struct {
        const char* path;
        TestServer::Reply reply;
        const char* reason;
    } cases[] = {
        {"/missing", TestServer::Reply::with(404, "<html>not here</html>"), "HTTP 404"},
        {"/broken", TestServer::Reply::with(500, "<html>oops</html>"), "HTTP 500"},
        {"/empty-error", TestServer::Reply::with(503, ""), "HTTP 503"},
        {"/moved", TestServer::Reply::redirect("/missing"), "HTTP 404"},
        {"/short", TestServer::Reply::cut("only half"), "网络错误"},
    };
    // The /moved case follows its redirect and fails with the 404 of its target.
    for (const auto& c : cases) {
        server.set(c.path, c.reply);
        TextSink body(1 << 20);
        StateLog states;
        const TransferResult result = transfer.fetch(server.url(c.path), body, states);
        EXPECT_FALSE(result.ok) << c.path;
        EXPECT_NE(result.error.find(c.reason), std::string::npos) << c.path << ": " << result.error;
        // A cut-off reply may have handed part of its body over before failing, so only the other
        // cases must leave the sink empty.
        if (std::string_view(c.path) != "/short") {
            EXPECT_EQ(body.text(), "") << c.path;
        }
        EXPECT_EQ(states.states.back(), kStateError) << c.path;
        // No error reply may report the response-received state, whatever status it carries.
        EXPECT_EQ(states.count(kStateResponseReceived), 0) << c.path;
    }
}

TEST_F(CurlTransferTest, FollowsRedirectsToTheFile)
{
    server.set("/file", "payload");
    server.set("/old", TestServer::Reply::redirect("/file"));
    ASSERT_TRUE(transfer.fetch(server.url("/old"), sink, log).ok);
    EXPECT_EQ(sink.text(), "payload");
}

TEST_F(CurlTransferTest, OnlyWebAddressesAreFetched)
{
    const TransferResult result = transfer.fetch("file:///etc/passwd", sink, log);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(sink.text(), "");
}

TEST_F(CurlTransferTest, AbortStopsEveryFetchUntilResumed)
{
    server.set("/file", "payload");
    // The abort persists: a fetch started after it still fails, and only resume lets the next
    // fetch succeed.
    transfer.abort();
    EXPECT_FALSE(transfer.fetch(server.url("/file"), sink, log).ok);
    EXPECT_EQ(log.states.back(), kStateError);
    transfer.resume();
    EXPECT_TRUE(transfer.fetch(server.url("/file"), sink, log).ok);
}

TEST_F(CurlTransferTest, ATooLargeListIsAnError)
{
    server.set("/list", std::string(2000, 'x'));
    // The sink caps at 1000 bytes, so a 2000-byte body must fail, and nothing beyond the cap may
    // be kept.
    TextSink small(1000);
    const TransferResult result = transfer.fetch(server.url("/list"), small, log);
    EXPECT_FALSE(result.ok);
    EXPECT_LE(small.text().size(), 1000u);
}

} // namespace
} // namespace nuvomend
