/*
 * Runs the updater window's handlers. The download pass fetches the list and parses every entry
 * before downloading any. It then fetches each file into the update folder while the transfer's
 * state reports move a progress copy that is mirrored to the window. The update step hands the
 * downloaded names and digests to replaceProgramFiles, and restart starts the named program and
 * closes the window. downloaded_, fileNames_ and digests_ carry the last pass's result to the
 * update step.
 */
#include "nuvomend/FrmUpdate.h"

#include <system_error>

#include "nuvomend/EntryLookup.h"
#include "nuvomend/FileSink.h"
#include "nuvomend/Messages.h"
#include "nuvomend/StateText.h"
#include "nuvomend/TextDecoding.h"
#include "nuvomend/TextSink.h"
#include "nuvomend/UpdateError.h"
#include "nuvomend/UpdateList.h"
#include "nuvomend/UpdateStep.h"

namespace nuvomend {
namespace {

std::string joined(std::string_view a, std::string_view b)
{
    return std::string(a) + std::string(b);
}

} // namespace

FrmUpdate::FrmUpdate(std::filesystem::path programFolder, Arguments arguments, UpdateWindow& window, Transfer& transfer,
                     ProgramStarter& starter)
    : programFolder_(std::move(programFolder)), arguments_(std::move(arguments)), window_(window), transfer_(transfer),
      starter_(starter),
      // Yandrel keeps its cached pages in "Update" under the same folder; on a file system
      // that tells case apart, an existing folder of either spelling is the one.
      updateFolder_(findEntry(programFolder_, "update"))
{
}

void FrmUpdate::Form_Load()
{
    std::error_code ignored;
    std::filesystem::create_directory(updateFolder_, ignored);
}

void FrmUpdate::Command5_Click()
{
    window_.clearList();
    TextSink list(kListLimit);
    const TransferResult fetched = transfer_.fetch(arguments_.listAddress, list, *this);
    // A failed list fetch leaves downloaded_, the names and the digests of any earlier pass as
    // they were.
    if (!fetched.ok) {
        window_.showMessage(joined(messages::kListFailed, arguments_.listAddress) + "\r\n" +
                            joined(messages::kReasonPrefix, fetched.error));
        return;
    }
    // Cleared before anything below can fail, so a pass that breaks never lets the update step run
    // on older results.
    downloaded_ = false;
    const std::string text = decodeListText(list.text(), fetched.contentType);
    if (const std::string reason = unusableListReason(text); !reason.empty()) {
        fileNames_.clear();
        digests_.clear();
        window_.showMessage(joined(messages::kListUnusable, arguments_.listAddress) + "\r\n" +
                            joined(messages::kReasonPrefix, reason));
        return;
    }
    const std::vector<std::string> lines = splitEntries(text);
    // Sized to the list so that index i is the same list line, window line and entry; a bad entry
    // returns with the later slots left empty.
    fileNames_.assign(lines.size(), {});
    digests_.assign(lines.size(), std::nullopt);

    // Every line is parsed before the first download, so one bad line downloads nothing.
    std::vector<UpdateEntry> entries;
    entries.reserve(lines.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        EntryParse parsed = parseEntry(lines[i]);
        if (!parsed.entry) {
            showEntryError(i, lines[i], parsed.error);
            return;
        }
        window_.addListLine(joined(messages::kReadyPrefix, parsed.entry->description()));
        fileNames_[i] = parsed.entry->fileName;
        digests_[i] = parsed.entry->sha256;
        entries.push_back(std::move(*parsed.entry));
    }

    for (size_t i = 0; i < entries.size(); ++i) {
        // One step per 120 KiB: 1.5 MB gives 1.5 x 1024 / 120 = 12.8, rounded to 13 steps; 0 MB
        // gives 5.
        const int steps = stepCount(entries[i].megabytes);
        progress_.setRange(0, steps);
        progress_.setValue(0);
        window_.setProgressRange(0, steps);
        window_.setProgressValue(0);
        try {
            downloadEntry(entries[i]);
        } catch (const std::exception& error) {
            // Stops at the first failed file; files already committed stay in the update folder
            // and downloaded_ stays false.
            showEntryError(i, lines[i], error.what());
            return;
        }
        window_.setListLine(i, joined(messages::kDownloadedPrefix, entries[i].description()));
    }
    downloaded_ = true;
    window_.showMessage(std::string(messages::kDownloaded));
}

void FrmUpdate::downloadEntry(const UpdateEntry& entry)
{
    // The size limit and the digest go to the sink, which writes beside the target and replaces it
    // only in commit().
    FileSink file(findEntry(updateFolder_, entry.fileName), entry.sha256, fileLimit_);
    const TransferResult fetched = transfer_.fetch(entry.address, file, *this);
    if (!fetched.ok)
        throw UpdateError(fetched.error);
    // A 204 or an empty 200 is no file; an update never replaces one with nothing.
    if (file.size() == 0)
        throw UpdateError("服务器的回复没有内容，文件未写入。");
    file.commit();
}

void FrmUpdate::showEntryError(size_t index, const std::string& line, const std::string& reason)
{
    // index + 1 numbers the entries from one, so index 0 is shown as entry 1.
    window_.showMessage(std::string(messages::kEntryFailedBefore) + std::to_string(index + 1) +
                        std::string(messages::kEntryFailedAfter) + entryLabel(line) + "\r\n" +
                        joined(messages::kReasonPrefix, reason));
}

void FrmUpdate::cmdupdate_Click()
{
    if (!downloaded_) {
        window_.showMessage(std::string(messages::kNotDownloaded));
        return;
    }
    std::vector<FetchedFile> files;
    // The parallel vectors are paired again, name i with digest i.
    for (size_t i = 0; i < fileNames_.size(); ++i)
        files.push_back({fileNames_[i], digests_[i]});
    if (const std::optional<std::string> failure = replaceProgramFiles(programFolder_, updateFolder_, files)) {
        window_.showMessage(std::string(messages::kUpdateFailed) + "\r\n" + *failure);
        return;
    }
    window_.showMessage(std::string(messages::kUpdated));
}

void FrmUpdate::Command1_Click()
{
    // A bare name means the program beside the updater, as the platform's program start
    // would find it there first.
    std::string program = arguments_.restartCommand;
    // No slash or backslash means a bare name: a regular file of that name in the program folder
    // wins; otherwise the name is passed on for the search path.
    if (program.find_first_of("/\\") == std::string::npos) {
        const std::filesystem::path local = findEntry(programFolder_, program);
        std::error_code ec;
        if (std::filesystem::is_regular_file(local, ec))
            program = local.string();
    }
    if (const std::optional<std::string> error = starter_.start(program, programFolder_)) {
        // The message shows the command as given, not the resolved path.
        window_.showMessage(joined(messages::kRestartFailed, arguments_.restartCommand) + "\r\n" +
                            joined(messages::kReasonPrefix, *error));
        return;
    }
    window_.closeWindow();
}

void FrmUpdate::cmdhelp_Click()
{
    window_.showMessage(std::string(messages::kHelp));
}

void FrmUpdate::Inet1_StateChanged(int state)
{
    window_.setStatusText(stateText(state));
    // Each receiving report moves the bar one step, and a received response fills it.
    if (state == kStateReceiving) {
        progressStep();
    } else if (state == kStateResponseReceived) {
        progress_.setValue(progress_.max());
        window_.setProgressValue(progress_.value());
    }
}

void FrmUpdate::progressStep()
{
    progress_.step();
    window_.setProgressValue(progress_.value());
    // For 3 of 13 steps: 30000 / 13 = 2307 remainder 9, rounded up to 2308, shown as 23.08%.
    window_.setDownloadedLabel(percentLabel(progress_.value(), progress_.max()));
}

} // namespace nuvomend
