#include "convert/TrimTagText.h"

#include <unordered_map>
#include <vector>

#include "convert/ReplaceInTurn.h"
#include "platform/RegExp.h"

namespace yandrel {

std::string TrimTagText(std::string_view text)
{
    const RegExp gap(">(\\s*)(.*?)(\\s*)<", true, false);
    // The replacement depends on the matched text alone, so equal matches share one entry.
    std::unordered_map<std::string_view, size_t> index;
    std::vector<RepeatedReplacement> replacements;
    std::vector<std::string> trimmed;
    std::uint32_t step = 0;
    gap.forEach(text, [&](const RegExpMatchView& m) {
        const std::uint32_t number = step++;
        if (m.groups[0].empty() && m.groups[2].empty())
            return; // nothing to trim: replacing it by itself changes nothing
        auto [it, added] = index.try_emplace(m.value(), replacements.size());
        if (added) {
            trimmed.push_back(">" + std::string(m.groups[1]) + "<");
            replacements.push_back({m.value(), {}, {}});
        }
        replacements[it->second].steps.push_back(number);
    });
    for (size_t i = 0; i < replacements.size(); ++i)
        replacements[i].with = trimmed[i];
    // Every match holds one "<", its last character, and so does its replacement.
    return ReplaceInTurn(text, replacements, {{"<"}});
}

} // namespace yandrel
