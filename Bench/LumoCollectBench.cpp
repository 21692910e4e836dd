// A wireless sensor's samples on their way into the data, on the tests' simulated radio.
// - Notification path: 10^6 ten-byte readings notified through the characteristic, decoded by the
//   temperature family and appended to the collect handler's buffer on the main thread, then turned into
//   aligned points in shared data by the handler's own retrieval thread. Reported in ns per notification
//   for the main thread and for the rest of the process (the retrieval thread), against a plain loop that
//   decodes, converts and appends the same records in the same run (target: within 10x).
// - Top rate: 20 links streaming at their fastest period (50 ms) through a 5 s collection on the real run
//   loop into columns; every column checked for lost and duplicated points after the aligned start
//   (target: none), and the process's CPU against the same loop with the 20 links connected and idle
//   (target: at most 1% of a core above it). Beside it, the wakes that a run at that rate makes whatever
//   it does: 20 retrieval threads passing every 30 ms, the 5 ms collection tick and the links' 400
//   readings a second, each with nothing to do, on the same run loop: what the machine charges for
//   the rhythm itself.
#include "Acquisition/ZIDIBrain.h"
#include "App/GApplicationBrain.h"
#include "Base/GQBXFunctionTimer.h"
#include "Base/GQBXThread.h"
#include "Collection/GCollectionRecord.h"
#include "Collection/GSourceServer.h"
#include "Collection/ZIDICollectHandler.h"
#include "Data/GColumn.h"
#include "Lumo/HWInterfaceConnectionManager.h"
#include "Lumo/LumoIdentifiers.h"
#include "Lumo/ZIDIBluetoothSmartCollectHandler.h"
#include "Lumo/ZIDIBluetoothSmartSource.h"
#include "Lumo/ZipWireless/ZWLinkInterface.h"
#include "Lumo/ZipWireless/ZWTempInterface.h"
#include "Objects/GMessenger.h"
#include "Platform/RunLoop/GRunLoop.h"
#include "Sensors/ZIDISensor.h"
#include "Support/Simulated/StSimulatedBLERadio.h"
#include "Support/Simulated/StSimulatedWirelessDevice.h"

#include "BenchFolder.h"
#include "Stopwatch.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr int64_t kNotifications = 1000000;
constexpr int kBatch = 256;
constexpr int64_t kPeriodMs = 500;
const cppstring kIdentifier = L"ble-bench";

GApplicationBrain* Brain()
{
    static GApplicationBrain* pBrain = []
    {
        UseBenchFolders("LumoCollectBench");
        return new GApplicationBrain();
    }();
    return pBrain;
}

// A reading of the temperature family: 1/128 degree steps, then the device's time in milliseconds.
std::vector<uint8_t> Reading(int64_t n)
{
    const auto nRaw = static_cast<int16_t>(20 * 128 + n % 256);
    const auto nStamp = static_cast<uint64_t>(n * kPeriodMs);
    std::vector<uint8_t> v(10);
    v[0] = static_cast<uint8_t>(nRaw & 0xFF);
    v[1] = static_cast<uint8_t>((nRaw >> 8) & 0xFF);
    for (int b = 0; b < 8; ++b)
        v[2 + b] = static_cast<uint8_t>(nStamp >> (8 * b));
    return v;
}

// A paired temperature sensor as a source with its sensor and columns, prepared for a run.
class StConnectedSensor
{
public:
    StConnectedSensor()
    {
        Brain();
        m_Radio.m_bAnswerConnects = true;
        Lumo::HWInterfaceConnectionManager* pConnections =
            Lumo::HWInterfaceConnectionManager::SharedManager();
        pConnections->m_factories.insert(Lumo::ZWTempInterface::Factory());
        pConnections->StartScanning(nullptr);
        m_Device.Advertise();
        StSimulatedBLERadio::Settle();
        pConnections->StopScanning();
        bool bPaired = false;
        pConnections->CreateAndPairInterfaceToPeripheral(pConnections->PeripheralWithIdentifier(kIdentifier),
                                                         [&bPaired](auto, auto, LumoResult result)
                                                         { bPaired = result.code == 0; });
        GRunLoop::Main().RunUntil([&bPaired] { return bPaired; }, 10000);
        if (!bPaired)
            std::abort();
        ZIDIBrain* pManager = DevUZABrain(true);
        pManager->CreateDefaultCollectionRecord();
        // One reading every 0.5 s of device time, for longer than any run here.
        GCollectionRecord* pRecord = pManager->GetCollectionRecord(true);
        pRecord->m_fDeltaT = kPeriodMs / 1000.0;
        pRecord->m_fMaxDuration = 1e9;
        ZIDIBrain::FindOrCreateLatestDataSet();
        auto* pServer = dynamic_cast<GSourceServer*>(GStdObject::GetStdObjectPtr(kStdObjectTypeSourceServer));
        m_pSource = new ZIDIBluetoothSmartSource(pServer);
        pServer->AddNewSource(m_pSource);
        GPortRef port(kPortTypeBluetoothLE, kIdentifier, L"Bench", 0, 0, nullptr, 0);
        if (m_pSource->OpenDevice(&port) != 0 ||
            !pManager->ConnectSensorToChannel(m_pSource->GetID(), 1, L"WTMP", 0, false))
            std::abort();
        pManager->HandlePrimaryColumns(false, false);
        GMessenger::DeliverAllPendingMessages();
        m_pSource->RUDCreateCollectHandler();
        m_pHandler =
            dynamic_cast<ZIDIBluetoothSmartCollectHandler*>(m_pSource->RUDGetCollectHandlerPtrByIndex(0));
        m_pSensor = pManager->GetSensorForChannelIndex(m_pSource->GetID(), 1);
        if (m_pHandler == nullptr || m_pSensor == nullptr)
            std::abort();
    }
    ~StConnectedSensor()
    {
        m_pHandler->StopCollection();
        DevUZABrain(true)->DestroyAllRUDSources();
        GMessenger::ClearPendingMessages();
    }

    // Points of the time block in shared data.
    size_t SharedPoints()
    {
        size_t nPoints = 0;
        if (!m_pHandler->LockSharedData(1000))
            return 0;
        for (const SSharedData& data : m_pHandler->SharedData())
            if (data.m_nChannelIndex == 0)
                nPoints = data.m_vValues.size();
        m_pHandler->UnlockSharedData();
        return nPoints;
    }

    StSimulatedBLERadio m_Radio;
    StSimulatedWirelessDevice m_Device{m_Radio, StSimulatedWirelessDevice::kTemperatureSensor, kIdentifier,
                                       L"Bench"};
    ZIDIBluetoothSmartSource* m_pSource = nullptr;
    ZIDIBluetoothSmartCollectHandler* m_pHandler = nullptr;
    ZIDISensor* m_pSensor = nullptr;
};

void BM_NotificationPath(benchmark::State& state)
{
    StConnectedSensor sensor;
    std::vector<std::vector<uint8_t>> vReadings;
    vReadings.reserve(kNotifications);
    for (int64_t n = 0; n < kNotifications; ++n)
        vReadings.push_back(Reading(n));
    double fMainSeconds = 0.0;
    double fOtherSeconds = 0.0;
    size_t nPoints = 0;
    for (auto _ : state)
    {
        // Prepared as a run: the handler listens, the family notifies, the retrieval thread runs.
        if (sensor.m_pHandler->PrepareForStart() != 0)
            std::abort();
        // The run starts without the device's own stream: every reading is one the benchmark sends.
        sensor.m_pHandler->ZIDICollectHandler::StartCollection();
        StSimulatedBLERadio::Settle();
        const double fProcess0 = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
        const double fMain0 = CpuSeconds(CLOCK_THREAD_CPUTIME_ID);
        for (int64_t n = 0; n < kNotifications; ++n)
        {
            sensor.m_Radio.Notify(kIdentifier, Lumo::kZWTempMeasurementReadingCharacteristic,
                                  vReadings[static_cast<size_t>(n)]);
            if (n % kBatch == kBatch - 1)
                StSimulatedBLERadio::Settle();
        }
        StSimulatedBLERadio::Settle();
        fMainSeconds = CpuSeconds(CLOCK_THREAD_CPUTIME_ID) - fMain0;
        // The retrieval thread catches up on its own.
        const double fWaitMain0 = CpuSeconds(CLOCK_THREAD_CPUTIME_ID);
        GRunLoop::Main().RunUntil([&sensor] { return sensor.SharedPoints() >= kNotifications; }, 60000);
        const double fWaitMain = CpuSeconds(CLOCK_THREAD_CPUTIME_ID) - fWaitMain0;
        fOtherSeconds = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - fProcess0 - fMainSeconds - fWaitMain;
        nPoints = sensor.SharedPoints();
        sensor.m_pHandler->StopCollection();
    }
    state.counters["main_ns_per_notification"] = fMainSeconds * 1e9 / kNotifications;
    state.counters["worker_ns_per_notification"] = fOtherSeconds * 1e9 / kNotifications;
    state.counters["points_in_shared_data"] = static_cast<double>(nPoints);
}
BENCHMARK(BM_NotificationPath)->Iterations(1)->Unit(benchmark::kMillisecond);

// The same records decoded, converted by the same sensor and appended as (time, value) in a plain loop.
void BM_PlainDecodeLoop(benchmark::State& state)
{
    StConnectedSensor sensor;
    std::vector<std::vector<uint8_t>> vReadings;
    vReadings.reserve(kNotifications);
    for (int64_t n = 0; n < kNotifications; ++n)
        vReadings.push_back(Reading(n));
    std::vector<double> vPoints;
    double fSeconds = 0.0;
    for (auto _ : state)
    {
        vPoints.clear();
        const double f0 = CpuSeconds(CLOCK_THREAD_CPUTIME_ID);
        for (const std::vector<uint8_t>& v : vReadings)
        {
            const auto nRaw = static_cast<int16_t>(v[0] | (v[1] << 8));
            uint64_t nStamp = 0;
            for (int b = 9; b >= 2; --b)
                nStamp = (nStamp << 8) | v[static_cast<size_t>(b)];
            vPoints.push_back(static_cast<double>(nStamp) / 1000.0);
            vPoints.push_back(sensor.m_pSensor->HandleUnitConversion(nRaw / 128.0));
        }
        benchmark::DoNotOptimize(vPoints.data());
        fSeconds = CpuSeconds(CLOCK_THREAD_CPUTIME_ID) - f0;
    }
    state.counters["ns_per_record"] = fSeconds * 1e9 / kNotifications;
}
BENCHMARK(BM_PlainDecodeLoop)->Iterations(1)->Unit(benchmark::kMillisecond);

constexpr int kLinks = 20;
constexpr double kLinkPeriod = 0.05;
constexpr int64_t kRunMs = 5000;

// Twenty paired links as sources, each with a sensor and its columns, on one radio.
class StConnectedLinks
{
public:
    StConnectedLinks()
    {
        Brain();
        m_Radio.m_bAnswerConnects = true;
        Lumo::HWInterfaceConnectionManager* pConnections =
            Lumo::HWInterfaceConnectionManager::SharedManager();
        pConnections->m_factories.insert(Lumo::ZWLinkInterface::Factory());
        ZIDIBrain* pManager = DevUZABrain(true);
        pManager->CreateDefaultCollectionRecord();
        ZIDIBrain::FindOrCreateLatestDataSet();
        auto* pServer = dynamic_cast<GSourceServer*>(GStdObject::GetStdObjectPtr(kStdObjectTypeSourceServer));
        for (int n = 0; n < kLinks; ++n)
        {
            const cppstring sIdentifier = L"link-" + std::to_wstring(n);
            auto pDevice = std::make_unique<StSimulatedWirelessDevice>(
                m_Radio, StSimulatedWirelessDevice::kLink, sIdentifier, L"Link " + std::to_wstring(n));
            // A ramp, so that a lost or repeated point shows as a step of another size.
            for (int16_t nRaw = 0; nRaw < 400; ++nRaw)
                pDevice->m_vRawSamples.push_back(static_cast<int16_t>(100 + 10 * nRaw));
            pDevice->m_vRawSamples.erase(pDevice->m_vRawSamples.begin());
            pConnections->StartScanning(nullptr);
            pDevice->Advertise();
            StSimulatedBLERadio::Settle();
            pConnections->StopScanning();
            bool bPaired = false;
            pConnections->CreateAndPairInterfaceToPeripheral(
                pConnections->PeripheralWithIdentifier(sIdentifier),
                [&bPaired](auto, auto, LumoResult result) { bPaired = result.code == 0; });
            GRunLoop::Main().RunUntil([&bPaired] { return bPaired; }, 10000);
            auto* pSource = new ZIDIBluetoothSmartSource(pServer);
            pServer->AddNewSource(pSource);
            GPortRef port(kPortTypeBluetoothLE, sIdentifier, pDevice->m_sName, 0, 0, nullptr, 0);
            if (!bPaired || pSource->OpenDevice(&port) != 0 ||
                !pManager->ConnectSensorToChannel(pSource->GetID(), 1, L"WTMP", 0, false))
                std::abort();
            m_vSources.push_back(pSource);
            m_vDevices.push_back(std::move(pDevice));
        }
        pManager->HandlePrimaryColumns(false, false);
        GMessenger::DeliverAllPendingMessages();
    }
    ~StConnectedLinks()
    {
        DevUZABrain(true)->StopCollection();
        DevUZABrain(true)->DestroyAllRUDSources();
        GMessenger::ClearPendingMessages();
    }

    // Points lost or repeated in the columns: every step between neighbours must be the ramp's step, and
    // every column must hold the run.
    void Count(double* pLost, double* pDuplicated, double* pShortest)
    {
        *pLost = 0;
        *pDuplicated = 0;
        *pShortest = 1e9;
        ZIDIBrain* pManager = DevUZABrain(true);
        for (ZIDIBluetoothSmartSource* pSource : m_vSources)
        {
            const ZIDISensor* pSensor = pManager->GetSensorForChannelIndex(pSource->GetID(), 1);
            const auto* pColumn = dynamic_cast<const GColumn*>(
                GStdObject::GetStdObjectPtr(pSensor->GetSensorColumnIDs().front()));
            const std::vector<double> v = pColumn->GetValidCellVector();
            *pShortest = std::min(*pShortest, static_cast<double>(v.size()));
            if (v.size() < 2)
                continue;
            const double fStep = v[1] - v[0];
            for (size_t i = 1; i < v.size(); ++i)
            {
                const double fSteps = (v[i] - v[i - 1]) / fStep;
                if (std::fabs(fSteps) < 0.5)
                    *pDuplicated += 1;
                else if (fSteps > 1.5)
                    *pLost += std::round(fSteps) - 1;
            }
        }
    }

    StSimulatedBLERadio m_Radio;
    std::vector<std::unique_ptr<StSimulatedWirelessDevice>> m_vDevices;
    std::vector<ZIDIBluetoothSmartSource*> m_vSources;
};

void BM_TopRateFloor(benchmark::State& state)
{
    StConnectedLinks links;
    double fShare = 0;
    for (auto _ : state)
    {
        const double f0 = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
        GRunLoop::Main().RunUntil([] { return false; }, kRunMs);
        fShare = (CpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - f0) / (kRunMs / 1000.0);
    }
    state.counters["cpu_percent"] = fShare * 100.0;
}
BENCHMARK(BM_TopRateFloor)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_TopRate20Links(benchmark::State& state)
{
    StConnectedLinks links;
    ZIDIBrain* pManager = DevUZABrain(true);
    for (ZIDIBluetoothSmartSource* pSource : links.m_vSources)
        pSource->RUDCreateCollectHandler();
    GCollectionRecord* pRecord = pManager->GetCollectionRecord(true);
    pRecord->SetDeltaT(kLinkPeriod);
    pRecord->SetMaxDuration(kRunMs / 1000.0);
    double fShare = 0;
    for (auto _ : state)
    {
        const double f0 = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
        const double fWall0 = WallSeconds();
        if (pManager->Message(GMsg::kStartStopCollection, nullptr) != 0 || !pManager->m_bCollecting)
            std::abort();
        GRunLoop::Main().RunUntil([pManager] { return !pManager->m_bCollecting; }, 3 * kRunMs);
        fShare = (CpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - f0) / (WallSeconds() - fWall0);
    }
    double fLost = 0;
    double fDuplicated = 0;
    double fShortest = 0;
    links.Count(&fLost, &fDuplicated, &fShortest);
    state.counters["cpu_percent"] = fShare * 100.0;
    state.counters["lost"] = fLost;
    state.counters["duplicated"] = fDuplicated;
    state.counters["shortest_column"] = fShortest;
}
BENCHMARK(BM_TopRate20Links)->Iterations(1)->Unit(benchmark::kMillisecond);

int64_t NoPass(void*)
{
    return 0;
}

int64_t Holds(void*)
{
    return 1;
}

void BM_TopRateWakes(benchmark::State& state)
{
    Brain();
    std::vector<std::unique_ptr<GQBXThread>> vWorkers;
    for (int n = 0; n < kLinks; ++n)
    {
        vWorkers.push_back(
            std::make_unique<GQBXThread>(&NoPass, nullptr, nullptr, &Holds, &Holds, nullptr, nullptr, false));
        if (!vWorkers.back()->OSStartThread(kThreadPriorityHigh))
            std::abort();
    }
    GQBXFunctionTimer tick([](GQBXFunctionTimer*) {});
    tick.OSStart(5, &GRunLoop::Main());
    std::vector<std::unique_ptr<GQBXFunctionTimer>> vLinks;
    for (int n = 0; n < kLinks; ++n)
    {
        vLinks.push_back(std::make_unique<GQBXFunctionTimer>([](GQBXFunctionTimer*) {}));
        vLinks.back()->OSStart(static_cast<int>(kLinkPeriod * 1000), &GRunLoop::Main());
    }
    double fShare = 0;
    for (auto _ : state)
    {
        const double f0 = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
        GRunLoop::Main().RunUntil([] { return false; }, kRunMs);
        fShare = (CpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - f0) / (kRunMs / 1000.0);
    }
    for (std::unique_ptr<GQBXThread>& pWorker : vWorkers)
        pWorker->OSStopThread();
    state.counters["cpu_percent"] = fShare * 100.0;
}
BENCHMARK(BM_TopRateWakes)->Iterations(1)->Unit(benchmark::kMillisecond);
} // namespace
