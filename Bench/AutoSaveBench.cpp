// One auto-save of a document holding a time column and a data column of 1,000,000 rows each (the
// recovery document and its companion of cells), beside writing the same bytes into two files with one
// write each and the same fsync of each, in the same run. The target: within 2x of that baseline.
#include "App/GApplicationBrain.h"
#include "Data/GColumn.h"
#include "Data/GDataSet.h"
#include "Data/GDataWorld.h"
#include "Objects/GDocument.h"

#include "BenchFolder.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace
{
constexpr std::size_t kRows = 1000000;

GApplicationBrain* Brain()
{
    static GApplicationBrain* pBrain = []
    {
        // The program's folders go into the benchmark's own, which goes at the end.
        UseBenchFolders("AutoSaveBench");
        auto* p = new GApplicationBrain();
        GDataSet* pSet = p->GetRequiredAccessToDataWorld()->AddNewDataSet(L"Run 1");
        GColumn* pTime = pSet->AddNewColumn(L"Time");
        GColumn* pData = pSet->AddNewColumn(L"Position");
        for (std::size_t i = 0; i < kRows; ++i)
        {
            pTime->AddValueCell(0.02 * static_cast<double>(i));
            pData->AddValueCell(1.0 / (1.0 + static_cast<double>(i)));
        }
        return p;
    }();
    return pBrain;
}

std::string RecoveryPath()
{
    const cppstring sPath = Brain()->GetAutoSaveFileRef().GetFilePath();
    return std::string(sPath.begin(), sPath.end());
}

std::size_t FileSize(const std::string& sPath)
{
    struct stat info
    {
    };
    if (stat(sPath.c_str(), &info) != 0)
        std::abort();
    return static_cast<std::size_t>(info.st_size);
}

void WriteWithOneWrite(const std::string& sPath, const std::vector<char>& vBytes)
{
    const int fd = open(sPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0 || write(fd, vBytes.data(), vBytes.size()) != static_cast<ssize_t>(vBytes.size()) ||
        fsync(fd) != 0 || close(fd) != 0)
        std::abort();
}

void BM_DoAutoSaveToFile(benchmark::State& state)
{
    GApplicationBrain* pBrain = Brain();
    for (auto _ : state)
    {
        pBrain->DoAutoSaveToFile();
        if (pBrain->m_nAutoSaveTime <= GApplicationBrain::kAutoSaveQueued)
            state.SkipWithError("auto-save failed");
    }
    state.counters["document_bytes"] = static_cast<double>(FileSize(RecoveryPath()));
    state.counters["companion_bytes"] = static_cast<double>(FileSize(RecoveryPath() + ".bin"));
}

void BM_TwoWritesOfTheSameBytes(benchmark::State& state)
{
    Brain()->DoAutoSaveToFile();
    const std::vector<char> vDocument(FileSize(RecoveryPath()), 'x');
    const std::vector<char> vCompanion(FileSize(RecoveryPath() + ".bin"), 'y');
    const std::string sFolder = BenchFolder();
    for (auto _ : state)
    {
        WriteWithOneWrite(sFolder + "document", vDocument);
        WriteWithOneWrite(sFolder + "companion", vCompanion);
    }
}
} // namespace

BENCHMARK(BM_DoAutoSaveToFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TwoWritesOfTheSameBytes)->Unit(benchmark::kMillisecond);
