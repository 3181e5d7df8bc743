#pragma once

#include <string>
#include <string_view>

namespace yandrel {

// Pages and text files are GB18030 on disk (a superset of GBK that browsers decode for
// charset=gb2312/gbk); every text in memory is UTF-8. Conversion happens only here.
// Neither direction fails: bytes that cannot be converted become U+FFFD (decoding) or '?'
// (encoding), so a damaged file never stops a page from being written.
std::string utf8ToGb18030(std::string_view utf8);
std::string gb18030ToUtf8(std::string_view gb);

} // namespace yandrel
