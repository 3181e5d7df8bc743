#include "convert/FilterRules.h"

#include <charconv>

namespace yandrel {

std::vector<FilterRule> BuildFilterRules()
{
    // The patterns are in the script dialect of RegExp (see platform/RegExp.h): "." stops at a
    // line feed, so the greedy ".*" rules reach to the last end on the same line.
    //
    // Rule 2 was written as "<SCRIPT>{.|\n}*</SCRIPT>", meant to delete scripts that span
    // lines; in this dialect its "{" is an ordinary character and "|" binds loosest, so it only
    // deleted a line feed followed by "</SCRIPT>". The scripts it missed then became an "<!--"
    // without its "-->" (rules 25, 26) or stayed open, and hid the availability table and the
    // appended script. So rule 2 deletes every script element that spans lines, with or without
    // attributes: from "<script" followed by a blank or ">" to the nearest "</script>", across
    // line breaks (case is ignored for all rules).
    std::vector<FilterRule> rules = {
        {"<script.*</script>", "", "1"},
        {"<script[\\s>][\\s\\S]*?</script>", "", "1"},
        {"</form>", "", "1"},
        {"onclick.*radio", "type=radio", "1"},
        {"<a href.*>", "", "0"}, // links stay: this rule is kept in the table but not applied
        {"<form.*>", "", "1"},
        {"<select.*</select>", "", "1"},
        {"submit", "hidden", "1"},
        {"button", "hidden", "1"},
        {"预订程序1", "", "1"},
        {"成年人人数：", "", "1"},
        {"儿童人数：", "", "1"},
        {"婴儿人数：", "", "1"},
        {"朝阳区.*提供", "", "1"},
        {"公司简介", "", "1"},
        {"航空预订", "", "1"},
        {"AIR BOOKING", "", "1"},
        {"旅游风光", "", "1"},
        {"天气预报", "", "1"},
        {"客户服务", "", "1"},
        {"旅游产品发布", "", "1"},
        {"BBS", "", "1"},
        {"返回主页", "", "1"},
        {"<img.*>", "", "1"},
        {"<Script>", "<!--", "1"},
        {"</Script>", "-->", "1"},
        {"\\[.*\\]", "", "1"},
        {"<(INPUT|input).*>(&gt;\\d|\\d)<(BR|br)>\\s*(\\d+|--)", "(&gt;\\d|\\d)<(BR|br)>(\\d+|--)", "2"},
    };
    rules.resize(kFilterRuleCapacity);
    return rules;
}

int FilterRuleMode(const std::string& mode)
{
    size_t begin = mode.find_first_not_of(' ');
    size_t end = mode.find_last_not_of(' ');
    if (begin == std::string::npos)
        return 0;
    int value = 0;
    const char* first = mode.data() + begin;
    const char* last = mode.data() + end + 1;
    auto [ptr, ec] = std::from_chars(first, last, value);
    return (ec == std::errc() && ptr == last) ? value : 0;
}

} // namespace yandrel
