#include "FileFormat/GQBXStreambuf.h"

#include "Base/GUtils.h"

#include <cstring>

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
// How many bytes from the start are ASCII, looked at eight at a time.
size_t LengthOfASCII(const char* pFrom, const char* pEnd)
{
    const char* p = pFrom;
    constexpr uint64_t kHighBits = 0x8080808080808080ULL;
    while (pEnd - p >= 8)
    {
        uint64_t nWord = 0;
        std::memcpy(&nWord, p, sizeof(nWord));
        if (nWord & kHighBits)
            break;
        p += 8;
    }
    while (p < pEnd && static_cast<unsigned char>(*p) < 0x80)
        ++p;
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
    m_State = std::mbstate_t{};
    SetMarkState(1);
    m_nCarriedBytes = 0;
    m_nReplacedCount = 0;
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
    m_nCarriedBytes = 0;
    m_nReplacedCount = 0;
    return is_open();
}

bool GQBXStreambuf::open(const char* pPath, std::ios_base::openmode nMode)
{
    m_ByteStream.open(pPath, nMode, false);
    setg(m_pWideBuffer, m_pWideBuffer, m_pWideBuffer);
    m_nCarriedBytes = 0;
    m_nReplacedCount = 0;
    return is_open();
}

int GQBXStreambuf::close()
{
    if (is_open())
        m_ByteStream.close();
    return 0;
}

GQBXStreambuf::int_type GQBXStreambuf::underflow()
{
    if (gptr() < egptr())
        return traits_type::to_int_type(*gptr());
    if (!is_open())
        return traits_type::eof();

    gzstreambuf* pBytes = m_ByteStream.rdbuf();
    const int nMaxBytes = m_nByteBufferLength - 1;
    for (;;)
    {
        // The cut-off sequence of the last block starts this one.
        int nBytes = m_nCarriedBytes;
        // A short count means the byte stream has ended.
        nBytes += static_cast<int>(pBytes->sgetn(m_pByteBuffer + nBytes, nMaxBytes - nBytes));
        const bool bAtEnd = nBytes < nMaxBytes;
        m_nCarriedBytes = 0;
        if (nBytes == 0)
            return traits_type::eof();

        const char* pStart = m_pByteBuffer;
        if (GetMarkState() == 0)
        {
            if (nBytes >= 3 && std::memcmp(m_pByteBuffer, kUTF8Mark, 3) == 0)
            {
                m_nEncoding = kEncodingUTF8;
                pStart += 3;
            }
            SetMarkState(1);
        }

        m_Converter.SetMode(m_nEncoding);
        const char* pNext = pStart;
        const char* const pBytesEnd = m_pByteBuffer + nBytes;
        wchar_t* pOut = m_pWideBuffer;
        // Plain ASCII is the same character in every encoding; the converter takes over at the first
        // byte that is not.
        const size_t nASCII = LengthOfASCII(pNext, pBytesEnd);
        for (size_t i = 0; i < nASCII; ++i)
            pOut[i] = static_cast<wchar_t>(pNext[i]);
        pNext += nASCII;
        pOut += nASCII;
        size_t nReplaced = 0;
        if (pNext < pBytesEnd)
        {
            const char* pFrom = pNext;
            wchar_t* pTo = pOut;
            nReplaced = m_Converter.DecodeReplacing(m_State, pFrom, pBytesEnd, pNext, pTo,
                                                    m_pWideBuffer + m_nWideBufferLength, pOut, bAtEnd);
        }
        if (nReplaced > 0 && m_nReplacedCount == 0)
            GUtils::Trace(L"BAD conversion: undecodable bytes read as U+FFFD, reading goes on", kSourceFile,
                          "GQBXStreambuf::underflow", __LINE__);
        m_nReplacedCount += nReplaced;

        // Keep what was not consumed (a sequence cut off by the block's end) for the next block.
        const int nLeft = static_cast<int>((m_pByteBuffer + nBytes) - pNext);
        if (nLeft > 0)
            std::memmove(m_pByteBuffer, pNext, static_cast<size_t>(nLeft));
        m_nCarriedBytes = nLeft;

        if (pOut > m_pWideBuffer)
        {
            setg(m_pWideBuffer, m_pWideBuffer, pOut);
            return traits_type::to_int_type(*gptr());
        }
        if (bAtEnd)
            return traits_type::eof();
    }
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
