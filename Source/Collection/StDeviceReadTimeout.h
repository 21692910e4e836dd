/*
 * Holds a device's read time-out at another value while the object lives; the destructor puts the
 * saved value back, so the device must outlive it.
 */
#pragma once

#include "Collection/GDeviceIO.h"

#include <cstdint>

// The device's read time-out replaced for the reads of one scope.
class StDeviceReadTimeout
{
public:
    StDeviceReadTimeout(GDeviceIO* pDevice, uint64_t nTimeoutMs)
        : m_pDevice(pDevice), m_nSaved(pDevice->m_nReadTimeoutMs)
    {
        m_pDevice->m_nReadTimeoutMs = nTimeoutMs;
    }
    ~StDeviceReadTimeout() { m_pDevice->m_nReadTimeoutMs = m_nSaved; }
    // A copy would restore the saved value a second time.
    StDeviceReadTimeout(const StDeviceReadTimeout&) = delete;
    StDeviceReadTimeout& operator=(const StDeviceReadTimeout&) = delete;

private:
    GDeviceIO* m_pDevice;
    uint64_t m_nSaved;
};
