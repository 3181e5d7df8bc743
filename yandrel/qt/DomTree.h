#pragma once

#include <QJsonArray>
#include <vector>

#include "browser/HtmlNode.h"

namespace yandrel::qt {

// The page script reports the body's children as JSON: a text is a string, a comment is
// ["!", data], an element is [tag, [name, value, name, value, ...], child, child, ...].
// Anything else in the array is skipped, so a malformed report gives a shorter tree, never a crash.
std::vector<HtmlNode> domTreeFromJson(const QJsonArray& children);

} // namespace yandrel::qt
