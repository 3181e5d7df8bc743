/*
 * Wraps an OpenSSL digest context set up for SHA-256. Bytes are added in pieces, and the final
 * digest is turned into lower-case hex text.
 */
#include "nuvomend/Sha256.h"

#include <new>
#include <openssl/evp.h>

namespace nuvomend {

Sha256::Sha256() : context_(EVP_MD_CTX_new())
{
    if (context_ == nullptr || EVP_DigestInit_ex(context_, EVP_sha256(), nullptr) != 1) {
        EVP_MD_CTX_free(context_);
        throw std::bad_alloc();
    }
}

Sha256::~Sha256()
{
    EVP_MD_CTX_free(context_);
}

void Sha256::add(const char* data, size_t size)
{
    EVP_DigestUpdate(context_, data, size);
}

std::string Sha256::hexDigest()
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_DigestFinal_ex(context_, digest, &length);
    static constexpr char kHex[] = "0123456789abcdef";
    std::string hex;
    for (unsigned int i = 0; i < length; ++i) {
        // The high four bits come first, then the low four, so byte 0x3c becomes "3c".
        hex += kHex[digest[i] >> 4];
        hex += kHex[digest[i] & 0x0f];
    }
    return hex;
}

} // namespace nuvomend
