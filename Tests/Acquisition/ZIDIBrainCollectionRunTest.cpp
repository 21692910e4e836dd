// Whole collections through the collect command: simulated interfaces that deliver their samples as fast
// as they are read, the manager's timers on the virtual clock, the columns checked cell by cell.
#include "Collection/CollectionTestSupport.h"

#include "App/SUndo.h"
#include "Base/QBXResourceStrings.h"
#include "Data/GDataWorld.h"
#include "Dialogs/Framework/SCollectWarning.h"
#include "Objects/GMessenger.h"
#include "Platform/Base/GAlertResponder.h"
#include "Platform/Responder/GDialogResponder.h"
#include "Platform/Time/GClock.h"
#include "Support/StVirtualClock.h"

#include <algorithm>
#include <cmath>

using namespace std::chrono_literals;

namespace
{
// A family without checks of its own on the source class, since undo snapshots write the sources.
constexpr EStdObjectType kSimulatedType = kStdObjectTypeSourceRUDProbebox;

class ZIDIBrainCollectionRunTest : public CollectionTest
{
protected:
    void SetUp() override
    {
        CollectionTest::SetUp();
        GAlertResponder::SetAlertHandler(
            [this](const SAlertRequest& request)
            {
                m_vAlerts.push_back(request.m_sMessage + L" " + request.m_sInformation);
                return 0;
            });
    }

    void TearDown() override
    {
        Manager()->StopCollection();
        GDialogResponder::SetModalDialogHandler(nullptr);
        GAlertResponder::SetAlertHandler(nullptr);
        GMessenger::ClearPendingMessages();
        Brain()->m_UndoStack.clear();
        CollectionTest::TearDown();
    }

    // A source whose channels ramp (sample k reads k), with a sensor on each channel given, and the
    // primary columns made as a connected sensor makes them.
    ZIDISimulatedSource* RampSource(double fDeltaT, uint64_t nBudget, std::vector<uint64_t> vChannels = {1},
                                    uint64_t nSynchDelayMs = 0)
    {
        ZIDISimulatedSource* pSource = AddSource(fDeltaT, nSynchDelayMs, false, kSimulatedType);
        pSource->m_nUnpacedBudget = nBudget;
        for (uint64_t nChannel : vChannels)
            m_vSensors.push_back(AddSensor(pSource, nChannel));
        Manager()->HandlePrimaryColumns(false, false);
        NeverSilent(pSource);
        return pSource;
    }

    // The virtual clock runs ahead of a worker that a loaded machine holds up: its silence is no trouble.
    static void NeverSilent(ZIDISimulatedSource* pSource)
    {
        Handler(pSource)->m_nDeadAfterMs = ~uint64_t(0) / 2;
    }

    static void SetTiming(double fDeltaT, double fDuration)
    {
        Record()->SetDeltaT(fDeltaT);
        Record()->SetMaxDuration(fDuration);
    }

    // Ticks the manager's timers until the collection has stopped, within a bound of real time.
    bool RunUntilStopped(StVirtualClock& clock)
    {
        return WaitUntil(
            [&clock]
            {
                clock.AdvanceBy(5);
                return !Manager()->m_bCollecting;
            },
            60s);
    }

    static int64_t Collect() { return Manager()->Message(GMsg::kStartStopCollection, nullptr); }

    GColumn* TimeColumn() const
    {
        return dynamic_cast<GColumn*>(
            GStdObject::GetStdObjectPtr(ZIDIBrain::GetLatestDataSetPtr()->GetTimeColumnID()));
    }

    static std::vector<double> Cells(const GColumn* pColumn)
    {
        std::vector<double> v;
        for (const GCell& cell : pColumn->GetCellVector())
            v.push_back(cell.m_fValue);
        return v;
    }

    // Every row's ramp value is the sample the row's time names.
    static void ExpectRampMatchesTime(const GColumn* pTime, const GColumn* pValues, double fDeltaT,
                                      double fValueOffset = 0)
    {
        ASSERT_EQ(pTime->GetNumCells(), pValues->GetNumCells());
        for (std::size_t i = 0; i < pTime->GetNumCells(); ++i)
            ASSERT_NEAR(pValues->GetCell(i).m_fValue, pTime->GetCell(i).m_fValue / fDeltaT + fValueOffset,
                        1e-6)
                << "row " << i;
    }

    std::vector<cppstring> UndoLabels() const
    {
        std::vector<cppstring> v;
        for (const SUndo& undo : Brain()->m_UndoStack)
            v.push_back(undo.m_sLabel);
        return v;
    }

    static cppstring Text(const wchar_t* pKey) { return QBXResourceStrings::StringValueForKey(pKey); }
    // The last alert, for a failure's message.
    std::string LastAlert() const
    {
        std::string s;
        if (!m_vAlerts.empty())
            for (wchar_t c : m_vAlerts.back())
                s += c < 128 ? static_cast<char>(c) : '?';
        return s;
    }

    std::vector<ZIDISensor*> m_vSensors;
    std::vector<cppstring> m_vAlerts;
};

struct SRunCase
{
    const char* pName;
    bool bSampleAtZero;
    double fRecordDeltaT;
    // The interface's own spacing; when it is finer than the settings' the run ends by its end time.
    double fDeviceDeltaT;
    std::size_t nRows;
    double fFirstTime;
    // Samples handed out as fast as they are read; 0 paces them on the real clock while the worker reads
    // and the ticks drain.
    uint64_t nUnpacedBudget = 100000;
};

class TimeBasedRunTest : public ZIDIBrainCollectionRunTest, public testing::WithParamInterface<SRunCase>
{
};

TEST_P(TimeBasedRunTest, EveryDeliveredSampleLandsOnItsTimeRow)
{
    const SRunCase& c = GetParam();
    StVirtualClock clock;
    RampSource(c.fDeviceDeltaT, c.nUnpacedBudget);
    Record()->SetSampleAtTimeZero(c.bSampleAtZero);
    SetTiming(c.fRecordDeltaT, 0.5);
    EXPECT_EQ(Collect(), 0);
    ASSERT_TRUE(Manager()->m_bCollecting);
    EXPECT_TRUE(Manager()->m_CollectionUpdateTimer.IsRunning());
    ASSERT_TRUE(RunUntilStopped(clock));
    const GColumn* pTime = TimeColumn();
    const GColumn* pValues = ColumnOf(m_vSensors[0]);
    ASSERT_EQ(pTime->GetNumCells(), c.nRows);
    EXPECT_NEAR(pTime->GetCell(0).m_fValue, c.fFirstTime, 1e-9);
    for (std::size_t i = 1; i < c.nRows; ++i)
        ASSERT_NEAR(pTime->GetCell(i).m_fValue - pTime->GetCell(i - 1).m_fValue, c.fDeviceDeltaT, 1e-9);
    EXPECT_LE(pTime->GetCell(c.nRows - 1).m_fValue, 0.5 + 1e-7);
    ExpectRampMatchesTime(pTime, pValues, c.fDeviceDeltaT);
    EXPECT_FALSE(Manager()->m_CollectionUpdateTimer.IsRunning());
    EXPECT_EQ(UndoLabels(), std::vector<cppstring>{Text(L"IDSX_STARTCOLLECTION")});
}

INSTANTIATE_TEST_SUITE_P(Runs, TimeBasedRunTest,
                         testing::Values(SRunCase{"SampleAtZero", true, 0.01, 0.01, 51, 0.0},
                                         SRunCase{"NoSampleAtZero", false, 0.01, 0.01, 50, 0.01},
                                         // 201 samples at 5 ms of the device: the end time cuts at 0.5 s.
                                         SRunCase{"EndTimeCutsAFasterDevice", true, 0.0025, 0.005, 101, 0.0},
                                         // 10^5 points a second: none lost, none twice.
                                         SRunCase{"PacedAtAHundredThousandASecond", true, 0.00001, 0.00001,
                                                  50001, 0.0, 0}),
                         [](const testing::TestParamInfo<SRunCase>& info) { return info.param.pName; });

struct STriggerCase
{
    const char* pName;
    SSimulatedChannel channel;
    EMBLTriggerType eType;
    double fLevel;
    double fDuration;
    uint64_t nPreTriggerPoints;
    // The run's length holds the pre-trigger rows: it ends that much after the trigger row.
    std::size_t nRows;
    double fLastTime;
};

class TriggeredRunTest : public ZIDIBrainCollectionRunTest, public testing::WithParamInterface<STriggerCase>
{
};

TEST_P(TriggeredRunTest, PreTriggerRowsPrecedeTheCrossingAtTimeZero)
{
    const STriggerCase& c = GetParam();
    StVirtualClock clock;
    ZIDISimulatedSource* pSource = RampSource(0.01, 100000);
    pSource->m_vSimulatedChannels[0] = c.channel;
    m_vSensors[0]->m_bIsTrigger = true;
    SetTiming(0.01, c.fDuration);
    Record()->m_bTriggerEnabled = true;
    Record()->m_Trigger.m_eTriggerType = c.eType;
    Record()->m_Trigger.m_fTriggerValue = c.fLevel;
    Record()->m_Trigger.m_nPreTriggerPoints = c.nPreTriggerPoints;
    Record()->ComputeNumSamples();
    EXPECT_EQ(Collect(), 0);
    ASSERT_TRUE(RunUntilStopped(clock));
    const std::vector<double> vTimes = Cells(TimeColumn());
    const std::vector<double> vValues = Cells(ColumnOf(m_vSensors[0]));
    const std::size_t nTrigger = c.nPreTriggerPoints;
    ASSERT_EQ(vTimes.size(), c.nRows);
    EXPECT_EQ(vTimes.size(), Record()->m_nNumSamples) << "the samples the dialog names";
    ASSERT_EQ(vValues.size(), c.nRows);
    EXPECT_NEAR(vTimes[0], -0.01 * static_cast<double>(nTrigger), 1e-9) << "the pre-trigger rows first";
    EXPECT_NEAR(vTimes[nTrigger], 0.0, 1e-9);
    EXPECT_TRUE(ZIDICollectHandler::TestTrigger(c.eType, vValues[nTrigger - 1], vValues[nTrigger], c.fLevel))
        << vValues[nTrigger - 1] << " to " << vValues[nTrigger];
    EXPECT_NEAR(vTimes.back(), c.fLastTime, 1e-9);
    for (std::size_t i = 1; i < vTimes.size(); ++i)
        ASSERT_NEAR(vTimes[i] - vTimes[i - 1], 0.01, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Triggers, TriggeredRunTest,
    testing::Values(STriggerCase{"Rising", SSimulatedChannel{kSimulatedWaveRamp, 1, 1, false},
                                 kTriggerTypeRising, 20.5, 0.5, 5, 51, 0.45},
                    STriggerCase{"Falling", SSimulatedChannel{kSimulatedWaveSquare, 2, 2, false},
                                 kTriggerTypeFalling, 0, 0.5, 5, 51, 0.45},
                    // Half a second of pre-trigger rows, the trigger 2 s into the data: -0.5 s to 2.5 s.
                    STriggerCase{"LateInALongerRun", SSimulatedChannel{kSimulatedWaveRamp, 1, 1, false},
                                 kTriggerTypeRising, 199.5, 3.0, 50, 301, 2.5}),
    [](const testing::TestParamInfo<STriggerCase>& info) { return info.param.pName; });

struct SKeyTriggerCase
{
    const char* pName;
    // When the key is pressed, after the run's first data.
    int64_t nKeyMs;
    uint64_t nPreTriggerPoints;
    // The sample nearest to the key: the trigger row, at time 0.
    double fTriggerSample;
};

class KeyTriggeredRunTest : public ZIDIBrainCollectionRunTest,
                            public testing::WithParamInterface<SKeyTriggerCase>
{
protected:
    // Half a second of a key-press trigger run on a ramp sampled every 10 ms on the real clock, the key
    // pressed the given time after the first data on the virtual one; whether the run went to its end.
    bool CollectAndPressKey(int64_t nKeyMs, uint64_t nPreTriggerPoints, StVirtualClock& clock)
    {
        RampSource(0.01, 0);
        SetTiming(0.01, 0.5);
        Record()->m_bTriggerEnabled = true;
        Record()->m_bFastStart = true;
        Record()->m_Trigger.m_nPreTriggerPoints = nPreTriggerPoints;
        Record()->ComputeNumSamples();
        EXPECT_EQ(Collect(), 0);
        if (!WaitUntil([] { return !Manager()->m_bStartTimePending.load(); }, 60s))
            return false;
        clock.AdvanceBy(nKeyMs);
        return Manager()->Message(GMsg::kKeyboardTrigger, nullptr) == 1 &&
               !Manager()->m_bWaitingForKeyboardTrigger.load() && RunUntilStopped(clock);
    }
};

TEST_P(KeyTriggeredRunTest, EveryTimeSitsOnTheGridWithTheNearestSampleAtZero)
{
    const SKeyTriggerCase& c = GetParam();
    StVirtualClock clock;
    ASSERT_TRUE(CollectAndPressKey(c.nKeyMs, c.nPreTriggerPoints, clock));
    const std::vector<double> vTimes = Cells(TimeColumn());
    ASSERT_EQ(vTimes.size(), Record()->m_nNumSamples) << "the samples the dialog names";
    ASSERT_EQ(vTimes.size(), 51u);
    EXPECT_EQ(vTimes[c.nPreTriggerPoints], 0.0) << "the trigger row";
    // Each row's time is its distance in rows from the trigger row times dt; the last one, within a hair of
    // the run's end time, takes that time.
    for (std::size_t i = 0; i + 1 < vTimes.size(); ++i)
    {
        const int64_t nRowsFromTrigger = static_cast<int64_t>(i) - static_cast<int64_t>(c.nPreTriggerPoints);
        ASSERT_EQ(vTimes[i], static_cast<double>(nRowsFromTrigger) * 0.01) << "row " << i;
    }
    EXPECT_NEAR(vTimes.back(), 0.5 - 0.01 * static_cast<double>(c.nPreTriggerPoints), 1e-9)
        << "the last sample";
    ExpectRampMatchesTime(TimeColumn(), ColumnOf(m_vSensors[0]), 0.01, c.fTriggerSample);
}

INSTANTIATE_TEST_SUITE_P(Keys, KeyTriggeredRunTest,
                         testing::Values(SKeyTriggerCase{"NearerTheEarlierSample", 104, 5, 10},
                                         // 29 × 0.01 s over 0.01 s falls a hair short of 29 rows.
                                         SKeyTriggerCase{"NearerTheLaterSample", 307, 29, 31}),
                         [](const testing::TestParamInfo<SKeyTriggerCase>& info)
                         { return info.param.pName; });

TEST_F(ZIDIBrainCollectionRunTest, TwoSourcesWithDifferentDelaysShareTheTimeRows)
{
    StVirtualClock clock;
    ZIDISimulatedSource* pFast = AddSource(0.01, 0, false, kSimulatedType);
    pFast->m_nUnpacedBudget = 100000;
    ZIDISensor* pFastSensor = AddSensor(pFast, 1);
    ZIDISimulatedSource* pSlow = AddSource(0.01, 30, false, kSimulatedType);
    pSlow->m_nUnpacedBudget = 100000;
    ZIDISensor* pSlowSensor = AddSensor(pSlow, 1);
    Manager()->HandlePrimaryColumns(false, false);
    NeverSilent(pFast);
    NeverSilent(pSlow);
    SetTiming(0.01, 0.5);
    EXPECT_EQ(Collect(), 0);
    ASSERT_TRUE(RunUntilStopped(clock));
    const GColumn* pTime = TimeColumn();
    ASSERT_EQ(pTime->GetNumCells(), 51u) << "one row per time, both sources on it";
    ExpectRampMatchesTime(pTime, ColumnOf(pSlowSensor), 0.01);
    // The source that starts sooner drops the samples it took while the other one was starting: its
    // first value is on the first time row.
    const GColumn* pFastColumn = ColumnOf(pFastSensor);
    ASSERT_EQ(pFastColumn->GetNumCells(), 51u) << "both sources end at the end time";
    for (std::size_t i = 0; i < pFastColumn->GetNumCells(); ++i)
        ASSERT_NEAR(pFastColumn->GetCell(i).m_fValue, pTime->GetCell(i).m_fValue / 0.01 + 3, 1e-6) << i;
}

TEST_F(ZIDIBrainCollectionRunTest, EachRepeatReplacesTheLastOne)
{
    StVirtualClock clock;
    RampSource(0.01, 100000);
    SetTiming(0.01, 0.2);
    Record()->m_bRepeat = true;
    EXPECT_EQ(Collect(), 0);
    int nRepeats = 0;
    bool bWasRepeat = false;
    ASSERT_TRUE(WaitUntil(
        [&]
        {
            clock.AdvanceBy(5);
            if (Manager()->m_bRepeat && !bWasRepeat)
                ++nRepeats;
            bWasRepeat = Manager()->m_bRepeat;
            return nRepeats >= 3 && !Manager()->m_bRepeat;
        },
        60s));
    EXPECT_TRUE(Manager()->m_bCollecting) << "a repeated collection runs until it is stopped";
    EXPECT_EQ(Collect(), 0);
    EXPECT_FALSE(Manager()->m_bCollecting);
    const GColumn* pTime = TimeColumn();
    ASSERT_GE(pTime->GetNumCells(), 1u);
    ASSERT_LE(pTime->GetNumCells(), 21u) << "one repeat's rows, never two";
    EXPECT_EQ(pTime->GetCell(0).m_fValue, 0.0);
    ExpectRampMatchesTime(pTime, ColumnOf(m_vSensors[0]), 0.01);
}

TEST_F(ZIDIBrainCollectionRunTest, AContinuousRunIsCutInHalfAsItGrowsAndStaysEvenlySpaced)
{
    StVirtualClock clock;
    // 3 s at 10 kHz, three times: the worker keeps delivering while the ticks cut.
    constexpr uint64_t kSamples = 30000;
    constexpr double kDeltaT = 0.0001;
    ZIDISimulatedSource* pSource = RampSource(kDeltaT, kSamples);
    SetTiming(kDeltaT, 1000);
    Record()->m_bContinuous = true;
    for (int nRun = 0; nRun < 3; ++nRun)
    {
        EXPECT_EQ(Collect(), 0) << "run " << nRun << ": " << LastAlert();
        ZIDISimulatedCollectHandler* pHandler = Handler(pSource);
        ASSERT_TRUE(WaitUntil(
            [&]
            {
                clock.AdvanceBy(5);
                return pHandler->m_nRowsTaken.load() >= kSamples;
            },
            60s));
        EXPECT_EQ(Collect(), 0) << "the user stops it";
        const GColumn* pTime = TimeColumn();
        const GColumn* pValues = ColumnOf(m_vSensors[0]);
        EXPECT_LE(pValues->GetNumCells(), 10000u + 10000u / 2) << "bounded by the threshold";
        EXPECT_GE(pValues->GetNumCells(), kSamples / 8);
        ExpectRampMatchesTime(pTime, pValues, kDeltaT);
        EXPECT_GT(pValues->GetCell(pValues->GetNumCells() - 1).m_fValue, kSamples - 1000)
            << "the run's span kept growing";
        // One spacing from the first row to the last, however the cuts met the worker's batches.
        const std::vector<double> vTimes = Cells(pTime);
        ASSERT_GE(vTimes.size(), 2u);
        const double fSpacing = vTimes[1] - vTimes[0];
        EXPECT_GT(fSpacing, kDeltaT * 1.5) << "cut at least once";
        std::size_t nUneven = 0;
        for (std::size_t i = 1; i < vTimes.size(); ++i)
            if (std::fabs(vTimes[i] - vTimes[i - 1] - fSpacing) > 1e-9)
                ++nUneven;
        EXPECT_EQ(nUneven, 0u) << "run " << nRun;
        // The next run replaces this one.
        GDialogResponder::SetModalDialogHandler(
            [](const SModalDialogRequest& request) -> long
            {
                static_cast<SCollectWarning*>(request.m_pRecord)->m_nChoice = 1;
                return 1;
            });
    }
}

TEST_F(ZIDIBrainCollectionRunTest, AStopBeforeTheTriggerStoresNoRowAndKeepsNothingOfTheRing)
{
    StVirtualClock clock;
    // Two seconds of a 10 kHz ramp that never reaches its level, a hundred pre-trigger points.
    ZIDISimulatedSource* pSource = RampSource(0.0001, 20000);
    m_vSensors[0]->m_bIsTrigger = true;
    SetTiming(0.0001, 10);
    Record()->m_bTriggerEnabled = true;
    Record()->m_Trigger.m_eTriggerType = kTriggerTypeRising;
    Record()->m_Trigger.m_fTriggerValue = 1e9;
    Record()->m_Trigger.m_nPreTriggerPoints = 100;
    Record()->ComputeNumSamples();
    EXPECT_EQ(Collect(), 0);
    ZIDISimulatedCollectHandler* pHandler = Handler(pSource);
    ASSERT_TRUE(WaitUntil(
        [&]
        {
            clock.AdvanceBy(5);
            return pHandler->m_nRowsTaken.load() >= 20000;
        },
        60s));
    EXPECT_TRUE(Manager()->m_bWaitingForKeyboardTrigger.load());
    EXPECT_EQ(Collect(), 0) << "the user stops it";
    EXPECT_FALSE(Manager()->m_bCollecting);
    EXPECT_EQ(TimeColumn()->GetNumCells(), 0u);
    EXPECT_EQ(ColumnOf(m_vSensors[0])->GetNumCells(), 0u);
    EXPECT_EQ(pHandler->GetPendingDataSize(), 0u);
}

TEST_F(ZIDIBrainCollectionRunTest, KeepIsOfferedOnceEveryCollectingSourceHasShownAReading)
{
    StVirtualClock clock;
    Record()->m_eUserCollectMode = kUserCollectModeEventsWithEntry;
    ZIDISimulatedSource* pSource = RampSource(0.01, 100000);
    const auto keepOffered = []
    {
        bool bAnswer = false;
        Manager()->Message(GMsg::kQueryKeepAvailable, &bAnswer);
        return bAnswer;
    };
    EXPECT_FALSE(keepOffered()) << "no collection";
    EXPECT_EQ(Collect(), 0);
    ASSERT_TRUE(Manager()->m_bCollecting);
    EXPECT_FALSE(keepOffered()) << "nothing shown since the collection was prepared";
    ASSERT_TRUE(pSource->RUDIsCollecting());
    // What the source's first shown reading of the run sets.
    pSource->m_bEWEDisplayRefreshed = true;
    EXPECT_TRUE(keepOffered());
    Record()->m_eUserCollectMode = kUserCollectModeTimeBased;
    EXPECT_FALSE(keepOffered()) << "only the event modes keep";
    Record()->m_eUserCollectMode = kUserCollectModeEventsWithEntry;
    Manager()->StopCollection();
    EXPECT_FALSE(keepOffered());
}

TEST_F(ZIDIBrainCollectionRunTest, AUserStopKeepsEveryPointDeliveredBeforeIt)
{
    StVirtualClock clock;
    ZIDISimulatedSource* pSource = RampSource(0.01, 300);
    SetTiming(0.01, 10);
    EXPECT_EQ(Collect(), 0);
    ZIDISimulatedCollectHandler* pHandler = Handler(pSource);
    clock.AdvanceBy(5);
    // The device has given all it will; no tick has drained the last of it.
    ASSERT_TRUE(WaitUntil([pHandler] { return pHandler->m_nRowsTaken.load() == 300; }, 30s));
    ASSERT_TRUE(WaitUntil([pSource] { return pSource->RUDIsCollectedDataAvailable(); }, 30s) ||
                ColumnOf(m_vSensors[0])->GetNumCells() == 300);
    EXPECT_EQ(Collect(), 0);
    EXPECT_FALSE(Manager()->m_bCollecting);
    const GColumn* pTime = TimeColumn();
    ASSERT_EQ(pTime->GetNumCells(), 300u);
    ExpectRampMatchesTime(pTime, ColumnOf(m_vSensors[0]), 0.01);
    EXPECT_NEAR(pTime->GetCell(299).m_fValue, 2.99, 1e-9);
}

TEST_F(ZIDIBrainCollectionRunTest, HundredStartsAndStopsLeaveNoTimerAndNoWorker)
{
    StVirtualClock clock;
    // Never a minute of data, so that no start asks what becomes of the last one; a run far longer than its
    // data, so that each stop ends a worker still waiting for more. Making the data is most of a run's cost.
    ZIDISimulatedSource* pSource = RampSource(0.001, 2000);
    SetTiming(0.001, 100);
    for (int i = 0; i < 100; ++i)
    {
        ASSERT_EQ(Manager()->StartCollection(true, false), 0) << "start " << i << ": " << LastAlert();
        clock.AdvanceBy(5);
        Manager()->StopCollection();
        ASSERT_FALSE(Handler(pSource)->HasThread());
        ASSERT_FALSE(Manager()->m_CollectionUpdateTimer.IsRunning());
        ExpectRampMatchesTime(TimeColumn(), ColumnOf(m_vSensors[0]), 0.001);
    }
}

TEST_F(ZIDIBrainCollectionRunTest, AppendContinuesTheTimeAxisByTheTimeElapsed)
{
    StVirtualClock clock;
    RampSource(0.01, 100000);
    SetTiming(0.01, 0.5);
    const int64_t nFirstStart = GClock::Current().WallSeconds();
    EXPECT_EQ(Collect(), 0);
    ASSERT_TRUE(RunUntilStopped(clock));
    Manager()->m_bSetupChanged = true;
    clock.AdvanceBy(10000);
    std::vector<bool> vOffered;
    GDialogResponder::SetModalDialogHandler(
        [&vOffered](const SModalDialogRequest& request) -> long
        {
            auto* pWarning = static_cast<SCollectWarning*>(request.m_pRecord);
            vOffered.push_back(pWarning->m_bOfferAppend);
            pWarning->m_nChoice = 2;
            return 1;
        });
    EXPECT_EQ(Collect(), 0);
    const auto fSecondsBetweenStarts = static_cast<double>(GClock::Current().WallSeconds() - nFirstStart);
    ASSERT_TRUE(RunUntilStopped(clock));
    EXPECT_EQ(vOffered, std::vector<bool>{true});
    const std::vector<double> vTimes = Cells(TimeColumn());
    ASSERT_EQ(vTimes.size(), 102u);
    EXPECT_EQ(vTimes[50], 0.5);
    // The wall clock's whole seconds since the first run began: ten and what the first run took, however
    // long a busy machine made that.
    EXPECT_GE(vTimes[51], 10.0);
    EXPECT_LE(vTimes[51], fSecondsBetweenStarts);
    EXPECT_EQ(vTimes[51], std::floor(vTimes[51]));
    EXPECT_NEAR(vTimes[101], vTimes[51] + 0.5, 1e-9);
    EXPECT_FALSE(Manager()->m_bSetupChanged);
    EXPECT_EQ(UndoLabels().size(), 2u);
}

struct SWarningCase
{
    const char* pName;
    int32_t nChoice;
    bool bStarts;
    std::vector<const wchar_t*> vUndo;
    std::size_t nRuns;
};

class CollectionWarningTest : public ZIDIBrainCollectionRunTest,
                              public testing::WithParamInterface<SWarningCase>
{
};

TEST_P(CollectionWarningTest, TheChoiceDecidesTheLatestRunAndTheUndoStep)
{
    const SWarningCase& c = GetParam();
    StVirtualClock clock;
    RampSource(0.01, 100000);
    SetTiming(0.01, 0.5);
    EXPECT_EQ(Collect(), 0);
    ASSERT_TRUE(RunUntilStopped(clock));
    Brain()->m_UndoStack.clear();
    Manager()->m_bSetupChanged = true;
    GDialogResponder::SetModalDialogHandler(
        [&c](const SModalDialogRequest& request) -> long
        {
            static_cast<SCollectWarning*>(request.m_pRecord)->m_nChoice = c.nChoice;
            return 1;
        });
    EXPECT_EQ(Manager()->StartCollection(true, false), c.bStarts ? 0 : -1);
    EXPECT_EQ(Manager()->m_bCollecting, c.bStarts);
    EXPECT_EQ(Manager()->m_CollectionUpdateTimer.IsRunning(), c.bStarts);
    Manager()->StopCollection();
    std::vector<cppstring> vExpected;
    for (const wchar_t* pKey : c.vUndo)
        vExpected.push_back(Text(pKey));
    EXPECT_EQ(UndoLabels(), vExpected);
    EXPECT_EQ(Brain()->m_pDataWorld->GetDataSetIDs().size(), c.nRuns);
}

INSTANTIATE_TEST_SUITE_P(Choices, CollectionWarningTest,
                         testing::Values(SWarningCase{"Store", 0, true, {L"IDSX_STORELATESTRUN"}, 2},
                                         SWarningCase{"Discard", 1, true, {L"IDSX_STARTCOLLECTION"}, 1},
                                         SWarningCase{"Append", 2, true, {L"IDSX_STARTCOLLECTION"}, 1},
                                         SWarningCase{"Cancel", 3, false, {}, 1}),
                         [](const testing::TestParamInfo<SWarningCase>& info) { return info.param.pName; });

TEST_F(ZIDIBrainCollectionRunTest, RefusalsShowTheirTextAndLeaveNoTimerRunning)
{
    StVirtualClock clock;
    struct SCase
    {
        EUserCollectMode eMode;
        const wchar_t* pKey;
    };
    const SCase vCases[] = {{kUserCollectModeDigitalEvents, L"IDSX_COLLECTCONNECTIONERROR_DEMODE"},
                            {kUserCollectModeEventsWithEntry, L"IDSX_COLLECTCONNECTIONERROR_EWEMODE"},
                            {kUserCollectModeFullSpectrum, L"IDSX_COLLECTCONNECTIONERROR_FULL_SPECTRUM"},
                            {kUserCollectModeTimeBased, L"IDSX_COLLECTCONNECTIONERROR_GENERIC"}};
    for (const SCase& c : vCases)
    {
        m_vAlerts.clear();
        Record()->m_eUserCollectMode = c.eMode;
        EXPECT_EQ(Manager()->Message(GMsg::kStartCollection, nullptr), -1) << c.pKey;
        ASSERT_EQ(m_vAlerts.size(), 1u) << c.pKey << ": " << LastAlert();
        EXPECT_NE(m_vAlerts[0].find(Text(c.pKey).substr(0, 12)), cppstring::npos) << c.pKey;
        EXPECT_FALSE(Manager()->m_bCollecting);
        EXPECT_FALSE(Manager()->m_CollectionUpdateTimer.IsRunning());
        EXPECT_FALSE(Manager()->m_LiveReadoutTimer.IsRunning());
    }
    EXPECT_TRUE(Brain()->m_UndoStack.empty());
}

TEST_F(ZIDIBrainCollectionRunTest, TheDataServersStartStoresTheLatestRunAndAnnouncesTheEndOnce)
{
    StVirtualClock clock;
    RampSource(0.01, 100000);
    SetTiming(0.01, 0.2);
    EXPECT_EQ(Collect(), 0);
    ASSERT_TRUE(RunUntilStopped(clock));
    // Posts stay queued, so that they can be counted; the workers are gone when they are.
    GMessenger::g_bDeliverMessages = false;
    EXPECT_EQ(Manager()->Message(GMsg::kStartStopCollectionFromServer, nullptr), 0);
    EXPECT_EQ(Manager()->m_nStartOrigin, 2);
    ASSERT_TRUE(RunUntilStopped(clock));
    Manager()->StopCollection();
    const auto nStopped =
        std::count_if(GMessenger::gPendingMessages.begin(), GMessenger::gPendingMessages.end(),
                      [](const SMessage& message) { return message.m_eMessage == GMsg::kCollectionStopped; });
    GMessenger::g_bDeliverMessages = true;
    EXPECT_EQ(nStopped, 1) << "once, however often the collection is stopped";
    EXPECT_EQ(Brain()->m_pDataWorld->GetDataSetIDs().size(), 2u) << "the first run stored without asking";
    EXPECT_EQ(Manager()->m_nStartOrigin, 0);
}

TEST_F(ZIDIBrainCollectionRunTest, EventsModesShowLiveValuesAndStoreNothingUntilAKeep)
{
    StVirtualClock clock;
    ZIDISimulatedSource* pSource = RampSource(0.01, 100000);
    // Long enough that the interface does not finish by its count.
    SetTiming(0.01, 1000);
    Record()->m_eUserCollectMode = kUserCollectModeEventsWithEntry;
    Manager()->HandlePrimaryColumns(false, false);
    NeverSilent(pSource);
    EXPECT_EQ(Collect(), 0);
    GColumn* pValues = ColumnOf(m_vSensors[0]);
    ASSERT_TRUE(WaitUntil(
        [&]
        {
            clock.AdvanceBy(5);
            return std::isfinite(pValues->m_fLiveValue) && pValues->m_fLiveValue > 0;
        },
        30s));
    EXPECT_EQ(pValues->GetNumCells(), 0u);
    EXPECT_EQ(Collect(), 0);
    EXPECT_FALSE(Manager()->m_bCollecting);
}
} // namespace
