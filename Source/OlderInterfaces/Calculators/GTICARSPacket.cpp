/*
 * Builds and reads the packets of the direct-USB exchange on top of one byte vector. The New
 * makers let the constructor size and zero the packet, write their fields behind the header and
 * return a heap object the caller must delete. For received bytes, Assign or Append fills the
 * vector and a Decode method then takes it apart. The size field and the bytes held are separate
 * facts: the field may announce more than has arrived, so the decoders bound their reads by what
 * is there.
 */
#include "OlderInterfaces/Calculators/GTICARSPacket.h"

#include "Base/GUtils.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

void GTIFileObject::GetPathName(std::string* pText) const
{
    *pText += m_sFolder;
    if (!m_sFolder.empty())
        *pText += '\\';
    *pText += m_sName;
}

// The total counts the header, so a total of 20 leaves a size field of 14. Totals below 6 are
// raised to 6, which keeps the subtraction from wrapping and guarantees room for the command.
// Payload bytes a maker doesn't write go out as zero.
GTICARSPacket::GTICARSPacket(size_t nTotalSize, uint16_t nCommand) : m_vBytes(std::max(nTotalSize, kHeaderSize), 0)
{
    SetPayloadSize(static_cast<uint32_t>(m_vBytes.size() - kHeaderSize));
    LocalUShortToBigEndian(nCommand, m_vBytes.data() + 4);
}

// Unlike the constructor this may leave fewer bytes than a header; GetCommand then gives 0 and
// GetPayload null.
void GTICARSPacket::Reset(size_t nSize)
{
    m_vBytes.assign(nSize, 0);
}

void GTICARSPacket::Assign(const uint8_t* pBytes, size_t nLength)
{
    // Empty input keeps the old bytes instead of clearing them; Reset(0) is the way to empty a
    // packet.
    if (pBytes == nullptr || nLength == 0)
        return;
    m_vBytes.assign(pBytes, pBytes + nLength);
}

// The size field is left alone, so a packet gathered in pieces keeps the size it announced while
// PayloadBytesHeld grows towards it.
void GTICARSPacket::Append(const uint8_t* pBytes, size_t nLength)
{
    if (pBytes != nullptr)
        m_vBytes.insert(m_vBytes.end(), pBytes, pBytes + nLength);
}

// Changes the announced size only: the vector isn't resized, and with fewer than four bytes
// nothing happens.
void GTICARSPacket::SetPayloadSize(uint32_t nSize)
{
    if (m_vBytes.size() >= 4)
        LocalULongToBigEndian(nSize, m_vBytes.data());
}

uint16_t GTICARSPacket::GetCommand() const
{
    // 0 stands for a packet too short to have a command; no ECommand value is 0.
    return m_vBytes.size() >= kHeaderSize ? BigEndianUShortToLocal(m_vBytes.data() + 4) : 0;
}

uint32_t GTICARSPacket::GetPayloadSize() const
{
    return m_vBytes.size() >= 4 ? BigEndianULongToLocal(m_vBytes.data()) : 0;
}

// Null also for a bare header, so decoders that start here reject an empty payload. The pointer
// goes into the vector and is valid only until the bytes are next replaced or extended.
const uint8_t* GTICARSPacket::GetPayload() const
{
    return m_vBytes.size() > kHeaderSize ? m_vBytes.data() + kHeaderSize : nullptr;
}

// Shifting instead of copying memory gives the same order on every host: 0x00000102 is written as
// 00 00 01 02.
void GTICARSPacket::LocalULongToBigEndian(uint32_t nValue, uint8_t* pBytes)
{
    pBytes[0] = static_cast<uint8_t>(nValue >> 24);
    pBytes[1] = static_cast<uint8_t>(nValue >> 16);
    pBytes[2] = static_cast<uint8_t>(nValue >> 8);
    pBytes[3] = static_cast<uint8_t>(nValue);
}

void GTICARSPacket::LocalUShortToBigEndian(uint16_t nValue, uint8_t* pBytes)
{
    pBytes[0] = static_cast<uint8_t>(nValue >> 8);
    pBytes[1] = static_cast<uint8_t>(nValue);
}

uint32_t GTICARSPacket::BigEndianULongToLocal(const uint8_t* pBytes)
{
    // The bytes are widened before the shift because a plain byte is promoted to int, where 0x80
    // or more shifted by 24 would reach the sign bit.
    return (static_cast<uint32_t>(pBytes[0]) << 24) | (static_cast<uint32_t>(pBytes[1]) << 16) |
           (static_cast<uint32_t>(pBytes[2]) << 8) | pBytes[3];
}

uint16_t GTICARSPacket::BigEndianUShortToLocal(const uint8_t* pBytes)
{
    return static_cast<uint16_t>((pBytes[0] << 8) | pBytes[1]);
}

// For example, main\L1 becomes 04 m a i n 02 L 1 00, and an empty name is the single byte 00.
std::vector<uint8_t> GTICARSPacket::CStringToPNBuffer(const std::string& sName)
{
    std::vector<uint8_t> v;
    if (!sName.empty())
    {
        size_t nStart = 0;
        for (;;)
        {
            const size_t nEnd = sName.find('\\', nStart);
            std::string sSegment = sName.substr(nStart, nEnd == std::string::npos ? std::string::npos : nEnd - nStart);
            // The length has to fit one byte, so a longer segment is cut to 255 bytes.
            sSegment.resize(std::min<size_t>(sSegment.size(), 255));
            v.push_back(static_cast<uint8_t>(sSegment.size()));
            v.insert(v.end(), sSegment.begin(), sSegment.end());
            if (nEnd == std::string::npos)
                break;
            nStart = nEnd + 1;
        }
    }
    v.push_back(0);
    return v;
}

// Reverses CStringToPNBuffer. The caller's position moves only on success, while the name may hold
// the segments read before a failure.
bool GTICARSPacket::PNToCString(const uint8_t* pBytes, size_t nLength, size_t* pPosition, std::string* pName)
{
    pName->clear();
    size_t p = *pPosition;
    bool bFirst = true;
    for (;;)
    {
        if (p >= nLength)
            return false;
        const size_t nSegment = pBytes[p++];
        if (nSegment == 0)
            break;
        // The length byte comes from the data, so it is checked against the end before the segment
        // is touched.
        if (p + nSegment > nLength)
            return false;
        if (!bFirst)
            *pName += '\\';
        pName->append(reinterpret_cast<const char*>(pBytes + p), nSegment);
        p += nSegment;
        bFirst = false;
    }
    *pPosition = p;
    return true;
}

// Ten bytes of fields lie at payload offsets 0, 2, 4 and 6; the last four of the 14 payload bytes
// stay zero. DecodeGreetPacket asks for just the 16 bytes it reads.
GTICARSPacket* GTICARSPacket::NewGreetPacket(uint16_t nMode, uint16_t nMajor, uint16_t nMinor, uint32_t nValue)
{
    auto* p = new GTICARSPacket(20, kGreet);
    uint8_t* b = p->m_vBytes.data() + kHeaderSize;
    LocalUShortToBigEndian(nMode, b);
    LocalUShortToBigEndian(nMajor, b + 2);
    LocalUShortToBigEndian(nMinor, b + 4);
    LocalULongToBigEndian(nValue, b + 6);
    return p;
}

GTICARSPacket* GTICARSPacket::NewGreetResponsePacket(uint32_t nValue)
{
    auto* p = new GTICARSPacket(14, kGreetResponse);
    LocalULongToBigEndian(nValue, p->m_vBytes.data() + kHeaderSize);
    return p;
}

GTICARSPacket* GTICARSPacket::NewQueryPacket()
{
    auto* p = new GTICARSPacket(18, kQuery);
    // The last five values are the attribute IDs that DecodeQueryResponse stores.
    const uint16_t kIDs[] = {5, 1, 2, 3, 4, 11};
    for (size_t i = 0; i < 6; ++i)
        LocalUShortToBigEndian(kIDs[i], p->m_vBytes.data() + kHeaderSize + 2 * i);
    return p;
}

GTICARSPacket* GTICARSPacket::NewGetDirectoryPacket()
{
    // The total is the 6 header bytes plus the 15 of kBody. The two must change together, or the
    // copy would run past the vector.
    auto* p = new GTICARSPacket(21, kGetDirectory);
    const uint8_t kBody[] = {0x00, 0x00, 0x00, 0x02, 0x00, 0x01, 0x00, 0x02, 0x00, 0x01, 0x00, 0x01, 0x00, 0x01, 0x01};
    std::memcpy(p->m_vBytes.data() + kHeaderSize, kBody, sizeof kBody);
    return p;
}

// The payload is gathered first because its length depends on the names. Folder main and name L1
// take 6 and 4 bytes, the flag 1, the size 4 and the nine words 18: 33 bytes, a packet of 39.
GTICARSPacket* GTICARSPacket::NewGetPacket(const GTIFileObject& file, uint8_t nFlag, uint32_t nSize)
{
    std::vector<uint8_t> v = CStringToPNBuffer(file.m_sFolder);
    const std::vector<uint8_t> vName = CStringToPNBuffer(file.m_sName);
    v.insert(v.end(), vName.begin(), vName.end());
    v.push_back(nFlag);
    uint8_t b[4];
    // A size of 0 means the size from the directory entry.
    LocalULongToBigEndian(nSize == 0 ? file.m_nSize : nSize, b);
    v.insert(v.end(), b, b + 4);
    for (const uint16_t n : {uint16_t{2}, uint16_t{1}, uint16_t{2}, uint16_t{1}, uint16_t{17}, uint16_t{4},
                             file.m_nTypeWord1, file.m_nTypeWord2, uint16_t{0}})
    {
        LocalUShortToBigEndian(n, b);
        v.insert(v.end(), b, b + 2);
    }
    auto* p = new GTICARSPacket(kHeaderSize + v.size(), kGet);
    std::memcpy(p->m_vBytes.data() + kHeaderSize, v.data(), v.size());
    return p;
}

GTICARSPacket* GTICARSPacket::NewAckPacket(bool bFlag)
{
    auto* p = new GTICARSPacket(7, kAcknowledge);
    p->m_vBytes[kHeaderSize] = bFlag ? 1 : 0;
    return p;
}

GTICARSPacket* GTICARSPacket::NewWaitPacket(uint32_t nValue)
{
    auto* p = new GTICARSPacket(10, kWait);
    LocalULongToBigEndian(nValue, p->m_vBytes.data() + kHeaderSize);
    return p;
}

GTICARSPacket* GTICARSPacket::NewDonePacket()
{
    return new GTICARSPacket(6, kDone);
}

// The data starts at offset 8, behind the header and the two-byte code. With a null pointer and a
// length above 0 the space is still reserved and stays zero.
GTICARSPacket* GTICARSPacket::NewErrorPacket(uint16_t nCode, const uint8_t* pData, size_t nLength)
{
    auto* p = new GTICARSPacket(8 + nLength, kError);
    LocalUShortToBigEndian(nCode, p->m_vBytes.data() + kHeaderSize);
    if (pData != nullptr && nLength > 0)
        std::memcpy(p->m_vBytes.data() + 8, pData, nLength);
    return p;
}

bool GTICARSPacket::DecodeGreetPacket(uint16_t* pMode, uint16_t* pMajor, uint16_t* pMinor, uint32_t* pValue) const
{
    // Tests the bytes held, not the size field; the outputs are untouched on failure.
    if (m_vBytes.size() < 16)
        return false;
    const uint8_t* b = m_vBytes.data() + kHeaderSize;
    *pMode = BigEndianUShortToLocal(b);
    *pMajor = BigEndianUShortToLocal(b + 2);
    *pMinor = BigEndianUShortToLocal(b + 4);
    *pValue = BigEndianULongToLocal(b + 6);
    return true;
}

bool GTICARSPacket::DecodeGreetResponse(uint32_t* pValue) const
{
    if (m_vBytes.size() < kHeaderSize + 4)
        return false;
    *pValue = BigEndianULongToLocal(m_vBytes.data() + kHeaderSize);
    return true;
}

bool GTICARSPacket::DecodeAckPacket() const
{
    return m_vBytes.size() > kHeaderSize && m_vBytes[kHeaderSize] == 1;
}

// The payload is a 16-bit count, then per entry an ID, a flag byte, a 16-bit length and the value.
// 00 01, 00 01, 00, 00 04, 00 00 00 23 is one entry that sets m_nAttribute1 to 0x23.
bool GTICARSPacket::DecodeQueryResponse(GTIQueryObject* pQuery) const
{
    const uint8_t* b = GetPayload();
    // The size field is the calculator's word: a size beyond the bytes held is a damaged packet.
    const size_t n = GetPayloadSize();
    // Once n is known to lie within the bytes held, the checks against n below protect the buffer
    // too.
    if (b == nullptr || n < 2 || n > PayloadBytesHeld())
        return false;
    const size_t nCount = BigEndianUShortToLocal(b);
    size_t p = 2;
    for (size_t i = 0; i < nCount; ++i)
    {
        if (p + 3 > n)
            return false;
        const uint16_t nID = BigEndianUShortToLocal(b + p);
        const uint8_t nFlag = b[p + 2];
        p += 3;
        // An entry with a nonzero flag ends here, with no length or value after it.
        if (nFlag != 0)
            continue;
        if (p + 2 > n)
            return false;
        const size_t L = BigEndianUShortToLocal(b + p);
        p += 2;
        if (p + L > n)
            return false;
        const uint8_t* v = b + p;
        switch (nID)
        {
        case 1:
            // A value too short for its field is passed over and the field keeps what it had.
            if (L >= 4)
                pQuery->m_nAttribute1 = BigEndianULongToLocal(v);
            break;
        case 2:
            pQuery->m_sAttribute2.assign(reinterpret_cast<const char*>(v), L);
            break;
        case 3:
            pQuery->m_sAttribute3.assign(reinterpret_cast<const char*>(v), L);
            break;
        case 4:
            if (L >= 2)
                pQuery->m_nAttribute4 = BigEndianUShortToLocal(v);
            break;
        case 11:
            if (L >= 4)
                pQuery->m_nAttribute11 = BigEndianULongToLocal(v);
            break;
        default:
            std::printf("Got device attribute ID I did not request: %04X\n", nID);
            break;
        }
        // Moves by the announced length, not by the bytes used, so unknown IDs and longer values
        // don't shift the next entry.
        p += L;
    }
    return true;
}

bool GTICARSPacket::DecodeDirectoryData(GTIFileObject* pFile) const
{
    const uint8_t* b = GetPayload();
    const size_t n = GetPayloadSize();
    if (b == nullptr || n > PayloadBytesHeld())
        return false;
    size_t p = 0;
    // Both calls share p: the name starts where the folder ended, so the folder must be read
    // first.
    if (!PNToCString(b, n, &p, &pFile->m_sFolder) || !PNToCString(b, n, &p, &pFile->m_sName) || p + 2 > n)
        return false;
    const size_t nCount = BigEndianUShortToLocal(b + p);
    p += 2;
    for (size_t i = 0; i < nCount; ++i)
    {
        if (p + 5 > n)
            return false;
        const uint16_t nID = BigEndianUShortToLocal(b + p);
        const uint8_t nFlag = b[p + 2];
        // Here the length is present whatever the flag says, unlike in a query response, so the
        // entry head is 5 bytes.
        const size_t L = BigEndianUShortToLocal(b + p + 3);
        p += 5;
        if (p + L > n)
            return false;
        if (nFlag == 0)
        {
            if (nID == 1 && L >= 4)
                pFile->m_nSize = BigEndianULongToLocal(b + p);
            else if (nID == 2 && L >= 4)
            {
                // The four bytes F0 07 00 01 give the words 0xF007 and 1, the pair GTICARSSource
                // reads as a list.
                pFile->m_nTypeWord1 = BigEndianUShortToLocal(b + p);
                pFile->m_nTypeWord2 = BigEndianUShortToLocal(b + p + 2);
            }
            else if (nID != 1 && nID != 2)
                std::printf("GTICARSPacket::DecodeDirectoryData did not request attribute 0x%x\n", nID);
        }
        p += L;
    }
    return true;
}

bool GTICARSPacket::DecodeWaitPacket(uint32_t* pValue) const
{
    // A wait packet has the same shape as a greet response: one 32-bit value at the start of the
    // payload.
    return DecodeGreetResponse(pValue);
}

bool GTICARSPacket::DecodeErrorPacket(uint16_t* pCode) const
{
    if (m_vBytes.size() < kHeaderSize + 2)
        return false;
    *pCode = BigEndianUShortToLocal(m_vBytes.data() + kHeaderSize);
    return true;
}

const uint8_t* GTICARSPacket::GetErrorData(size_t* pLength) const
{
    // The smaller of the announced and the held size counts, less the two code bytes. A size field
    // of 5 with 5 bytes held gives 3 bytes of data; 2 or less gives null and length 0.
    const size_t nHeld = std::min<size_t>(GetPayloadSize(), PayloadBytesHeld());
    *pLength = nHeld > 2 ? nHeld - 2 : 0;
    return *pLength > 0 ? m_vBytes.data() + 8 : nullptr;
}
