#pragma once

#include <string>

namespace yandrel {

// Ends a filtered page body so that what follows it (the appended script) is live: when an
// "<!--" stands after the text's last "-->", a "-->" is added at the end; then, when an
// opening "<script" (followed by white space or ">") stands after the last "</script>", case
// ignored, a "</script>" is added at the end.
void CloseOpenElements(std::string& text);

} // namespace yandrel
