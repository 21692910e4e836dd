// A data set of two columns of 1,000,000 numbers exported to files as text and as CSV, beside fprintf of
// the same doubles in the same layout ("%.12g" with a tab or comma and CR LF); and the valid points of a
// 1,000,000-row trace, beside a plain loop copying the pairs, with the closest-point search on the sorted
// x column. Targets: exports and valid points within 3x of their baselines.
#include "App/GApplicationBrain.h"
#include "Base/GQBXStream.h"
#include "Data/GColumn.h"
#include "Data/GDataSet.h"
#include "Data/GDataWorld.h"

#include "BenchFolder.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace
{
// Rows in each column. The export benchmarks count both cells of a row as items, the point
// benchmarks one item a row, so their item rates are not on the same scale.
constexpr std::size_t kCells = 1000000;

// Made on first use and kept until the process ends.
GDataWorld* World()
{
    static GApplicationBrain* pBrain = new GApplicationBrain();
    return pBrain->GetRequiredAccessToDataWorld();
}

// Values that need all twelve digits, and a rising time-like sequence.
const std::vector<double>& Values(int nColumn)
{
    // Index 0 is the rising column, from 0 to 19999.98, and index 1 the random one. The order
    // matters: column 0 is the x of the trace, and the closest-point search needs it sorted. The
    // first call fills both.
    static const std::vector<double> vValues[2] = {[]
                                                   {
                                                       std::vector<double> v(kCells);
                                                       for (std::size_t i = 0; i < kCells; ++i)
                                                           v[i] = 0.02 * static_cast<double>(i);
                                                       return v;
                                                   }(),
                                                   []
                                                   {
                                                       // A fixed seed, so that each run exports the same
                                                       // digits.
                                                       std::mt19937 random(11);
                                                       std::uniform_real_distribution<double> value(-1000.0,
                                                                                                    1000.0);
                                                       std::vector<double> v(kCells);
                                                       for (double& x : v)
                                                           x = value(random);
                                                       return v;
                                                   }()};
    return vValues[nColumn];
}

// Built once and shared. Its columns stand in the order of Values(), so column index 0 is Time
// here as in the baselines.
GDataSet* DataSet()
{
    static GDataSet* pSet = []
    {
        GDataSet* p = World()->AddNewDataSet(L"Run 1");
        for (int nColumn = 0; nColumn < 2; ++nColumn)
        {
            GColumn* pColumn = p->AddNewColumn(nColumn == 0 ? L"Time" : L"Y");
            for (double v : Values(nColumn))
                pColumn->AddValueCell(v);
        }
        return p;
    }();
    return pSet;
}

// All files go into this benchmark's own folder; an iteration writes to the same name as the one
// before it.
std::string PathOf(const char* pName)
{
    return BenchFolder("DataExportBench") + pName;
}

void BM_TextExport(benchmark::State& state)
{
    // Asking for the ID also builds the data set, ahead of the timed loop.
    const std::vector<uint64_t> vSets{DataSet()->GetID()};
    const bool bCSV = state.range(0) != 0;
    const std::string sPath = PathOf(bCSV ? "export.csv" : "export.txt");
    for (auto _ : state)
    {
        // A new stream for each iteration, so opening and closing are timed, as they are for the
        // baseline's FILE.
        GQBXStream out;
        if (!out.rdbuf()->open(sPath.c_str(), std::ios_base::out))
            std::abort();
        const bool bWritten =
            bCSV ? World()->CSVExportDataSets(&out, &vSets) : World()->TextExportDataSets(&out, &vSets);
        // The close is checked as well as the export, since buffered text may reach the file only
        // then and a failure to write it would show only there.
        if (!bWritten || out.rdbuf()->close() != 0)
            state.SkipWithError("export failed");
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * 2 * kCells));
    state.SetLabel(bCSV ? "CSV" : "text");
}

// The same rows by hand, one fprintf call for two numbers. Row 50 starts with 1, then the tab or
// comma, then the random value.
void BM_ExportFprintf(benchmark::State& state)
{
    const bool bCSV = state.range(0) != 0;
    const std::vector<double>& vX = Values(0);
    const std::vector<double>& vY = Values(1);
    const std::string sPath = PathOf("baseline.txt");
    for (auto _ : state)
    {
        FILE* pFile = std::fopen(sPath.c_str(), "w");
        if (pFile == nullptr)
            std::abort();
        // The CR is written out in the format because "w" adds none on this platform.
        const char* pFormat = bCSV ? "%.12g,%.12g\r\n" : "%.12g\t%.12g\r\n";
        for (std::size_t i = 0; i < kCells; ++i)
            std::fprintf(pFile, pFormat, vX[i], vY[i]);
        std::fclose(pFile);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * 2 * kCells));
    state.SetLabel(bCSV ? "CSV" : "text");
}

void BM_GetValidPoints(benchmark::State& state)
{
    const GDataSet* pSet = DataSet();
    // The IDs are looked up once, outside the loop, so that only the gathering of points is timed.
    const uint64_t nX = pSet->GetColumnByIndex(0)->GetID();
    const uint64_t nY = pSet->GetColumnByIndex(1)->GetID();
    for (auto _ : state)
    {
        const std::vector<SRealPoint> vPoints = World()->GetValidPoints(nX, nY);
        // Every row has a number in both columns, so each one must come back as a point.
        if (vPoints.size() != kCells)
            state.SkipWithError("points lost");
        benchmark::DoNotOptimize(vPoints.data());
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kCells));
}

void BM_CopyPairs(benchmark::State& state)
{
    const std::vector<double>& vX = Values(0);
    const std::vector<double>& vY = Values(1);
    for (auto _ : state)
    {
        // The vector starts empty and reserves nothing, so its reallocations are part of the
        // baseline's time.
        std::vector<SRealPoint> vPoints;
        for (std::size_t i = 0; i < kCells; ++i)
            vPoints.push_back(SRealPoint{vX[i], vY[i]});
        benchmark::DoNotOptimize(vPoints.data());
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kCells));
}

// Searches for one x value in each iteration, over a trace given as the x column's ID and then the
// y column's.
void BM_GetClosestDataPoint(benchmark::State& state)
{
    const GDataSet* pSet = DataSet();
    const SStdIDPair trace{pSet->GetColumnByIndex(0)->GetID(), pSet->GetColumnByIndex(1)->GetID()};
    std::mt19937 random(5);
    // The targets spread over the whole column, 0 to 20000, so no part of it is favoured, and the
    // fixed seed repeats the same sequence. Drawing a target is timed along with the search.
    std::uniform_real_distribution<double> target(0.0, 0.02 * static_cast<double>(kCells));
    for (auto _ : state)
    {
        uint64_t nRow = 0;
        if (!World()->GetClosestDataPoint(&trace, target(random), nullptr, &nRow, 0, false))
            state.SkipWithError("no point");
        benchmark::DoNotOptimize(nRow);
    }
}
} // namespace

// Argument 0 is text and 1 is CSV, for the export and its baseline alike, so rows with equal
// arguments are the ones to compare.
BENCHMARK(BM_TextExport)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportFprintf)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GetValidPoints)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CopyPairs)->Unit(benchmark::kMillisecond);
// In microseconds, because an iteration is a single search and not a pass over a million rows.
BENCHMARK(BM_GetClosestDataPoint)->Unit(benchmark::kMicrosecond);
