/*
 * Encodes bytes as unpadded Base64 text, four characters for every three bytes and a shorter tail
 * for the rest.
 */
#include "DataServer/GExportPKCE.h"

std::string GExportPKCE::Base64URL(const std::string& sBytes)
{
    static const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    std::string sText;
    std::size_t n = 0;
    // Adding 2 to n, not subtracting it from the size, keeps input under two bytes from wrapping
    // the unsigned size.
    for (; n + 2 < sBytes.size(); n += 3)
    {
        const unsigned v = (static_cast<unsigned char>(sBytes[n]) << 16) |
                           (static_cast<unsigned char>(sBytes[n + 1]) << 8) |
                           static_cast<unsigned char>(sBytes[n + 2]);
        sText += kAlphabet[(v >> 18) & 63];
        sText += kAlphabet[(v >> 12) & 63];
        sText += kAlphabet[(v >> 6) & 63];
        sText += kAlphabet[v & 63];
    }
    const std::size_t nLeft = sBytes.size() - n;
    // One byte left gives two characters, two give three: "M" (77) yields indexes 19 and 16, "TQ".
    if (nLeft > 0)
    {
        unsigned v = static_cast<unsigned char>(sBytes[n]) << 16;
        if (nLeft == 2)
            v |= static_cast<unsigned char>(sBytes[n + 1]) << 8;
        sText += kAlphabet[(v >> 18) & 63];
        sText += kAlphabet[(v >> 12) & 63];
        if (nLeft == 2)
            sText += kAlphabet[(v >> 6) & 63];
    }
    return sText;
}
