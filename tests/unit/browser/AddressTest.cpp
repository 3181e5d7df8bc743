#include <gtest/gtest.h>

#include "browser/Address.h"
#include "browser/Escape.h"

namespace yandrel {
namespace {

struct AddressCase {
    const char* written;
    const char* reported;
    bool same;
};

// What the program writes against what a view reports after loading it.
TEST(Address, ComparesInTheFormTheViewLoaded)
{
    const AddressCase cases[] = {
        // The browser reports the host in lower case and without the default port.
        {"http://LocalHost:8080/Msg.asp?Code=8005", "http://localhost:8080/Msg.asp?Code=8005", true},
        {"http://host:80/Yandrel_Config.asp", "http://host/Yandrel_Config.asp", true},
        {"HTTP://HOST/a", "http://host/a", true},
        {"https://host:443/a", "https://host/a", true},
        {"http://host:8080/a", "http://host/a", false},
        {"http://host", "http://host/", true},
        // A display form decodes escapes; the loaded form keeps them.
        {"http://h/jpcxLogout.asp?User=agent%20one&Pass=p", "http://h/jpcxLogout.asp?User=agent one&Pass=p", true},
        {"http://h/jpcxLogout.asp?User=%C4%A3&Pass=", "http://h/jpcxLogout.asp?User=\xC4\xA3&Pass=", true},
        {"http://h/a?x=%c4%a3", "http://h/a?x=%C4%A3", true},
        // Path and query stay exact.
        {"http://h/Msg.asp?Code=8005", "http://h/msg.asp?Code=8005", false},
        {"http://h/Msg.asp?Code=8005", "http://h/Msg.asp?code=8005", false},
        {"http://h/a?User=a+b", "http://h/a?User=a%20b", false},
        {"http://h/a", "http://h/a?", false},
        {"about:blank", "about:blank", true},
        {"", "", false},
        {"http://h/a", "", false},
    };
    for (const AddressCase& c : cases)
        EXPECT_EQ(sameAddress(c.written, c.reported), c.same) << c.written << " / " << c.reported;
}

TEST(Address, AnEncodedAccountAddressIsItsOwnCanonicalForm)
{
    const std::string url =
        "http://localhost/jpcxLogout.asp?User=" + percentEncode("agent one") + "&Pass=" + percentEncode("模 \"<>");
    EXPECT_EQ(canonicalAddress(url), url);
}

TEST(Address, OddInputNeverThrows)
{
    for (const char* odd : {":", "://", "http://", "http://:80", "http://[::1]:80/a", "%", "%4", "http://h/%zz"})
        EXPECT_NO_THROW(canonicalAddress(odd)) << odd;
    EXPECT_EQ(canonicalAddress("http://[::1]:80/a"), "http://[::1]/a");
    EXPECT_EQ(canonicalAddress("http://h/%zz"), "http://h/%zz");
}

} // namespace
} // namespace yandrel
