#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace yandrel {

// Text files as the program's pages and saved bodies are kept: GB18030 on disk, UTF-8 in
// memory, every written line ended by CR LF. A read line ends at CR LF or a lone CR; a lone
// LF stays inside the line (that is how the pages' own line breaks survive a round trip).
namespace textfile {

// Whole file decoded to UTF-8. Throws RuntimeError when the file cannot be read.
std::string read(const std::filesystem::path& path);

// The file split into lines as described above; a final terminator adds no empty line.
std::vector<std::string> readLines(const std::filesystem::path& path);
std::vector<std::string> splitLines(std::string_view text);

// Writes the file anew (see replaceFile: a file left half written is never seen). Each line is
// written followed by CR LF.
void writeLines(const std::filesystem::path& path, const std::vector<std::string>& lines);

// Writes the file anew with the text encoded, no terminator added.
void write(const std::filesystem::path& path, std::string_view text);

} // namespace textfile

// Reads a file line by line without loading it whole, for long inputs read in one pass.
class LineReader {
public:
    explicit LineReader(const std::filesystem::path& path); // throws RuntimeError
    // The next line (UTF-8), or false at the end of the file.
    bool next(std::string& line);

private:
    std::vector<std::string> lines_;
    size_t pos_ = 0;
};

} // namespace yandrel
