/*
 * Stores the list of files being replaced as a text journal in the program folder: a header line,
 * one tab-separated line per entry, and an end line. write() goes through TemporaryFile, fsync and
 * rename, then syncs the folder. read() accepts the journal only when it has the header, valid
 * lines and the end line; otherwise it reports the journal as present but without entries.
 */
#include "nuvomend/UpdateJournal.h"

#include <cerrno>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "nuvomend/FileSystem.h"
#include "nuvomend/StepHook.h"
#include "nuvomend/TemporaryFile.h"
#include "nuvomend/UpdateEntry.h"
#include "nuvomend/UpdateError.h"

namespace nuvomend::journal {
namespace {

// Names cannot hold a tab or a line end (see isSafeFileName), so they separate the fields.
constexpr std::string_view kHeader = "nuvomend journal 1";
constexpr std::string_view kEnd = "end";

bool isHidden(const std::string& name)
{
    return name.starts_with(kHiddenPrefix) && isSafeFileName(name);
}

std::optional<JournalEntry> parseLine(const std::string& line)
{
    const size_t first = line.find('\t');
    const size_t second = first == std::string::npos ? first : line.find('\t', first + 1);
    // Exactly two tabs make three fields, so "a\t\tb" gives an empty backup. One tab or three tabs
    // reject the line.
    if (second == std::string::npos || line.find('\t', second + 1) != std::string::npos)
        return std::nullopt;
    JournalEntry entry{line.substr(0, first), line.substr(first + 1, second - first - 1), line.substr(second + 1)};
    // Each name must be a plain name. The backup, when given, and the new copy must also carry the
    // hidden prefix.
    if (!isSafeFileName(entry.destination) || (!entry.backup.empty() && !isHidden(entry.backup)) ||
        !isHidden(entry.newCopy))
        return std::nullopt;
    return entry;
}

} // namespace

void write(const std::filesystem::path& folder, const std::vector<JournalEntry>& entries)
{
    std::string text = std::string(kHeader) + "\n";
    for (const JournalEntry& entry : entries)
        text += entry.destination + "\t" + entry.backup + "\t" + entry.newCopy + "\n";
    text += std::string(kEnd) + "\n";
    TemporaryFile file(folder);
    file.write(text.data(), text.size());
    file.sync();
    file.commit(folder / kFileName);
    syncFolder(folder);
    passStep();
}

void remove(const std::filesystem::path& folder)
{
    const std::filesystem::path path = folder / kFileName;
    // A missing journal counts as removed, so remove() may be called when none was written.
    if (::unlink(path.c_str()) != 0 && errno != ENOENT)
        throw UpdateError(fileFailure("无法删除文件：", path, errno));
    syncFolder(folder);
    passStep();
}

Reading read(const std::filesystem::path& folder)
{
    Reading reading;
    const std::filesystem::path path = folder / kFileName;
    // When there is no journal at all, present stays false, which tells this case apart from a
    // journal that is present but unusable.
    if (!entryExists(path))
        return reading;
    reading.present = true;
    std::ifstream in(path, std::ios::binary);
    std::string line;
    if (!std::getline(in, line) || line != kHeader)
        return reading;
    std::vector<JournalEntry> entries;
    while (std::getline(in, line)) {
        if (line == kEnd)
            return {true, std::move(entries)};
        std::optional<JournalEntry> entry = parseLine(line);
        if (!entry)
            return reading;
        entries.push_back(std::move(*entry));
    }
    return reading; // no end line: not written by this program
}

} // namespace nuvomend::journal
