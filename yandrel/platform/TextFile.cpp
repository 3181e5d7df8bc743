/*
 * Reads and writes the program's text files. readBytes takes the raw bytes, read decodes them from
 * GB18030 to UTF-8, and splitLines cuts that text into lines. writeLines ends each line with CR LF
 * before write encodes the text and hands it to replaceFile. LineReader takes every line in its
 * constructor and hands them out in order.
 */
#include "platform/TextFile.h"

#include <fstream>
#include <iterator>

#include "platform/AtomicFile.h"
#include "platform/Encoding.h"
#include "platform/RuntimeError.h"

namespace yandrel {
namespace {

std::string readBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw RuntimeError("cannot open " + path.string() + " for reading");
    // One read of the whole file: a stream iterator goes byte by byte.
    std::string bytes;
    // The size comes from seeking to the end, and a read that returns fewer bytes is trimmed to
    // the count actually read.
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    in.seekg(0, std::ios::beg);
    if (size > 0) {
        bytes.resize(static_cast<size_t>(size));
        in.read(bytes.data(), size);
        bytes.resize(static_cast<size_t>(in.gcount()));
    } else { // a file whose size is not known up front (a pipe, say)
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    if (in.bad())
        throw RuntimeError("cannot read " + path.string());
    return bytes;
}

} // namespace

namespace textfile {

std::string read(const std::filesystem::path& path)
{
    return gb18030ToUtf8(readBytes(path));
}

std::vector<std::string> splitLines(std::string_view text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r')
            continue;
        lines.emplace_back(text.substr(start, i - start));
        // A CR followed by LF is one terminator, so "a\r\nb\rc\n" gives "a", "b" and "c\n", and
        // two CRs in a row give an empty line between them.
        if (i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    // Text ending in a terminator leaves start at its size, so no empty last line is added.
    if (start < text.size())
        lines.emplace_back(text.substr(start));
    return lines;
}

std::vector<std::string> readLines(const std::filesystem::path& path)
{
    return splitLines(read(path));
}

void writeLines(const std::filesystem::path& path, const std::vector<std::string>& lines)
{
    std::string text;
    size_t size = 0;
    for (const auto& line : lines)
        size += line.size() + 2;
    text.reserve(size);
    for (const auto& line : lines) {
        text += line;
        text += "\r\n";
    }
    write(path, text);
}

void write(const std::filesystem::path& path, std::string_view text)
{
    replaceFile(path, utf8ToGb18030(text));
}

} // namespace textfile

LineReader::LineReader(const std::filesystem::path& path) : lines_(textfile::readLines(path)) {}

bool LineReader::next(std::string& line)
{
    if (pos_ >= lines_.size())
        return false;
    // The line is moved out of lines_, so each line can be taken only once.
    line = std::move(lines_[pos_++]);
    return true;
}

} // namespace yandrel
