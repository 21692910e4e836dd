// The handheld's collect handlers, pass by pass on the test's thread: the handler choice, the passes that
// read the smallest count in whole groups, the first-sample discard, digital time rows and the shared data.
#include "Handheld/ZIDICollectHandlerTrekpadDigitalEvents.h"
#include "Handheld/ZIDICollectHandlerTrekpadRT.h"
#include "Handheld/ZIDICollectHandlerTrekpadSlow.h"
#include "Handheld/ZIDITrekpadMiniSource.h"
#include "HandheldFixture.h"
#include "Objects/GDocument.h"
#include "Support/StAllocationLimit.h"
#include "Support/StTraceCapture.h"
#include "Support/StVirtualClock.h"

#include <atomic>
#include <climits>
#include <cmath>
#include <condition_variable>
#include <limits>
#include <mutex>
#include <optional>
#include <thread>

namespace
{
// Tests fill the simulated unit's queues with raw counts, run one pass by calling the handler on
// their own thread, and read the result back from the shared data. No step depends on a worker
// having got far enough, so the counts left in the queues can be checked exactly.
class ZIDICollectHandlerTrekpadTest : public HandheldFixture
{
protected:
    void SetUp() override
    {
        HandheldFixture::SetUp();
        m_pUnit = Plug(12, "mini", kTrekpadDeviceMini);
        // A tick is 0.1 ms, so event stamps convert by 0.0001: stamps 100 and 250 lie 150 ticks,
        // or 0.015 s, apart. The expected times in the digital tests rest on this value.
        m_pUnit->SetTick(0.0001);
        m_pUnit->SetPeriodLimits(0.0001, 100.0);
        m_pSource = AddSource<ZIDITrekpadMiniSource>("mini");
        // Connecting sensors starts no live-readout worker: the tests read on their own thread.
        Manager()->m_bUserLiveReadouts = false;
    }
    // A refused connection is recorded as a failure but does not end the test; the caller gets
    // whatever sensor the manager reports for that channel.
    ZIDISensor* Connected(const wchar_t* pIDName, uint64_t nChannel)
    {
        EXPECT_TRUE(Manager()->ConnectSensorToChannel(m_pSource->GetID(), nChannel, pIDName, 0, false));
        return Manager()->GetSensorForChannelIndex(m_pSource->GetID(), nChannel);
    }
    GCollectionRecord* Record() { return Manager()->GetCollectionRecord(true); }
    // The source's handler for the record, prepared, the unit left stopped so that a test fills it.
    template <class THandler> THandler* Prepared()
    {
        // The mode, the period and the sensors must be set in the record before this runs, because
        // the source picks the handler type from them in the next step.
        m_pSource->RUDStopLiveReadouts();
        m_pSource->RUDCreateCollectHandler();
        // The cast doubles as a check of the source's choice: a handler of another type gives
        // nullptr here. An EXPECT cannot stop the calling test, so callers assert on the returned
        // pointer before using it.
        auto* pHandler = dynamic_cast<THandler*>(m_pSource->RUDGetFirstCollectHandlerPtr());
        EXPECT_NE(pHandler, nullptr);
        if (pHandler == nullptr)
            return nullptr;
        EXPECT_EQ(pHandler->PrepareForStart(), 0);
        pHandler->StartCollection();
        return pHandler;
    }
    // The values the handler handed over for the channel (0: the time block).
    static std::vector<double> Shared(ZIDICollectHandler* pHandler, int64_t nChannel)
    {
        // The lock is held while the values are copied out, so the caller can compare them after
        // it is released. A channel without a block and a block without values both come back as
        // an empty vector.
        StLockSharedData lock(pHandler, 1000);
        for (const SSharedData& data : pHandler->SharedData())
            if (data.m_nChannelIndex == nChannel)
                return data.m_vValues;
        return {};
    }
    // Takes a raw count through the source's voltage conversion and then the sensor's calibration,
    // so the tests state their expectations in raw counts and need no calibration constants. For a
    // pass that averages, hand in the mean of the raw group.
    double Expected(ZIDISensor* pSensor, int32_t nRaw)
    {
        return pSensor->CalibrateData(m_pSource->ConvertToVoltage(static_cast<int>(pSensor->m_nChannelIndex), nRaw,
                                                                  pSensor->m_SensorRecord.ProbeType, true));
    }

    std::shared_ptr<GSimulatedHandheld> m_pUnit;
    ZIDITrekpadMiniSource* m_pSource = nullptr;
};

struct SChoiceCase
{
    const char* pName;
    EUserCollectMode eMode;
    double fDeltaT;
    const wchar_t* pExtraSensor; // on channel 2 (digital ones on 5)
    bool bCO2Family;
    int32_t nHandler; // 0 none, 1 real time, 2 slow, 3 digital events
    // The record's oversampling flag as it must stand after the choice. The test clears it
    // beforehand, so true means that creating the handler switched it on.
    bool bOversamplingSet;
};

class ZIDICollectHandlerTrekpadChoiceTest : public ZIDICollectHandlerTrekpadTest,
                                            public ::testing::WithParamInterface<SChoiceCase>
{
};

TEST_P(ZIDICollectHandlerTrekpadChoiceTest, TheSourceChoosesItsHandlerByModeRateAndSensors)
{
    const SChoiceCase& c = GetParam();
    AddSensor(m_pSource, L"VP", 1);
    if (c.pExtraSensor != nullptr)
    {
        // Digital sensors go to channel 5 and others to channel 2. A new case with another digital
        // sensor has to be added to this list, or it lands on the analog channel.
        const bool bDigital = cppstring(c.pExtraSensor) == L"QPG" || cppstring(c.pExtraSensor) == L"HP" ||
                              cppstring(c.pExtraSensor) == L"QDC";
        ZIDISensor* pExtra = AddSensor(m_pSource, c.pExtraSensor, bDigital ? 5 : 2);
        if (c.bCO2Family)
            pExtra->m_SensorRecord.SensorFamily = L"CO2";
    }
    // The record is filled before the handler is created, since the choice is made at creation
    // from the mode, the period and the connected sensors.
    Record()->m_eUserCollectMode = c.eMode;
    Record()->m_fDeltaT = c.fDeltaT;
    Record()->m_bOversampling = false;
    m_pSource->RUDCreateCollectHandler();
    ZIDICollectHandler* pHandler = m_pSource->RUDGetFirstCollectHandlerPtr();
    // The slow type is asked for first, so a slow handler is reported as 2 even if it could also
    // be cast to the real-time type. A handler of none of the three types gives -1, which matches
    // no case and stays distinct from 0 for no handler at all.
    const int32_t nKind = pHandler == nullptr                                                          ? 0
                          : dynamic_cast<ZIDICollectHandlerTrekpadSlow*>(pHandler) != nullptr            ? 2
                          : dynamic_cast<ZIDICollectHandlerTrekpadRT*>(pHandler) != nullptr              ? 1
                          : dynamic_cast<ZIDICollectHandlerTrekpadDigitalEvents*>(pHandler) != nullptr ? 3
                                                                                                         : -1;
    EXPECT_EQ(nKind, c.nHandler);
    EXPECT_EQ(Record()->m_bOversampling, c.bOversamplingSet);
}

// The pairs show what overrides the rate. At 0.5 s a lone probe is read slowly, but a heat pulser,
// a photogate or the events-with-entry mode keeps the real-time handler. The CO2 family is still
// real time at 1.0 s and slow at 4.0 s.
INSTANTIATE_TEST_SUITE_P(
    Cases, ZIDICollectHandlerTrekpadChoiceTest,
    ::testing::Values(SChoiceCase{"Fast", kUserCollectModeTimeBased, 0.01, nullptr, false, 1, false},
                      SChoiceCase{"Slow", kUserCollectModeTimeBased, 0.5, nullptr, false, 2, false},
                      SChoiceCase{"SlowWithAHeatPulser", kUserCollectModeTimeBased, 0.5, L"HP", false, 1, true},
                      SChoiceCase{"SlowWithAPhotogate", kUserCollectModeTimeBased, 0.5, L"QPG", false, 1, false},
                      SChoiceCase{"CarbonDioxideNotYetSlow", kUserCollectModeTimeBased, 1.0, L"CO2", true, 1, false},
                      SChoiceCase{"CarbonDioxideSlow", kUserCollectModeTimeBased, 4.0, L"CO2", true, 2, false},
                      SChoiceCase{"Events", kUserCollectModeEventsWithEntry, 0.5, nullptr, false, 1, false},
                      SChoiceCase{"PhotogateEvents", kUserCollectModeDigitalEvents, 0.5, L"QPG", false, 3, false},
                      SChoiceCase{"DropCounterEvents", kUserCollectModeDigitalEvents, 0.5, L"QDC", false, 3,
                                  false}),
    [](const auto& info) { return std::string(info.param.pName); });

TEST_F(ZIDICollectHandlerTrekpadTest, TheFamilysHandlersKeepTheirChannelsRingAndInputCount)
{
    ZIDISensor* pProbe = AddSensor(m_pSource, L"VP", 1);
    // This sensor sits on channel 8, which the handler does not support, so the input count below
    // is 1 although two sensors are connected.
    AddSensor(m_pSource, L"HBIMIC", 8);
    ZIDICollectHandlerTrekpadRT handler(m_pSource);
    EXPECT_EQ(handler.GetDefaultPendingDataCirBufSize(), 50000u);
    EXPECT_TRUE(handler.IsSensorSupportedByCollectHandler(pProbe));
    // A bare sensor with nothing but its channel index set, so the refusal does not depend on a
    // connection to the source.
    ZIDISensor outside;
    outside.m_nChannelIndex = 8;
    EXPECT_FALSE(handler.IsSensorSupportedByCollectHandler(&outside));
    EXPECT_EQ(handler.GetNumberOfInputSensorsForHandler(), 1u);
    EXPECT_TRUE(handler.IsUsingPCClock() == false);
    EXPECT_TRUE(ZIDICollectHandlerTrekpadSlow(m_pSource).IsUsingPCClock());
}

TEST_F(ZIDICollectHandlerTrekpadTest, APassReadsTheSmallestCountInWholeOversampleGroupsSummedInSixtyFourBits)
{
    ZIDISensor* pProbe = Connected(L"VP", 1);
    ZIDISensor* pThermometer = Connected(L"TMP", 2);
    Record()->SetDeltaT(0.003);
    Record()->m_bOversampling = true;
    auto* pHandler = Prepared<ZIDICollectHandlerTrekpadRT>();
    ASSERT_NE(pHandler, nullptr);
    // The 3 ms period is split into three readings of 1 ms, which is why the unit's own channel
    // period is 0.001 while the record asks for 0.003.
    ASSERT_EQ(pHandler->m_nOversampleFactor, 3u);
    EXPECT_NEAR(m_pUnit->ChannelPeriod(1), 0.001, 1e-12);
    // Ten counts here and seven on channel 2. The smaller count gives 7 / 3 = 2 whole groups, so
    // six are taken from both channels, leaving four and one queued. The first group adds up to
    // 6442450935, about three times what a signed 32-bit integer holds.
    m_pUnit->Inject(1, {INT_MAX - 2, INT_MAX - 2, INT_MAX - 2, 10, 20, 30, 1, 1, 1, 1}, {});
    m_pUnit->Inject(2, {100, 200, 300, 400, 500, 600, 700}, {});
    ASSERT_EQ(pHandler->DoRetrieveData(), 0);
    // Seven on the shorter channel, cut to two groups of three on both.
    EXPECT_EQ(m_pUnit->Queued(1), 4);
    EXPECT_EQ(m_pUnit->Queued(2), 1);
    const std::vector<double> vVolts = Shared(pHandler, 1);
    // The groups 100, 200, 300 and 400, 500, 600 average to 200 and 500; the seventh count, 700,
    // stays in the unit for a later pass.
    const std::vector<double> vDegrees = Shared(pHandler, 2);
    ASSERT_EQ(vVolts.size(), 2u);
    ASSERT_EQ(vDegrees.size(), 2u);
    // A 32-bit sum of the first group would have wrapped.
    EXPECT_DOUBLE_EQ(vVolts[0], Expected(pProbe, INT_MAX - 2));
    EXPECT_DOUBLE_EQ(vVolts[1], Expected(pProbe, 20));
    EXPECT_DOUBLE_EQ(vDegrees[0], Expected(pThermometer, 200));
    EXPECT_DOUBLE_EQ(vDegrees[1], Expected(pThermometer, 500));
    // The time block gets one entry for each averaged point, not one for each raw reading.
    EXPECT_EQ(Shared(pHandler, 0).size(), 2u);
}

TEST_F(ZIDICollectHandlerTrekpadTest, APassKeepsWholeMotionDetectorGroups)
{
    Connected(L"VP", 1);
    ZIDISensor* pDetector = Connected(L"MD", 5);
    Record()->SetDeltaT(0.001);
    Record()->m_bOversampling = false;
    auto* pHandler = Prepared<ZIDICollectHandlerTrekpadRT>();
    ASSERT_NE(pHandler, nullptr);
    // With a period of 1 ms, one motion detector distance spans 40 analog readings. Passes have to
    // stop at a multiple of 40, or later distances would no longer line up with the analog rows.
    ASSERT_EQ(m_pSource->GetMDFactor(), 40u);
    // Of 100 readings 80 are taken, two groups of 40, and 20 remain.
    m_pUnit->Inject(1, std::vector<int32_t>(100, 7), {});
    // Two edges make one echo, and the distance is the difference of their stamps: 110 - 10 = 100
    // and 700 - 500 = 200. Two groups use up four edges; the third pair waits together with the 20
    // analog readings that belong to its unfinished group.
    m_pUnit->Inject(5, {0, 1, 0, 1, 0, 1}, {10, 110, 500, 700, 900, 950});
    ASSERT_EQ(pHandler->DoRetrieveData(), 0);
    EXPECT_EQ(m_pUnit->Queued(1), 20);
    EXPECT_EQ(m_pUnit->Queued(5), 2);
    const std::vector<double> vDistances = Shared(pHandler, 5);
    ASSERT_EQ(vDistances.size(), 80u);
    // A distance stands in the first slot of its group, so the second one is found at index 40.
    EXPECT_DOUBLE_EQ(vDistances[0], Expected(pDetector, 100));
    EXPECT_DOUBLE_EQ(vDistances[40], Expected(pDetector, 200));
    // The group's other slots hold no echo.
    EXPECT_TRUE(std::isnan(vDistances[1]));
    // A raw 0 converts to NaN for this detector, so an empty slot cannot be mistaken for a
    // distance of zero.
    EXPECT_TRUE(std::isnan(Expected(pDetector, 0)));
}

TEST_F(ZIDICollectHandlerTrekpadTest, TheFirstRawSampleOfEachChannelIsDiscardedOnceWhenAsked)
{
    ZIDISensor* pProbe = Connected(L"VP", 1);
    Record()->SetDeltaT(0.01);
    Record()->m_bOversampling = false;
    auto* pHandler = Prepared<ZIDICollectHandlerTrekpadRT>();
    ASSERT_NE(pHandler, nullptr);
    // Set by hand after the preparation, so the discard is tested apart from whatever would
    // request it.
    pHandler->m_bFirstMeasurement = true;
    m_pUnit->Inject(1, {1, 2, 3, 4}, {});
    ASSERT_EQ(pHandler->DoRetrieveData(), 0);
    // The second pass shows that the request is used up: the 5 is kept, although it is the first
    // sample of its own pass. Both passes add to the same shared block, which nothing has emptied
    // in between.
    m_pUnit->Inject(1, {5}, {});
    ASSERT_EQ(pHandler->DoRetrieveData(), 0);
    std::vector<double> vExpected;
    for (int32_t n : {2, 3, 4, 5})
        vExpected.push_back(Expected(pProbe, n));
    EXPECT_EQ(Shared(pHandler, 1), vExpected);
}

TEST_F(ZIDICollectHandlerTrekpadTest, DigitalEventsBecomeTimeRowsBesideAnalogRowsWithTheirTimes)
{
    Connected(L"VP", 1);
    Connected(L"QPG", 5);
    Record()->SetDeltaT(0.01);
    Record()->m_bOversampling = false;
    auto* pHandler = Prepared<ZIDICollectHandlerTrekpadRT>();
    ASSERT_NE(pHandler, nullptr);
    ASSERT_EQ(pHandler->m_vDigitalSensors.size(), 1u);

    // One row for the one analog channel. The call puts a time row in front and a row for the
    // photogate behind it, so the rows end up as time, probe, gate. The gate's row is NaN but as
    // long as the others, which keeps the rows aligned by index.
    std::vector<std::vector<double>> vMatrix{{1.0, 2.0, 3.0}};
    // Times continue from the running time in steps of the 0.01 s period: 0.5, 0.51, 0.52. The
    // running time is then left at 0.53, where the next pass starts.
    pHandler->m_fRunningAnalogTime = 0.5;
    EXPECT_TRUE(pHandler->AddTimeIfNeededToAnalogMatrix(vMatrix));
    ASSERT_EQ(vMatrix.size(), 3u);
    EXPECT_EQ(vMatrix[0], (std::vector<double>{0.5, 0.51, 0.52}));
    EXPECT_EQ(vMatrix[1], (std::vector<double>{1.0, 2.0, 3.0}));
    EXPECT_EQ(vMatrix[2].size(), 3u);
    EXPECT_TRUE(std::isnan(vMatrix[2][1]));
    EXPECT_NEAR(pHandler->m_fRunningAnalogTime, 0.53, 1e-12);
    // Without rows there are no points to time, and the method reports this by returning false.
    std::vector<std::vector<double>> vEmpty;
    EXPECT_FALSE(pHandler->AddTimeIfNeededToAnalogMatrix(vEmpty));

    // An event stamped 0 is no event.
    m_pUnit->Inject(5, {1, 0, 1}, {0, 100, 250});
    // Three events are queued but the one stamped 0 is dropped, so the gate keeps the states 0 and
    // 1 from stamps 100 and 250.
    ASSERT_EQ(pHandler->DoRetrieveDigitalData(), 0);
    const std::vector<double> vTimes = Shared(pHandler, 0);
    const std::vector<double> vGate = Shared(pHandler, 5);
    ASSERT_EQ(vGate.size(), 2u);
    EXPECT_DOUBLE_EQ(vGate[0], 0.0);
    EXPECT_DOUBLE_EQ(vGate[1], 1.0);
    ASSERT_EQ(vTimes.size(), 2u);
    // Checks the spacing and not the absolute times: 150 ticks of 0.1 ms are 0.015 s.
    EXPECT_NEAR(vTimes[1] - vTimes[0], 0.015, 1e-9);
    // The analog channel has no value at an event's time.
    const std::vector<double> vProbe = Shared(pHandler, 1);
    ASSERT_EQ(vProbe.size(), 2u);
    EXPECT_TRUE(std::isnan(vProbe[0]) && std::isnan(vProbe[1]));
}

TEST_F(ZIDICollectHandlerTrekpadTest, APreparationThatCannotLockTheSharedDataFailsAndHandsOverNoPartialList)
{
    Connected(L"VP", 1);
    Record()->SetDeltaT(0.01);
    m_pSource->RUDStopLiveReadouts();
    m_pSource->RUDCreateCollectHandler();
    auto* pHandler = dynamic_cast<ZIDICollectHandlerTrekpadRT*>(m_pSource->RUDGetFirstCollectHandlerPtr());
    ASSERT_NE(pHandler, nullptr);
    std::mutex mutex;
    std::condition_variable changed;
    bool bHeld = false;
    bool bRelease = false;
    // The shared data is locked from a second thread, so that the preparation on the test's thread
    // meets a lock held by somebody else. The holder keeps it until told to let go.
    std::thread holder(
        [&]
        {
            // The result of the attempt decides what is reported as held and whether there is
            // anything to unlock, so a failed lock is never released.
            const bool bLocked = pHandler->LockSharedData(1000);
            {
                std::lock_guard<std::mutex> lock(mutex);
                bHeld = bLocked;
            }
            changed.notify_all();
            std::unique_lock<std::mutex> lock(mutex);
            changed.wait(lock, [&] { return bRelease; });
            if (bLocked)
                pHandler->UnlockSharedData();
        });
    {
        std::unique_lock<std::mutex> lock(mutex);
        ASSERT_TRUE(changed.wait_for(lock, std::chrono::seconds(10), [&] { return bHeld; }));
    }
    // Runs while the holder still has the lock. The status is only stored here and compared after
    // the holder has been released and joined, so a wrong status cannot leave the test with the
    // thread still running.
    const int64_t nStatus = pHandler->PrepareForStart();
    {
        std::lock_guard<std::mutex> lock(mutex);
        bRelease = true;
    }
    changed.notify_all();
    holder.join();
    EXPECT_EQ(nStatus, -1);
    // The holder is gone by now, so the lock can be had again. The list must be empty even though
    // a probe is connected, not filled with some of the blocks.
    StLockSharedData lock(pHandler, 1000);
    EXPECT_TRUE(pHandler->SharedData().empty());
}
} // namespace

namespace
{
// The unit's clock runs on by itself while a slow reading waits for its points on the test's thread.
class ZIDICollectHandlerTrekpadSlowTest : public ZIDICollectHandlerTrekpadTest
{
protected:
    void SetUp() override
    {
        ZIDICollectHandlerTrekpadTest::SetUp();
        // The base set-up has to come first because it creates the unit. From here the unit takes
        // its time from the counter, which the ticker moves on by 1 ms after each sleep of at
        // least 100 microseconds.
        m_pUnit->SetClock([this] { return m_nNowMs.load(); });
        m_Ticker = std::thread(
            [this]
            {
                while (!m_bStop.load())
                {
                    m_nNowMs += 1;
                    std::this_thread::sleep_for(std::chrono::microseconds(100));
                }
            });
    }
    void TearDown() override
    {
        // The flag must be set before the join, as the ticker's loop ends on nothing else. The
        // ticker is finished before the base class takes the unit down.
        m_bStop = true;
        m_Ticker.join();
        ZIDICollectHandlerTrekpadTest::TearDown();
    }
    // Unlike the base fixture's preparation, this does not start the collection. The handler's own
    // worker therefore stays waiting, and the pass the test calls is the one that reads the unit.
    ZIDICollectHandlerTrekpadSlow* PreparedSlow()
    {
        m_pSource->RUDStopLiveReadouts();
        m_pSource->RUDCreateCollectHandler();
        auto* pHandler = dynamic_cast<ZIDICollectHandlerTrekpadSlow*>(m_pSource->RUDGetFirstCollectHandlerPtr());
        EXPECT_NE(pHandler, nullptr);
        if (pHandler != nullptr)
        {
            EXPECT_EQ(pHandler->PrepareForStart(), 0);
        }
        return pHandler;
    }

    // Atomic because the ticker writes it while the test's thread reads it through the unit's
    // clock.
    std::atomic<int64_t> m_nNowMs{1000};
    std::atomic<bool> m_bStop{false};
    std::thread m_Ticker;
};

TEST_F(ZIDICollectHandlerTrekpadSlowTest, ASlowReadingOfAMotionDetectorLeavesItsEmptySlotsOut)
{
    Connected(L"VP", 1);
    ZIDISensor* pDetector = Connected(L"MD", 5);
    Record()->SetDeltaT(1.0);
    // Every echo is 300, so the mean over the real distances must be exactly 300. With two slots
    // to a group, half of the ten points are empty; counted as zeros they would pull the mean down
    // to 150.
    m_pUnit->SetEcho([](uint64_t) { return int64_t{300}; });
    ZIDICollectHandlerTrekpadSlow* pHandler = PreparedSlow();
    ASSERT_NE(pHandler, nullptr);
    EXPECT_EQ(pHandler->m_nPointsPerReading, 10u);
    EXPECT_DOUBLE_EQ(pHandler->m_fOversamplePeriod, 0.02);
    ASSERT_EQ(m_pSource->GetMDFactor(), 2u);
    ASSERT_EQ(pHandler->DoRetrieveData(), 0);
    const std::vector<double> vDistances = Shared(pHandler, 5);
    ASSERT_EQ(vDistances.size(), 1u);
    EXPECT_DOUBLE_EQ(vDistances[0], Expected(pDetector, 300));
    // The unit measures during a slow reading and is stopped again when the pass returns.
    EXPECT_FALSE(m_pUnit->IsMeasuring());
}

TEST_F(ZIDICollectHandlerTrekpadSlowTest, ASlowReadingSumsInSixtyFourBits)
{
    ZIDISensor* pProbe = Connected(L"VP", 1);
    Record()->SetDeltaT(1.0);
    // A constant signal has itself as its mean, so any error in the sum shows directly. Fifty
    // counts of 2147483644 add up to 107374182200.
    m_pUnit->SetSignal([](int8_t, uint64_t) { return INT_MAX - 3; });
    ZIDICollectHandlerTrekpadSlow* pHandler = PreparedSlow();
    ASSERT_NE(pHandler, nullptr);
    ASSERT_EQ(pHandler->DoRetrieveData(), 0);
    const std::vector<double> vVolts = Shared(pHandler, 1);
    ASSERT_EQ(vVolts.size(), 1u);
    // Fifty such values would wrap a 32-bit sum.
    EXPECT_DOUBLE_EQ(vVolts[0], Expected(pProbe, INT_MAX - 3));
}

TEST_F(ZIDICollectHandlerTrekpadSlowTest, ASlowReadingThatTimesOutIsNaNAndTheRunGoesOn)
{
    Connected(L"VP", 1);
    Record()->SetDeltaT(1.0);
    ZIDICollectHandlerTrekpadSlow* pHandler = PreparedSlow();
    ASSERT_NE(pHandler, nullptr);
    EXPECT_EQ(pHandler->m_nPointsPerReading, 50u);
    // Muted after the preparation, so it is the reading and not the set-up that gets no points.
    // The pass still succeeds and hands over one NaN, which keeps the point's place in the column,
    // and a timeout alone does not mark the source as in trouble.
    m_pUnit->SetMuted(true);
    ASSERT_EQ(pHandler->DoRetrieveData(), 0);
    const std::vector<double> vVolts = Shared(pHandler, 1);
    ASSERT_EQ(vVolts.size(), 1u);
    EXPECT_TRUE(std::isnan(vVolts[0]));
    EXPECT_FALSE(m_pSource->m_bTroubleCommunicating.load());
}
// ---- Digital events

TEST_F(ZIDICollectHandlerTrekpadTest, PhotogateEventsStartAtZeroAndCarryTheLatestAnalogValue)
{
    ZIDISensor* pProbe = Connected(L"VP", 1);
    Connected(L"VP", 2);
    Connected(L"QPG", 5);
    Record()->m_eUserCollectMode = kUserCollectModeDigitalEvents;
    auto* pHandler = Prepared<ZIDICollectHandlerTrekpadDigitalEvents>();
    ASSERT_NE(pHandler, nullptr);
    // Events come at no fixed period, so the handler works with a period of zero.
    EXPECT_EQ(pHandler->m_fActualDeltaT, 0.0);
    // Channel 1 reads twice, of which the latest counts; channel 2 has no reading yet and counts 0.
    m_pUnit->Inject(1, {100, 300}, {});
    // Ticks of 0.1 ms: the first event at 1 s of device time, the next 0.5 s later; a stamp of 0 is none.
    m_pUnit->Inject(5, {1, 0, 1}, {10000, 0, 15000});
    ASSERT_EQ(pHandler->DoRetrieveData(), 0);
    const std::vector<double> vTimes = Shared(pHandler, 0);
    // The event stamped 0 makes no point. The first remaining event defines time zero, so the
    // device times 1.0 s and 1.5 s become 0.0 and 0.5.
    ASSERT_EQ(vTimes.size(), 2u);
    EXPECT_NEAR(vTimes[0], 0.0, 1e-12);
    EXPECT_NEAR(vTimes[1], 0.5, 1e-9);
    EXPECT_EQ(Shared(pHandler, 1), (std::vector<double>{Expected(pProbe, 300), Expected(pProbe, 300)}));
    EXPECT_EQ(Shared(pHandler, 2), (std::vector<double>{0.0, 0.0}));
    // The gate's raw state, not calibrated.
    EXPECT_EQ(Shared(pHandler, 5), (std::vector<double>{1.0, 1.0}));
}

TEST_F(ZIDICollectHandlerTrekpadTest, PhotogateEventsOfAContinuedCollectionFollowItsLastPoint)
{
    Connected(L"QPG", 5);
    Record()->m_eUserCollectMode = kUserCollectModeDigitalEvents;
    auto* pHandler = Prepared<ZIDICollectHandlerTrekpadDigitalEvents>();
    ASSERT_NE(pHandler, nullptr);
    // A running time other than zero stands for points already collected. The first event is then
    // not moved to zero but added with its device time: 12.0 + 1.0 = 13.0, and the next is 13.5.
    pHandler->m_fRunningTime = 12.0;
    m_pUnit->Inject(5, {1, 1}, {10000, 15000});
    ASSERT_EQ(pHandler->DoRetrieveData(), 0);
    const std::vector<double> vTimes = Shared(pHandler, 0);
    ASSERT_EQ(vTimes.size(), 2u);
    EXPECT_NEAR(vTimes[0], 13.0, 1e-9);
    EXPECT_NEAR(vTimes[1], 13.5, 1e-9);
}

// ---- Counts no unit holds, under an allocation limit of 1 GiB: every reader refuses them as trouble.

enum class EReader
{
    // The names starting with real time, slow and events are passes of a collect handler; the two
    // live ones query the source for a single value, and zeroing asks it to zero channel 1.
    kRealTimePass,
    kRealTimeDigitalRows,
    kSlowPass,
    kEventsAnalogValues,
    kEventsPass,
    kLiveReadout,
    kPhotogateLive,
    kZeroing,
};

struct SReaderCase
{
    const char* pName;
    EReader eReader;
    int8_t nChannel; // the channel whose count is false
};

class ZIDIHandheldHostileCountTest : public ZIDICollectHandlerTrekpadTest,
                                     public ::testing::WithParamInterface<SReaderCase>
{
};

TEST_P(ZIDIHandheldHostileCountTest, TheLargestCountIsTheUnitsTroubleAndSizesNothing)
{
    const SReaderCase& c = GetParam();
    // These readers need the photogate on channel 5 as well. The reader of analog values belongs
    // here because the events handler fetches them alongside the gate's events.
    const bool bDigital = c.eReader == EReader::kRealTimeDigitalRows ||
                          c.eReader == EReader::kEventsAnalogValues || c.eReader == EReader::kEventsPass ||
                          c.eReader == EReader::kPhotogateLive;
    Connected(L"VP", 1);
    if (bDigital)
        Connected(L"QPG", 5);
    // The period picks the handler: 1.0 s with a lone probe gives the slow one, 0.01 s the
    // real-time one.
    Record()->SetDeltaT(c.eReader == EReader::kSlowPass ? 1.0 : 0.01);
    if (c.eReader == EReader::kEventsAnalogValues || c.eReader == EReader::kEventsPass)
        Record()->m_eUserCollectMode = kUserCollectModeDigitalEvents;
    ZIDICollectHandler* pHandler = nullptr;
    if (c.eReader == EReader::kRealTimePass || c.eReader == EReader::kRealTimeDigitalRows)
        pHandler = Prepared<ZIDICollectHandlerTrekpadRT>();
    else if (c.eReader == EReader::kSlowPass)
    {
        // The slow handler's own worker waits for a start that never comes: the pass runs here.
        m_pSource->RUDStopLiveReadouts();
        m_pSource->RUDCreateCollectHandler();
        pHandler = dynamic_cast<ZIDICollectHandlerTrekpadSlow*>(m_pSource->RUDGetFirstCollectHandlerPtr());
        ASSERT_NE(pHandler, nullptr);
        ASSERT_EQ(pHandler->PrepareForStart(), 0);
    }
    else if (c.eReader == EReader::kEventsAnalogValues || c.eReader == EReader::kEventsPass)
        pHandler = Prepared<ZIDICollectHandlerTrekpadDigitalEvents>();
    else
        m_pSource->m_bLiveReadoutsNeedSetup = true;
    // Optional so that the virtual clock is installed for zeroing alone; declared at this level,
    // it stays in place for the whole reading.
    std::optional<StVirtualClock> clock;
    if (c.eReader == EReader::kZeroing)
        clock.emplace();
    // Channel 1 really holds ten readings, so when channel 5 is the false one the analog side has
    // ordinary data.
    m_pUnit->Inject(1, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {});
    // Set after the preparation, which still sees true counts. A buffer for 2147483647 four-byte
    // values would need almost 8 GiB, far over the 1 GiB limit, so sizing one by this count would
    // show up as a refused allocation.
    m_pUnit->SetFalseCount(std::numeric_limits<int32_t>::max(), c.nChannel);

    StTraceCapture traces;
    {
        // The limit applies to this block, which covers the reading and the look at the refusals;
        // the checks on the trouble flag and the traces run without it.
        StAllocationLimit limit(kAllocationLimitOneGiB);
        double fValue = 0.0;
        if (pHandler != nullptr)
            pHandler->DoRetrieveData();
        else if (c.eReader == EReader::kZeroing)
            m_pSource->RUDZeroSensors({1});
        else
            EXPECT_FALSE(m_pSource->QueryForLiveData(static_cast<unsigned long>(c.nChannel), &fValue));
        EXPECT_EQ(StAllocationLimit::Refused(), 0u)
            << StAllocationLimit::LargestRefused() << " bytes asked for";
    }
    // The return values of a pass and of zeroing are not compared; the flag is the common sign of
    // failure for all the readers. The trace text below makes sure it was raised for the count and
    // not for some other reason.
    EXPECT_TRUE(m_pSource->m_bTroubleCommunicating.load());
    EXPECT_NE(traces.Text().find(L"more than a channel holds"), cppstring::npos);
}

// The channel says which read of a handler meets the false count. The events handler appears
// twice: with channel 1 it fails on the analog values, with channel 5 on the events themselves.
INSTANTIATE_TEST_SUITE_P(Readers, ZIDIHandheldHostileCountTest,
                         ::testing::Values(SReaderCase{"RealTimePass", EReader::kRealTimePass, 1},
                                           SReaderCase{"RealTimeDigitalRows", EReader::kRealTimeDigitalRows,
                                                       5},
                                           SReaderCase{"SlowPass", EReader::kSlowPass, 1},
                                           SReaderCase{"EventsAnalogValues", EReader::kEventsAnalogValues, 1},
                                           SReaderCase{"EventsPass", EReader::kEventsPass, 5},
                                           SReaderCase{"LiveReadout", EReader::kLiveReadout, 1},
                                           SReaderCase{"PhotogateLive", EReader::kPhotogateLive, 5},
                                           SReaderCase{"Zeroing", EReader::kZeroing, 1}),
                         [](const auto& info) { return std::string(info.param.pName); });

TEST_F(ZIDICollectHandlerTrekpadTest, AFailedEventReadEndsThePassAndHandsOverNothing)
{
    Connected(L"QPG", 5);
    Record()->m_eUserCollectMode = kUserCollectModeDigitalEvents;
    auto* pHandler = Prepared<ZIDICollectHandlerTrekpadDigitalEvents>();
    ASSERT_NE(pHandler, nullptr);
    m_pUnit->Inject(5, {1, 1}, {100, 200});
    // Two good events are waiting when the short read is switched on, so the empty result below
    // comes from the failed read and not from an empty queue.
    m_pUnit->SetFault(GSimulatedHandheld::kFaultShortRead);
    EXPECT_EQ(pHandler->DoRetrieveData(), -1);
    EXPECT_TRUE(Shared(pHandler, 5).empty());
}
} // namespace
