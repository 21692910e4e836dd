// The motion detector's collect handler, its passes run on the test's thread against a simulated detector
// on the real clock.
#include "Transports/Hopper/ZIDICollectHandlerMonocle.h"

#include "Acquisition/ZIDIBrain.h"
#include "App/GApplicationBrain.h"
#include "Base/GTimeUtils.h"
#include "Collection/GSourceServer.h"
#include "Objects/GMessenger.h"
#include "Sensors/ZIDISensor.h"
#include "Support/Simulated/GFakeUSBBackend.h"
#include "Support/Simulated/GSimulatedHopper.h"
#include "Support/TallyscopeTest.h"
#include "Support/WaitUntil.h"
#include "Transports/Hopper/GHopperBaseDevice.h"
#include "Transports/Hopper/ZIDIMonocleSource.h"

#include <cmath>

using namespace std::chrono_literals;

namespace
{
// The unit runs on real time here, so the tests poll with WaitUntil or make do with a single pass,
// and they check for finite or empty values rather than exact ones.
class MonocleHandlerTest : public TallyscopeTest
{
protected:
    void SetUp() override
    {
        TallyscopeTest::SetUp();
        m_pUnit = std::make_unique<GSimulatedHopper>(m_Bus, kHopperProductMotionDetector, 0x02400000);
        m_pUnit->Unit().SetClock([] { return GTimeUtils::OSGetTimeStamp(); });
        m_pUnit->Unit().SetSignal([](uint64_t nSample)
                                  { return static_cast<int32_t>(500000 + 1000 * nSample); });
        auto* pServer = dynamic_cast<GSourceServer*>(GStdObject::GetStdObjectPtr(kStdObjectTypeSourceServer));
        m_pSource = new ZIDIMonocleSource(pServer);
        pServer->AddNewSource(m_pSource);
        GPortRef port = m_pUnit->PortRef();
        // A failed assertion in SetUp keeps the test body from running, while TearDown still does.
        ASSERT_EQ(m_pSource->InitDevice(&port), 0);
        ASSERT_TRUE(Manager()->ConnectSensorToChannel(m_pSource->GetID(), 1, L"USB_MD", 0, false));
        Manager()->HandlePrimaryColumns(false, false);
    }
    void TearDown() override
    {
        // Tests can leave messages about the source in the queue, so it is emptied before the
        // source is destroyed. The unit goes after the source that is connected to it.
        GMessenger::ClearPendingMessages();
        Manager()->DestroyAllRUDSources();
        m_pUnit.reset();
        TallyscopeTest::TearDown();
    }
    static ZIDIBrain* Manager() { return DevUZABrain(true); }
    ZIDICollectHandlerMonocle* Prepared(double fDeltaT)
    {
        Manager()->GetCollectionRecord(true)->SetDeltaT(fDeltaT);
        // Takes the handler the source already has; none is made here. The interval goes into the
        // record first, as the preparation that follows depends on it.
        auto* pHandler = dynamic_cast<ZIDICollectHandlerMonocle*>(m_pSource->RUDGetFirstCollectHandlerPtr());
        EXPECT_NE(pHandler, nullptr);
        if (pHandler == nullptr)
            return nullptr;
        EXPECT_EQ(pHandler->PrepareForStart(), 0);
        // The start the manager sends to every source together, without the worker.
        EXPECT_EQ(m_pSource->GetHopperDevice()->SendCmdAndGetResponse(
                      kHopperCmdStart, nullptr, 0, nullptr, nullptr, kHopperDefaultTimeoutMs, nullptr),
                  0);
        pHandler->StartCollection();
        return pHandler;
    }
    std::vector<double> Values(ZIDICollectHandlerMonocle* pHandler)
    {
        SSharedData* pBlock = nullptr;
        // The result is a copy taken under the lock, or an empty vector while the sensor has no
        // block.
        StLockSharedData lock(pHandler, 1000);
        ZIDISensor* pSensor = Manager()->GetSensorForChannelIndex(m_pSource->GetID(), 1);
        return pSensor != nullptr && pHandler->GetSharedDataForSensor(pSensor, &pBlock)
                   ? pBlock->m_vValues
                   : std::vector<double>();
    }

    GFakeUSBBackend m_Backend;
    ZipIOSimulatedBus m_Bus;
    std::unique_ptr<GSimulatedHopper> m_pUnit;
    ZIDIMonocleSource* m_pSource = nullptr;
};

TEST_F(MonocleHandlerTest, OnItsOwnClockTheFirstPointIsEmptyAndTheDetectorsValuesFollow)
{
    ZIDICollectHandlerMonocle* pHandler = Prepared(0.05);
    ASSERT_NE(pHandler, nullptr);
    // 0.05 s lies below the threshold, so the detector itself measures at the interval.
    EXPECT_EQ(m_pUnit->Unit().Period(), 0.05);
    std::vector<double> vValues;
    EXPECT_TRUE(WaitUntil(
        [&]
        {
            EXPECT_EQ(pHandler->DoRetrieveData(), 0);
            vValues = Values(pHandler);
            return vValues.size() >= 4;
        },
        30s));
    // An expired wait leaves fewer points, and stopping here keeps vValues[0] from being read on
    // an empty vector.
    ASSERT_GE(vValues.size(), 4u);
    // The empty point is a NaN that still takes up a row, so the detector's values begin at index
    // 1.
    EXPECT_TRUE(std::isnan(vValues[0]));
    for (std::size_t i = 1; i < vValues.size(); ++i)
        EXPECT_TRUE(std::isfinite(vValues[i])) << i;
    // A detector that keeps measuring must not be taken for one stopped by its trigger.
    EXPECT_FALSE(GMessenger::IsMessageInPostedQueue(GMsg::kStopCollection));
}

TEST_F(MonocleHandlerTest, ADetectorStoppedByItsTriggerStopsTheCollectionOnce)
{
    // Set before the start, so that the detector ends the run by itself.
    m_pUnit->Unit().SetTrigger(3);
    ZIDICollectHandlerMonocle* pHandler = Prepared(0.05);
    ASSERT_NE(pHandler, nullptr);
    EXPECT_TRUE(WaitUntil(
        [&]
        {
            // A detector that has stopped by itself is no error: the passes go on returning 0, and
            // the stop is asked for by message.
            EXPECT_EQ(pHandler->DoRetrieveData(), 0);
            return GMessenger::IsMessageInPostedQueue(GMsg::kStopCollection);
        },
        30s));
    // With the queue emptied, the check below can tell a second message from the first.
    GMessenger::ClearPendingMessages();
    // The next question waits for another silence of the interval and the delay.
    const uint32_t nAsked = static_cast<uint32_t>(GTimeUtils::OSGetTimeStamp());
    for (int i = 0; i < 20; ++i)
        pHandler->DoRetrieveData();
    // If the twenty passes take 2050 ms or longer, the next question may rightly be due, so the
    // check is left out. The unsigned 32-bit difference stays right when the counter wraps.
    if (static_cast<uint32_t>(GTimeUtils::OSGetTimeStamp()) - nAsked < 2050)
    {
        EXPECT_FALSE(GMessenger::IsMessageInPostedQueue(GMsg::kStopCollection));
    }
}

TEST_F(MonocleHandlerTest, AboveTheThresholdEachPointIsALiveReadoutOnTheComputersClock)
{
    ZIDICollectHandlerMonocle* pHandler = Prepared(1.0);
    ASSERT_NE(pHandler, nullptr);
    // One pass straight after the start already gives a point with a value, unlike the empty first
    // point on the detector's own clock.
    EXPECT_EQ(pHandler->DoRetrieveData(), 0);
    const std::vector<double> vValues = Values(pHandler);
    ASSERT_EQ(vValues.size(), 1u);
    EXPECT_TRUE(std::isfinite(vValues[0]));
}

TEST_F(MonocleHandlerTest, ADetectorThatVanishesMidRunIsReportedAndEndsTheWorker)
{
    ZIDICollectHandlerMonocle* pHandler = Prepared(1.0);
    ASSERT_NE(pHandler, nullptr);
    m_pUnit->Unit().SetFault(ZipIOSimulatedUnit::kFaultVanished);
    // The first pass after the fault fails, with no silence tolerated beforehand, because the
    // point at this interval needs a readout from the detector.
    EXPECT_EQ(pHandler->DoRetrieveData(), -1);
    EXPECT_TRUE(m_pSource->m_bTroubleCommunicating.load());
    EXPECT_TRUE(GMessenger::IsMessageInPostedQueue(GMsg::kDestroySource));
}
} // namespace
