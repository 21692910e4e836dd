// An interface that stops answering in the middle of a run: the run stops with what it collected, the
// user hears which interface it was, and its source goes.
#include "Acquisition/ZIDIBrain.h"

#include "Acquisition/StStopRUDActivity.h"
#include "App/GApplicationBrain.h"
#include "Collection/GDeviceIO.h"
#include "Data/GColumn.h"
#include "Objects/GMessenger.h"
#include "Platform/Base/GAlertResponder.h"
#include "Sensors/ZIDISensor.h"
#include "Support/Simulated/StSimulatedSourceFactory.h"
#include "Support/Simulated/ZIDISimulatedCollectHandler.h"
#include "Support/StVirtualClock.h"
#include "Support/TallyscopeTest.h"
#include "Support/WaitUntil.h"

using namespace std::chrono_literals;

namespace
{
struct STroubleCase
{
    const char* pName;
    // Samples the device has to give before it falls silent; 0: it babbles once rows have come.
    uint64_t nBudget;
};

class SourceTroubleTest : public TallyscopeTest, public testing::WithParamInterface<STroubleCase>
{
protected:
    void TearDown() override
    {
        Manager()->StopCollection();
        Manager()->DestroyAllRUDSources();
        GMessenger::ClearPendingMessages();
        GAlertResponder::SetAlertHandler(nullptr);
        TallyscopeTest::TearDown();
    }

    static ZIDIBrain* Manager() { return DevUZABrain(true); }

    StSimulatedSourceFactory m_Units;
};

TEST_P(SourceTroubleTest, TheRunStopsTheUserIsToldOnceAndTheSourceGoesWithTheDataKept)
{
    StVirtualClock clock;
    m_Units.Plug(L"usb-t");
    const uint64_t nID =
        Manager()->CreateRUDSource(kStdObjectTypeSourceRUDProbebox,
                                   GPortRef(kPortTypeUSB, L"usb-t", L"usb-t", 0x3923, 0x72CC, nullptr, 0));
    // The set-up that follows a connection comes first, so that it does not rebuild the handler below.
    GMessenger::DeliverAllPendingMessages();
    auto* pSource = dynamic_cast<ZIDISimulatedSource*>(ZIDIBrain::GetSourceByID(nID, false));
    ASSERT_NE(pSource, nullptr);
    const bool bBabble = GetParam().nBudget == 0;
    pSource->m_nUnpacedBudget = bBabble ? 1000000 : GetParam().nBudget;
    const ZIDISensor* pSensor = nullptr;
    {
        // As the manager's own sensor connection does, with the live readouts that began on arrival held.
        StStopRUDActivity pause;
        pSensor = ZIDISimulatedSource::ConnectIdentitySensor(pSource, 1);
        Manager()->HandlePrimaryColumns(false, false);
    }
    const uint64_t nColumnID = pSensor->GetSensorColumnIDs().front();
    // The handler the sensor set-up left.
    auto* pHandler = dynamic_cast<ZIDISimulatedCollectHandler*>(pSource->RUDGetFirstCollectHandlerPtr());
    ASSERT_NE(pHandler, nullptr);
    // Only the fault counts as trouble, however far the clock runs ahead of a loaded worker.
    if (bBabble)
        pHandler->m_nDeadAfterMs = ~uint64_t(0) / 2;
    GCollectionRecord* pRecord = Manager()->GetCollectionRecord(true);
    pRecord->SetDeltaT(0.01);
    pRecord->SetMaxDuration(100000);
    const cppstring sDescription = pSource->GetDescription(false);

    std::vector<cppstring> vAlerts;
    uint64_t nRowsTaken = 0;
    std::size_t nCellsWhenTold = 0;
    GAlertResponder::SetAlertHandler(
        [&](const SAlertRequest& request)
        {
            vAlerts.push_back(request.m_sMessage + L" " + request.m_sInformation);
            // Told after the stop, before the source goes.
            if (auto* pStillThere = dynamic_cast<ZIDISimulatedSource*>(ZIDIBrain::GetSourceByID(nID, false)))
                nRowsTaken =
                    dynamic_cast<ZIDISimulatedCollectHandler*>(pStillThere->RUDGetFirstCollectHandlerPtr())
                        ->m_nRowsTaken.load();
            if (const auto* pColumn = dynamic_cast<const GColumn*>(GStdObject::GetStdObjectPtr(nColumnID)))
                nCellsWhenTold = pColumn->GetNumCells();
            return 0;
        });

    ASSERT_EQ(Manager()->Message(GMsg::kStartStopCollection, nullptr), 0);
    ASSERT_TRUE(Manager()->m_bCollecting);
    ASSERT_TRUE(WaitUntil(
        [&]
        {
            clock.AdvanceBy(5);
            return pHandler->m_nRowsTaken.load() > 0;
        },
        30s));
    if (bBabble)
        pSource->GetSamplingDevice()->m_bBabbling = true;
    ASSERT_TRUE(WaitUntil(
        [&]
        {
            clock.AdvanceBy(5);
            return ZIDIBrain::GetSourceByID(nID, false) == nullptr;
        },
        60s));
    for (int i = 0; i < 10; ++i)
        clock.AdvanceBy(5);

    EXPECT_FALSE(Manager()->m_bCollecting);
    ASSERT_EQ(vAlerts.size(), 1u);
    EXPECT_NE(vAlerts[0].find(sDescription), cppstring::npos);
    EXPECT_EQ(Manager()->GetNumSensors(cppstring(), 0), 0u);
    const auto* pColumn = dynamic_cast<const GColumn*>(GStdObject::GetStdObjectPtr(nColumnID));
    ASSERT_NE(pColumn, nullptr) << "the columns stay";
    EXPECT_GT(nRowsTaken, 0u);
    EXPECT_EQ(nCellsWhenTold, nRowsTaken) << "every point the worker took is in the column";
    EXPECT_EQ(pColumn->GetNumCells(), nCellsWhenTold);
}

INSTANTIATE_TEST_SUITE_P(Faults, SourceTroubleTest,
                         testing::Values(STroubleCase{"FallsSilent", 150}, STroubleCase{"SendsGarbage", 0}),
                         [](const testing::TestParamInfo<STroubleCase>& info) { return info.param.pName; });
} // namespace
