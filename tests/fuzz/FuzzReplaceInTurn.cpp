// ReplaceInTurn against replacing step by step over the whole text. The input is split at
// 0x01 bytes: the text first, then values and their replacements in turn; the last byte picks
// the cuts. Runs whose literal result outgrows 64 KB are skipped.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzHome.h"
#include "convert/ReplaceInTurn.h"
#include "platform/Text.h"

using namespace yandrel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2 || size > 4096)
        return 0;
    const std::string_view input(reinterpret_cast<const char*>(data), size - 1);
    std::vector<std::string_view> parts;
    for (size_t start = 0;;) {
        const size_t end = input.find('\x01', start);
        parts.push_back(input.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
    std::vector<TextReplacement> steps;
    for (size_t i = 1; i + 1 < parts.size(); i += 2)
        steps.push_back({parts[i], parts[i + 1]});
    static const std::vector<PieceEnds> choices[] = {
        {{"\n"}}, {{"<"}}, {{"</TR>", "</tr>"}, {"\n"}}, {{"</TR>", "</tr>"}}, {{"\n"}, {"<"}}};
    const auto& cuts = choices[data[size - 1] % 5];

    // Replacements that hold their own value can double the text at every step; such runs
    // are as long done literally, and say nothing more about the engine.
    std::string literal(parts[0]);
    for (const TextReplacement& step : steps) {
        literal = replaceAll(literal, step.value, step.with);
        if (literal.size() > 64 * 1024)
            return 0;
    }
    if (ReplaceInTurn(parts[0], steps, cuts) != literal)
        fuzz::fail("ReplaceInTurn gives what replacing step by step gives");
    return 0;
}
