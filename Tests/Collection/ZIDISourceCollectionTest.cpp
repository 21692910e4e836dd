/*
 * Runs a simulated source with its sensors, collect handlers and columns through preparation,
 * timing calculations, data processing and a communication failure. Most settings live in the
 * shared collection record or the manager, and the tests change them between calls to see the
 * source's answer change with them. Measured points take one path: they are put into the handler's
 * shared block, the source processes them, and the result shows up in the sensor's column or among
 * the source's last readouts.
 */
#include "Collection/CollectionTestSupport.h"

#include "Collection/Types/SLiveEWEValue.h"
#include "Objects/GMessenger.h"

#include <cmath>

namespace
{
class ZIDISourceCollectionTest : public CollectionTest
{
};

TEST_F(ZIDISourceCollectionTest, SourceWithoutHandlersAnswersTheNeutralValues)
{
    ZIDISimulatedSource* pSource = AddSource();
    pSource->RUDDestroyCollectHandler();
    EXPECT_TRUE(pSource->IsCollectionComplete());
    EXPECT_TRUE(pSource->RepeatStart1());
    EXPECT_FALSE(pSource->RUDIsCollecting());
    EXPECT_FALSE(pSource->RUDIsGettingLiveReadouts());
    EXPECT_TRUE(pSource->CheckConfigForCollect(Record(), true).empty());
    // -1 is the answer when no handler is left to prepare, whether there are none, as here, or the
    // existing one is collecting already.
    EXPECT_EQ(pSource->RUDPrepareToStart(), -1);
    EXPECT_TRUE(pSource->LockAllSharedData(5));
    EXPECT_FALSE(pSource->RUDIsCollectedDataAvailable());
}

TEST_F(ZIDISourceCollectionTest, PreparingSkipsCollectingHandlersButStillSetsUpZeroing)
{
    ZIDISimulatedSource* pSource = AddSource();
    ZIDISensor* pSensor = AddSensor(pSource, 1);
    pSensor->m_SensorRecord.ZeroAtCollection = true;
    StartCollecting({pSource});
    // Cleared after the start, so that a true value below can come from RUDPrepareToStart alone.
    pSensor->SetZeroAtNextReading(false);
    EXPECT_EQ(pSource->RUDPrepareToStart(), -1) << "its one handler collects already";
    EXPECT_TRUE(pSensor->IsZeroAtNextReading());
    EXPECT_TRUE(pSource->RUDIsCollecting());
    EXPECT_FALSE(pSource->IsCollectionComplete());
    pSource->RUDStopCollection();
}

TEST_F(ZIDISourceCollectionTest, LastReadoutIsNaNUntilOneCameAndOutlivesItsColumn)
{
    ZIDISimulatedSource* pSource = AddSource();
    EXPECT_TRUE(std::isnan(pSource->RUDGetLastReadoutForChannel(2)));
    SChannelReadout readout;
    readout.m_fValue = 4.5;
    readout.m_nChannel = 2;
    // The ID is not tied to a column made here; the lookup below goes by channel 2 and still finds
    // the value.
    readout.m_nColumnID = 987654321;
    pSource->m_vLastReadouts = {readout};
    EXPECT_EQ(pSource->RUDGetLastReadoutForChannel(2), 4.5);
}

TEST_F(ZIDISourceCollectionTest, PauseAfterKeepNeedsAnEventsModeAndACounter)
{
    ZIDISimulatedSource* pSource = AddSource();
    ZIDISensor* pSensor = AddSensor(pSource, 1);
    // The sensor stays a counter for all four cases, so the mode alone decides. A counter is not
    // enough by itself: time-based and digital-events modes still give no pause.
    pSensor->m_SensorRecord.ProbeType = kProbeTypeDigitalCount;
    const std::pair<EUserCollectMode, bool> vCases[] = {{kUserCollectModeTimeBased, false},
                                                        {kUserCollectModeEventsWithEntry, true},
                                                        {kUserCollectModeSelectedEvents, true},
                                                        {kUserCollectModeDigitalEvents, false}};
    for (const auto& [eMode, bPause] : vCases)
    {
        Record()->m_eUserCollectMode = eMode;
        EXPECT_EQ(pSource->IsPauseAfterKeep(), bPause) << eMode;
    }
}

TEST_F(ZIDISourceCollectionTest, NumberOfSamplesIsRoundedBeforeItIsCut)
{
    ZIDISimulatedSource* pSource = AddSource(0);
    struct SCase
    {
        double fDuration;
        double fDeltaT;
        bool bAtZero;
        uint64_t nSamples;
    };
    // 10 / 1 gives 10 intervals, and the sample at time zero makes 11. In doubles 0.7 / 0.1 falls
    // just below 7, so plain truncation would lose a sample and give 6. 1 / 0.3 is about 3.33 and
    // must come out as 3, so rounding up would be wrong too.
    for (const SCase& c : {SCase{10, 1, true, 11}, SCase{0.7, 0.1, false, 7}, SCase{1, 0.3, false, 3}})
    {
        Record()->m_fMaxDuration = c.fDuration;
        Record()->m_fDeltaT = c.fDeltaT;
        Record()->m_bSampleAtTimeZero = c.bAtZero;
        EXPECT_EQ(pSource->GetNumSamplesToCollect(), c.nSamples) << c.fDuration << " / " << c.fDeltaT;
    }
}

TEST_F(ZIDISourceCollectionTest, EventsIntervalAndOversamplingFollowTheSensors)
{
    ZIDISimulatedSource* pSource = AddSource();
    ZIDISensor* pSensor = AddSensor(pSource, 1);
    EXPECT_EQ(pSource->GetEventsWithEntryDelta(), 0.1);
    Record()->m_bOversampling = true;
    EXPECT_EQ(pSource->GetOversampleFactor(), 1u) << "the base computes no factor";
    Record()->m_eUserCollectMode = kUserCollectModeEventsWithEntry;
    EXPECT_EQ(pSource->GetOversampleFactor(), 101u) << "events ignore the oversampling setting";
    // The factor depends on the probe type in this mode: 101 for the sensor as added, 2 for this
    // type and 1 for a counter.
    pSensor->m_SensorRecord.ProbeType = kProbeTypeMD;
    EXPECT_EQ(pSource->GetOversampleFactor(), 2u);
    pSensor->m_SensorRecord.ProbeType = kProbeTypeDigitalCount;
    EXPECT_EQ(pSource->GetOversampleFactor(), 1u);
    Record()->m_fRadiationInterval = 5;
    EXPECT_EQ(pSource->GetEventsWithEntryDelta(), 5.0);
    pSource->m_fDeltaT = 0.5;
    EXPECT_EQ(pSource->GetCollectionDeltaT(*Record(), 0.0, false, false), 1.0);
    // A requested interval of 0.2 is shorter than the source's own 0.5, and the source's value
    // wins.
    Record()->m_fDeltaT = 0.2;
    EXPECT_EQ(pSource->GetCollectionDeltaT(*Record(), 0.0, false, false), 0.5);
}

TEST_F(ZIDISourceCollectionTest, EventValuesAverageAcrossTicksOnlyWhileAveraging)
{
    Record()->m_eUserCollectMode = kUserCollectModeEventsWithEntry;
    ZIDISimulatedSource* pSource = AddSource(0.1, 0, true);
    ZIDISensor* pSensor = AddSensor(pSource, 1);
    ZIDICollectHandler* pHandler = pSource->RUDGetFirstCollectHandlerPtr();
    pHandler->MakeSharedData();
    // The shared data has to exist before a sensor's block can be looked up in it. The lookup is
    // an ASSERT because the lambda below writes through the pointer.
    SSharedData* pBlock = nullptr;
    ASSERT_TRUE(pHandler->GetSharedDataForSensor(pSensor, &pBlock));
    // One tick replaces the block's points under the lock, releases it, lets the source process
    // them and returns the live value that arrived in the column.
    auto tick = [&](std::vector<double> vPoints)
    {
        pHandler->LockSharedData(100);
        pBlock->m_vValues = std::move(vPoints);
        pHandler->UnlockSharedData();
        pSource->RUDProcessEWEData();
        return ColumnOf(pSensor)->m_fLiveValue;
    };
    Manager()->m_bAveraging = true;
    tick({1, 2});
    tick({3, 4});
    // 21 / 6 = 3.5, whereas the last tick alone would give 5.5.
    EXPECT_DOUBLE_EQ(tick({5, 6}), 3.5) << "the mean of all six";
    Manager()->m_bAveraging = false;
    // With averaging off the result is (10 + 20) / 2 = 15. Had the six earlier points still
    // counted, it would be 51 / 8 = 6.375. The stored points are also dropped, so they cannot leak
    // into a later average.
    EXPECT_DOUBLE_EQ(tick({10, 20}), 15.0);
    EXPECT_TRUE(pBlock->m_vAveragingValues.empty());
    EXPECT_TRUE(pBlock->m_vValues.empty());
    EXPECT_TRUE(pSource->m_bEWEDisplayRefreshed);
}

TEST_F(ZIDISourceCollectionTest, LiveReadoutsWithoutColumnsStillRefreshTheLastReadouts)
{
    ZIDISimulatedSource* pSource = AddSource(0.1, 0, true);
    ZIDISensor* pSensor = AddSensor(pSource, 1);
    ZIDICollectHandler* pHandler = pSource->RUDGetFirstCollectHandlerPtr();
    pHandler->MakeSharedData();
    SSharedData* pBlock = nullptr;
    ASSERT_TRUE(pHandler->GetSharedDataForSensor(pSensor, &pBlock));
    pBlock->m_vValues = {7.25};
    pBlock->m_fLiveRawValue = 0.7;
    // With this off, the value goes to the last readouts and the column must keep what it had.
    pSource->m_bLiveReadoutsToColumns = false;
    // Live-reading as far as the source can tell.
    pSource->m_bLiveReadouts = true;
    const double fBefore = ColumnOf(pSensor)->m_fLiveValue;
    pSource->RUDProcessLiveReadoutData(nullptr);
    pSource->m_bLiveReadouts = false;
    ASSERT_EQ(pSource->m_vLastReadouts.size(), 1u);
    EXPECT_EQ(pSource->m_vLastReadouts[0].m_fValue, 7.25);
    EXPECT_EQ(pSource->m_vLastReadouts[0].m_fRawValue, 0.7);
    // NaN never equals itself, so a column that has had no value yet needs the isnan branch; a
    // plain comparison would fail though nothing changed.
    EXPECT_TRUE(std::isnan(fBefore) ? std::isnan(ColumnOf(pSensor)->m_fLiveValue)
                                    : ColumnOf(pSensor)->m_fLiveValue == fBefore);
    EXPECT_EQ(pBlock->m_vValues.size(), 1u) << "the points stay for the handler to replace";
}

TEST_F(ZIDISourceCollectionTest, TroubleCommunicatingPostsTheSourcesDestructionUnlessFirmwareUpdates)
{
    ZIDISimulatedSource* pSource = AddSource();
    // A running firmware update suppresses both the trouble flag and the posted message. The same
    // call with the count back at 0 produces both.
    Manager()->m_nFirmwareUpdatesRunning = 1;
    pSource->HandleTroubleCommunicating();
    EXPECT_FALSE(pSource->m_bTroubleCommunicating.load());
    EXPECT_FALSE(GMessenger::IsMessageInPostedQueue(GMsg::kDestroySource));
    Manager()->m_nFirmwareUpdatesRunning = 0;
    pSource->HandleTroubleCommunicating();
    // The destruction is just queued at this point, so the source can still be read here.
    EXPECT_TRUE(pSource->m_bTroubleCommunicating.load());
    EXPECT_TRUE(GMessenger::IsMessageInPostedQueue(GMsg::kDestroySource));
}
} // namespace
