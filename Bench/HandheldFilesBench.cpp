// Copying a 64 MB file to and from a simulated full-size handheld in 4096-byte chunks through the
// interface I/O layer, against a plain read/write loop with 4096-byte buffers over the same bytes, in the
// same run (target: within 2x).
#include "Acquisition/ZIDIBrain.h"
#include "App/GApplicationBrain.h"
#include "Base/GTextUtils.h"
#include "Collection/GSourceServer.h"
#include "FileFormat/GFileRef.h"
#include "Handheld/GTrekpadDevice.h"
#include "Handheld/ZIDITrekpadOneSource.h"
#include "Objects/GMessenger.h"
#include "Support/Simulated/GSimulatedHBIOBackend.h"

#include "BenchFolder.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
// All three benchmarks share one StFilesSetup, made on first use, which holds the same patterned
// bytes in a local file and in the simulated unit's file store. The two copy benchmarks go through
// the source's TPCopyFile methods, one reading the local file and the other writing the copy file.
// The plain loop reads that same local file and writes that same copy file with system calls. The
// unit's command record is emptied after each device copy, outside the timing.
constexpr size_t kFileBytes = 64u << 20;
// Sets the buffer of the plain loop only; changing it does not change the chunks of the device
// copies.
constexpr size_t kBufferBytes = 4096;

GApplicationBrain* Brain()
{
    static GApplicationBrain* pBrain = []
    {
        UseBenchFolders("HandheldFilesBench");
        return new GApplicationBrain();
    }();
    return pBrain;
}

// A first-model unit and its source, a 64 MB file on this computer and the same bytes on the unit.
class StFilesSetup
{
public:
    StFilesSetup()
    {
        Brain();
        // Initialised only when no handle is there yet, since the member is static.
        if (ZIDITrekpadBaseSource::m_HBIOLibraryHandle == nullptr)
            ZIDITrekpadBaseSource::m_HBIOLibraryHandle = HBIO_Init();
        m_pUnit = m_Backend.Plug(5, "bench-files");
        auto* pServer = dynamic_cast<GSourceServer*>(GStdObject::GetStdObjectPtr(kStdObjectTypeSourceServer));
        m_pSource = new ZIDITrekpadOneSource(pServer);
        // The server takes the new source in, and the destructor deletes it there by ID; m_pSource
        // is only a way to reach it.
        pServer->AddNewSource(m_pSource);
        GPortRef port(kPortTypeUSB, L"bench-files", L"bench-files", 0, 0, nullptr, 0);
        m_pSource->InitDevice(&port);
        m_pSource->OpenDevice(&port);
        m_sUnitFolder = GTextUtils::ConvertUTF16WideStringToUTF8String(ZIDITrekpadSource::ksRootFolderName +
                                                                       ZIDITrekpadSource::ksData);
        // The folder is made before down.bin is written into it.
        m_pUnit->Files()->MakeFolder(m_sUnitFolder);
        std::string sBytes(kFileBytes, '\0');
        // The pattern runs 7, 138, 18, ... and repeats every 251 bytes. As 4096 is not a multiple
        // of 251, neighbouring chunks start at different places in it and differ.
        for (size_t i = 0; i < kFileBytes; ++i)
            sBytes[i] = static_cast<char>((i * 131 + 7) % 251);
        m_sLocal = BenchFolder() + "local.bin";
        m_sCopy = BenchFolder() + "copy.bin";
        // The stream is a temporary, closed at the end of the statement, so the whole file is
        // written out before a benchmark opens it.
        std::ofstream(m_sLocal, std::ios::binary)
            .write(sBytes.data(), static_cast<std::streamsize>(sBytes.size()));
        // Put straight into the unit's file store, without using the copy path that is to be
        // measured.
        m_pUnit->Files()->WriteFile(m_sUnitFolder + "/down.bin", sBytes);
    }
    ~StFilesSetup()
    {
        GStdObject::DeleteObject(GStdObject::GetStdObjectPtr(kStdObjectTypeSourceServer), m_pSource->GetID());
        GMessenger::ClearPendingMessages();
        GTrekpadDevice::ForgetFoundDevices();
    }
    // Builds the path the source's copy methods are given. The constructor stored down.bin under
    // m_sUnitFolder, so both paths have to lead to the same folder or the download finds no file.
    cppstring Abstract(const char* pName) const
    {
        return L"/" + ZIDITrekpadSource::ksTrekpadData + L"/" +
               GTextUtils::ConvertUTF8StringToUTF16WideString(pName);
    }

    GSimulatedHBIOBackend m_Backend;
    std::shared_ptr<GSimulatedHandheld> m_pUnit;
    ZIDITrekpadOneSource* m_pSource = nullptr;
    std::string m_sUnitFolder;
    std::string m_sLocal;
    std::string m_sCopy;
};

StFilesSetup& Setup()
{
    // Built once, because preparing two 64 MB files for each call of a benchmark function would be
    // slow; the first caller builds it before its timed loop.
    static StFilesSetup* pSetup = new StFilesSetup();
    return *pSetup;
}

void BM_CopyToUnit(benchmark::State& state)
{
    StFilesSetup& setup = Setup();
    GFileRef local(GTextUtils::ConvertUTF8StringToUTF16WideString(setup.m_sLocal));
    for (auto _ : state)
    {
        // Every iteration writes the same up.bin, so from the second on it replaces an existing
        // file.
        if (!setup.m_pSource->TPCopyFileToTrekpad(&local, setup.Abstract("up.bin")))
            state.SkipWithError("copy to the unit failed");
        // The simulated unit keeps a record of every command, which is not what is measured.
        state.PauseTiming();
        setup.m_pUnit->Files()->ClearCommands();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kFileBytes));
}

void BM_CopyFromUnit(benchmark::State& state)
{
    StFilesSetup& setup = Setup();
    GFileRef local(GTextUtils::ConvertUTF8StringToUTF16WideString(setup.m_sCopy));
    for (auto _ : state)
    {
        if (!setup.m_pSource->TPCopyFileFromTrekpad(setup.Abstract("down.bin"), &local, false))
            state.SkipWithError("copy from the unit failed");
        state.PauseTiming();
        // Cleared while the clock is stopped, so the record does not grow from one iteration to
        // the next.
        setup.m_pUnit->Files()->ClearCommands();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kFileBytes));
}

// The same bytes read and written 4096 at a time, file to file.
void BM_PlainReadWriteLoop(benchmark::State& state)
{
    StFilesSetup& setup = Setup();
    std::vector<char> vBuffer(kBufferBytes);
    for (auto _ : state)
    {
        // Opening, truncating and closing are timed together with the transfer.
        const int in = ::open(setup.m_sLocal.c_str(), O_RDONLY | O_CLOEXEC);
        const int out = ::open(setup.m_sCopy.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        ssize_t n = 0;
        // Only the bytes just read are written. The 67,108,864 bytes make 16,384 full buffers, and
        // the zero returned at the end of the file stops the loop.
        while ((n = ::read(in, vBuffer.data(), vBuffer.size())) > 0)
            if (::write(out, vBuffer.data(), static_cast<size_t>(n)) != n)
                state.SkipWithError("write failed");
        ::close(in);
        ::close(out);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kFileBytes));
}
} // namespace

// Measured by wall clock, since CPU time would leave out waiting on files.
BENCHMARK(BM_CopyToUnit)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CopyFromUnit)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PlainReadWriteLoop)->Unit(benchmark::kMillisecond)->UseRealTime();
