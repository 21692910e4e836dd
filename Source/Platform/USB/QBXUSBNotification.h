#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>

// The arrivals and removals of one vendor and product, queued as USB locations for the main thread to
// drain. The backend may call in on any thread, so the queues are locked.
struct QBX_USBNotificationQueues
{
    std::mutex mutex;
    std::deque<uint32_t> added;
    std::deque<uint32_t> removed;
    // Removals are queued only while armed.
    std::atomic<bool> bArmed{false};
};

struct QBX_USBNotificationRecord
{
    // Shared with the backend's callback, which may still be running while the record goes.
    std::shared_ptr<QBX_USBNotificationQueues> pQueues;
    uint32_t nVendorID = 0;
    uint32_t nProductID = 0;
    bool bHID = false;
    bool bRegistered = false;
    int64_t nRegistration = 0;
};

// Every matching device already attached is queued as added at once. -50 for a null out pointer.
int32_t QBX_RegisterForUSBNotification(uint32_t nVendorID, uint32_t nProductID, bool bHID,
                                       QBX_USBNotificationRecord** ppRecord);
// The oldest queued location; 0 when none or for a null record.
uint32_t QBX_GetDeviceAdded(QBX_USBNotificationRecord* pRecord);
uint32_t QBX_GetDeviceRemoved(QBX_USBNotificationRecord* pRecord);
int32_t QBX_DestroyUSBNotificationThread(QBX_USBNotificationRecord* pRecord);
