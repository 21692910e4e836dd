#pragma once

#include "Base/GQBXThread.h"
#include "Base/QBXTypes.h"

#include <cstdint>

// How one device's firmware update ended.
enum EUpdateResultType : int32_t
{
    kUpdateResultNone = 0,
    kUpdateResultSucceeded = 1,
    kUpdateResultFailed = 2,
};

// The progress of one device's firmware update: written by its updater thread, shown by the main thread,
// each under the record's own mutex.
struct SFirmwareUpdateStatus
{
    QBXMutexHandle m_hMutex = nullptr;
    EUpdateResultType m_eResult = kUpdateResultNone;
    // Set by every change, cleared once the main thread has shown the record.
    bool m_bChanged = true;
    uint64_t m_nSourceID = 0;
    uint64_t m_nMaxValue = 100;
    uint64_t m_nProgressValue = 0;
    cppstring m_sInfoText;
    cppstring m_sStatusText;
};
