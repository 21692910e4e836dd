/*
 * Turns hot-plug calls from the backend into two queues of locations that a caller polls.
 * Registering creates a record, gives the backend a callback that fills the record's queues, and
 * then arms removals. The two getters take the oldest entry under the queues' mutex, and
 * destroying deregisters before it frees the record.
 */
#include "Platform/USB/QBXUSBNotification.h"

#include "Platform/USB/QBXUSBBackend.h"

namespace
{
uint32_t Pop(QBX_USBNotificationRecord* pRecord, std::deque<uint32_t> QBX_USBNotificationQueues::*pQueue)
{
    if (pRecord == nullptr || pRecord->pQueues == nullptr)
        return 0;
    std::lock_guard<std::mutex> lock(pRecord->pQueues->mutex);
    std::deque<uint32_t>& queue = (*pRecord->pQueues).*pQueue;
    if (queue.empty())
        return 0;
    const uint32_t nLocation = queue.front();
    queue.pop_front();
    return nLocation;
}
} // namespace

int32_t QBX_RegisterForUSBNotification(uint32_t nVendorID, uint32_t nProductID, bool bHID,
                                       QBX_USBNotificationRecord** ppRecord)
{
    if (ppRecord == nullptr)
        return kQBXNullArgument;
    auto* pRecord = new QBX_USBNotificationRecord;
    pRecord->nVendorID = nVendorID;
    pRecord->nProductID = nProductID;
    pRecord->bHID = bHID;
    pRecord->pQueues = std::make_shared<QBX_USBNotificationQueues>();
    // The callback holds the queues weakly, so a call that comes after the record is deleted finds
    // nothing to lock and does nothing.
    std::weak_ptr<QBX_USBNotificationQueues> weakQueues = pRecord->pQueues;
    auto callback = [weakQueues](bool bArrived, uint32_t nLocation)
    {
        const auto pQueues = weakQueues.lock();
        // The getters return 0 for an empty queue, so 0 cannot be queued as a location.
        if (pQueues == nullptr || nLocation == 0)
            return;
        std::lock_guard<std::mutex> lock(pQueues->mutex);
        if (bArrived)
            pQueues->added.push_back(nLocation);
        else if (pQueues->bArmed)
            pQueues->removed.push_back(nLocation);
    };
    // A failed registration still gives a record; it never reports anything.
    pRecord->bRegistered = QBX_GetUSBBackend()->RegisterHotplug(nVendorID, nProductID, bHID, callback,
                                                                &pRecord->nRegistration) == 0;
    // Devices already attached may be reported during registration; a removal seen before this
    // point is dropped.
    pRecord->pQueues->bArmed = true;
    *ppRecord = pRecord;
    return 0;
}

uint32_t QBX_GetDeviceAdded(QBX_USBNotificationRecord* pRecord)
{
    return Pop(pRecord, &QBX_USBNotificationQueues::added);
}

uint32_t QBX_GetDeviceRemoved(QBX_USBNotificationRecord* pRecord)
{
    return Pop(pRecord, &QBX_USBNotificationQueues::removed);
}

int32_t QBX_DestroyUSBNotificationThread(QBX_USBNotificationRecord* pRecord)
{
    if (pRecord == nullptr)
        return kQBXNullArgument;
    pRecord->pQueues->bArmed = false;
    // A failed registration has no number to give back.
    if (pRecord->bRegistered)
        QBX_GetUSBBackend()->DeregisterHotplug(pRecord->nRegistration);
    delete pRecord;
    return 0;
}
