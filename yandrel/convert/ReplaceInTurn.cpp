#include "convert/ReplaceInTurn.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "platform/Text.h"

namespace yandrel {
namespace {

constexpr std::uint32_t kNone = UINT32_MAX;

size_t findToken(std::string_view text, std::string_view token, size_t from = 0)
{
    if (token.size() != 1)
        return findText(text, token, from);
    if (from >= text.size())
        return std::string_view::npos;
    const void* hit = std::memchr(text.data() + from, token[0], text.size() - from);
    return hit ? static_cast<size_t>(static_cast<const char*>(hit) - text.data()) : std::string_view::npos;
}

// The first occurrence at or after `from` of any of the tokens, which share their first
// character; `length` is set to its length.
size_t findAnyToken(std::string_view text, const PieceEnds& tokens, size_t from, size_t& length)
{
    if (tokens.size() == 1) {
        length = tokens[0].size();
        return findToken(text, tokens[0], from);
    }
    // One pass over the shared first byte ("<" of "</TR>" and "</tr>"), which is common in
    // pages: a plain loop over the first two bytes beats stopping memchr at each one.
    const char first = tokens[0][0];
    for (size_t at = from; at < text.size(); ++at) {
        if (text[at] != first)
            continue;
        for (std::string_view token : tokens) {
            size_t i = 1;
            while (i < token.size() && at + i < text.size() && text[at + i] == token[i])
                ++i;
            if (i == token.size()) {
                length = token.size();
                return at;
            }
        }
    }
    return std::string_view::npos;
}

// Polynomial hash modulo 2^64, extended one byte at a time, for values whose candidates have
// to be tried at several lengths from one position. A hash only picks candidates: every hit
// is confirmed by comparing the bytes, so a collision costs time, never a wrong result.
constexpr std::uint64_t kBase = 0x9E3779B97F4A7C15ull | 1;

std::uint64_t extend(std::uint64_t hash, unsigned char byte)
{
    return hash * kBase + byte + 1;
}

std::uint64_t lookupKey(std::uint64_t hash, size_t length)
{
    return (hash ^ (hash >> 31)) * 0xD6E8FEB86659FD93ull + length;
}

// Open addressing from a 64-bit key to a number, sized up front.
class FlatTable {
public:
    explicit FlatTable(size_t expected)
    {
        size_t capacity = 16;
        while (capacity < 2 * expected + 16)
            capacity *= 2;
        keys_.assign(capacity, 0);
        values_.assign(capacity, kNone);
        mask_ = capacity - 1;
    }

    std::uint32_t find(std::uint64_t key) const
    {
        for (size_t i = slot(key);; i = (i + 1) & mask_) {
            if (values_[i] == kNone)
                return kNone;
            if (keys_[i] == key)
                return values_[i];
        }
    }

    // The number stored for the key, storing `value` first when there is none.
    std::uint32_t& insert(std::uint64_t key, std::uint32_t value)
    {
        for (size_t i = slot(key);; i = (i + 1) & mask_) {
            if (values_[i] == kNone) {
                keys_[i] = key;
                values_[i] = value;
                return values_[i];
            }
            if (keys_[i] == key)
                return values_[i];
        }
    }

private:
    size_t slot(std::uint64_t key) const
    {
        return static_cast<size_t>(((key ^ (key >> 29)) * 0xBF58476D1CE4E5B9ull) >> 7) & mask_;
    }

    std::vector<std::uint64_t> keys_;
    std::vector<std::uint32_t> values_;
    size_t mask_ = 0;
};

// The values that can begin with one prefix: the lengths of those that hold no cut token
// (ascending), and whether some end with a token (those can only end where the piece ends).
struct PrefixValues {
    struct Length {
        std::uint32_t length;
        std::uint64_t lastBytes[4]; // bit set of the last bytes of the values of this length
    };
    std::vector<Length> freeLengths;
    bool tokenEnding = false;
};

class PieceRewriter {
public:
    PieceRewriter(const std::vector<const RepeatedReplacement*>& entries, const PieceEnds& ends)
        : entries_(entries), ends_(ends), freeByKey_(entries.size()), prefixes_(entries.size()),
          sameKey_(entries.size(), kNone)
    {
        size_t shortest = SIZE_MAX;
        for (const RepeatedReplacement* e : entries)
            shortest = std::min(shortest, e->value.size());
        prefix_ = std::min<size_t>(8, shortest);
        tokenEnding_.resize(entries.size());
        for (std::uint32_t id = 0; id < entries.size(); ++id) {
            const std::string_view v = entries[id]->value;
            tokenEnding_[id] = endsWithToken(v);
            if (tokenEnding_[id]) {
                exact_[v].push_back(id);
            } else {
                std::uint64_t hash = 0;
                for (char c : v)
                    hash = extend(hash, static_cast<unsigned char>(c));
                std::uint32_t& first = freeByKey_.insert(lookupKey(hash, v.size()), kNone);
                sameKey_[id] = first;
                first = id;
            }
            addPrefix(v, tokenEnding_[id]);
        }
        for (PrefixValues& p : prefixValues_)
            std::sort(p.freeLengths.begin(), p.freeLengths.end(),
                      [](const PrefixValues::Length& a, const PrefixValues::Length& b) { return a.length < b.length; });
    }

    // The pieces end just after the given positions (ascending) and at the end of the text.
    std::string run(std::string_view text, const std::vector<size_t>& pieceEnds)
    {
        std::string out;
        out.reserve(text.size());
        size_t start = 0;
        for (size_t end : pieceEnds) {
            rewritePiece(text.substr(start, end - start), false, out);
            start = end;
        }
        rewritePiece(text.substr(start), false, out);
        return out;
    }

    std::string run(std::string_view text)
    {
        std::string out;
        out.reserve(text.size());
        const bool lastEndsWithToken = endsWithToken(text);
        size_t start = 0;
        while (start < text.size()) {
            size_t length = 0;
            const size_t at = findAnyToken(text, ends_, start, length);
            const size_t end = at == std::string_view::npos ? text.size() : at + length;
            rewritePiece(text.substr(start, end - start), end < text.size() || lastEndsWithToken, out);
            start = end;
        }
        return out;
    }

private:
    bool endsWithToken(std::string_view text) const
    {
        for (std::string_view token : ends_)
            if (text.ends_with(token))
                return true;
        return false;
    }

    std::uint64_t prefixKey(const char* p) const
    {
        std::uint64_t key = 0;
        std::memcpy(&key, p, prefix_);
        return key;
    }

    void addPrefix(std::string_view v, bool tokenEnding)
    {
        const auto b0 = static_cast<unsigned char>(v[0]);
        first_[b0] = true;
        if (prefix_ >= 2) {
            const unsigned pair = b0 * 256u + static_cast<unsigned char>(v[1]);
            pairs_[pair >> 6] |= std::uint64_t{1} << (pair & 63);
        }
        std::uint32_t& slot = prefixes_.insert(prefixKey(v.data()), static_cast<std::uint32_t>(prefixValues_.size()));
        if (slot == prefixValues_.size())
            prefixValues_.emplace_back();
        PrefixValues& p = prefixValues_[slot];
        if (tokenEnding) {
            p.tokenEnding = true;
            return;
        }
        auto it = std::find_if(p.freeLengths.begin(), p.freeLengths.end(),
                               [&](const PrefixValues::Length& l) { return l.length == v.size(); });
        if (it == p.freeLengths.end())
            it = p.freeLengths.insert(p.freeLengths.end(), {static_cast<std::uint32_t>(v.size()), {}});
        const auto last = static_cast<unsigned char>(v.back());
        it->lastBytes[last >> 6] |= std::uint64_t{1} << (last & 63);
    }

    // Lowers `best` to the entry's first step after `after`.
    void consider(std::uint32_t id, std::int64_t after, std::uint32_t& best, std::uint32_t& bestEntry) const
    {
        const std::vector<std::uint32_t>& steps = entries_[id]->steps;
        auto step =
            std::upper_bound(steps.begin(), steps.end(), after, [](std::int64_t a, std::uint32_t s) { return a < s; });
        if (step != steps.end() && *step < best) {
            best = *step;
            bestEntry = id;
        }
    }

    // The earliest step after `after` whose value occurs in `piece`, or kNone; `entry` is set
    // to the replacement that step belongs to.
    std::uint32_t nextStep(std::string_view piece, bool endsWithToken, std::int64_t after, std::uint32_t& entry) const
    {
        std::uint32_t best = kNone;
        if (piece.size() < prefix_)
            return best;
        const size_t last = piece.size() - prefix_;
        const auto* bytes = reinterpret_cast<const unsigned char*>(piece.data());
        for (size_t p = 0; p <= last; ++p) {
            // A plain loop over small tables of first bytes and of first pairs of bytes beats
            // jumping with memchr: page rows hold a "<" every few bytes.
            if (!first_[bytes[p]])
                continue;
            if (prefix_ >= 2) {
                const unsigned pair = bytes[p] * 256u + bytes[p + 1];
                if (!(pairs_[pair >> 6] >> (pair & 63) & 1))
                    continue;
            }
            const std::uint32_t slot = prefixes_.find(prefixKey(piece.data() + p));
            if (slot == kNone)
                continue;
            const PrefixValues& values = prefixValues_[slot];
            std::uint64_t hash = 0;
            size_t hashed = 0;
            for (const PrefixValues::Length& candidate : values.freeLengths) {
                const std::uint32_t length = candidate.length;
                if (p + length > piece.size())
                    break;
                const auto last = bytes[p + length - 1];
                if (!(candidate.lastBytes[last >> 6] >> (last & 63) & 1))
                    continue; // no value of this length ends with this byte
                for (; hashed < length; ++hashed)
                    hash = extend(hash, static_cast<unsigned char>(piece[p + hashed]));
                for (std::uint32_t id = freeByKey_.find(lookupKey(hash, length)); id != kNone; id = sameKey_[id]) {
                    const std::string_view v = entries_[id]->value;
                    if (v.size() == length && std::memcmp(v.data(), piece.data() + p, length) == 0)
                        consider(id, after, best, entry);
                }
            }
            if (values.tokenEnding && endsWithToken) {
                if (auto it = exact_.find(piece.substr(p)); it != exact_.end())
                    for (std::uint32_t id : it->second)
                        consider(id, after, best, entry);
            }
        }
        return best;
    }

    void rewritePiece(std::string_view piece, bool endsWithToken, std::string& out) const
    {
        std::uint32_t entry = kNone;
        std::uint32_t step = nextStep(piece, endsWithToken, -1, entry);
        if (step == kNone) {
            out.append(piece);
            return;
        }
        std::string current(piece);
        while (step != kNone) {
            const RepeatedReplacement& r = *entries_[entry];
            if (tokenEnding_[entry]) // its one possible place is the end of the piece
                current.replace(current.size() - r.value.size(), r.value.size(), r.with);
            else
                current = replaceAll(current, r.value, r.with);
            step = nextStep(current, endsWithToken, step, entry);
        }
        out.append(current);
    }

    const std::vector<const RepeatedReplacement*>& entries_;
    const PieceEnds& ends_;
    std::vector<bool> tokenEnding_;
    std::unordered_map<std::string_view, std::vector<std::uint32_t>> exact_; // token-ending values
    FlatTable freeByKey_;                // hash and length of a value without token -> entry
    FlatTable prefixes_;                 // first bytes -> prefixValues_ index
    std::vector<std::uint32_t> sameKey_; // next entry with the same hash and length
    std::vector<PrefixValues> prefixValues_;
    size_t prefix_ = 1;
    bool first_[256] = {};
    std::uint64_t pairs_[1024] = {}; // bit set of the values' first two bytes
};

// True when the tokens keep the pieces apart for every replacement (see ReplaceInTurn.h).
bool keepsPiecesApart(const std::vector<const RepeatedReplacement*>& entries, const PieceEnds& tokens)
{
    // Pieces are cut in one pass over the tokens' shared first character.
    for (std::string_view token : tokens)
        if (token.empty() || token[0] != tokens[0][0])
            return false;
    bool multiCharacter = false;
    bool startsInside[256] = {}; // characters a token holds after its first
    bool endsInside[256] = {};   // characters a token holds before its last
    for (std::string_view token : tokens) {
        if (token.empty())
            return false;
        multiCharacter = multiCharacter || token.size() > 1;
        for (size_t i = 0; i < token.size(); ++i) {
            const auto c = static_cast<unsigned char>(token[i]);
            startsInside[c] = startsInside[c] || i > 0;
            endsInside[c] = endsInside[c] || i + 1 < token.size();
        }
    }
    // Whether the text ends with a token (`atEnd`); false when a token occurs anywhere else.
    auto tokenAtEnd = [&](std::string_view s, bool& atEnd) {
        size_t length = 0;
        const size_t at = findAnyToken(s, tokens, 0, length);
        atEnd = at != std::string_view::npos;
        return at == std::string_view::npos || at + length == s.size();
    };
    // With tokens longer than one character, a text could also reach into a token from either
    // side, and a replacement could complete a token with the text around it.
    auto staysOutOfTokens = [&](std::string_view s, bool endsWithToken) {
        return !s.empty() && !startsInside[static_cast<unsigned char>(s.front())] &&
               (endsWithToken || !endsInside[static_cast<unsigned char>(s.back())]);
    };
    for (const RepeatedReplacement* e : entries) {
        bool valueEnd = false, withEnd = false;
        if (!tokenAtEnd(e->value, valueEnd) || !tokenAtEnd(e->with, withEnd) || valueEnd != withEnd)
            return false;
        if (multiCharacter && (!staysOutOfTokens(e->value, valueEnd) || !staysOutOfTokens(e->with, withEnd)))
            return false;
    }
    return true;
}

bool isSpace(unsigned char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r'); // "\s" of the patterns: blank, tab, LF, VT, FF, CR
}

// The ends of the pieces when the text is cut after those line feeds that no occurrence of a
// value can ever run past; nothing when the values do not allow it (see ReplaceInTurn.h).
std::optional<std::vector<size_t>> lineEndsNoValueCrosses(const std::vector<const RepeatedReplacement*>& entries,
                                                          std::string_view text)
{
    bool continues[256] = {};       // bytes that follow a line feed and white space inside a value
    bool starts[256] = {};          // first bytes of values
    std::vector<bool> pairs(65536); // first two bytes of values
    std::unordered_set<std::string_view> values;
    std::vector<std::string_view> sorted;
    std::vector<size_t> lengths;
    for (const RepeatedReplacement* e : entries) {
        const std::string_view v = e->value;
        if (v.size() < 2 || isSpace(static_cast<unsigned char>(v[0])))
            return std::nullopt;
        starts[static_cast<unsigned char>(v[0])] = true;
        pairs[static_cast<unsigned char>(v[0]) * 256u + static_cast<unsigned char>(v[1])] = true;
        for (size_t at = v.find('\n'); at != std::string_view::npos; at = v.find('\n', at + 1)) {
            size_t next = at + 1;
            while (next < v.size() && isSpace(static_cast<unsigned char>(v[next])))
                ++next;
            if (next == v.size())
                return std::nullopt; // a value may end in white space after a line feed
            continues[static_cast<unsigned char>(v[next])] = true;
        }
    }
    // The tables of whole values, built when a line is not settled by its first two bytes.
    auto prepare = [&] {
        if (!sorted.empty())
            return;
        for (const RepeatedReplacement* e : entries)
            if (values.insert(e->value).second) {
                sorted.push_back(e->value);
                lengths.push_back(e->value.size());
            }
        std::sort(sorted.begin(), sorted.end());
        std::sort(lengths.begin(), lengths.end());
        lengths.erase(std::unique(lengths.begin(), lengths.end()), lengths.end());
    };
    // True when a value could some day occur at the start of `stretch`, a text no replacement
    // can change but at its first byte: some value is a prefix of it, or it is one of a value.
    auto mayStartValue = [&](std::string_view stretch) {
        prepare();
        for (size_t length : lengths) {
            if (length > stretch.size())
                break;
            if (values.count(stretch.substr(0, length)))
                return true;
        }
        const auto it = std::lower_bound(sorted.begin(), sorted.end(), stretch);
        return it != sorted.end() && it->starts_with(stretch);
    };
    // Whether a value could some day occur at `at`, where a value's first byte stands and no
    // replacement reaches: the stretch up to the next such byte can only change from `at`.
    constexpr size_t kStretch = 256;
    auto mayStartAt = [&](size_t at) {
        const auto second = at + 1 < text.size() ? static_cast<unsigned char>(text[at + 1]) : 0;
        if (at + 1 < text.size() && !starts[second] && !pairs[static_cast<unsigned char>(text[at]) * 256u + second])
            return false; // the common case, settled by the first two bytes
        size_t stop = at + 1;
        while (stop < text.size() && stop - at < kStretch && !starts[static_cast<unsigned char>(text[stop])])
            ++stop;
        return mayStartValue(text.substr(at, stop - at));
    };
    std::vector<size_t> ends;
    for (size_t at = text.find('\n'); at != std::string_view::npos; at = text.find('\n', at + 1)) {
        size_t next = at + 1;
        while (next < text.size() && isSpace(static_cast<unsigned char>(text[next])))
            ++next;
        if (next < text.size()) {
            const auto c = static_cast<unsigned char>(text[next]);
            if (continues[c])
                continue;
            if (starts[c] && mayStartAt(next))
                continue;
        }
        ends.push_back(at + 1);
    }
    return ends;
}

} // namespace

std::string ReplaceInTurn(std::string_view text, const std::vector<RepeatedReplacement>& replacements,
                          const std::vector<PieceEnds>& cuts)
{
    std::vector<const RepeatedReplacement*> effective;
    effective.reserve(replacements.size());
    for (const RepeatedReplacement& r : replacements)
        if (!r.value.empty() && r.value != r.with && !r.steps.empty())
            effective.push_back(&r);
    if (effective.empty())
        return std::string(text);

    for (const PieceEnds& tokens : cuts)
        if (keepsPiecesApart(effective, tokens))
            return PieceRewriter(effective, tokens).run(text);
    static const PieceEnds lineFeed = {"\n"};
    if (const auto ends = lineEndsNoValueCrosses(effective, text))
        return PieceRewriter(effective, lineFeed).run(text, *ends);

    std::vector<std::pair<std::uint32_t, const RepeatedReplacement*>> order;
    for (const RepeatedReplacement* r : effective)
        for (std::uint32_t step : r->steps)
            order.emplace_back(step, r);
    std::sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::string current(text);
    for (const auto& [step, r] : order)
        current = replaceAll(current, r->value, r->with);
    return current;
}

std::string ReplaceInTurn(std::string_view text, const std::vector<TextReplacement>& steps,
                          const std::vector<PieceEnds>& cuts)
{
    std::map<std::pair<std::string_view, std::string_view>, size_t> index;
    std::vector<RepeatedReplacement> replacements;
    for (std::uint32_t i = 0; i < steps.size(); ++i) {
        auto [it, added] = index.emplace(std::make_pair(steps[i].value, steps[i].with), replacements.size());
        if (added)
            replacements.push_back({steps[i].value, steps[i].with, {}});
        replacements[it->second].steps.push_back(i);
    }
    return ReplaceInTurn(text, replacements, cuts);
}

} // namespace yandrel
