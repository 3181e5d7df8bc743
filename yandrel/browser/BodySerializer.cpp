/*
 * Turns a tree of HtmlNode values into one HTML string by a recursive walk in Writer. Each element
 * looks up its flags in kElementRules by its upper-cased tag, and its attributes are renamed
 * through kAttributeRules and quoted or left bare according to their characters. Texts are trimmed
 * and escaped according to context flags inherited from the enclosing elements. The output uses CR
 * LF for every line break, whatever the input used.
 */
#include "browser/BodySerializer.h"

#include <algorithm>
#include <string_view>

namespace yandrel {

namespace {

// ---- The rule table --------------------------------------------------------------------
// What the old component did with each kind of element and attribute. Everything the
// serialiser decides comes from here.

enum ElementFlag : unsigned {
    kLineBefore = 1,  // CR LF before the start tag: block and table elements
    kVoid = 2,        // no content, no end tag
    kRawText = 4,     // content written as it is, not escaped (scripts, styles)
    kKeepsSpaces = 8, // white space inside is content (preformatted text)
};

struct ElementRule {
    std::string_view tag;
    unsigned flags;
};

// flagsOf searches this table linearly; a tag not listed gets no flags and is treated as inline:
// no break before it, an end tag, escaped text and trimmed white space.
constexpr ElementRule kElementRules[] = {
    {"ADDRESS", kLineBefore},
    {"ARTICLE", kLineBefore},
    {"ASIDE", kLineBefore},
    {"BLOCKQUOTE", kLineBefore},
    {"CAPTION", kLineBefore},
    {"CENTER", kLineBefore},
    {"COLGROUP", kLineBefore},
    {"DD", kLineBefore},
    {"DIR", kLineBefore},
    {"DIV", kLineBefore},
    {"DL", kLineBefore},
    {"DT", kLineBefore},
    {"FIELDSET", kLineBefore},
    {"FIGCAPTION", kLineBefore},
    {"FIGURE", kLineBefore},
    {"FOOTER", kLineBefore},
    {"FORM", kLineBefore},
    {"FRAMESET", kLineBefore},
    {"H1", kLineBefore},
    {"H2", kLineBefore},
    {"H3", kLineBefore},
    {"H4", kLineBefore},
    {"H5", kLineBefore},
    {"H6", kLineBefore},
    {"HEADER", kLineBefore},
    {"LEGEND", kLineBefore},
    {"LI", kLineBefore},
    {"MAIN", kLineBefore},
    {"MENU", kLineBefore},
    {"NAV", kLineBefore},
    {"OL", kLineBefore},
    {"OPTGROUP", kLineBefore},
    {"OPTION", kLineBefore},
    {"P", kLineBefore},
    {"SECTION", kLineBefore},
    {"TABLE", kLineBefore},
    {"TBODY", kLineBefore},
    {"TD", kLineBefore},
    {"TFOOT", kLineBefore},
    {"TH", kLineBefore},
    {"THEAD", kLineBefore},
    {"TR", kLineBefore},
    {"UL", kLineBefore},
    {"PRE", kLineBefore | kKeepsSpaces},
    {"LISTING", kLineBefore | kKeepsSpaces},
    {"TEXTAREA", kKeepsSpaces},
    {"HR", kLineBefore | kVoid},
    {"COL", kLineBefore | kVoid},
    {"FRAME", kLineBefore | kVoid},
    {"AREA", kVoid},
    {"BASE", kVoid},
    {"BASEFONT", kVoid},
    {"BGSOUND", kVoid},
    {"BR", kVoid},
    {"EMBED", kVoid},
    {"IMG", kVoid},
    {"INPUT", kVoid},
    {"KEYGEN", kVoid},
    {"LINK", kVoid},
    {"META", kVoid},
    {"PARAM", kVoid},
    {"SOURCE", kVoid},
    {"TRACK", kVoid},
    {"WBR", kVoid},
    {"SCRIPT", kRawText},
    {"STYLE", kRawText},
    {"XMP", kRawText | kKeepsSpaces},
    {"IFRAME", kRawText},
    {"NOEMBED", kRawText},
    {"NOFRAMES", kRawText},
    {"NOSCRIPT", kRawText},
    {"PLAINTEXT", kRawText | kKeepsSpaces},
};

// Attribute names the component wrote in the spelling of their DOM property; all others are
// written as parsed (lower case).
struct AttributeRule {
    std::string_view parsed;
    std::string_view written;
};

// Entries match the lower-case parsed name exactly; "accept-charset" and "acceptcharset" both
// become acceptCharset, and a name not listed, such as "width", is written unchanged.
constexpr AttributeRule kAttributeRules[] = {
    {"accesskey", "accessKey"},
    {"acceptcharset", "acceptCharset"},
    {"accept-charset", "acceptCharset"},
    {"bgcolor", "bgColor"},
    {"bordercolor", "borderColor"},
    {"bordercolordark", "borderColorDark"},
    {"bordercolorlight", "borderColorLight"},
    {"bottommargin", "bottomMargin"},
    {"cellpadding", "cellPadding"},
    {"cellspacing", "cellSpacing"},
    {"char", "ch"},
    {"charoff", "chOff"},
    {"codebase", "codeBase"},
    {"codetype", "codeType"},
    {"colspan", "colSpan"},
    {"datafld", "dataFld"},
    {"dataformatas", "dataFormatAs"},
    {"datasrc", "dataSrc"},
    {"datetime", "dateTime"},
    {"frameborder", "frameBorder"},
    {"framespacing", "frameSpacing"},
    {"hspace", "hspace"},
    {"ismap", "isMap"},
    {"leftmargin", "leftMargin"},
    {"longdesc", "longDesc"},
    {"marginheight", "marginHeight"},
    {"marginwidth", "marginWidth"},
    {"maxlength", "maxLength"},
    {"nohref", "noHref"},
    {"noresize", "noResize"},
    {"noshade", "noShade"},
    {"nowrap", "noWrap"},
    {"readonly", "readOnly"},
    {"rightmargin", "rightMargin"},
    {"rowspan", "rowSpan"},
    {"tabindex", "tabIndex"},
    {"topmargin", "topMargin"},
    {"usemap", "useMap"},
    {"valign", "vAlign"},
    {"valuetype", "valueType"},
};

// Attributes that mean something by being present: with an empty value only the name is written.
constexpr std::string_view kFlagAttributes[] = {"checked", "compact",  "declare", "defer",    "disabled",
                                                "ismap",   "multiple", "nohref",  "noresize", "noshade",
                                                "nowrap",  "readonly", "selected"};

// A value made only of these characters is written without quotes.
bool isPlainValueChar(unsigned char c)
{
    // Any other character, a blank, '&' or '"' among them, forces quotes: width=1172 and
    // bgColor=#FFFFFF go bare, while a value "a b" is quoted.
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '#' || c == '.' ||
           c == '-' || c == '_';
}

// ---- Serialisation -----------------------------------------------------------------------

unsigned flagsOf(std::string_view tag)
{
    // Only ASCII a to z are upper-cased, so "td" and "Td" both find TD, and the bytes of other
    // characters pass unchanged.
    std::string upper(tag);
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c); });
    for (const auto& rule : kElementRules)
        if (rule.tag == upper)
            return rule.flags;
    return 0;
}

std::string_view attributeName(std::string_view parsed)
{
    for (const auto& rule : kAttributeRules)
        if (rule.parsed == parsed)
            return rule.written;
    return parsed;
}

bool isFlagAttribute(std::string_view parsed)
{
    // Tested with the parsed name, before renaming, so "ismap" with an empty value is written as
    // the bare isMap.
    return std::find(std::begin(kFlagAttributes), std::end(kFlagAttributes), parsed) != std::end(kFlagAttributes);
}

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

// The no-break space in UTF-8; texts and attribute values write it as &nbsp; instead of the raw
// bytes.
constexpr std::string_view kNbsp = "\xC2\xA0";

class Writer {
public:
    // Only ever appended to; element() reads its end to decide whether a line break is needed.
    std::string out;

    void nodes(const std::vector<HtmlNode>& list, unsigned context)
    {
        for (const auto& node : list)
            this->node(node, context);
    }

private:
    void node(const HtmlNode& n, unsigned context)
    {
        switch (n.kind) {
        case HtmlNode::Kind::Element:
            element(n, context);
            break;
        case HtmlNode::Kind::Text:
            text(n.text, context);
            break;
        case HtmlNode::Kind::Comment:
            out += "<!--";
            lines(n.text);
            out += "-->";
            break;
        }
    }

    void element(const HtmlNode& n, unsigned context)
    {
        const unsigned flags = flagsOf(n.name);
        // The break is skipped at the very start and right after another break, so
        // "<TABLE><TR><TD>" comes out as "<TABLE>", CR LF, "<TR>", CR LF, "<TD>", never with a
        // blank line between.
        if ((flags & kLineBefore) && !out.empty() && !out.ends_with("\r\n"))
            out += "\r\n";
        out += '<';
        out += n.name;
        for (const auto& [name, value] : n.attributes)
            attribute(name, value);
        out += '>';
        // A void element ends at its start tag: any children it holds are not written and no end
        // tag follows.
        if (flags & kVoid)
            return;
        // Raw and preformatted content keeps its own white space; the flags pass down so a
        // <B> inside a <PRE> keeps its spaces too.
        nodes(n.children, context | (flags & (kRawText | kKeepsSpaces)));
        // Every element that is not void gets an explicit end tag.
        out += "</";
        out += n.name;
        out += '>';
    }

    void attribute(const std::string& name, const std::string& value)
    {
        out += ' ';
        out += attributeName(name);
        // A flag attribute with an empty value is written as its bare name; any other empty value
        // goes quoted, so an empty alt becomes alt="".
        if (value.empty() && isFlagAttribute(name))
            return;
        out += '=';
        const bool plain = !value.empty() && std::all_of(value.begin(), value.end(), [](char c) {
            return isPlainValueChar(static_cast<unsigned char>(c));
        });
        if (plain) {
            out += value;
            return;
        }
        out += '"';
        // Inside the quotes only '&', '"' and the no-break space become references; '<' and '>'
        // are written as they are.
        for (size_t i = 0; i < value.size(); ++i) {
            const char c = value[i];
            if (c == '&')
                out += "&amp;";
            else if (c == '"')
                out += "&quot;";
            else if (value.compare(i, kNbsp.size(), kNbsp) == 0) {
                out += "&nbsp;";
                i += kNbsp.size() - 1;
            } else
                out += c;
        }
        out += '"';
    }

    void text(std::string_view t, unsigned context)
    {
        // Raw text skips all trimming and escaping; only its line breaks change to CR LF.
        if (context & kRawText) {
            lines(t);
            return;
        }
        if (!(context & kKeepsSpaces)) {
            // White space that only lays out the markup is dropped; a text keeps its own
            // characters and line breaks (a reply page is read line by line).
            const size_t first = std::find_if_not(t.begin(), t.end(), isSpace) - t.begin();
            if (first == t.size())
                return;
            // Leading white space is dropped only when it holds a line break: " x" keeps its
            // blank, while "\n  x" becomes "x".
            if (t.substr(0, first).find('\n') != std::string_view::npos)
                t.remove_prefix(first);
            size_t last = t.size();
            while (last > 0 && isSpace(t[last - 1]))
                --last;
            // Trailing white space is cut at its first line break, if it has one: "x  \n  "
            // becomes "x  ", and "x " stays as it is.
            const size_t breakAt = t.find('\n', last);
            if (breakAt != std::string_view::npos)
                t = t.substr(0, breakAt);
        }
        // Preformatted text skips the trimming above but is still escaped here.
        for (size_t i = 0; i < t.size(); ++i) {
            const char c = t[i];
            switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '\n':
                out += "\r\n";
                break;
            // A CR is dropped, so a CR LF pair in the text yields one CR LF, not two.
            case '\r':
                break;
            default:
                // Only bytes that need no escape reach this test; the no-break space's two bytes
                // are replaced as a pair, and i skips the second.
                if (t.compare(i, kNbsp.size(), kNbsp) == 0) {
                    out += "&nbsp;";
                    i += kNbsp.size() - 1;
                } else
                    out += c;
            }
        }
    }

    // Text written as it is, with its line breaks as CR LF.
    void lines(std::string_view t)
    {
        // Used for raw text and for comment data, both written without escaping.
        for (char c : t) {
            if (c == '\n')
                out += "\r\n";
            else if (c != '\r')
                out += c;
        }
    }
};

} // namespace

std::string serializeBody(const std::vector<HtmlNode>& bodyChildren)
{
    Writer w;
    // The walk starts with no context flags, so top-level texts are trimmed and escaped.
    w.nodes(bodyChildren, 0);
    // Moving out hands over the writer's buffer instead of copying it.
    return std::move(w.out);
}

} // namespace yandrel
