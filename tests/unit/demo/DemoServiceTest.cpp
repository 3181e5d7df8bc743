/*
 * Starts the demo service on loopback ports and talks to it over HTTP as a browser would. It
 * covers logins and logouts across the service, backup and booking hosts, SameSite options on the
 * session cookies, refused accounts and their message codes, and booking sessions that fail a set
 * number of times. It also checks the configuration reply per account, availability answers read
 * by ConversionWalk, the plan query pages, the partner site's session-bound answers and the update
 * list's downloads. The fixture's start builds a service with given options, and exchange carries
 * a cookie string between calls the way a browser jar would, so each test's calls run in order
 * against one service's state.
 */
#include "demo/DemoService.h"

#include <regex>
#include <sstream>

#include <gtest/gtest.h>

#include "demo/ServiceSite.h"
#include "platform/Encoding.h"
#include "unit/demo/ConversionWalk.h"

namespace yandrel::demo {
namespace {

// The demo service on free loopback ports, spoken to over HTTP like a browser would.
class DemoServiceTest : public ::testing::Test {
protected:
    // Each test starts with a fresh service on default options; a test may call start again to run
    // with its own options.
    void SetUp() override { start({}); }

    // Logging is forced off and the booking domain forced to ams.demo.test whatever options holds,
    // since the titles checked below carry that domain. The old service is destroyed before the
    // new one is built, so the two never run at once.
    void start(DemoOptions options)
    {
        options.log = false;
        options.bookingDomain = "ams.demo.test";
        service_.reset();
        service_ = std::make_unique<DemoService>(options);
        service_->start();
    }

    const DemoHosts& hosts() const { return service_->hosts(); }

    // status stays 0 when no response came back.
    struct Reply {
        int status = 0;
        std::string location;
        std::string body; // UTF-8
        std::vector<std::string> cookies;
    };

    // One exchange; `cookies` is sent as the Cookie header and updated from Set-Cookie.
    Reply exchange(const std::string& host, const std::string& path, const std::string& form = "",
                   std::string* cookies = nullptr)
    {
        // Sends a GET when form is empty and otherwise POSTs form as URL-encoded. The body is
        // decoded from GB18030 to UTF-8, and each Set-Cookie keeps only its name=value part. When
        // cookies is given, each received cookie first removes any earlier one of the same name,
        // then is appended unless its value is empty. With "a=1; b=2", receiving "b=" leaves
        // "a=1", and receiving "b=5" gives "a=1; b=5".
        httplib::Client client("http://" + host);
        httplib::Headers headers;
        if (cookies != nullptr && !cookies->empty())
            headers.emplace("Cookie", *cookies);
        auto result = form.empty() ? client.Get(path.c_str(), headers)
                                   : client.Post(path.c_str(), headers, form, "application/x-www-form-urlencoded");
        Reply reply;
        // A failed connection returns the default Reply: status 0 and empty fields.
        if (!result)
            return reply;
        reply.status = result->status;
        reply.location = result->get_header_value("Location");
        reply.body = gb18030ToUtf8(result->body);
        for (size_t i = 0; i < result->get_header_value_count("Set-Cookie"); ++i) {
            const std::string c = result->get_header_value("Set-Cookie", i);
            reply.cookies.push_back(c.substr(0, c.find(';')));
        }
        if (cookies != nullptr) {
            for (const std::string& c : reply.cookies) {
                const std::string name = c.substr(0, c.find('=') + 1);
                std::regex old("(^|; )" + name + "[^;]*");
                *cookies = std::regex_replace(*cookies, old, "");
                if (c.size() > name.size())
                    *cookies += (cookies->empty() ? "" : "; ") + c;
            }
        }
        return reply;
    }

    static std::string title(const std::string& page)
    {
        // Takes the text between the first "<TITLE>" and the first "</TITLE>".
        const size_t open = page.find("<TITLE>") + 7;
        return page.substr(open, page.find("</TITLE>") - open);
    }

    // A browser that has logged in with the account; returns its cookies.
    std::string login(const std::string& user, const std::string& pass = "demo")
    {
        std::string cookies;
        // A good login answers 200 with the login-marker title. The returned cookies include the
        // booking system's session as well as the service's.
        const Reply r = exchange(hosts().service, "/chkLogin.asp", "txtuser=" + user + "&txtpass=" + pass, &cookies);
        EXPECT_EQ(r.status, 200);
        EXPECT_EQ(title(r.body), ServiceSite::loginMarker());
        return cookies;
    }

    // True when the booking index page opens. A 302 must point to the booking login page and
    // counts as having no session.
    bool reachesBookIndex(std::string& cookies)
    {
        const Reply r = exchange(hosts().booking, "/ManageSystem/air/BookIndex.asp", "", &cookies);
        if (r.status == 302) {
            EXPECT_EQ(r.location, "/ManageSystem/UserManage/login.asp");
            return false;
        }
        EXPECT_EQ(r.status, 200);
        EXPECT_EQ(title(r.body), "ams.demo.test 机票预订系统");
        return true;
    }

    std::unique_ptr<DemoService> service_;
};

TEST_F(DemoServiceTest, LoginOpensTheBookingSessionAndLogoutEndsIt)
{
    std::string stranger;
    EXPECT_FALSE(reachesBookIndex(stranger));

    // Logging in on either the service or the backup host opens the booking session. The logout
    // names the account in its query and is sent without cookies, yet a browser that kept its old
    // cookies still loses the session.
    for (const char* host : {"service", "backup"}) {
        SCOPED_TRACE(host);
        std::string cookies;
        const Reply r = exchange(std::string(host) == "service" ? hosts().service : hosts().backup, "/chkLogin.asp",
                                 "txtuser=plana&txtpass=demo", &cookies);
        EXPECT_EQ(title(r.body), ServiceSite::loginMarker());
        EXPECT_TRUE(reachesBookIndex(cookies));
        exchange(hosts().service, "/jpcxLogout.asp?User=plana&Pass=demo");
        std::string kept = cookies; // a browser that ignored the logout's cookie reset
        EXPECT_FALSE(reachesBookIndex(kept));
    }
    // The booking system's own login page signs in too.
    std::string cookies;
    const Reply r =
        exchange(hosts().booking, "/ManageSystem/UserManage/login.asp", "UserName=planb&Password=demo", &cookies);
    // The booking system's own login page answers with a redirect and sets a session that opens
    // the index.
    EXPECT_EQ(r.status, 302);
    EXPECT_TRUE(reachesBookIndex(cookies));
}

TEST_F(DemoServiceTest, SessionCookiesCarryTheSameSiteAttributeAskedFor)
{
    // The service is restarted for each value. Every Set-Cookie from the login must end with
    // "Path=/", followed by the SameSite attribute for lax and strict and by nothing for none.
    for (const char* asked : {"none", "lax", "strict"}) {
        SCOPED_TRACE(asked);
        const DemoOptionsParse parsed = parseDemoOptions({"--cookie-samesite", asked});
        ASSERT_EQ(parsed.error, "");
        start(parsed.options);
        httplib::Client client("http://" + hosts().service);
        const auto reply =
            client.Post("/chkLogin.asp", "txtuser=plana&txtpass=demo", "application/x-www-form-urlencoded");
        ASSERT_TRUE(reply);
        const size_t count = reply->get_header_value_count("Set-Cookie");
        ASSERT_EQ(count, 2u); // the service's session and the booking system's
        for (size_t i = 0; i < count; ++i) {
            const std::string cookie = reply->get_header_value("Set-Cookie", i);
            const std::string expected = std::string(asked) == "none"  ? "; Path=/"
                                         : std::string(asked) == "lax" ? "; Path=/; SameSite=Lax"
                                                                       : "; Path=/; SameSite=Strict";
            EXPECT_TRUE(cookie.ends_with(expected)) << cookie;
        }
    }
    // Option values are case-sensitive: "None" is an error.
    EXPECT_NE(parseDemoOptions({"--cookie-samesite", "None"}).error, "");
}

TEST_F(DemoServiceTest, RefusedAccountsAreSentToTheirMessagePage)
{
    // Each refused login redirects to the message page with its code and sets no cookie, and the
    // message page must show that code. An empty user gets the same code as an unknown one, and
    // plana with a wrong password gets the same code as the badpass account.
    const std::tuple<const char*, const char*, int> cases[] = {
        {"nobody", "demo", 8001},
        {"plana", "wrong", 8002},
        {"badpass", "demo", 8002},
        {"pending", "demo", 8003},
        {"inuse", "demo", 8004},
        {"expired", "demo", 8005},
        {"", "", 8001},
    };
    for (const auto& [user, pass, code] : cases) {
        SCOPED_TRACE(user);
        std::string cookies;
        const Reply r =
            exchange(hosts().service, "/chkLogin.asp", std::string("txtuser=") + user + "&txtpass=" + pass, &cookies);
        EXPECT_EQ(r.status, 302);
        // The program compares the whole address, so the path and query must be exact.
        EXPECT_EQ(r.location, "/Msg.asp?Code=" + std::to_string(code));
        EXPECT_EQ(cookies, "");
        const Reply msg = exchange(hosts().service, r.location);
        EXPECT_EQ(msg.status, 200);
        EXPECT_NE(msg.body.find(std::to_string(code)), std::string::npos);
    }
    // A newly applied account waits for confirmation.
    exchange(hosts().service, "/jpcxAddNewSave.asp", "AgentID=X1&NewUser=fresh&NewPass=pw&Company=c");
    EXPECT_EQ(exchange(hosts().service, "/chkLogin.asp", "txtuser=fresh&txtpass=pw").location, "/Msg.asp?Code=8003");
}

TEST_F(DemoServiceTest, BookingSessionFailsTheConfiguredNumberOfTimesThenWorks)
{
    // busy2 and busy3 fail to reach the booking index on their first 2 and 3 logins respectively,
    // logging out after each, and the next login succeeds. The second round shows the count starts
    // over after a success. plana at the end is unaffected.
    for (const auto& [user, failures] : {std::pair{"busy2", 2}, std::pair{"busy3", 3}}) {
        SCOPED_TRACE(user);
        for (int round = 0; round < 2; ++round) { // the count starts again after a success
            for (int i = 0; i < failures; ++i) {
                std::string cookies = login(user);
                EXPECT_FALSE(reachesBookIndex(cookies)) << "attempt " << i + 1;
                exchange(hosts().service, std::string("/jpcxLogout.asp?User=") + user + "&Pass=demo");
            }
            std::string cookies = login(user);
            EXPECT_TRUE(reachesBookIndex(cookies));
        }
    }
    std::string cookies = login("plana");
    EXPECT_TRUE(reachesBookIndex(cookies));
}

TEST_F(DemoServiceTest, ConfigurationReplyCarriesTheAccountsPlan)
{
    // Pairs each body line starting with "[" with the line after it, in page order; the last pair
    // holds the plan letter.
    auto sections = [&](const std::string& path) {
        const Reply r = exchange(hosts().service, path);
        const std::vector<std::string> lines = testing::ConversionWalk::bodyLines(r.body);
        std::vector<std::pair<std::string, std::string>> out;
        for (size_t i = 0; i + 1 < lines.size(); ++i)
            if (lines[i].starts_with("["))
                out.emplace_back(lines[i], lines[i + 1]);
        return out;
    };
    const std::string home = "http://" + hosts().service + "/index.asp";
    // Before any login: the agent named on the command line (plana).
    EXPECT_EQ(sections("/Yandrel_Config.asp"),
              (std::vector<std::pair<std::string, std::string>>{{"[AgentID]", "BJS0101"},
                                                                {"[AgentAbout]", "北京蓝天航空票务中心（方案A）"},
                                                                {"[HomePage]", home},
                                                                {"[ServerSelect]", hosts().plan},
                                                                {"[Plan]", "A"}}));
    // A User query names the account without any login. sections sends no cookies, so after planc
    // logs in, the plain query answers C from state kept by the service, not from the browser.
    EXPECT_EQ(sections("/Yandrel_Config.asp?User=planb").back().second, "B");
    login("planc");
    EXPECT_EQ(sections("/Yandrel_Config.asp").back().second, "C");
    // The backup server names itself as the home page.
    const Reply backup = exchange(hosts().backup, "/Yandrel_Config.asp");
    // The backup's own home page address sits on a line of its own, between CRLFs.
    EXPECT_NE(backup.body.find("\r\nhttp://" + hosts().backup + "/index.asp\r\n"), std::string::npos);
}

TEST_F(DemoServiceTest, AvailabilityAnswerNeedsTheBookingSessionAndLinesUpWithTheConversion)
{
    const std::string query = "/ManageSystem/air/AvQuery.asp";
    const std::string form = "AVCmd=PEKSHA&RetDate=&AVCmdCopy=&RetDateCopy=&DepCity1=";
    std::string stranger;
    // Without a session the query is redirected to the booking login page.
    EXPECT_EQ(exchange(hosts().booking, query, form, &stranger).location, "/ManageSystem/UserManage/login.asp");

    std::string cookies = login("plana");
    const Reply one = exchange(hosts().booking, query, form, &cookies);
    EXPECT_EQ(title(one.body), "ams.demo.test 航班结果显示");
    // The page declares gb2312, while exchange decodes it as GB18030, which contains every GB2312
    // byte sequence.
    EXPECT_NE(one.body.find("charset=gb2312"), std::string::npos);
    const testing::ConversionWalk walk(one.body);
    EXPECT_EQ(walk.problems, std::vector<std::string>{});
    EXPECT_EQ(walk.segments, 1);

    // %2F is '/', so the command reads CANCTU/./CZ: today's date with airline CZ. RetDate=. makes
    // it a return trip, which gives two segments.
    const Reply two = exchange(hosts().booking, query, "AVCmd=CANCTU%2F.%2FCZ&RetDate=.&DepCity1=", &cookies);
    const testing::ConversionWalk back(two.body);
    EXPECT_EQ(back.problems, std::vector<std::string>{});
    EXPECT_EQ(back.segments, 2);

    // An unknown city gets the error page, which names the bad code.
    const Reply bad = exchange(hosts().booking, query, "AVCmd=PEKXYZ&RetDate=&DepCity1=", &cookies);
    EXPECT_EQ(title(bad.body), "出错信息");
    EXPECT_NE(bad.body.find("XYZ"), std::string::npos);

    // Form mode asking for the timetable lands on the timetable answer.
    const Reply tt = exchange(hosts().booking, query, "AVCmd=&DepCity1=PEK&ArrCity1=SHA&QueryType=TT", &cookies);
    EXPECT_EQ(tt.status, 302);
    const Reply table = exchange(hosts().booking, tt.location);
    EXPECT_EQ(title(table.body), "ams.demo.test || 机票服务");
    for (const char* piece : {"hbresultweek", "/ManageSystem/doc/air/intro/", "javascript:history.go(-1)", "返回"})
        EXPECT_NE(table.body.find(piece), std::string::npos) << piece;

    // Once the booking system drops its sessions, the query lands on its login page.
    exchange(hosts().booking, "/demo/logout-all");
    EXPECT_EQ(exchange(hosts().booking, query, form, &cookies).location, "/ManageSystem/UserManage/login.asp");
}

TEST_F(DemoServiceTest, PlanPagesAnswerWithTheTitlesTheProgramRecognises)
{
    const Reply a = exchange(hosts().service, "/yandrel_queryA.asp");
    // Plan A's query page posts to the booking host's AvQuery.asp and carries each named field.
    EXPECT_NE(a.body.find("action=\"http://" + hosts().booking + "/ManageSystem/air/AvQuery.asp\""), std::string::npos);
    for (const char* field : {"AVCmd", "DepCity1", "RetDate", "AVCmdCopy", "RetDateCopy"})
        EXPECT_NE(a.body.find(std::string("name=") + field + ">"), std::string::npos) << field;
    // The script text is cut between the '>' after the first "<SCRIPT" and the first "</SCRIPT>".
    const size_t script = a.body.find("<SCRIPT");
    const std::string code =
        a.body.substr(a.body.find('>', script) + 1, a.body.find("</SCRIPT>") - a.body.find('>', script) - 1);
    EXPECT_EQ(code.find_first_of("<>&"), std::string::npos); // survives a trip through markup

    // Plan B's query page is served by the plan host. Its answer page is titled without the
    // domain, and a single city gets the error page.
    EXPECT_EQ(title(exchange(hosts().plan, "/yandrel_queryb.asp").body), "恒岚软件方案B");
    EXPECT_EQ(title(exchange(hosts().booking, "/ManageSystem/air/AvQueryB.asp", "AVCmd=PEKSHA").body), "航班结果显示");
    EXPECT_EQ(title(exchange(hosts().booking, "/ManageSystem/air/AvQueryB.asp", "AVCmd=PEK").body), "出错信息");
    const Reply c = exchange(hosts().plan, "/yandrel_queryc_new.asp");
    EXPECT_EQ(title(c.body), "恒岚软件方案C");
    EXPECT_NE(c.body.find("action=\"http://" + hosts().planC + "/b2c/AvSearch.asp\""), std::string::npos);
}

TEST_F(DemoServiceTest, PartnerSiteAnswersOnlyWithinItsSession)
{
    DemoOptions options;
    // The partner site gives two answers per session; the third comes back as logged out.
    options.planCAnswers = 2;
    start(options);
    const std::string search = "/b2c/AvSearch.asp";
    std::string cookies;
    // A search before visiting "/" gets an untitled page: the session starts at the home page.
    EXPECT_EQ(title(exchange(hosts().planC, search, "AVCmd=PEKSHA", &cookies).body), "");

    EXPECT_EQ(title(exchange(hosts().planC, "/", "", &cookies).body), "darereruvi");
    const Reply answer = exchange(hosts().planC, search, "AVCmd=PEKSHA", &cookies);
    EXPECT_EQ(title(answer.body), "darereruvi");
    // Each availability row: the tag as the row rewrite looks for it, a flight number right
    // after a ">", and class cells "L<BR><INPUT ...>seats<BR>fare" or "L<BR>0<BR>fare".
    const std::regex cellPattern(
        R"(^<TD class=c>[A-Z]<BR>(<INPUT [^>]*type=radio[^>]*>(&gt;9|[1-9])|0)<BR>(\d+|--)</TD>(</TR>(</TBODY></TABLE>)?)?$)");
    int rows = 0, cells = 0;
    const std::vector<std::string> lines = testing::ConversionWalk::bodyLines(answer.body);
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i] != "<TR class=av_avinfo_info>")
            continue;
        ++rows;
        // The line after the row tag must hold a flight number between '>' and '<': two letters or
        // a digit and a letter, followed by digits.
        EXPECT_TRUE(std::regex_search(lines[i + 1], std::regex(R"(>([A-Z]{2}|\d[A-Z])\d+<)"))) << lines[i + 1];
        for (size_t k = i + 6; k < lines.size() && lines[k].starts_with("<TD class=c>"); ++k, ++cells)
            EXPECT_TRUE(std::regex_match(lines[k], cellPattern)) << lines[k];
    }
    EXPECT_GT(rows, 0);
    EXPECT_GT(cells, rows * 3);
    // The decoration the filter rules strip must still be in the answer for them to find.
    for (const char* decoration : {"<SCRIPT>", "<FORM", "<SELECT", "<IMG", "[", "朝阳区", "BBS", "成年人人数："})
        EXPECT_NE(answer.body.find(decoration), std::string::npos) << decoration;

    // This is the session's second answer; the third comes back untitled.
    EXPECT_EQ(title(exchange(hosts().planC, search, "AVCmd=PEKSHA", &cookies).body), "darereruvi");
    EXPECT_EQ(title(exchange(hosts().planC, search, "AVCmd=PEKSHA", &cookies).body), ""); // third answer: logged out

    // A fresh session is opened and then ended by /demo/logout-all, so the search is untitled
    // again.
    exchange(hosts().planC, "/", "", &cookies);
    exchange(hosts().planC, "/demo/logout-all");
    EXPECT_EQ(title(exchange(hosts().planC, search, "AVCmd=PEKSHA", &cookies).body), "");
}

TEST_F(DemoServiceTest, UpdateListNamesFilesThatDownload)
{
    httplib::Client client("http://" + hosts().service);
    const auto list = client.Get("/update_agent.asp");
    ASSERT_TRUE(list);
    // The list is read undecoded: CRLF-terminated lines of four comma-separated fields. Field 2
    // must be the service's download address for the file named in field 1, that file must
    // download non-empty, and field 3 must read as a number of at least 0.01.
    const std::string text = list->body;
    ASSERT_TRUE(text.ends_with("\r\n"));
    size_t pos = 0, entries = 0;
    while (pos < text.size()) {
        const size_t end = text.find("\r\n", pos);
        const std::string line = text.substr(pos, end - pos);
        // end is npos only if a line lacks its CRLF, which the ends_with check above rules out for
        // the last line.
        pos = end + 2;
        ++entries;
        std::vector<std::string> fields;
        std::stringstream in(line);
        for (std::string f; std::getline(in, f, ',');)
            fields.push_back(f);
        ASSERT_EQ(fields.size(), 4u) << line;
        EXPECT_EQ(fields[2], "http://" + hosts().service + "/download/" + fields[1]);
        const auto file = client.Get(fields[2].substr(fields[2].find("/download/")).c_str());
        ASSERT_TRUE(file);
        EXPECT_EQ(file->status, 200);
        EXPECT_FALSE(file->body.empty());
        EXPECT_GE(std::stod(fields[3]), 0.01);
    }
    EXPECT_GE(entries, 2u);
    // The keep-alive page must point at the booking index on the booking host.
    const auto keepAlive = client.Get("/download/AutoSubmitAms.htm");
    EXPECT_NE(keepAlive->body.find(hosts().booking + "/ManageSystem/air/BookIndex.asp"), std::string::npos);
}

} // namespace
} // namespace yandrel::demo
