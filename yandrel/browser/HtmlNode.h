#pragma once

#include <string>
#include <utility>
#include <vector>

namespace yandrel {

// One node of a page's DOM as the page script reports it: an element with its attributes in
// document order, a text, or a comment. Texts are UTF-8 with line breaks as "\n".
struct HtmlNode {
    enum class Kind { Element, Text, Comment };

    Kind kind = Kind::Text;
    std::string name; // element tag as the DOM reports it ("TD" for HTML elements)
    std::vector<std::pair<std::string, std::string>> attributes; // names in lower case, as parsed
    std::string text;                                            // text or comment data
    std::vector<HtmlNode> children;

    static HtmlNode element(std::string name, std::vector<std::pair<std::string, std::string>> attributes = {},
                            std::vector<HtmlNode> children = {})
    {
        HtmlNode n;
        n.kind = Kind::Element;
        n.name = std::move(name);
        n.attributes = std::move(attributes);
        n.children = std::move(children);
        return n;
    }
    static HtmlNode textNode(std::string text)
    {
        HtmlNode n;
        n.text = std::move(text);
        return n;
    }
    static HtmlNode comment(std::string text)
    {
        HtmlNode n;
        n.kind = Kind::Comment;
        n.text = std::move(text);
        return n;
    }
};

} // namespace yandrel
