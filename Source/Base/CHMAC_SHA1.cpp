/*
 * Computes a keyed digest in two passes of the inherited SHA-1 hasher: the inner pass covers the
 * masked key and the text, the outer one the key under a second mask and the inner digest.
 */
#include "Base/CHMAC_SHA1.h"

#include <cstring>
#include <string.h>

bool CHMAC_SHA1::HMAC_SHA1(const std::uint8_t* pText, int nTextLength, const std::uint8_t* pKey,
                           int nKeyLength, std::uint8_t* pDigest)
{
    if (pDigest == nullptr || nTextLength < 0 || nKeyLength < 0 || (pText == nullptr && nTextLength > 0) ||
        (pKey == nullptr && nKeyLength > 0))
        return false;
    std::uint8_t key[kBlockSize] = {};
    // A key of 65 bytes or more shrinks to its 20-byte digest; the block's other 44 bytes stay
    // zero, as they do behind a short key.
    if (nKeyLength > kBlockSize)
    {
        Reset();
        Update(pKey, static_cast<std::uint32_t>(nKeyLength));
        Final();
        GetHash(key);
    }
    else if (nKeyLength > 0)
        std::memcpy(key, pKey, static_cast<std::size_t>(nKeyLength));

    std::uint8_t pad[kBlockSize];
    for (int n = 0; n < kBlockSize; ++n)
        pad[n] = static_cast<std::uint8_t>(key[n] ^ 0x36);
    std::uint8_t inner[kDigestSize];
    Reset();
    Update(pad, kBlockSize);
    if (nTextLength > 0)
        Update(pText, static_cast<std::uint32_t>(nTextLength));
    Final();
    GetHash(inner);

    for (int n = 0; n < kBlockSize; ++n)
        pad[n] = static_cast<std::uint8_t>(key[n] ^ 0x5C);
    // Final has wiped the chaining state, so the outer pass must begin with Reset.
    Reset();
    Update(pad, kBlockSize);
    Update(inner, kDigestSize);
    Final();
    // Text and key have been read by now, so pDigest may overlap either.
    GetHash(pDigest);

    // Nothing of the key stays behind.
    explicit_bzero(key, sizeof key);
    explicit_bzero(pad, sizeof pad);
    explicit_bzero(inner, sizeof inner);
    Reset();
    return true;
}
