#pragma once

#include "Collection/ZIDIRunningTime.h"
#include "OlderInterfaces/Benchlink/ZIDIBenchlinkChannelCollector.h"
#include "OlderInterfaces/Benchlink/ZIDICollectHandlerBenchlink.h"

#include <array>
#include <atomic>
#include <memory>
#include <vector>

class ZIDIMultiChannelQuery;

// Real time with digital channels: the interface streams rows of its live channels (text at slow rates,
// binary at fast ones) while the events of photogates and drop counters wait in its memory. Between rows
// the worker asks for them channel by channel; at fast rates the asking waits until the interface has
// stopped. In the digital-events mode each event on the chosen channel becomes one point carrying the
// latest values of the other channels. The end of a run has two steps: completion is first only pending,
// the worker then stops the interface and takes the reply still due, and only then is the run complete.
class ZIDICollectHandlerDigitalRT : public ZIDICollectHandlerBenchlink
{
public:
    static constexpr uint64_t kNumCollectors = 7;
    // The rate of the interface's rows when only timed events are wanted: one row now and no other.
    static constexpr double kfEventsOnlyDeltaT = 15000;
    static constexpr double kfDigitalEventsDeltaT = 0.5;
    static constexpr double kfMaxTextRate = 25;
    static constexpr double kfMaxTextRateWithQueries = 10;
    static constexpr double kfTwoPhotogateEventOffset = -0.0058;
    static constexpr uint64_t kMaxPhotogateSamples = 20000;

    explicit ZIDICollectHandlerDigitalRT(ZIDIBenchlinkSource* pSource);
    ~ZIDICollectHandlerDigitalRT() override;

    // -- Census of the source's sensors.
    bool OnlyNonDeltaTProbes() const;
    bool AddFakeAnalogInput() const;
    bool ShouldWeStoreStandardTimeData() const;
    bool HasProbesOtherThanType(EProbeType eType) const;
    bool HasProbeOfType(EProbeType eType) const;
    uint64_t CountProbesOfType(EProbeType eType) const;
    bool HasOnlyProbesOfType(EProbeType eType) const;
    bool HasProbeWithOpType(int32_t nOp) const;
    bool ChannelHasDigitalInput(uint64_t nChannelIndex) const;
    bool ChannelReturnsLiveData(uint64_t nChannelIndex) const;
    uint64_t CountLiveDataChannels() const;
    ETimeUnit GetDigitalRTTimeUnit() const;
    bool FindDigitalEventChannelIndex(uint64_t* pChannelIndex) const;
    ZIDIBenchlinkChannelCollector* GetChannelCollector(uint64_t nIndex);
    // --

    // -- The handler's operations.
    void SetCollectionComplete(bool bComplete) override;
    uint64_t GetNumMaxSamples() const override;
    bool IsPauseCollectInSelectedEventsMode() override;
    cppstring CheckConfigForCollect(GCollectionRecord* pRecord, bool bAboutToCollect) override;
    int64_t PrepareForStart() override;
    void StartCollection() override;
    void StopCollection() override;
    void StartLiveReadouts() override;
    void CollectDelayedDataOnStop() override;
    cppstring CheckDigitalTimeBasedConfig(GCollectionRecord* pRecord) override;
    int64_t DoRetrieveData() override;
    int64_t DoProcessCollectBuffer() override;
    int64_t DoRequestCollectPoints() override;
    uint64_t GetNumLiveTimeSensors() override;
    // --

    // What a run was prepared with, for traces and tests.
    bool IsCompletionPending() const { return m_bCompletionPending.load(); }
    bool IsStoringStandardTime() const { return m_bStoreStandardTime; }
    bool IsFakeAnalogInput() const { return m_bFakeAnalogInput; }
    bool IsRequestsDeferred() const { return m_bRequestsDeferred.load(); }
    int64_t GetLiveSize() const { return m_nLiveSize; }
    double GetStartDeltaT() const { return m_fStartDeltaT; }
    double GetRealStopTime() const { return m_fRealStopTime; }

private:
    void SetupForDigitalEventMode();
    void ChannelPrepareToCollect(uint64_t nIndex);
    int64_t GetAndProcessLiveData();
    void SwitchToText();
    void SwitchToNRTBinary();
    void SetupNRTConverters();
    int64_t DoProcessDataInStream();
    // A live row; the points to hand over grow by one row when it made one.
    void ProcessLiveData(std::vector<double>* pvRow, std::vector<double>* pvPoints);
    void ProcessRequestedData(const std::vector<double>& vReply, std::vector<double>* pvPoints);
    void DoDigitalEventKeep(std::vector<double>* pvPoints);
    void CollectNRTQueryData();
    void CollectFinalDelayedData();
    void CollectDelayedData();
    void DoFinalCleanup();
    // Hands the rows over, when there are any.
    void HandOver(const std::vector<double>& vPoints);
    bool IsRTBinaryStream() const { return m_bBinary && !m_bStored; }
    // Seconds on the computer's clock.
    static double Now();

    ZIDIRunningTime m_Clock;
    std::unique_ptr<ZIDIMultiChannelQuery> m_pQuery;
    double m_fStartDeltaT = 0.0;
    std::array<ZIDIBenchlinkChannelCollector, kNumCollectors> m_Collectors;
    int64_t m_nLiveSize = 0;
    int64_t m_nLiveCount = 0;
    uint64_t m_nDigitalEventChannel = 0;
    std::vector<double> m_vEventTimes;
    std::vector<double> m_vEventValues;
    uint64_t m_nCrashWindow = 0;
    // The clock stop of a run of timed events only; negative when not armed.
    double m_fRealStopTime = -1.0;
    bool m_bContinuous = false;

    bool m_bSkipFirstRow = false;
    bool m_bEventStyleMode = false;
    bool m_bStoreStandardTime = false;
    bool m_bHasQueriedDigitalInput = false;
    bool m_bHasPhotogate = false;
    bool m_bOnlyEventTimedProbes = false;
    std::atomic<bool> m_bRequestsDeferred{false};
    bool m_bRequestsInStoredForm = false;
    std::atomic<bool> m_bFirstRowSeen{false};
    std::atomic<bool> m_bCompletionPending{false};
    bool m_bFakeAnalogInput = false;
    bool m_bFinalCleanupDue = false;

    // The worker's scratch rows, reused.
    std::vector<std::vector<double>> m_vRows;
    std::vector<double> m_vPoints;
};
