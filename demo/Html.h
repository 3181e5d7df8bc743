#pragma once

#include <string>
#include <vector>

namespace yandrel::demo {

// Small helpers for the demo's pages. Pages are composed in UTF-8 and sent as GB18030 with a
// gb2312 label, as the real sites do.
class Html {
public:
    // &, <, >, " and ' as character references.
    static std::string escape(const std::string& text);
    // The lines joined with CR LF, the line break of the sites' pages.
    static std::string lines(const std::vector<std::string>& lines);
    // A complete page: head with title and charset, then the body lines.
    static std::string page(const std::string& title, const std::vector<std::string>& body,
                            const std::string& bodyAttributes = "", const std::string& headExtra = "");
    // The stock style of the service's pages.
    static const std::string& serviceStyle();
    // A 1x1 GIF of one colour: the sites' images (logos, background tiles, spacers).
    static std::string gifPixel(unsigned char r, unsigned char g, unsigned char b);
};

} // namespace yandrel::demo
