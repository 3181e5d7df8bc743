#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace yandrel {

class ProgramFolder;
class Store;

// The four values of the query page a cached answer is keyed by, taken as the page holds them.
struct QueryFields {
    std::string avCmd;
    std::string retDate;
    std::string avCmdCopy;
    std::string retDateCopy;
};

// The result cache: table AVCmdFiles plus one converted page per row in the Update folder,
// named by the row's 14-digit FileName and ".htm". Every operation opens and closes its own
// connection; database failures are RuntimeErrors for the caller to skip or stop on.
class ResultCache {
public:
    static constexpr const char* kFolder = "Update";

    ResultCache(const Store& store, const ProgramFolder& folder) : store_(store), folder_(folder) {}

    // Marks rows fetched `timeDiff` or more minutes ago (minute boundaries) as stale.
    void markOldFile(const std::string& timeDiff) const;

    // When the first row matching the query is fresh and its page can be read (it exists and
    // is not empty), records this use of it (AVCmdCopy, LastQueryTime, QueryTime + 1) and
    // returns its FileName; otherwise nothing changes and the query goes to the booking system,
    // whose answer refreshes that same row and page.
    std::optional<std::string> answerFromCache(const QueryFields& query) const;

    // Records an answer just fetched, converted into `page`: copies it over the cached page of
    // the first matching row, fresh or stale, then refreshes the row; or, without such a row,
    // copies it under a new name and adds the row. Returns the row's FileName. A new row is
    // named by the present time as 14 digits; when a row already has that name (two answers
    // within one second), the next second not yet used is taken, so no answer ever overwrites
    // another row's page. When the page cannot be copied the row is left as it was.
    std::string recordAnswer(const QueryFields& query, const std::filesystem::path& page) const;

    // Update/<fileName>.htm in the program folder.
    std::filesystem::path cachedPage(const std::string& fileName) const;

private:
    bool pageReadable(const std::string& fileName) const;

    const Store& store_;
    const ProgramFolder& folder_;
};

} // namespace yandrel
