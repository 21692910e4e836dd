// The handheld's real-time pass: one DoRetrieveData on a simulated unit whose four analog channels each
// hold 10^6 raw values, averaged by oversample factors 1 and 10 into the shared data, against a plain loop
// over the same int32 arrays doing the same averaging, ConvertToVoltage and CalibrateData, in the same run
// (target: within 1.5x).
#include "Acquisition/ZIDIBrain.h"
#include "App/GApplicationBrain.h"
#include "Collection/GSourceServer.h"
#include "Data/GDataSet.h"
#include "Handheld/GTrekpadDevice.h"
#include "Handheld/ZIDICollectHandlerTrekpadRT.h"
#include "Handheld/ZIDITrekpadOneSource.h"
#include "Objects/GMessenger.h"
#include "Sensors/ZIDICommon.h"
#include "Sensors/ZIDISensor.h"
#include "Sensors/ZIDISensorMap.h"
#include "Support/Simulated/GSimulatedHBIOBackend.h"

#include "BenchFolder.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace
{
// Each benchmark builds its own StHandheldSetup, which plugs a simulated unit into a backend,
// opens a source on it, creates one sensor per channel and prepares a collect handler. The
// real-time pass pushes the stored raw arrays into the unit before each timed DoRetrieveData,
// while the plain loop reads those arrays directly and borrows only the setup's sensors and source
// for the conversion. The application object behind them is made once and kept, so the setup's
// destructor has to take its sensors, source and data out again before the next setup is built.
constexpr int32_t kValuesPerChannel = 1000000;
constexpr int kChannels = 4;

GApplicationBrain* Brain()
{
    // The static initialiser runs once, and it sets the bench folders before the application
    // object is constructed.
    static GApplicationBrain* pBrain = []
    {
        UseBenchFolders("HandheldBench");
        return new GApplicationBrain();
    }();
    return pBrain;
}

ZIDIBrain* Manager()
{
    // Called only for its effect: the application object must exist before the manager is asked
    // for.
    Brain();
    return DevUZABrain(true);
}

std::vector<int32_t> RawValues(int nChannel)
{
    std::vector<int32_t> v(kValuesPerChannel);
    // Channel n gets values from 1000n to 1000n + 2047; for channel 2, i = 300 gives 2000 + 2100 %
    // 2048 = 2052. The largest product, 6,999,993, fits in int32_t.
    for (int32_t i = 0; i < kValuesPerChannel; ++i)
        v[static_cast<size_t>(i)] = 1000 * nChannel + (i * 7) % 2048;
    return v;
}

// A first-model unit with a voltage probe on each analog channel, its source and a prepared real-time
// handler with the oversample factor given; everything goes at the end of the scope.
class StHandheldSetup
{
public:
    explicit StHandheldSetup(uint64_t nOversample)
    {
        ZIDIBrain* pManager = Manager();
        // The handle is static and outlives a setup, so later setups reuse it.
        if (ZIDITrekpadBaseSource::m_HBIOLibraryHandle == nullptr)
            ZIDITrekpadBaseSource::m_HBIOLibraryHandle = HBIO_Init();
        pManager->StopCollection();
        pManager->ClearSensors();
        pManager->CreateDefaultCollectionRecord();
        ZIDIBrain::FindOrCreateLatestDataSet();
        // The unit is plugged in before the source opens its port, and the port below carries the
        // same name.
        m_pUnit = m_Backend.Plug(5, "bench-first");
        m_pUnit->SetTick(1e-6);
        m_pUnit->SetPeriodLimits(1e-6, 100.0);
        auto* pServer = dynamic_cast<GSourceServer*>(GStdObject::GetStdObjectPtr(kStdObjectTypeSourceServer));
        m_pSource = new ZIDITrekpadOneSource(pServer);
        pServer->AddNewSource(m_pSource);
        GPortRef port(kPortTypeUSB, L"bench-first", L"bench-first", 0, 0, nullptr, 0);
        m_pSource->InitDevice(&port);
        m_pSource->OpenDevice(&port);
        ZUZESensorRecord record;
        ZIDISensorMap::FindSensorRecordByIDName(L"VP", &record);
        // Channels count from 1 but m_vSensors from 0, so the sensor of channel n is at index n -
        // 1.
        for (uint64_t nChannel = 1; nChannel <= kChannels; ++nChannel)
        {
            auto* pSensor = new ZIDISensor(record, m_pSource->GetID(), nChannel,
                                           ZIDICommon::GetDefaultCalibrationRecord(record, record.BaseID));
            pSensor->m_pParent = pManager;
            pManager->InsertSensor(pSensor);
            pManager->AddColumnsForSensor(pSensor, true, false, true);
            m_vSensors.push_back(pSensor);
        }
        pManager->HandlePrimaryColumns(false, false);
        GCollectionRecord* pRecord = pManager->GetCollectionRecord(true);
        pRecord->SetDeltaT(0.01);
        pRecord->m_bOversampling = false;
        m_pHandler = std::make_unique<ZIDICollectHandlerTrekpadRT>(m_pSource);
        m_pHandler->PrepareForStart();
        // Written after PrepareForStart, so the benchmark's argument replaces whatever preparation
        // stored, and before StartCollection.
        m_pHandler->m_nOversampleFactor = nOversample;
        m_pHandler->StartCollection();
        for (int nChannel = 1; nChannel <= kChannels; ++nChannel)
            m_vRaw.push_back(RawValues(nChannel));
    }
    ~StHandheldSetup()
    {
        // The handler was built on the source pointer, so it goes first; the source itself is
        // deleted through the server by its ID.
        m_pHandler.reset();
        ZIDIBrain* pManager = Manager();
        pManager->ClearSensors();
        GStdObject::DeleteObject(GStdObject::GetStdObjectPtr(kStdObjectTypeSourceServer), m_pSource->GetID());
        pManager->ClearLatestDataSet(false);
        Brain()->m_UndoStack.clear();
        GMessenger::ClearPendingMessages();
        GTrekpadDevice::ForgetFoundDevices();
    }
    // The unit holds the raw values again and the shared data is empty.
    void Refill()
    {
        // Both sides are emptied before injecting, so each pass starts from the same 10^6 values
        // per channel and no earlier results.
        m_pHandler->ClearSharedData();
        m_pUnit->ClearIO(-1);
        for (int nChannel = 1; nChannel <= kChannels; ++nChannel)
            m_pUnit->Inject(static_cast<int8_t>(nChannel), m_vRaw[static_cast<size_t>(nChannel - 1)], {});
    }

    // Declared first, so it is destroyed after the handler and the unit pointer below.
    GSimulatedHBIOBackend m_Backend;
    std::shared_ptr<GSimulatedHandheld> m_pUnit;
    ZIDITrekpadOneSource* m_pSource = nullptr;
    std::vector<ZIDISensor*> m_vSensors;
    std::unique_ptr<ZIDICollectHandlerTrekpadRT> m_pHandler;
    std::vector<std::vector<int32_t>> m_vRaw;
};

void BM_RealTimePass(benchmark::State& state)
{
    StHandheldSetup setup(static_cast<uint64_t>(state.range(0)));
    for (auto _ : state)
    {
        // Refilling copies four million values, which must stay out of the measured time.
        state.PauseTiming();
        setup.Refill();
        state.ResumeTiming();
        benchmark::DoNotOptimize(setup.m_pHandler->DoRetrieveData());
    }
    // Counts raw values read, not averaged points, so the rate is comparable between factors 1 and
    // 10.
    state.SetItemsProcessed(state.iterations() * kValuesPerChannel * kChannels);
}

void BM_PlainLoop(benchmark::State& state)
{
    StHandheldSetup setup(static_cast<uint64_t>(state.range(0)));
    const auto nFactor = static_cast<size_t>(state.range(0));
    for (auto _ : state)
    {
        std::vector<std::vector<double>> vRows;
        for (size_t c = 0; c < kChannels; ++c)
        {
            const std::vector<int32_t>& vRaw = setup.m_vRaw[c];
            ZIDISensor* pSensor = setup.m_vSensors[c];
            // Whole groups only: a remainder would be dropped, though 1,000,000 divides evenly by
            // both 1 and 10.
            std::vector<double> vRow(vRaw.size() / nFactor);
            for (size_t p = 0; p < vRow.size(); ++p)
            {
                // Summed in 64 bits and divided as integers. For channel 1 and factor 10 the first
                // group is 1000, 1007, ... 1063, whose sum 10315 gives 1031.
                int64_t nSum = 0;
                for (size_t k = 0; k < nFactor; ++k)
                    nSum += vRaw[p * nFactor + k];
                vRow[p] = pSensor->CalibrateData(setup.m_pSource->ConvertToVoltage(
                    static_cast<int>(c + 1), static_cast<int>(nSum / static_cast<int64_t>(nFactor)),
                    kProbeTypeAnalog10V, true));
            }
            vRows.push_back(std::move(vRow));
        }
        benchmark::DoNotOptimize(vRows);
    }
    state.SetItemsProcessed(state.iterations() * kValuesPerChannel * kChannels);
}
} // namespace

// UseRealTime makes wall-clock time, not the CPU time of the main thread, the basis of the
// iteration count and the rates.
BENCHMARK(BM_RealTimePass)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PlainLoop)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond)->UseRealTime();
