#pragma once

#include "Base/CSHA1.h"

#include <cstdint>

// HMAC-SHA1 after RFC 2104. The text streams through the hasher, so it may be of any length; the key
// block and pads are wiped after each code.
class CHMAC_SHA1 : public CSHA1
{
public:
    static constexpr int kBlockSize = 64;
    static constexpr int kDigestSize = 20;

    // False, with nothing written, without an output buffer or with a negative length.
    bool HMAC_SHA1(const std::uint8_t* pText, int nTextLength, const std::uint8_t* pKey, int nKeyLength,
                   std::uint8_t* pDigest);
};
