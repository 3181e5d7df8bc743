#include "convert/ExtractReplace.h"

#include <unordered_map>
#include <vector>

#include "convert/ReplaceInTurn.h"
#include "platform/RegExp.h"

namespace yandrel {

std::string ExtractReplace(std::string_view text, const std::string& pattern, const std::string& innerPattern)
{
    const RegExp outer(pattern, true, false);
    const RegExp inner(innerPattern, true, false);
    // The joined inner matches depend on the matched text alone, so equal matches share them.
    std::unordered_map<std::string_view, size_t> index;
    std::vector<RepeatedReplacement> replacements;
    std::uint32_t step = 0;
    outer.forEach(text, [&](const RegExpMatchView& m) {
        auto [it, added] = index.try_emplace(m.value(), replacements.size());
        if (added)
            replacements.push_back({m.value(), {}, {}});
        replacements[it->second].steps.push_back(step++);
    });
    std::vector<std::string> extracts(replacements.size());
    for (size_t i = 0; i < replacements.size(); ++i) {
        inner.forEach(replacements[i].value, [&](const RegExpMatchView& part) { extracts[i].append(part.value()); });
        replacements[i].with = extracts[i];
    }
    // The radio button rule's matches stay within a line unless a fare follows its "<BR>" on the
    // next line; then the text is cut after the line ends no match can run past (see
    // ReplaceInTurn.h), which its matches always allow, so the cost stays linear in the page.
    return ReplaceInTurn(text, replacements, {{"\n"}});
}

} // namespace yandrel
