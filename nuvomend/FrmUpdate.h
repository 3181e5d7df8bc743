#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "nuvomend/Arguments.h"
#include "nuvomend/ProgramStarter.h"
#include "nuvomend/Progress.h"
#include "nuvomend/Transfer.h"
#include "nuvomend/UpdateEntry.h"
#include "nuvomend/UpdateWindow.h"

namespace nuvomend {

// The behaviour of the updater's one window: the download pass, the update step, restart
// and close, help, and the transfer's state reports. Each handler runs to its end and
// nothing escapes it. Not thread-safe: the window runs one handler at a time, on whatever
// thread it likes; the window calls that come back out may arrive on that thread.
class FrmUpdate final : private TransferObserver {
public:
    // The program folder is where the updater's own program file lies; every updated file
    // lands there, and nothing is written outside it and its update folder.
    FrmUpdate(std::filesystem::path programFolder, Arguments arguments, UpdateWindow& window, Transfer& transfer,
              ProgramStarter& starter);

    // Creates the update folder when it is missing; a failure shows up in the download pass.
    void Form_Load();
    // Download pass (Command5).
    void Command5_Click();
    // Update step (cmdupdate).
    void cmdupdate_Click();
    // Restart and close (Command1).
    void Command1_Click();
    // Help (cmdhelp).
    void cmdhelp_Click();
    // A state report of the transfer.
    void Inet1_StateChanged(int state);

    const std::filesystem::path& updateFolder() const { return updateFolder_; }
    bool downloaded() const { return downloaded_; }
    const std::vector<std::string>& fileNames() const { return fileNames_; }

    // The update list is held in memory; anything larger is not an update list.
    static constexpr size_t kListLimit = 16 * 1024 * 1024;
    // A download larger than this is given up, so an endless reply cannot fill the disk.
    static constexpr uint64_t kFileLimit = uint64_t{2} << 30;
    // A smaller bound for tests that cannot send gigabytes.
    void setFileLimit(uint64_t bytes) { fileLimit_ = bytes; }

private:
    void stateChanged(int state) override { Inet1_StateChanged(state); }
    void progressStep();
    void downloadEntry(const UpdateEntry& entry);
    void showEntryError(size_t index, const std::string& line, const std::string& reason);

    std::filesystem::path programFolder_;
    Arguments arguments_;
    UpdateWindow& window_;
    Transfer& transfer_;
    ProgramStarter& starter_;
    std::filesystem::path updateFolder_;
    bool downloaded_ = false;
    std::vector<std::string> fileNames_;
    std::vector<std::optional<std::string>> digests_; // beside fileNames_
    Progress progress_;
    uint64_t fileLimit_ = kFileLimit;
};

} // namespace nuvomend
