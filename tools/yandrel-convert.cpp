// yandrel-convert: converts saved result pages the way the program does, without a window.
//   yandrel-convert fare IN OUT [--home DIR]
//       IN is a saved body of the booking system's availability page (as the program saves
//       YD_DownFile.htm); OUT becomes the local page of plan A.
//   yandrel-convert filter IN OUT [--home DIR] [--append TEXT]
//       OUT becomes what regexp_result.htm holds for the body IN in plan C; TEXT (by default
//       the right-click script of the local pages) follows the filtered text.
// --home names the program folder with Yandrel.MDB and data.MDB (default: this program's
// folder). Exit status 0 on success, 2 for a wrong command line, 1 when IN cannot be read or
// OUT cannot be written.

#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "convert/FareTableConverter.h"
#include "convert/FilterC.h"
#include "platform/Clock.h"
#include "platform/Deployment.h"
#include "platform/ProgramFolder.h"
#include "platform/RuntimeError.h"
#include "platform/TextFile.h"
#include "query/RightClickScript.h"
#include "store/Database.h"

namespace {

constexpr const char* kUsage = "usage: yandrel-convert fare IN OUT [--home DIR]\n"
                               "       yandrel-convert filter IN OUT [--home DIR] [--append TEXT]\n";

int usage(const std::string& problem)
{
    std::cerr << "yandrel-convert: " << problem << "\n" << kUsage;
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    using namespace yandrel;
    CommandLine command = parseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (!command.error.empty())
        return usage(command.error);

    std::vector<std::string> words;
    std::optional<std::string> append;
    for (size_t i = 0; i < command.rest.size(); ++i) {
        if (command.rest[i] == "--append") {
            if (i + 1 >= command.rest.size())
                return usage("option --append needs a value");
            append = command.rest[++i];
        } else if (command.rest[i].starts_with("--")) {
            return usage("unknown option " + command.rest[i]);
        } else {
            words.push_back(command.rest[i]);
        }
    }
    if (words.size() != 3 || (words[0] != "fare" && words[0] != "filter"))
        return usage("expected fare or filter, an input and an output file");
    if (words[0] == "fare" && append)
        return usage("--append is for filter only");
    const std::string& mode = words[0];
    const std::string& input = words[1];
    const std::string& output = words[2];

    const ProgramFolder folder = command.home ? ProgramFolder(*command.home) : ProgramFolder::ofExecutable();
    const SystemClock clock;
    const Store store(folder, clock);

    std::string body;
    try {
        body = textfile::read(input);
    } catch (const RuntimeError& e) {
        std::cerr << "yandrel-convert: " << e.what() << "\n";
        return 1;
    }

    try {
        if (mode == "fare") {
            FareTableConverter converter(store, command.deployment);
            textfile::writeLines(output, converter.convert(textfile::splitLines(body)));
        } else {
            FilterC filter(store, folder);
            FilterC::WriteFilteredPage(output, filter.Filter(std::move(body)), append ? *append : RightClickScript);
        }
    } catch (const RuntimeError& e) {
        std::cerr << "yandrel-convert: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
