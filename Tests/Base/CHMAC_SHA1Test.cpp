/*
 * Checks HMAC-SHA1 codes against known answers and the refusal of bad arguments. Keys and texts
 * are kept as strings with explicit sizes, run through the class under test, and compared as
 * lowercase hex. One test uses a new object per code, the other a single object for several.
 */
#include "Base/CHMAC_SHA1.h"
#include "Support/Base/BaseTest.h"

#include <cstdio>
#include <string>

namespace
{
std::string Hex(const std::uint8_t* pBytes, std::size_t nCount)
{
    std::string sHex;
    // Two hex digits and the terminator that snprintf adds.
    char buffer[3];
    for (std::size_t n = 0; n < nCount; ++n)
    {
        std::snprintf(buffer, sizeof buffer, "%02x", pBytes[n]);
        sHex += buffer;
    }
    return sHex;
}

std::string Code(const std::string& sText, const std::string& sKey)
{
    CHMAC_SHA1 hmac;
    std::uint8_t digest[CHMAC_SHA1::kDigestSize] = {};
    // The ASSERT macros cannot be used in a function that returns a value, so a failure is
    // recorded here and the function goes on; the digest is zeroed beforehand so that it is never
    // read uninitialised.
    EXPECT_TRUE(hmac.HMAC_SHA1(reinterpret_cast<const std::uint8_t*>(sText.data()), int(sText.size()),
                               reinterpret_cast<const std::uint8_t*>(sKey.data()), int(sKey.size()), digest));
    return Hex(digest, sizeof digest);
}

// Gives consecutive byte values: Bytes(1, 25) is 0x01 to 0x19. Bytes(0, 64) begins with a zero
// byte, so such a key cannot be passed as a C string.
std::string Bytes(int nFirst, int nCount)
{
    std::string s;
    for (int n = 0; n < nCount; ++n)
        s += static_cast<char>(nFirst + n);
    return s;
}

TEST(CHMAC_SHA1, CodesMatchTheKnownAnswers)
{
    struct SCase
    {
        std::string m_sKey;
        std::string m_sText;
        const char* m_pDigest;
    };
    // 7 and 256 have no common factor, so the pattern runs through all 256 byte values before it
    // repeats.
    std::string sLong;
    for (int n = 0; n < 10000; ++n)
        sLong += static_cast<char>((n * 7) % 256);
    const SCase cases[] = {
        // RFC 2202.
        {std::string(20, '\x0b'), "Hi There", "b617318655057264e28bc0b6fb378c8ef146be00"},
        {"Jefe", "what do ya want for nothing?", "effcdf6ae5eb2fa2d27416d5f184df9c259a7c79"},
        {std::string(20, '\xaa'), std::string(50, '\xdd'), "125d7342b9ac11cd91a39af48aa17b4f63f175d3"},
        {Bytes(1, 25), std::string(50, '\xcd'), "4c9007f4026250c6bc8414f9bf50c86c2d7235da"},
        {std::string(20, '\x0c'), "Test With Truncation", "4c1a03424b55e07fe7f27be1d58bb9324a9a5a04"},
        {std::string(80, '\xaa'), "Test Using Larger Than Block-Size Key - Hash Key First",
         "aa4ae5e15272d00e95705637ce8a3b55ed402112"},
        {std::string(80, '\xaa'), "Test Using Larger Than Block-Size Key and Larger Than One Block-Size Data",
         "e8e99d0f45237d786d6bbaa7965c7808bbff1a91"},
        // A key of one block is used as it is; one byte more and it is hashed first.
        {Bytes(0, 64), "sixty-four", "a11d62e4c87acb532f60e6b51b2a10804731a991"},
        {Bytes(0, 65), "sixty-five", "f7c44e112c47680f7972a4f086566139b350e903"},
        // A text far past one buffer streams through.
        {"key", sLong, "dea9166c77676982324a42eb5eecca719f577480"},
    };
    for (const SCase& c : cases)
        EXPECT_EQ(Code(c.m_sText, c.m_sKey), c.m_pDigest) << c.m_sText.substr(0, 20);
}

// Repeating one call on the same object must give the same code, which shows that nothing of an
// earlier message or key stays in it. A null output and a negative text length are refused with
// false.
TEST(CHMAC_SHA1, OneObjectMakesAnyNumberOfCodesAndNeedsAnOutput)
{
    CHMAC_SHA1 hmac;
    const std::uint8_t key[] = {'J', 'e', 'f', 'e'};
    const std::string sText = "what do ya want for nothing?";
    for (int n = 0; n < 3; ++n)
    {
        std::uint8_t digest[CHMAC_SHA1::kDigestSize] = {};
        ASSERT_TRUE(hmac.HMAC_SHA1(reinterpret_cast<const std::uint8_t*>(sText.data()), int(sText.size()),
                                   key, 4, digest));
        EXPECT_EQ(Hex(digest, sizeof digest), "effcdf6ae5eb2fa2d27416d5f184df9c259a7c79");
    }
    // The key bytes serve as the text as well, so the null output is the one bad argument.
    EXPECT_FALSE(hmac.HMAC_SHA1(key, 4, key, 4, nullptr));
    std::uint8_t digest[CHMAC_SHA1::kDigestSize] = {};
    EXPECT_FALSE(hmac.HMAC_SHA1(key, -1, key, 4, digest));
}
} // namespace
