#include "convert/ReplaceInTurn.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <unordered_map>

#include "platform/Text.h"

namespace yandrel {

namespace {

// Polynomial hash modulo 2^61 - 1: cheap to extend one byte at a time, and hard to make
// collide; every hash hit is still confirmed by comparing the bytes.
constexpr std::uint64_t kModulus = (std::uint64_t{1} << 61) - 1;
constexpr std::uint64_t kBase = 0x1F3D5B79A2C4E687ull % kModulus;

std::uint64_t extend(std::uint64_t hash, unsigned char byte)
{
    const __uint128_t product = static_cast<__uint128_t>(hash) * kBase + byte + 1;
    std::uint64_t r = static_cast<std::uint64_t>(product & kModulus) + static_cast<std::uint64_t>(product >> 61);
    r = (r & kModulus) + (r >> 61);
    return r >= kModulus ? r - kModulus : r;
}

std::uint64_t lookupKey(std::uint64_t hash, size_t length)
{
    return hash ^ (static_cast<std::uint64_t>(length) * 0x9E3779B97F4A7C15ull);
}

struct DistinctValue {
    std::string_view value;
    std::vector<std::uint32_t> steps; // indexes into the step list, ascending
};

class PieceRewriter {
public:
    PieceRewriter(const std::vector<TextReplacement>& steps, char separator) : steps_(steps), separator_(separator)
    {
        std::unordered_map<std::string_view, std::uint32_t> ids;
        size_t shortest = SIZE_MAX;
        for (std::uint32_t i = 0; i < steps.size(); ++i) {
            auto [it, added] = ids.emplace(steps[i].value, static_cast<std::uint32_t>(values_.size()));
            if (added) {
                values_.push_back({steps[i].value, {}});
                shortest = std::min(shortest, steps[i].value.size());
            }
            values_[it->second].steps.push_back(i);
        }
        prefix_ = std::min<size_t>(8, shortest);
        for (std::uint32_t id = 0; id < values_.size(); ++id) {
            const std::string_view v = values_[id].value;
            const auto first = static_cast<unsigned char>(v[0]);
            first_[first] = true;
            if (prefix_ >= 2)
                second_[first * 256u + static_cast<unsigned char>(v[1])] = true;
            lengths_[prefixKey(v.data())].push_back(static_cast<std::uint32_t>(v.size()));
            std::uint64_t hash = 0;
            for (char c : v)
                hash = extend(hash, static_cast<unsigned char>(c));
            byHash_[lookupKey(hash, v.size())].push_back(id);
        }
        for (auto& [key, list] : lengths_) {
            std::sort(list.begin(), list.end());
            list.erase(std::unique(list.begin(), list.end()), list.end());
        }
    }

    std::string run(std::string_view text)
    {
        std::string out;
        out.reserve(text.size());
        size_t start = 0;
        while (start < text.size()) {
            const void* hit = std::memchr(text.data() + start, separator_, text.size() - start);
            const size_t end = hit ? static_cast<size_t>(static_cast<const char*>(hit) - text.data()) + 1 : text.size();
            rewritePiece(text.substr(start, end - start), out);
            start = end;
        }
        return out;
    }

private:
    static constexpr std::uint32_t kNone = UINT32_MAX;

    std::uint64_t prefixKey(const char* p) const
    {
        std::uint64_t key = 0;
        std::memcpy(&key, p, prefix_);
        return key;
    }

    // The earliest step after `after` whose value occurs in `piece`, or kNone.
    std::uint32_t nextStep(std::string_view piece, std::int64_t after) const
    {
        std::uint32_t best = kNone;
        if (piece.size() < prefix_)
            return best;
        const size_t last = piece.size() - prefix_;
        for (size_t p = 0; p <= last; ++p) {
            const auto b0 = static_cast<unsigned char>(piece[p]);
            if (!first_[b0])
                continue;
            if (prefix_ >= 2 && !second_[b0 * 256u + static_cast<unsigned char>(piece[p + 1])])
                continue;
            const auto it = lengths_.find(prefixKey(piece.data() + p));
            if (it == lengths_.end())
                continue;
            std::uint64_t hash = 0;
            size_t hashed = 0;
            for (std::uint32_t length : it->second) {
                if (p + length > piece.size())
                    break;
                for (; hashed < length; ++hashed)
                    hash = extend(hash, static_cast<unsigned char>(piece[p + hashed]));
                const auto found = byHash_.find(lookupKey(hash, length));
                if (found == byHash_.end())
                    continue;
                for (std::uint32_t id : found->second) {
                    const DistinctValue& v = values_[id];
                    if (v.value.size() != length || std::memcmp(v.value.data(), piece.data() + p, length) != 0)
                        continue;
                    auto step = std::upper_bound(v.steps.begin(), v.steps.end(), after,
                                                 [](std::int64_t a, std::uint32_t s) { return a < s; });
                    if (step != v.steps.end())
                        best = std::min(best, *step);
                }
            }
        }
        return best;
    }

    void rewritePiece(std::string_view piece, std::string& out) const
    {
        std::uint32_t step = nextStep(piece, -1);
        if (step == kNone) {
            out.append(piece);
            return;
        }
        std::string current(piece);
        while (step != kNone) {
            current = replaceAll(current, steps_[step].value, steps_[step].with);
            step = nextStep(current, step);
        }
        out.append(current);
    }

    const std::vector<TextReplacement>& steps_;
    char separator_;
    std::vector<DistinctValue> values_;
    size_t prefix_ = 1;
    bool first_[256] = {};
    std::vector<bool> second_ = std::vector<bool>(65536, false);
    std::unordered_map<std::uint64_t, std::vector<std::uint32_t>> lengths_; // prefix -> value lengths
    std::unordered_map<std::uint64_t, std::vector<std::uint32_t>> byHash_;  // hash and length -> values
};

// True when `separator` occurs in no value and no replacement except as its last character, and
// a replacement ends with it exactly when its value does.
bool separatesPieces(const std::vector<TextReplacement>& steps, char separator)
{
    auto onlyAtEnd = [&](std::string_view s) {
        const size_t at = s.find(separator);
        return at == std::string_view::npos || at + 1 == s.size();
    };
    auto endsWith = [&](std::string_view s) { return !s.empty() && s.back() == separator; };
    for (const TextReplacement& step : steps) {
        if (!onlyAtEnd(step.value) || !onlyAtEnd(step.with) || endsWith(step.value) != endsWith(step.with))
            return false;
    }
    return true;
}

} // namespace

std::string ReplaceInTurn(std::string_view text, const std::vector<TextReplacement>& steps)
{
    std::vector<TextReplacement> effective;
    effective.reserve(steps.size());
    for (const TextReplacement& step : steps)
        if (!step.value.empty() && step.value != step.with)
            effective.push_back(step);
    if (effective.empty())
        return std::string(text);

    for (char separator : {'\n', '<'})
        if (separatesPieces(effective, separator))
            return PieceRewriter(effective, separator).run(text);

    std::string current(text);
    for (const TextReplacement& step : effective)
        current = replaceAll(current, step.value, step.with);
    return current;
}

} // namespace yandrel
