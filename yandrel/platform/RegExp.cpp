#include "platform/RegExp.h"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <cctype>
#include <map>
#include <mutex>

#include "platform/RuntimeError.h"

namespace yandrel {

struct RegExp::Compiled {
    pcre2_code* code = nullptr;
    uint32_t groups = 0;
    ~Compiled() { pcre2_code_free(code); }
};

namespace {

bool isHex(char c)
{
    return std::isxdigit(static_cast<unsigned char>(c)) != 0;
}

// Length of a valid repetition count starting at pattern[i] == '{', or 0.
size_t repetitionLength(std::string_view p, size_t i)
{
    size_t j = i + 1;
    size_t digits = 0;
    while (j < p.size() && std::isdigit(static_cast<unsigned char>(p[j]))) {
        ++j;
        ++digits;
    }
    if (digits == 0)
        return 0;
    if (j < p.size() && p[j] == ',') {
        ++j;
        while (j < p.size() && std::isdigit(static_cast<unsigned char>(p[j])))
            ++j;
    }
    return (j < p.size() && p[j] == '}') ? j - i + 1 : 0;
}

size_t utf8Length(unsigned char lead)
{
    if (lead < 0x80)
        return 1;
    if ((lead >> 5) == 0x6)
        return 2;
    if ((lead >> 4) == 0xE)
        return 3;
    if ((lead >> 3) == 0x1E)
        return 4;
    return 1;
}

// Translates one escape starting at p[i] == '\\'; returns the index after it.
size_t translateEscape(std::string_view p, size_t i, std::string& out, bool inClass)
{
    if (i + 1 >= p.size()) { // a trailing backslash: let the engine reject it
        out += '\\';
        return i + 1;
    }
    const char c = p[i + 1];
    switch (c) {
    case 'd': case 'D': case 'w': case 'W': case 's': case 'S':
    case 'f': case 'n': case 'r': case 't':
        out += '\\';
        out += c;
        return i + 2;
    case 'b': case 'B':
        out += inClass ? std::string("\\x08") : std::string("\\") + c;
        return i + 2;
    case 'v':
        out += "\\x0B";
        return i + 2;
    case 'c':
        if (i + 2 < p.size() && std::isalpha(static_cast<unsigned char>(p[i + 2]))) {
            out.append(p.substr(i, 3));
            return i + 3;
        }
        out += "\\\\c";
        return i + 2;
    case 'x':
        if (i + 3 < p.size() && isHex(p[i + 2]) && isHex(p[i + 3])) {
            out.append(p.substr(i, 4));
            return i + 4;
        }
        out += 'x';
        return i + 2;
    case 'u':
        if (i + 5 < p.size() && isHex(p[i + 2]) && isHex(p[i + 3]) && isHex(p[i + 4]) && isHex(p[i + 5])) {
            out += "\\x{";
            out.append(p.substr(i + 2, 4));
            out += '}';
            return i + 6;
        }
        out += 'u';
        return i + 2;
    default:
        break;
    }
    if (std::isdigit(static_cast<unsigned char>(c))) {
        out += '\\';
        out += c;
        return i + 2;
    }
    if (std::isalpha(static_cast<unsigned char>(c))) { // identity escape: the letter itself
        out += c;
        return i + 2;
    }
    const size_t len = utf8Length(static_cast<unsigned char>(c));
    if (len > 1) { // an escaped non-ASCII character is that character
        out.append(p.substr(i + 1, len));
        return i + 1 + len;
    }
    out += '\\';
    out += c;
    return i + 2;
}

} // namespace

std::string translateScriptPattern(std::string_view p)
{
    std::string out;
    out.reserve(p.size() + 8);
    size_t i = 0;
    while (i < p.size()) {
        const char c = p[i];
        if (c == '\\') {
            i = translateEscape(p, i, out, false);
        } else if (c == '[') {
            // "[]" matches nothing and "[^]" anything in the script dialect.
            if (p.substr(i, 2) == "[]") {
                out += "(?!)";
                i += 2;
                continue;
            }
            if (p.substr(i, 3) == "[^]") {
                out += "[\\s\\S]";
                i += 3;
                continue;
            }
            out += '[';
            ++i;
            if (i < p.size() && p[i] == '^') {
                out += '^';
                ++i;
            }
            while (i < p.size() && p[i] != ']') {
                if (p[i] == '\\') {
                    i = translateEscape(p, i, out, true);
                } else if (p[i] == '[') { // no POSIX classes in this dialect
                    out += "\\[";
                    ++i;
                } else {
                    out += p[i++];
                }
            }
            if (i < p.size()) {
                out += ']';
                ++i;
            }
        } else if (c == '{') {
            const size_t len = repetitionLength(p, i);
            if (len > 0) {
                out.append(p.substr(i, len));
                i += len;
            } else {
                out += "\\{";
                ++i;
            }
        } else if (c == '}') {
            out += "\\}";
            ++i;
        } else {
            out += c;
            ++i;
        }
    }
    return out;
}

namespace {

std::shared_ptr<const RegExp::Compiled> compile(const std::string& pattern, bool ignoreCase)
{
    static std::mutex mutex;
    static std::map<std::pair<std::string, bool>, std::shared_ptr<const RegExp::Compiled>> cache;
    std::lock_guard lock(mutex);
    auto key = std::make_pair(pattern, ignoreCase);
    if (auto it = cache.find(key); it != cache.end())
        return it->second;

    const std::string translated = translateScriptPattern(pattern);
    pcre2_compile_context* context = pcre2_compile_context_create(nullptr);
    pcre2_set_newline(context, PCRE2_NEWLINE_LF);
    uint32_t options = PCRE2_UTF | PCRE2_MATCH_INVALID_UTF | PCRE2_DOLLAR_ENDONLY;
    if (ignoreCase)
        options |= PCRE2_CASELESS;
    int error = 0;
    PCRE2_SIZE offset = 0;
    pcre2_code* code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(translated.data()), translated.size(), options,
                                     &error, &offset, context);
    pcre2_compile_context_free(context);
    if (code == nullptr) {
        PCRE2_UCHAR message[256];
        pcre2_get_error_message(error, message, sizeof message);
        throw RuntimeError("invalid pattern \"" + pattern + "\": " + reinterpret_cast<const char*>(message));
    }
    pcre2_jit_compile(code, PCRE2_JIT_COMPLETE); // without JIT the interpreter still matches
    auto compiled = std::make_shared<RegExp::Compiled>();
    compiled->code = code;
    pcre2_pattern_info(code, PCRE2_INFO_CAPTURECOUNT, &compiled->groups);
    if (cache.size() > 4096)
        cache.clear();
    cache.emplace(key, compiled);
    return compiled;
}

// Match data and a JIT stack reused by the calls of one thread.
struct MatchResources {
    pcre2_match_data* data = pcre2_match_data_create(64, nullptr);
    pcre2_jit_stack* stack = pcre2_jit_stack_create(32 * 1024, 8 * 1024 * 1024, nullptr);
    pcre2_match_context* context = pcre2_match_context_create(nullptr);
    MatchResources() { pcre2_jit_stack_assign(context, nullptr, stack); }
    ~MatchResources()
    {
        pcre2_match_context_free(context);
        pcre2_jit_stack_free(stack);
        pcre2_match_data_free(data);
    }
    void fit(uint32_t groups)
    {
        if (pcre2_get_ovector_count(data) < groups + 1) {
            pcre2_match_data_free(data);
            data = pcre2_match_data_create(groups + 1, nullptr);
        }
    }
};

size_t nextCharacter(std::string_view text, size_t pos)
{
    return pos >= text.size() ? pos + 1 : pos + utf8Length(static_cast<unsigned char>(text[pos]));
}

} // namespace

RegExp::RegExp(std::string pattern, bool global, bool ignoreCase)
    : pattern_(std::move(pattern)), global_(global), ignoreCase_(ignoreCase)
{
}

void RegExp::setPattern(std::string pattern)
{
    pattern_ = std::move(pattern);
    compiled_.reset();
}

void RegExp::setIgnoreCase(bool ignoreCase)
{
    if (ignoreCase != ignoreCase_)
        compiled_.reset();
    ignoreCase_ = ignoreCase;
}

const RegExp::Compiled& RegExp::compiled() const
{
    if (!compiled_)
        compiled_ = compile(pattern_, ignoreCase_);
    return *compiled_;
}

size_t RegExp::forEach(std::string_view text, const std::function<void(const RegExpMatchView&)>& visit) const
{
    const Compiled& c = compiled();
    thread_local MatchResources resources;
    resources.fit(c.groups);
    RegExpMatchView view;
    view.text = text;
    view.groups.resize(c.groups);
    size_t count = 0;
    size_t pos = 0;
    while (pos <= text.size()) {
        int rc = pcre2_match(c.code, reinterpret_cast<PCRE2_SPTR>(text.data()), text.size(), pos, 0, resources.data,
                             resources.context);
        if (rc == PCRE2_ERROR_NOMATCH)
            break;
        if (rc < 0) {
            PCRE2_UCHAR message[256];
            pcre2_get_error_message(rc, message, sizeof message);
            throw RuntimeError("pattern \"" + pattern_ + "\" failed: " + reinterpret_cast<const char*>(message));
        }
        const PCRE2_SIZE* ov = pcre2_get_ovector_pointer(resources.data);
        view.start = ov[0];
        view.end = ov[1];
        for (uint32_t g = 0; g < c.groups; ++g) {
            const PCRE2_SIZE s = ov[2 * (g + 1)];
            const PCRE2_SIZE e = ov[2 * (g + 1) + 1];
            view.groups[g] = (static_cast<int>(g + 1) < rc && s != PCRE2_UNSET) ? text.substr(s, e - s)
                                                                                : std::string_view();
        }
        ++count;
        visit(view);
        if (!global_)
            break;
        // After an empty match the search resumes one character further, as script engines do.
        pos = view.end > view.start ? view.end : nextCharacter(text, view.end);
    }
    return count;
}

std::vector<RegExpMatch> RegExp::execute(std::string_view text) const
{
    std::vector<RegExpMatch> matches;
    forEach(text, [&](const RegExpMatchView& m) {
        RegExpMatch match;
        match.value = std::string(m.value());
        match.firstIndex = m.start;
        match.subMatches.reserve(m.groups.size());
        for (auto g : m.groups)
            match.subMatches.emplace_back(g);
        matches.push_back(std::move(match));
    });
    return matches;
}

bool RegExp::test(std::string_view text) const
{
    RegExp first(*this);
    first.global_ = false;
    return first.forEach(text, [](const RegExpMatchView&) {}) > 0;
}

std::string RegExp::replace(std::string_view text, std::string_view replacement) const
{
    const bool plain = replacement.find('$') == std::string_view::npos;
    std::string out;
    out.reserve(text.size());
    size_t copied = 0;
    forEach(text, [&](const RegExpMatchView& m) {
        out.append(text.substr(copied, m.start - copied));
        copied = m.end;
        if (plain) {
            out.append(replacement);
            return;
        }
        for (size_t i = 0; i < replacement.size(); ++i) {
            const char c = replacement[i];
            if (c != '$' || i + 1 >= replacement.size()) {
                out += c;
                continue;
            }
            const char n = replacement[i + 1];
            if (n == '$') {
                out += '$';
                ++i;
            } else if (n == '&') {
                out.append(m.value());
                ++i;
            } else if (n == '`') {
                out.append(text.substr(0, m.start));
                ++i;
            } else if (n == '\'') {
                out.append(text.substr(m.end));
                ++i;
            } else if (std::isdigit(static_cast<unsigned char>(n))) {
                size_t group = static_cast<size_t>(n - '0');
                size_t used = 1;
                if (i + 2 < replacement.size() && std::isdigit(static_cast<unsigned char>(replacement[i + 2]))) {
                    const size_t two = group * 10 + static_cast<size_t>(replacement[i + 2] - '0');
                    if (two >= 1 && two <= m.groups.size()) {
                        group = two;
                        used = 2;
                    }
                }
                if (group >= 1 && group <= m.groups.size()) {
                    out.append(m.groups[group - 1]);
                    i += used;
                } else {
                    out += c;
                }
            } else {
                out += c;
            }
        }
    });
    out.append(text.substr(std::min(copied, text.size())));
    return out;
}

} // namespace yandrel
