/*
 * Computes SHA-1 digests from data that arrives in pieces of varying size. Update collects bytes
 * in m_buffer and hands full 64-byte blocks to Transform, which folds them into m_state, while
 * m_count tracks the length. Final pads the message, stores the digest and wipes the working
 * state, so Reset must come before the next message. The digest itself survives until another
 * Final and can be read repeatedly.
 */
#include "Base/CSHA1.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace
{
// This is 8200 blocks of 64 bytes, so full reads leave no partial block if hashing began on a
// block boundary.
constexpr std::size_t kFileBlockSize = 524800; // 512 KiB and 512 bytes

// n must lie between 1 and 31, since a shift by 32 is undefined; the callers use 1, 5 and 30.
inline std::uint32_t Rol(std::uint32_t v, int n)
{
    return (v << n) | (v >> (32 - n));
}

// Overwrites memory in a way the optimiser may not drop.
void Wipe(void* p, std::size_t n)
{
    volatile std::uint8_t* q = static_cast<volatile std::uint8_t*>(p);
    while (n--)
        *q++ = 0;
}

struct FileCloser
{
    void operator()(std::FILE* f) const { std::fclose(f); }
};
} // namespace

CSHA1::CSHA1()
{
    std::memset(m_buffer, 0, sizeof m_buffer);
    // Makes GetHash return zeros, not indeterminate bytes, before the first Final.
    std::memset(m_digest, 0, sizeof m_digest);
    std::memset(m_workspace, 0, sizeof m_workspace);
    Reset();
}

CSHA1::~CSHA1()
{
    Reset();
}

void CSHA1::Reset()
{
    m_state[0] = 0x67452301;
    m_state[1] = 0xEFCDAB89;
    m_state[2] = 0x98BADCFE;
    m_state[3] = 0x10325476;
    m_state[4] = 0xC3D2E1F0;
    // A zero count also marks m_buffer as empty, because Update derives the fill position from it.
    m_count[0] = 0;
    m_count[1] = 0;
}

void CSHA1::Transform(std::uint32_t* pState, const std::uint8_t* pBuffer)
{
    // The message schedule rolls through the 16-word work area.
    std::uint32_t* w = m_workspace;
    for (int i = 0; i < 16; ++i)
        w[i] = (std::uint32_t(pBuffer[4 * i]) << 24) | (std::uint32_t(pBuffer[4 * i + 1]) << 16) |
               (std::uint32_t(pBuffer[4 * i + 2]) << 8) | std::uint32_t(pBuffer[4 * i + 3]);

    std::uint32_t a = pState[0], b = pState[1], c = pState[2], d = pState[3], e = pState[4];
    for (int i = 0; i < 80; ++i)
    {
        // Modulo 16, the offsets 13, 8, 2 and 0 reach the words 3, 8, 14 and 16 rounds back, so
        // the slot being replaced holds the oldest word still needed.
        if (i >= 16)
            w[i & 15] = Rol(w[(i + 13) & 15] ^ w[(i + 8) & 15] ^ w[(i + 2) & 15] ^ w[i & 15], 1);
        std::uint32_t f, k;
        if (i < 20)
        {
            f = (b & c) | (~b & d);
            k = 0x5A827999;
        }
        else if (i < 40)
        {
            f = b ^ c ^ d;
            k = 0x6ED9EBA1;
        }
        else if (i < 60)
        {
            f = (b & c) | (b & d) | (c & d);
            k = 0x8F1BBCDC;
        }
        else
        {
            f = b ^ c ^ d;
            k = 0xCA62C1D6;
        }
        const std::uint32_t t = Rol(a, 5) + f + e + k + w[i & 15];
        e = d;
        d = c;
        c = Rol(b, 30);
        b = a;
        a = t;
    }
    pState[0] += a;
    pState[1] += b;
    pState[2] += c;
    pState[3] += d;
    pState[4] += e;
    Wipe(m_workspace, sizeof m_workspace);
}

void CSHA1::Update(const std::uint8_t* pbData, std::uint32_t uLen)
{
    if (pbData == nullptr || uLen == 0)
        return;

    // The count is in bits: shifting by 3 gives bytes, and the low six bits of that are the bytes
    // waiting in m_buffer.
    std::uint32_t j = (m_count[0] >> 3) & 63;
    const std::uint32_t bitsLow = uLen << 3;
    m_count[0] += bitsLow;
    // A sum smaller than what was added means the low word wrapped. The three bits lost by uLen <<
    // 3 go to the high word below: 0x20000000 bytes add 0 to the low word and 1 to the high one.
    if (m_count[0] < bitsLow)
        ++m_count[1];
    m_count[1] += uLen >> 29;

    std::uint32_t i = 0;
    // With 60 bytes waiting and 100 arriving, 4 complete the buffer, 64 are transformed straight
    // from the input and 32 are left for the buffer.
    if (j + uLen > 63)
    {
        i = 64 - j;
        std::memcpy(&m_buffer[j], pbData, i);
        Transform(m_state, m_buffer);
        for (; i + 63 < uLen; i += 64)
            Transform(m_state, &pbData[i]);
        j = 0;
    }
    if (uLen > i)
        std::memcpy(&m_buffer[j], &pbData[i], uLen - i);
}

void CSHA1::Final()
{
    std::uint8_t finalCount[8];
    // The length must be saved before padding, as the Update calls below raise m_count. It is
    // stored high word first, most significant byte first.
    for (int i = 0; i < 8; ++i)
        finalCount[i] = std::uint8_t(m_count[i < 4 ? 1 : 0] >> ((3 - (i & 3)) * 8));

    const std::uint8_t pad80 = 0x80, pad00 = 0;
    Update(&pad80, 1);
    // Stops at 56 bytes into a block, leaving 8 for the length. A 3-byte message takes 0x80 and 52
    // zeros; a 56-byte one no longer has room and takes 63 zeros, running into a second block.
    while ((m_count[0] & 504) != 448)
        Update(&pad00, 1);
    Update(finalCount, 8);

    for (int i = 0; i < 20; ++i)
        m_digest[i] = std::uint8_t(m_state[i >> 2] >> ((3 - (i & 3)) * 8));

    Wipe(m_buffer, sizeof m_buffer);
    Wipe(m_state, sizeof m_state);
    Wipe(m_count, sizeof m_count);
    Wipe(finalCount, sizeof finalCount);
}

bool CSHA1::GetHash(std::uint8_t* pbDest20) const
{
    if (pbDest20 == nullptr)
        return false;
    std::memcpy(pbDest20, m_digest, sizeof m_digest);
    return true;
}

bool CSHA1::ReportHash(char* pszReport, REPORT_TYPE rtReportType) const
{
    if (pszReport == nullptr)
        return false;
    const char* first;
    const char* rest;
    switch (rtReportType)
    {
    case REPORT_HEX:
        first = "%02X";
        rest = " %02X";
        break;
    case REPORT_DIGIT:
        first = "%u";
        rest = " %u";
        break;
    case REPORT_HEX_SHORT:
        first = "%02X";
        rest = "%02X";
        break;
    default:
        return false;
    }
    // Longest form: 20 numbers of up to 3 digits, 19 blanks and the terminator.
    char text[80];
    int used = 0;
    for (int i = 0; i < 20; ++i)
        used += std::snprintf(text + used, sizeof text - used, i == 0 ? first : rest, unsigned(m_digest[i]));
    // Copies just the text and its terminator, 60 bytes for REPORT_HEX and 41 for
    // REPORT_HEX_SHORT.
    std::memcpy(pszReport, text, std::size_t(used) + 1);
    return true;
}

bool CSHA1::ReportHashStl(std::string& strOut, REPORT_TYPE rtReportType) const
{
    char text[96];
    if (!ReportHash(text, rtReportType))
        return false;
    strOut = text;
    return true;
}

// Continues whatever has been hashed so far, so a digest of the file alone takes Reset, HashFile,
// then Final. After a failed read the part already read remains in the hash.
bool CSHA1::HashFile(const char* pszFileName)
{
    if (pszFileName == nullptr)
        return false;
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(pszFileName, "rb"));
    if (!file)
        return false;

    std::vector<std::uint8_t> block(kFileBlockSize);
    for (;;)
    {
        const std::size_t got = std::fread(block.data(), 1, block.size(), file.get());
        if (got > 0)
            Update(block.data(), std::uint32_t(got));
        // A short read means end or error, which the stream flags tell apart below. An empty file
        // passes through here at once and counts as read.
        if (got < block.size())
            break;
    }
    return std::feof(file.get()) && !std::ferror(file.get());
}
