#pragma once

#include "Collection/GDeviceIO.h"

#include <cstdint>
#include <deque>
#include <vector>

// A device connection over a scripted byte queue: reads take from the queue, writes go to a log, and
// faults come on demand.
class GSimulatedDevice : public GDeviceIO
{
public:
    explicit GSimulatedDevice(GPortRef* pPortRef, GStdObject* pParent = nullptr,
                              EStdObjectType eType = kStdObjectTypeDeviceIOUSBBenchlink);

    int64_t OSOpen(GPortRef* pPortRef) override;
    int64_t OSClose() override;
    int64_t OSBytesAvailable() override { return static_cast<int64_t>(m_Incoming.size()); }
    int64_t OSRead(void* pBuffer, uint64_t* pCount, uint64_t nTimeoutMs) override;
    int64_t OSWrite(void* pBuffer, uint64_t* pCount) override;
    int64_t OSClearIO() override;
    int64_t OSSetModeText(bool bText) override;
    int64_t OSExpectSubPackets(int16_t nCount) override;

    void Script(const std::vector<uint8_t>& vBytes)
    {
        m_Incoming.insert(m_Incoming.end(), vBytes.begin(), vBytes.end());
    }
    // All bytes written, in order.
    std::vector<uint8_t> Written() const;

    // Non-zero: OSOpen fails with it.
    int64_t m_nOpenResult = 0;
    int64_t m_nCloseResult = 0;
    // Non-zero: reads fail with it and take nothing.
    int64_t m_nReadError = 0;
    // Reads report 0 bytes without an error.
    bool m_bZeroByteReads = false;
    // Writes return -1, or report 0 bytes written without an error.
    bool m_bWriteErrors = false;
    bool m_bZeroByteWrites = false;
    // Non-zero: a write takes at most this many bytes.
    uint64_t m_nMaxBytesPerWrite = 0;

    int32_t m_nOpenCalls = 0;
    int32_t m_nClearCalls = 0;
    std::vector<bool> m_vTextModes;
    std::vector<int16_t> m_vSubPacketCounts;
    // The length offered to each OSWrite and the bytes it took.
    std::vector<uint64_t> m_vWriteLengths;
    std::vector<std::vector<uint8_t>> m_vWrites;

private:
    std::deque<uint8_t> m_Incoming;
};
