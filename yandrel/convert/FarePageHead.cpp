/*
 * Builds the fixed opening of a converted fare page, one string per output line. Only the title
 * line varies: it is titleHost followed by the fixed caption text, and every other line is the
 * same on each call.
 */
#include "convert/FarePageHead.h"

namespace yandrel {

// Returns the 27 lines the header promises; the style rules sit between "<!--" and "-->" lines so
// a browser that ignores style sheets shows none of them, and the td.m and select rules share one
// line.
std::vector<std::string> FarePageHead(std::string_view titleHost)
{
    // The blanks inside the style lines are part of the page as agents have always received it.
    return {
        "<html><head>",
        "<meta http-equiv='Content-Type' content='text/html; charset=gb2312'>",
        "<title>" + std::string(titleHost) + "，航班查询结果显示</title>",
        "<style type='text/css'>",
        "<!--",
        "td           { font-size: 12pt }",
        "td.s         { font-size: 1pt }",
        ".ty {  font-size: 9pt}",
        ".w           { color: #FFFFFF }",
        "a.w          { color: #FFFFFF }",
        "a.w:link     { color: #FFFFFF; text-decoration: none}",
        "a.w:hover    { color: #FFFFFF; text-decoration: underline}",
        "a.w:visited  { color: #FFFFFF}",
        "a:link       { text-decoration: none; color: #0000FF}",
        "a:visited    { text-decoration: none; color: #0000FF}",
        "a:hover      { text-decoration: underline; color: #0000FF}",
        "body         { font-size: 12pt }",
        ".b           { font-weight: bold}",
        ".l           { font-size: 12pt}",
        "td.m         { font-size:5pt}select {  font-size: 9pt}",
        "input {  font-size: 9pt}",
        ".y {  font-weight: normal; color: #FFFF00}",
        "p {  font-size: 12pt}",
        ".back {  background-color: #b0c2e2; color: #FFFFFF}",
        "-->",
        "</style>",
        "</head><body bgcolor='#FFFFFF'>",
    };
}

} // namespace yandrel
