#pragma once

#include <filesystem>
#include <string_view>

namespace yandrel {

// Files that the program writes and later reads back or shows (its local pages, the saved and
// converted answers, the cached answers) are never written in place. The new content goes to a
// hidden file of its own in the target's folder, is forced to the disk and is then renamed
// over the target, so whenever the program is stopped (killed, or the machine loses power) a
// reader finds either the old file whole or the new one whole, never a part of a page.
// Failures throw RuntimeError and leave the target as it was.

// Replaces `target` by a file holding exactly `bytes`.
void replaceFile(const std::filesystem::path& target, std::string_view bytes);

// Replaces `target` by a copy of `source`.
void copyFileReplacing(const std::filesystem::path& source, const std::filesystem::path& target);

// Removes from `folder` the hidden files that replaceFile leaves behind when the program is
// stopped between writing and renaming one. Only for start-up: the program is the only writer
// of its folders, so none of them is still being written.
void removeLeftovers(const std::filesystem::path& folder);

} // namespace yandrel
