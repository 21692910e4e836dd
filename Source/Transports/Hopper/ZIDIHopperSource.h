#pragma once

#include "Transports/Hopper/ZIDIHopperBaseSource.h"

#include <atomic>

class GCollectionRecord;
class ZIDISensor;

// The one-channel interface: one socket, smart sensors with their own memory, a ±10 V and a 0–5 V input.
class ZIDIHopperSource : public ZIDIHopperBaseSource
{
public:
    explicit ZIDIHopperSource(GStdObject* pParent);

    // The attached units that no source uses (connect-menu entries with the display flag).
    static void GetUnusedPorts(bool bDisplayText, std::vector<cppstring>* pNames,
                               std::vector<int32_t>* pConnectTypes);

    int64_t InitDevice(GPortRef* pPortRef) override;
    // The interface's own handler, which oversamples at long intervals.
    void RUDCreateCollectHandler() override;
    // The device's shortest period.
    double GetFastestPossibleDeltaT(double fDeltaT, bool bForce, bool bOversample) override;
    uint64_t GetStartCollectionSynchDelayMs() override;
    bool IsPollingForSensorsPossible() override { return true; }
    // Slow intervals as set; faster ones rounded to the interface's ticks.
    double GetActualDeltaTUsed(const GCollectionRecord& record) override;
    // The average of a short fast run, in volts; NaN when too few samples came within about a second.
    bool QueryForLiveData(unsigned long nChannelIndex, double* pValue) override;
    bool QueryChannelForID(uint64_t nChannelIndex, int32_t* pAutoID) override;
    // Selects the ±10 V input for probe type 3, the 0–5 V input otherwise.
    void SetupSensor(ZIDISensor* pSensor) override;
    int64_t RUDReadSensorDDSMemory(void* pBuffer, uint32_t nAddress, uint32_t nByteCount, int32_t nTimeoutMs,
                                   bool* pExitFlag) override;
    int64_t RUDWriteSensorDDSMemory(const void* pBuffer, uint32_t nAddress, uint32_t nByteCount,
                                    int32_t nTimeoutMs, bool* pExitFlag) override;
};

// The USB temperature probe: a fixed sensor that measures continuously from connection on.
class GMBLUSBDirectTempSource : public ZIDIHopperBaseSource
{
public:
    explicit GMBLUSBDirectTempSource(GStdObject* pParent);

    // The attached units that no source uses (connect-menu entries with the display flag).
    static void GetUnusedPorts(bool bDisplayText, std::vector<cppstring>* pNames,
                               std::vector<int32_t>* pConnectTypes);

    int64_t InitDevice(GPortRef* pPortRef) override;
    // The probe's channel reads temperature (type 2).
    int64_t RUDGetChannelType(unsigned long nChannelIndex) override;
    double GetFastestPossibleDeltaT(double fDeltaT, bool bForce, bool bOversample) override;
    uint64_t GetStartCollectionSynchDelayMs() override;
    double GetActualDeltaTUsed(const GCollectionRecord& record) override;
    // Marks that the next live query restarts the probe at the live period, then starts the readouts.
    void RUDStartLiveReadouts() override;
    void RUDStopLiveReadouts() override;
    bool QueryForLiveData(unsigned long nChannelIndex, double* pValue) override;
    bool QueryChannelForID(uint64_t nChannelIndex, int32_t* pAutoID) override;
    cppstring GetFixedSensorID() override;
    int64_t RUDReadSensorDDSMemory(void* pBuffer, uint32_t nAddress, uint32_t nByteCount, int32_t nTimeoutMs,
                                   bool* pExitFlag) override;
    int64_t RUDWriteSensorDDSMemory(const void* pBuffer, uint32_t nAddress, uint32_t nByteCount,
                                    int32_t nTimeoutMs, bool* pExitFlag) override;

    bool IsLiveStartPending() const { return m_bLiveStartPending.load(); }

private:
    // Cleared by the live worker, read on the main thread.
    std::atomic<bool> m_bLiveStartPending{false};
};
