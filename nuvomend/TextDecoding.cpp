/*
 * Turns the update list reply into UTF-8. decodeListText keeps the bytes as they are when the
 * Content-Type's charset names UTF-8 or the bytes already pass isValidUtf8. Otherwise it converts
 * them from GB18030 through iconv, and then it drops a leading byte order mark. isValidUtf8
 * rejects overlong forms, surrogates and code points above U+10FFFF.
 */
#include "nuvomend/TextDecoding.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <iconv.h>

namespace nuvomend {
namespace {

std::string lowerCase(std::string_view text)
{
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return lower;
}

std::string fromGb18030(std::string_view bytes)
{
    iconv_t cd = iconv_open("UTF-8", "GB18030");
    // If iconv cannot open this conversion, the bytes are returned unchanged.
    if (cd == reinterpret_cast<iconv_t>(-1))
        return std::string(bytes);
    std::string out;
    std::string buffer(4096, '\0');
    char* in = const_cast<char*>(bytes.data());
    size_t inLeft = bytes.size();
    while (inLeft > 0) {
        char* outPtr = buffer.data();
        size_t outLeft = buffer.size();
        const size_t result = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
        out.append(buffer.data(), buffer.size() - outLeft);
        // E2BIG only means the 4096-byte buffer filled up. What was converted has already been
        // appended, so the loop runs again with an empty buffer.
        if (result == static_cast<size_t>(-1) && errno != E2BIG) {
            // An invalid or cut-off sequence: mark it and go on after its first byte.
            out += "\xEF\xBF\xBD";
            ++in;
            --inLeft;
        }
    }
    iconv_close(cd);
    return out;
}

} // namespace

bool isValidUtf8(std::string_view text)
{
    size_t i = 0;
    while (i < text.size()) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // The lead byte sets the length: 0xxxxxxx gives 1, 110xxxxx gives 2, 1110xxxx gives 3 and
        // 11110xxx gives 4. Anything else, including a stray continuation byte, gives 0.
        size_t length = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xe ? 3 : (c >> 3) == 0x1e ? 4 : 0;
        if (length == 0 || i + length > text.size())
            return false;
        unsigned int code = length == 1 ? c : c & (0x7f >> length);
        for (size_t k = 1; k < length; ++k) {
            const unsigned char next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xc0) != 0x80)
                return false;
            code = (code << 6) | (next & 0x3f);
        }
        static constexpr unsigned int kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
        // An overlong example: C0 80 decodes to 0, which is below 0x80, the smallest two-byte
        // value, so it is refused.
        if (code < kSmallest[length] || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff))
            return false;
        i += length;
    }
    return true;
}

std::string decodeListText(std::string_view bytes, std::string_view contentType)
{
    const std::string type = lowerCase(contentType);
    const size_t charset = type.find("charset=");
    const bool saysUtf8 = charset != std::string::npos &&
                          (type.compare(charset + 8, 5, "utf-8") == 0 || type.compare(charset + 8, 4, "utf8") == 0);
    std::string text = saysUtf8 || isValidUtf8(bytes) ? std::string(bytes) : fromGb18030(bytes);
    if (text.rfind("\xEF\xBB\xBF", 0) == 0)
        text.erase(0, 3);
    return text;
}

} // namespace nuvomend
