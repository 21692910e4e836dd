#pragma once

#include "Base/GQBXThread.h"
#include "Base/GTimeUtils.h"
#include "Base/QBXTypes.h"
#include "Collection/GCollectionRecord.h"
#include "Collection/GTriggerRecord.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <limits>
#include <mutex>
#include <vector>

class GCollectionRecord;
class ZIDIBrain;
class ZIDISensor;
class ZIDISource;

// One column's points on their way from the worker thread to the main thread.
struct SSharedData
{
    // Collected since the main thread last drained them; in live-readout mode one calibrated value.
    std::vector<double> m_vValues;
    // The events modes' averaging points.
    std::vector<double> m_vAveragingValues;
    // The raw value of the latest collection pass and of the latest live-readout pass.
    double m_fLastRawValue = std::numeric_limits<double>::quiet_NaN();
    double m_fLiveRawValue = std::numeric_limits<double>::quiet_NaN();
    uint64_t m_nColumnID = 0;
    // 0 for the time or wavelength block.
    int64_t m_nChannelIndex = -1;
};

// A device command from the main thread, carried out between device reads while the source collects.
// The source gives the kind and the values their meaning.
struct SDeferredCommand
{
    int32_t m_nKind = 0;
    uint64_t m_nChannelIndex = 0;
    int64_t m_nValue = 0;
    double m_fValue = 0.0;
    uint32_t m_nTimeoutMs = 0;
};

// Passed on the live-readout tick; set when a handler saw the source's auto-ID values change.
struct SPollingChange
{
    bool m_bChanged = false;
};

// The collection worker of one device source, responsible for a group of its sensors. It owns one worker
// thread, which holds the device lock while it runs and reads the device either for a collection or for
// live readouts; its points reach the main thread through per-column shared data behind a named mutex.
// Everything the worker needs of the object tree it takes when it is prepared; during a run the main
// thread changes those sensors and settings only under the lock of every handler.
class ZIDICollectHandler
{
public:
    // The shared-data and deferred-command mutexes carry the source's object ID in their names.
    explicit ZIDICollectHandler(ZIDISource* pSource);
    // Stops the worker; the source unlinks a handler before it deletes it.
    virtual ~ZIDICollectHandler();
    ZIDICollectHandler(const ZIDICollectHandler&) = delete;
    ZIDICollectHandler& operator=(const ZIDICollectHandler&) = delete;

    ZIDISource* GetSource() const { return m_pSource; }
    static cppstring SharedDataMutexName(const ZIDISource* pSource);
    static cppstring DeferredCommandsMutexName(const ZIDISource* pSource);
    static cppstring PollingChangeMutexName(const ZIDISource* pSource);

    // -- Locks; time-outs in milliseconds, a negative one waits without limit (and says so in the trace).
    bool LockSharedData(long nTimeoutMs);
    bool UnlockSharedData();
    bool LockDeferredCommands(long nTimeoutMs);
    bool UnlockDeferredCommands();
    // The source's device lock; true without a source or device.
    virtual bool Lock(unsigned nTimeoutMs);
    virtual bool Unlock();
    // --

    // -- Shared data.
    // A block for the latest data set's time (or wavelength) column first, then one per input sensor.
    virtual void MakeSharedData();
    void ClearSharedData();
    bool GetSharedDataForSensor(ZIDISensor* pSensor, SSharedData** ppData);
    // The data themselves; the caller holds the shared-data lock.
    std::vector<SSharedData>& SharedData() { return m_vSharedData; }
    // Whether anyone has locked the shared data since the collected-data pass last took it. Every writer
    // holds the lock, so a handler that answers false has nothing new for the pass.
    bool SharedDataLockedSinceTaken() const
    {
        return m_bSharedDataLockedSinceTaken.load(std::memory_order_relaxed);
    }
    // The pass took everything; the caller holds the shared-data lock.
    void MarkSharedDataTaken() { m_bSharedDataLockedSinceTaken.store(false, std::memory_order_relaxed); }
    virtual void InitCollectionFields();
    // The main thread's cut: the waiting points keep every second one (from the first with even parity,
    // the second with odd) and the rows to come one in twice as many, under the lock.
    void RequestHalving(bool bOddParity);
    // --

    // -- Deferred commands. Adding never drops a command: one whose queue is busy waits on a backlog of the
    // main thread, which goes to the queue, in order, on the next add or flush.
    void AddDeferredCommand(const SDeferredCommand& command);
    void FlushDeferredCommandBacklog();
    std::size_t GetDeferredCommandBacklogSize() const { return m_vDeferredBacklog.size(); }
    void HandleDeferredCommands();
    // --

    // -- Thread control.
    bool StartRetrievalThread(bool bLiveReadout);
    void StopRetrievalThread();
    void SetThreadStop();
    bool IsThreadStop() const;
    void SetThreadStart();
    bool IsThreadStart() const;
    bool IsCollectThreadStarted() const { return m_bCollectThreadStarted.load(); }
    bool IsLiveThreadStarted() const { return m_bLiveThreadStarted.load(); }
    bool HasThread() const { return m_pThread != nullptr; }
    bool IsThreadRunning() const { return m_pThread != nullptr && m_pThread->IsRunning(); }
    // On the worker: waits up to the time given, ending at once on a stop request; whether one came.
    bool WaitOrStop(uint64_t nMilliseconds);
    // --

    // -- Collection.
    virtual void SetCollectionComplete(bool bComplete);
    bool IsCollectionComplete() const { return m_bCollectionComplete.load(); }
    virtual uint64_t GetNumMaxSamples() const;
    virtual bool IsPauseCollectInSelectedEventsMode();
    virtual bool IsPauseAfterKeep();
    // Empty when the settings suit the handler, else the message to show: the base refuses full-spectrum
    // and digital-event collection.
    virtual cppstring CheckConfigForCollect(GCollectionRecord* pRecord, bool bAboutToCollect);
    virtual cppstring CheckDigitalConfigForCollect(GCollectionRecord* pRecord);
    virtual int64_t PrepareForStart();
    virtual void StartCollection();
    virtual void StopCollection();
    virtual void RepeatStop();
    virtual int64_t RepeatStart1();
    virtual void RepeatStart2();
    virtual void SynchronizedStart();
    virtual void SynchronizedStartCleanup();
    virtual void CollectDelayedDataOnStop();
    void SetStartTime(double fTime);
    // --

    // -- Live readouts.
    virtual void StartLiveReadouts();
    virtual int64_t DoLiveReadout();
    virtual void StopLiveReadouts();
    virtual void CheckAutoIDValues();
    void TestForChangedAutoIDValues(SPollingChange* pPollingChange);
    bool IsLiveReadoutsRunning() const { return m_bLiveReadoutsRunning.load(); }
    void SetAutoIDDuringLiveReadoutInterval(unsigned long nMilliseconds);
    uint64_t GetAutoIDInterval() const { return m_nAutoIDInterval; }
    // --

    // -- What a device family overrides.
    virtual bool ResponsibleForAutoID();
    virtual bool IsSensorSupportedByCollectHandler(ZIDISensor* pSensor);
    virtual uint64_t GetDefaultPendingDataCirBufSize();
    // One pass of the collect thread: read the device and hand the rows to the point pipeline; -1 ends
    // the worker.
    virtual int64_t DoRetrieveData();
    virtual void DoThreadRestart();
    virtual void DoThreadStop();
    virtual double GetRealDeltaT();
    virtual bool IsNeedRestartOnAnalogOutChange();
    virtual bool IsBuiltinCollectHandler();
    virtual cppstring CheckDigitalTimeBasedConfig(GCollectionRecord* pRecord);
    virtual int64_t DoProcessCollectBuffer();
    virtual bool FinishRetrieval();
    virtual int64_t DoRequestCollectPoints();
    virtual bool IsUsingPCClock();
    virtual void SetupSensorCollectionVectors();
    virtual uint64_t GetNumberOfInputSensorsForHandler();
    // --

    // -- The point pipeline (ZIDICollectHandlerPipeline.cpp), on the worker thread.
    // One flat batch of rows: with times each row starts with its time, increments since the previous row
    // or absolute device times.
    int64_t DoProcessMultiplePoints(const std::vector<double>& vValues, bool bHasTimes,
                                    bool bIncrementalTimes);
    // One vector per row position.
    int64_t DoProcessMultiplePoints(const std::vector<std::vector<double>>& vColumns, bool bHasTimes,
                                    bool bIncrementalTimes);
    int64_t DoProcessOnePoint(double fValue);
    void InitPreTrigger();
    bool AddPointsToPendingData(const std::vector<double>& vValues, uint64_t nRowWidth);
    uint64_t GetPendingDataSize() const;
    void GetPointsFromPendingData(std::vector<double>* pvOut, uint64_t nStart, uint64_t nCount);
    double GetPointFromPendingData(unsigned long nPosition) const;
    void ClearPendingData();
    static bool TestTrigger(EMBLTriggerType eType, double fPrevious, double fCurrent, double fLevel);
    // --

    // The sensors the handler collects, taken at preparation: of ESensorType 3, 7 and 1.
    std::vector<ZIDISensor*> m_vAnalogAndMDSensors;
    std::vector<ZIDISensor*> m_vDigitalSensors;
    std::vector<ZIDISensor*> m_vInputSensors;
    // The live-readout sensors the handler supports, taken when live readouts start.
    std::vector<ZIDISensor*> m_vLiveSensors;

    // The settings of the run, taken at preparation, for the worker.
    struct SRunSettings
    {
        EUserCollectMode m_eCollectMode = kUserCollectModeTimeBased;
        bool m_bSampleAtTimeZero = true;
        bool m_bTriggerEnabled = false;
        bool m_bFastStart = false;
        EMBLTriggerType m_eTriggerType = kTriggerTypeRising;
        double m_fTriggerLevel = 0.0;
        double m_fPreTriggerTime = 0.0;
        uint64_t m_nNumSamples = 0;
        // Position of the trigger sensor in this handler's rows; -1 when another source holds it.
        int64_t m_nTriggerRowPosition = -1;
    };
    SRunSettings m_Run;

    // The handler's fields, in order.
    ETimeUnit m_eTimeUnit = kTimeUnitSeconds;
    bool m_bNeedTimeColumn = true;
    double m_fTimeOrigin = 0.0;
    double m_fRunningTime = 0.0;
    // The running time's row, counted from the origin's (the trigger row in a triggered run).
    int64_t m_nRunningRow = 0;
    // The start time and the latest sample time the source sets for its handlers (seconds).
    double m_fStartTime = 0.0;
    double m_fLatestSampleTime = 0.0;
    int64_t m_nTriggerSensorIndex = -1;
    double m_fActualDeltaT = 0.0;
    uint32_t m_nMaxCounterDeltaT = 800;
    std::atomic<bool> m_bTriggered{false};
    uint64_t m_nRowsToSkip = 0;
    uint64_t m_nNumInputSensors = 0;
    bool m_bFirstPoint = false;
    // The worker's; a cut changes them on the main thread under the shared-data lock.
    uint64_t m_nDecimationFactor = 1;
    uint64_t m_nDecimationCountdown = 1;
    double m_fTimeOffset = 0.0;
    uint32_t m_nStartTimeStamp = 0;

protected:
    ZIDISource* m_pSource;
    // The acquisition manager, taken on the main thread for the worker.
    ZIDIBrain* m_pManager = nullptr;

private:
    static int64_t gCollectThreadFunction(void* pHandler);
    static int64_t gLiveReadoutThreadFunction(void* pHandler);
    static int64_t gStopThreadFunction(void* pHandler);
    static int64_t gStartThreadFunction(void* pHandler);
    static int64_t gLockThreadFunction(void* pHandler);
    static int64_t gUnlockThreadFunction(void* pHandler);
    // Waits, boundedly, until the started worker's lock function has run.
    void WaitForHandOver();
    static constexpr int64_t kHandOverWaitMs = 10000;

    // Moves the backlog to the queue when its lock comes within the time given.
    bool MoveBacklogToQueue(long nTimeoutMs);
    // The pipeline's steps after the ring (ZIDICollectHandlerPipeline.cpp).
    void TakeRowsOut(uint64_t nFirstValue, uint64_t nRowWidth, bool bHasTimes, bool bIncrementalTimes);
    // Rows in a run, from the ring or straight from a batch, into blocks that have room for them.
    void TakeRows(const double* pRows, uint64_t nRows, uint64_t nRowWidth, bool bHasTimes,
                  bool bIncrementalTimes);
    void ReserveSharedData(uint64_t nRows);
    void TakeRow(const double* pRow, bool bHasTimes, bool bIncrementalTimes);
    // The row's time on the run's clock, which it advances.
    double AdvanceRowTime(const double* pRow, bool bHasTimes, bool bIncrementalTimes);
    // The running time becomes that of a row, counted from the origin's.
    void SetRunningRow(int64_t nRow);
    // Makes room for a batch: outside a trigger wait the ring grows to hold everything.
    void ReserveRing(uint64_t nValues, uint64_t nRowWidth);
    // The rows kept before the trigger row.
    uint64_t PreTriggerRows() const;

    std::atomic<bool> m_bCollectThreadStarted{false};
    std::atomic<bool> m_bLiveThreadStarted{false};
    GQBXThread* m_pThread = nullptr;
    // Set once the worker's lock function has run: until then the main thread, which has let the device
    // lock go, must not take it back, or the worker's one try fails.
    std::mutex m_HandOverMutex;
    std::condition_variable m_HandOverDone;
    bool m_bHandOverDone = false;
    QBXMutexHandle m_hSharedDataMutex = nullptr;
    std::vector<SSharedData> m_vSharedData;
    std::atomic<bool> m_bSharedDataLockedSinceTaken{true};
    QBXMutexHandle m_hDeferredCommandsMutex = nullptr;
    std::deque<SDeferredCommand> m_DeferredCommands;
    // Main thread only.
    std::vector<SDeferredCommand> m_vDeferredBacklog;
    std::atomic<bool> m_bLiveReadoutsRunning{false};
    // The pending-data ring: whole rows, the worker's alone.
    std::vector<double> m_vPendingData;
    uint64_t m_nPendingRead = 0;
    uint64_t m_nPendingWrite = 0;
    uint64_t m_nPendingCount = 0;
    uint64_t m_nPendingRowWidth = 0;
    // How the last batch's rows were timed, for the rows a stop finds still pending.
    bool m_bLastBatchHasTimes = false;
    bool m_bLastBatchIncrementalTimes = false;
    // Rows that entered the ring since the run began, dropped ones included.
    uint64_t m_nRowsSeen = 0;
    // The newest pending values that no trigger search has seen yet.
    uint64_t m_nUnsearchedValues = 0;
    bool m_bRecomputeOffset = false;
    QBXMutexHandle m_hPollingChangeMutex = nullptr;
    bool m_bAutoIDValuesChanged = false;
    // Whether the manager's auto-identification was on when live readouts started.
    bool m_bAutoIDOn = true;
    std::atomic<bool> m_bCollectionComplete{true};
    std::atomic<bool> m_bStartSignal{false};
    std::atomic<bool> m_bStopLiveReadoutRequest{false};
    uint64_t m_nAutoIDInterval = 1;
    uint64_t m_nAutoIDPassCounter = 0;
    bool m_bSpectrometerSource = false;
};

// Holds a handler's shared-data lock for a scope, when it comes within the time-out.
class StLockSharedData
{
public:
    StLockSharedData(ZIDICollectHandler* pHandler, long nTimeoutMs);
    virtual ~StLockSharedData();
    StLockSharedData(const StLockSharedData&) = delete;
    StLockSharedData& operator=(const StLockSharedData&) = delete;
    bool IsLocked() const { return m_bLocked; }

private:
    ZIDICollectHandler* m_pHandler;
    bool m_bLocked = false;
};
