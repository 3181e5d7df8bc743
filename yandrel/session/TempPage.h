#pragma once

#include <string>
#include <vector>

#include "browser/BrowserView.h"
#include "platform/ProgramFolder.h"
#include "query/LocalPages.h"

namespace yandrel {

// The local page that is shown while something loads. Start-up, login, configuration and the
// waiting page all write it; the last page written wins.
inline constexpr const char* kTempPage = pages::kWaitPage;

// Writes `lines` (each ended by CR LF, GBK on disk) to YD_Temp.htm in the program folder and
// returns the file's full path, ready to be navigated to. Throws RuntimeError on failure.
std::string writeTempPage(const ProgramFolder& folder, const std::vector<std::string>& lines);

// Writes the page and shows it in `view`. A page that could not be written is not navigated
// to (its address would be empty, and an empty address is no page): the view stays as it is.
// False when either step failed.
bool showTempPage(const ProgramFolder& folder, BrowserView& view, const std::vector<std::string>& lines);

} // namespace yandrel
