#include "convert/TrimTagText.h"

#include <unordered_map>
#include <vector>

#include "convert/ReplaceInTurn.h"
#include "platform/RegExp.h"

namespace yandrel {

std::string TrimTagText(std::string_view text)
{
    const RegExp gap(">(\\s*)(.*?)(\\s*)<", true, false);
    // The replacement depends on the matched text alone, so equal matches share one.
    std::unordered_map<std::string_view, std::string> trimmed;
    std::vector<TextReplacement> steps;
    gap.forEach(text, [&](const RegExpMatchView& m) {
        const std::string_view value = m.value();
        if (m.groups[0].empty() && m.groups[2].empty())
            return; // nothing to trim: replacing it by itself changes nothing
        auto it = trimmed.find(value);
        if (it == trimmed.end())
            it = trimmed.emplace(value, ">" + std::string(m.groups[1]) + "<").first;
        steps.push_back({value, it->second});
    });
    return ReplaceInTurn(text, steps);
}

} // namespace yandrel
