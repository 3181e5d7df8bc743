/*
 * Turns the page script's JSON report into HtmlNode trees. appendNodes walks an array from a given
 * index and toNode converts each value, calling appendNodes again for an element's children, so
 * the recursion depth follows the nesting.
 */
#include "qt/DomTree.h"

#include <QJsonValue>

namespace yandrel::qt {

namespace {

// Nesting deeper than this is not followed; the page script stops at the same depth.
constexpr int kMaxDepth = 512;

void appendNodes(const QJsonArray& list, qsizetype from, std::vector<HtmlNode>& out, int depth);

bool toNode(const QJsonValue& value, HtmlNode& node, int depth)
{
    if (value.isString()) {
        node = HtmlNode::textNode(value.toString().toStdString());
        return true;
    }
    if (!value.isArray())
        return false;
    const QJsonArray a = value.toArray();
    if (a.isEmpty() || !a.at(0).isString())
        return false;
    const QString tag = a.at(0).toString();
    // A comment with no data gives an empty comment, because a missing array item reads as an
    // empty string.
    if (tag == QLatin1String("!")) {
        node = HtmlNode::comment(a.at(1).toString().toStdString());
        return true;
    }
    node = HtmlNode::element(tag.toStdString());
    const QJsonArray attributes = a.at(1).toArray();
    // Attributes are read in pairs only, so a trailing name with no value is dropped.
    for (qsizetype i = 0; i + 1 < attributes.size(); i += 2)
        node.attributes.emplace_back(attributes.at(i).toString().toStdString(),
                                     attributes.at(i + 1).toString().toStdString());
    // An element at the depth limit is kept but loses its children.
    if (depth < kMaxDepth)
        appendNodes(a, 2, node.children, depth + 1);
    return true;
}

void appendNodes(const QJsonArray& list, qsizetype from, std::vector<HtmlNode>& out, int depth)
{
    // Reserves room for every item from `from` on, and none when `from` lies past the end.
    out.reserve(out.size() + static_cast<size_t>(std::max<qsizetype>(0, list.size() - from)));
    for (qsizetype i = from; i < list.size(); ++i) {
        HtmlNode node;
        if (toNode(list.at(i), node, depth))
            out.push_back(std::move(node));
    }
}

} // namespace

std::vector<HtmlNode> domTreeFromJson(const QJsonArray& children)
{
    std::vector<HtmlNode> out;
    appendNodes(children, 0, out, 0);
    return out;
}

} // namespace yandrel::qt
