// Whole collections of the one-channel family: a simulated unit arrives as the hot-plug handling hands it
// over, is identified, and collects through the collect command on its worker into the columns. The unit's
// clock is the virtual clock, which moves only once the worker has taken what the unit measured, so that a
// worker held up on a loaded machine never looks like a silent device.
#include "Acquisition/ZIDIBrain.h"

#include "App/GApplicationBrain.h"
#include "App/Services/GPreferences.h"
#include "Collection/GCollectionRecord.h"
#include "Data/GColumn.h"
#include "Data/GDataSet.h"
#include "Objects/GDocument.h"
#include "Objects/GMessenger.h"
#include "Platform/Base/GAlertResponder.h"
#include "Platform/USB/MUSBX.h"
#include "Platform/ZipIO/ZipIOSimulatedKind.h"
#include "Sensors/ZIDISensor.h"
#include "Sensors/ZIDISensorMap.h"
#include "Sensors/ZUZESensorRecord.h"
#include "Support/Simulated/GFakeUSBBackend.h"
#include "Support/Simulated/GSimulatedHopper.h"
#include "Support/StVirtualClock.h"
#include "Support/TallyscopeTest.h"
#include "Support/WaitUntil.h"
#include "Transports/Hopper/GHopperBaseDevice.h"
#include "Transports/Hopper/GHopperProtocol.h"
#include "Transports/Hopper/ZIDIHopperBaseSource.h"

#include <algorithm>
#include <array>
#include <atomic>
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
        m_pKindUnit.reset();
        m_Clock.reset();
        TallyscopeTest::TearDown();
    }
    static ZIDIBrain* Manager() { return DevUZABrain(true); }

    // The unit plugged in and handed to the manager as the hot-plug handling does; its source.
    ZIDIHopperBaseSource* Arrive(uint32_t nProductID, int32_t nAutoID)
    {
        m_pUnit = std::make_unique<GSimulatedHopper>(m_Bus, nProductID, 0x02700000);
        m_pUnit->Unit().SetClock([] { return GTimeUtils::OSGetTimeStamp(); });
        m_pUnit->Unit().SetSignal([this](uint64_t n)
                                  { return m_nLevel.load() + m_nStep.load() * static_cast<int32_t>(n); });
        m_pUnit->Unit().SetAutoID(nAutoID);
        return HandOver(m_pUnit->PortRef());
    }
    // A unit of a kind the program simulates for its users, plugged in and handed over.
    ZIDIHopperBaseSource* ArriveKind(const ZipIOSimulatedKind& kind)
    {
        constexpr uint32_t kLocation = 0x02800000;
        m_pKindUnit = kind.MakeUnit();
        m_Bus.Plug(m_pKindUnit, GDeviceIO::GetMakerUSBVendorID(), kLocation);
        cppstring sName;
        MUSBX::USBRefToString(kLocation, sName);
        return HandOver(GPortRef(kPortTypeUSB, sName, sName, GDeviceIO::GetMakerUSBVendorID(),
                                 kind.ProductID(), nullptr, 0));
    }
    ZIDIHopperBaseSource* HandOver(GPortRef port)
    {
        Manager()->m_bReadyForDeviceEvents = true;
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
    bool RunWhile(const std::function<bool()>& condition, int64_t nStepMs = 5)
    {
        return WaitUntil(
            [&]
            {
                if (!condition())
                    return true;
                if ((m_pUnit != nullptr ? m_pUnit->Unit() : *m_pKindUnit).Available() == 0)
                    m_Clock->AdvanceBy(nStepMs);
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

    // Moves the clock until the condition holds, each step once the worker has read what the unit measured.
    bool RunUntil(const std::function<bool()>& condition)
    {
        return RunWhile([&] { return !condition(); });
    }
    // What a raw value of the unit becomes in the sensor's column.
    static double Expected(ZIDISensor* pSensor, int32_t nRaw)
    {
        const auto* pSource =
            dynamic_cast<const ZIDIHopperBaseSource*>(ZIDIBrain::GetSourceByID(pSensor->m_nSourceID, false));
        return pSensor->CalibrateData(
            pSource->GetHopperDevice()->ConvertToVoltage(nRaw, pSensor->m_SensorRecord.ProbeType, true));
    }
    static double LiveValue(const ZIDISensor* pSensor)
    {
        return Column(pSensor->GetSensorColumnIDs().front())->m_fLiveValue;
    }
    // The live value shows this raw level of the unit.
    bool LiveShows(ZIDISensor* pSensor, int32_t nLevel)
    {
        m_nStep = 0;
        m_nLevel = nLevel;
        const double fWanted = Expected(pSensor, nLevel);
        return RunUntil([&] { return std::fabs(LiveValue(pSensor) - fWanted) < 1e-9; });
    }

    std::optional<StVirtualClock> m_Clock;
    // Measurement n of a run is the level plus n steps.
    std::atomic<int32_t> m_nLevel{3000};
    std::atomic<int32_t> m_nStep{11};
    GFakeUSBBackend m_Backend;
    ZipIOSimulatedBus m_Bus;
    std::unique_ptr<GSimulatedHopper> m_pUnit;
    std::shared_ptr<ZipIOSimulatedUnit> m_pKindUnit;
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
    // No live readings follow this run, so that the unit's state after it is the run's own.
    Manager()->UserTurnOffLiveReadouts();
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

// The family's three units, each with its sensor and a run of its own.
struct SLiveFamily
{
    const char* pName;
    uint32_t nProductID;
    int32_t nAutoID;
    const wchar_t* pIDName;
    double fDeltaT;
    double fDuration;
    // The detector's run ends at its trigger.
    uint64_t nTrigger;
    std::size_t nCells;
};

const SLiveFamily kLiveFamilies[] = {
    {"Interface", kHopperProductInterface, 20, L"PH", 0.05, 0.5, 0, 11},
    {"TemperatureProbe", kHopperProductTemperatureProbe, 0, L"USB_TMP", 0.5, 2.0, 0, 5},
    {"MotionDetector", kHopperProductMotionDetector, 0, L"USB_MD", 0.05, 1000, 6, 7},
};

class HopperLiveReadoutTest : public HopperCollectionRoadTest, public testing::WithParamInterface<SLiveFamily>
{
protected:
    // A motion detector is read live only with its readouts switched on in the preferences (off by default).
    void SetUp() override
    {
        HopperCollectionRoadTest::SetUp();
        GPreferences* pPrefs = Brain()->m_pPreferences;
        m_bMDReadoutsWere = pPrefs->m_bEnableMDLiveReadouts;
        pPrefs->m_bEnableMDLiveReadouts = true;
    }
    void TearDown() override
    {
        Brain()->m_pPreferences->m_bEnableMDLiveReadouts = m_bMDReadoutsWere;
        HopperCollectionRoadTest::TearDown();
    }
    ZIDISensor* ArriveLive()
    {
        const SLiveFamily& family = GetParam();
        return ArriveAs(family.nProductID, family.nAutoID, family.pIDName, family.fDeltaT, family.fDuration);
    }
    // The unit and its source gone, with no data to keep: the next arrival starts afresh.
    void StartAfresh()
    {
        Manager()->DestroyAllRUDSources();
        Manager()->ClearLatestDataSet(true);
        GMessenger::ClearPendingMessages();
        m_pUnit.reset();
    }
    // A run as the user starts it, to its end; its measurements are the level plus n steps.
    bool Run()
    {
        m_nLevel = 3000;
        m_nStep = 11;
        if (GetParam().nTrigger != 0)
            m_pUnit->Unit().SetTrigger(GetParam().nTrigger);
        if (Manager()->Message(GMsg::kStartStopCollection, nullptr) != 0 || !Manager()->m_bCollecting)
            return false;
        const bool bEnded = RunWhile([] { return Manager()->m_bCollecting; });
        m_pUnit->Unit().SetTrigger(0);
        return bEnded;
    }
    // The cells a run gives without live readouts: every measurement in turn (the detector's after its
    // empty first point); the probe's points take its latest measurement, which may be the one before.
    static std::vector<double> ExpectedCells(ZIDISensor* pSensor, std::size_t nCells)
    {
        std::vector<double> v;
        for (std::size_t i = 0; i < nCells; ++i)
        {
            if (GetParam().nProductID == kHopperProductMotionDetector)
                v.push_back(i == 0 ? std::nan("")
                                   : Expected(pSensor, 3000 + 11 * static_cast<int32_t>(i - 1)));
            else
                v.push_back(Expected(pSensor, 3000 + 11 * static_cast<int32_t>(i)));
        }
        return v;
    }

private:
    bool m_bMDReadoutsWere = false;
};

TEST_F(HopperCollectionRoadTest, ASensorSwappedOnTheInterfaceDuringLiveReadoutsIsSetUpInItsPlace)
{
    ZIDISensor* pSensor = ArriveAs(kHopperProductInterface, 20, L"PH", 0.05, 0.5);
    ASSERT_NE(pSensor, nullptr);
    const uint64_t nSourceID = pSensor->m_nSourceID;
    ASSERT_TRUE(LiveShows(pSensor, 2900));

    // The voltage probe's auto-ID.
    m_pUnit->Unit().SetAutoID(2);
    ASSERT_TRUE(RunUntil(
        [&]
        {
            const ZIDISensor* pNow = Manager()->GetSensorForChannelIndex(nSourceID, 1);
            return pNow != nullptr && pNow->m_SensorRecord.IDName == L"VP";
        }));
    EXPECT_TRUE(m_vAlerts.empty());
    EXPECT_TRUE(ZIDIBrain::GetSourceByID(nSourceID, false)->RUDIsGettingLiveReadouts());
}

TEST_P(HopperLiveReadoutTest, LiveValuesFollowTheUnitStopForARunAndComeBackAfterIt)
{
    ZIDISensor* pSensor = ArriveLive();
    ASSERT_NE(pSensor, nullptr);
    const auto* pSource =
        dynamic_cast<const ZIDIHopperBaseSource*>(ZIDIBrain::GetSourceByID(pSensor->m_nSourceID, false));
    ASSERT_TRUE(pSource->RUDIsGettingLiveReadouts());
    // Each new level shows: the readings keep coming, not one value left over.
    for (const int32_t nLevel : {2500, 3400, 2800})
        ASSERT_TRUE(LiveShows(pSensor, nLevel)) << nLevel;

    ASSERT_TRUE(Run());
    EXPECT_FALSE(pSource->RUDIsCollecting());
    EXPECT_TRUE(m_vAlerts.empty());

    EXPECT_TRUE(LiveShows(pSensor, 3100)) << "live readouts resume after the run";
    EXPECT_TRUE(pSource->RUDIsGettingLiveReadouts());
    EXPECT_TRUE(m_vAlerts.empty());
}

TEST_P(HopperLiveReadoutTest, ARunStartedDuringLiveReadoutsCollectsWhatItCollectsWithoutThem)
{
    for (const bool bLive : {false, true})
    {
        SCOPED_TRACE(bLive ? "live readouts on" : "live readouts off");
        ZIDISensor* pSensor = ArriveLive();
        ASSERT_NE(pSensor, nullptr);
        const uint64_t nSourceID = pSensor->m_nSourceID;
        if (bLive)
        {
            ASSERT_TRUE(LiveShows(pSensor, 2600));
        }
        else
        {
            Manager()->UserTurnOffLiveReadouts();
            ASSERT_FALSE(ZIDIBrain::GetSourceByID(nSourceID, false)->RUDIsGettingLiveReadouts());
        }

        ASSERT_TRUE(Run());
        const std::vector<double> vCells = Cells(Column(pSensor->GetSensorColumnIDs().front()));
        ASSERT_EQ(vCells.size(), GetParam().nCells);
        const std::vector<double> vWanted = ExpectedCells(pSensor, vCells.size());
        for (std::size_t i = 0; i < vCells.size(); ++i)
        {
            if (std::isnan(vWanted[i]))
                EXPECT_TRUE(std::isnan(vCells[i])) << i;
            else if (GetParam().nProductID == kHopperProductTemperatureProbe)
            {
                // The probe's point is its latest measurement at the point's time: this one or the one
                // before.
                const double fBefore = i == 0 ? vWanted[0] : vWanted[i - 1];
                EXPECT_TRUE(std::fabs(vCells[i] - vWanted[i]) < 1e-9 || std::fabs(vCells[i] - fBefore) < 1e-9)
                    << i << ": " << vCells[i];
            }
            else
                EXPECT_NEAR(vCells[i], vWanted[i], 1e-9) << i;
        }
        EXPECT_TRUE(m_vAlerts.empty());
        EXPECT_NE(ZIDIBrain::GetSourceByID(nSourceID, false), nullptr);

        StartAfresh();
    }
}

TEST_P(HopperLiveReadoutTest, AUnitUnpluggedDuringLiveReadoutsGoesWithoutACrash)
{
    for (const bool bRemovalNotice : {false, true})
    {
        SCOPED_TRACE(bRemovalNotice ? "with the removal notice" : "without it");
        ZIDISensor* pSensor = ArriveLive();
        ASSERT_NE(pSensor, nullptr);
        const uint64_t nSourceID = pSensor->m_nSourceID;
        const GPortRef port = m_pUnit->PortRef();
        ASSERT_TRUE(LiveShows(pSensor, 2700));
        m_vAlerts.clear();

        m_pUnit->Unplug();
        if (bRemovalNotice)
        {
            // As the hot-plug handling hands a removal on: the source goes without a word.
            GPortRef removed = port;
            Manager()->Message(GMsg::kUSBUnplugMessage, &removed);
            EXPECT_EQ(ZIDIBrain::GetSourceByID(nSourceID, false), nullptr);
            for (int i = 0; i < 10; ++i)
                m_Clock->AdvanceBy(100);
            EXPECT_TRUE(m_vAlerts.empty());
        }
        else if (GetParam().nProductID == kHopperProductInterface)
        {
            // The interface's failed live readout is trouble: the user is told once and the source goes.
            ASSERT_TRUE(RunWhile([&] { return ZIDIBrain::GetSourceByID(nSourceID, false) != nullptr; }));
            for (int i = 0; i < 10; ++i)
                m_Clock->AdvanceBy(100);
            EXPECT_EQ(m_vAlerts.size(), 1u) << "told once";
        }
        else
        {
            // The probe and the detector leave it to the removal notice; until then nothing breaks.
            for (int i = 0; i < 10; ++i)
                m_Clock->AdvanceBy(100);
            EXPECT_TRUE(m_vAlerts.empty());
        }
        StartAfresh();
    }
}

TEST_P(HopperLiveReadoutTest, AUnitLetGoDuringLiveReadoutsIsLeftIdle)
{
    ZIDISensor* pSensor = ArriveLive();
    ASSERT_NE(pSensor, nullptr);
    ASSERT_TRUE(LiveShows(pSensor, 2700));
    const std::array<uint8_t, 2> idle = {0x00, 0x04};
    ASSERT_NE(m_pUnit->Unit().LED(), idle);

    // As at quit or File New, where the sources go without live readouts stopped first.
    Manager()->DestroyAllRUDSources();
    EXPECT_TRUE(Manager()->DevUZASourceIDs(kStdObjectTypeNone).empty());
    EXPECT_EQ(m_pUnit->Unit().LED(), idle);
    EXPECT_FALSE(m_pUnit->Unit().IsRunning());
}

INSTANTIATE_TEST_SUITE_P(Family, HopperLiveReadoutTest, testing::ValuesIn(kLiveFamilies),
                         [](const testing::TestParamInfo<SLiveFamily>& info) { return info.param.pName; });
// The units the program simulates for a user without hardware, through the family's source, handler and
// calibrations: each identifies with its sensor and collects a moving, plausible reading at the run's rate.
struct SSimulatedKindCase
{
    const char* pKind;
    const wchar_t* pIDName;
    double fDeltaT;
    double fDuration;
    // The detector's own first point is empty.
    std::size_t nEmptyFirst;
    double fLowest;
    double fHighest;
};

class HopperSimulatedKindTest : public HopperCollectionRoadTest,
                                public testing::WithParamInterface<SSimulatedKindCase>
{
};

TEST_P(HopperSimulatedKindTest, EachKindIdentifiesWithItsSensorAndCollectsAMovingPlausibleReading)
{
    const SSimulatedKindCase& c = GetParam();
    const ZipIOSimulatedKind* pKind = ZipIOSimulatedKind::Find(c.pKind);
    ASSERT_NE(pKind, nullptr);
    ZIDIHopperBaseSource* pSource = ArriveKind(*pKind);
    ASSERT_NE(pSource, nullptr);
    const ZIDISensor* pSensor = SensorOf(pSource);
    ASSERT_NE(pSensor, nullptr);
    EXPECT_EQ(pSensor->m_SensorRecord.IDName, c.pIDName);
    GCollectionRecord* pRecord = Manager()->GetCollectionRecord(true);
    pRecord->SetDeltaT(c.fDeltaT);
    pRecord->SetMaxDuration(c.fDuration);

    ASSERT_EQ(Manager()->Message(GMsg::kStartStopCollection, nullptr), 0);
    ASSERT_TRUE(RunWhile([] { return Manager()->m_bCollecting; }));
    const std::vector<double> vTimes = Cells(Column(ZIDIBrain::GetLatestDataSetPtr()->GetTimeColumnID()));
    const std::vector<double> vValues = Cells(Column(pSensor->GetSensorColumnIDs().front()));
    const auto nRows = static_cast<std::size_t>(std::lround(c.fDuration / c.fDeltaT)) + 1;
    ASSERT_EQ(vTimes.size(), nRows);
    ASSERT_EQ(vValues.size(), nRows);
    for (std::size_t i = 0; i < nRows; ++i)
        EXPECT_NEAR(vTimes[i], c.fDeltaT * static_cast<double>(i), 1e-9) << i;
    for (std::size_t i = 0; i < c.nEmptyFirst; ++i)
        EXPECT_TRUE(std::isnan(vValues[i])) << i;
    const std::vector<double> vReadings(vValues.begin() + static_cast<std::ptrdiff_t>(c.nEmptyFirst),
                                        vValues.end());
    for (const double f : vReadings)
    {
        EXPECT_GE(f, c.fLowest);
        EXPECT_LE(f, c.fHighest);
    }
    const auto [itLowest, itHighest] = std::minmax_element(vReadings.begin(), vReadings.end());
    EXPECT_GT(*itHighest - *itLowest, 0.0) << "the readings move";
    EXPECT_TRUE(m_vAlerts.empty());
}

// A run as a new user starts it, with the settings the catalogue gives the kind's sensor: it collects for
// the catalogue's length at its rate, not for the record's own second.
TEST_P(HopperSimulatedKindTest, ADefaultRunCollectsForTheCataloguesLengthAtItsRate)
{
    const SSimulatedKindCase& c = GetParam();
    const ZipIOSimulatedKind* pKind = ZipIOSimulatedKind::Find(c.pKind);
    ASSERT_NE(pKind, nullptr);
    ZUZESensorRecord catalogue;
    ASSERT_TRUE(ZIDISensorMap::FindSensorRecordByIDName(c.pIDName, &catalogue));
    const double fLength = static_cast<double>(catalogue.NumSamples) * catalogue.Delta;
    EXPECT_GE(fLength, 5.0) << "seconds at least, as the kind's experiments take";
    ZIDIHopperBaseSource* pSource = ArriveKind(*pKind);
    ASSERT_NE(pSource, nullptr);
    const ZIDISensor* pSensor = SensorOf(pSource);
    ASSERT_NE(pSensor, nullptr);
    const GCollectionRecord* pRecord = Manager()->GetCollectionRecord(true);
    EXPECT_DOUBLE_EQ(pRecord->m_fMaxDuration, fLength);
    EXPECT_DOUBLE_EQ(pRecord->m_fDeltaT, catalogue.Delta);

    ASSERT_EQ(Manager()->Message(GMsg::kStartStopCollection, nullptr), 0);
    // Ten measurement periods at a time, which the worker takes in one pass.
    ASSERT_TRUE(RunWhile([] { return Manager()->m_bCollecting; }, std::llround(catalogue.Delta * 10000)));
    const std::vector<double> vTimes = Cells(Column(ZIDIBrain::GetLatestDataSetPtr()->GetTimeColumnID()));
    const std::vector<double> vValues = Cells(Column(pSensor->GetSensorColumnIDs().front()));
    ASSERT_EQ(vTimes.size(), static_cast<std::size_t>(catalogue.NumSamples) + 1);
    EXPECT_EQ(vValues.size(), vTimes.size());
    EXPECT_NEAR(vTimes.back(), fLength, 1e-9);
    for (std::size_t i = c.nEmptyFirst; i < vValues.size(); ++i)
        EXPECT_TRUE(std::isfinite(vValues[i])) << i;
    EXPECT_TRUE(m_vAlerts.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, HopperSimulatedKindTest,
    testing::Values(SSimulatedKindCase{"temperature", L"USB_TMP", 0.5, 2.0, 0, 15.0, 30.0},
                    // The voltage probe in the interface's socket swings a little over a volt either way.
                    SSimulatedKindCase{"interface", L"VP", 0.05, 0.5, 0, -1.3, 1.3},
                    SSimulatedKindCase{"motion", L"USB_MD", 0.05, 0.5, 1, 0.7, 1.7}),
    [](const testing::TestParamInfo<SSimulatedKindCase>& info) { return std::string(info.param.pKind); });
} // namespace
