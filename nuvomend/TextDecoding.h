#pragma once

#include <string>
#include <string_view>

namespace nuvomend {

// The update list as UTF-8. The service writes its pages in GB2312/GBK, so a reply is taken
// as GB18030 (a superset of both) unless its Content-Type names UTF-8 or it already is valid
// UTF-8; a leading UTF-8 byte order mark is dropped. Bytes that do not decode become U+FFFD.
std::string decodeListText(std::string_view bytes, std::string_view contentType);

bool isValidUtf8(std::string_view text);

} // namespace nuvomend
