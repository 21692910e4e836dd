#pragma once

#include "Collection/ZIDIInputStream.h"

#include <cstdint>

// Cuts the simulated interface's records out of its byte stream: a record is the sync byte, the index it
// expects next and one float per channel. Anything else is skipped a byte at a time until a record fits
// again; the bytes skipped since the last good record tell a babbling device.
class ZIDISimulatedInputStream : public ZIDIInputStream
{
public:
    ZIDISimulatedInputStream(ZIDISource* pSource, std::size_t nChannels);

    // A new run expects index 0 again; emptying the buffer keeps the index expected.
    void StartCollection() override;
    uint64_t CountBlocks() override;
    // The row: the record's index, then one value per channel.
    void ProcessNextRecord(std::vector<double>* pvRow) override;

    uint64_t GetSkippedSinceGoodRecord() const { return m_nSkippedSinceGood; }
    uint64_t GetSkippedTotal() const { return m_nSkippedTotal; }

private:
    bool IsRecordAt(const unsigned char* p, uint64_t nIndex) const;

    std::size_t m_nChannels;
    uint64_t m_nRecordSize;
    uint64_t m_nNextIndex = 0;
    uint64_t m_nSkippedSinceGood = 0;
    uint64_t m_nSkippedTotal = 0;
};
