/*
 * Converts bytes to Base64 text and back, with both directions sharing one alphabet string whose
 * positions are the 6-bit values. Encoding packs 3 bytes into 24 bits and cuts them into 4
 * characters; decoding shifts characters into a group and empties it after the fourth.
 */
#include "Base/Base64.h"

namespace
{
const std::string kBase64Chars = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

bool IsBase64(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}
} // namespace

std::string base64_encode(const unsigned char* bytes_to_encode, std::uint32_t in_len)
{
    std::string ret;
    if (bytes_to_encode == nullptr || in_len == 0)
        return ret;
    // Rounds up to whole groups: 4 bytes need (4 + 2) / 3 * 4 = 8 characters.
    ret.reserve((std::size_t(in_len) + 2) / 3 * 4);

    std::uint32_t i = 0;
    for (; i + 3 <= in_len; i += 3)
    {
        // "Man" gives 0x4D616E, whose 6-bit parts 19, 22, 5 and 46 select "TWFu".
        const std::uint32_t v = (std::uint32_t(bytes_to_encode[i]) << 16) |
                                (std::uint32_t(bytes_to_encode[i + 1]) << 8) | bytes_to_encode[i + 2];
        ret += kBase64Chars[(v >> 18) & 63];
        ret += kBase64Chars[(v >> 12) & 63];
        ret += kBase64Chars[(v >> 6) & 63];
        ret += kBase64Chars[v & 63];
    }
    const std::uint32_t rest = in_len - i;
    if (rest > 0)
    {
        // Missing bytes count as zero bits, so "M" becomes "TQ==" and "Ma" becomes "TWE=".
        std::uint32_t v = std::uint32_t(bytes_to_encode[i]) << 16;
        if (rest == 2)
            v |= std::uint32_t(bytes_to_encode[i + 1]) << 8;
        ret += kBase64Chars[(v >> 18) & 63];
        ret += kBase64Chars[(v >> 12) & 63];
        ret += rest == 2 ? kBase64Chars[(v >> 6) & 63] : '=';
        ret += '=';
    }
    return ret;
}

std::string base64_decode(const std::string& encoded_string)
{
    std::string ret;
    std::uint32_t group = 0;
    int taken = 0;
    for (const char ch : encoded_string)
    {
        const unsigned char c = static_cast<unsigned char>(ch);
        // This test also guarantees that the find below succeeds, so npos never enters the group.
        if (!IsBase64(c))
            break;
        group = (group << 6) | std::uint32_t(kBase64Chars.find(char(c)));
        if (++taken == 4)
        {
            ret += char((group >> 16) & 0xFF);
            ret += char((group >> 8) & 0xFF);
            ret += char(group & 0xFF);
            group = 0;
            taken = 0;
        }
    }
    // A final group of 2 or 3 characters carries 1 or 2 bytes; a lone character carries none.
    if (taken == 2)
        ret += char((group >> 4) & 0xFF);
    else if (taken == 3)
    {
        ret += char((group >> 10) & 0xFF);
        ret += char((group >> 2) & 0xFF);
    }
    return ret;
}
