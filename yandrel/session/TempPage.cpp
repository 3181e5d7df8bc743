#include "session/TempPage.h"

#include "platform/TextFile.h"

namespace yandrel {

std::string writeTempPage(const ProgramFolder& folder, const std::vector<std::string>& lines)
{
    const auto path = folder.path(kTempPage);
    textfile::writeLines(path, lines);
    return path.string();
}

} // namespace yandrel
