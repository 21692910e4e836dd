#pragma once

#include "Platform/USB/QBXUSBBackend.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

// A scripted USB stack: devices plugged and unplugged by the test, input queued per pipe (packets,
// stalls, time-outs, unresponsive devices), busy devices, and a log of what was written. It takes the
// place of the system's stack while it lives.
class GFakeUSBBackend : public QBXUSBBackend
{
public:
    GFakeUSBBackend();
    ~GFakeUSBBackend() override;
    GFakeUSBBackend(const GFakeUSBBackend&) = delete;
    GFakeUSBBackend& operator=(const GFakeUSBBackend&) = delete;

    // Pipe 1 bulk in, pipe 2 bulk out, pipe 3 interrupt in, all of the given packet size.
    static std::vector<SUSBPipe> BulkPipes(uint16_t nMaxPacketSize = 64);
    static SUSBDeviceInfo Device(uint32_t nVendorID, uint32_t nProductID, uint32_t nLocationID,
                                 bool bHID = false);

    void Plug(const SUSBDeviceInfo& info, std::vector<SUSBPipe> vPipes = BulkPipes());
    // Open handles of the device answer kIOReturnNoDevice from then on.
    void Unplug(uint32_t nLocationID);
    void SetBusy(uint32_t nLocationID, bool bBusy);
    // Refuses that many opens with exclusive access before it lets one through.
    void RefuseExclusively(uint32_t nLocationID, int nTimes);
    // The next writes fail with kIOReturnError; they are still listed among the writes.
    void FailWrites(uint32_t nLocationID, int nTimes);

    // Input of a pipe (a HID device's reports go to pipe 0). Bytes of one queued piece may be taken by
    // several reads.
    void QueueInput(uint32_t nLocationID, uint8_t nPipe, const std::string& sBytes);
    void QueueResult(uint32_t nLocationID, uint8_t nPipe, int32_t nResult);
    // Every write (bulk bytes or whole output reports), in order.
    std::vector<std::string> Written(uint32_t nLocationID) const;
    int StallsCleared(uint32_t nLocationID) const;
    int OpenHandles(uint32_t nLocationID) const;
    // Pieces of input not yet taken off the pipe, and reads that found the device silent.
    size_t PendingInput(uint32_t nLocationID, uint8_t nPipe) const;
    int IdleReads(uint32_t nLocationID) const;
    // Called on the writer's thread with each write, so that a simulated unit can answer.
    void SetResponder(uint32_t nLocationID, std::function<void(const std::string& sWritten)> responder);

    int32_t Enumerate(uint32_t nVendorID, uint32_t nProductID, bool bHID,
                      std::vector<SUSBDeviceInfo>* pDevices) override;
    int32_t Open(const SUSBDeviceInfo& info, std::unique_ptr<QBXUSBHandle>* pHandle) override;
    int32_t RegisterHotplug(uint32_t nVendorID, uint32_t nProductID, bool bHID, HotplugCallback callback,
                            int64_t* pRegistration) override;
    void DeregisterHotplug(int64_t nRegistration) override;

    struct SInput
    {
        std::string sBytes;
        int32_t nResult = kIOReturnSuccess;
    };
    struct SState
    {
        SUSBDeviceInfo info;
        std::vector<SUSBPipe> vPipes;
        bool bPlugged = true;
        bool bBusy = false;
        int nExclusiveRefusals = 0;
        int nWriteFailures = 0;
        int nOpenHandles = 0;
        int nStallsCleared = 0;
        int nIdleReads = 0;
        std::map<uint8_t, std::deque<SInput>> mInput;
        std::vector<std::string> vWritten;
        std::function<void(const std::string&)> responder;
    };

private:
    friend class GFakeUSBHandle;
    struct SRegistration
    {
        uint32_t nVendorID;
        uint32_t nProductID;
        bool bHID;
        HotplugCallback callback;
    };
    void Notify(const SUSBDeviceInfo& info, bool bArrived);
    std::shared_ptr<SState> Find(uint32_t nLocationID) const;

    mutable std::mutex m_Mutex;
    std::condition_variable m_Changed;
    std::vector<std::shared_ptr<SState>> m_vDevices;
    std::mutex m_HotplugMutex;
    std::map<int64_t, SRegistration> m_mRegistrations;
    int64_t m_nNextRegistration = 0;
};
