/*
 * Simulates a USB stack in memory: each plugged device is one shared SState, which the test's
 * methods script and the handles from Open act on. m_Mutex guards the device list and the changing
 * parts of the states, and m_Changed wakes blocked reads when input is queued or a device goes.
 * m_HotplugMutex guards the registrations and is held while their callbacks run, with m_Mutex
 * free. A callback may therefore open a device, but must not plug, unplug, register or deregister.
 * Handles lock through a plain pointer to the backend, so it must outlive them.
 */
#include "Support/Simulated/GFakeUSBBackend.h"

#include <algorithm>
#include <chrono>
#include <cstring>

// An open connection to one device. It shares ownership of the state, so after Unplug has dropped
// the device from the list the handle can still see bPlugged as false and answer accordingly.
class GFakeUSBHandle : public QBXUSBHandle
{
public:
    GFakeUSBHandle(GFakeUSBBackend* pBackend, std::shared_ptr<GFakeUSBBackend::SState> pState)
        : m_pBackend(pBackend), m_pState(std::move(pState))
    {
    }
    ~GFakeUSBHandle() override
    {
        std::lock_guard<std::mutex> lock(m_pBackend->m_Mutex);
        --m_pState->nOpenHandles;
    }

    // Needs no lock: Plug fills in the pipes before the state joins the list, and they stay as
    // they are.
    std::vector<SUSBPipe> Pipes() override { return m_pState->vPipes; }

    int32_t ReadPipe(uint8_t nPipe, void* pBuffer, uint32_t* pLength, uint32_t nTimeoutMs) override
    {
        std::unique_lock<std::mutex> lock(m_pBackend->m_Mutex);
        // Creates an empty queue for a pipe that has had no input. The reference survives the wait
        // below, where the lock is released, because a std::map doesn't move its elements when
        // others are added.
        std::deque<GFakeUSBBackend::SInput>& queue = m_pState->mInput[nPipe];
        m_pBackend->m_Changed.wait_for(lock, std::chrono::milliseconds(nTimeoutMs),
                                       [&] { return !queue.empty() || !m_pState->bPlugged; });
        // Tested before the queue, so input still waiting when the device is unplugged is never
        // delivered.
        if (!m_pState->bPlugged)
        {
            *pLength = 0;
            return kIOReturnNoDevice;
        }
        if (queue.empty())
        {
            // Only a read that ran its full time-out with nothing queued counts as idle.
            ++m_pState->nIdleReads;
            *pLength = 0;
            return kIOUSBTransactionTimeout;
        }
        GFakeUSBBackend::SInput& input = queue.front();
        if (input.nResult != kIOReturnSuccess)
        {
            // Copied first, because pop_front destroys the element that input refers to. A queued
            // result is used up by one read.
            const int32_t nResult = input.nResult;
            queue.pop_front();
            *pLength = 0;
            return nResult;
        }
        // A read takes from one piece only. With 100 bytes queued and room for 64, it returns 64
        // and leaves 36 at the front for the next read; with 10 queued it returns 10, even if
        // another piece follows.
        const auto nTaken = static_cast<uint32_t>(std::min<size_t>(*pLength, input.sBytes.size()));
        std::memcpy(pBuffer, input.sBytes.data(), nTaken);
        input.sBytes.erase(0, nTaken);
        if (input.sBytes.empty())
            queue.pop_front();
        *pLength = nTaken;
        return kIOReturnSuccess;
    }

    int32_t WritePipe(uint8_t, const void* pBuffer, uint32_t nLength, uint32_t) override
    {
        return Write(std::string(static_cast<const char*>(pBuffer), nLength));
    }
    // Only counts the call: queued input stays, and an unplugged device succeeds too. ResetPipe
    // adds to the same count.
    int32_t ClearPipeStall(uint8_t) override
    {
        std::lock_guard<std::mutex> lock(m_pBackend->m_Mutex);
        ++m_pState->nStallsCleared;
        return kIOReturnSuccess;
    }
    int32_t ResetPipe(uint8_t nPipe) override { return ClearPipeStall(nPipe); }
    // Leaves the caller's data and length untouched, so a request that expects an answer gets only
    // the result code.
    int32_t ControlRequest(uint8_t, uint8_t, uint16_t, uint16_t, void*, uint16_t*) override
    {
        std::lock_guard<std::mutex> lock(m_pBackend->m_Mutex);
        return m_pState->bPlugged ? kIOReturnSuccess : kIOReturnNoDevice;
    }
    int32_t ReadReport(void* pBuffer, uint32_t* pLength, uint32_t nTimeoutMs) override
    {
        return ReadPipe(0, pBuffer, pLength, nTimeoutMs);
    }
    int32_t WriteReport(const void* pBuffer, uint32_t nLength) override
    {
        return Write(std::string(static_cast<const char*>(pBuffer), nLength));
    }
    bool StillThere() override
    {
        std::lock_guard<std::mutex> lock(m_pBackend->m_Mutex);
        return m_pState->bPlugged;
    }

private:
    int32_t Write(const std::string& sBytes)
    {
        // Copied under the lock but called after its release: a responder that answers through
        // QueueInput takes the same mutex and would otherwise deadlock.
        std::function<void(const std::string&)> responder;
        {
            std::lock_guard<std::mutex> lock(m_pBackend->m_Mutex);
            if (!m_pState->bPlugged)
                return kIOReturnNoDevice;
            // Logged before the failure test, so a write that fails on purpose appears in Written
            // but doesn't reach the responder. A write to an unplugged device is not logged.
            m_pState->vWritten.push_back(sBytes);
            if (m_pState->nWriteFailures > 0)
            {
                --m_pState->nWriteFailures;
                return kIOReturnError;
            }
            responder = m_pState->responder;
        }
        if (responder)
            responder(sBytes);
        return kIOReturnSuccess;
    }

    GFakeUSBBackend* m_pBackend;
    std::shared_ptr<GFakeUSBBackend::SState> m_pState;
};

GFakeUSBBackend::GFakeUSBBackend()
{
    QBX_SetUSBBackend(this);
}

GFakeUSBBackend::~GFakeUSBBackend()
{
    QBX_SetUSBBackend(nullptr);
}

std::vector<SUSBPipe> GFakeUSBBackend::BulkPipes(uint16_t nMaxPacketSize)
{
    // The control pipe keeps its size of 64 whatever nMaxPacketSize is.
    return {SUSBPipe{false, 0, kUSBTransferControl, 64, 0},
            SUSBPipe{true, 1, kUSBTransferBulk, nMaxPacketSize, 0},
            SUSBPipe{false, 2, kUSBTransferBulk, nMaxPacketSize, 0},
            SUSBPipe{true, 3, kUSBTransferInterrupt, nMaxPacketSize, 1}};
}

SUSBDeviceInfo GFakeUSBBackend::Device(uint32_t nVendorID, uint32_t nProductID, uint32_t nLocationID,
                                       bool bHID)
{
    SUSBDeviceInfo info;
    info.nVendorID = nVendorID;
    info.nProductID = nProductID;
    info.nLocationID = nLocationID;
    info.bHID = bHID;
    return info;
}

// The caller must hold m_Mutex. If two devices share a location, the one plugged first is found.
std::shared_ptr<GFakeUSBBackend::SState> GFakeUSBBackend::Find(uint32_t nLocationID) const
{
    for (const auto& pState : m_vDevices)
        if (pState->info.nLocationID == nLocationID && pState->bPlugged)
            return pState;
    return nullptr;
}

void GFakeUSBBackend::Plug(const SUSBDeviceInfo& info, std::vector<SUSBPipe> vPipes)
{
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        auto pState = std::make_shared<SState>();
        pState->info = info;
        pState->vPipes = std::move(vPipes);
        m_vDevices.push_back(pState);
    }
    // Called after m_Mutex is released, so that a callback can open the new device straight away.
    Notify(info, true);
}

void GFakeUSBBackend::Unplug(uint32_t nLocationID)
{
    SUSBDeviceInfo info;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        const auto pState = Find(nLocationID);
        if (pState == nullptr)
            return;
        pState->bPlugged = false;
        info = pState->info;
        // A later Plug at this location starts a new state with an empty log and zero counts,
        // while old handles stay with the unplugged one.
        std::erase(m_vDevices, pState);
    }
    // One condition variable serves all devices and pipes, so every reader is woken and tests its
    // own queue and device again.
    m_Changed.notify_all();
    Notify(info, false);
}

void GFakeUSBBackend::SetBusy(uint32_t nLocationID, bool bBusy)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    // Like the other setters, does nothing when no device is plugged at the location, so Plug must
    // come first. Being busy affects new opens, not handles already open.
    if (const auto pState = Find(nLocationID))
        pState->bBusy = bBusy;
}

void GFakeUSBBackend::RefuseExclusively(uint32_t nLocationID, int nTimes)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    // Replaces what is left of an earlier count. With 2, the next two opens are refused and the
    // third succeeds, unless the device is busy.
    if (const auto pState = Find(nLocationID))
        pState->nExclusiveRefusals = nTimes;
}

void GFakeUSBBackend::FailWrites(uint32_t nLocationID, int nTimes)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    if (const auto pState = Find(nLocationID))
        pState->nWriteFailures = nTimes;
}

void GFakeUSBBackend::QueueInput(uint32_t nLocationID, uint8_t nPipe, const std::string& sBytes)
{
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        if (const auto pState = Find(nLocationID))
            pState->mInput[nPipe].push_back(SInput{sBytes, kIOReturnSuccess});
    }
    m_Changed.notify_all();
}

void GFakeUSBBackend::QueueResult(uint32_t nLocationID, uint8_t nPipe, int32_t nResult)
{
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        if (const auto pState = Find(nLocationID))
            pState->mInput[nPipe].push_back(SInput{std::string(), nResult});
    }
    m_Changed.notify_all();
}

std::vector<std::string> GFakeUSBBackend::Written(uint32_t nLocationID) const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    // After Unplug the log can't be found any more and the answer is empty, so a test must read it
    // before. The counters likewise answer 0.
    const auto pState = Find(nLocationID);
    return pState == nullptr ? std::vector<std::string>() : pState->vWritten;
}

int GFakeUSBBackend::StallsCleared(uint32_t nLocationID) const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    const auto pState = Find(nLocationID);
    return pState == nullptr ? 0 : pState->nStallsCleared;
}

int GFakeUSBBackend::OpenHandles(uint32_t nLocationID) const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    const auto pState = Find(nLocationID);
    return pState == nullptr ? 0 : pState->nOpenHandles;
}

size_t GFakeUSBBackend::PendingInput(uint32_t nLocationID, uint8_t nPipe) const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    const auto pState = Find(nLocationID);
    if (pState == nullptr)
        return 0;
    // Looks the queue up without creating one. It counts pieces, not bytes, so a piece that is
    // partly read still counts as 1.
    const auto queue = pState->mInput.find(nPipe);
    return queue == pState->mInput.end() ? 0 : queue->second.size();
}

int GFakeUSBBackend::IdleReads(uint32_t nLocationID) const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    const auto pState = Find(nLocationID);
    return pState == nullptr ? 0 : pState->nIdleReads;
}

void GFakeUSBBackend::SetResponder(uint32_t nLocationID, std::function<void(const std::string&)> responder)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    if (const auto pState = Find(nLocationID))
        pState->responder = std::move(responder);
}

int32_t GFakeUSBBackend::Enumerate(uint32_t nVendorID, uint32_t nProductID, bool bHID,
                                   std::vector<SUSBDeviceInfo>* pDevices)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    pDevices->clear();
    for (const auto& pState : m_vDevices)
        if (pState->info.nVendorID == nVendorID && pState->info.nProductID == nProductID &&
            pState->info.bHID == bHID)
            pDevices->push_back(pState->info);
    return 0;
}

int32_t GFakeUSBBackend::Open(const SUSBDeviceInfo& info, std::unique_ptr<QBXUSBHandle>* pHandle)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    const auto pState = Find(info.nLocationID);
    if (pState == nullptr)
        return kIOReturnNoDevice;
    // Tested before the exclusive refusals, so an open that finds the device busy doesn't use one
    // up.
    if (pState->bBusy)
        return kIOReturnBusy;
    if (pState->nExclusiveRefusals > 0)
    {
        --pState->nExclusiveRefusals;
        return kIOReturnExclusiveAccess;
    }
    ++pState->nOpenHandles;
    *pHandle = std::make_unique<GFakeUSBHandle>(this, pState);
    return kIOReturnSuccess;
}

int32_t GFakeUSBBackend::RegisterHotplug(uint32_t nVendorID, uint32_t nProductID, bool bHID,
                                         HotplugCallback callback, int64_t* pRegistration)
{
    std::vector<SUSBDeviceInfo> vAttached;
    // Enumerate takes and releases m_Mutex by itself, so that lock isn't held when the callbacks
    // run.
    Enumerate(nVendorID, nProductID, bHID, &vAttached);
    std::lock_guard<std::mutex> lock(m_HotplugMutex);
    // Devices already attached are reported on the caller's thread before this method returns. The
    // callback must not rely on *pRegistration yet, as it is set afterwards.
    for (const SUSBDeviceInfo& info : vAttached)
        callback(true, info.nLocationID);
    *pRegistration = ++m_nNextRegistration;
    m_mRegistrations[*pRegistration] = SRegistration{nVendorID, nProductID, bHID, std::move(callback)};
    return 0;
}

void GFakeUSBBackend::DeregisterHotplug(int64_t nRegistration)
{
    // Waits for a notification in progress, so once this returns the callback is neither running
    // nor called again. Calling it from inside a callback would deadlock.
    std::lock_guard<std::mutex> lock(m_HotplugMutex);
    m_mRegistrations.erase(nRegistration);
}

void GFakeUSBBackend::Notify(const SUSBDeviceInfo& info, bool bArrived)
{
    std::lock_guard<std::mutex> lock(m_HotplugMutex);
    // IDs only grow and the map is sorted by them, so callbacks run in the order of registration.
    for (const auto& [nID, registration] : m_mRegistrations)
        if (registration.nVendorID == info.nVendorID && registration.nProductID == info.nProductID &&
            registration.bHID == info.bHID)
            registration.callback(bArrived, info.nLocationID);
}
