// The blob receive path of the wireless dynamics sensor source: 10^5 measurement blobs of 3 channels x 40
// samples in 4 KiB deliveries through the read callback, drained per delivery by ReadRawMeasurements,
// against a plain loop that checksums and de-interleaves the same bytes. Target: within 5x. The receive
// path's allocations are counted too (target 0).
#include "Instruments/Stuntman/GBlobProtocol.h"
#include "Instruments/Stuntman/ZIDIStuntmanSource.h"
#include "Base/GQBXThread.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

using namespace GBlobProtocol;

namespace
{
std::atomic<bool> g_bCounting{false};
std::atomic<uint64_t> g_nAllocations{0};
} // namespace

void* operator new(std::size_t nBytes)
{
    if (g_bCounting.load(std::memory_order_relaxed))
        g_nAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(nBytes == 0 ? 1 : nBytes))
        return p;
    throw std::bad_alloc();
}
// The replacements pair malloc with free themselves; GCC sees only the operators' names.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void operator delete(void* p) noexcept
{
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

namespace
{
constexpr int kBlobs = 100000;
constexpr int kChannels = 3;
constexpr int kSamples = 40;
constexpr uint8_t kMask = 0x38; // channels 3, 4 and 5
constexpr size_t kDelivery = 4096;

// The whole stream: every blob back to back.
std::vector<uint8_t> Stream()
{
    std::vector<uint8_t> v;
    const int nLength = kMeasurementHeaderLength + 2 * kChannels * kSamples;
    v.reserve(static_cast<size_t>(kBlobs) * static_cast<size_t>(nLength));
    uint8_t blob[kMaxBlobLength] = {};
    for (int b = 0; b < kBlobs; ++b)
    {
        blob[0] = kTypeMeasurement;
        blob[1] = static_cast<uint8_t>(nLength);
        blob[6] = kMask;
        blob[7] = kSamples;
        for (int i = 0; i < kChannels * kSamples; ++i)
        {
            const auto n = static_cast<uint16_t>((b * 7 + i * 13) & 0x0FFF);
            blob[kMeasurementHeaderLength + 2 * i] = static_cast<uint8_t>(n);
            blob[kMeasurementHeaderLength + 2 * i + 1] = static_cast<uint8_t>(n >> 8);
        }
        blob[3] = CalculateBlobChecksum(blob);
        v.insert(v.end(), blob, blob + nLength);
    }
    return v;
}

const std::vector<uint8_t>& TheStream()
{
    static const std::vector<uint8_t> s_v = Stream();
    return s_v;
}

void BM_ReadCallbackAndDrain(benchmark::State& state)
{
    const std::vector<uint8_t>& vStream = TheStream();
    GPortRef port(kPortTypeBluetooth, L";12;000000;12:34:56:AB:CD:EF;(Bluetooth)", L"QuorbelCartwheel bench",
                  L"", nullptr, 0);
    ZIDIStuntmanSource source(nullptr);
    if (source.InitDevice(&port) != 0)
    {
        state.SkipWithError("no device");
        return;
    }
    // Synchronised as after an init command.
    source.StartSearchingForInitCmdResponse(0x42);
    uint8_t init[kInitResponseLength] = {0xB8, kInitResponseLength, 0, 0, kCmdInit, 0x42};
    std::memcpy(init + kResponseHeaderLength, kBlobInitResponsePayload, kInitPatternLength);
    init[3] = CalculateBlobChecksum(init);
    ZIDIBlobSource::BlobReadCallback(init, sizeof init, &source);
    source.ClearCmdRespQueue();
    uint64_t nValues = 0;
    uint64_t nReceiveAllocations = 0;
    // As the link's reader thread runs: at the mutex's ceiling, so that no lock changes its scheduling.
    const EThreadPriority eSaved = GQBXThread::OSGetCurrentThreadPriority();
    if (state.range(0) == 1)
        GQBXThread::OSSetCurrentThreadPriority(kThreadPriorityHighest);
    for (auto _ : state)
    {
        for (size_t nAt = 0; nAt < vStream.size(); nAt += kDelivery)
        {
            const size_t nCount = std::min(kDelivery, vStream.size() - nAt);
            g_nAllocations = 0;
            g_bCounting = true;
            ZIDIBlobSource::BlobReadCallback(vStream.data() + nAt, nCount, &source);
            g_bCounting = false;
            nReceiveAllocations += g_nAllocations.load();
            if (state.range(0) == 2)
            {
                const ZIDIBlobSource::StAtCeiling ceiling(source);
                for (int n = 3; n <= 5; ++n)
                    nValues += source.ReadRawMeasurements(n, -1).size();
            }
            else
                for (int n = 3; n <= 5; ++n)
                    nValues += source.ReadRawMeasurements(n, -1).size();
        }
    }
    GQBXThread::OSSetCurrentThreadPriority(eSaved);
    benchmark::DoNotOptimize(nValues);
    state.counters["values"] = static_cast<double>(nValues) / static_cast<double>(state.iterations());
    state.counters["receive_allocations"] = static_cast<double>(nReceiveAllocations);
}
// Argument 1: on a thread at the ceiling, as the reader thread; 0: on an ordinary thread, raised for each
// delivery and each drain; 2: on an ordinary thread, raised for each delivery and once for the drains of
// its channels, as the collect handler drains.
BENCHMARK(BM_ReadCallbackAndDrain)->Arg(1)->Arg(0)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_PlainLoop(benchmark::State& state)
{
    const std::vector<uint8_t>& vStream = TheStream();
    std::vector<int32_t> vOut[kChannels];
    for (auto& v : vOut)
        v.reserve(static_cast<size_t>(kBlobs) * kSamples);
    uint64_t nValues = 0;
    for (auto _ : state)
    {
        for (auto& v : vOut)
            v.clear();
        size_t nAt = 0;
        while (nAt + 4 <= vStream.size())
        {
            const uint8_t* pBlob = vStream.data() + nAt;
            const size_t nLength = pBlob[1];
            if (CalculateBlobChecksum(pBlob) == pBlob[3])
            {
                const int nSamples = pBlob[7];
                for (int k = 0; k < nSamples; ++k)
                    for (int j = 0; j < kChannels; ++j)
                        vOut[j].push_back(16 * GetUInt16(pBlob + kMeasurementHeaderLength + 2 * (k * kChannels + j)));
            }
            nAt += nLength;
        }
        for (auto& v : vOut)
            nValues += v.size();
        benchmark::DoNotOptimize(vOut[0].data());
    }
    state.counters["values"] = static_cast<double>(nValues) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_PlainLoop)->Unit(benchmark::kMillisecond);
} // namespace
