#pragma once

#include "Collection/ZIDISource.h"
#include "Transports/Probebox/Probebox.h"

#include <array>
#include <vector>

class GProbeboxDevice;

// The sensor DAQ box (object type 46): three analog channels and a digital one, whose sensors carry an
// identifying resistor. It makes one scan channel per sensor, in the manager's order of the sensors, so
// that sample i of a block belongs to sensor i modulo the scan's channels; live values and zeroing take
// short blocks of their own, collections stream through its collect handler.
class ZIDIProbeboxSource : public ZIDISource
{
public:
    explicit ZIDIProbeboxSource(GStdObject* pParent);

    // The boxes not yet connected (connection type 13); the type list keeps what it held.
    static void GetUnusedPorts(bool bDisplayText, std::vector<cppstring>* pNames,
                               std::vector<int32_t>* pConnectTypes);

    bool ProcessTag(GFileIO& reader, ETagType eTag) override;
    // Opens the box; the open's failure keeps no device.
    int64_t InitDevice(GPortRef* pPortRef) override;
    // The box is not asked: firmware 1.
    int64_t RUDTestConnection() override;
    void RUDCreateCollectHandler() override;
    void RUDZeroSensors(const std::vector<int32_t>& vChannelIndexes) override;
    void AutoIDAllChannels(std::vector<ZUZEChannelSensor>* pvSensors, bool bFlag) override;
    // An answer without the channel's ID leaves auto-ID 0 and no name.
    void AutoIDOneChannel(ZUZEChannelSensor* pRecord) override;
    void ProcessDeferredCommand(const SDeferredCommand& command) override;
    int64_t RUDReadSensorDDSMemoryBlock(uint64_t nChannelIndex, uint8_t* pBlock, int64_t nTimeoutMs) override;
    double GetFastestPossibleDeltaT(double fDuration, bool bSampleAtTimeZero, bool bTriggerOn) override;
    uint64_t GetStartCollectionSynchDelayMs() override;
    void ResetAndReInit() override;
    void SetupSensor(ZIDISensor* pSensor) override;
    // The mean of the channel's samples in the block the first sensor's query takes; NaN and false for an
    // empty block.
    bool QueryForLiveData(unsigned long nChannelIndex, double* pValue) override;
    bool IsChannelIndexAnalog(unsigned long nChannelIndex) override;
    bool IsChannelIndexDigital(unsigned long nChannelIndex) override;
    uint64_t GetFirstChannelIndex() override { return Probebox::knCH1Index; }
    uint64_t GetLastChannelIndex() override { return Probebox::knDIG1Index; }
    int64_t GetDigitalIndexFromChannelIndex(unsigned long nChannelIndex) override;
    bool IsPollingForSensorsPossible() override { return true; }
    double GetActualDeltaTUsed(const GCollectionRecord& record) override;

    cppstring GetSensorIDNameFromChannelIndex(uint64_t nChannelIndex);
    // The version of the box's driver library.
    cppstring GetNIDAQVersionString() const;
    void InitMembers();
    GProbeboxDevice* GetProbeboxDevice() const;

    std::array<bool, Probebox::kNumTotalChannelsWithTime> m_abChannelCreated{};
    std::vector<double> m_vdLiveSamples;

    static constexpr unsigned long kSampleWaitMs = 500;
    static constexpr unsigned long kSamplePollMs = 50;
    static constexpr unsigned long kMinSamplesPerChannel = 10;
    static constexpr double kMotionDetectorMinDeltaT = 0.02;

private:
    // A short scan of its own: configured, started, waited for (bounded), read whole and stopped.
    std::vector<double> TakeBlock(double fInterval, unsigned long nBufferSize);
    // The source's sensors in the manager's order, and the place of the channel's (the last match).
    std::vector<ZIDISensor*> Sensors() const;
    static int64_t PositionOf(const std::vector<ZIDISensor*>& vSensors, unsigned long nChannelIndex);
};
