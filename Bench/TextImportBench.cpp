// Importing a file of 1,000,000 lines of three numbers (about 25 MB) through the source factory's CSV
// message (read, classify, describe, three columns of cells), beside a baseline that reads the same file
// with fread and converts every field with strtod into three vectors; and the same numbers as a
// tab-separated text file of bare numbers. Each import reports its peak memory over the file's size. A
// line of very many fields shows the cost of making columns.
#include "App/GApplicationBrain.h"
#include "Data/GDataWorld.h"
#include "FileFormat/GTextImportSource.h"
#include "FileFormat/SImportText.h"
#include "Objects/GMsg.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
constexpr int kLines = 1000000;

void EnsureApplication()
{
    static GApplicationBrain* pBrain = new GApplicationBrain();
    (void)pBrain;
}

// The file, written once per run: with a header line and commas, or bare numbers and tabs.
const std::string& NumbersFile(bool bCSV)
{
    static std::string sPaths[2];
    std::string& sPath = sPaths[bCSV ? 1 : 0];
    if (sPath.empty())
    {
        char folder[] = "/tmp/textimportbenchXXXXXX";
        sPath = std::string(mkdtemp(folder)) + (bCSV ? "/numbers.csv" : "/numbers.txt");
        FILE* pFile = std::fopen(sPath.c_str(), "wb");
        const char cSeparator = bCSV ? ',' : '\t';
        if (bCSV)
            std::fputs("Time,Position,Velocity\n", pFile);
        for (int i = 0; i < kLines; ++i)
            std::fprintf(pFile, "%.3f%c%.6f%c%.5f\n", i * 0.001, cSeparator, 0.5 * i * 1e-3, cSeparator,
                         1.0 + i * 1e-5);
        std::fclose(pFile);
    }
    return sPath;
}

long FileSize(const std::string& sPath)
{
    std::ifstream file(sPath, std::ios::binary | std::ios::ate);
    return static_cast<long>(file.tellg());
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

void Import(benchmark::State& state, bool bCSV)
{
    EnsureApplication();
    const std::string& sPath = NumbersFile(bCSV);
    GDataWorld* pWorld = GetAppBrain()->GetRequiredAccessToDataWorld();
    double fPeakOverFile = 0.0;
    for (auto _ : state)
    {
        state.PauseTiming();
        pWorld->DestroyAllChildren();
        ResetPeakMemory();
        const long nBeforeKB = StatusKB("VmRSS:");
        SImportText request;
        request.m_sFilePath = cppstring(sPath.begin(), sPath.end());
        state.ResumeTiming();
        const int64_t nResult =
            GetAppBrain()->Message(bCSV ? GMsg::kImportCSVFile : GMsg::kImportTextFile, &request);
        state.PauseTiming();
        if (nResult != 0)
            state.SkipWithError("the import failed");
        fPeakOverFile = static_cast<double>(StatusKB("VmHWM:") - nBeforeKB) * 1024.0 / FileSize(sPath);
        state.ResumeTiming();
    }
    pWorld->DestroyAllChildren();
    state.counters["PeakOverFile"] = fPeakOverFile;
    state.counters["MB"] = FileSize(sPath) / 1e6;
}

void BM_ImportCSV(benchmark::State& state)
{
    Import(state, true);
}

void BM_ImportTabSeparatedNumbers(benchmark::State& state)
{
    Import(state, false);
}

// Where the time of the CSV import goes: reading and decoding the file, finding the kind and describing
// the data set, making the data set and its cells.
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

// What reading the numbers costs at the least: the bytes in one read, strtod over every field.
void BM_BaselineFreadStrtod(benchmark::State& state)
{
    const std::string& sPath = NumbersFile(true);
    for (auto _ : state)
    {
        FILE* pFile = std::fopen(sPath.c_str(), "rb");
        std::fseek(pFile, 0, SEEK_END);
        const long nSize = std::ftell(pFile);
        std::fseek(pFile, 0, SEEK_SET);
        std::string sBytes(static_cast<std::size_t>(nSize), '\0');
        const std::size_t nRead = std::fread(sBytes.data(), 1, sBytes.size(), pFile);
        std::fclose(pFile);
        std::vector<double> vColumns[3];
        const char* p = sBytes.c_str();
        const char* const pEnd = p + nRead;
        p = static_cast<const char*>(std::memchr(p, '\n', nRead)) + 1;
        while (p < pEnd)
        {
            for (std::vector<double>& vColumn : vColumns)
            {
                char* pNext = nullptr;
                vColumn.push_back(std::strtod(p, &pNext));
                p = pNext + 1;
            }
        }
        benchmark::DoNotOptimize(vColumns[2].back());
    }
}

// A CSV file of one header line of n fields of one name and one line of numbers: the columns are made
// and named one after another, so the time per field shows whether making columns stays linear.
void BM_ImportManyFields(benchmark::State& state)
{
    EnsureApplication();
    const auto nFields = static_cast<int>(state.range(0));
    char folder[] = "/tmp/textimportbenchXXXXXX";
    const std::string sPath = std::string(mkdtemp(folder)) + "/fields.csv";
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
    state.counters["UsPerField"] =
        benchmark::Counter(static_cast<double>(nFields) * 1e-6,
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
} // namespace

BENCHMARK(BM_BaselineFreadStrtod)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportCSV)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ImportCSVSteps)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ImportTabSeparatedNumbers)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ImportManyFields)
    ->Arg(1000)
    ->Arg(4000)
    ->Arg(16000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);
