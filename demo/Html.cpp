/*
 * Builds pages as vectors of lines that are joined with CR LF. page wraps body lines in a fixed
 * head, and the other helpers supply shared text and byte content for the sites.
 */
#include "demo/Html.h"

#include "browser/Escape.h"

namespace yandrel::demo {

std::string Html::escape(const std::string& text)
{
    // Delegates to the browser module's attribute escaper, so page text and attribute values
    // follow one set of rules.
    return escapeHtmlAttribute(text);
}

std::string Html::lines(const std::vector<std::string>& lines)
{
    // Every line gets CR LF, including the last one. An empty vector gives an empty string.
    std::string out;
    for (const std::string& line : lines) {
        out += line;
        out += "\r\n";
    }
    return out;
}

std::string Html::page(const std::string& title, const std::vector<std::string>& body,
                       const std::string& bodyAttributes, const std::string& headExtra)
{
    // The order is title, charset meta, optional headExtra (used for styles), then </HEAD>. After
    // that come the body tag, the body lines and the closing tags. The title is inserted as given.
    std::vector<std::string> all = {
        "<HTML><HEAD><TITLE>" + title + "</TITLE>",
        "<META http-equiv=Content-Type content=\"text/html; charset=gb2312\">",
    };
    if (!headExtra.empty())
        all.push_back(headExtra);
    all.push_back("</HEAD>");
    // A space is added before the attributes only when there are any, so an empty bodyAttributes
    // yields a bare "<BODY>".
    all.push_back("<BODY" + (bodyAttributes.empty() ? std::string() : " " + bodyAttributes) + ">");
    all.insert(all.end(), body.begin(), body.end());
    all.push_back("</BODY></HTML>");
    return lines(all);
}

const std::string& Html::serviceStyle()
{
    static const std::string style =
        "<STYLE>body,td,p,div{font-size:12px;font-family:SimSun,\"Noto Sans CJK SC\",sans-serif;color:#333333}"
        " a{color:#0066cc;text-decoration:none} a:hover{text-decoration:underline}"
        " .head{background:#336699;color:#ffffff;font-size:14px;font-weight:bold}"
        " .box{border:1px solid #99bbdd;background:#f4f8fc}</STYLE>";
    return style;
}

std::string Html::gifPixel(unsigned char r, unsigned char g, unsigned char b)
{
    // GIF89a, 1x1, a two-entry global colour table, one LZW-coded pixel of colour 0.
    const unsigned char bytes[] = {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0x80, 0, 0, r,    g,    b, 0,  0,
                                   0,   ',', 0,   0,   0,   0,   1, 0, 1, 0, 0,    2, 2, 0x44, 0x01, 0, ';'};
    // The length constructor is needed because the bytes contain zeros. A char* constructor would
    // stop at the first zero.
    return std::string(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

} // namespace yandrel::demo
