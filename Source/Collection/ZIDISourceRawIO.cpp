// Raw byte I/O over the source's device for its families.
#include "Base/GUtils.h"
#include "Collection/GDeviceIO.h"
#include "Collection/ZIDISource.h"

#include <algorithm>

int64_t ZIDISource::RUDRawBytesToInterface(void* pBuffer, unsigned long* pCount)
{
    if (m_pDevice == nullptr || !m_pDevice->IsOpen() || pCount == nullptr)
        return 0;
    uint64_t nCount = *pCount;
    const int64_t nResult = m_pDevice->Write(pBuffer, &nCount);
    if (nResult != -1)
        return nResult;
    GUtils::Trace(L"============================ Write timeout? ==========================", __FILE__,
                  __func__, __LINE__);
    if (GUtils::IsLogOpen())
        GUtils::WriteToLog(L"Write timeout?", __FILE__, __func__, __LINE__);
    HandleTroubleCommunicating();
    return -1;
}

int64_t ZIDISource::RUDCommandToInterface(const std::string& sCommand, int32_t nDelayMs)
{
    std::string sBytes = sCommand;
    unsigned long nCount = static_cast<unsigned long>(sBytes.size());
    const int64_t nResult = RUDRawBytesToInterface(sBytes.data(), &nCount);
    if (nResult < 0)
        return nResult;
    if (nDelayMs > 0)
        GUtils::OSSleep(static_cast<uint64_t>(nDelayMs));
    return nResult;
}

int64_t ZIDISource::RUDRawBytesFromInterface(void* pBuffer, unsigned long* pCount, unsigned long nMax,
                                             long nTimeoutMs)
{
    if (!GUtils::AssertPreamble(pBuffer != nullptr && pCount != nullptr, __FILE__, __func__, __LINE__,
                                L"No buffer"))
        return -1;
    if (m_pDevice == nullptr || !m_pDevice->IsOpen())
    {
        *pCount = 0;
        return -1;
    }
    const uint64_t nSavedTimeout = m_pDevice->m_nReadTimeoutMs;
    m_pDevice->m_nReadTimeoutMs = static_cast<uint64_t>(std::max<long>(nTimeoutMs, 0));
    const unsigned long nWanted = std::min(*pCount, nMax);
    uint64_t nCount = nWanted;
    const int64_t nResult = m_pDevice->Read(pBuffer, &nCount, m_pDevice->m_nReadTimeoutMs);
    m_pDevice->m_nReadTimeoutMs = nSavedTimeout;
    *pCount = static_cast<unsigned long>(nCount);
    if (nWanted > 0 && nCount == 0)
    {
        if (GUtils::IsLogOpen())
            GUtils::WriteToLog(L"Read Zero bytes.", __FILE__, __func__, __LINE__);
        HandleTroubleCommunicating();
    }
    return nResult;
}

int64_t ZIDISource::RUDRawBytesAvailable()
{
    if (m_pDevice == nullptr || !m_pDevice->IsOpen())
        return 0;
    return m_pDevice->BytesAvailable();
}
