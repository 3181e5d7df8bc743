#pragma once

#include <string>
#include <vector>

#include "browser/HtmlNode.h"

namespace yandrel {

// Writes the children of a page's body as the old embedded browser component gave its body's
// innerHTML, because the page conversions and the configuration parser read that form line by
// line: tag names in upper case, attribute names in the DOM-property spelling where it differs
// (colSpan, bgColor), simple attribute values unquoted (width=1172), white-space-only texts
// between tags dropped, and CR LF before the start tag of every block and table element, so
// each table cell stands on its own line. The rules are one table in BodySerializer.cpp.
std::string serializeBody(const std::vector<HtmlNode>& bodyChildren);

} // namespace yandrel
