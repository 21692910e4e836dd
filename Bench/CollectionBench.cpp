// Collecting end to end on the simulated interfaces, the worker threads and the main thread timed apart.
// - Sustained: ramps paced at 10^5 and 10^6 points a second through handler, shared data and columns for
//   3 s on the real 5 ms timer; one source with 1 and 4 sensors, and two sources. Reports the points lost
//   or duplicated (target 0), the main thread's cost per point and the CPU of both sides (target: 10^6
//   points a second with both under one core).
// - Drain: one source's move of 5,000 prefilled points per entry into the columns, in ns per point,
//   against a memcpy of the same doubles in the same run (target: within 20x).
// - Idle: the process's CPU over 5 s of live readouts on 4 simulated interfaces (target under 1% of a
//   core), and with an armed trigger that never fires (a figure to report, no target: half of it is the
//   5 ms tick's own wakeups). The third case is the floor both stand on: the same application with
//   nothing but a 5 ms timer whose message nobody handles. The last two run the whole program, started
//   as its entry starts it, in a process of its own on an X server of its own, with one new document and
//   nothing collecting, for 10 s: the wakeups a second of its main thread and of all its threads, its CPU,
//   and the requests it sent to the X server. With the pointer outside the window the target is no wakeup
//   beyond the specified timers that always run (the three 0.5 s controller timers: at most 6 a second
//   over all threads) and at most 0.1% of a core; with the pointer still over the page, no request to the
//   X server.
#include "Acquisition/ZIDIBrain.h"
#include "App/GApplicationBrain.h"
#include "Base/QBXResourceStrings.h"
#include "Collection/GSourceServer.h"
#include "Collection/ZIDICollectHandler.h"
#include "Data/GColumn.h"
#include "Data/GDataSet.h"
#include "Objects/GMessenger.h"
#include "Objects/GQBXTimer.h"
#include "Platform/RunLoop/GRunLoop.h"
#include "Sensors/ZIDISensor.h"
#include "Support/Simulated/ZIDISimulatedSource.h"

#include "BenchFolder.h"

#include "Stopwatch.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace
{
GApplicationBrain* Brain()
{
    static GApplicationBrain* pBrain = []
    {
        UseBenchFolders("CollectionBench");
        return new GApplicationBrain();
    }();
    return pBrain;
}

ZIDIBrain* Manager()
{
    Brain();
    return DevUZABrain(true);
}

// Simulated interfaces in the source factory, each with ramping channels and a sensor on each channel
// given, and the primary columns made; everything goes at the end of the scope.
class StSimulatedSetup
{
public:
    StSimulatedSetup(std::size_t nSources, std::size_t nSensors, double fDeltaT)
    {
        ZIDIBrain* pManager = Manager();
        pManager->StopCollection();
        pManager->ClearSensors();
        pManager->CreateDefaultCollectionRecord();
        GDataSet* pLatest = ZIDIBrain::FindOrCreateLatestDataSet();
        auto* pServer = dynamic_cast<GSourceServer*>(GStdObject::GetStdObjectPtr(kStdObjectTypeSourceServer));
        for (std::size_t s = 0; s < nSources; ++s)
        {
            auto* pSource = new ZIDISimulatedSource(kStdObjectTypeSourceRUDProbebox);
            pServer->AddNewSource(pSource);
            pSource->m_fDeltaT = fDeltaT;
            pSource->m_PortRef.m_ePortType = kPortTypeSerial;
            GPortRef port = pSource->m_PortRef;
            pSource->OpenDevice(&port);
            pSource->RUDCreateCollectHandler();
            for (std::size_t c = 0; c < nSensors; ++c)
                AddSensor(pSource, c + 1);
            m_vSources.push_back(pSource);
        }
        pManager->HandlePrimaryColumns(false, false);
        m_nLatestID = pLatest->GetID();
    }

    ~StSimulatedSetup()
    {
        ZIDIBrain* pManager = Manager();
        pManager->StopCollection();
        pManager->StopLiveReadouts();
        pManager->ClearSensors();
        GStdObject* pServer = GStdObject::GetStdObjectPtr(kStdObjectTypeSourceServer);
        for (ZIDISimulatedSource* pSource : m_vSources)
            GStdObject::DeleteObject(pServer, pSource->GetID());
        pManager->ClearLatestDataSet(false);
        Brain()->m_UndoStack.clear();
        GMessenger::ClearPendingMessages();
    }

    static void AddSensor(ZIDISource* pSource, uint64_t nChannel)
    {
        ZIDISensor* pSensor = ZIDISimulatedSource::MakeIdentitySensor(pSource, nChannel);
        pSensor->m_pParent = Manager();
        Manager()->InsertSensor(pSensor);
        Manager()->AddColumnsForSensor(pSensor, true, false, true);
    }

    std::vector<ZIDISimulatedSource*> m_vSources;
    uint64_t m_nLatestID = 0;
};

GColumn* ColumnByID(uint64_t nID)
{
    return dynamic_cast<GColumn*>(GStdObject::GetStdObjectPtr(nID));
}

// The rows that do not hold the ramp's sample of their time, and the samples missing from the time
// column: with a paced ramp every row's value is its time over delta-t.
void CountLostAndDuplicated(double fDeltaT, uint64_t nExpected, double* pLost, double* pDuplicated)
{
    GDataSet* pLatest = ZIDIBrain::GetLatestDataSetPtr();
    const GColumn* pTime = ColumnByID(pLatest->GetTimeColumnID());
    uint64_t nDuplicated = 0;
    uint64_t nWrong = 0;
    for (ZIDISensor* pSensor : Manager()->GetSensorPtrVector(kSensorTypeInput, 0))
    {
        const GColumn* pValues = ColumnByID(pSensor->GetSensorColumnIDs().at(0));
        const std::size_t nRows = std::min(pTime->GetNumCells(), pValues->GetNumCells());
        for (std::size_t i = 0; i < nRows; ++i)
        {
            const double fSample = pTime->GetCell(i).m_fValue / fDeltaT;
            if (std::fabs(pValues->GetCell(i).m_fValue - fSample) > 0.5)
                ++nWrong;
            if (i > 0 && pValues->GetCell(i).m_fValue == pValues->GetCell(i - 1).m_fValue)
                ++nDuplicated;
        }
    }
    *pLost = static_cast<double>(nExpected > pTime->GetNumCells() ? nExpected - pTime->GetNumCells() : 0) +
             static_cast<double>(nWrong);
    *pDuplicated = static_cast<double>(nDuplicated);
}

void BM_Sustained(benchmark::State& state)
{
    const double fRate = static_cast<double>(state.range(0));
    const std::size_t nSensors = static_cast<std::size_t>(state.range(1));
    const std::size_t nSources = static_cast<std::size_t>(state.range(2));
    const double fDeltaT = 1.0 / fRate;
    constexpr double kSeconds = 3.0;
    double fMainCpu = 0;
    double fProcessCpu = 0;
    double fWall = 0;
    double fPoints = 0;
    double fLost = 0;
    double fDuplicated = 0;
    for (auto _ : state)
    {
        StSimulatedSetup setup(nSources, nSensors, fDeltaT);
        GCollectionRecord* pRecord = Manager()->GetCollectionRecord(true);
        pRecord->SetDeltaT(fDeltaT);
        pRecord->SetMaxDuration(kSeconds);
        const double fMain0 = CpuSeconds(CLOCK_THREAD_CPUTIME_ID);
        const double fProcess0 = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
        const double fWall0 = WallSeconds();
        if (Manager()->StartCollection(true, false) != 0)
        {
            state.SkipWithError("the collection did not start");
            return;
        }
        GRunLoop::Main().RunUntil([] { return !Manager()->m_bCollecting; }, 30000);
        fMainCpu += CpuSeconds(CLOCK_THREAD_CPUTIME_ID) - fMain0;
        fProcessCpu += CpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - fProcess0;
        fWall += WallSeconds() - fWall0;
        const uint64_t nExpected = pRecord->m_nNumSamples;
        double fRunLost = 0;
        double fRunDuplicated = 0;
        CountLostAndDuplicated(fDeltaT, nExpected, &fRunLost, &fRunDuplicated);
        fLost += fRunLost;
        fDuplicated += fRunDuplicated;
        fPoints += static_cast<double>(nExpected * nSensors * nSources);
    }
    state.counters["points"] = fPoints;
    state.counters["lost"] = fLost;
    state.counters["duplicated"] = fDuplicated;
    state.counters["main_ns_per_point"] = 1e9 * fMainCpu / std::max(fPoints, 1.0);
    state.counters["main_cpu_cores"] = fMainCpu / fWall;
    state.counters["worker_cpu_cores"] = (fProcessCpu - fMainCpu) / fWall;
    state.counters["both_cpu_cores"] = fProcessCpu / fWall;
}

void BM_Drain(benchmark::State& state)
{
    constexpr std::size_t kPoints = 5000;
    const std::size_t nSensors = static_cast<std::size_t>(state.range(0));
    StSimulatedSetup setup(1, 0, 0.001);
    ZIDISimulatedSource* pSource = setup.m_vSources.front();
    pSource->RUDDestroyCollectHandler();
    pSource->RUDAddCollectHandler(new ZIDICollectHandler(pSource));
    for (std::size_t c = 0; c < nSensors; ++c)
        StSimulatedSetup::AddSensor(pSource, c + 1);
    Manager()->HandlePrimaryColumns(false, false);
    ZIDICollectHandler* pHandler = pSource->RUDGetFirstCollectHandlerPtr();
    pHandler->MakeSharedData();
    Manager()->m_bCollecting = true;
    Manager()->m_fCollectionEndTime = 1e9;
    std::vector<double> vTimes(kPoints);
    std::vector<double> vValues(kPoints);
    for (std::size_t i = 0; i < kPoints; ++i)
    {
        vTimes[i] = 0.001 * static_cast<double>(i);
        vValues[i] = static_cast<double>(i);
    }
    GDataSet* pLatest = ZIDIBrain::GetLatestDataSetPtr();
    for (auto _ : state)
    {
        state.PauseTiming();
        for (uint64_t nID : pLatest->GetColumnIDs(true))
            ColumnByID(nID)->DeleteAllCells(false);
        {
            StLockSharedData lock(pHandler, 1000);
            std::vector<SSharedData>& vShared = pHandler->SharedData();
            vShared[0].m_vValues = vTimes;
            for (std::size_t e = 1; e < vShared.size(); ++e)
                vShared[e].m_vValues = vValues;
        }
        state.ResumeTiming();
        pSource->RUDProcessCollectedData();
    }
    Manager()->m_bCollecting = false;
    const double fPoints = static_cast<double>(kPoints * (nSensors + 1));
    state.counters["ns_per_point"] = benchmark::Counter(
        fPoints / 1e9, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_DrainMemcpy(benchmark::State& state)
{
    const std::size_t nDoubles = 5000 * static_cast<std::size_t>(state.range(0) + 1);
    std::vector<double> vFrom(nDoubles, 1.5);
    std::vector<double> vTo(nDoubles);
    for (auto _ : state)
    {
        std::memcpy(vTo.data(), vFrom.data(), nDoubles * sizeof(double));
        benchmark::DoNotOptimize(vTo.data());
        benchmark::ClobberMemory();
    }
    state.counters["ns_per_point"] =
        benchmark::Counter(static_cast<double>(nDoubles) / 1e9,
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// The main loop for that long, run as the application runs it: steps of RunOnce or RunUntil would add
// a time-out source or wakeups of their own to what is measured.
void RunMainLoopFor(double fSeconds)
{
    const auto pStop = GRunLoop::Main().ScheduleTimer(fSeconds, ERunLoopMode::kCommon, false,
                                                      [](GRunLoopTimer&) { GRunLoop::Main().Stop(); });
    GRunLoop::Main().Run();
    pStop->Invalidate();
}

// ---- The whole program, idle

// The program's process is the benchmark's program beside this one ("IdleProgram"), run with the pointer's
// place: one application object a process, and the measuring inside it, where its X connection counts
// its requests. It prints its counts as "name=value" words.
constexpr double kProgramRunLimitSeconds = 60.0;

// A process whose standard output (or, for the X server, the numbered descriptor) is the write end of a
// pipe; its read end and the process, or false when it does not start.
bool SpawnWithPipe(const std::vector<std::string>& vArguments, const std::vector<std::string>& vEnvironment,
                   int nPipeTarget, int* pReadFd, pid_t* pPid)
{
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0)
        return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], nPipeTarget);
    std::vector<char*> vArgv;
    for (const std::string& sArgument : vArguments)
        vArgv.push_back(const_cast<char*>(sArgument.c_str()));
    vArgv.push_back(nullptr);
    std::vector<char*> vEnvp;
    for (const std::string& sVariable : vEnvironment)
        vEnvp.push_back(const_cast<char*>(sVariable.c_str()));
    vEnvp.push_back(nullptr);
    const int nError = posix_spawnp(pPid, vArgv[0], &actions, nullptr, vArgv.data(), vEnvp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    if (nError != 0)
    {
        close(fds[0]);
        return false;
    }
    *pReadFd = fds[0];
    return true;
}

// What comes through the descriptor until it closes, or until the first line when asked, within the time.
std::string ReadFor(int nFd, double fSeconds, bool bOneLine)
{
    std::string sText;
    const double fEnd = WallSeconds() + fSeconds;
    for (;;)
    {
        const double fLeft = fEnd - WallSeconds();
        if (fLeft <= 0)
            break;
        pollfd entry{nFd, POLLIN, 0};
        if (poll(&entry, 1, static_cast<int>(fLeft * 1000) + 1) <= 0)
            continue;
        char buffer[512];
        const ssize_t nRead = read(nFd, buffer, sizeof buffer);
        if (nRead <= 0)
            break;
        sText.append(buffer, static_cast<size_t>(nRead));
        if (bOneLine && sText.find('\n') != std::string::npos)
            break;
    }
    return sText;
}

void EndProcess(pid_t nPid)
{
    kill(nPid, SIGKILL);
    waitpid(nPid, nullptr, 0);
}

// The environment with the named variables set anew.
std::vector<std::string> EnvironmentWith(const std::map<std::string, std::string>& variables)
{
    std::vector<std::string> vEnvironment;
    for (char** p = environ; *p != nullptr; ++p)
    {
        const std::string sEntry = *p;
        if (variables.count(sEntry.substr(0, sEntry.find('='))) == 0)
            vEnvironment.push_back(sEntry);
    }
    for (const auto& [sName, sValue] : variables)
        vEnvironment.push_back(sName + "=" + sValue);
    return vEnvironment;
}

void IdleProgram(benchmark::State& state, bool bPointerOver)
{
    static int nRun = 0;
    for (auto _ : state)
    {
        int nDisplayFd = -1;
        pid_t nServer = 0;
        // The screen the program's process places its window and the pointer on.
        if (!SpawnWithPipe({"Xvfb", "-displayfd", "3", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"},
                           EnvironmentWith({}), 3, &nDisplayFd, &nServer))
        {
            state.SkipWithError("Xvfb does not start");
            return;
        }
        const std::string sDisplay = ReadFor(nDisplayFd, 30, true);
        close(nDisplayFd);
        if (sDisplay.empty())
        {
            EndProcess(nServer);
            state.SkipWithError("Xvfb named no display");
            return;
        }
        const std::string sRoot = BenchFolder("CollectionBench") + "program" + std::to_string(++nRun) + "/";
        const std::string sProgram =
            (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "IdleProgram").string();
        if (!std::filesystem::exists(sProgram))
        {
            EndProcess(nServer);
            state.SkipWithError("IdleProgram is not built beside this benchmark");
            return;
        }
        int nOutputFd = -1;
        pid_t nProgram = 0;
        const bool bStarted =
            SpawnWithPipe({sProgram, bPointerOver ? "over" : "outside"},
                          EnvironmentWith({{"DISPLAY", ":" + sDisplay.substr(0, sDisplay.find('\n'))},
                                           {"XDG_CONFIG_HOME", sRoot + "config"},
                                           {"XDG_CACHE_HOME", sRoot + "cache"},
                                           {"XDG_DATA_HOME", sRoot + "data"},
                                           {"XDG_STATE_HOME", sRoot + "state"},
                                           {"GDK_BACKEND", "x11"},
                                           {"NO_AT_BRIDGE", "1"},
                                           {"GSETTINGS_BACKEND", "memory"}}),
                          STDOUT_FILENO, &nOutputFd, &nProgram);
        const std::string sOutput =
            bStarted ? ReadFor(nOutputFd, kProgramRunLimitSeconds, false) : std::string();
        if (bStarted)
        {
            close(nOutputFd);
            EndProcess(nProgram);
        }
        EndProcess(nServer);
        std::map<std::string, double> values;
        std::istringstream words(sOutput);
        for (std::string sWord; words >> sWord;)
        {
            const size_t nEqual = sWord.find('=');
            if (nEqual != std::string::npos && sWord.substr(0, nEqual) != "error")
                values[sWord.substr(0, nEqual)] = std::strtod(sWord.c_str() + nEqual + 1, nullptr);
        }
        if (values.count("wakeups_per_s") == 0)
        {
            state.SkipWithError(("the program reported nothing: " + sOutput).c_str());
            return;
        }
        for (const auto& [sName, fValue] : values)
            state.counters[sName] = fValue;
    }
}

// range(0): 0 live readouts, 1 a collection armed for a trigger that never fires, 2 only a 5 ms timer
// whose message nobody handles, 3 the whole program with the pointer outside its window, 4 the same with
// the pointer still over the page. The main thread's share is reported apart from the process's.
void BM_Idle(benchmark::State& state)
{
    if (state.range(0) >= 3)
    {
        IdleProgram(state, state.range(0) == 4);
        return;
    }
    const bool bArmed = state.range(0) == 1;
    const bool bFloor = state.range(0) == 2;
    for (auto _ : state)
    {
        StSimulatedSetup setup(bArmed || bFloor ? 1 : 4, 1, 0.01);
        ZIDIBrain* pManager = Manager();
        GStdObject deaf;
        GQBXTimer floorTimer;
        if (bFloor)
        {
            floorTimer.Initialize(5, &deaf, GMsg::kTimerFired, nullptr);
            floorTimer.OSStartTimer();
        }
        else if (bArmed)
        {
            GCollectionRecord* pRecord = pManager->GetCollectionRecord(true);
            pRecord->SetDeltaT(0.01);
            pRecord->SetMaxDuration(1000);
            pRecord->m_bTriggerEnabled = true;
            pRecord->m_Trigger.m_fTriggerValue = 1e12;
            pRecord->m_Trigger.m_nPreTriggerPoints = 10;
            pManager->GetSensorPtrVector(kSensorTypeInput, 0).front()->m_bIsTrigger = true;
            if (pManager->StartCollection(true, false) != 0)
            {
                state.SkipWithError("the collection did not start");
                return;
            }
        }
        else
            pManager->StartLiveReadouts();
        const double fProcess0 = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
        const double fMain0 = CpuSeconds(CLOCK_THREAD_CPUTIME_ID);
        const double fWall0 = WallSeconds();
        RunMainLoopFor(5.0);
        const double fWall = WallSeconds() - fWall0;
        state.counters["process_cpu_pct"] =
            100.0 * (CpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - fProcess0) / fWall;
        state.counters["main_cpu_pct"] = 100.0 * (CpuSeconds(CLOCK_THREAD_CPUTIME_ID) - fMain0) / fWall;
        state.counters["live_readouts"] = pManager->IsGettingLiveReadouts() ? 1 : 0;
        state.counters["waiting"] = pManager->m_bWaitingForKeyboardTrigger ? 1 : 0;
    }
}
} // namespace

BENCHMARK(BM_Sustained)
    ->Args({100000, 1, 1})
    ->Args({100000, 4, 1})
    ->Args({100000, 1, 2})
    ->Args({1000000, 1, 1})
    ->Args({1000000, 4, 1})
    ->Args({1000000, 1, 2})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_Drain)->Arg(1)->Arg(4);
BENCHMARK(BM_DrainMemcpy)->Arg(1)->Arg(4);
BENCHMARK(BM_Idle)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Arg(3)
    ->Arg(4)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
