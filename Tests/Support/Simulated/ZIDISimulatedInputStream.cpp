/*
 * Finds records by their content: CountBlocks drops leading bytes until the sync byte and the
 * expected index line up, then counts the records that follow on. ProcessNextRecord takes one off
 * and moves the expected index on; it checks nothing itself, so it may be called only for records
 * already counted.
 */
#include "Support/Simulated/ZIDISimulatedInputStream.h"

#include "Support/Simulated/GSimulatedSamplingDevice.h"

#include <bit>

namespace
{
uint32_t Read32(const unsigned char* p)
{
    return (static_cast<uint32_t>(p[0]) << 24) | (static_cast<uint32_t>(p[1]) << 16) |
           (static_cast<uint32_t>(p[2]) << 8) | static_cast<uint32_t>(p[3]);
}
} // namespace

ZIDISimulatedInputStream::ZIDISimulatedInputStream(ZIDISource* pSource, std::size_t nChannels)
    : ZIDIInputStream(pSource), m_nChannels(nChannels),
      m_nRecordSize(GSimulatedSamplingDevice::RecordSize(nChannels))
{
}

// The total of skipped bytes is left alone and adds up over runs.
void ZIDISimulatedInputStream::StartCollection()
{
    m_nNextIndex = 0;
    m_nSkippedSinceGood = 0;
}

bool ZIDISimulatedInputStream::IsRecordAt(const unsigned char* p, uint64_t nIndex) const
{
    // The index is compared in 32 bits, as the record carries it.
    return p[0] == GSimulatedSamplingDevice::kSyncByte && Read32(p + 1) == static_cast<uint32_t>(nIndex);
}

uint64_t ZIDISimulatedInputStream::CountBlocks()
{
    // Skip to the first record that carries the index expected next.
    while (m_nLength >= m_nRecordSize && !IsRecordAt(StartOfDataPointer(), m_nNextIndex))
    {
        ++m_nStart;
        --m_nLength;
        ++m_nSkippedSinceGood;
        ++m_nSkippedTotal;
    }
    // A tail too short for a record is dropped whole unless it begins with the sync byte; then it
    // may be a record still arriving.
    if (m_nLength > 0 && m_nLength < m_nRecordSize &&
        StartOfDataPointer()[0] != GSimulatedSamplingDevice::kSyncByte)
    {
        m_nSkippedSinceGood += m_nLength;
        m_nSkippedTotal += m_nLength;
        Reset();
        return 0;
    }
    uint64_t nBlocks = 0;
    const unsigned char* p = StartOfDataPointer();
    // With index 5 expected, buffered records 5, 6 and 8 count as two.
    while ((nBlocks + 1) * m_nRecordSize <= m_nLength &&
           IsRecordAt(p + nBlocks * m_nRecordSize, m_nNextIndex + nBlocks))
        ++nBlocks;
    return nBlocks;
}

void ZIDISimulatedInputStream::ProcessNextRecord(std::vector<double>* pvRow)
{
    const unsigned char* p = StartOfDataPointer();
    pvRow->push_back(static_cast<double>(Read32(p + 1)));
    for (std::size_t i = 0; i < m_nChannels; ++i)
        pvRow->push_back(static_cast<double>(std::bit_cast<float>(Read32(p + 5 + 4 * i))));
    ++m_nNextIndex;
    m_nSkippedSinceGood = 0;
    SetStartOfDataPointer(p + m_nRecordSize, 1);
}
