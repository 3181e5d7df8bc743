/*
 * Checks the HTML pages the query code writes to disk. The query page and the time-table page
 * share one 14-line frame: head lines, a style block, a body tag whose background image comes from
 * a host, the body as a single printed line, and a closing line. The wait page is a fixed list of
 * nine lines. Each test reads the written file back line by line through textfile::readLines.
 */
#include "query/LocalPages.h"

#include <gtest/gtest.h>

#include "platform/Deployment.h"
#include "platform/TextFile.h"
#include "support/TempProgramFolder.h"

namespace yandrel {
namespace {

TEST(LocalPages, QueryPageWrapsTheBodyInTheStyledHead)
{
    testing::TempProgramFolder dir(false);
    const auto path = dir.root() / pages::kQueryPage;
    pages::writeQueryPage(path, "svc.example:81", "<FORM>a\nb</FORM>");
    const auto lines = textfile::readLines(path);
    // Fourteen lines means the two LFs inside the body add no lines, so readLines splits only on
    // full line breaks and not on a lone LF.
    ASSERT_EQ(lines.size(), 14u);
    EXPECT_EQ(lines[1], "<title>本地查询文件</title>");
    EXPECT_EQ(lines[2], "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">");
    EXPECT_EQ(lines[3], "<style><!-- ");
    EXPECT_EQ(lines[10], "--></style></head>");
    EXPECT_EQ(lines[11], "<body background='http://svc.example:81/images/map.gif' topmargin=0 leftmargin=0>");
    EXPECT_EQ(lines[12], "<FORM>a\nb</FORM>") << "the body is one printed line; its own LFs stay in it";
    EXPECT_EQ(lines[13], "</body></html>");
}

TEST(LocalPages, TimeTableRewriteLeadsBackWithF8AndLinksToTheBookingHost)
{
    testing::TempProgramFolder dir(false);
    Deployment deployment;
    deployment.bookingHost = "ams.test:82";
    deployment.defaultHost = "svc.test";
    std::string body = "<A href='/ManageSystem/doc/air/intro/x.htm'>返回</A><A href='hbresultweek.asp?d=1'>周</A>"
                       "<A href='javascript:history.go(-1)'>返回</A>";
    // The body is rewritten in place before it is written out. The help link becomes a bare file
    // name carrying the F8 text. The relative weekly link becomes absolute, on bookingHost under
    // /ManageSystem/air/timetable/. history.go(-1) becomes an alert.
    pages::makeTimeTablePage(body, dir.root() / "YD_TIMETABLE.htm", deployment);
    EXPECT_EQ(body, "<A href='x.htm'>请按F8返回</A>"
                    "<A href='http://ams.test:82/ManageSystem/air/timetable/hbresultweek.asp?d=1'>周</A>"
                    "<A href='javascript:alert('请按 F8 返回');'>请按F8返回</A>");
    // The page was written as YD_TIMETABLE.htm and is read back as YD_TimeTable.htm, which relies
    // on the folder lookup matching the name without regard to case.
    const auto lines = textfile::readLines(dir.folder().path("YD_TimeTable.htm"));
    ASSERT_EQ(lines.size(), 14u);
    EXPECT_EQ(lines[1], "<title>航班时刻查询结果</title>");
    // The background comes from defaultHost, not from the bookingHost that the links use.
    EXPECT_EQ(lines[11], "<body background='http://svc.test/images/map.gif' topmargin=0 leftmargin=0>");
    EXPECT_EQ(lines[12], body);
}

TEST(LocalPages, WaitPageIsTheFixedNineLines)
{
    const auto lines = pages::waitPageLines();
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_EQ(lines[1], "<head><title>正在查询中</title></head>");
    EXPECT_EQ(lines[5], std::string(21, '>'));
}

} // namespace
} // namespace yandrel
