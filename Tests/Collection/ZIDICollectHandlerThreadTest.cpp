/*
 * Runs collect handlers with real worker threads against a simulated device and checks who holds
 * which lock, what reaches the main thread and how workers end. Starting a worker hands it the
 * device lock, and stopping it joins the thread and gives the lock back to the main thread. In
 * between, the two sides meet in the shared data blocks, the deferred command queue and the
 * polling record. The tests wait for a condition with a time limit, and set options on the source
 * and handler before the start, so that the worker sees them from its first pass.
 */
#include "Collection/CollectionTestSupport.h"

#include "Base/GTextUtils.h"
#include "Collection/GDeviceIO.h"
#include "Objects/GMessenger.h"
#include "Platform/Base/GAlertResponder.h"

#include <atomic>
#include <chrono>
#include <random>
#include <string>
#include <thread>

using namespace std::chrono_literals;

namespace
{
// Runs a body on a thread of its own and waits for it: what that thread can lock, the main thread holds
// no longer.
template <typename Body> auto OnOtherThread(Body body)
{
    // The body must return a value, of a type that can be default-constructed and assigned. The
    // thread writes it and the join comes before the read, so the two accesses cannot race.
    decltype(body()) result{};
    std::thread thread([&] { result = body(); });
    thread.join();
    return result;
}

class ZIDICollectHandlerThreadTest : public CollectionTest
{
protected:
    // Channels are numbered from 1. The first sensor reads 0, 1, 2 and so on, so a reading gives
    // its own sample number.
    ZIDISimulatedSource* RampSource(double fDeltaT, uint64_t nSensors = 1)
    {
        Record()->m_fDeltaT = fDeltaT;
        Record()->m_nNumSamples = 0;
        ZIDISimulatedSource* pSource = AddSource(fDeltaT);
        for (uint64_t nChannel = 1; nChannel <= nSensors; ++nChannel)
            AddSensor(pSource, nChannel);
        return pSource;
    }

    // Tries the lock for 1 ms from a third thread. A failed try proves just that someone holds the
    // lock, so the answer means the main thread once the worker has ended; the tests here ask
    // after a stop.
    static bool MainThreadHoldsDeviceLock(ZIDISource* pSource)
    {
        GDeviceIO* pDevice = pSource->GetDevice();
        const bool bOthersLocked = OnOtherThread(
            [pDevice]
            {
                const bool bLocked = pDevice->LockDevice(1);
                // The lock belongs to the thread that took it, so the probe has to release it
                // before it ends.
                if (bLocked)
                    pDevice->UnlockDevice();
                return bLocked;
            });
        return !bOthersLocked;
    }
};

// The names are spelled out so that a change to one of them is noticed. The ID keeps two sources
// apart: with equal names they would share one mutex and block each other.
TEST_F(ZIDICollectHandlerThreadTest, MutexNamesCarryTheSourceID)
{
    ZIDISimulatedSource* pA = AddSource();
    ZIDISimulatedSource* pB = AddSource();
    const cppstring sID = GTextUtils::LongToCPPString(static_cast<int64_t>(pA->GetID()));
    EXPECT_EQ(ZIDICollectHandler::SharedDataMutexName(pA), L"DataCollectionProtectionMutex" + sID);
    EXPECT_EQ(ZIDICollectHandler::DeferredCommandsMutexName(pA), L"DeferredCommandsMutex" + sID);
    EXPECT_EQ(ZIDICollectHandler::PollingChangeMutexName(pA), L"PollingChangeMutex" + sID);
    EXPECT_NE(ZIDICollectHandler::SharedDataMutexName(pA), ZIDICollectHandler::SharedDataMutexName(pB));
}

TEST_F(ZIDICollectHandlerThreadTest, AutoIDIntervalCountsLiveReadoutPasses)
{
    ZIDICollectHandler handler(AddSource());
    EXPECT_EQ(handler.GetAutoIDInterval(), 1u) << "250 ms of 130 ms passes";
    handler.SetAutoIDDuringLiveReadoutInterval(1000);
    // Whole passes, rounded down: 1000 / 130 is 7.69 and gives 7, as 250 / 130 is 1.92 and gives
    // 1.
    EXPECT_EQ(handler.GetAutoIDInterval(), 7u);
}

TEST_F(ZIDICollectHandlerThreadTest, HundredStartsAndStopsLeaveNoThreadAndTheLockWithTheMainThread)
{
    ZIDISimulatedSource* pSource = RampSource(0.001);
    ZIDISimulatedCollectHandler* pHandler = Handler(pSource);
    for (int i = 0; i < 100; ++i)
    {
        StartCollecting({pSource});
        ASSERT_TRUE(pSource->RUDIsCollecting());
        // Each tenth round lets the worker take a row first. The others stop it straight after the
        // start, so the stop also meets workers that have hardly begun.
        if (i % 10 == 0)
        {
            ASSERT_TRUE(WaitUntil([&] { return pHandler->m_nRowsTaken.load() > 0; }));
        }
        pSource->RUDStopCollection();
        ASSERT_FALSE(pHandler->HasThread());
        ASSERT_FALSE(pSource->RUDIsCollecting());
    }
    // One lock left behind in any of the hundred rounds would show here, as another thread could
    // then take the device.
    EXPECT_TRUE(MainThreadHoldsDeviceLock(pSource));
    EXPECT_FALSE(pSource->GetSamplingDevice()->IsSampling()) << "the stop halts the device";
}

TEST_F(ZIDICollectHandlerThreadTest, StopInTheMiddleOfAPassEndsTheWorker)
{
    ZIDISimulatedSource* pSource = RampSource(0.001);
    ZIDISimulatedCollectHandler* pHandler = Handler(pSource);
    // An hour's wait inside the pass. The stop has to wake the worker from it; if it merely waited
    // for the pass to end, the join would hang the test.
    pHandler->m_nMidPassWaitMs = 3600000;
    StartCollecting({pSource});
    // Makes sure that the worker has got into a pass, so that the stop does not just catch it at
    // its start.
    ASSERT_TRUE(WaitUntil([&] { return pHandler->m_nPasses.load() > 0; }));
    pSource->RUDStopCollection();
    EXPECT_FALSE(pHandler->HasThread());
    EXPECT_TRUE(MainThreadHoldsDeviceLock(pSource));
}

TEST_F(ZIDICollectHandlerThreadTest, LiveReadoutsShowTheChannelsAndRefuseWhileCollecting)
{
    ZIDISimulatedSource* pSource = RampSource(0.01);
    ZIDISensor* pSensor = pSource->GetSensors().front();
    ColumnOf(pSensor)->SetShowLiveReadout(true);
    ZIDISimulatedCollectHandler* pHandler = Handler(pSource);

    StartCollecting({pSource});
    // Both ways in are tried, through the source and on the handler itself. Each must leave the
    // running collection alone, as the device can serve one worker at a time.
    pSource->RUDStartLiveReadouts();
    pHandler->StartLiveReadouts();
    EXPECT_FALSE(pSource->RUDIsGettingLiveReadouts());
    EXPECT_TRUE(pHandler->IsCollectThreadStarted());
    pSource->RUDStopCollection();

    pSource->RUDStartLiveReadouts();
    ASSERT_TRUE(pSource->RUDIsGettingLiveReadouts());
    // A readout has to have arrived before it is processed, or the list checked below could still
    // be empty.
    ASSERT_TRUE(WaitUntil([&] { return pSource->RUDIsCollectedDataAvailable(); }));
    pSource->RUDProcessLiveReadoutData(nullptr);
    ASSERT_EQ(pSource->m_vLastReadouts.size(), 1u);
    EXPECT_EQ(pSource->m_vLastReadouts[0].m_nSourceID, pSource->GetID());
    EXPECT_GE(pSource->m_vLastReadouts[0].m_fValue, 0.0);
    // Processing puts the reading in two places, the source's last readouts and the column's live
    // value, and the two must agree.
    EXPECT_EQ(pSource->RUDGetLastReadoutForChannel(1), ColumnOf(pSensor)->m_fLiveValue);
    pSource->RUDStopLiveReadouts();
    EXPECT_FALSE(pSource->RUDIsGettingLiveReadouts());
    EXPECT_FALSE(pHandler->HasThread());
    EXPECT_TRUE(MainThreadHoldsDeviceLock(pSource));
}

struct SLivePortCase
{
    const char* pName;
    EPortType ePortType;
    // For a port of type none the start has to be a quiet refusal: no thread, no live state, and
    // the device lock still with the main thread.
    bool bStarts;
};

class LivePortTest : public ZIDICollectHandlerThreadTest, public testing::WithParamInterface<SLivePortCase>
{
};

// Every connected port reads live, whether it names itself (serial, Bluetooth) or is numbered (USB).
TEST_P(LivePortTest, LiveReadoutsRunOnAnyPortButNone)
{
    ZIDISimulatedSource* pSource = RampSource(0.01);
    ColumnOf(pSource->GetSensors().front())->SetShowLiveReadout(true);
    pSource->m_PortRef.m_ePortType = GetParam().ePortType;
    ZIDISimulatedCollectHandler* pHandler = Handler(pSource);

    pSource->RUDStartLiveReadouts();
    EXPECT_EQ(pHandler->IsLiveThreadStarted(), GetParam().bStarts);
    EXPECT_EQ(pSource->RUDIsGettingLiveReadouts(), GetParam().bStarts);
    if (GetParam().bStarts)
    {
        ASSERT_TRUE(WaitUntil([&] { return pSource->RUDIsCollectedDataAvailable(); }));
    }
    // Also called where nothing was started, so a stop without a worker must do no harm and must
    // not give up the lock.
    pSource->RUDStopLiveReadouts();
    EXPECT_FALSE(pHandler->HasThread());
    EXPECT_TRUE(MainThreadHoldsDeviceLock(pSource));
}

INSTANTIATE_TEST_SUITE_P(Ports, LivePortTest,
                         testing::Values(SLivePortCase{"Serial", kPortTypeSerial, true},
                                         SLivePortCase{"USB", kPortTypeUSB, true},
                                         SLivePortCase{"Bluetooth", kPortTypeBluetooth, true},
                                         SLivePortCase{"BluetoothLE", kPortTypeBluetoothLE, true},
                                         SLivePortCase{"None", kPortTypeNone, false}),
                         [](const testing::TestParamInfo<SLivePortCase>& info) { return info.param.pName; });

// From the moment a worker's start returns it holds the device, however late a busy machine runs it: a
// main-thread device call in between would take the lock that the worker tries once, for 1 ms, and the
// failed try ends the program.
class WorkerStartTest : public ZIDICollectHandlerThreadTest, public testing::WithParamInterface<bool>
{
};

TEST_P(WorkerStartTest, TheWorkerHoldsTheDeviceLockWhenItsStartReturns)
{
    const bool bLive = GetParam();
    ZIDISimulatedSource* pSource = RampSource(0.01);
    ColumnOf(pSource->GetSensors().front())->SetShowLiveReadout(true);
    GDeviceIO* pDevice = pSource->GetDevice();
    // A late worker is a matter of chance, so a single start would prove little. The same source
    // is started and stopped 50 times.
    for (int i = 0; i < 50; ++i)
    {
        if (bLive)
            pSource->RUDStartLiveReadouts();
        else
            StartCollecting({pSource});
        ASSERT_TRUE(Handler(pSource)->HasThread());
        // Tried at once after the start, with no wait, because the gap between the start's return
        // and the worker's own lock is what is being tested.
        const bool bMainThreadTookIt = pDevice->LockDevice(1);
        if (bMainThreadTookIt)
            pDevice->UnlockDevice();
        if (bLive)
            pSource->RUDStopLiveReadouts();
        else
            pSource->RUDStopCollection();
        // Checked last, after the lock is given back and the worker is stopped. Failing earlier
        // would leave the test with a worker still running and the main thread possibly holding
        // the device.
        ASSERT_FALSE(bMainThreadTookIt) << "start " << i;
    }
    EXPECT_TRUE(MainThreadHoldsDeviceLock(pSource));
}

INSTANTIATE_TEST_SUITE_P(Modes, WorkerStartTest, testing::Values(true, false),
                         [](const testing::TestParamInfo<bool>& info)
                         { return std::string(info.param ? "LiveReadouts" : "Collection"); });

TEST_F(ZIDICollectHandlerThreadTest, ChangedAutoIDValuesReachThePollingRecordOnce)
{
    ZIDISimulatedSource* pSource = RampSource(0.01);
    ColumnOf(pSource->GetSensors().front())->SetShowLiveReadout(true);
    // Sets the text for as long as this object lives, so it has to outlast the live readouts.
    StResourceText polling(L"IDSX_SENSOR_POLLING_ALLOWED", L"1");
    Manager()->m_bAutoSetupLiveInterfaces = true;
    pSource->SetAutoID(1, 12);
    pSource->RUDStartLiveReadouts();
    ASSERT_TRUE(WaitUntil([&] { return !pSource->GetAutoIDValuesCopy().empty(); }));
    SPollingChange unchanged;
    // The first values polled have nothing earlier to differ from, so 12 counts as the starting
    // point and not as a change.
    pSource->RUDProcessLiveReadoutData(&unchanged);
    EXPECT_FALSE(unchanged.m_bChanged);

    pSource->SetAutoID(1, 34);
    // Waits until the worker has polled the new value; processing before that would still compare
    // 12 with 12. Taking the front is allowed because the wait above saw a list that was not
    // empty.
    ASSERT_TRUE(WaitUntil([&] { return pSource->GetAutoIDValuesCopy().front().m_nAutoIDValue == 34; }));
    SPollingChange changed;
    pSource->RUDProcessLiveReadoutData(&changed);
    EXPECT_TRUE(changed.m_bChanged);
    SPollingChange again;
    // Processing takes the report with it, so a second call with the same value 34 finds nothing
    // new.
    pSource->RUDProcessLiveReadoutData(&again);
    EXPECT_FALSE(again.m_bChanged) << "the change was reported";
    pSource->RUDStopLiveReadouts();
}

TEST_F(ZIDICollectHandlerThreadTest, WithoutThePollingSettingLiveReadoutsNeitherPollNorAlert)
{
    ZIDISimulatedSource* pSource = RampSource(0.01);
    ColumnOf(pSource->GetSensors().front())->SetShowLiveReadout(true);
    const StResourceText polling(L"IDSX_SENSOR_POLLING_ALLOWED", std::nullopt);
    // Static, so that the handler below can use it without a capture, and atomic, because an alert
    // could come from the worker's thread.
    static std::atomic<int> nAlerts{0};
    GAlertResponder::SetAlertHandler(
        [](const SAlertRequest&)
        {
            ++nAlerts;
            return 0;
        });
    Manager()->m_bAutoSetupLiveInterfaces = true;
    pSource->SetAutoID(1, 12);
    pSource->RUDStartLiveReadouts();
    // The second pass's readout comes after the first pass has asked for the setting.
    for (int i = 0; i < 2; ++i)
    {
        ASSERT_TRUE(WaitUntil([&] { return pSource->RUDIsCollectedDataAvailable(); }));
        pSource->RUDProcessLiveReadoutData(nullptr);
    }
    pSource->RUDStopLiveReadouts();
    // The worker is stopped first. With the handler removed while it still ran, a late alert would
    // go past the counter.
    GAlertResponder::SetAlertHandler(nullptr);
    EXPECT_EQ(nAlerts.load(), 0) << "no box, least of all from the worker";
    EXPECT_TRUE(pSource->GetAutoIDValuesCopy().empty()) << "no polling";
}

// Three handlers, the second one's data locked elsewhere. LockAllSharedData goes through them in
// order, takes the first, fails at the second and returns false without trying the third. It does
// not undo what it took.
TEST_F(ZIDICollectHandlerThreadTest, LockAllReleasesExactlyTheLocksItTook)
{
    ZIDISimulatedSource* pSource = AddSource();
    for (int i = 0; i < 2; ++i)
        pSource->RUDAddCollectHandler(new ZIDICollectHandler(pSource));
    ZIDICollectHandler* pFirst = pSource->RUDGetCollectHandlerPtrByIndex(0);
    ZIDICollectHandler* pSecond = pSource->RUDGetCollectHandlerPtrByIndex(1);
    ZIDICollectHandler* pThird = pSource->RUDGetCollectHandlerPtrByIndex(2);
    auto lockableElsewhere = [](ZIDICollectHandler* pHandler)
    {
        return OnOtherThread(
            [pHandler]
            {
                const bool bLocked = pHandler->LockSharedData(1);
                if (bLocked)
                    pHandler->UnlockSharedData();
                return bLocked;
            });
    };

    auto pHeld = StHeldOnOtherThread::SharedData(pSecond);
    EXPECT_FALSE(pSource->LockAllSharedData(5));
    EXPECT_FALSE(lockableElsewhere(pFirst)) << "the first stays locked";
    EXPECT_TRUE(lockableElsewhere(pThird)) << "the walk stopped before the third";
    // Needed even though the call above returned false, since the first handler would otherwise
    // stay locked. It has to know which locks were taken: the second belongs to another thread.
    pSource->UnlockAllSharedData();
    EXPECT_TRUE(lockableElsewhere(pFirst));
    EXPECT_FALSE(lockableElsewhere(pSecond)) << "a lock it did not take is left alone";
    pHeld->Release();
    EXPECT_TRUE(pSource->LockAllSharedData(5));
    pSource->UnlockAllSharedData();
    EXPECT_TRUE(lockableElsewhere(pSecond));
}

// A command that cannot enter the locked queue goes to a backlog instead of blocking the caller or
// getting lost. The next one added after the release moves the backlog in ahead of itself, so 1,
// 2, 3 and 4 run in that order.
TEST_F(ZIDICollectHandlerThreadTest, CommandsAddedWhileTheQueueIsHeldArriveLaterInOrder)
{
    ZIDISimulatedSource* pSource = RampSource(0.01);
    ZIDICollectHandler* pHandler = Handler(pSource);
    StartCollecting({pSource});
    auto pHeld = StHeldOnOtherThread::DeferredCommands(pHandler);
    for (int64_t n : {1, 2, 3})
        pHandler->AddDeferredCommand(SDeferredCommand{0, 1, n, 0.0, 10});
    EXPECT_EQ(pHandler->GetDeferredCommandBacklogSize(), 3u);
    EXPECT_TRUE(pSource->LoggedCommands().empty());
    pHeld->Release();
    pHandler->AddDeferredCommand(SDeferredCommand{0, 1, 4, 0.0, 10});
    EXPECT_EQ(pHandler->GetDeferredCommandBacklogSize(), 0u);
    // An empty backlog means that the commands are in the queue, not that they have run. The
    // worker takes them on its own time, so this needs a wait.
    ASSERT_TRUE(WaitUntil([&] { return pSource->LoggedCommands().size() == 4; }));
    const auto vLogged = pSource->LoggedCommands();
    for (std::size_t i = 0; i < vLogged.size(); ++i)
    {
        EXPECT_EQ(vLogged[i].m_nValue, static_cast<int64_t>(i + 1));
        EXPECT_NE(vLogged[i].m_Thread, std::this_thread::get_id()) << "run between the worker's reads";
    }
}

// No further command is added after the release, so nothing moves this one from the backlog to the
// queue. The stop has to run it, and does so on the calling thread, since the worker is gone by
// then.
TEST_F(ZIDICollectHandlerThreadTest, BacklogStillWaitingAtTheStopRunsAfterTheJoin)
{
    ZIDISimulatedSource* pSource = RampSource(0.01);
    ZIDICollectHandler* pHandler = Handler(pSource);
    StartCollecting({pSource});
    auto pHeld = StHeldOnOtherThread::DeferredCommands(pHandler);
    pHandler->AddDeferredCommand(SDeferredCommand{2, 1, 9, 0.0, 10});
    pHeld->Release();
    pSource->RUDStopCollection();
    const auto vLogged = pSource->LoggedCommands();
    ASSERT_EQ(vLogged.size(), 1u) << "a heater-off is never dropped";
    EXPECT_EQ(vLogged[0].m_nKind, 2);
    EXPECT_EQ(vLogged[0].m_Thread, std::this_thread::get_id());
}

TEST_F(ZIDICollectHandlerThreadTest, FastRampUnderABusyDrainLosesAndRepeatsNoPoint)
{
    constexpr uint64_t kSamples = 200000;
    ZIDISimulatedSource* pSource = RampSource(0.000001, 2);
    pSource->m_nUnpacedBudget = kSamples;
    ZIDISimulatedCollectHandler* pHandler = Handler(pSource);
    // The interface falls silent once it has given its budget; a drain held up on a loaded machine finishes
    // long after that, which is no trouble.
    pHandler->m_nDeadAfterMs = ~uint64_t(0) / 2;
    StartCollecting({pSource});
    std::vector<double> vTimes;
    std::vector<double> vValues;
    // A fixed seed gives the same sequence of long holds in each run.
    std::mt19937 random(31);
    // Ends the loop should points go missing; the size checks after it then report the loss
    // instead of the test hanging.
    const auto deadline = std::chrono::steady_clock::now() + 120s;
    auto tick = std::chrono::steady_clock::now();
    while (vValues.size() < kSamples && std::chrono::steady_clock::now() < deadline)
    {
        {
            // The drain of the 5 ms tick: a 5 ms lock, copy, empty; now and then it keeps the lock long
            // enough that the worker's 10 ms tries fail.
            StLockSharedData lock(pHandler, 5);
            // A failed try just skips this tick. The points stay in the blocks and are taken the
            // next time.
            if (lock.IsLocked())
            {
                // Copying and emptying happen under one lock. Released in between, the worker
                // could add rows that the clearing would throw away. The second sensor's block is
                // not copied but must be emptied with the others.
                std::vector<SSharedData>& vBlocks = pHandler->SharedData();
                vTimes.insert(vTimes.end(), vBlocks[0].m_vValues.begin(), vBlocks[0].m_vValues.end());
                vValues.insert(vValues.end(), vBlocks[1].m_vValues.begin(), vBlocks[1].m_vValues.end());
                for (SSharedData& block : vBlocks)
                    block.m_vValues.clear();
                // About one drain in four holds on for another 12 to 31 ms, longer than the
                // worker's tries last, so the worker has to carry its rows over to a later pass.
                if (random() % 4 == 0)
                    std::this_thread::sleep_for(std::chrono::milliseconds(12 + random() % 20));
            }
        }
        // The tick's period, not a wait for the worker.
        tick += 5ms;
        // After a long hold the next tick already lies in the past and this returns at once, so
        // the drain catches up instead of shifting its schedule.
        std::this_thread::sleep_until(tick);
    }
    pSource->RUDStopCollection();
    ASSERT_EQ(vValues.size(), kSamples);
    ASSERT_EQ(vTimes.size(), kSamples);
    // Sample k must stand at index k. A lost point moves all later ones down and a repeated one
    // moves them up, so the first wrong index shows where it happened.
    for (uint64_t k = 0; k < kSamples; ++k)
        ASSERT_EQ(vValues[k], static_cast<double>(k)) << "index " << k;
    EXPECT_NEAR(vTimes.back(), static_cast<double>(kSamples - 1) * 0.000001, 1e-9);
}

struct STroubleCase
{
    const char* pName;
    // A plain function pointer, which the lambdas of the cases convert to because they capture
    // nothing.
    void (*pfFault)(GSimulatedSamplingDevice&);
};

class TroubleTest : public ZIDICollectHandlerThreadTest, public testing::WithParamInterface<STroubleCase>
{
};

TEST_P(TroubleTest, AFailingDeviceEndsItsWorkerAndAsksForItsDestruction)
{
    ZIDISimulatedSource* pSource = RampSource(0.01);
    ZIDISimulatedCollectHandler* pHandler = Handler(pSource);
    // Silence of 200 ms counts as a dead device here, well within the 10 s that the test gives the
    // worker to end.
    pHandler->m_nDeadAfterMs = 200;
    StartCollecting({pSource});
    // The fault has to strike a worker that is already taking rows, not one that is still
    // starting.
    ASSERT_TRUE(WaitUntil([&] { return pHandler->m_nRowsTaken.load() > 0; }));
    GetParam().pfFault(*pSource->GetSamplingDevice());
    ASSERT_TRUE(WaitUntil([&] { return !pHandler->IsThreadRunning(); }, 10s));
    EXPECT_TRUE(pSource->m_bTroubleCommunicating.load());
    // The worker posts a request and does not destroy the source itself, so the source is still
    // valid for the stop below.
    EXPECT_TRUE(GMessenger::IsMessageInPostedQueue(GMsg::kDestroySource));
    // The worker has ended on its own, yet the stop is still called; after it the device lock must
    // be back with the main thread.
    pSource->RUDStopCollection();
    EXPECT_TRUE(MainThreadHoldsDeviceLock(pSource));
}

INSTANTIATE_TEST_SUITE_P(
    Faults, TroubleTest,
    testing::Values(STroubleCase{"Dead", [](GSimulatedSamplingDevice& d) { d.m_bDead = true; }},
                    STroubleCase{"Babbling", [](GSimulatedSamplingDevice& d) { d.m_bBabbling = true; }},
                    STroubleCase{"Unplugged", [](GSimulatedSamplingDevice& d) { d.m_bReadFails = true; }}),
    [](const testing::TestParamInfo<STroubleCase>& info) { return info.param.pName; });

TEST_F(ZIDICollectHandlerThreadTest, SourceDeletedWhileCollectingStopsItsWorker)
{
    ZIDISimulatedSource* pSource = RampSource(0.001);
    ZIDISimulatedCollectHandler* pHandler = Handler(pSource);
    StartCollecting({pSource});
    ASSERT_TRUE(WaitUntil([&] { return pHandler->m_nRowsTaken.load() > 0; }));
    // The fixture's list would otherwise keep a pointer to a deleted source. The parent gives the
    // child up next, while the source can still be asked for its parent and ID.
    m_vSources.clear();
    pSource->m_pParent->RemoveChild(pSource->GetID());
    // No stop comes before this, so the deletion itself has to end the worker, which still uses
    // the source and its device. The test passes by getting past this line without a crash or a
    // hang.
    delete pSource;
    SUCCEED();
}
} // namespace
