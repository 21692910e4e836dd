#include "Acquisition/ZIDIBrain.h"

#include "App/GApplicationBrain.h"
#include "Collection/GCollectionRecord.h"
#include "Data/GDataSet.h"
#include "Objects/GMessenger.h"
#include "Sensors/ZIDICommon.h"
#include "Sensors/ZIDISensor.h"
#include "Support/Simulated/ZIDISimulatedSource.h"
#include "Support/TallyscopeTest.h"

#include <thread>

namespace
{
class ZIDIBrainCollectionTimingTest : public TallyscopeTest
{
protected:
    static ZIDIBrain* Manager() { return DevUZABrain(true); }
    static ZIDISensor* AddSensor(const wchar_t* pIDName, uint64_t nSourceID, uint64_t nChannel,
                                 std::vector<uint64_t> vColumns = {})
    {
        auto* pSensor = new ZIDISensor();
        pSensor->m_SensorRecord.IDName = pIDName;
        pSensor->m_nSourceID = nSourceID;
        pSensor->m_nChannelIndex = nChannel;
        for (uint64_t nID : vColumns)
            pSensor->AddColumnMatch(SColumnMatch{nID, L""});
        pSensor->m_pParent = Manager();
        Manager()->InsertObject(pSensor, 0, true);
        return pSensor;
    }
};

TEST_F(ZIDIBrainCollectionTimingTest, TimeIsRecordedByCollectMode)
{
    GCollectionRecord* pRecord = Manager()->GetCollectionRecord(true);
    struct SCase
    {
        EUserCollectMode eMode;
        bool bSelectedWithTime;
        std::vector<const wchar_t*> vSensors;
        bool bNeeds;
    };
    const SCase vCases[] = {
        {kUserCollectModeTimeBased, false, {}, true},
        {kUserCollectModeGasChromatograph, false, {}, true},
        {kUserCollectModeEventsWithEntry, true, {}, false},
        {kUserCollectModeSelectedEvents, false, {}, false},
        {kUserCollectModeSelectedEvents, true, {}, true},
        {kUserCollectModeFullSpectrum, true, {}, false},
        {kUserCollectModeDigitalEvents, false, {}, true},
        {kUserCollectModeDigitalEvents, false, {ZIDICommon::k_sDropCounterIDName}, false},
        {kUserCollectModeDigitalEvents,
         false,
         {ZIDICommon::k_sDropCounterIDName, ZIDICommon::k_sPhotogateSensorIDName},
         true},
        {kUserCollectModeDigitalEvents,
         false,
         {ZIDICommon::k_sDropCounterIDName, ZIDICommon::k_sQPLPhotogateSensorIDName},
         true},
    };
    for (const SCase& c : vCases)
    {
        Manager()->ClearSensors();
        uint64_t nChannel = 1;
        for (const wchar_t* pIDName : c.vSensors)
            AddSensor(pIDName, 77, nChannel++);
        pRecord->m_eUserCollectMode = c.eMode;
        pRecord->m_bSelectedEventsUseTime = c.bSelectedWithTime;
        EXPECT_EQ(Manager()->NeedsTimeColumn(), c.bNeeds) << c.eMode << " with " << c.vSensors.size();
    }
}

TEST_F(ZIDIBrainCollectionTimingTest, ChannelColumnIsTheFirstMatchingSensorsMainColumn)
{
    AddSensor(L"A", 12, 2, {501, 502});
    AddSensor(L"B", 12, 3, {});
    EXPECT_EQ(Manager()->GetDataObjectIDByChannelIndex(12, 2), 501u);
    EXPECT_EQ(Manager()->GetDataObjectIDByChannelIndex(12, 3), 0u) << "no column";
    EXPECT_EQ(Manager()->GetDataObjectIDByChannelIndex(13, 2), 0u) << "no sensor";
}

TEST_F(ZIDIBrainCollectionTimingTest, FirstDataIsStampedOnceAndPostedWithItsOwnCopy)
{
    Manager()->TestIfNeedToSetStartTime();
    EXPECT_FALSE(GMessenger::IsMessageInPostedQueue(GMsg::kVideoCaptureStartStamp));
    Manager()->m_bStartTimePending = true;
    // Workers race for the stamp; one takes it.
    std::vector<std::thread> vWorkers;
    for (int i = 0; i < 4; ++i)
        vWorkers.emplace_back([] { Manager()->TestIfNeedToSetStartTime(); });
    for (std::thread& worker : vWorkers)
        worker.join();
    EXPECT_FALSE(Manager()->m_bStartTimePending.load());
    EXPECT_TRUE(GMessenger::IsMessageInPostedQueue(GMsg::kVideoCaptureStartStamp));
    GMessenger::DeliverAllPendingMessages();
    EXPECT_FALSE(GMessenger::IsMessageInPostedQueue(GMsg::kVideoCaptureStartStamp));
}

TEST_F(ZIDIBrainCollectionTimingTest, NewLatestDataSetTellsTheManager)
{
    GDataSet* pLatest = ZIDIBrain::FindOrCreateLatestDataSet();
    ASSERT_NE(pLatest, nullptr);
    EXPECT_TRUE(pLatest->m_bLatest);
    EXPECT_TRUE(pLatest->IsBroadcastingTo(Manager()->GetID()));
    EXPECT_EQ(ZIDIBrain::FindOrCreateLatestDataSet(), pLatest);
}
} // namespace
