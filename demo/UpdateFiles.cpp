/*
 * Builds the update offer from two generated files and the regular files of an optional folder,
 * then answers lookups by file name and renders the list. The constructor fills files_ once, and
 * find() and list() only read it, so the order of files_ is the list order: the two built-in
 * entries first, then the folder's files sorted by path. A folder file with the same name as a
 * built-in entry replaces it and moves to the end.
 */
#include "demo/UpdateFiles.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/Encoding.h"

namespace yandrel::demo {
namespace {

// Turns each LF into CR LF; a text that already holds CR LF would get a second CR, so "a\r\n"
// becomes "a\r\r\n".
std::string crlf(const std::string& text)
{
    std::string out;
    for (char c : text) {
        if (c == '\n')
            out += '\r';
        out += c;
    }
    return out;
}

// Names that can stand in the list: a comma would split the entry and a blank would split
// the updater's command line.
bool listable(const std::string& name)
{
    // Bytes are tested as unsigned char, so the bytes of a non-ASCII UTF-8 name pass. An empty
    // name is refused.
    return !name.empty() && std::none_of(name.begin(), name.end(),
                                         [](unsigned char c) { return c == ',' || std::isspace(c) || c < 0x20; });
}

} // namespace

UpdateFiles::UpdateFiles(const std::string& bookingHost, const std::string& folder)
{
    // The page is written with LF ends, turned into CR LF, then converted from UTF-8 to GB18030
    // bytes. On load it submits an empty GET form to the booking host's index page.
    files_.push_back({"保持订座连接页面", "AutoSubmitAms.htm",
                      utf8ToGb18030(crlf("<html>\n<head><title>AutoSubmitAms</title>\n"
                                         "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">\n"
                                         "</head>\n<body onload='frmAms.submit()'>\n"
                                         "<form name=frmAms method=get action='http://" +
                                         bookingHost +
                                         "/ManageSystem/air/BookIndex.asp'>\n"
                                         "</form>\n</body>\n</html>\n"))});
    files_.push_back({"更新说明", "ReadMe.txt",
                      utf8ToGb18030(crlf("恒岚览票 3.0.1 更新说明\n\n"
                                         "1. 保持订座系统连接的页面 AutoSubmitAms.htm 指向新的订座服务器。\n"
                                         "2. 本说明文件。\n"))});
    if (folder.empty())
        return;
    // Errors land in ec instead of throwing. An unreadable folder yields no extra files, and an
    // entry whose type cannot be read is skipped.
    std::error_code ec;
    std::vector<std::filesystem::path> paths;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.is_regular_file(ec) && listable(entry.path().filename().string()))
            paths.push_back(entry.path());
    // Sorting makes the list order independent of the order in which the directory returns its
    // entries.
    std::sort(paths.begin(), paths.end());
    for (const auto& path : paths) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        const std::string name = path.filename().string();
        // Drops an earlier entry of the same name, so find() returns the folder's file and no name
        // is listed twice.
        std::erase_if(files_, [&](const File& f) { return f.fileName == name; });
        files_.push_back({name, name, bytes.str()});
    }
}

const UpdateFiles::File* UpdateFiles::find(const std::string& fileName) const
{
    for (const File& f : files_)
        if (f.fileName == fileName)
            return &f;
    return nullptr;
}

std::string UpdateFiles::list(const std::string& serviceBase) const
{
    std::string out;
    for (const File& f : files_) {
        char size[32];
        const double mb = static_cast<double>(f.content.size()) / (1024.0 * 1024.0);
        // Sizes are in MiB with two decimals and a floor of 0.01. A 500-byte file shows as 0.01
        // rather than 0.00, and 1572864 bytes shows as 1.50.
        std::snprintf(size, sizeof size, "%.2f", std::max(mb, 0.01));
        out += f.displayName + "," + f.fileName + "," + serviceBase + "/download/" + f.fileName + "," + size + "\r\n";
    }
    return out;
}

} // namespace yandrel::demo
