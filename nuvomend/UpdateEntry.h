#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace nuvomend {

// One line of the update list: display name, file name, address, size in megabytes and,
// when the fifth field is exactly 64 hex digits, the SHA-256 digest of the file.
struct UpdateEntry {
    std::string displayName;
    std::string fileName;
    std::string address;
    std::string size; // as written, for the list box
    double megabytes = 0;
    std::optional<std::string> sha256; // lower-case hex

    // "<name> with size of about <size>M  at <address>" (two blanks before "at").
    std::string description() const;
};

// Either the entry or the reason it cannot be used.
struct EntryParse {
    std::optional<UpdateEntry> entry;
    std::string error;
};

EntryParse parseEntry(std::string_view line);

// How an entry is named in an error message: its display name, or the whole line when that
// is empty.
std::string entryLabel(std::string_view line);

// The file name comes from the network and becomes a path in two folders: it must be one
// plain name, without a separator, drive, "." or "..", or control characters.
bool isSafeFileName(std::string_view name);

} // namespace nuvomend
