#pragma once

#include <optional>
#include <string>
#include <vector>

namespace yandrel::demo {

// The files the service offers to the updater: a keep-alive page for the booking system, the
// release notes, and every regular file of an optional folder.
class UpdateFiles {
public:
    struct File {
        std::string displayName;
        std::string fileName;
        std::string content; // bytes as downloaded
    };

    UpdateFiles(const std::string& bookingHost, const std::string& folder);

    const std::vector<File>& files() const { return files_; }
    const File* find(const std::string& fileName) const;
    // The update list: one CR LF ended line per file, "display name,file name,address,size in MB".
    std::string list(const std::string& serviceBase) const;

private:
    std::vector<File> files_;
};

} // namespace yandrel::demo
