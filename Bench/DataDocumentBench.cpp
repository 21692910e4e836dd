// A data set of two columns of 1,000,000 numbers written as its document element to a file and read back
// (plain and gzip), beside fprintf("%.12g\n") of the same doubles to a file and reading them back with
// fgets and strtod, in the same run. The targets are ratios to that baseline: writing within 3x, reading
// within 4x (plain files).
#include "App/GApplicationBrain.h"
#include "Data/GColumn.h"
#include "Data/GDataSet.h"
#include "Data/GDataWorld.h"
#include "FileFormat/GFileIO.h"
#include "FileFormat/GFileRef.h"

#include "BenchFolder.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <locale>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace
{
// Cells in one column. Both columns together make 2,000,000 values, which is what an iteration
// counts as its items.
constexpr std::size_t kCells = 1000000;

// Created on first use and never deleted, so the world outlives the data set and every benchmark
// that uses it.
GDataWorld* World()
{
    static GApplicationBrain* pBrain = new GApplicationBrain();
    return pBrain->GetRequiredAccessToDataWorld();
}

std::string Folder()
{
    return BenchFolder("DataDocumentBench");
}

// Plain and gzip documents have separate names, so one never overwrites the other.
cppstring DocumentPath(bool bCompress)
{
    return cppstring(
        std::filesystem::path(Folder() + (bCompress ? "set-gzip.vavu" : "set-plain.vavu")).wstring());
}

// Values that need all twelve digits, and a time-like sequence.
const std::vector<double>& Values(int nColumn)
{
    // Index 0 is the random column and 1 the time-like one; no other index is valid. The first
    // call builds both columns, whichever one it asks for.
    static const std::vector<double> vValues[2] = {[]
                                                   {
                                                       // The fixed seed gives the same digits in every run,
                                                       // so the amount of text to write and parse stays the
                                                       // same too.
                                                       std::mt19937 random(11);
                                                       std::uniform_real_distribution<double> value(-1000.0,
                                                                                                    1000.0);
                                                       std::vector<double> v(kCells);
                                                       for (double& x : v)
                                                           x = value(random);
                                                       return v;
                                                   }(),
                                                   []
                                                   {
                                                       std::vector<double> v(kCells);
                                                       for (std::size_t i = 0; i < kCells; ++i)
                                                           v[i] = 0.02 * static_cast<double>(i);
                                                       return v;
                                                   }()};
    return vValues[nColumn];
}

// Built at the first call, cell by cell, from the same vectors that the baseline prints.
GDataSet* DataSet()
{
    static GDataSet* pSet = []
    {
        GDataSet* p = World()->AddNewDataSet(L"Run 1");
        for (int nColumn = 0; nColumn < 2; ++nColumn)
        {
            GColumn* pColumn = p->AddNewColumn(nColumn == 0 ? L"Y" : L"Time");
            pColumn->m_bAutomaticDecimal = false;
            for (double v : Values(nColumn))
                pColumn->AddValueCell(v);
        }
        return p;
    }();
    return pSet;
}

// Opens, writes and closes the whole document, and ends the process if the file can't be opened,
// since there would be nothing to measure.
void WriteDocument(bool bCompress)
{
    GFileRef ref(DocumentPath(bCompress));
    if (!ref.OSOpenFStream(std::ios_base::out | std::ios_base::binary, bCompress, kFileTypeDocument))
        std::abort();
    std::wostream* pOut = ref.GetOStream();
    // The classic locale gives a point as decimal separator and no digit grouping. With a
    // precision of 12 the numbers carry as many digits as the baseline's "%.12g".
    pOut->imbue(std::locale::classic());
    pOut->precision(12);
    DataSet()->WriteToVODEStream(pOut);
    // The close belongs to the measured work, as fclose does in the baseline.
    ref.OSCloseFStream();
}

void BM_WriteDataSetElement(benchmark::State& state)
{
    const bool bCompress = state.range(0) != 0;
    // Builds the data set now; left to the first write, its million-row columns would be counted
    // in the timing.
    DataSet();
    for (auto _ : state)
        WriteDocument(bCompress);
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * 2 * kCells));
    state.SetLabel(bCompress ? "gzip" : "plain");
}

void BM_ReadDataSetElement(benchmark::State& state)
{
    const bool bCompress = state.range(0) != 0;
    // The file to be read is written afresh before the loop, so this benchmark doesn't depend on
    // the writing one having run.
    WriteDocument(bCompress);
    GDataWorld* pWorld = World();
    for (auto _ : state)
    {
        GFileRef ref(DocumentPath(bCompress));
        if (!ref.OSOpenFStream(std::ios_base::in | std::ios_base::binary, false, kFileTypeDocument))
            std::abort();
        GFileIO reader(ref.GetIStream(), 0, L"");
        // The reader takes the opening tag here, and ReadFromFile carries on after it, so the
        // order of the two calls matters.
        if (reader.GetNextTag() != kTagDataSet)
            std::abort();
        // A new data set for each pass, released at the end of the iteration, so its destruction
        // is timed as well.
        auto pSet = std::make_unique<GDataSet>(pWorld);
        pSet->ReadFromFile(reader);
        ref.OSCloseFStream();
        // The second column is the last one written, so a full count there shows that the reading
        // got to the end.
        const GColumn* pColumn = pSet->GetColumnByIndex(1);
        if (pColumn == nullptr || pColumn->GetNumCells() != kCells)
            state.SkipWithError("cells lost");
        benchmark::DoNotOptimize(pSet.get());
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * 2 * kCells));
    state.SetLabel(bCompress ? "gzip" : "plain");
}

std::string BaselinePath()
{
    return Folder() + "baseline.txt";
}

// Prints one value a line, the first column and then the second, into a single file of 2,000,000
// lines.
void WriteBaseline()
{
    FILE* pFile = std::fopen(BaselinePath().c_str(), "w");
    if (pFile == nullptr)
        std::abort();
    for (int nColumn = 0; nColumn < 2; ++nColumn)
    {
        for (double v : Values(nColumn))
            std::fprintf(pFile, "%.12g\n", v);
    }
    std::fclose(pFile);
}

void BM_WriteFprintf(benchmark::State& state)
{
    // Both columns are generated before timing starts.
    Values(0);
    Values(1);
    for (auto _ : state)
        WriteBaseline();
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * 2 * kCells));
}

void BM_ReadFgetsStrtod(benchmark::State& state)
{
    WriteBaseline();
    std::vector<double> vValues;
    // Reserved once, and clear() keeps the storage, so the growth of the vector is not part of the
    // reading time.
    vValues.reserve(2 * kCells);
    for (auto _ : state)
    {
        vValues.clear();
        FILE* pFile = std::fopen(BaselinePath().c_str(), "r");
        if (pFile == nullptr)
            std::abort();
        // Room for any "%.12g" line, so each fgets call takes one whole number: "-123.456789012"
        // with its newline is 15 characters. strtod stops at the newline.
        char line[64];
        while (std::fgets(line, sizeof(line), pFile) != nullptr)
            vValues.push_back(std::strtod(line, nullptr));
        std::fclose(pFile);
        if (vValues.size() != 2 * kCells)
            state.SkipWithError("values lost");
        benchmark::DoNotOptimize(vValues.data());
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * 2 * kCells));
}
} // namespace

// Argument 0 is the plain file and 1 the gzip one. The baselines are plain text, so the ratios are
// to be taken from argument 0.
BENCHMARK(BM_WriteDataSetElement)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteFprintf)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadDataSetElement)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadFgetsStrtod)->Unit(benchmark::kMillisecond);
