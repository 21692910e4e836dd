// Calibrating 10^6 raw readings, each case beside a plain loop of the same arithmetic: a linear calibration
// (the readings as one block, and one reading at a time), a Steinhart-Hart thermistor, a linear
// calibration followed by the shipped Celsius-to-Fahrenheit conversion evaluated as a function of x, and a
// sensor's whole road (calibration, conversion, zero at collection) with and without the conversion, one
// reading at a time and as one block. The shipped sensor catalogue's load is timed too.
#include "App/GApplicationBrain.h"
#include "Data/GDataWorld.h"
#include "Formula/GTreeNode.h"
#include "Sensors/GUnitConversions.h"
#include "Sensors/ZIDIDataCalibration.h"
#include "Sensors/ZIDISensor.h"
#include "Sensors/ZIDISensorMap.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace
{
constexpr std::size_t kReadings = 1000000;
constexpr double kK0 = 0.25;
constexpr double kK1 = 12.5;
constexpr double kOffset = 0.125;
// A 10 kilohm thermistor's coefficients on the 15 kilohm, 5 V divider.
constexpr double kA = 1.12924e-3;
constexpr double kB = 2.34108e-4;
constexpr double kC = 0.87755e-7;
constexpr double kDividerResistance = 15000.0;
constexpr double kSupplyVoltage = 5.0;

// Voltages strictly inside 0 to 5 V.
const std::vector<double>& Readings()
{
    static const std::vector<double> vReadings = []
    {
        std::vector<double> v(kReadings);
        for (std::size_t i = 0; i < kReadings; ++i)
            v[i] = 0.5 + 4.0 * static_cast<double>((i * 7919) % kReadings) / kReadings;
        return v;
    }();
    return vReadings;
}

std::unique_ptr<ZIDIDataCalibration> MakeCalibration(EEquationType eType, std::vector<double> vCoefficients,
                                                     const wchar_t* pUnits)
{
    ZUZECalibrationRecord record;
    record.EquationType = eType;
    record.Coefficients = std::move(vCoefficients);
    record.Units = pUnits;
    return std::unique_ptr<ZIDIDataCalibration>(ZIDIDataCalibration::CreateCalibration(record, nullptr));
}

// The application object and data world the parser needs, and the shipped conversions, made once.
const GTreeNode* CelsiusToFahrenheit()
{
    static const std::shared_ptr<GTreeNode> pTree = []() -> std::shared_ptr<GTreeNode>
    {
        auto* pBrain = new GApplicationBrain();
        pBrain->m_pDataWorld = new GDataWorld(pBrain);
        GUnitConversions::Initialize();
        for (const SUnitConversionFamily& family : GUnitConversions::gvUnitConversions)
        {
            for (const SUnitConversion& conversion : family.m_vConversions)
            {
                if (conversion.m_sFrom == L"°C" && conversion.m_sTo == L"°F")
                    return conversion.m_pTree;
            }
        }
        return nullptr;
    }();
    return pTree.get();
}

template <typename Step> void RunOverReadings(benchmark::State& state, Step step)
{
    const std::vector<double>& vReadings = Readings();
    std::vector<double> vOut(kReadings);
    for (auto _ : state)
    {
        for (std::size_t i = 0; i < kReadings; ++i)
            vOut[i] = step(vReadings[i]);
        benchmark::DoNotOptimize(vOut.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kReadings));
}

// The readings as one block, as a source delivers them.
void Linear(benchmark::State& state)
{
    const auto pCalibration = MakeCalibration(kEquationLinear, {kK0, kK1}, L"V");
    const bool bReverse = state.range(0) != 0;
    const std::vector<double>& vReadings = Readings();
    std::vector<double> vOut(kReadings);
    for (auto _ : state)
    {
        pCalibration->CalibrateReadings(vReadings.data(), vOut.data(), kReadings, bReverse, kOffset);
        benchmark::DoNotOptimize(vOut.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kReadings));
}

void LinearOneReadingAtATime(benchmark::State& state)
{
    const auto pCalibration = MakeCalibration(kEquationLinear, {kK0, kK1}, L"V");
    const bool bReverse = state.range(0) != 0;
    RunOverReadings(state, [&](double x) { return pCalibration->CalibrateData(x, bReverse, kOffset); });
}

void LinearPlainLoop(benchmark::State& state)
{
    const bool bReverse = state.range(0) != 0;
    RunOverReadings(state,
                    [&](double x)
                    {
                        if (!std::isfinite(x))
                            return x;
                        const double y = kK0 + kK1 * x + kOffset;
                        return bReverse ? -y : y;
                    });
}

// An equation type without an equation: the cost of the call alone, for reading the others against.
void PassThrough(benchmark::State& state)
{
    const auto pCalibration = MakeCalibration(kEquationNone, {}, L"V");
    RunOverReadings(state, [&](double x) { return pCalibration->CalibrateData(x, false, kOffset); });
}

void SteinhartHart(benchmark::State& state)
{
    const auto pCalibration = MakeCalibration(kEquationSteinhartHart, {kA, kB, kC}, L"C");
    RunOverReadings(state, [&](double x) { return pCalibration->CalibrateData(x, false, 0.0); });
}

void SteinhartHartPlainLoop(benchmark::State& state)
{
    RunOverReadings(state,
                    [](double x)
                    {
                        if (!(x > 0.0 && x < kSupplyVoltage))
                            return std::nan("");
                        const double L =
                            std::log(std::max(x * kDividerResistance / (kSupplyVoltage - x), 1.1e-99));
                        return 1.0 / (kA + kB * L + kC * L * L * L) - 273.15;
                    });
}

void LinearThenCelsiusToFahrenheit(benchmark::State& state)
{
    const GTreeNode* pTree = CelsiusToFahrenheit();
    if (pTree == nullptr)
    {
        state.SkipWithError("the Celsius-to-Fahrenheit conversion did not load");
        return;
    }
    const auto pCalibration = MakeCalibration(kEquationLinear, {kK0, kK1}, L"C");
    const std::vector<double> vParameters;
    RunOverReadings(state,
                    [&](double x)
                    {
                        double y = pCalibration->CalibrateData(x, false, kOffset);
                        GTreeNode::EvaluateTreeAtX(pTree, y, vParameters, &y);
                        return y;
                    });
}

void LinearThenCelsiusToFahrenheitPlainLoop(benchmark::State& state)
{
    RunOverReadings(state,
                    [](double x)
                    {
                        const double y = kK0 + kK1 * x + kOffset;
                        return y * 9.0 / 5.0 + 32.0;
                    });
}
// A sensor whose calibration is linear in degrees Celsius, showing Fahrenheit when asked, zeroed at the
// first reading of every pass as a collection start does.
std::unique_ptr<ZIDISensor> MakeCelsiusSensor(bool bFahrenheit)
{
    CelsiusToFahrenheit();
    ZUZESensorRecord record;
    record.IDName = L"BENCH";
    record.ZeroAtCollection = true;
    ZUZECalibrationRecord cal;
    cal.IDName = L"C";
    cal.Units = L"C";
    cal.PrettyUnits = L"°C";
    cal.EquationType = kEquationLinear;
    cal.Coefficients = {kK0, kK1};
    record.Calibrations = {cal};
    for (const SUnitConversionFamily& family : GUnitConversions::gvUnitConversions)
    {
        if (family.m_sName == L"Temperature")
            record.UnitConversions = family.m_vConversions;
    }
    auto pSensor = std::make_unique<ZIDISensor>(record, 0, 1, cal);
    if (bFahrenheit)
        pSensor->SwitchDisplayedUnits(L"°F");
    return pSensor;
}

// A sensor's road over the readings, zeroed at the first reading of each pass; the road takes the sensor,
// the readings and the place for the values.
template <typename Road> void RunSensorRoad(benchmark::State& state, Road road)
{
    const bool bFahrenheit = state.range(0) != 0;
    const std::unique_ptr<ZIDISensor> pSensor = MakeCelsiusSensor(bFahrenheit);
    if (bFahrenheit && pSensor->GetDisplayedUnits() != L"°F")
    {
        state.SkipWithError("the Celsius-to-Fahrenheit conversion did not load");
        return;
    }
    const std::vector<double>& vReadings = Readings();
    std::vector<double> vOut(kReadings);
    for (auto _ : state)
    {
        pSensor->SetZeroAtNextReading(true);
        road(*pSensor, vReadings, vOut);
        benchmark::DoNotOptimize(vOut.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kReadings));
}

void SensorRoad(benchmark::State& state)
{
    RunSensorRoad(state,
                  [](ZIDISensor& sensor, const std::vector<double>& vReadings, std::vector<double>& vOut)
                  {
                      for (std::size_t i = 0; i < kReadings; ++i)
                          vOut[i] = sensor.CalibrateData(vReadings[i]);
                  });
}

// The same road as a source takes it: the block of readings in one call.
void SensorRoadBlock(benchmark::State& state)
{
    RunSensorRoad(state,
                  [](ZIDISensor& sensor, const std::vector<double>& vReadings, std::vector<double>& vOut)
                  { sensor.CalibrateData(vReadings.data(), vOut.data(), kReadings); });
}

void SensorRoadPlainLoop(benchmark::State& state)
{
    const bool bFahrenheit = state.range(0) != 0;
    const std::vector<double>& vReadings = Readings();
    std::vector<double> vOut(kReadings);
    for (auto _ : state)
    {
        bool bZero = true;
        double fZero = 0.0;
        for (std::size_t i = 0; i < kReadings; ++i)
        {
            const double x = vReadings[i];
            if (!std::isfinite(x))
            {
                vOut[i] = x;
                continue;
            }
            double y = kK0 + kK1 * x;
            if (bFahrenheit)
                y = y * 9.0 / 5.0 + 32.0;
            if (bZero)
            {
                fZero = -y;
                bZero = false;
            }
            vOut[i] = y + fZero;
        }
        benchmark::DoNotOptimize(vOut.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kReadings));
}

// The shipped catalogue and its unit conversions, read as start-up reads them.
void CatalogueLoad(benchmark::State& state)
{
    CelsiusToFahrenheit();
    std::size_t nSensors = 0;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(ZIDISensorMap::InitMap());
        state.PauseTiming();
        nSensors = ZIDISensorMap::zIDISensorRecordList.size();
        ZIDISensorMap::FreeMap();
        state.ResumeTiming();
    }
    state.counters["sensors"] = static_cast<double>(nSensors);
}
} // namespace

BENCHMARK(Linear)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(LinearOneReadingAtATime)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(LinearPlainLoop)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(PassThrough)->Unit(benchmark::kMillisecond);
BENCHMARK(SteinhartHart)->Unit(benchmark::kMillisecond);
BENCHMARK(SteinhartHartPlainLoop)->Unit(benchmark::kMillisecond);
BENCHMARK(LinearThenCelsiusToFahrenheit)->Unit(benchmark::kMillisecond);
BENCHMARK(LinearThenCelsiusToFahrenheitPlainLoop)->Unit(benchmark::kMillisecond);
BENCHMARK(SensorRoad)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(SensorRoadBlock)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(SensorRoadPlainLoop)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(CatalogueLoad)->Unit(benchmark::kMillisecond);
