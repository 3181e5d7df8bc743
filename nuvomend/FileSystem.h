#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace nuvomend {

// An open file descriptor, closed when it goes out of scope.
class Descriptor {
public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    ~Descriptor();
    Descriptor(Descriptor&& other) noexcept : fd_(other.release()) {}
    Descriptor& operator=(Descriptor&& other) noexcept;
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int get() const { return fd_; }
    int release();

private:
    int fd_;
};

// Every file the updater writes beside the program files starts with this prefix, so one
// left behind by a killed run is recognised and removed at the next start.
inline constexpr std::string_view kHiddenPrefix = ".nuvomend-";

// A fresh hidden name ".nuvomend-<random>" + suffix (not checked for existence).
std::string hiddenName(std::string_view suffix);

// Makes the folder's entries (created, renamed, removed files) durable. Throws UpdateError.
void syncFolder(const std::filesystem::path& folder);

// Whether anything (a dangling link too) has this name.
bool entryExists(const std::filesystem::path& path);

// "<what><path>（<system reason>）", the shape of every file error shown to the agent.
std::string fileFailure(std::string_view what, const std::filesystem::path& path, int error);

} // namespace nuvomend
