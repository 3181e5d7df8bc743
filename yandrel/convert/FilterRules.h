#pragma once

#include <string>
#include <vector>

namespace yandrel {

// One filter rule of the plan-C page filter. `mode` is a decimal text: 1 replaces every match
// of `pattern` (case ignored) by `replacement`; 2 runs ExtractReplace with `replacement` as the
// inner pattern; any other value leaves the rule out.
struct FilterRule {
    std::string pattern;
    std::string replacement;
    std::string mode;
};

// The table has room for 30 rules; the first kFilterRuleCount are applied, in order.
inline constexpr int kFilterRuleCapacity = 30;
inline constexpr int kFilterRuleCount = 28;

// The rule table, built afresh for every page.
std::vector<FilterRule> BuildFilterRules();

// The mode as a number; a text that is not a whole number gives 0 (not applied).
int FilterRuleMode(const std::string& mode);

} // namespace yandrel
