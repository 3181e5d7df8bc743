/*
 * Checks the generated login pages. The form page posts the account in two hidden fields and
 * submits itself on load. The retry, network-check and success pages are fixed lines, with the
 * retry count filled in. Also checks the percent-encoding, attribute-escaping and URL-recognition
 * helpers.
 */
#include "session/LoginPages.h"

#include <gtest/gtest.h>

#include "browser/Escape.h"
#include "session/PageRecognition.h"
#include "support/FakeWebDocument.h"

namespace yandrel {
namespace {

TEST(LoginPages, FormPagePostsTheAccountExactlyAsTyped)
{
    const auto plain = loginFormPage("svc.test", "agent", "secret");
    ASSERT_EQ(plain.size(), 10u);
    EXPECT_EQ(plain[4], "<form name=frmLogin method=post action='http://svc.test/chkLogin.asp'>");
    EXPECT_EQ(plain[5], "<input type=hidden name=txtuser value='agent'>");
    EXPECT_EQ(plain[6], "<input type=hidden name=txtpass value='secret'>");

    // Each password holds characters that could end the quoted attribute. Parsing the joined page
    // shows the value arrives exactly as typed and that no extra input appears.
    for (const std::string pass : {"it's", "a\"b", "<script>x</script>", "&amp;", "'><input name=txtpass value='x"}) {
        SCOPED_TRACE(pass);
        std::string html;
        for (const auto& line : loginFormPage("svc.test", "李 o'neil", pass))
            html += line + "\r\n";
        const auto doc = testing::FakeWebDocument::parse(html);
        ASSERT_NE(doc.field("txtpass"), nullptr);
        EXPECT_EQ(*doc.field("txtpass"), pass);
        EXPECT_EQ(*doc.field("txtuser"), "李 o'neil");
        // An injected txtpass input would make three fields, so the count catches it.
        EXPECT_EQ(doc.fields.size(), 2u);
        EXPECT_EQ(doc.onloadSubmits, "frmLogin");
    }
}

TEST(LoginPages, RetryPageCountsTheRetry)
{
    EXPECT_EQ(retryPage(2)[3], "<p align=center>网络忙，正在进行第2次重试登录...</p>");
    EXPECT_EQ(retryPage(1)[1], "<head><title>重试登录</title></head>");
    EXPECT_EQ(networkCheckPage().size(), 6u);
    EXPECT_EQ(loginSuccessPage()[3], "<p align=center>登录成功，正在进入查询界面，请稍后...</p>");
}

TEST(LoginPages, PercentEncodingLeavesOnlyUnreservedCharacters)
{
    EXPECT_EQ(percentEncode("agent-1_a.b~"), "agent-1_a.b~");
    EXPECT_EQ(percentEncode("a b&c=d'e\"%+/?#"), "a%20b%26c%3Dd%27e%22%25%2B%2F%3F%23");
    // Non-ASCII text is encoded from its GBK bytes, two per character here.
    EXPECT_EQ(percentEncode("李"), "%C0%EE") << "GBK bytes, as the service's pages are GBK";
    EXPECT_EQ(escapeHtmlAttribute("<a href='x'>&\"</a>"), "&lt;a href=&#39;x&#39;&gt;&amp;&quot;&lt;/a&gt;");
}

TEST(LoginPages, BookingPagesAreRecognisedAnywhereInAnyCase)
{
    // Recognition ignores case and where the path sits in the URL, but needs the exact file name
    // and .asp: logon.asp and BookIndex.htm do not match.
    EXPECT_TRUE(IsBookIndex("http://h/MANAGESYSTEM/AIR/bookindex.ASP?x=1"));
    EXPECT_TRUE(IsLoginPage("about:x/ManageSystem/UserManage/login.asp"));
    EXPECT_FALSE(IsLoginPage("http://h/ManageSystem/UserManage/logon.asp"));
    EXPECT_FALSE(IsBookIndex("http://h/ManageSystem/air/BookIndex.htm"));
}

} // namespace
} // namespace yandrel
