#pragma once

#include "Collection/GDeviceIO.h"

#include <string>

struct QGPS_POS_RECORD;

// The GPS sensor's device over the GPS library's handle: it reads no bytes, it opens, closes and clears
// the device and asks it for one position record or its information text. Every library call on the handle
// is made under the device lock.
class GQGPSDeviceIO : public GDeviceIO
{
public:
    GQGPSDeviceIO(GStdObject* pParent, GPortRef* pPortRef);
    ~GQGPSDeviceIO() override;

    // Opens the device named by the port's display name: 0 or -1.
    int64_t OSOpen(GPortRef* pPortRef) override;
    int64_t OSClose() override;
    int64_t OSClearIO() override;
    int64_t OSBytesAvailable() override { return 0; }
    int64_t OSRead(void* pBuffer, uint64_t* pCount, uint64_t nTimeoutMs) override;
    int64_t OSWrite(void* pBuffer, uint64_t* pCount) override;

    // 0 with the latest position in the record; -1 on a library error and without an open handle.
    int64_t GetReading(QGPS_POS_RECORD* pRecord);
    // 0 with the device's information text; -1 otherwise.
    int64_t GetInfoString(std::string* pText);

    bool HasHandle() const { return m_pHandle != nullptr; }

    static constexpr int32_t kPositionTimeoutMs = 2000;
    static constexpr int32_t kMetaBufferSize = 320;

private:
    void* m_pHandle = nullptr;
};
