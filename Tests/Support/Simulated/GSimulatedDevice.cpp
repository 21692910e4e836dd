/*
 * Backs a device connection with a byte queue and logs: reads drain the scripted bytes, writes are
 * recorded, and the public fields choose faults and hold the counts.
 */
#include "Support/Simulated/GSimulatedDevice.h"

#include <algorithm>

GSimulatedDevice::GSimulatedDevice(GPortRef* pPortRef, GStdObject* pParent, EStdObjectType eType)
    : GDeviceIO(eType, pParent, pPortRef)
{
}

int64_t GSimulatedDevice::OSOpen(GPortRef* /*pPortRef*/)
{
    ++m_nOpenCalls;
    return m_nOpenResult;
}

int64_t GSimulatedDevice::OSClose()
{
    return m_nCloseResult;
}

int64_t GSimulatedDevice::OSRead(void* pBuffer, uint64_t* pCount, uint64_t /*nTimeoutMs*/)
{
    if (m_nReadError != 0)
    {
        *pCount = 0;
        return m_nReadError;
    }
    // Asking for 10 bytes with 4 queued returns 4 at once without an error; the timeout plays no
    // part.
    const uint64_t nTaken = m_bZeroByteReads ? 0 : std::min<uint64_t>(*pCount, m_Incoming.size());
    auto* pBytes = static_cast<uint8_t*>(pBuffer);
    for (uint64_t i = 0; i < nTaken; ++i)
    {
        pBytes[i] = m_Incoming.front();
        m_Incoming.pop_front();
    }
    *pCount = nTaken;
    return 0;
}

int64_t GSimulatedDevice::OSWrite(void* pBuffer, uint64_t* pCount)
{
    // Logged before the fault check, so a failed write adds a length but no entry in m_vWrites.
    m_vWriteLengths.push_back(*pCount);
    if (m_bWriteErrors)
        return -1;
    uint64_t nTaken = m_bZeroByteWrites ? 0 : *pCount;
    // With a limit of 8, a 20-byte write reports 8, and the caller has to offer the other 12
    // again.
    if (m_nMaxBytesPerWrite != 0)
        nTaken = std::min(nTaken, m_nMaxBytesPerWrite);
    const auto* pBytes = static_cast<const uint8_t*>(pBuffer);
    m_vWrites.emplace_back(pBytes, pBytes + nTaken);
    *pCount = nTaken;
    return 0;
}

int64_t GSimulatedDevice::OSClearIO()
{
    ++m_nClearCalls;
    // Scripted bytes not yet read are lost, so script a reply after the clear.
    m_Incoming.clear();
    return 0;
}

int64_t GSimulatedDevice::OSSetModeText(bool bText)
{
    m_vTextModes.push_back(bText);
    return 0;
}

int64_t GSimulatedDevice::OSExpectSubPackets(int16_t nCount)
{
    m_vSubPacketCounts.push_back(nCount);
    return 0;
}

std::vector<uint8_t> GSimulatedDevice::Written() const
{
    std::vector<uint8_t> vAll;
    for (const auto& vWrite : m_vWrites)
        vAll.insert(vAll.end(), vWrite.begin(), vWrite.end());
    return vAll;
}
