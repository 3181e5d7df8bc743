/*
 * Reads an HTML string with regular expressions into a FakeWebDocument. parse takes the title, the
 * body's inner HTML and the form named by a body onload of the shape name.submit(). It then reads
 * every form with its name, action and lower-cased method, and every named input, textarea or
 * select with its value attribute. A field belongs to a form when its tag starts inside that
 * form's matched text. The title and attribute values pass through decodeCharacterReferences, and
 * field and form look names up ignoring case, the first match winning.
 */
#include "support/FakeWebDocument.h"

#include <algorithm>
#include <cctype>
#include <map>

#include "platform/RegExp.h"

namespace yandrel::testing {
namespace {

// Lower-cases byte by byte. The cast to unsigned char keeps std::tolower defined for bytes above
// 0x7F, which pass through unchanged.
std::string lower(std::string_view s)
{
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

// Picks 1 to 4 UTF-8 bytes by the code point's range. For example 0xA0 is below 0x800, so it
// becomes 0xC0|(0xA0>>6)=0xC2, then 0x80|(0xA0&0x3F)=0xA0.
void appendUtf8(std::string& out, unsigned long cp)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Attributes of one tag: names lower-cased, values with quotes removed and references decoded.
std::map<std::string, std::string> attributes(std::string_view tagText)
{
    // Each quoting style has its own group (double, single, bare), so at most one of groups 2 to 4
    // is non-empty for a match.
    static const RegExp attribute(R"re(([A-Za-z_:][-\w:.]*)(?:\s*=\s*(?:"([^"]*)"|'([^']*)'|([^\s>"']+)))?)re", true);
    std::map<std::string, std::string> result;
    for (const auto& m : attribute.execute(tagText)) {
        // Joining the three groups yields whichever one matched, or an empty value for a bare
        // attribute such as "checked".
        const std::string value = m.subMatches[1] + m.subMatches[2] + m.subMatches[3];
        // emplace keeps the first occurrence when a name repeats in one tag.
        result.emplace(lower(m.subMatches[0]), decodeCharacterReferences(value));
    }
    return result;
}

// An absent attribute and an empty one both come back as "", so callers cannot tell them apart;
// parse relies on this to default the method to "get".
std::string attribute(const std::map<std::string, std::string>& attrs, const std::string& name)
{
    const auto found = attrs.find(name);
    return found == attrs.end() ? std::string() : found->second;
}

} // namespace

std::string decodeCharacterReferences(std::string_view text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '&') {
            out += text[i];
            continue;
        }
        // A reference counts only if a ';' follows within 10 characters of the '&'. Otherwise the
        // '&' is copied as text and scanning goes on at the next character, so "a & b" is kept as
        // is.
        const size_t end = text.find(';', i);
        if (end == std::string_view::npos || end - i > 10) {
            out += text[i];
            continue;
        }
        const std::string name(text.substr(i + 1, end - i - 1));
        static const std::map<std::string, std::string> named = {{"amp", "&"},   {"lt", "<"},   {"gt", ">"},
                                                                 {"quot", "\""}, {"apos", "'"}, {"nbsp", "\u00a0"}};
        if (const auto found = named.find(name); found != named.end()) {
            out += found->second;
        } else if (name.size() > 1 && name[0] == '#') {
            const bool hex = name[1] == 'x' || name[1] == 'X';
            try {
                appendUtf8(out, std::stoul(name.substr(hex ? 2 : 1), nullptr, hex ? 16 : 10));
            } catch (const std::exception&) {
                // stoul throws when no digits follow (as in "&#x;") or the value is too large; the
                // reference is then copied unchanged.
                out += text.substr(i, end - i + 1);
            }
        } else {
            out += text.substr(i, end - i + 1);
        }
        // Jumping to the ';' lets the loop's ++i resume right after the reference.
        i = end;
    }
    return out;
}

FakeWebDocument FakeWebDocument::parse(std::string_view html)
{
    FakeWebDocument doc;
    static const RegExp title(R"(<title>([\s\S]*?)</title>)", false, true);
    if (const auto m = title.execute(html); !m.empty())
        doc.title = decodeCharacterReferences(m[0].subMatches[0]);

    // Group 1 holds the body tag's attributes and group 2 its inner HTML. Without a body element,
    // the whole input serves as the body.
    static const RegExp body(R"(<body([^>]*)>([\s\S]*?)</body>)", false, true);
    if (const auto m = body.execute(html); !m.empty()) {
        doc.body = m[0].subMatches[1];
        // On onload="document.f1.submit()", the match found is "f1.submit()", so onloadSubmits is
        // "f1".
        static const RegExp submit(R"((\w+)\.submit\(\))");
        if (const auto s = submit.execute(attribute(attributes(m[0].subMatches[0]), "onload")); !s.empty())
            doc.onloadSubmits = s[0].subMatches[0];
    } else {
        doc.body = std::string(html);
    }

    // Byte range of one whole form match within html, end exclusive. It is used to decide which
    // fields lie inside which form.
    struct Span {
        size_t begin, end;
    };
    std::vector<Span> formSpans;
    // The lazy match ends each form at its first closing tag.
    static const RegExp form(R"(<form(\s[^>]*)?>([\s\S]*?)</form>)", true, true);
    for (const auto& m : form.execute(html)) {
        const auto attrs = attributes(m.subMatches[0]);
        FakeWebForm f{attribute(attrs, "name"), attribute(attrs, "action"), lower(attribute(attrs, "method")), {}};
        if (f.method.empty())
            f.method = "get";
        doc.forms.push_back(f);
        // formSpans and doc.forms are pushed together, so index i of one matches index i of the
        // other.
        formSpans.push_back({m.firstIndex, m.firstIndex + m.value.size()});
    }

    // Only the opening tag is read, so a field's value comes from its value attribute alone.
    static const RegExp input(R"(<(?:input|textarea|select)(\s[^>]*)?>)", true, true);
    for (const auto& m : input.execute(html)) {
        const auto attrs = attributes(m.subMatches[0]);
        const std::string name = attribute(attrs, "name");
        // Unnamed fields are left out of both fields and the forms' field lists.
        if (name.empty())
            continue;
        doc.fields.emplace_back(name, attribute(attrs, "value"));
        // A field is listed under every form whose span contains the start of its tag.
        for (size_t i = 0; i < formSpans.size(); ++i)
            if (m.firstIndex >= formSpans[i].begin && m.firstIndex < formSpans[i].end)
                doc.forms[i].fields.push_back(name);
    }
    return doc;
}

std::string* FakeWebDocument::field(std::string_view name)
{
    // Compares lower-cased copies and returns the first match. The pointer is into fields and
    // stays valid only until that vector grows.
    for (auto& [n, v] : fields)
        if (lower(n) == lower(name))
            return &v;
    return nullptr;
}

const std::string* FakeWebDocument::field(std::string_view name) const
{
    // The non-const overload changes nothing, so casting away const here only reuses the search.
    return const_cast<FakeWebDocument*>(this)->field(name);
}

const FakeWebForm* FakeWebDocument::form(std::string_view name) const
{
    // An empty name returns the first form, or nullptr when the page has no forms.
    for (const auto& f : forms)
        if (name.empty() || lower(f.name) == lower(name))
            return &f;
    return nullptr;
}

} // namespace yandrel::testing
