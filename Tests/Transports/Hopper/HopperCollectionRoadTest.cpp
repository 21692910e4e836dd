// Whole collections of the one-channel family: a simulated unit arrives as the hot-plug handling hands it
// over, is identified, and collects through the collect command on its worker into the columns. The unit's
// clock is the virtual clock, which moves only once the worker has taken what the unit measured, so that a
// worker held up on a loaded machine never looks like a silent device.
#include "Acquisition/ZIDIBrain.h"

#include "App/GApplicationBrain.h"
#include "Collection/GCollectionRecord.h"
#include "Data/GColumn.h"
#include "Data/GDataSet.h"
#include "Objects/GDocument.h"
#include "Objects/GMessenger.h"
#include "Platform/Responder/GAlertResponder.h"
#include "Sensors/ZIDISensor.h"
#include "Support/Simulated/GSimulatedHopper.h"
#include "Support/StVirtualClock.h"
#include "Support/TallyscopeTest.h"
#include "Support/WaitUntil.h"
#include "Transports/Hopper/GHopperBaseDevice.h"
#include "Transports/Hopper/ZIDIHopperBaseSource.h"

#include <cmath>
#include <optional>

using namespace std::chrono_literals;

namespace
{
class HopperCollectionRoadTest : public TallyscopeTest
{
protected:
    void SetUp() override
    {
        TallyscopeTest::SetUp();
        // A document started as by File New: the manager sets up the sensors it finds, with their columns.
        GDocument* pDocument = Brain()->m_pDocument;
        if (pDocument->GetCurrentPage() == nullptr)
            pDocument->CreateDummyFirstPage();
        pDocument->m_nCreatorApp = kAppTypeTallyscope;
        pDocument->m_bOpenedAtStartup = true;
        pDocument->m_bForceAutomatic = true;
        m_Clock.emplace();
        GAlertResponder::SetAlertHandler(
            [this](const SAlertRequest& request)
            {
                m_vAlerts.push_back(request.m_sMessage);
                return 0;
            });
    }
    void TearDown() override
    {
        Manager()->StopCollection();
        Manager()->DestroyAllRUDSources();
        GMessenger::ClearPendingMessages();
        GAlertResponder::SetAlertHandler(nullptr);
        m_pUnit.reset();
        m_Clock.reset();
        TallyscopeTest::TearDown();
    }
    static ZIDIBrain* Manager() { return DevUZABrain(true); }

    // The unit plugged in and handed to the manager as the hot-plug handling does; its source.
    ZIDIHopperBaseSource* Arrive(uint32_t nProductID, int32_t nAutoID)
    {
        m_pUnit = std::make_unique<GSimulatedHopper>(m_Backend, nProductID, 0x02700000);
        m_pUnit->Unit().SetClock([] { return GTimeUtils::OSGetTimeStamp(); });
        m_pUnit->Unit().SetSignal([](uint64_t n) { return static_cast<int32_t>(3000 + 11 * n); });
        m_pUnit->Unit().SetAutoID(nAutoID);
        Manager()->m_bReadyForDeviceEvents = true;
        GPortRef port = m_pUnit->PortRef();
        Manager()->Message(GMsg::kUSBPlugMessage, &port);

        // The set-up that follows a connection identifies the sensor.
        GMessenger::DeliverAllPendingMessages();
        const std::vector<uint64_t> vIDs = Manager()->DevUZASourceIDs(kStdObjectTypeNone);
        EXPECT_EQ(vIDs.size(), 1u);
        return vIDs.empty() ? nullptr
                            : dynamic_cast<ZIDIHopperBaseSource*>(ZIDIBrain::GetSourceByID(vIDs[0], false));
    }
    ZIDISensor* SensorOf(const ZIDIHopperBaseSource* pSource) const
    {
        return Manager()->GetSensorForChannelIndex(pSource->GetID(), 1);
    }
    // The unit arrived and identified as the sensor named, and the collection's timing.
    ZIDISensor* ArriveAs(uint32_t nProductID, int32_t nAutoID, const wchar_t* pIDName, double fDeltaT,
                         double fDuration)
    {
        ZIDIHopperBaseSource* pSource = Arrive(nProductID, nAutoID);
        ZIDISensor* pSensor = pSource != nullptr ? SensorOf(pSource) : nullptr;
        EXPECT_NE(pSensor, nullptr);
        if (pSensor == nullptr)
            return nullptr;
        EXPECT_EQ(pSensor->m_SensorRecord.IDName, pIDName);
        GCollectionRecord* pRecord = Manager()->GetCollectionRecord(true);
        pRecord->SetDeltaT(fDeltaT);
        pRecord->SetMaxDuration(fDuration);
        return pSensor;
    }
    // Moves the clock while the manager collects, each step once the worker has read what the unit measured.
    bool RunWhile(const std::function<bool()>& condition)
    {
        return WaitUntil(
            [&]
            {
                if (!condition())
                    return true;
                if (m_pUnit->Unit().Available() == 0)
                    m_Clock->AdvanceBy(5);
                return false;
            },
            60s);
    }
    static const GColumn* Column(uint64_t nID)
    {
        return dynamic_cast<const GColumn*>(GStdObject::GetStdObjectPtr(nID));
    }
    static std::vector<double> Cells(const GColumn* pColumn)
    {
        std::vector<double> v;
        for (const GCell& cell : pColumn->GetCellVector())
            v.push_back(cell.m_fValue);
        return v;
    }

    std::optional<StVirtualClock> m_Clock;
    GFakeUSBBackend m_Backend;
    std::unique_ptr<GSimulatedHopper> m_pUnit;
    std::vector<cppstring> m_vAlerts;
};

TEST_F(HopperCollectionRoadTest, AnArrivingInterfaceIdentifiesItsSensorAndFillsTheColumnsOfARun)
{
    ZIDISensor* pSensor = ArriveAs(kHopperProductInterface, 20, L"PH", 0.05, 0.5);
    ASSERT_NE(pSensor, nullptr);
    auto* pSource =
        dynamic_cast<ZIDIHopperBaseSource*>(ZIDIBrain::GetSourceByID(pSensor->m_nSourceID, false));
    ASSERT_NE(pSource, nullptr);

    ASSERT_EQ(Manager()->Message(GMsg::kStartStopCollection, nullptr), 0);
    ASSERT_TRUE(Manager()->m_bCollecting);
    ASSERT_TRUE(RunWhile([] { return Manager()->m_bCollecting; }));

    const GColumn* pTime = Column(ZIDIBrain::GetLatestDataSetPtr()->GetTimeColumnID());
    const GColumn* pValues = Column(pSensor->GetSensorColumnIDs().front());
    ASSERT_NE(pTime, nullptr);
    ASSERT_NE(pValues, nullptr);
    ASSERT_EQ(pTime->GetNumCells(), 11u);
    ASSERT_EQ(pValues->GetNumCells(), 11u);
    GHopperBaseDevice* pDevice = pSource->GetHopperDevice();
    for (std::size_t i = 0; i < 11; ++i)
    {
        EXPECT_NEAR(pTime->GetCell(i).m_fValue, 0.05 * static_cast<double>(i), 1e-9) << i;
        const int32_t nRaw = 3000 + 11 * static_cast<int32_t>(i);
        EXPECT_NEAR(
            pValues->GetCell(i).m_fValue,
            pSensor->CalibrateData(pDevice->ConvertToVoltage(nRaw, pSensor->m_SensorRecord.ProbeType, true)),
            1e-9)
            << i;
    }
    EXPECT_FALSE(m_pUnit->Unit().IsRunning()) << "stopped with the run";
    EXPECT_TRUE(m_vAlerts.empty());
}

TEST_F(HopperCollectionRoadTest, AnInterfaceUnpluggedMidRunEndsTheRunInTroubleAndTheRowsStay)
{
    const ZIDISensor* pSensor = ArriveAs(kHopperProductInterface, 20, L"PH", 0.05, 1000);
    ASSERT_NE(pSensor, nullptr);
    const uint64_t nSourceID = pSensor->m_nSourceID;
    const uint64_t nColumnID = pSensor->GetSensorColumnIDs().front();

    ASSERT_EQ(Manager()->Message(GMsg::kStartStopCollection, nullptr), 0);
    ASSERT_TRUE(RunWhile([&] { return Column(nColumnID)->GetNumCells() < 5; }));
    m_pUnit->Unplug();
    ASSERT_TRUE(RunWhile([&] { return ZIDIBrain::GetSourceByID(nSourceID, false) != nullptr; }));
    for (int i = 0; i < 10; ++i)
        m_Clock->AdvanceBy(5);

    EXPECT_FALSE(Manager()->m_bCollecting);
    EXPECT_EQ(m_vAlerts.size(), 1u) << "told once";
    const GColumn* pColumn = Column(nColumnID);
    ASSERT_NE(pColumn, nullptr) << "the column stays";
    EXPECT_GE(pColumn->GetNumCells(), 5u);
    for (const double f : Cells(pColumn))
        EXPECT_TRUE(std::isfinite(f));
}

TEST_F(HopperCollectionRoadTest, AMotionDetectorStoppedByItsTriggerStopsTheRunAndStays)
{
    ZIDISensor* pSensor = ArriveAs(kHopperProductMotionDetector, 0, L"USB_MD", 0.05, 1000);
    ASSERT_NE(pSensor, nullptr);
    m_pUnit->Unit().SetTrigger(6);

    ASSERT_EQ(Manager()->Message(GMsg::kStartStopCollection, nullptr), 0);
    ASSERT_TRUE(RunWhile([] { return Manager()->m_bCollecting; }));

    EXPECT_NE(ZIDIBrain::GetSourceByID(pSensor->m_nSourceID, false), nullptr);
    EXPECT_TRUE(m_vAlerts.empty());
    // The detector's own first point is empty; its six measurements follow.
    const std::vector<double> vCells = Cells(Column(pSensor->GetSensorColumnIDs().front()));
    ASSERT_EQ(vCells.size(), 7u);
    EXPECT_TRUE(std::isnan(vCells[0]));
    for (std::size_t i = 1; i < vCells.size(); ++i)
        EXPECT_TRUE(std::isfinite(vCells[i])) << i;
}
} // namespace
