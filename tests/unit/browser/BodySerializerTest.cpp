// The body serialisation rules on hand-built DOM trees. The same rules on pages Chromium has
// parsed are checked in BrowserViewTest.

#include "browser/BodySerializer.h"

#include <gtest/gtest.h>

namespace yandrel {
namespace {

// Builds an element node. The defaults let el("BR") or el("INPUT", attrs) stand for a childless
// element, which the expected output writes without an end tag.
HtmlNode el(std::string tag, std::vector<std::pair<std::string, std::string>> attrs = {},
            std::vector<HtmlNode> kids = {})
{
    return HtmlNode::element(std::move(tag), std::move(attrs), std::move(kids));
}

// Whitespace-only texts such as "\n  " mimic the indentation a parsed page has between rows and
// cells. The expected strings drop them and put CR LF before each block start tag instead.
HtmlNode tx(std::string text)
{
    return HtmlNode::textNode(std::move(text));
}

// The name is printed when the case fails, body holds the body's top-level nodes in order, and
// expected is the exact serialised text.
struct Case {
    const char* name;
    std::vector<HtmlNode> body;
    std::string expected;
};

TEST(BodySerializer, Rules)
{
    // The expected strings carry the rules. Text in a cell is trimmed ("\n      8\n    " gives
    // "8"), and the reply page loses its leading and trailing line breaks. A simple value such as
    // "#dddddd" stays bare, while "100%", blanks, an empty alt and escaped characters get quotes.
    // Script, style and PRE keep their inner line breaks, written as CR LF.
    const Case cases[] = {
        {"table: each row and cell on its own line, end tags stay on the line",
         {el("TABLE", {{"width", "1172"}, {"cellpadding", "20"}},
             {tx("\n  "), el("TBODY", {},
                             {tx("\n  "),
                              el("TR", {{"class", "av_avinfo_info"}},
                                 {tx("\n    "), el("TD", {{"colspan", "29"}}, {tx("选择")}), tx("\n    "),
                                  el("TD", {}, {tx("\n      8\n    ")}), tx("\n    "),
                                  el("TD", {}, {el("INPUT", {{"type", "radio"}, {"name", "c1"}})}), tx("\n  ")}),
                              tx("\n")})})},
         "<TABLE width=1172 cellPadding=20>\r\n<TBODY>\r\n<TR class=av_avinfo_info>\r\n<TD colSpan=29>选择</TD>\r\n"
         "<TD>8</TD>\r\n<TD><INPUT type=radio name=c1></TD></TR></TBODY></TABLE>"},
        {"attribute names in their property spelling, values unquoted when simple",
         {el("TD", {{"rowspan", "3"},
                    {"bgcolor", "#dddddd"},
                    {"valign", "top"},
                    {"nowrap", ""},
                    {"align", "left"},
                    {"width", "100%"},
                    {"title", "two words"},
                    {"alt", ""},
                    {"data-x", "a\"b&c"}})},
         "<TD rowSpan=3 bgColor=#dddddd vAlign=top noWrap align=left width=\"100%\" title=\"two words\" alt=\"\" "
         "data-x=\"a&quot;b&amp;c\"></TD>"},
        {"inline elements stay on the line; links keep lower-case attribute names",
         {el("P", {},
             {tx("Seats "), el("A", {{"href", "AirCompany.asp?c=CA"}}, {tx("CA")}), el("BR"),
              el("FONT", {{"size", "2"}}, {tx("8.5折")})})},
         "<P>Seats <A href=\"AirCompany.asp?c=CA\">CA</A><BR><FONT size=2>8.5折</FONT></P>"},
        {"text is escaped; a non-breaking space is written as an entity",
         {el("TD", {}, {tx(">9")}), el("TD", {}, {tx("\xC2\xA0")}), el("TD", {}, {tx("a & b < c")})},
         "<TD>&gt;9</TD>\r\n<TD>&nbsp;</TD>\r\n<TD>a &amp; b &lt; c</TD>"},
        {"a reply page keeps its lines, with CR LF, and blanks inside a line",
         {tx("\n[AgentID]\nA001\n[Plan]\nA \n")},
         "[AgentID]\r\nA001\r\n[Plan]\r\nA "},
        {"scripts and styles are written as they are; comments kept",
         {el("SCRIPT", {{"language", "javascript"}}, {tx("if (a < b && c) {\n  go();\n}\n")}), tx("\n"),
          HtmlNode::comment(" note "), el("STYLE", {}, {tx("td { font-size: 9pt }")})},
         "<SCRIPT language=javascript>if (a < b && c) {\r\n  go();\r\n}\r\n</SCRIPT><!-- note -->"
         "<STYLE>td { font-size: 9pt }</STYLE>"},
        {"preformatted text keeps its white space",
         {el("PRE", {}, {tx("  a\n  b  "), el("B", {}, {tx("  c ")})})},
         "<PRE>  a\r\n  b  <B>  c </B></PRE>"},
        {"select options each on a line; no line break at the very start",
         {el("SELECT", {{"name", "Dep"}},
             {el("OPTION", {{"value", "CAN"}, {"selected", ""}}, {tx("广州")}),
              el("OPTION", {{"value", "PEK"}}, {tx("北京")})})},
         "<SELECT name=Dep>\r\n<OPTION value=CAN selected>广州</OPTION>\r\n<OPTION value=PEK>北京</OPTION></SELECT>"},
        {"empty body", {}, ""},
    };
    // EXPECT_EQ does not stop the loop, so one failing rule still lets the others run. The empty
    // body must give an empty string.
    for (const Case& c : cases)
        EXPECT_EQ(serializeBody(c.body), c.expected) << c.name;
}

} // namespace
} // namespace yandrel
