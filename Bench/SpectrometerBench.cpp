// Moving full spectra into the shared wavelength column: two 3648-pixel spectrometers whose pixels
// interleave, each spectrum through the source's RUDProcessCollectedData. Steady state (every row exists,
// only values are written) and first spectra (every row made) beside std::merge of the same wavelength
// arrays plus a plain loop writing the values into a vector.
#include "Acquisition/ZIDIBrain.h"
#include "App/GApplicationBrain.h"
#include "BenchFolder.h"
#include "Collection/GSourceServer.h"
#include "Collection/ZIDICollectHandler.h"
#include "Data/GColumn.h"
#include "Data/GDataSet.h"
#include "Objects/GMessenger.h"
#include "Sensors/ZIDICommon.h"
#include "Sensors/ZIDISensor.h"
#include "Spectrometers/ZIDISpectrometerSource.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{
constexpr std::size_t kPixels = 3648;

GApplicationBrain* Brain()
{
    static GApplicationBrain* pBrain = []
    {
        UseBenchFolders("SpectrometerBench");
        return new GApplicationBrain();
    }();
    return pBrain;
}

// The two spectrometers' wavelengths: 200 to 1100 nm, the second's halfway between the first's.
std::vector<double> Wavelengths(bool bSecond)
{
    std::vector<double> v(kPixels);
    for (std::size_t i = 0; i < kPixels; ++i)
        v[i] = 200.0 + 0.25 * static_cast<double>(i) + (bSecond ? 0.125 : 0.0);
    return v;
}

std::vector<double> Values(bool bSecond)
{
    std::vector<double> v(kPixels);
    for (std::size_t i = 0; i < kPixels; ++i)
        v[i] = (bSecond ? 0.5 : 0.25) + 1e-4 * static_cast<double>(i);
    return v;
}

// Two offline spectrometers in full-spectrum mode, each with its sensor, and the latest data set's
// wavelength column; the full range kept from each spectrum.
class StTwoSpectrometers
{
public:
    StTwoSpectrometers()
    {
        (void)Brain();
        ZIDIBrain* pManager = DevUZABrain(true);
        pManager->GetCollectionRecord(true)->m_eUserCollectMode = kUserCollectModeFullSpectrum;
        ZIDIBrain::FindOrCreateLatestDataSet();
        auto* pServer = dynamic_cast<GSourceServer*>(GStdObject::GetStdObjectPtr(kStdObjectTypeSourceServer));
        for (int s = 0; s < 2; ++s)
        {
            auto* pSource = new ZIDISpectrometerSource(pServer);
            pServer->AddNewSource(pSource);
            pSource->RUDCreateCollectHandler();
            pSource->m_dWavelengthMin = 0;
            pSource->m_dWavelengthMax = 2000;
            pManager->ConnectSensorToChannel(pSource->GetID(), 1,
                                             ZIDICommon::k_sSpectrometerAbsFullSpectrumIDName, 0, false);
            m_vSources.push_back(pSource);
        }
        pManager->HandlePrimaryColumns(true, false);
        for (ZIDISpectrometerSource* pSource : m_vSources)
            pSource->RUDGetFirstCollectHandlerPtr()->MakeSharedData();
    }
    ~StTwoSpectrometers()
    {
        ZIDIBrain* pManager = DevUZABrain(true);
        pManager->ClearSensors();
        GStdObject* pServer = GStdObject::GetStdObjectPtr(kStdObjectTypeSourceServer);
        for (ZIDISpectrometerSource* pSource : m_vSources)
            GStdObject::DeleteObject(pServer, pSource->GetID());
        pManager->ClearLatestDataSet(false);
        GMessenger::ClearPendingMessages();
    }
    // One spectrum of each, as their workers leave them, moved into the columns.
    void Deliver()
    {
        for (std::size_t s = 0; s < m_vSources.size(); ++s)
        {
            ZIDICollectHandler* pHandler = m_vSources[s]->RUDGetFirstCollectHandlerPtr();
            pHandler->LockSharedData(100);
            pHandler->SharedData()[0].m_vValues = m_vWavelengths[s];
            pHandler->SharedData()[1].m_vValues = m_vValues[s];
            pHandler->UnlockSharedData();
            m_vSources[s]->RUDProcessCollectedData();
        }
    }
    // The shared column and the value columns emptied, so that the next spectra make every row.
    void Empty()
    {
        GDataSet* pLatest = ZIDIBrain::GetLatestDataSetPtr();
        pLatest->GetColumn(pLatest->GetWavelengthColumnID())->DeleteAllCells(false);
        for (ZIDISpectrometerSource* pSource : m_vSources)
            pLatest->GetColumn(pSource->GetSpectrometerSensor()->GetSensorColumnIDs().front())
                ->DeleteAllCells(false);
    }
    std::size_t Rows() const
    {
        GDataSet* pLatest = ZIDIBrain::GetLatestDataSetPtr();
        return pLatest->GetColumn(pLatest->GetWavelengthColumnID())->GetNumCells();
    }

private:
    std::vector<ZIDISpectrometerSource*> m_vSources;
    std::vector<std::vector<double>> m_vWavelengths{Wavelengths(false), Wavelengths(true)};
    std::vector<std::vector<double>> m_vValues{Values(false), Values(true)};
};

void BM_MergeSteadyState(benchmark::State& state)
{
    StTwoSpectrometers setup;
    setup.Deliver();
    setup.Deliver();
    for (auto _ : state)
        setup.Deliver();
    state.counters["rows"] = static_cast<double>(setup.Rows());
}

void BM_MergeFirstSpectrum(benchmark::State& state)
{
    StTwoSpectrometers setup;
    for (auto _ : state)
    {
        state.PauseTiming();
        setup.Empty();
        state.ResumeTiming();
        setup.Deliver();
    }
    state.counters["rows"] = static_cast<double>(setup.Rows());
}

// The baseline: the union of the two wavelength arrays by std::merge, then each spectrometer's values
// written at their rows by a plain loop.
void BM_StdMergeAndPlainWrite(benchmark::State& state)
{
    const std::vector<double> vA = Wavelengths(false);
    const std::vector<double> vB = Wavelengths(true);
    const std::vector<double> vValuesA = Values(false);
    const std::vector<double> vValuesB = Values(true);
    std::vector<double> vMerged(2 * kPixels);
    std::vector<double> vColumnA(2 * kPixels);
    std::vector<double> vColumnB(2 * kPixels);
    for (auto _ : state)
    {
        std::merge(vA.begin(), vA.end(), vB.begin(), vB.end(), vMerged.begin());
        for (std::size_t i = 0; i < kPixels; ++i)
        {
            vColumnA[2 * i] = vValuesA[i];
            vColumnB[2 * i + 1] = vValuesB[i];
        }
        benchmark::DoNotOptimize(vMerged.data());
        benchmark::DoNotOptimize(vColumnA.data());
        benchmark::DoNotOptimize(vColumnB.data());
        benchmark::ClobberMemory();
    }
}
} // namespace

BENCHMARK(BM_MergeSteadyState)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MergeFirstSpectrum)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StdMergeAndPlainWrite)->Unit(benchmark::kMicrosecond);
