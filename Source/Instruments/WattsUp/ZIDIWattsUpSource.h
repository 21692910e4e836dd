#pragma once

#include "Collection/ZIDISource.h"
#include "Instruments/WattsUp/WattsUpProtocol.h"

#include <deque>
#include <string>
#include <vector>

// A Watts Up power meter behind its FTDI adapter (object type 53): four built-in channels (watts, volts,
// amps, volt-amps) fed by the meter's timed data reports, and the meter's logging, memory and user settings.
// Replies are not matched to commands: the oldest queued reply answers the next read, whose letter test
// then decides.
class ZIDIWattsUpSource : public ZIDISource
{
public:
    explicit ZIDIWattsUpSource(GStdObject* pParent);

    // The meters behind FTDI adapters that no source uses (with the display flag, the entry text).
    static void GetUnusedPorts(bool bDisplayText, std::vector<cppstring>* pNames,
                               std::vector<int32_t>* pConnectTypes);

    bool ProcessTag(GFileIO& reader, ETagType eTag) override;
    // An FTDI device for the port, not opened; -1 without a port.
    int64_t InitDevice(GPortRef* pPortRef) override;
    // 0 when the meter answered the version request as it must.
    int64_t RUDTestConnection() override;
    void RUDCreateCollectHandler() override;
    void AddOfflineSensors() override;
    // The next live query re-sends the channel map and restarts the 1-second reports.
    void RUDStartLiveReadouts() override;
    void RUDZeroSensors(const std::vector<int32_t>& /*vChannelIndexes*/) override {}
    void AutoIDAllBuiltInSensors(std::vector<ZUZEChannelSensor>* pvSensors) override;
    void AutoIDAllChannels(std::vector<ZUZEChannelSensor>* pvSensors, bool bFlag) override;
    double GetFastestPossibleDeltaT(double fDeltaT, bool bForce, bool bOversample) override;
    uint64_t GetStartCollectionSynchDelayMs() override { return 0; }
    // The latest reading's value of the channel, NaN before any report; false once the port is in trouble.
    bool QueryForLiveData(unsigned long nChannelIndex, double* pValue) override;
    bool QueryChannelForID(uint64_t nChannelIndex, int32_t* pAutoID) override;
    uint64_t GetFirstChannelIndex() override { return 1; }
    uint64_t GetLastChannelIndex() override { return 4; }
    bool IsUserChooseSensorOK() override { return false; }
    bool IsChannelBuiltIn(unsigned long /*nChannelIndex*/) override { return true; }
    void DeleteSensorInChannel(unsigned long nChannelIndex) override;
    void MatchEnabledFlagWithSensors() override {}
    void ConfigureSerialDevice(GDeviceIO* pDevice) override;
    bool IsIdentifyPossible() override { return false; }
    // Whole seconds, at least one.
    double GetActualDeltaTUsed(const GCollectionRecord& record) override;

    virtual bool IsChannelEnabled(EWattsUpChannel eChannel) const;
    virtual bool SetChannelEnabled(EWattsUpChannel eChannel, bool bWriteToMeter);
    virtual bool SetChannelDisabled(EWattsUpChannel eChannel, bool bWriteToMeter);

    // -- The protocol.
    bool WaitNextCommandResponse(std::vector<std::string>* pFields, unsigned long nTimeoutMs);
    void ProcessIncomingData();
    void ParseDataValue(const std::vector<std::string>& vFields);
    bool WriteChannelMap(const WU_ChannelMap& map);
    bool ReadChannelMap(WU_ChannelMap* pMap);
    bool StartExternalLoggingWithInterval(unsigned long nSeconds);
    bool StartInternalLoggingWithInterval(unsigned long nSeconds);
    bool StopExternalLogging();
    bool ReadLoggingMode(unsigned long* pInterval, WU_LoggingMode* pMode);
    bool ReadMaxNumRecords(unsigned long* pCount);
    bool ReadFullHandlingMode(WU_FullHandlingMode* pMode);
    bool WriteFullHandlingMode(WU_FullHandlingMode eMode);
    bool ReadUserParams(unsigned long* pRate, unsigned long* pThreshold, WU_CurrencyDisplay* pDisplay);
    bool WriteUserParams(unsigned long nRate, unsigned long nThreshold, WU_CurrencyDisplay eDisplay);
    bool ResetFirmware();
    // --

    cppstring GetSensorIDNameFromChannelIndex(uint64_t nChannelIndex);
    void AutoIDAll(std::vector<ZUZEChannelSensor>* pvSensors, bool bOnlyEnabled);

    std::deque<WU_DataReading> m_Readings;
    std::deque<std::vector<std::string>> m_Responses;
    WU_DataReading m_LatestReading;
    WU_ChannelMap m_ChannelMap;
    bool m_bChannelMapOnMeter = false;
    cppstring m_sDescription;
    cppstring m_sModel;
    cppstring m_sMemory;
    bool m_bRestartLogging = true;

    static constexpr unsigned long kReplyWaitMs = 2000;
    static constexpr int32_t kConnectWattsUpType = 19;

private:
    bool Send(const std::string& sCommand, int32_t nPauseMs = 0);
    // Sends a read command and takes the reply that passes the test, else false.
    bool Ask(const char* pCommand, std::size_t nMinFields, char cLetter, std::vector<std::string>* pFields);

    WattsUp::GFrameReader m_Reader;
};
