// GetHTMLCode's conversion on arbitrary saved bodies (bytes read as GB18030, as the program
// reads YD_DownFile.htm): it must end, leave Room empty, keep its head, end the page, and close
// every flight cell and fare row it opens.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzHome.h"
#include "convert/FarePageHead.h"
#include "convert/FareTableConverter.h"
#include "platform/Deployment.h"
#include "platform/Encoding.h"
#include "platform/TextFile.h"

using namespace yandrel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::Home& h = fuzz::home();
    static const Deployment deployment;
    const std::string body = gb18030ToUtf8(std::string_view(reinterpret_cast<const char*>(data), size));
    const std::vector<std::string> page = FareTableConverter(h.store, deployment).convert(textfile::splitLines(body));

    Database service = h.store.service();
    if (service.queryValue("SELECT count(*) FROM Room") != std::optional<Field>(Field("0")))
        fuzz::fail("Room is empty after a conversion");

    const std::vector<std::string> head = FarePageHead(deployment.titleHost);
    if (page.size() < head.size() + 1 || !std::equal(head.begin(), head.end(), page.begin()))
        fuzz::fail("the page starts with its head");
    if (page.back() != "</BODY></HTML>")
        fuzz::fail("the page ends with </BODY></HTML>");
    const std::string cell = "<TD align=left bgColor=#dddddd>", fares = "<TD bgColor=#dddddd>";
    // Lines of the input are copied through, so an input that holds these lines itself says
    // nothing about what the conversion opened and closed.
    for (const char* marker : {"<TD align=left bgColor=#dddddd>", "<TD bgColor=#dddddd>", "</TD></TR>"})
        if (body.find(marker) != std::string::npos)
            return 0;
    const std::string* open = nullptr;
    for (size_t i = head.size(); i < page.size(); ++i) {
        const std::string& line = page[i];
        if (line == cell || line == fares) {
            if (open)
                fuzz::fail("a flight cell or fare row is closed before the next opens");
            open = &line;
        } else if (open && ((*open == cell && line == "</TD></TR>") ||
                            (*open == fares && line == "</TD></TR></TBODY></TABLE>"))) {
            open = nullptr;
        }
    }
    if (open)
        fuzz::fail("the last flight cell or fare row is closed");
    return 0;
}
