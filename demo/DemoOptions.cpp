/*
 * Command-line handling for the demo service. parseDemoOptions walks the arguments once and treats
 * --help/-h and --quiet as flags. Every other known option takes the next argument and is written
 * into a DemoOptions through tables of port and text targets. It stops at the first error,
 * returning the options filled so far with the error text. --help only sets a flag and parsing
 * continues. demoUsage supplies the matching help text.
 */
#include "demo/DemoOptions.h"

#include <algorithm>
#include <charconv>
#include <iterator>

namespace yandrel::demo {
namespace {

// The whole text must be digits that form a number within [low, high], so "", "80x" and "-1" with
// low 0 all fail. out is left unchanged on failure.
bool toInt(const std::string& text, int& out, int low, int high)
{
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < low || value > high)
        return false;
    out = value;
    return true;
}

} // namespace

const char* demoUsage()
{
    return "usage: yandrel-demo-service [options]\n"
           "  --service PORT      the maker's web service (default 0: any free port)\n"
           "  --backup PORT       its backup server\n"
           "  --booking PORT      the airline booking system\n"
           "  --plan PORT         the plan B/C query page server\n"
           "  --planc PORT        the plan C partner site (alternative home page)\n"
           "  --bind ADDRESS      listen address (default 127.0.0.1)\n"
           "  --booking-domain N  booking site name in result titles (default ams.airbooking.test)\n"
           "  --agent USER        account whose configuration is served before any login (default plana)\n"
           "  --update-dir DIR    also offer the files of DIR in the update list\n"
           "  --planc-answers N   the plan C site logs the agent out after N answers (default 0: never)\n"
           "  --cookie-samesite none|lax|strict\n"
           "                      SameSite attribute of the session cookies (default none)\n"
           "  --quiet             no request log\n"
           "Prints one line per host (\"service http://127.0.0.1:PORT\" ...) and \"ready\" on stdout;\n"
           "logs every request on stderr; SIGINT or SIGTERM stops it.\n";
}

DemoOptionsParse parseDemoOptions(const std::vector<std::string>& args)
{
    DemoOptionsParse result;
    DemoOptions& o = result.options;
    // The tables hold pointers into result.options, so each match writes straight into the
    // returned struct.
    const std::pair<const char*, int*> ports[] = {
        {"--service", &o.servicePort}, {"--backup", &o.backupPort}, {"--booking", &o.bookingPort},
        {"--plan", &o.planPort},       {"--planc", &o.planCPort},
    };
    const std::pair<const char*, std::string*> texts[] = {
        {"--bind", &o.bindAddress},
        {"--booking-domain", &o.bookingDomain},
        {"--agent", &o.agent},
        {"--update-dir", &o.updateDir},
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--help" || arg == "-h") {
            result.help = true;
            continue;
        }
        if (arg == "--quiet") {
            o.log = false;
            continue;
        }
        // Unknown names are rejected before the value check, so a stray "--bogus" as the last
        // argument reports "unknown option" rather than a missing value.
        const bool known = arg == "--planc-answers" || arg == "--cookie-samesite" ||
                           std::any_of(std::begin(ports), std::end(ports), [&](auto& p) { return arg == p.first; }) ||
                           std::any_of(std::begin(texts), std::end(texts), [&](auto& t) { return arg == t.first; });
        if (!known) {
            result.error = "unknown option " + arg;
            return result;
        }
        if (i + 1 >= args.size()) {
            result.error = "option " + arg + " needs a value";
            return result;
        }
        // Pre-incrementing i consumes the value, so the loop does not read it again as an option.
        const std::string& value = args[++i];
        bool ok = true;
        for (const auto& [name, port] : ports)
            if (arg == name)
                ok = toInt(value, *port, 0, 65535);
        // Text options accept any value, even an empty one; only an empty booking domain is
        // caught, after the loop.
        for (const auto& [name, text] : texts)
            if (arg == name)
                *text = value;
        if (arg == "--planc-answers")
            ok = toInt(value, o.planCAnswers, 0, 1000000);
        if (arg == "--cookie-samesite") {
            ok = value == "none" || value == "lax" || value == "strict";
            // none maps to "", lax to "Lax" and strict to "Strict". An invalid value also stores
            // "", but ok is false, so it is reported.
            o.cookieSameSite = value == "lax" ? "Lax" : value == "strict" ? "Strict" : "";
        }
        if (!ok) {
            result.error = "bad value for " + arg + ": " + value;
            return result;
        }
    }
    // Checked once after all arguments, so "--booking-domain" given an empty value fails even when
    // --help was also given.
    if (o.bookingDomain.empty())
        result.error = "--booking-domain needs a name";
    return result;
}

} // namespace yandrel::demo
