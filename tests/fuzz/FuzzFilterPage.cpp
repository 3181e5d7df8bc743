// The plan-C filter pipeline on arbitrary page bodies: the first byte chooses whether the rest
// is read as a GB18030 file (as yandrel-convert does) or taken as it is (possibly invalid
// UTF-8). Bodies up to 16 KB are also filtered with the literal reference, and the two results
// must be equal byte for byte.

#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzHome.h"
#include "LiteralFilter.h"
#include "convert/FilterC.h"
#include "platform/Encoding.h"

using namespace yandrel;

namespace {

FilterC& filter()
{
    static FilterC f = [] {
        fuzz::Home& h = fuzz::home();
        Database reference = h.store.reference();
        // Discount texts that look like page markup, as in the differential tests.
        const char* const rows[][3] = {
            {"8L", "Y", "8<BR>"}, {"8L", "B", "7</TR>x"}, {"CZ", "B", "first"}, {"CA", "M", ">CZ3101 "}};
        for (const auto& row : rows)
            reference.execute("INSERT INTO Info (Flight, Room, Content) VALUES (?, ?, ?)",
                              {std::string(row[0]), std::string(row[1]), std::string(row[2])});
        return FilterC(h.store, h.folder);
    }();
    return f;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    const std::string body = (data[0] & 1) ? std::string(rest) : gb18030ToUtf8(rest);
    FilterC& f = filter();
    const std::string filtered = f.Filter(body);
    if (body.size() <= 16 * 1024) {
        const std::string reference = literal::FilterBody(f.infoRows(), body);
        if (filtered != reference)
            fuzz::fail("the filter gives what the literal operations give");
    }
    return 0;
}
