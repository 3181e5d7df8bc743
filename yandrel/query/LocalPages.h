#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace yandrel {

class BrowserView;
class ProgramFolder;
struct Deployment;

// The local pages shown while a query runs and when its answer arrives: the waiting page,
// the local query page of plan A, the timetable page and the local result page of plan B.
// Each is written line by line (CR LF, GB18030) into the program folder, replacing the file.
namespace pages {

inline constexpr const char* kWaitPage = "YD_Temp.htm";
inline constexpr const char* kQueryPage = "YD_Query.htm";
inline constexpr const char* kTimeTablePage = "YD_TimeTable.htm";
inline constexpr const char* kLocalResultPage = "YD_redirect.htm";

inline constexpr const char* kQueryPageTitle = "本地查询文件";
inline constexpr const char* kTimeTableTitle = "航班时刻查询结果";

std::vector<std::string> waitPageLines();

// Writes the waiting page, navigates `view` to it and brings the view to the front.
// Throws RuntimeError when the page cannot be written.
void showWaitPage(BrowserView& view, const ProgramFolder& folder);

// The local query page of plan A around the fetched query page's body; pictures are taken
// from `serviceHost`.
void writeQueryPage(const std::filesystem::path& path, const std::string& serviceHost, const std::string& body);

// Rewrites a timetable answer's body in place so its links work from a local file and lead
// back with F8, then writes the timetable page around it. Throws RuntimeError when the page
// cannot be written.
void makeTimeTablePage(std::string& body, const std::filesystem::path& path, const Deployment& deployment);

// Copies a plan B result or error page of `source` into the local result page, with
// `headText` in its head, and shows it in `target`. Any other page is left alone. Failing
// steps are skipped.
void showLocalResult(BrowserView& source, BrowserView& target, const std::string& headText, const ProgramFolder& folder,
                     const Deployment& deployment);

} // namespace pages
} // namespace yandrel
