// The wireless kit scanning on the simulated stack: 20 sensors advertising at 10 Hz through a 5 s scan on the
// real run loop, as process CPU against the same loop with the radio powered and no scan; and the central's
// handling of one advertisement (look-up and metadata update, with its queued events) against a bare loop
// doing the same look-up and dictionary update.
#include "DataServer/Property/QBXDictionary.h"
#include "DataServer/Property/QBXValue.h"
#include "Lumo/BLECentral.h"
#include "Platform/Lumo/BLECentralLinux.h"
#include "Platform/Lumo/BLEPeripheralLinux.h"
#include "Platform/RunLoop/GRunLoop.h"
#include "Support/Simulated/StSimulatedBLERadio.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr int kSensors = 20;
constexpr int kAdvertPeriodMs = 100;
constexpr int64_t kScanMs = 5000;

double ProcessCPUSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

cppstring Identifier(int n)
{
    return L"sensor-" + std::to_wstring(n);
}

// Runs the main loop for the scan's length; the share of one core the process used meanwhile.
double LoopCPUShare()
{
    const double fStart = ProcessCPUSeconds();
    GRunLoop::Main().RunUntil([] { return false; }, kScanMs);
    return (ProcessCPUSeconds() - fStart) / (static_cast<double>(kScanMs) / 1000.0);
}

void BM_LoopPoweredNoScan(benchmark::State& state)
{
    Lumo::BLECentralLinux::SetBackendFactory(nullptr);
    StSimulatedBLERadio radio;
    Lumo::BLECentral::SharedCentral();
    double fShare = 0;
    for (auto _ : state)
        fShare = LoopCPUShare();
    state.counters["cpu_percent"] = fShare * 100.0;
}
BENCHMARK(BM_LoopPoweredNoScan)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_LoopScanning20SensorsAt10Hz(benchmark::State& state)
{
    Lumo::BLECentralLinux::SetBackendFactory(nullptr);
    StSimulatedBLERadio radio;
    Lumo::BLECentral* pCentral = Lumo::BLECentral::SharedCentral();
    pCentral->StartScanning();
    for (int n = 0; n < kSensors; ++n)
        radio.ScheduleAdverts(Identifier(n), L"Sensor " + std::to_wstring(n),
                              StSimulatedBLERadio::TemperatureAdvert(20.0 + n), kAdvertPeriodMs);
    double fShare = 0;
    for (auto _ : state)
        fShare = LoopCPUShare();
    state.counters["cpu_percent"] = fShare * 100.0;
    state.counters["peripherals"] = static_cast<double>(pCentral->DiscoveredPeripherals().size());
    pCentral->StopScanning();
}
BENCHMARK(BM_LoopScanning20SensorsAt10Hz)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_ProcessAdvertisement(benchmark::State& state)
{
    Lumo::BLECentralLinux::SetBackendFactory(nullptr);
    StSimulatedBLERadio radio;
    Lumo::BLECentral* pCentral = Lumo::BLECentral::SharedCentral();
    pCentral->StartScanning();
    for (int n = 0; n < kSensors; ++n)
        radio.Advertise(Identifier(n), L"Sensor", StSimulatedBLERadio::TemperatureAdvert(20.0));
    std::vector<cppstring> vIdentifiers;
    for (int n = 0; n < kSensors; ++n)
        vIdentifiers.push_back(Identifier(n));
    const Lumo::BLEAdvertisementPacketData packet = StSimulatedBLERadio::TemperatureAdvert(21.0);
    int n = 0;
    for (auto _ : state)
    {
        const std::shared_ptr<Lumo::BLEPeripheral> pPeripheral = pCentral->PeripheralWithUUID(vIdentifiers[n]);
        pCentral->ProcessAdvertisement(pPeripheral, packet, -50.0);
        n = (n + 1) % kSensors;
        // The main loop delivers the queued events now and then, as it would between adverts.
        if (n == 0 && (state.iterations() & 1023) == 0)
        {
            state.PauseTiming();
            StSimulatedBLERadio::Settle();
            state.ResumeTiming();
        }
    }
    pCentral->StopScanning();
    StSimulatedBLERadio::Settle();
}
BENCHMARK(BM_ProcessAdvertisement);

// The same work bare: a linear search by identifier and a replaced time stamp in the peripheral's dictionary.
void BM_BareLookupAndDictionaryUpdate(benchmark::State& state)
{
    std::vector<std::shared_ptr<Lumo::BLEPeripheral>> vList;
    std::map<cppstring, std::unique_ptr<QBXDictionary>> metadata;
    for (int n = 0; n < kSensors; ++n)
    {
        vList.push_back(std::make_shared<Lumo::BLEPeripheralLinux>(Identifier(n), L"Sensor"));
        metadata[Identifier(n)] = std::make_unique<QBXDictionary>();
    }
    std::vector<cppstring> vIdentifiers;
    for (int n = 0; n < kSensors; ++n)
        vIdentifiers.push_back(Identifier(n));
    int n = 0;
    for (auto _ : state)
    {
        const cppstring& sWanted = vIdentifiers[n];
        const auto found = std::find_if(vList.begin(), vList.end(),
                                        [&sWanted](const auto& p) { return p->Identifier() == sWanted; });
        benchmark::DoNotOptimize(found);
        std::unique_ptr<QBXDictionary>& pDictionary = metadata[sWanted];
        pDictionary->SetPropForKey(L"atTime", new QBXValue(Lumo::BLECentral::CurrentEpochSeconds()));
        n = (n + 1) % kSensors;
    }
}
BENCHMARK(BM_BareLookupAndDictionaryUpdate);
} // namespace
