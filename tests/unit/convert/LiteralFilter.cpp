#include "LiteralFilter.h"

#include "convert/FilterC.h"
#include "convert/FilterRules.h"
#include "platform/Text.h"
#include "platform/RegExp.h"
#include "platform/RuntimeError.h"

namespace yandrel::literal {

std::string ExtractReplace(std::string_view text, const std::string& pattern, const std::string& innerPattern)
{
    const RegExp outer(pattern, true, false);
    const RegExp inner(innerPattern, true, false);
    std::string current(text);
    for (const RegExpMatch& m : outer.execute(text)) {
        std::string joined;
        for (const RegExpMatch& part : inner.execute(m.value))
            joined += part.value;
        current = replaceAll(current, m.value, joined);
    }
    return current;
}

std::string TrimTagText(std::string_view text)
{
    const RegExp gap(">(\\s*)(.*?)(\\s*)<", true, false);
    std::string current(text);
    for (const RegExpMatch& m : gap.execute(text))
        current = replaceAll(current, m.value, ">" + m.subMatches[1] + "<");
    return current;
}

std::string RewriteAvRows(FilterC& filter, std::string_view text)
{
    const RegExp row("<(tr|TR) class=av_avinfo_info.*?</(tr|TR)>", true, false);
    std::string current(text);
    for (const RegExpMatch& m : row.execute(text)) {
        filter.setBeforeY(true);
        current = replaceAll(current, m.value, filter.RewriteAvRow(m.value));
    }
    return current;
}

std::string FilterBody(FilterC& filter, std::string text)
{
    const auto rules = BuildFilterRules();
    RegExp engine;
    engine.setGlobal(true);
    engine.setIgnoreCase(true);
    for (int i = 0; i < kFilterRuleCount; ++i) {
        const FilterRule& rule = rules[static_cast<size_t>(i)];
        try {
            const int mode = FilterRuleMode(rule.mode);
            if (mode == 1) {
                engine.setPattern(rule.pattern);
                text = engine.replace(text, rule.replacement);
            } else if (mode == 2) {
                text = ExtractReplace(text, rule.pattern, rule.replacement);
            }
        } catch (const RuntimeError&) {
        }
    }
    try {
        text = TrimTagText(text);
    } catch (const RuntimeError&) {
    }
    try {
        text = RewriteAvRows(filter, text);
    } catch (const RuntimeError&) {
    }
    return text;
}

} // namespace yandrel::literal
