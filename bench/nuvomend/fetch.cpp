// Runs the updater's download pass, exactly as its window's worker thread does, without the
// window: fetch the list, stream every file into PROGRAM_FOLDER/update. Prints what the agent
// would have been told and the process's peak resident memory.
//   nuvomend-bench-fetch PROGRAM_FOLDER LIST_ADDRESS
#include <iostream>
#include <sys/resource.h>

#include "nuvomend/CurlTransfer.h"
#include "nuvomend/FrmUpdate.h"

namespace {

class QuietWindow final : public nuvomend::UpdateWindow {
public:
    std::string lastMessage;
    void clearList() override {}
    void addListLine(const std::string&) override {}
    void setListLine(size_t, const std::string&) override {}
    void setProgressRange(int, int) override {}
    void setProgressValue(int) override {}
    void setDownloadedLabel(const std::string&) override {}
    void setStatusText(const std::string&) override {}
    void showMessage(const std::string& text) override { lastMessage = text; }
    void closeWindow() override {}
};

class NoStarter final : public nuvomend::ProgramStarter {
public:
    std::optional<std::string> start(const std::string&, const std::filesystem::path&) override { return "unused"; }
};

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: nuvomend-bench-fetch PROGRAM_FOLDER LIST_ADDRESS\n";
        return 2;
    }
    QuietWindow window;
    NoStarter starter;
    nuvomend::CurlTransfer transfer;
    nuvomend::FrmUpdate updater(argv[1], nuvomend::Arguments{argv[2], "yandrel"}, window, transfer, starter);
    updater.Form_Load();
    updater.Command5_Click();
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::cout << "message: " << window.lastMessage << "\npeak_rss_kb: " << usage.ru_maxrss << std::endl;
    return updater.downloaded() ? 0 : 1;
}
