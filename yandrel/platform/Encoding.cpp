/*
 * Converts between UTF-8 and GB18030 through iconv. Pure-ASCII input is copied unchanged, since
 * both encodings store ASCII as the same bytes. Other input opens one iconv descriptor per call
 * and replaces each bad byte, so a damaged file still yields text.
 */
#include "platform/Encoding.h"

#include <cerrno>
#include <iconv.h>

#include "platform/RuntimeError.h"

namespace yandrel {
namespace {

// One conversion through iconv; an unconvertible or incomplete input sequence is replaced
// by `replacement` and the input resumes one byte later.
std::string convert(const char* to, const char* from, std::string_view in, std::string_view replacement)
{
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1))
        throw RuntimeError(std::string("no converter from ") + from + " to " + to);
    std::string out;
    // The output starts at twice the input plus slack and doubles on E2BIG. used is recomputed
    // from dstLeft after each call, so bytes already written survive a resize.
    out.resize(in.size() * 2 + 16);
    char* src = const_cast<char*>(in.data());
    size_t srcLeft = in.size();
    size_t used = 0;
    while (srcLeft > 0) {
        char* dst = out.data() + used;
        size_t dstLeft = out.size() - used;
        size_t rc = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
        used = out.size() - dstLeft;
        // A non-error return means the remaining input was all converted.
        if (rc != static_cast<size_t>(-1))
            break;
        if (errno == E2BIG) {
            out.resize(out.size() * 2);
        } else { // EILSEQ or EINVAL: skip one byte of bad input
            // Room for the replacement is made before it is written at used. The iconv call with
            // null arguments then resets any conversion state left by the bad sequence.
            out.resize(std::max(out.size(), used + replacement.size() + 16));
            out.replace(used, replacement.size(), replacement);
            used += replacement.size();
            ++src;
            --srcLeft;
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
        }
    }
    iconv_close(cd);
    out.resize(used);
    return out;
}

bool isAscii(std::string_view s)
{
    for (unsigned char c : s)
        if (c >= 0x80)
            return false;
    return true;
}

} // namespace

std::string utf8ToGb18030(std::string_view utf8)
{
    if (isAscii(utf8))
        return std::string(utf8);
    return convert("GB18030", "UTF-8", utf8, "?");
}

std::string gb18030ToUtf8(std::string_view gb)
{
    if (isAscii(gb))
        return std::string(gb);
    return convert("UTF-8", "GB18030", gb, "\xEF\xBF\xBD");
}

} // namespace yandrel
