// Whole collections of the older interface started by the collect message, on a pty and on the fake USB
// stack: the simulated unit streams or stores its run in real time while the main loop runs the manager's
// timers, and the columns are checked cell by cell.
#include "OlderInterfaces/Benchlink/GBenchlinkCommon.h"
#include "OlderInterfaces/Benchlink/ZIDICollectHandlerNRT.h"
#include "OlderInterfaces/BenchlinkUnitFixture.h"
#include "Platform/RunLoop/GRunLoop.h"
#include "Sensors/ZIDIDataCalibration.h"
#include "Support/StTraceCapture.h"

#include <chrono>
#include <cmath>

using namespace std::chrono_literals;

namespace
{
// Each test follows one path: set what the simulated unit answers, call ConnectFor to connect it
// and describe the run in the collection record, start the run, then compare the commands the unit
// saw and the cells in the columns. The simulated signal is a function of the channel and a
// running row number n, so the expected value of a cell can be worked out from its index.
// ConnectFor has to come before a run, because it is what creates the collect handler for the
// chosen interval and duration.
class BenchlinkRoadTest : public BenchlinkTransportTest
{
protected:
    // Runs the main loop until the condition holds, or the time is up.
    static bool RunUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout = 30s)
    {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        while (!condition())
        {
            // When the time is up the condition is asked once more, and that answer is the result,
            // so a condition that has just come true still counts as met.
            if (std::chrono::steady_clock::now() >= deadline)
                return condition();
            GRunLoop::Main().RunOnce(5);
            // Messages posted during the pass are delivered before the condition is looked at
            // again; what a test waits for may hang on them.
            GMessenger::DeliverAllPendingMessages();
        }
        return true;
    }
    // Connects over the transport the test is instantiated with and sets up a time-based run.
    // Returns null when no source could be connected, so callers assert on the result before using
    // it. The number of rows follows from both arguments, with the sample at time zero included:
    // 0.05 and 0.5 give 0.5 / 0.05 + 1 = 11.
    ZIDIBenchlinkSource* ConnectFor(double fDeltaT, double fDuration, bool bOversample = false)
    {
        ZIDIBenchlinkSource* pSource = Connect(GetParam());
        if (pSource == nullptr)
            return nullptr;
        Manager()->UserTurnOffLiveReadouts();
        GCollectionRecord* pRecord = Manager()->GetCollectionRecord(true);
        pRecord->m_eUserCollectMode = kUserCollectModeTimeBased;
        pRecord->m_bOversampling = bOversample;
        pRecord->SetDeltaT(fDeltaT);
        pRecord->SetMaxDuration(fDuration);
        // Comes after the interval and the duration are set, since the number of samples depends
        // on both.
        pRecord->ComputeNumSamples();
        // The handler is created last, when the record is complete: the interval and the
        // oversampling flag decide whether the run is streamed, asked for sample by sample, or
        // stored in the unit.
        pSource->RUDCreateCollectHandler();
        return pSource;
    }
    // Starts a run and waits for it to end by itself. False means that the start was refused or
    // that the run was still going when RunUntil's default of 30 s ran out.
    bool Collect()
    {
        // An answer of 0 is not enough: if the collecting flag were not set by now, the wait below
        // would succeed at once without a run having taken place.
        if (Manager()->Message(GMsg::kStartStopCollection, nullptr) != 0 || !Manager()->m_bCollecting)
            return false;
        return RunUntil([] { return !Manager()->m_bCollecting; });
    }
    const GColumn* TimeColumn() const
    {
        // The time column belongs to the latest data set, so this is looked up after the run;
        // without a data set the answer is null.
        return ZIDIBrain::GetLatestDataSetPtr() != nullptr
                   ? Column(ZIDIBrain::GetLatestDataSetPtr()->GetTimeColumnID())
                   : nullptr;
    }
    // Takes the first of the sensor's column IDs, so the sensor must have at least one. A null
    // sensor gives a null column.
    static const GColumn* ColumnOf(const ZIDISensor* pSensor)
    {
        return pSensor != nullptr ? Column(pSensor->GetSensorColumnIDs().front()) : nullptr;
    }
    // What the 10 V probe's column shows for a raw count.
    static double TenVolt(const ZIDISensor* pSensor, double fCount)
    {
        // Counts 0 to 4095 span -10 V to +10 V: 2000 becomes 2000 * 20 / 4095 - 10, about -0.232
        // V. The voltage then goes through the sensor's own calibration, so the expected value is
        // in the same units as the cell.
        return const_cast<ZIDISensor*>(pSensor)->CalibrateData(fCount * 20.0 / 4095.0 - 10.0);
    }
};

TEST_P(BenchlinkRoadTest, ARealTimeRunStreamsBinaryRowsIntoTheColumns)
{
    m_Unit.SetSignal([](uint64_t, uint64_t n) { return 2000.0 + 10.0 * static_cast<double>(n); });
    ZIDIBenchlinkSource* pSource = ConnectFor(0.05, 0.5);
    ASSERT_NE(pSource, nullptr);
    const ZIDISensor* pSensor = SensorOn(pSource, 1);
    ASSERT_TRUE(Collect());
    EXPECT_TRUE(m_Unit.SawCommand("s{4,0,-1}"));
    // The interval is the run's own 0.05, and -1 stands where a stored run sends its number of
    // points.
    EXPECT_TRUE(m_Unit.SawCommand("s{3,0.05,-1,0}"));
    EXPECT_TRUE(m_Unit.SawCommand("s{6,0}")) << "stopped with the run";
    const std::vector<double> vTimes = Cells(TimeColumn());
    const std::vector<double> vValues = Cells(ColumnOf(pSensor));
    ASSERT_EQ(vTimes.size(), 11u);
    ASSERT_EQ(vValues.size(), 11u);
    for (std::size_t i = 0; i < vTimes.size(); ++i)
    {
        // Row 0 is the sample at time zero, so row 10 is at 0.5 s and carries the count 2100.
        EXPECT_NEAR(vTimes[i], 0.05 * static_cast<double>(i), 1e-9) << i;
        EXPECT_NEAR(vValues[i], TenVolt(pSensor, 2000.0 + 10.0 * static_cast<double>(i)), 1e-9) << i;
    }
    EXPECT_TRUE(m_vAlerts.empty()) << (m_vAlerts.empty()
                                           ? std::string()
                                           : std::string(m_vAlerts[0].begin(), m_vAlerts[0].end()));
}

TEST_P(BenchlinkRoadTest, OversamplingAveragesTheBurstOfEachRow)
{
    // Ten sub-rows to a row at 0.1 s: sub-row n carries 1000 + n, so row k is the mean of its ten.
    m_Unit.SetSignal([](uint64_t, uint64_t n) { return 1000.0 + static_cast<double>(n); });
    ZIDIBenchlinkSource* pSource = ConnectFor(0.1, 0.5, true);
    ASSERT_NE(pSource, nullptr);
    const ZIDISensor* pSensor = SensorOn(pSource, 1);
    ASSERT_TRUE(Collect());
    // Ten sub-rows share the row interval: 0.1 / 10 = 0.01.
    EXPECT_TRUE(m_Unit.SawCommand("s{3,0.01,-1,0}"));
    const std::vector<double> vTimes = Cells(TimeColumn());
    const std::vector<double> vValues = Cells(ColumnOf(pSensor));
    ASSERT_EQ(vTimes.size(), 6u);
    ASSERT_EQ(vValues.size(), 6u);
    for (std::size_t i = 0; i < vTimes.size(); ++i)
        EXPECT_NEAR(vTimes[i], 0.1 * static_cast<double>(i), 1e-9) << i;
    // The run samples at zero: its first row is one sub-row, the others ten.
    EXPECT_NEAR(vValues[0], TenVolt(pSensor, 1000), 1e-9);
    // Row k covers sub-rows 10k - 9 to 10k, whose mean is 10k - 4.5. For k = 1 these are sub-rows
    // 1 to 10, with a mean of 5.5 and so a count of 1005.5.
    for (std::size_t k = 1; k < vValues.size(); ++k)
        EXPECT_NEAR(vValues[k], TenVolt(pSensor, 1000.0 + 10.0 * static_cast<double>(k) - 4.5), 1e-9) << k;
}

TEST_P(BenchlinkRoadTest, AMotionDetectorLimitsTheOversamplingToItsPingRate)
{
    m_Unit.SetAutoID(5, 2);
    m_Unit.SetField(5, SimulatedBenchlink::EField::kMotion);
    // The detector's reading is constant, so the mean of a row is 4000 however many pings fall
    // into it, and the check of the cells does not depend on the factor.
    m_Unit.SetSignal([](uint64_t nChannel, uint64_t) { return nChannel == 5 ? 4000.0 : 1000.0; });
    ZIDIBenchlinkSource* pSource = ConnectFor(0.1, 0.3, true);
    ASSERT_NE(pSource, nullptr);
    ASSERT_NE(SensorOn(pSource, 5), nullptr);
    ASSERT_TRUE(Collect());
    // A factor of 10 would ping every 10 ms: three pings a row, every 33 ms.
    EXPECT_TRUE(m_Unit.SawCommand("s{3,0.0333333,-1,0}"));
    const std::vector<double> vValues = Cells(ColumnOf(SensorOn(pSource, 5)));
    ASSERT_GE(vValues.size(), 3u);
    for (double f : vValues)
        EXPECT_NEAR(f, SensorOn(pSource, 5)->CalibrateData(4000), 1e-9);
}

TEST_P(BenchlinkRoadTest, CrashModeUndersamplesTheMotionDetectorAndDropsImplausibleEchoes)
{
    m_Unit.SetAutoID(5, 2);
    m_Unit.SetField(5, SimulatedBenchlink::EField::kMotion);
    // Every other echo is out of range.
    m_Unit.SetSignal([](uint64_t nChannel, uint64_t n)
                     { return nChannel == 5 ? (n % 2 == 0 ? 3000.0 : 10.0) : 1000.0; });
    ZIDIBenchlinkSource* pSource = ConnectFor(0.02, 0.2);
    ASSERT_NE(pSource, nullptr);
    const ZIDISensor* pMotion = SensorOn(pSource, 5);
    ASSERT_NE(pMotion, nullptr);
    ASSERT_TRUE(Collect());
    EXPECT_TRUE(m_Unit.SawCommand("s{106,11,2}"));
    EXPECT_TRUE(m_Unit.SawCommand("s{106,11,1}")) << "undone after the run";
    const std::vector<double> vValues = Cells(ColumnOf(pMotion));
    // A dropped echo still takes up its row: 0.2 / 0.02 + 1 = 11 cells, with NaN at the odd
    // indices 1 to 9. Leaving those rows out would shift the later values against the time column.
    ASSERT_EQ(vValues.size(), 11u);
    for (std::size_t i = 0; i < vValues.size(); ++i)
    {
        if (i % 2 == 0)
            EXPECT_NEAR(vValues[i], const_cast<ZIDISensor*>(pMotion)->CalibrateData(3000), 1e-9) << i;
        else
            EXPECT_TRUE(std::isnan(vValues[i])) << i;
    }
}

TEST_P(BenchlinkRoadTest, ASlowRunAsksForEachSampleOnTheComputersClock)
{
    // This mode reads the live value and not the row signal. It is calibrated as it stands,
    // without the conversion from counts that TenVolt makes.
    m_Unit.SetLiveValue(1, 2.5);
    ZIDIBenchlinkSource* pSource = ConnectFor(0.5, 1.5);
    ASSERT_NE(pSource, nullptr);
    const ZIDISensor* pSensor = SensorOn(pSource, 1);
    ASSERT_TRUE(Collect());
    const std::vector<double> vValues = Cells(ColumnOf(pSensor));
    ASSERT_EQ(vValues.size(), 4u);
    for (double f : vValues)
        EXPECT_NEAR(f, const_cast<ZIDISensor*>(pSensor)->CalibrateData(2.5), 1e-9);
    EXPECT_FALSE(m_Unit.SawCommand("s{4,0,-1}")) << "no stream";
    // One request for each of the 1.5 / 0.5 + 1 = 4 samples is the least that will do; further
    // requests are allowed.
    EXPECT_GE(m_Unit.CountCommand("s{9,1}"), 4u);
}

TEST_P(BenchlinkRoadTest, AnOversampledSlowRunTakesAStoredBurstForEachSample)
{
    // Counts alternate between 3000 and 3001. A burst of 100 holds 50 of each wherever it begins,
    // so its mean is 3000.5; a burst cut to an odd length would miss that value.
    m_Unit.SetSignal([](uint64_t, uint64_t n) { return 3000.0 + static_cast<double>(n % 2); });
    ZIDIBenchlinkSource* pSource = ConnectFor(1.0, 2.0, true);
    ASSERT_NE(pSource, nullptr);
    const ZIDISensor* pSensor = SensorOn(pSource, 1);
    ASSERT_TRUE(Collect());
    EXPECT_TRUE(m_Unit.SawCommand("s{3,0.001,100,0}"));
    const std::vector<double> vValues = Cells(ColumnOf(pSensor));
    ASSERT_EQ(vValues.size(), 3u);
    for (double f : vValues)
        EXPECT_NEAR(f, TenVolt(pSensor, 3000.5), 1e-9);
}

TEST_P(BenchlinkRoadTest, AFastRunIsStoredInTheUnitAndFetchedColumnByColumn)
{
    m_Unit.SetSignal([](uint64_t, uint64_t n) { return 500.0 + static_cast<double>(n); });
    ZIDIBenchlinkSource* pSource = ConnectFor(0.002, 0.2);
    ASSERT_NE(pSource, nullptr);
    const ZIDISensor* pSensor = SensorOn(pSource, 1);
    ASSERT_TRUE(Collect());
    // The number of points is sent along, 0.2 / 0.002 + 1 = 101, as the unit keeps the run until
    // it is fetched.
    EXPECT_TRUE(m_Unit.SawCommand("s{3,0.002,101,0}"));
    EXPECT_EQ(m_Unit.CountCommand("g"), 1u);
    const std::vector<double> vTimes = Cells(TimeColumn());
    const std::vector<double> vValues = Cells(ColumnOf(pSensor));
    // The column may hold more than the 101 points asked for; the first 101 are the ones compared.
    ASSERT_GE(vValues.size(), 101u);
    ASSERT_EQ(vTimes.size(), vValues.size());
    for (std::size_t i = 0; i < 101; ++i)
    {
        EXPECT_NEAR(vTimes[i], 0.002 * static_cast<double>(i), 1e-9) << i;
        EXPECT_NEAR(vValues[i], TenVolt(pSensor, 500.0 + static_cast<double>(i)), 1e-9) << i;
    }
}

// Decided: a column that stops short is asked for again, at most three times, and then is trouble.
TEST_P(BenchlinkRoadTest, AStoredColumnThatStopsShortIsAskedForAgain)
{
    m_Unit.SetSignal([](uint64_t, uint64_t n) { return 500.0 + static_cast<double>(n); });
    // The first two replies stop short and the third is whole, which makes three requests in all.
    m_Unit.SetShortColumns(2);
    ZIDIBenchlinkSource* pSource = ConnectFor(0.002, 0.2);
    ASSERT_NE(pSource, nullptr);
    const ZIDISensor* pSensor = SensorOn(pSource, 1);
    ASSERT_TRUE(Collect());
    EXPECT_EQ(m_Unit.CountCommand("g"), 3u);
    const std::vector<double> vValues = Cells(ColumnOf(pSensor));
    ASSERT_GE(vValues.size(), 101u);
    for (std::size_t i = 0; i < 101; ++i)
        EXPECT_NEAR(vValues[i], TenVolt(pSensor, 500.0 + static_cast<double>(i)), 1e-9) << i;
}

TEST_P(BenchlinkRoadTest, AStoredColumnThatNeverComesWholeIsTrouble)
{
    m_Unit.SetShortColumns(100);
    ZIDIBenchlinkSource* pSource = ConnectFor(0.002, 0.2);
    ASSERT_NE(pSource, nullptr);
    // The ID is kept because the source is removed when the run fails; after that the pointer must
    // not be used.
    const uint64_t nSourceID = pSource->GetID();
    ASSERT_EQ(Manager()->Message(GMsg::kStartStopCollection, nullptr), 0);
    ASSERT_TRUE(RunUntil([&] { return ZIDIBrain::GetSourceByID(nSourceID, false) == nullptr; }));
    // The first request and three repeats make four.
    EXPECT_EQ(m_Unit.CountCommand("g"), 4u);
    EXPECT_FALSE(Manager()->m_bCollecting);
}

TEST_P(BenchlinkRoadTest, ATriggeredStoredRunStoresItsPreTriggerShareAndARepeatReusesTheSetUp)
{
    ZIDIBenchlinkSource* pSource = ConnectFor(0.002, 0.2);
    ASSERT_NE(pSource, nullptr);
    ZIDISensor* pSensor = SensorOn(pSource, 1);
    GCollectionRecord* pRecord = Manager()->GetCollectionRecord(true);
    pRecord->SetDeltaT(0.05);
    pRecord->SetMaxDuration(10);
    pRecord->ComputeNumSamples();
    pRecord->m_bTriggerEnabled = true;
    pRecord->m_bFastStart = false;
    // Agrees with the new interval and duration: 10 / 0.05 + 1 = 201.
    pRecord->m_nNumSamples = 201;
    pRecord->m_Trigger.m_nSourceID = pSource->GetID();
    pRecord->m_Trigger.m_nChannelIndex = 1;
    pRecord->m_Trigger.m_fTriggerValue = 2.0;
    pRecord->m_Trigger.m_nPreTriggerPoints = 20;
    pRecord->m_Trigger.m_eTriggerType = kTriggerTypeRising;
    pSensor->m_bIsTrigger = true;
    // Stored at this interval: the source's choice is the stored handler's.
    auto handler = std::make_unique<ZIDICollectHandlerNRT>(pSource);
    ASSERT_EQ(handler->PrepareForStart(), 0);
    EXPECT_EQ(handler->m_nPoints, 201u);
    // 20 of 201 samples is 9.95 %, sent as 10; of 201 points that is 19.999..., so 19.
    EXPECT_EQ(handler->m_nPreTriggerPoints, 19u);
    // The trigger value 2.0 is in the sensor's calibrated units, while the command carries the
    // level before calibration, so it is converted back.
    const double fLevel =
        pSensor->GetCalibration()->UnCalibrateData(pSensor->m_SensorRecord.ProbeType, 2.0, false, 0);
    // With a calibration that reverses direction, a rise in the calibrated value is a fall in the
    // raw one, so the other trigger type is expected.
    const char* pType = pSensor->IsCalibrationDirectionMaintained() ? "2" : "3";
    EXPECT_EQ(handler->m_sStartCommand, "s{3,0.05,201," + std::string(pType) + ",1," +
                                            Benchlink::FormatCommandValue(fLevel) + ",10,0,0,0}\r");
    handler->StopCollection();
    // A repeat's restart, which runs on the worker between runs, asks the unit for the last set-up again.
    ZIDICollectHandlerNRT repeat(pSource);
    // This handler has not been through PrepareForStart, so its start command can come from the
    // restart alone.
    repeat.DoThreadRestart();
    EXPECT_EQ(repeat.m_sStartCommand, Benchlink::k_sRestartWithLastSetup);
}

TEST_P(BenchlinkRoadTest, AUnitUnpluggedMidRunEndsTheRunInTroubleAndTheRowsStay)
{
    m_Unit.SetSignal([](uint64_t, uint64_t n) { return 2000.0 + static_cast<double>(n); });
    // A duration of 1000 s is far beyond the 30 s waits, so the run cannot end by itself before
    // the unit is unplugged.
    ZIDIBenchlinkSource* pSource = ConnectFor(0.02, 1000);
    ASSERT_NE(pSource, nullptr);
    const uint64_t nSourceID = pSource->GetID();
    // Both IDs are taken before the unplugging, since the source goes afterwards and the column
    // has to be found without it.
    const uint64_t nColumnID = SensorOn(pSource, 1)->GetSensorColumnIDs().front();
    ASSERT_EQ(Manager()->Message(GMsg::kStartStopCollection, nullptr), 0);
    ASSERT_TRUE(RunUntil([&] { return Column(nColumnID)->GetNumCells() >= 5; }));
    m_Unit.Unplug();
    ASSERT_TRUE(RunUntil([&] { return !Manager()->m_bCollecting; }));
    // Waited for separately, as the source may still be there when the collecting flag drops.
    ASSERT_TRUE(RunUntil([&] { return ZIDIBrain::GetSourceByID(nSourceID, false) == nullptr; }))
        << "the source in trouble goes";
    EXPECT_EQ(m_vAlerts.size(), 1u) << "told once";
    const GColumn* pColumn = Column(nColumnID);
    ASSERT_NE(pColumn, nullptr) << "the column stays";
    EXPECT_GE(pColumn->GetNumCells(), 5u);
    for (const double f : Cells(pColumn))
        EXPECT_TRUE(std::isfinite(f));
}

TEST_P(BenchlinkRoadTest, GarbageMidRunIsSurvivedAndTheRowsBeforeItStay)
{
    m_Unit.SetSignal([](uint64_t, uint64_t n) { return 2000.0 + static_cast<double>(n); });
    // Rows 0 to 4, counts 2000 to 2004, arrive before the garbage and must be exact. Nothing is
    // asserted about the values of later rows, but Collect still has to see the run end.
    m_Unit.SetGarbageAfterRows(5);
    ZIDIBenchlinkSource* pSource = ConnectFor(0.05, 0.5);
    ASSERT_NE(pSource, nullptr);
    const ZIDISensor* pSensor = SensorOn(pSource, 1);
    ASSERT_TRUE(Collect());
    const std::vector<double> vValues = Cells(ColumnOf(pSensor));
    ASSERT_GE(vValues.size(), 5u);
    for (std::size_t i = 0; i < 5; ++i)
        EXPECT_NEAR(vValues[i], TenVolt(pSensor, 2000.0 + static_cast<double>(i)), 1e-9) << i;
}

// Runs each test above once per transport; ConnectFor hands the parameter to Connect.
INSTANTIATE_TEST_SUITE_P(Transports, BenchlinkRoadTest,
                         testing::Values(EBenchlinkTransport::kSerial, EBenchlinkTransport::kUSB),
                         TransportName);
} // namespace
