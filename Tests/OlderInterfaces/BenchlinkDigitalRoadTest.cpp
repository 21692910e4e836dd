// Collections of the older interface with digital channels, started by the collect message on a pty and on
// the fake USB stack: the simulated unit streams its live rows while photogate events wait in its memory
// until the handler asks for them, and the columns are checked cell by cell.
#include "OlderInterfaces/Benchlink/GBenchlinkCommon.h"
#include "OlderInterfaces/Benchlink/ZIDICollectHandlerDigitalRT.h"
#include "OlderInterfaces/BenchlinkUnitFixture.h"
#include "Platform/RunLoop/GRunLoop.h"
#include "Sensors/ZIDICommon.h"
#include "Sensors/ZIDIDataCalibration.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <utility>

using namespace std::chrono_literals;

namespace
{
// The unit's level is the opposite of the number in the gate's column: a blocked event (0) reads
// back as 1 and a clear one (1) as 0, as kGateRows shows.
constexpr uint32_t kBlocked = 0;
constexpr uint32_t kClear = 1;

// One change waiting in the simulated unit's memory: the level and the time in seconds, counted on
// the same scale as the run's time column, so an event at 0.13 is expected in a row at 0.13.
struct SEvent
{
    uint32_t m_nState;
    double m_fTime;
};

// Each test runs once per transport, because ConnectFor hands GetParam() to Connect. A started
// collection advances only while the test pumps the run loop, so every wait has to go through
// RunUntil; a plain sleep would leave the handler standing still.
class BenchlinkDigitalRoadTest : public BenchlinkTransportTest
{
protected:
    // Pumps the main run loop on the test's own thread until the condition holds. The condition is
    // looked at before the first pass, so one that already holds returns without running anything,
    // and once more at the deadline, so a change made by the last pass still counts. The deadline
    // uses the steady clock, which changes to the system time cannot move.
    static bool RunUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout = 30s)
    {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        while (!condition())
        {
            if (std::chrono::steady_clock::now() >= deadline)
                return condition();
            // Messages still pending after the pass are delivered before the condition is looked
            // at again, so the test sees their effects in the same round.
            GRunLoop::Main().RunOnce(5);
            GMessenger::DeliverAllPendingMessages();
        }
        return true;
    }
    void Events(uint64_t nChannel, const std::vector<SEvent>& vEvents)
    {
        std::vector<std::pair<uint32_t, double>> v;
        for (const SEvent& e : vEvents)
            v.emplace_back(e.m_nState, e.m_fTime);
        m_Unit.SetDigitalEvents(nChannel, std::move(v));
    }
    // Connects and then makes the collect handler for one particular run. The order matters: the
    // sample count is computed after interval and length are set, and the handler is created last,
    // when the record is complete. With 0.2 and 1.0 the run has samples at 0, 0.2 and so on up to
    // 1.0, which makes 6. Null means that the connection failed, so callers assert on the result
    // before they use it.
    ZIDIBenchlinkSource* ConnectFor(double fDeltaT, double fDuration,
                                    EUserCollectMode eMode = kUserCollectModeTimeBased)
    {
        ZIDIBenchlinkSource* pSource = Connect(GetParam());
        if (pSource == nullptr)
            return nullptr;
        Manager()->UserTurnOffLiveReadouts();
        GCollectionRecord* pRecord = Manager()->GetCollectionRecord(true);
        pRecord->m_eUserCollectMode = eMode;
        pRecord->m_bOversampling = false;
        pRecord->SetDeltaT(fDeltaT);
        pRecord->SetMaxDuration(fDuration);
        pRecord->ComputeNumSamples();
        pSource->RUDCreateCollectHandler();
        return pSource;
    }
    // The cast gives null when the source chose another kind of handler, so a non-null result also
    // shows that the digital handler was picked.
    static ZIDICollectHandlerDigitalRT* Handler(const ZIDIBenchlinkSource* pSource)
    {
        return dynamic_cast<ZIDICollectHandlerDigitalRT*>(pSource->RUDGetFirstCollectHandlerPtr());
    }
    // The message is a toggle: sent again while a run is going on, it stops that run, as the tests
    // that end a run by hand do. A zero return alone is not taken as success; the manager must
    // also report that it is collecting.
    bool Start()
    {
        return Manager()->Message(GMsg::kStartStopCollection, nullptr) == 0 && Manager()->m_bCollecting;
    }
    bool Collect()
    {
        return Start() && RunUntil([] { return !Manager()->m_bCollecting; });
    }
    static const GColumn* TimeColumn()
    {
        // Looked up afresh at each call, because the latest data set can change when a run starts.
        return ZIDIBrain::GetLatestDataSetPtr() != nullptr
                   ? Column(ZIDIBrain::GetLatestDataSetPtr()->GetTimeColumnID())
                   : nullptr;
    }
    static const GColumn* ColumnOf(const ZIDISensor* pSensor)
    {
        // Uses the first of the sensor's columns, so a sensor passed here must have at least one.
        return pSensor != nullptr ? Column(pSensor->GetSensorColumnIDs().front()) : nullptr;
    }
    // What the unit was sent, for the failure message.
    std::string CommandLog() const
    {
        std::string s;
        for (const std::string& sCommand : m_Unit.Commands())
            s += sCommand + " ";
        return s;
    }
    // The position of the first command, or the end.
    std::size_t CommandAt(const std::string& sCommand) const
    {
        // A command that was not sent gives the size of the log. So a position below
        // Commands().size() means "sent", and a comparison of two positions also holds when just
        // the second one is missing; tests that need both check the later one against the size.
        const std::vector<std::string> v = m_Unit.Commands();
        return static_cast<std::size_t>(std::find(v.begin(), v.end(), sCommand) - v.begin());
    }
    // The rows of the run that hold a photogate value: time and gate.
    static std::vector<std::pair<double, double>> GateRows(const ZIDISensor* pGate)
    {
        // The cells are paired by row index. Rows that came from live analog samples have NaN in
        // the gate column and are left out, so a row at 0.2 with no gate value disappears while
        // the event row (0.13, 1) is kept.
        std::vector<std::pair<double, double>> v;
        const std::vector<double> vTimes = Cells(TimeColumn());
        const std::vector<double> vGates = Cells(ColumnOf(pGate));
        for (std::size_t i = 0; i < vTimes.size() && i < vGates.size(); ++i)
            if (!std::isnan(vGates[i]))
                v.emplace_back(vTimes[i], vGates[i]);
        return v;
    }
    // The size is asserted first because the loop indexes both vectors by the rows' count. A fatal
    // failure here leaves only this helper, and the calling test goes on. Times are compared with
    // a tolerance, states exactly.
    void ExpectGates(const std::vector<std::pair<double, double>>& vRows,
                     const std::vector<std::pair<double, double>>& vExpected) const
    {
        ASSERT_EQ(vRows.size(), vExpected.size()) << CommandLog();
        for (std::size_t i = 0; i < vRows.size(); ++i)
        {
            EXPECT_NEAR(vRows[i].first, vExpected[i].first, 1e-6) << i;
            EXPECT_EQ(vRows[i].second, vExpected[i].second) << i;
        }
    }
    static double TenVolt(const ZIDISensor* pSensor, double fCount)
    {
        // Turns a raw count into volts before calibrating it: 0 becomes -10 V, 4095 becomes +10 V,
        // and 2000 becomes 2000 * 20 / 4095 - 10, about -0.232 V.
        return const_cast<ZIDISensor*>(pSensor)->CalibrateData(fCount * 20.0 / 4095.0 - 10.0);
    }
};

// The gate changes of the events 0.13 blocked, 0.27 clear, 0.31 blocked (no change: dropped), 0.45 clear.
const std::vector<SEvent> kGateEvents = {
    {kBlocked, 0.13}, {kClear, 0.27}, {kClear, 0.31}, {kBlocked, 0.58}, {kClear, 0.71}};
// What the columns should hold after the five events above: 0.13 blocked gives 1, 0.27 clear gives
// 0, the second clear at 0.31 repeats the state and gives no row, 0.58 gives 1 and 0.71 gives 0.
// Five events, four rows.
const std::vector<std::pair<double, double>> kGateRows = {{0.13, 1}, {0.27, 0}, {0.58, 1}, {0.71, 0}};

// At 0.2 s the live rows come as text, and the handler can ask for the photogate's events between
// them. The test checks both halves: the commands show when the question was sent, and the columns
// show that events and samples were merged by time.
TEST_P(BenchlinkDigitalRoadTest, APhotogateBesideAnAnalogChannelAtASlowRateIsAskedForBetweenTextRows)
{
    m_Unit.SetAutoID(5, 4);
    m_Unit.SetSignal([](uint64_t, uint64_t) { return 1.5; });
    Events(5, kGateEvents);
    ZIDIBenchlinkSource* pSource = ConnectFor(0.2, 1.0);
    ASSERT_NE(pSource, nullptr);
    const ZIDISensor* pAnalog = SensorOn(pSource, 1);
    const ZIDISensor* pGate = SensorOn(pSource, 5);
    ASSERT_NE(pGate, nullptr);
    ASSERT_NE(Handler(pSource), nullptr);
    ASSERT_TRUE(Start());
    EXPECT_EQ(Handler(pSource)->GetLiveSize(), 2);
    EXPECT_TRUE(Handler(pSource)->IsStoringStandardTime());
    EXPECT_FALSE(Handler(pSource)->IsRequestsDeferred()) << "text rows leave room for the questions";
    // Decided: a status reply in the middle of the run is no row of it.
    ASSERT_TRUE(RunUntil([&] { return CommandAt("s{12,41,0}") < m_Unit.Commands().size(); }));
    // All seventeen values are 3.0 while the signal is 1.5, so a block mistaken for a live row
    // would show up below as a seventh sample or as a wrong analog value.
    m_Unit.SendUnasked(SimulatedBenchlink::TextBlock(std::vector<double>(17, 3.0)));
    ASSERT_TRUE(RunUntil([] { return !Manager()->m_bCollecting; })) << CommandLog();
    EXPECT_TRUE(m_Unit.SawCommand("s{3,0.2,-1,0}"));
    EXPECT_FALSE(m_Unit.SawCommand("s{4,0,-1}")) << "text throughout";
    EXPECT_LT(CommandAt("s{12,41,0}"), CommandAt("s{6,0}")) << "asked during the run";
    // Live rows: the analog value at each sample time, no gate.
    const std::vector<double> vTimes = Cells(TimeColumn());
    const std::vector<double> vAnalog = Cells(ColumnOf(pAnalog));
    ASSERT_EQ(vTimes.size(), vAnalog.size());
    // Samples are counted apart from rows because event rows lie between them. The rows run 0,
    // 0.13, 0.2, 0.27, 0.4 and so on, so row 2 holds sample 1, whose time must be 1 * 0.2.
    std::size_t nSamples = 0;
    for (std::size_t i = 0; i < vTimes.size(); ++i)
    {
        if (std::isnan(vAnalog[i]))
            continue;
        EXPECT_NEAR(vTimes[i], 0.2 * static_cast<double>(nSamples), 1e-9) << i;
        EXPECT_NEAR(vAnalog[i], const_cast<ZIDISensor*>(pAnalog)->CalibrateData(1.5), 1e-9) << i;
        ++nSamples;
    }
    EXPECT_EQ(nSamples, 6u);
    ExpectGates(GateRows(pGate), kGateRows);
    EXPECT_TRUE(std::is_sorted(vTimes.begin(), vTimes.end())) << "events sit among the samples by time";
}

TEST_P(BenchlinkDigitalRoadTest, AtAFastRateTheEventsAreFetchedInStoredFormAfterTheUnitHasStopped)
{
    m_Unit.SetAutoID(5, 4);
    // The raw count rises by one per row, so each value tells which row it came from: a lost or
    // doubled row would shift all the later ones.
    m_Unit.SetSignal([](uint64_t, uint64_t n) { return 2000.0 + static_cast<double>(n); });
    Events(5, kGateEvents);
    ZIDIBenchlinkSource* pSource = ConnectFor(0.05, 1.0);
    ASSERT_NE(pSource, nullptr);
    const ZIDISensor* pAnalog = SensorOn(pSource, 1);
    const ZIDISensor* pGate = SensorOn(pSource, 5);
    ASSERT_NE(pGate, nullptr);
    ASSERT_TRUE(Start());
    EXPECT_TRUE(Handler(pSource)->IsRequestsDeferred());
    ASSERT_TRUE(RunUntil([] { return !Manager()->m_bCollecting; })) << CommandLog();
    const std::size_t nStop = CommandAt("s{6,0}");
    const std::size_t nAsk = CommandAt("s{12,41,0}");
    EXPECT_LT(CommandAt("s{4,0,-1}"), nStop) << "binary rows";
    EXPECT_LT(nStop, nAsk) << "nothing asked while the rows stream";
    // This gives the comparisons above their full meaning: an nAsk inside the log, with nStop
    // below it and the binary command below nStop, shows that all three commands were really sent.
    EXPECT_LT(nAsk, m_Unit.Commands().size());
    // Both requests cover events 1 to 5, the repeated clear among them, though only four rows come
    // out: the repeat is dropped after the fetch, not by the unit.
    EXPECT_LT(CommandAt("s{12,41,-3,1,5}"), CommandAt("s{12,41,-2,1,5}"));
    const std::vector<double> vTimes = Cells(TimeColumn());
    const std::vector<double> vAnalog = Cells(ColumnOf(pAnalog));
    std::size_t nSamples = 0;
    for (std::size_t i = 0; i < vTimes.size() && i < vAnalog.size(); ++i)
    {
        if (std::isnan(vAnalog[i]))
            continue;
        EXPECT_NEAR(vTimes[i], 0.05 * static_cast<double>(nSamples), 1e-9) << i;
        EXPECT_NEAR(vAnalog[i], TenVolt(pAnalog, 2000.0 + static_cast<double>(nSamples)), 1e-9) << i;
        ++nSamples;
    }
    // Samples at 0, 0.05 and so on up to 1.0, both ends included: 20 intervals and 21 samples.
    EXPECT_EQ(nSamples, 21u);
    ExpectGates(GateRows(pGate), kGateRows);
}

TEST_P(BenchlinkDigitalRoadTest, PhotogatesAloneTimeOnlyTheirEventsAndTheRunEndsOnTheComputersClock)
{
    // Auto-ID 0 leaves channel 1 without a sensor, which the assertion on SensorOn below confirms.
    // Without it an analog sensor would be there, and the run would have real rows to time it.
    m_Unit.SetAutoID(1, 0);
    m_Unit.SetAutoID(5, 4);
    Events(5, kGateEvents);
    ZIDIBenchlinkSource* pSource = ConnectFor(0.1, 1.0);
    ASSERT_NE(pSource, nullptr);
    ASSERT_EQ(SensorOn(pSource, 1), nullptr);
    const ZIDISensor* pGate = SensorOn(pSource, 5);
    ASSERT_NE(pGate, nullptr);
    // Read before the start, so the measured span can only be longer than the run itself and the
    // lower bound of 3000 ms holds on a slow machine too.
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(Start());
    const ZIDICollectHandlerDigitalRT* pHandler = Handler(pSource);
    EXPECT_TRUE(pHandler->IsFakeAnalogInput());
    EXPECT_FALSE(pHandler->IsStoringStandardTime());
    EXPECT_EQ(pHandler->GetLiveSize(), 2);
    // The 0.1 s of the record is not used here. The pacing rows are set 15000 s apart, far beyond
    // the run's one second, so no sample row lands among the events.
    EXPECT_DOUBLE_EQ(pHandler->GetStartDeltaT(), 15000);
    ASSERT_TRUE(RunUntil([] { return !Manager()->m_bCollecting; })) << CommandLog();
    // The run's second and the 2 s of grace.
    EXPECT_GE(std::chrono::steady_clock::now() - start, 3000ms);
    EXPECT_TRUE(m_Unit.SawCommand("s{1,1,14}")) << "the channel that paces the rows";
    EXPECT_TRUE(m_Unit.SawCommand("s{3,15000,-1,0}"));
    // The count is asked in text, the values and their times in the stored form.
    std::string sMode;
    uint64_t nValueRequests = 0;
    // Replays the command log and remembers the last mode command, since a mode stays in force
    // until the next one. The mode starts out empty, so a question sent before any mode was set
    // fails too.
    for (const std::string& sCommand : m_Unit.Commands())
    {
        if (sCommand == "s{4,0,0}" || sCommand == "s{4,0,-1}")
            sMode = sCommand;
        else if (sCommand == "s{12,41,0}")
            EXPECT_EQ(sMode, "s{4,0,0}") << CommandLog();
        else if (sCommand.rfind("s{12,41,-3,", 0) == 0 || sCommand.rfind("s{12,41,-2,", 0) == 0)
        {
            EXPECT_EQ(sMode, "s{4,0,-1}") << CommandLog();
            ++nValueRequests;
        }
    }
    // Two is the least that one fetch needs, one request with -3 and one with -2; a run that
    // fetches its events in several goes sends more.
    EXPECT_GE(nValueRequests, 2u);
    ExpectGates(GateRows(pGate), kGateRows);
    EXPECT_EQ(Cells(TimeColumn()).size(), kGateRows.size()) << "no rows but the events'";
}

TEST_P(BenchlinkDigitalRoadTest, InTheDigitalEventsModeEachEventIsAPointWithTheLatestAnalogValue)
{
    m_Unit.SetAutoID(5, 4);
    m_Unit.SetSignal([](uint64_t, uint64_t) { return 1.5; });
    // The live rows come 0.5 s apart, so samples at 0 and 0.5 are already in when the first event
    // happens at 0.6, and each event has an analog value to take.
    Events(5, {{kBlocked, 0.6}, {kClear, 0.8}, {kBlocked, 1.3}});
    ZIDIBenchlinkSource* pSource = ConnectFor(0.1, 10, kUserCollectModeDigitalEvents);
    ASSERT_NE(pSource, nullptr);
    const ZIDISensor* pAnalog = SensorOn(pSource, 1);
    const ZIDISensor* pGate = SensorOn(pSource, 5);
    ASSERT_NE(pGate, nullptr);
    ASSERT_TRUE(Start());
    EXPECT_DOUBLE_EQ(Handler(pSource)->GetStartDeltaT(), 0.5);
    // Waits for the rows themselves and not for a time, because the record's length of 10 s is
    // much longer than the events need. The same message that started the run then stops it.
    ASSERT_TRUE(RunUntil([&] { return GateRows(pGate).size() >= 3; }));
    ASSERT_EQ(Manager()->Message(GMsg::kStartStopCollection, nullptr), 0);
    ASSERT_TRUE(RunUntil([] { return !Manager()->m_bCollecting; })) << CommandLog();
    ExpectGates(GateRows(pGate), {{0.6, 1}, {0.8, 0}, {1.3, 1}});
    const std::vector<double> vAnalog = Cells(ColumnOf(pAnalog));
    // One analog cell per event: the live rows supply the latest value but add no points of their
    // own in this mode.
    ASSERT_EQ(vAnalog.size(), 3u) << "no points of the live rows";
    for (double f : vAnalog)
        EXPECT_NEAR(f, const_cast<ZIDISensor*>(pAnalog)->CalibrateData(1.5), 1e-9);
}

TEST_P(BenchlinkDigitalRoadTest, ARunStoppedByHandKeepsTheEventsStillInTheUnit)
{
    m_Unit.SetAutoID(5, 4);
    m_Unit.SetSignal([](uint64_t, uint64_t) { return 2000.0; });
    Events(5, {{kBlocked, 0.05}, {kClear, 0.1}});
    // The length of 1000 s makes sure that only the stop message below can end the run. Requests
    // are deferred at this rate, so both events are still in the unit when the stop comes and must
    // be fetched afterwards.
    ZIDIBenchlinkSource* pSource = ConnectFor(0.05, 1000);
    ASSERT_NE(pSource, nullptr);
    const ZIDISensor* pGate = SensorOn(pSource, 5);
    ASSERT_NE(pGate, nullptr);
    ASSERT_TRUE(Start());
    ASSERT_TRUE(Handler(pSource)->IsRequestsDeferred());
    // Ten rows at 0.05 s reach 0.45 s, past both events at 0.05 and 0.1.
    ASSERT_TRUE(RunUntil([] { return Cells(TimeColumn()).size() >= 10; }));
    ASSERT_EQ(Manager()->Message(GMsg::kStartStopCollection, nullptr), 0);
    ASSERT_TRUE(RunUntil([] { return !Manager()->m_bCollecting; })) << CommandLog();
    ExpectGates(GateRows(pGate), {{0.05, 1}, {0.1, 0}});
}

TEST_P(BenchlinkDigitalRoadTest, AnEventCountThatIsNoCountEndsTheRunInTroubleWithTheRowsBefore)
{
    m_Unit.SetAutoID(5, 4);
    m_Unit.SetSignal([](uint64_t, uint64_t) { return 1.5; });
    // Once rows have come, the unit answers the count of its events with no number.
    m_Unit.SetLabUnitHook(
        [this](const std::vector<double>& vCommand, const std::string&, std::string* pReply)
        {
            // Returning false leaves the command to the unit's ordinary answer. Only the count
            // question is taken over, and only after two rows have been sent, so that there are
            // rows to keep when the trouble starts.
            if (vCommand != std::vector<double>{12, 41, 0} || m_Unit.RowsSent() < 2)
                return false;
            *pReply = SimulatedBenchlink::TextBlock({std::nan("")});
            return true;
        });
    // A long run: only the trouble ends it.
    ZIDIBenchlinkSource* pSource = ConnectFor(0.2, 1000.0);
    ASSERT_NE(pSource, nullptr);
    // The trouble removes the source, and its sensors cannot be relied on after that. The IDs and
    // the expected value are therefore taken now, and pSource and pAnalog are not touched once the
    // wait below has ended.
    const uint64_t nSourceID = pSource->GetID();
    const ZIDISensor* pAnalog = SensorOn(pSource, 1);
    ASSERT_NE(pAnalog, nullptr);
    const uint64_t nColumnID = pAnalog->GetSensorColumnIDs().front();
    const double fExpected = const_cast<ZIDISensor*>(pAnalog)->CalibrateData(1.5);
    ASSERT_TRUE(Start());
    ASSERT_TRUE(RunUntil([&] { return ZIDIBrain::GetSourceByID(nSourceID, false) == nullptr; }))
        << CommandLog();
    Manager()->StopCollection();
    m_Unit.SetLabUnitHook(nullptr);
    EXPECT_FALSE(Manager()->m_bCollecting);
    // The column is found by the saved ID, since the data outlives the source. Cells without a
    // value are removed before the comparison.
    std::vector<double> vKept = Cells(Column(nColumnID));
    vKept.erase(std::remove_if(vKept.begin(), vKept.end(), [](double f) { return std::isnan(f); }),
                vKept.end());
    EXPECT_FALSE(vKept.empty()) << "the rows before stay";
    for (const double f : vKept)
        EXPECT_NEAR(f, fExpected, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Transports, BenchlinkDigitalRoadTest,
                         testing::Values(EBenchlinkTransport::kSerial, EBenchlinkTransport::kUSB),
                         TransportName);

// Firmware before 6.063 timed DIG1's events late when two photogates were plugged in.
class BenchlinkTwoPhotogateTest : public BenchlinkUnitTest,
                                  public testing::WithParamInterface<std::pair<double, bool>>
{
};

// The parameter holds the firmware version and whether DIG1's events should be shifted. The
// handler is built directly and only prepared, so its per-channel settings can be read without a
// run.
TEST_P(BenchlinkTwoPhotogateTest, OldFirmwareMovesDIG1sEventsEarlier)
{
    m_Unit.SetStatusTerm(Benchlink::kStatus_versionIndex, GetParam().first);
    m_Unit.SetAutoID(5, 4);
    m_Unit.SetAutoID(6, 4);
    ZIDIBenchlinkSource* pSource = Connect(EBenchlinkTransport::kSerial);
    ASSERT_NE(pSource, nullptr);
    Manager()->UserTurnOffLiveReadouts();
    GCollectionRecord* pRecord = Manager()->GetCollectionRecord(true);
    pRecord->m_eUserCollectMode = kUserCollectModeTimeBased;
    pRecord->SetDeltaT(0.1);
    pRecord->SetMaxDuration(1);
    pRecord->ComputeNumSamples();
    ZIDICollectHandlerDigitalRT handler(pSource);
    ASSERT_EQ(handler.PrepareForStart(), 0);
    EXPECT_EQ(handler.GetChannelCollector(Benchlink::knDIG1Index)->m_bOffsetEnabled, GetParam().second);
    if (GetParam().second)
    {
        // In seconds: an event the unit times at 0.1 is to be taken as 0.0942.
        EXPECT_DOUBLE_EQ(handler.GetChannelCollector(Benchlink::knDIG1Index)->m_fEventOffset, -0.0058);
    }
    EXPECT_FALSE(handler.GetChannelCollector(Benchlink::knDIG2Index)->m_bOffsetEnabled);
    handler.StopCollection();
}

// 6.0627 lies just below the limit and 6.063 exactly on it, so the limit itself already counts as
// new firmware.
INSTANTIATE_TEST_SUITE_P(Firmware, BenchlinkTwoPhotogateTest,
                         testing::Values(std::make_pair(6.0627, true), std::make_pair(6.063, false)));

// Runs prepared but not started, on a pty.
class BenchlinkDigitalPrepareTest : public BenchlinkUnitTest
{
};

// A drop counter timed by its events goes on counting the drops already in its column.
TEST_F(BenchlinkDigitalPrepareTest, ADropCounterContinuesFromTheDropsInItsColumn)
{
    m_Unit.SetAutoID(6, 6);
    ZIDIBenchlinkSource* pSource = Connect(EBenchlinkTransport::kSerial);
    ASSERT_NE(pSource, nullptr);
    Manager()->UserTurnOffLiveReadouts();
    ZIDISensor* pDrops = SensorOn(pSource, 6);
    ASSERT_NE(pDrops, nullptr);
    ASSERT_EQ(pDrops->m_SensorRecord.IDName, ZIDICommon::k_sDropCounterIDName);
    // Timed by its events, as the interface's event-driven drop counter is set up.
    pDrops->m_SensorRecord.ProbeType = kProbeTypePhotogate;
    // Both changes to the sensor are made before PrepareForStart, which has to find them when it
    // sets up the channel's collector and its first count.
    pDrops->GetCalibration()->GetCalibrationRecord().BenchlinkOp = Benchlink::kSetupOpDropCounter;
    auto* pColumn = dynamic_cast<GColumn*>(GStdObject::GetStdObjectPtr(pDrops->GetSensorColumnIDs().front()));
    ASSERT_NE(pColumn, nullptr);
    for (int i = 1; i <= 40; ++i)
        pColumn->AddValueCell(i);
    GCollectionRecord* pRecord = Manager()->GetCollectionRecord(true);
    pRecord->m_eUserCollectMode = kUserCollectModeTimeBased;
    pRecord->SetDeltaT(0.1);
    pRecord->SetMaxDuration(1.0);
    pRecord->ComputeNumSamples();
    ZIDICollectHandlerDigitalRT handler(pSource);
    ASSERT_EQ(handler.PrepareForStart(), 0);
    // The count starts one above the drops, as a fresh run's starts at 1.
    EXPECT_EQ(handler.GetChannelCollector(Benchlink::knDIG2Index)->m_nEventCount, 41u);
    handler.StopCollection();
}

// Mended: the run's length is kept in its time unit, and the stop on the computer's clock is in seconds.
TEST_F(BenchlinkDigitalPrepareTest, ALengthInMillisecondsStopsPhotogatesAloneAfterItsSeconds)
{
    m_Unit.SetAutoID(1, 0);
    m_Unit.SetAutoID(5, 4);
    ZIDIBenchlinkSource* pSource = Connect(EBenchlinkTransport::kSerial);
    ASSERT_NE(pSource, nullptr);
    Manager()->UserTurnOffLiveReadouts();
    GCollectionRecord* pRecord = Manager()->GetCollectionRecord(true);
    pRecord->m_eUserCollectMode = kUserCollectModeTimeBased;
    pRecord->m_eTimeUnit = kTimeUnitMilliseconds;
    pRecord->m_bContinuous = false;
    pRecord->SetDeltaT(0.1);
    pRecord->SetMaxDuration(1.0);
    pRecord->ComputeNumSamples();
    // As the manager keeps it when a run starts: 1 s in the run's unit.
    Manager()->m_fCollectionEndTime = GTimeUtils::ConvertSecondsToTime(1.0, kTimeUnitMilliseconds);
    ZIDICollectHandlerDigitalRT handler(pSource);
    // Two clock readings, turned from milliseconds into seconds, enclose the moment at which the
    // handler works out its stop time, so that time must lie between the two readings plus 3 s. If
    // the length of 1000 ms were taken as seconds, the stop would come about 1002 s later.
    const double fBefore = static_cast<double>(GTimeUtils::OSGetTimeStamp()) / 1000.0;
    ASSERT_EQ(handler.PrepareForStart(), 0);
    const double fAfter = static_cast<double>(GTimeUtils::OSGetTimeStamp()) / 1000.0;
    // The second and the 2 s of grace.
    EXPECT_GE(handler.GetRealStopTime(), fBefore + 3.0);
    // The extra millisecond allows for the whole-millisecond steps of the clock.
    EXPECT_LE(handler.GetRealStopTime(), fAfter + 3.0 + 1e-3);
    handler.StopCollection();
}
} // namespace
