/*
 * Stages each fetched file in a FileReplacement, then commits them together. Any exception is
 * turned into message lines for the agent.
 */
#include "nuvomend/UpdateStep.h"

#include "nuvomend/EntryLookup.h"
#include "nuvomend/FileReplacement.h"
#include "nuvomend/Messages.h"

namespace nuvomend {

std::optional<std::string> replaceProgramFiles(const std::filesystem::path& programFolder,
                                               const std::filesystem::path& updateFolder,
                                               const std::vector<FetchedFile>& files)
{
    FileReplacement replacement(programFolder);
    const FetchedFile* current = nullptr;
    try {
        for (const FetchedFile& file : files) {
            current = &file;
            // The source file is found in the update folder. The target keeps the name, with its
            // letter case, that the program folder already uses.
            replacement.stage(findEntry(updateFolder, file.name),
                              findEntry(programFolder, file.name).filename().string(), file.sha256);
        }
        // current is cleared before commit, so a failure there reports only the reason, without a
        // file line.
        current = nullptr;
        replacement.commit();
    } catch (const std::exception& error) {
        std::string lines;
        if (current != nullptr)
            lines = std::string(messages::kFilePrefix) + current->name + "\r\n";
        return lines + std::string(messages::kReasonPrefix) + error.what();
    }
    return std::nullopt;
}

} // namespace nuvomend
