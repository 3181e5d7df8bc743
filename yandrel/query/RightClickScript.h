#pragma once

#include <string_view>

namespace yandrel {

// The script written into the head of local result pages and appended to filtered pages: a
// right mouse button press shows the alert "请您使用F8返回查询！". The doubled closing tag and the
// three trailing blanks are part of the text the pages have always carried.
extern const std::string_view RightClickScript;

} // namespace yandrel
