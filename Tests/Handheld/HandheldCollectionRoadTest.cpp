// Whole collections of a small handheld: the unit arrives as the hot-plug handling hands it over, its
// sensors are identified, and real-time and slow runs fill the columns from the collect handler's worker.
// The unit's clock is the virtual clock, which moves only once the worker has taken what the unit measured.
#include "Base/TestRecorders.h"
#include "Data/GColumn.h"
#include "Data/GDataSet.h"
#include "Handheld/ZIDICollectHandlerTrekpadRT.h"
#include "Handheld/ZIDICollectHandlerTrekpadSlow.h"
#include "Handheld/ZIDITrekpadMiniSource.h"
#include "HandheldFixture.h"
#include "Objects/GDocument.h"
#include "Support/Simulated/GFakeUSBBackend.h"
#include "Support/StAllocationLimit.h"
#include "Support/StVirtualClock.h"
#include "Support/WaitUntil.h"

#include <atomic>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>

using namespace std::chrono_literals;

namespace
{
class HandheldCollectionRoadTest : public HandheldFixture
{
protected:
    void SetUp() override
    {
        HandheldFixture::SetUp();
        GDocument* pDocument = Brain()->m_pDocument;
        if (pDocument->GetCurrentPage() == nullptr)
            pDocument->CreateDummyFirstPage();
        pDocument->m_nCreatorApp = kAppTypeTallyscope;
        pDocument->m_bOpenedAtStartup = true;
        pDocument->m_bForceAutomatic = true;
        m_Clock.emplace();
        AnswerAlerts(0);
    }
    void TearDown() override
    {
        Manager()->StopCollection();
        Manager()->DestroyAllRUDSources();
        GMessenger::ClearPendingMessages();
        m_pUnit.reset();
        m_Clock.reset();
        HandheldFixture::TearDown();
    }

    // A mini with a voltage probe on channel 1 and a temperature probe on channel 2, handed over; its source.
    ZIDITrekpadMiniSource* Arrive()
    {
        m_pUnit = Plug(12, "mini-1", kTrekpadDeviceMini);
        m_pUnit->SetTick(0.0001);
        m_pUnit->SetPeriodLimits(0.0001, 100.0);
        m_pUnit->SetAutoID(1, 2);
        m_pUnit->SetAutoID(2, 10);
        // Firmware that needs no update.
        m_pUnit->SetStatusReply({0, 0x00, 0x02, 0x00, 0x00});
        m_pUnit->SetSignal([](int8_t nChannel, uint64_t n) { return Raw(nChannel, n); });
        GPortRef port(kPortTypeUSB, L"mini-1", L"mini-1", GDeviceIO::GetMakerUSBVendorID(), 8, nullptr, 0);
        Manager()->m_bReadyForDeviceEvents = true;
        Manager()->Message(GMsg::kUSBPlugMessage, &port);
        GMessenger::DeliverAllPendingMessages();
        const std::vector<uint64_t> vIDs = Manager()->DevUZASourceIDs(kStdObjectTypeSourceRUDTrekpadMini);
        EXPECT_EQ(vIDs.size(), 1u);
        if (vIDs.empty())
            return nullptr;
        // Live readouts run on the handler's worker: the first one shows, and they stop for the runs.
        const ZIDISensor* pProbe = Manager()->GetSensorForChannelIndex(vIDs[0], 1);
        EXPECT_NE(pProbe, nullptr);
        if (pProbe == nullptr)
            return nullptr;
        const uint64_t nColumnID = pProbe->GetSensorColumnIDs().front();
        EXPECT_TRUE(RunWhile([&] { return !std::isfinite(Column(nColumnID)->m_fLiveValue); }));
        Manager()->UserTurnOffLiveReadouts();
        // A fresh experiment: the sensors' arrival is no change of a set-up that collected.
        Manager()->m_bSetupChanged = false;
        return dynamic_cast<ZIDITrekpadMiniSource*>(ZIDIBrain::GetSourceByID(vIDs[0], false));
    }
    static int32_t Raw(int8_t nChannel, uint64_t n) { return 1000 * nChannel + static_cast<int32_t>(n % 97); }
    // Point i of a real-time run: the mean of its group of oversampled raw values.
    static int32_t Point(int8_t nChannel, uint64_t i, uint64_t nOversample)
    {
        int64_t nSum = 0;
        for (uint64_t k = i * nOversample; k < (i + 1) * nOversample; ++k)
            nSum += Raw(nChannel, k);
        return static_cast<int32_t>(nSum / static_cast<int64_t>(nOversample));
    }
    ZIDISensor* SensorOn(const ZIDISource* pSource, uint64_t nChannel) const
    {
        return Manager()->GetSensorForChannelIndex(pSource->GetID(), nChannel);
    }
    void SetTiming(double fDeltaT, double fDuration)
    {
        GCollectionRecord* pRecord = Manager()->GetCollectionRecord(true);
        pRecord->SetDeltaT(fDeltaT);
        pRecord->SetMaxDuration(fDuration);
    }
    // Moves the clock while the condition holds, each step once the worker has read what the unit measured.
    bool RunWhile(const std::function<bool()>& condition, int64_t nStepMs = 5)
    {
        return WaitUntil(
            [&]
            {
                if (!condition())
                    return true;
                // The unit holds at most a reading's worth that the worker has not taken.
                if (m_pUnit->Queued(1) < 50)
                    m_Clock->AdvanceBy(nStepMs);
                return false;
            },
            120s);
    }
    static const GColumn* Column(uint64_t nID) { return dynamic_cast<const GColumn*>(GStdObject::GetStdObjectPtr(nID)); }
    static double Expected(ZIDITrekpadBaseSource* pSource, ZIDISensor* pSensor, int32_t nRaw)
    {
        return pSensor->CalibrateData(pSource->ConvertToVoltage(static_cast<int>(pSensor->m_nChannelIndex), nRaw,
                                                                pSensor->m_SensorRecord.ProbeType, true));
    }

    // A real-time run of the probe on channel 1 at a hundredth of a second until ten rows are in, then the
    // fault given; the clock moves on until the manager has removed the source in trouble. The rows
    // before are kept, and a stop afterwards returns: the worker gave the device lock back.
    void RunIntoTrouble(const std::function<void()>& fault)
    {
        ZIDITrekpadMiniSource* pSource = Arrive();
        ASSERT_NE(pSource, nullptr);
        ZIDISensor* pProbe = SensorOn(pSource, 1);
        ASSERT_NE(pProbe, nullptr);
        const uint64_t nSourceID = pSource->GetID();
        const uint64_t nColumnID = pProbe->GetSensorColumnIDs().front();
        std::vector<double> vExpected;
        for (uint64_t i = 0; i < 200; ++i)
            vExpected.push_back(Expected(pSource, pProbe, Point(1, i, 10)));
        SetTiming(0.01, 1000);
        pSource->RUDCreateCollectHandler();

        ASSERT_EQ(Manager()->Message(GMsg::kStartStopCollection, nullptr), 0);
        ASSERT_TRUE(RunWhile([&] { return Column(nColumnID)->GetNumCells() < 10; }));
        fault();
        ASSERT_TRUE(WaitUntil(
            [&]
            {
                m_Clock->AdvanceBy(5);
                return ZIDIBrain::GetSourceByID(nSourceID, false) == nullptr;
            },
            60s));
        for (int i = 0; i < 10; ++i)
            m_Clock->AdvanceBy(5);
        Manager()->StopCollection();

        EXPECT_FALSE(Manager()->m_bCollecting);
        const GColumn* pColumn = Column(nColumnID);
        ASSERT_NE(pColumn, nullptr) << "the column stays";
        ASSERT_GE(pColumn->GetNumCells(), 10u);
        ASSERT_LE(pColumn->GetNumCells(), vExpected.size());
        for (std::size_t i = 0; i < pColumn->GetNumCells(); ++i)
            EXPECT_NEAR(pColumn->GetCell(i).m_fValue, vExpected[i], 1e-9) << i;
    }

    std::optional<StVirtualClock> m_Clock;
    GFakeUSBBackend m_USB;
    std::shared_ptr<GSimulatedHandheld> m_pUnit;
};

TEST_F(HandheldCollectionRoadTest, AMiniIdentifiesItsSensorsAndFillsTheColumnsOfARealTimeRun)
{
    ZIDITrekpadMiniSource* pSource = Arrive();
    ASSERT_NE(pSource, nullptr);
    ZIDISensor* pProbe = SensorOn(pSource, 1);
    ZIDISensor* pThermometer = SensorOn(pSource, 2);
    ASSERT_NE(pProbe, nullptr);
    ASSERT_NE(pThermometer, nullptr);
    EXPECT_EQ(pProbe->m_SensorRecord.IDName, L"VP");
    EXPECT_EQ(pThermometer->m_SensorRecord.IDName, L"TMP");
    EXPECT_EQ(pSource->GetSerialNumberString(), L"13-25-001234");
    SetTiming(0.01, 0.2);
    pSource->RUDCreateCollectHandler();
    auto* pHandler = dynamic_cast<ZIDICollectHandlerTrekpadRT*>(pSource->RUDGetFirstCollectHandlerPtr());
    ASSERT_NE(pHandler, nullptr);

    ASSERT_EQ(Manager()->Message(GMsg::kStartStopCollection, nullptr), 0);
    ASSERT_TRUE(Manager()->m_bCollecting);
    ASSERT_TRUE(RunWhile([] { return Manager()->m_bCollecting; }));

    const GColumn* pTime = Column(ZIDIBrain::GetLatestDataSetPtr()->GetTimeColumnID());
    const GColumn* pVolts = Column(pProbe->GetSensorColumnIDs().front());
    const GColumn* pDegrees = Column(pThermometer->GetSensorColumnIDs().front());
    ASSERT_NE(pTime, nullptr);
    ASSERT_NE(pVolts, nullptr);
    ASSERT_NE(pDegrees, nullptr);
    ASSERT_EQ(pTime->GetNumCells(), 21u);
    ASSERT_EQ(pVolts->GetNumCells(), 21u);
    ASSERT_EQ(pDegrees->GetNumCells(), 21u);
    // A hundredth of a second is sampled ten times, at a millisecond.
    ASSERT_EQ(pHandler->m_nOversampleFactor, 10u);
    EXPECT_NEAR(m_pUnit->ChannelPeriod(1), 0.001, 1e-12);
    for (std::size_t i = 0; i < 21; ++i)
    {
        EXPECT_NEAR(pTime->GetCell(i).m_fValue, 0.01 * static_cast<double>(i), 1e-9) << i;
        EXPECT_NEAR(pVolts->GetCell(i).m_fValue, Expected(pSource, pProbe, Point(1, i, 10)), 1e-9) << i;
        EXPECT_NEAR(pDegrees->GetCell(i).m_fValue, Expected(pSource, pThermometer, Point(2, i, 10)), 1e-9) << i;
    }
    EXPECT_EQ(m_pUnit->ChannelMask(), 0x06);
    EXPECT_FALSE(m_pUnit->IsMeasuring()) << "stopped with the run";
}

TEST_F(HandheldCollectionRoadTest, ASlowRunTakesOneAveragedReadingPerIntervalOnTheComputersClock)
{
    ZIDITrekpadMiniSource* pSource = Arrive();
    ASSERT_NE(pSource, nullptr);
    ZIDISensor* pProbe = SensorOn(pSource, 1);
    ASSERT_NE(pProbe, nullptr);
    m_pUnit->SetSignal([](int8_t nChannel, uint64_t n) { return 1000 * nChannel + static_cast<int32_t>(n % 2) * 4; });
    SetTiming(1.0, 3.0);
    pSource->RUDCreateCollectHandler();
    ASSERT_NE(dynamic_cast<ZIDICollectHandlerTrekpadSlow*>(pSource->RUDGetFirstCollectHandlerPtr()), nullptr);

    ASSERT_EQ(Manager()->Message(GMsg::kStartStopCollection, nullptr), 0);
    ASSERT_TRUE(Manager()->m_bCollecting);
    ASSERT_TRUE(RunWhile([] { return Manager()->m_bCollecting; }));

    const GColumn* pVolts = Column(pProbe->GetSensorColumnIDs().front());
    const GColumn* pTime = Column(ZIDIBrain::GetLatestDataSetPtr()->GetTimeColumnID());
    ASSERT_EQ(pVolts->GetNumCells(), 4u);
    for (std::size_t i = 0; i < 4; ++i)
    {
        EXPECT_NEAR(pTime->GetCell(i).m_fValue, static_cast<double>(i), 1e-9) << i;
        // Fifty raw values a reading, alternating 1000 and 1004.
        EXPECT_NEAR(pVolts->GetCell(i).m_fValue, Expected(pSource, pProbe, 1002), 1e-9) << i;
    }
    EXPECT_NEAR(m_pUnit->ChannelPeriod(1), 0.001, 1e-12);
    EXPECT_FALSE(m_pUnit->IsMeasuring());
}

TEST_F(HandheldCollectionRoadTest, AUnitThatStopsAnsweringMidRunEndsInTroubleWithEveryEarlierPointKept)
{
    RunIntoTrouble([this] { m_pUnit->SetFault(GSimulatedHandheld::kFaultSilent); });
}

TEST_F(HandheldCollectionRoadTest, AWorkerWhoseReadThrowsEndsInTroubleTracedWithTheTextAndStopReturns)
{
    StSystemLogRecorder log;
    RunIntoTrouble([this] { m_pUnit->SetFault(GSimulatedHandheld::kFaultThrowingRead); });
    EXPECT_TRUE(log.Contains("ended by an exception (simulated read fault) on "));
}

class HandheldHostileCountRoadTest : public HandheldCollectionRoadTest,
                                     public ::testing::WithParamInterface<int32_t>
{
};

TEST_P(HandheldHostileCountRoadTest, ACountNoUnitHoldsMidRunEndsTheRunInTroubleAndSizesNothing)
{
    std::optional<StAllocationLimit> limit;
    RunIntoTrouble(
        [&]
        {
            limit.emplace(kAllocationLimitOneGiB);
            m_pUnit->SetFalseCount(GetParam());
        });
    EXPECT_EQ(StAllocationLimit::Refused(), 0u) << StAllocationLimit::LargestRefused() << " bytes asked for";
}

INSTANTIATE_TEST_SUITE_P(Counts, HandheldHostileCountRoadTest,
                         ::testing::Values(std::numeric_limits<int32_t>::max(), kHBIOMaxMeasurementsHeld + 1,
                                           -1),
                         [](const auto& info) {
                             return info.param < 0 ? std::string("Negative")
                                                   : "Of" + std::to_string(info.param);
                         });
} // namespace
