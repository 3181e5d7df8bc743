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
    std::vector<std::string_view> values;
    outer.forEach(text, [&](const RegExpMatchView& m) { values.push_back(m.value()); });
    // The joined inner matches depend on the matched text alone, so equal matches share them.
    std::unordered_map<std::string_view, std::string> extracts;
    std::vector<TextReplacement> steps;
    steps.reserve(values.size());
    for (std::string_view value : values) {
        auto it = extracts.find(value);
        if (it == extracts.end()) {
            std::string joined;
            inner.forEach(value, [&](const RegExpMatchView& part) { joined.append(part.value()); });
            it = extracts.emplace(value, std::move(joined)).first;
        }
        steps.push_back({value, it->second});
    }
    return ReplaceInTurn(text, steps);
}

} // namespace yandrel
