// Importing about 100 MB of three numeric columns through the source factory's messages (read,
// classify, describe, three columns of cells), once as a CSV file with a header of names and once as a
// tab-separated text file with the same header, beside a from_chars loop over the same file (read with
// fread, every field converted into three vectors), timed in the same iteration. Each import reports its
// time over the loop's and its peak resident memory over the file's size. A line of very many fields
// shows the cost of making columns.
#include "App/GApplicationBrain.h"
#include "Data/GDataWorld.h"
#include "FileFormat/TextImport/GTextImportSource.h"
#include "FileFormat/TextImport/SImportText.h"
#include "Objects/GMsg.h"

#include "BenchFolder.h"
#include "Stopwatch.h"

#include <benchmark/benchmark.h>

#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace
{
constexpr long kFileBytes = 100000000;

void EnsureApplication()
{
    static GApplicationBrain* pBrain = new GApplicationBrain();
    (void)pBrain;
}

std::string Folder()
{
    return BenchFolder("TextImportBench");
}

// The file, written once per run: a header line, then numbers separated by commas or tabs.
const std::string& NumbersFile(bool bCSV)
{
    static std::string sPaths[2];
    std::string& sPath = sPaths[bCSV ? 1 : 0];
    if (sPath.empty())
    {
        sPath = Folder() + (bCSV ? "numbers.csv" : "numbers.txt");
        FILE* pFile = std::fopen(sPath.c_str(), "wb");
        const char cSeparator = bCSV ? ',' : '\t';
        long nBytes = std::fprintf(pFile, "Time%cPosition%cVelocity\n", cSeparator, cSeparator);
        for (long i = 0; nBytes < kFileBytes; ++i)
            nBytes += std::fprintf(pFile, "%.3f%c%.6f%c%.5f\n", i * 0.001, cSeparator, 0.5 * i * 1e-3,
                                   cSeparator, 1.0 + i * 1e-5);
        std::fclose(pFile);
    }
    return sPath;
}

long FileSize(const std::string& sPath)
{
    return static_cast<long>(std::filesystem::file_size(sPath));
}

// Kilobytes of a line of /proc/self/status.
long StatusKB(const char* pKey)
{
    std::ifstream status("/proc/self/status");
    std::string sLine;
    while (std::getline(status, sLine))
    {
        if (sLine.rfind(pKey, 0) == 0)
            return std::atol(sLine.c_str() + std::char_traits<char>::length(pKey));
    }
    return 0;
}

// The peak resident size starts again from the present one.
void ResetPeakMemory()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

// What reading the numbers costs at the least: the bytes in one read, from_chars over every field into
// three vectors with room for every line.
void FromCharsLoop(const std::string& sPath, std::size_t nLines)
{
    FILE* pFile = std::fopen(sPath.c_str(), "rb");
    std::string sBytes(static_cast<std::size_t>(FileSize(sPath)), '\0');
    const std::size_t nRead = std::fread(sBytes.data(), 1, sBytes.size(), pFile);
    std::fclose(pFile);
    std::vector<double> vColumns[3];
    for (std::vector<double>& vColumn : vColumns)
        vColumn.reserve(nLines);
    const char* p = sBytes.data();
    const char* const pEnd = p + nRead;
    p = static_cast<const char*>(std::memchr(p, '\n', nRead)) + 1;
    while (p < pEnd)
    {
        for (std::vector<double>& vColumn : vColumns)
        {
            double f = 0.0;
            p = std::from_chars(p, pEnd, f).ptr + 1;
            vColumn.push_back(f);
        }
    }
    benchmark::DoNotOptimize(vColumns[2].back());
}

std::size_t LinesOf(const std::string& sPath)
{
    std::ifstream file(sPath, std::ios::binary);
    std::size_t nLines = 0;
    for (std::string sLine; std::getline(file, sLine);)
        ++nLines;
    return nLines;
}

void Import(benchmark::State& state, bool bCSV)
{
    EnsureApplication();
    const std::string& sPath = NumbersFile(bCSV);
    const std::size_t nLines = LinesOf(sPath);
    GDataWorld* pWorld = GetAppBrain()->GetRequiredAccessToDataWorld();
    double fImport = 0.0;
    double fLoop = 0.0;
    double fPeakOverFile = 0.0;
    for (auto _ : state)
    {
        fLoop = SecondsOf([&] { FromCharsLoop(sPath, nLines); });
        pWorld->DestroyAllChildren();
        ResetPeakMemory();
        const long nBeforeKB = StatusKB("VmRSS:");
        SImportText request;
        request.m_sFilePath = cppstring(sPath.begin(), sPath.end());
        int64_t nResult = 0;
        fImport = SecondsOf(
            [&] {
                nResult =
                    GetAppBrain()->Message(bCSV ? GMsg::kImportCSVFile : GMsg::kImportTextFile, &request);
            });
        if (nResult != 0)
            state.SkipWithError("the import failed");
        fPeakOverFile = static_cast<double>(StatusKB("VmHWM:") - nBeforeKB) * 1024.0 / FileSize(sPath);
        state.SetIterationTime(fImport);
    }
    pWorld->DestroyAllChildren();
    state.counters["ImportMs"] = 1000 * fImport;
    state.counters["FromCharsMs"] = 1000 * fLoop;
    state.counters["TimeOverFromChars"] = fImport / fLoop;
    state.counters["PeakOverFile"] = fPeakOverFile;
    state.counters["MB"] = FileSize(sPath) / 1e6;
}

void BM_ImportCSV(benchmark::State& state)
{
    Import(state, true);
}

void BM_ImportTabSeparatedWithHeader(benchmark::State& state)
{
    Import(state, false);
}

// Where the time of the CSV import goes: reading the file, finding the kind and describing the data
// set, making the data set and its cells.
void BM_ImportCSVSteps(benchmark::State& state)
{
    EnsureApplication();
    const std::string& sPath = NumbersFile(true);
    GDataWorld* pWorld = GetAppBrain()->GetRequiredAccessToDataWorld();
    using Clock = std::chrono::steady_clock;
    double fSteps[3] = {};
    for (auto _ : state)
    {
        state.PauseTiming();
        pWorld->DestroyAllChildren();
        SImportText request;
        request.m_sFilePath = cppstring(sPath.begin(), sPath.end());
        request.m_eFileType = kFileTypeCSV;
        GTextImportSource source(nullptr);
        state.ResumeTiming();
        const Clock::time_point start = Clock::now();
        bool bDone = source.UserConfigure(&request);
        const Clock::time_point read = Clock::now();
        bDone = bDone && source.SetUpOutputDataObjects(&request);
        const Clock::time_point described = Clock::now();
        bDone = bDone && source.UserGenerateData(&request);
        const Clock::time_point made = Clock::now();
        if (!bDone)
            state.SkipWithError("the import failed");
        fSteps[0] = std::chrono::duration<double, std::milli>(read - start).count();
        fSteps[1] = std::chrono::duration<double, std::milli>(described - read).count();
        fSteps[2] = std::chrono::duration<double, std::milli>(made - described).count();
    }
    pWorld->DestroyAllChildren();
    state.counters["ReadMs"] = fSteps[0];
    state.counters["DescribeMs"] = fSteps[1];
    state.counters["CellsMs"] = fSteps[2];
}

// A CSV file of one header line of n fields of one name and one line of numbers: the columns are made
// and named one after another, so the time per field shows whether making columns stays linear.
void BM_ImportManyFields(benchmark::State& state)
{
    EnsureApplication();
    const auto nFields = static_cast<int>(state.range(0));
    const std::string sPath = Folder() + "fields.csv";
    {
        std::ofstream file(sPath, std::ios::binary);
        for (int i = 0; i < nFields; ++i)
            file << (i == 0 ? "" : ",") << "Signal";
        file << "\n";
        for (int i = 0; i < nFields; ++i)
            file << (i == 0 ? "" : ",") << i * 0.5;
        file << "\n";
    }
    GDataWorld* pWorld = GetAppBrain()->GetRequiredAccessToDataWorld();
    for (auto _ : state)
    {
        state.PauseTiming();
        pWorld->DestroyAllChildren();
        SImportText request;
        request.m_sFilePath = cppstring(sPath.begin(), sPath.end());
        state.ResumeTiming();
        if (GetAppBrain()->Message(GMsg::kImportCSVFile, &request) != 0)
            state.SkipWithError("the import failed");
    }
    pWorld->DestroyAllChildren();
    std::remove(sPath.c_str());
    // Seconds per field, printed with its prefix (u for microseconds).
    state.counters["TimePerField"] =
        benchmark::Counter(static_cast<double>(nFields),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
} // namespace

BENCHMARK(BM_ImportCSV)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->UseManualTime();
BENCHMARK(BM_ImportTabSeparatedWithHeader)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(5)
    ->UseManualTime();
BENCHMARK(BM_ImportCSVSteps)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ImportManyFields)
    ->Arg(1000)
    ->Arg(4000)
    ->Arg(16000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);
