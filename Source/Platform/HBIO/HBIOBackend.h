#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// One unit or child device as the interface I/O layer reaches it: the layer keeps the handles, their locks
// and the command bookkeeping; this answers. Calls come from any thread.
class HBIOBackendDevice
{
public:
    virtual ~HBIOBackendDevice() = default;

    // The opener is the handle's own address, by which ownership is told apart.
    virtual int32_t IsRemoteCollectionActive(bool* pActive) = 0;
    virtual int32_t AcquireExclusiveOwnership(const void* pOpener) = 0;
    virtual void ReleaseOwnership(const void* pOpener) = 0;
    // Whether something outside this process holds the device's lock.
    virtual bool IsLockHeldElsewhere() { return false; }

    // 0 and the reply, or a failure.
    virtual int32_t Command(uint8_t nCmd, const uint8_t* pParams, uint32_t nParamBytes,
                            std::vector<uint8_t>* pReply) = 0;

    virtual double Tick(int8_t nChannel) = 0;
    virtual double MinimumPeriod(int8_t nChannel) = 0;
    virtual double MaximumPeriod(int8_t nChannel) = 0;
    virtual int32_t SetPeriod(int8_t nChannel, double fSeconds) = 0;
    virtual int32_t GetPeriod(int8_t nChannel, double* pSeconds) = 0;
    virtual int32_t Available(int8_t nChannel) = 0;
    virtual int32_t Read(int8_t nChannel, int32_t* pValues, int64_t* pTimeStamps, int32_t nMax) = 0;
    virtual int32_t Latest(int8_t nChannel) = 0;
    virtual int32_t ClearIO(int8_t nChannel) = 0;
    virtual float ConvertToVoltage(int8_t nChannel, int32_t nRaw, int32_t nProbeType) = 0;
};

// What lies behind the layer: the devices present by library device type.
class HBIOBackend
{
public:
    virtual ~HBIOBackend() = default;

    // The names of the devices of the type present now, in order.
    virtual std::vector<std::string> Search(int32_t nDeviceType) = 0;
    // The device behind the name, null when none answers.
    virtual std::shared_ptr<HBIOBackendDevice> Find(const std::string& sName, bool bChild) = 0;
    // The name of the unit a child device belongs to; empty when it is none's.
    virtual std::string ParentName(const std::string& sChildName) = 0;
};

// The backend in use from now on; null puts back the program's own, which finds no unit. The previous one.
HBIOBackend* HBIO_SetBackend(HBIOBackend* pBackend);
