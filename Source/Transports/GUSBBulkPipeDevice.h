#pragma once

#include "Collection/GDeviceIO.h"

// The base of devices read and written through USB bulk pipes. Its own port operations do nothing and
// succeed; the devices built on it supply the working ones.
class GUSBBulkPipeDevice : public GDeviceIO
{
public:
    GUSBBulkPipeDevice(EStdObjectType eType, GStdObject* pParent, GPortRef* pPortRef);
    ~GUSBBulkPipeDevice() override;

    bool OSInitialize() override { return true; }
    int64_t OSOpen(GPortRef* /*pPortRef*/) override { return 0; }
    int64_t OSClose() override { return 0; }
    int64_t OSClearIO() override { return 0; }
    int64_t OSBytesAvailable() override { return 0; }
    int64_t OSRead(void* /*pBuffer*/, uint64_t* pCount, uint64_t /*nTimeoutMs*/) override
    {
        if (pCount != nullptr)
            *pCount = 0;
        return 0;
    }
    int64_t OSWrite(void* /*pBuffer*/, uint64_t* /*pCount*/) override { return 0; }
    virtual int64_t OSTunneledWriteFromFifo(void* /*pFifo*/, long* /*pCount*/) { return 0; }
};
