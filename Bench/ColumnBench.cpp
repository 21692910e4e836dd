// A data column of 1,000,000 cells: appending values, formatting every cell, ordering the rows of a
// data set of one and of three columns by a key column and rescanning the extremes, each beside the same
// work on a plain vector of doubles in the same run. The targets are ratios to those baselines.
#include "App/GApplicationBrain.h"
#include "Data/GColumn.h"
#include "Data/GDataSet.h"
#include "Data/GDataWorld.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <memory>
#include <random>
#include <vector>

namespace
{
constexpr std::size_t kCells = 1000000;

// The application object that formatting needs, made once for the run.
void EnsureApplication()
{
    static GApplicationBrain* pBrain = new GApplicationBrain();
    (void)pBrain;
}

// Values whose places settle at nine at once, or whole numbers.
std::vector<double> Values(bool bWhole)
{
    std::vector<double> vValues(kCells);
    for (std::size_t i = 0; i < kCells; ++i)
        vValues[i] = bWhole ? static_cast<double>(i) : 1.0 / 3.0 + 0.001 * static_cast<double>(i);
    return vValues;
}

// Shuffled values with 1% blank rows.
std::vector<double> ShuffledWithBlankRows()
{
    std::mt19937 random(7);
    std::uniform_real_distribution<double> value(-1000.0, 1000.0);
    std::vector<double> vValues(kCells);
    for (double& v : vValues)
        v = random() % 100 == 0 ? std::numeric_limits<double>::quiet_NaN() : value(random);
    return vValues;
}

std::unique_ptr<GColumn> ColumnOf(const std::vector<double>& vValues)
{
    auto pColumn = std::make_unique<GColumn>(nullptr);
    for (double v : vValues)
    {
        if (std::isnan(v))
            pColumn->AddEmptyCell();
        else
            pColumn->AddValueCell(v);
    }
    return pColumn;
}

// The column and the vector keep their storage from one pass to the next, as a column does when a
// collection is repeated, so that both measure the appending and not the system's page faults.
void AddValueCells(benchmark::State& state, bool bWhole)
{
    EnsureApplication();
    const std::vector<double> vValues = Values(bWhole);
    GColumn column(nullptr);
    for (auto _ : state)
    {
        state.PauseTiming();
        column.DeleteCells(0, GColumn::kEndOfColumn);
        state.ResumeTiming();
        for (double v : vValues)
            column.AddValueCell(v);
        benchmark::DoNotOptimize(column.GetNumCells());
    }
    state.counters["places"] = column.GetPrecision();
    state.SetItemsProcessed(state.iterations() * kCells);
}

void PushBackDoubles(benchmark::State& state, bool bWhole)
{
    const std::vector<double> vValues = Values(bWhole);
    std::vector<double> vCopy;
    for (auto _ : state)
    {
        state.PauseTiming();
        vCopy.clear();
        state.ResumeTiming();
        for (double v : vValues)
            vCopy.push_back(v);
        benchmark::DoNotOptimize(vCopy.data());
    }
    state.SetItemsProcessed(state.iterations() * kCells);
}

// A new column each time: its storage grows from nothing, as in a first collection.
void BM_AddValueCell_NewColumn(benchmark::State& state)
{
    EnsureApplication();
    const std::vector<double> vValues = Values(false);
    for (auto _ : state)
    {
        auto pColumn = std::make_unique<GColumn>(nullptr);
        for (double v : vValues)
            pColumn->AddValueCell(v);
        benchmark::DoNotOptimize(pColumn->GetNumCells());
        state.PauseTiming();
        pColumn.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kCells);
}

void BM_PushBack_NewVector(benchmark::State& state)
{
    const std::vector<double> vValues = Values(false);
    for (auto _ : state)
    {
        auto pVector = std::make_unique<std::vector<double>>();
        for (double v : vValues)
            pVector->push_back(v);
        benchmark::DoNotOptimize(pVector->data());
        state.PauseTiming();
        pVector.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kCells);
}

void BM_AddValueCell_PlacesAtNine(benchmark::State& state)
{
    AddValueCells(state, false);
}

void BM_PushBack_PlacesAtNine(benchmark::State& state)
{
    PushBackDoubles(state, false);
}

void BM_AddValueCell_WholeNumbers(benchmark::State& state)
{
    AddValueCells(state, true);
}

void BM_PushBack_WholeNumbers(benchmark::State& state)
{
    PushBackDoubles(state, true);
}

void BM_GetCellAsText_Fixed3(benchmark::State& state)
{
    EnsureApplication();
    const std::vector<double> vValues = Values(false);
    auto pColumn = std::make_unique<GColumn>(nullptr);
    pColumn->m_bAutomaticDecimal = false;
    pColumn->SetPrecision(3);
    for (double v : vValues)
        pColumn->AddValueCell(v);
    for (auto _ : state)
    {
        std::size_t nCharacters = 0;
        for (std::size_t i = 0; i < kCells; ++i)
            nCharacters += pColumn->GetCellAsText(i).size();
        benchmark::DoNotOptimize(nCharacters);
    }
    state.SetItemsProcessed(state.iterations() * kCells);
}

void BM_Snprintf_Fixed3(benchmark::State& state)
{
    const std::vector<double> vValues = Values(false);
    for (auto _ : state)
    {
        std::size_t nCharacters = 0;
        char buffer[64];
        for (double v : vValues)
            nCharacters += static_cast<std::size_t>(std::snprintf(buffer, sizeof(buffer), "%.3f", v));
        benchmark::DoNotOptimize(nCharacters);
    }
    state.SetItemsProcessed(state.iterations() * kCells);
}

// Restores the columns' cells outside the timing.
void RestoreCells(const std::vector<GColumn*>& vColumns, const std::vector<std::vector<GCell>>& vPristine)
{
    for (std::size_t c = 0; c < vColumns.size(); ++c)
    {
        vColumns[c]->DeleteCells(0, GColumn::kEndOfColumn);
        for (const GCell& cell : vPristine[c])
            vColumns[c]->AddCell(cell);
    }
}

// A data set of that many columns of shuffled values with blank rows, sorted by its first column.
void SortDataSet(benchmark::State& state, std::size_t nColumns)
{
    EnsureApplication();
    GDataSet* pSet = GetAppBrain()->GetRequiredAccessToDataWorld()->AddNewDataSet(L"Bench");
    std::vector<GColumn*> vColumns;
    std::vector<std::vector<GCell>> vPristine;
    std::vector<uint64_t> vIDs;
    for (std::size_t c = 0; c < nColumns; ++c)
    {
        GColumn* pColumn = pSet->AddNewColumn(ColumnOf(ShuffledWithBlankRows()).release(), false);
        vColumns.push_back(pColumn);
        vPristine.push_back(pColumn->GetCellVector());
        vIDs.push_back(pColumn->GetID());
    }
    for (auto _ : state)
    {
        state.PauseTiming();
        RestoreCells(vColumns, vPristine);
        state.ResumeTiming();
        pSet->Sort(vIDs.front(), vIDs, true);
        benchmark::DoNotOptimize(vColumns.front()->GetNumCells());
    }
    GetAppBrain()->GetRequiredAccessToDataWorld()->DestroyDataWorld();
    state.SetItemsProcessed(state.iterations() * kCells);
}

void BM_SortRowsByKeyColumn(benchmark::State& state)
{
    SortDataSet(state, 1);
}

void BM_DataSetSort_ThreeColumns(benchmark::State& state)
{
    SortDataSet(state, 3);
}

void BM_SortDoubles(benchmark::State& state)
{
    const std::vector<double> vPristine = ShuffledWithBlankRows();
    std::vector<double> vValues;
    for (auto _ : state)
    {
        state.PauseTiming();
        vValues = vPristine;
        state.ResumeTiming();
        // NaN last, so that the baseline sorts what the column sorts.
        std::sort(vValues.begin(), vValues.end(),
                  [](double a, double b) { return !std::isnan(a) && (std::isnan(b) || a < b); });
        benchmark::DoNotOptimize(vValues.data());
    }
    state.SetItemsProcessed(state.iterations() * kCells);
}

void BM_ValidMinMax_AfterInvalidate(benchmark::State& state)
{
    EnsureApplication();
    auto pColumn = ColumnOf(ShuffledWithBlankRows());
    for (auto _ : state)
    {
        pColumn->InvalidateCachedValues();
        double fMin = 0;
        double fMax = 0;
        pColumn->GetValidMin(&fMin, nullptr, false);
        pColumn->GetValidMax(&fMax, nullptr, false);
        benchmark::DoNotOptimize(fMin + fMax);
    }
    state.SetItemsProcessed(state.iterations() * kCells);
}

void BM_ValidMinMax_Cached(benchmark::State& state)
{
    EnsureApplication();
    auto pColumn = ColumnOf(ShuffledWithBlankRows());
    for (auto _ : state)
    {
        double fMin = 0;
        double fMax = 0;
        pColumn->GetValidMin(&fMin, nullptr, false);
        pColumn->GetValidMax(&fMax, nullptr, false);
        benchmark::DoNotOptimize(fMin + fMax);
    }
}

void BM_MinMaxElement(benchmark::State& state)
{
    std::vector<double> vValues = ShuffledWithBlankRows();
    // The baseline's values are all valid, as minmax_element has no notion of a blank row.
    for (double& v : vValues)
        v = std::isnan(v) ? 0.0 : v;
    for (auto _ : state)
    {
        const auto [itMin, itMax] = std::minmax_element(vValues.begin(), vValues.end());
        benchmark::DoNotOptimize(*itMin + *itMax);
    }
    state.SetItemsProcessed(state.iterations() * kCells);
}
} // namespace

BENCHMARK(BM_AddValueCell_PlacesAtNine)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PushBack_PlacesAtNine)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AddValueCell_WholeNumbers)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PushBack_WholeNumbers)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AddValueCell_NewColumn)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PushBack_NewVector)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GetCellAsText_Fixed3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Snprintf_Fixed3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortRowsByKeyColumn)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DataSetSort_ThreeColumns)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortDoubles)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ValidMinMax_AfterInvalidate)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MinMaxElement)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ValidMinMax_Cached)->Unit(benchmark::kNanosecond);
