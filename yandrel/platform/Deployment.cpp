/*
 * Splits the arguments into deployment host options, an optional home folder and everything else.
 * It stops with an error when an option is the last argument and has no value. When an option is
 * repeated, its last value wins.
 */
#include "platform/Deployment.h"

namespace yandrel {

CommandLine parseCommandLine(const std::vector<std::string>& args)
{
    CommandLine result;
    Deployment& d = result.deployment;
    const std::pair<const char*, std::string*> options[] = {
        {"--default-host", &d.defaultHost},
        {"--booking-host", &d.bookingHost},
        {"--booking-domain", &d.bookingDomain},
        {"--plan-c-home", &d.planCHome},
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        std::string* target = nullptr;
        std::string home;
        // --home has no Deployment field, so its value goes into a local string first and is
        // copied into the optional only after it has been read.
        if (arg == "--home")
            target = &home;
        for (const auto& [name, field] : options)
            if (arg == name)
                target = field;
        if (target == nullptr) {
            result.rest.push_back(arg);
            continue;
        }
        if (i + 1 >= args.size()) {
            result.error = "option " + arg + " needs a value";
            break;
        }
        *target = args[++i];
        if (arg == "--home")
            result.home = home;
    }
    return result;
}

} // namespace yandrel
