// The auto-save's column snapshot of two columns of 1,000,000 numbers, written and read back, beside one
// fwrite and one fread of the same number of bytes in the same run. The targets are ratios to that
// baseline: writing and reading each within 3x.
#include "App/GApplicationBrain.h"
#include "Data/GColumn.h"
#include "Data/GDataSet.h"
#include "Data/GDataWorld.h"

#include "BenchFolder.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{
// Times the data world writing its columns to a file and reading them back, next to a bare fwrite
// and fread of a buffer of equal size. The benchmarks share one data world holding one data set,
// made on first use. Each calls SnapshotBytes before its loop, which fills the columns, writes a
// first snapshot and measures it. Opening and closing the file is timed in all four, so that cost
// is on both sides of the ratio.
constexpr std::size_t kCells = 1000000;

GDataWorld* World()
{
    static GApplicationBrain* pBrain = new GApplicationBrain();
    return pBrain->GetRequiredAccessToDataWorld();
}

// Built once and kept by the static pointer. Time runs 0, 0.02, 0.04 and so on; Y runs 1, 0.5,
// 0.333 and so on.
GDataSet* DataSet()
{
    static GDataSet* pSet = []
    {
        GDataSet* p = World()->AddNewDataSet(L"Run 1");
        for (int nColumn = 0; nColumn < 2; ++nColumn)
        {
            GColumn* pColumn = p->AddNewColumn(nColumn == 0 ? L"Time" : L"Y");
            pColumn->m_bAutomaticDecimal = false;
            for (std::size_t i = 0; i < kCells; ++i)
                pColumn->AddValueCell(nColumn == 0 ? 0.02 * static_cast<double>(i) : 1.0 / (1.0 + i));
        }
        return p;
    }();
    return pSet;
}

std::string SnapshotPath()
{
    return BenchFolder("SnapshotBench") + "snapshot.bin";
}

std::string BaselinePath()
{
    return BenchFolder("SnapshotBench") + "baseline.bin";
}

// Stops the whole program if the file cannot be opened, so callers use the result without a null
// check.
FILE* Open(const std::string& sPath, const char* pMode)
{
    FILE* pFile = std::fopen(sPath.c_str(), pMode);
    if (pFile == nullptr)
        std::abort();
    return pFile;
}

void WriteSnapshot()
{
    FILE* pFile = Open(SnapshotPath(), "wb");
    if (!World()->SaveColumnsAsBinaryData(pFile))
        std::abort();
    std::fclose(pFile);
}

// The snapshot's size, so that the baseline moves the same bytes.
std::size_t SnapshotBytes()
{
    static const std::size_t nBytes = []
    {
        // Called for its side effect: the columns must exist before the write, or the measured
        // size would not include them.
        DataSet();
        WriteSnapshot();
        FILE* pFile = Open(SnapshotPath(), "rb");
        std::fseek(pFile, 0, SEEK_END);
        const long nSize = std::ftell(pFile);
        std::fclose(pFile);
        return static_cast<std::size_t>(nSize);
    }();
    return nBytes;
}

void BM_WriteSnapshot(benchmark::State& state)
{
    const std::size_t nBytes = SnapshotBytes();
    for (auto _ : state)
        WriteSnapshot();
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * nBytes));
}

void BM_ReadSnapshot(benchmark::State& state)
{
    const std::size_t nBytes = SnapshotBytes();
    // SnapshotBytes writes the file only on its first call in the process, so the snapshot is
    // written afresh here, outside the timing.
    WriteSnapshot();
    // Fetched once, so the check after each read counts on the read refilling this same column
    // object.
    GColumn* pColumn = DataSet()->GetColumnByIndex(1);
    for (auto _ : state)
    {
        FILE* pFile = Open(SnapshotPath(), "rb");
        const bool bRead = World()->ReadColumnsAsBinaryData(pFile);
        std::fclose(pFile);
        // A read that fails or does not leave 1,000,000 cells in Y is reported as an error.
        if (!bRead || pColumn->GetNumCells() != kCells)
            state.SkipWithError("cells lost");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * nBytes));
}

void BM_Fwrite(benchmark::State& state)
{
    // The content is filler; only the length matters for the baseline.
    const std::vector<char> vBytes(SnapshotBytes(), 'x');
    for (auto _ : state)
    {
        FILE* pFile = Open(BaselinePath(), "wb");
        if (std::fwrite(vBytes.data(), 1, vBytes.size(), pFile) != vBytes.size())
            std::abort();
        std::fclose(pFile);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * vBytes.size()));
}

void BM_Fread(benchmark::State& state)
{
    std::vector<char> vBytes(SnapshotBytes(), 'x');
    {
        // Makes its own file, so this benchmark also works when BM_Fwrite has not run. Closing it
        // before the loop flushes the buffered bytes, so the first read finds the full length.
        FILE* pFile = Open(BaselinePath(), "wb");
        std::fwrite(vBytes.data(), 1, vBytes.size(), pFile);
        std::fclose(pFile);
    }
    for (auto _ : state)
    {
        FILE* pFile = Open(BaselinePath(), "rb");
        if (std::fread(vBytes.data(), 1, vBytes.size(), pFile) != vBytes.size())
            state.SkipWithError("bytes lost");
        std::fclose(pFile);
        benchmark::DoNotOptimize(vBytes.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * vBytes.size()));
}
} // namespace

// Registered with each snapshot benchmark directly before its baseline, which keeps the two times
// of a ratio next to each other in the default order.
BENCHMARK(BM_WriteSnapshot)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Fwrite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadSnapshot)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Fread)->Unit(benchmark::kMillisecond);
