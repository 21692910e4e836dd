#include "FileFormat/GQBXStreambuf.h"

#include "Base/GUtils.h"

#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace
{
constexpr const char* kSourceFile = "Source/GQBXStream";
constexpr unsigned char kUTF8Mark[3] = {0xEF, 0xBB, 0xBF};

// Output is always UTF-8 and the encoder keeps no state of its own, so all buffers share one.
const GCodecvtUTF8& SharedEncoder()
{
    static const GCodecvtUTF8 encoder;
    return encoder;
}
// Widens the ASCII bytes from the start, up to the first byte that is not; returns how many there were.
// The output has room for all the bytes.
size_t WidenASCII(const char* pFrom, const char* pEnd, wchar_t* pOut)
{
    const char* p = pFrom;
#if defined(__SSE2__)
    static_assert(sizeof(wchar_t) == 4, "four characters to a vector");
    const __m128i vZero = _mm_setzero_si128();
    while (pEnd - p >= 16)
    {
        const __m128i vBytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        if (_mm_movemask_epi8(vBytes) != 0)
            break;
        const __m128i vLow = _mm_unpacklo_epi8(vBytes, vZero);
        const __m128i vHigh = _mm_unpackhi_epi8(vBytes, vZero);
        auto* pTo = reinterpret_cast<__m128i*>(pOut + (p - pFrom));
        _mm_storeu_si128(pTo, _mm_unpacklo_epi16(vLow, vZero));
        _mm_storeu_si128(pTo + 1, _mm_unpackhi_epi16(vLow, vZero));
        _mm_storeu_si128(pTo + 2, _mm_unpacklo_epi16(vHigh, vZero));
        _mm_storeu_si128(pTo + 3, _mm_unpackhi_epi16(vHigh, vZero));
        p += 16;
    }
#endif
    for (; p < pEnd && static_cast<unsigned char>(*p) < 0x80; ++p)
        pOut[p - pFrom] = static_cast<wchar_t>(*p);
    return static_cast<size_t>(p - pFrom);
}
} // namespace

GQBXStreambuf::GQBXStreambuf()
{
    Init();
}

GQBXStreambuf::GQBXStreambuf(const cppstring& sPath, std::ios_base::openmode nMode)
{
    Init();
    open(sPath, nMode);
}

GQBXStreambuf::GQBXStreambuf(const char* pPath, std::ios_base::openmode nMode)
{
    Init();
    open(pPath, nMode);
}

GQBXStreambuf::~GQBXStreambuf()
{
    close();
    FreeBuffers();
}

void GQBXStreambuf::FreeBuffers()
{
    delete[] m_pWideBuffer;
    m_pWideBuffer = nullptr;
    delete[] m_pByteBuffer;
    m_pByteBuffer = nullptr;
}

void GQBXStreambuf::Init()
{
    FreeBuffers();
    m_nWideBufferLength = kWideBufferLength;
    m_pWideBuffer = new wchar_t[kWideBufferLength]();
    m_nByteBufferLength = kByteBufferLength;
    m_pByteBuffer = new char[kByteBufferLength]();
    m_nEncoding = kEncodingUTF8;
    m_bCompress = false;
    m_bFlushToFile = false;
    m_State = std::mbstate_t{};
    SetMarkState(1);
    m_nPendingStart = 0;
    m_nPendingBytes = 0;
    m_nReplacedCount = 0;
    m_bReadError = false;
    EmptyAreas();
}

void GQBXStreambuf::EmptyAreas()
{
    setg(m_pWideBuffer, m_pWideBuffer, m_pWideBuffer);
    setp(m_pWideBuffer, m_pWideBuffer);
}

bool GQBXStreambuf::is_open() const
{
    return const_cast<gzstream&>(m_ByteStream).rdbuf()->is_open();
}

bool GQBXStreambuf::open(const cppstring& sPath, std::ios_base::openmode nMode)
{
    m_ByteStream.open(sPath, nMode, m_bCompress);
    EmptyAreas();
    m_nPendingStart = 0;
    m_nPendingBytes = 0;
    m_nReplacedCount = 0;
    m_bReadError = false;
    return is_open();
}

bool GQBXStreambuf::open(const char* pPath, std::ios_base::openmode nMode)
{
    m_ByteStream.open(pPath, nMode, false);
    setg(m_pWideBuffer, m_pWideBuffer, m_pWideBuffer);
    m_nPendingStart = 0;
    m_nPendingBytes = 0;
    m_nReplacedCount = 0;
    m_bReadError = false;
    return is_open();
}

bool GQBXStreambuf::open_descriptor(int nDescriptor)
{
    m_ByteStream.open_descriptor(nDescriptor, m_bCompress);
    EmptyAreas();
    m_nPendingStart = 0;
    m_nPendingBytes = 0;
    m_nReplacedCount = 0;
    m_bReadError = false;
    return is_open();
}

int GQBXStreambuf::close()
{
    if (!is_open())
        return 0;
    m_ByteStream.close();
    if (!m_ByteStream.fail())
        return 0;
    MarkBad();
    return -1;
}

void GQBXStreambuf::MarkBad()
{
    m_ByteStream.setstate(std::ios_base::badbit);
    if (m_pOwner != nullptr)
        m_pOwner->setstate(std::ios_base::badbit);
}

void GQBXStreambuf::FillBytes()
{
    if (m_nPendingStart > 0 && m_nPendingBytes > 0)
        std::memmove(m_pByteBuffer, m_pByteBuffer + m_nPendingStart, static_cast<size_t>(m_nPendingBytes));
    m_nPendingStart = 0;
    m_nPendingBytes += static_cast<int>(
        m_ByteStream.rdbuf()->sgetn(m_pByteBuffer + m_nPendingBytes, m_nByteBufferLength - m_nPendingBytes));
    if (m_ByteStream.rdbuf()->had_read_error())
        m_bReadError = true;
}

GQBXStreambuf::int_type GQBXStreambuf::underflow()
{
    if (gptr() < egptr())
        return traits_type::to_int_type(*gptr());
    if (!is_open())
        return traits_type::eof();

    wchar_t* const pWideEnd = m_pWideBuffer + m_nWideBufferLength;
    wchar_t* pOut = m_pWideBuffer;
    while (pWideEnd - pOut >= kBlockChars)
    {
        const bool bFirst = pOut == m_pWideBuffer;
        if (m_nPendingBytes < kBlockBytes)
            FillBytes();
        const int nBytes = m_nPendingBytes < kBlockBytes ? m_nPendingBytes : kBlockBytes;
        if (nBytes == 0)
            break;
        const bool bAtEnd = nBytes < kBlockBytes;
        const char* const pBlock = m_pByteBuffer + m_nPendingStart;
        const char* const pBlockEnd = pBlock + nBytes;

        if (!bFirst)
        {
            // Blocks after the first only while they read the same in every encoding.
            if (WidenASCII(pBlock, pBlockEnd, pOut) < static_cast<size_t>(nBytes))
                break;
            pOut += nBytes;
            m_nPendingStart += nBytes;
            m_nPendingBytes -= nBytes;
            if (bAtEnd)
                break;
            continue;
        }

        const char* pStart = pBlock;
        if (GetMarkState() == 0)
        {
            if (nBytes >= 3 && std::memcmp(pBlock, kUTF8Mark, 3) == 0)
            {
                m_nEncoding = kEncodingUTF8;
                pStart += 3;
            }
            SetMarkState(1);
        }

        m_Converter.SetMode(m_nEncoding);
        const char* pNext = pStart;
        // Plain ASCII is the same character in every encoding; the converter takes over at the first
        // byte that is not.
        const size_t nASCII = WidenASCII(pNext, pBlockEnd, pOut);
        pNext += nASCII;
        pOut += nASCII;
        size_t nReplaced = 0;
        if (pNext < pBlockEnd)
        {
            const char* pFrom = pNext;
            wchar_t* pTo = pOut;
            nReplaced = m_Converter.DecodeReplacing(m_State, pFrom, pBlockEnd, pNext, pTo,
                                                    m_pWideBuffer + kBlockChars, pOut, bAtEnd);
        }
        if (nReplaced > 0 && m_nReplacedCount == 0)
            GUtils::Trace(L"BAD conversion: undecodable bytes read as U+FFFD, reading goes on", kSourceFile,
                          "GQBXStreambuf::underflow", __LINE__);
        m_nReplacedCount += nReplaced;

        // What was not consumed (a sequence cut off by the block's end) starts the next block.
        const int nConsumed = static_cast<int>(pNext - pBlock);
        m_nPendingStart += nConsumed;
        m_nPendingBytes -= nConsumed;
        if (bAtEnd)
            break;
    }
    if (pOut == m_pWideBuffer)
    {
        // The reader has everything from before the damage; only now does the stream turn bad, so that
        // no reader that checks the stream's state loses characters already decoded.
        if (m_bReadError)
            MarkBad();
        return traits_type::eof();
    }
    setg(m_pWideBuffer, m_pWideBuffer, pOut);
    return traits_type::to_int_type(*gptr());
}

GQBXStreambuf::int_type GQBXStreambuf::overflow(int_type c)
{
    if (traits_type::eq_int_type(c, traits_type::eof()) || !is_open())
        return traits_type::eof();

    wchar_t cChar = traits_type::to_char_type(c);
    if (cChar < 0)
    {
        // Not a code point: written as the replacement character rather than failing the whole text.
        cChar = GCodecvtUTF8::kReplacementChar;
        ++m_nReplacedCount;
    }
    gzstreambuf* pBytes = m_ByteStream.rdbuf();
    // ASCII is its own UTF-8 byte (and U+0000 writes nothing), unless a byte-order mark is still due.
    if (cChar >= 0 && cChar < 0x80 && GetMarkState() != 0)
    {
        if (cChar != 0 && std::char_traits<char>::eq_int_type(pBytes->sputc(static_cast<char>(cChar)),
                                                              std::char_traits<char>::eof()))
        {
            m_ByteStream.setstate(std::ios_base::failbit);
            return traits_type::eof();
        }
        return c;
    }
    // Room for a byte-order mark (a cleared state asks for one) and the longest sequence.
    char bytes[12] = {};
    const wchar_t* pFromNext = nullptr;
    char* pToNext = nullptr;
    SharedEncoder().out(m_State, &cChar, &cChar + 1, pFromNext, bytes, bytes + sizeof(bytes) - 1, pToNext);

    for (const char* p = bytes; p < pToNext && *p != 0; ++p)
    {
        if (std::char_traits<char>::eq_int_type(pBytes->sputc(*p), std::char_traits<char>::eof()))
        {
            m_ByteStream.setstate(std::ios_base::failbit);
            return traits_type::eof();
        }
    }
    return c;
}

int GQBXStreambuf::sync()
{
    // Characters go to the byte layer as they are written: only the way on to the file is left.
    if (!m_bFlushToFile || !is_open())
        return 0;
    return m_ByteStream.rdbuf()->flush_to_file() ? 0 : -1;
}

std::streamsize GQBXStreambuf::xsputn(const char_type* pChars, std::streamsize nCount)
{
    std::streamsize nDone = 0;
    while (nDone < nCount &&
           !traits_type::eq_int_type(GQBXStreambuf::overflow(traits_type::to_int_type(pChars[nDone])),
                                     traits_type::eof()))
        ++nDone;
    return nDone;
}
