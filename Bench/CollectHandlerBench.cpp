// The worker side of a collect handler: one batch of rows through the point pipeline (the pending ring,
// row times, the per-column shared data), for batches of 1,000 and 30,000 rows of 1 and 4 sensors, with
// and without row times, in ns per value, against a memcpy of the same doubles in the same run. The shared
// data is emptied after each batch, as the main thread's drain would.
#include "Collection/ZIDICollectHandler.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

namespace
{
std::vector<double> Batch(int64_t nRows, int64_t nSensors, bool bTimes)
{
    std::vector<double> v;
    for (int64_t r = 0; r < nRows; ++r)
    {
        if (bTimes)
            v.push_back(0.001);
        for (int64_t s = 0; s < nSensors; ++s)
            v.push_back(static_cast<double>(r) + 0.1 * static_cast<double>(s));
    }
    return v;
}

void SetCounters(benchmark::State& state, std::size_t nValues)
{
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * nValues));
    state.counters["ns_per_value"] =
        benchmark::Counter(static_cast<double>(nValues) / 1e9,
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_DoProcessMultiplePoints(benchmark::State& state)
{
    const int64_t nRows = state.range(0);
    const int64_t nSensors = state.range(1);
    const bool bTimes = state.range(2) != 0;
    const std::vector<double> vBatch = Batch(nRows, nSensors, bTimes);

    ZIDICollectHandler handler(nullptr);
    handler.m_nNumInputSensors = static_cast<uint64_t>(nSensors);
    handler.m_fActualDeltaT = 0.001;
    handler.m_bNeedTimeColumn = true;
    handler.m_bTriggered = true;
    handler.InitPreTrigger();
    std::vector<SSharedData>& vBlocks = handler.SharedData();
    vBlocks.resize(static_cast<std::size_t>(nSensors) + 1);
    for (std::size_t i = 0; i < vBlocks.size(); ++i)
        vBlocks[i].m_nChannelIndex = static_cast<int64_t>(i);

    for (auto _ : state)
    {
        handler.DoProcessMultiplePoints(vBatch, bTimes, true);
        benchmark::DoNotOptimize(vBlocks.back().m_vValues.data());
        for (SSharedData& block : vBlocks)
            block.m_vValues.clear();
    }
    SetCounters(state, vBatch.size());
}

void BM_MemcpySameDoubles(benchmark::State& state)
{
    const std::vector<double> vBatch = Batch(state.range(0), state.range(1), state.range(2) != 0);
    std::vector<double> vCopy(vBatch.size());
    for (auto _ : state)
    {
        std::memcpy(vCopy.data(), vBatch.data(), vBatch.size() * sizeof(double));
        benchmark::DoNotOptimize(vCopy.data());
        benchmark::ClobberMemory();
    }
    SetCounters(state, vBatch.size());
}

void Shapes(benchmark::internal::Benchmark* pBenchmark)
{
    for (int64_t nRows : {1000, 30000})
        for (int64_t nSensors : {1, 4})
            for (int64_t nTimes : {0, 1})
                pBenchmark->Args({nRows, nSensors, nTimes});
    pBenchmark->ArgNames({"rows", "sensors", "times"});
}
} // namespace

BENCHMARK(BM_DoProcessMultiplePoints)->Apply(Shapes);
BENCHMARK(BM_MemcpySameDoubles)->Apply(Shapes);
