#pragma once

#include <cstdint>

class GPortRef;

// The platform's half of a classic-Bluetooth port: every port operation of GBluetoothDevice lands here.
class IBTDevice
{
public:
    virtual ~IBTDevice() = default;
    virtual bool Initialize() = 0;
    virtual void Destroy() = 0;
    virtual int64_t Open(GPortRef* pPortRef) = 0;
    virtual int64_t Close() = 0;
    virtual int64_t ClearIO() = 0;
    virtual int64_t BytesAvailable() = 0;
    virtual int64_t Read(void* pBuffer, unsigned long* pCount, unsigned long nMaximum) = 0;
    virtual int64_t Write(void* pBuffer, unsigned long* pCount) = 0;
};
