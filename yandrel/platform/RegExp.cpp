#include "platform/RegExp.h"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <cctype>
#include <cstring>
#include <map>
#include <mutex>

#include "platform/RuntimeError.h"

namespace yandrel {

struct RegExp::Compiled {
    pcre2_code* code = nullptr;
    // The same pattern compiled for bytes, when it means the same there (see byteSafe); null
    // otherwise. `checkFolds`: a caseless pattern with letters, which the characters that fold
    // onto ASCII letters (U+017F, U+212A) would also match in UTF mode.
    pcre2_code* bytes = nullptr;
    bool checkFolds = false;
    uint32_t groups = 0;
    ~Compiled()
    {
        pcre2_code_free(code);
        pcre2_code_free(bytes);
    }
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
    case 'd':
    case 'D':
    case 'w':
    case 'W':
    case 's':
    case 'S':
    case 'f':
    case 'n':
    case 'r':
    case 't':
        out += '\\';
        out += c;
        return i + 2;
    case 'b':
    case 'B':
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

// True when the pattern finds the same matches, with the same groups, on the bytes of a valid
// UTF-8 text as on its characters: every character it can match on its own is ASCII, so a
// match and its groups start and end at character boundaries, except where a run of "." ends;
// each such run must therefore be followed, past optional ASCII-only elements, by a mandatory
// ASCII element (or end its branch), never by another run or the repetition of its group.
// Conservative: anything else (non-ASCII, a lone ".", negated classes, "(?", \D \S \W, \u,
// \x) is left to UTF mode. `letters` is set when the pattern holds ASCII letters or a class.
bool byteSafe(std::string_view p, bool& letters)
{
    letters = false;
    auto isQuantifier = [](char c) { return c == '*' || c == '+' || c == '?' || c == '{'; };
    for (size_t i = 0; i < p.size(); ++i) {
        const auto c = static_cast<unsigned char>(p[i]);
        if (c >= 0x80)
            return false;
        if (std::isalpha(c))
            letters = true;
        if (c == '\\') {
            if (i + 1 >= p.size())
                return false;
            const char e = p[++i];
            if (std::strchr("DSWucxpPkgQE", e) != nullptr)
                return false;
            if (std::isalpha(static_cast<unsigned char>(e)))
                letters = true;
        } else if (c == '[') {
            letters = true;
            if (i + 1 < p.size() && p[i + 1] == '^')
                return false;
            for (++i; i < p.size() && p[i] != ']'; ++i) {
                if (static_cast<unsigned char>(p[i]) >= 0x80)
                    return false;
                if (p[i] == '\\' && (i + 1 >= p.size() || std::strchr("DSWucx", p[++i]) != nullptr))
                    return false;
            }
        } else if (c == '(') {
            if (i + 1 < p.size() && p[i + 1] == '?')
                return false;
        } else if (c == '.') {
            if (i + 1 >= p.size() || (p[i + 1] != '*' && p[i + 1] != '+'))
                return false;
            size_t j = i + 2;
            if (j < p.size() && p[j] == '?')
                ++j;
            for (;;) { // past parentheses and optional ASCII classes ("\s*")
                if (j < p.size() && p[j] == ')') {
                    if (j + 1 < p.size() && isQuantifier(p[j + 1]))
                        return false; // the run's group repeats
                    ++j;
                } else if (j < p.size() && p[j] == '(') {
                    ++j;
                } else if (j + 2 < p.size() && p[j] == '\\' && std::strchr("sdw", p[j + 1]) != nullptr &&
                           p[j + 2] == '*') {
                    j += 3;
                    if (j < p.size() && p[j] == '?')
                        ++j;
                } else {
                    break;
                }
            }
            if (j >= p.size() || p[j] == '|')
                continue;
            if (p[j] == '.' || p[j] == '[' || p[j] == '(')
                return false;
            const size_t after = j + (p[j] == '\\' ? 2 : 1);
            if (after < p.size() && isQuantifier(p[after]))
                return false; // the element after the run may be absent
        }
    }
    return true;
}

// True when the text is valid UTF-8 and, if `checkFolds`, holds none of the characters that
// fold onto ASCII letters (U+017F LATIN SMALL LETTER LONG S, U+212A KELVIN SIGN).
bool bytesMatchLikeCharacters(std::string_view text, bool checkFolds)
{
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* end = p + text.size();
    while (p < end) {
        while (end - p >= 8) { // pages are mostly ASCII: eight bytes at a time
            uint64_t word = 0;
            std::memcpy(&word, p, 8);
            if (word & 0x8080808080808080ull)
                break;
            p += 8;
        }
        if (p >= end)
            break;
        const unsigned char c = *p;
        if (c < 0x80) {
            ++p;
            continue;
        }
        size_t n = 0;
        uint32_t cp = 0;
        if (c >= 0xC2 && c <= 0xDF) {
            n = 2;
            cp = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            n = 3;
            cp = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            n = 4;
            cp = c & 0x07;
        } else {
            return false;
        }
        if (static_cast<size_t>(end - p) < n)
            return false;
        for (size_t k = 1; k < n; ++k) {
            if ((p[k] & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (p[k] & 0x3F);
        }
        if ((n == 3 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) || (n == 4 && (cp < 0x10000 || cp > 0x10FFFF)))
            return false;
        if (checkFolds && (cp == 0x17F || cp == 0x212A))
            return false;
        p += n;
    }
    return true;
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
    // In UTF mode a caseless scan cannot use the engine's fast search for a first character;
    // patterns that mean the same on bytes get a byte-mode copy for valid UTF-8 texts.
    bool letters = false;
    if (byteSafe(pattern, letters)) {
        pcre2_compile_context* byteContext = pcre2_compile_context_create(nullptr);
        pcre2_set_newline(byteContext, PCRE2_NEWLINE_LF);
        compiled->bytes = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(translated.data()), translated.size(),
                                        options & ~(PCRE2_UTF | PCRE2_MATCH_INVALID_UTF), &error, &offset, byteContext);
        pcre2_compile_context_free(byteContext);
        if (compiled->bytes)
            pcre2_jit_compile(compiled->bytes, PCRE2_JIT_COMPLETE);
        compiled->checkFolds = ignoreCase && letters;
    }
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
    bool bytes = byteScans_ && c.bytes && bytesMatchLikeCharacters(text, c.checkFolds);
    while (pos <= text.size()) {
        int rc = pcre2_match(bytes ? c.bytes : c.code, reinterpret_cast<PCRE2_SPTR>(text.data()), text.size(), pos, 0,
                             resources.data, resources.context);
        if (rc == PCRE2_ERROR_NOMATCH)
            break;
        if (rc < 0 && bytes) {
            // A limit reached in byte mode: the matches so far are the same in UTF mode, which
            // goes on from here.
            bytes = false;
            continue;
        }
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
            view.groups[g] =
                (static_cast<int>(g + 1) < rc && s != PCRE2_UNSET) ? text.substr(s, e - s) : std::string_view();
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
    std::string out;
    if (!replaceInto(text, replacement, out))
        return std::string(text);
    return out;
}

bool RegExp::replaceInto(std::string_view text, std::string_view replacement, std::string& out) const
{
    const bool plain = replacement.find('$') == std::string_view::npos;
    size_t copied = 0;
    bool first = true;
    const size_t matches = forEach(text, [&](const RegExpMatchView& m) {
        if (first) {
            first = false;
            out.clear();
            out.reserve(text.size());
        }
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
    if (matches == 0)
        return false;
    out.append(text.substr(std::min(copied, text.size())));
    return true;
}

} // namespace yandrel
