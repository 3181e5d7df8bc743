#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "store/Database.h"

namespace yandrel::testing {

// Replaces the rows of table Info with those of a fixture file: one row per line, airline,
// class and discount separated by tabs.
inline void loadInfoRows(const Store& store, const std::filesystem::path& tsv)
{
    Database reference = store.reference();
    reference.execute("DELETE FROM Info");
    std::ifstream in(tsv);
    for (std::string line; std::getline(in, line);) {
        const size_t a = line.find('\t');
        const size_t b = line.find('\t', a + 1);
        reference.execute("INSERT INTO Info (Flight, Room, Content) VALUES (?, ?, ?)",
                          {line.substr(0, a), line.substr(a + 1, b - a - 1), line.substr(b + 1)});
    }
}

inline std::string fileBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline std::filesystem::path fixture(const std::string& name)
{
    return std::filesystem::path(YANDREL_FIXTURES_DIR) / "convert" / name;
}

} // namespace yandrel::testing
