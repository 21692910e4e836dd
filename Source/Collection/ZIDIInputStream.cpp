/*
 * Holds the bytes a device sends in one fixed buffer until they can be handed on as rows.
 * AppendAvailableBytes reads what the source has waiting, stores it behind the data already held,
 * passes it through FilterInput and recounts the blocks. ProcessAllCompleteBlocksAsRows then calls
 * ProcessNextRecord until AvailableBlocks answers 0. A derived stream reports what it has used
 * through SetStartOfDataPointer, which moves the start of the data forward. The data in use is
 * m_nLength bytes from m_nStart, and CompactBuffer slides it to the front when room runs out.
 */
#include "Collection/ZIDIInputStream.h"

#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Collection/ZIDISource.h"

#include <cstring>

ZIDIInputStream::ZIDIInputStream() : m_Buffer(kCapacity, 0)
{
}

// The source is borrowed: the stream never deletes it, so it must live as long as the stream is
// used.
ZIDIInputStream::ZIDIInputStream(ZIDISource* pSource) : m_pSource(pSource), m_Buffer(kCapacity, 0)
{
}

ZIDIInputStream::~ZIDIInputStream() = default;

void ZIDIInputStream::SetProbeConverters(const std::vector<ZIDISensor*>&)
{
}

int64_t ZIDIInputStream::AppendAvailableBytes()
{
    if (m_pSource == nullptr)
        return 0;
    const int64_t nAvailable = m_pSource->RUDRawBytesAvailable();
    if (nAvailable <= 0)
        return 0;
    uint64_t nCount = static_cast<uint64_t>(nAvailable);
    // Space behind the data shrinks as blocks are consumed from the front. With a start of 49000
    // and a length of 500, 499 bytes are free; after compacting, 49499 are. What still does not
    // fit stays with the source for a later call.
    if (nCount > AvailableSpaceInBuffer())
    {
        CompactBuffer();
        if (nCount > m_nCapacity - m_nLength - 1)
            nCount = m_nCapacity - m_nLength - 1;
        if (nCount == 0)
            return 0;
    }
    const uint64_t nSpace = AvailableSpaceInBuffer();
    unsigned long nRead = static_cast<unsigned long>(nCount);
    const int64_t nStatus = m_pSource->RUDRawBytesFromInterface(
        SaveAtPointer(), &nRead, static_cast<unsigned long>(nSpace), m_nReadTimeoutMs);
    if (nStatus == -1)
    {
        GUtils::Trace(L"Read error; the buffer keeps its data", __FILE__, __func__, __LINE__);
        return -1;
    }
    // The reported count is capped at the space offered, so the filter cannot run past the buffer.
    const uint64_t nKept =
        FilterInput(reinterpret_cast<char*>(SaveAtPointer()), std::min<uint64_t>(nRead, nSpace));
    if (nKept != 0)
    {
        m_nLength += nKept;
        // AvailableSpaceInBuffer holds one byte back for this terminator, so the index stays
        // inside the buffer even when it is full.
        m_Buffer[m_nStart + m_nLength] = 0;
    }
    // The count covers the stored data, not just the new bytes, because a block may arrive split
    // over two reads.
    m_nBlocks = CountBlocks();
    return nStatus;
}

uint64_t ZIDIInputStream::AvailableBlocks()
{
    return m_nBlocks;
}

void ZIDIInputStream::ProcessNextRecord(std::vector<double>*)
{
    GUtils::AssertPreamble(false, __FILE__, __func__, __LINE__, L"The stream turns no record into a row");
}

uint64_t ZIDIInputStream::ProcessAllCompleteBlocksAsRows(std::vector<std::vector<double>>* pvRows)
{
    if (pvRows == nullptr)
        return 0;
    pvRows->clear();
    // The loop ends only because ProcessNextRecord lowers the block count; an override that
    // consumes nothing would keep it running forever.
    while (AvailableBlocks() != 0)
    {
        std::vector<double> vRow;
        ProcessNextRecord(&vRow);
        pvRows->push_back(std::move(vRow));
    }
    return pvRows->size();
}

void ZIDIInputStream::StartCollection()
{
}

void ZIDIInputStream::Reset()
{
    m_Buffer[0] = 0;
    m_nBlocks = 0;
    m_nStart = 0;
    m_nLength = 0;
}

void ZIDIInputStream::ResetFilter()
{
}

uint64_t ZIDIInputStream::CountBlocks()
{
    GUtils::AssertPreamble(false, __FILE__, __func__, __LINE__, L"The stream counts no blocks");
    return 0;
}

uint64_t ZIDIInputStream::FilterInput(char*, uint64_t nCount)
{
    return nCount;
}

void ZIDIInputStream::SendCommand(const std::string& sCommand)
{
    if (m_pSource != nullptr)
        m_pSource->RUDCommandToInterface(sCommand, 0);
}

void ZIDIInputStream::SetStartOfDataPointer(const unsigned char* pPosition, uint64_t nBlocksConsumed)
{
    // A caller that claims more blocks than were counted is out of step with the buffer, so
    // everything is dropped.
    if (nBlocksConsumed > m_nBlocks)
    {
        Reset();
        return;
    }
    m_nBlocks -= nBlocksConsumed;
    const uint64_t nOffset = static_cast<uint64_t>(pPosition - m_Buffer.data());
    const uint64_t nEnd = m_nStart + m_nLength;
    // A position at or past the end leaves no data, and the Reset below then returns the start to
    // 0.
    m_nLength = nOffset < nEnd ? nEnd - nOffset : 0;
    m_nStart = nOffset;
    if (m_nLength == 0)
        Reset();
}

void ZIDIInputStream::CompactBuffer()
{
    if (m_nStart == 0)
        return;
    // The old and new ranges may overlap, which memmove allows and memcpy does not.
    std::memmove(m_Buffer.data(), m_Buffer.data() + m_nStart, m_nLength);
    m_nStart = 0;
    m_Buffer[m_nLength] = 0;
}

bool ZIDIInputStream::BufferIsAllAscII(const unsigned char* pBytes, uint64_t nCount)
{
    for (uint64_t i = 0; i < nCount; ++i)
    {
        const unsigned char c = pBytes[i];
        if (c != '\n' && c != '\r' && (c < 32 || c > 127))
            return false;
    }
    return true;
}

void ZIDIInputStream::DebugLogAllBufferData(const cppstring& sLabel)
{
    DebugLogData(sLabel, StartOfDataPointer(), m_nLength);
}

void ZIDIInputStream::DebugLogData(const cppstring& sLabel, const unsigned char* pBytes, uint64_t nCount)
{
    auto number = [](uint64_t n) { return GTextUtils::LongToCPPString(static_cast<int64_t>(n)); };
    GUtils::Trace(sLabel + L" Bytes:" + number(nCount) + L" [ Total In Buffer:" + number(m_nLength) + L"]");
    bool bText = true;
    for (uint64_t i = 0; i < nCount && bText; ++i)
        bText = pBytes[i] == '\n' || pBytes[i] == '\r' || (pBytes[i] >= 32 && pBytes[i] < 128);
    if (nCount == 0 || bText)
    {
        cppstring sText;
        for (uint64_t i = 0; i < nCount && pBytes[i] != 0; ++i)
            sText += static_cast<wchar_t>(pBytes[i]);
        GUtils::Trace(L"As Text: " + sText);
        return;
    }
    // For bytes inside the stream's own buffer the dump also shows their buffer offset; for other
    // memory the offset counts from 0.
    const uint64_t nBase = pBytes >= m_Buffer.data() && pBytes < m_Buffer.data() + m_Buffer.size()
                               ? static_cast<uint64_t>(pBytes - m_Buffer.data())
                               : 0;
    cppstring sLine;
    for (uint64_t i = 0; i < nCount; ++i)
    {
        if (i % 16 == 0)
        {
            if (!sLine.empty())
                GUtils::Trace(sLine);
            sLine = L"[" + number(nBase + i) + L"][" + number(i) + L"]";
        }
        sLine += number(pBytes[i]) + L" ";
    }
    sLine += L" [" + number(nBase + nCount) + L"\n";
    GUtils::Trace(sLine);
}
