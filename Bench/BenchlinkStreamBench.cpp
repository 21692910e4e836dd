// The older interface's input streams, each against a plain loop over the same bytes in the same run:
// 10^6 binary rows of four analog fields and the time (serial layout, N = 1 and 10 sub-rows a row)
// through the real-time stream and the handler's row processing into shared data, against a big-endian
// decode loop; 10^5 four-value text blocks against strtod_l; the USB chunk filter over 10^7 bytes against
// memcpy.
#include "OlderInterfaces/Benchlink/ZIDIBenchlinkInputStreams.h"
#include "OlderInterfaces/Benchlink/ZIDICollectHandlerRT.h"
#include "Sensors/ZIDISensor.h"

#include <benchmark/benchmark.h>

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <locale.h>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr int64_t kRows = 1000000;
// A row is 13 bytes: four two-byte fields, a four-byte time and one closing byte. RowBytes writes
// this layout and BM_RealTimeRowsPlainDecode reads it at fixed offsets, so the three have to
// change together.
constexpr std::size_t kRowBytes = 4 * 2 + 4 + 1;
// Holds exactly 2000 rows of 13 bytes, so no binary row is split between two feeds, nor is a group
// of 10 sub-rows. The text blocks do get split.
constexpr std::size_t kChunk = 26000;

std::string RowBytes(int64_t nRows)
{
    std::string s;
    s.reserve(static_cast<std::size_t>(nRows) * kRowBytes);
    for (int64_t r = 0; r < nRows; ++r)
    {
        for (int c = 0; c < 4; ++c)
        {
            // A 12-bit count in the upper bits of a big-endian word, wrapping after 4095. For r =
            // 1 and c = 2 the count 3 becomes 0x0030, sent as 00 30; the plain decode shifts right
            // by 4 to get 3 back.
            const auto n = static_cast<uint16_t>(((r + c) & 0xFFF) << 4);
            s += static_cast<char>(n >> 8);
            s += static_cast<char>(n & 0xFF);
        }
        // The length is given because the literal begins with zero bytes and would otherwise end
        // at the first. The bytes are 100 in big-endian order, which the plain decode divides by
        // 10000 to 0.01, the same step as the handler's m_fActualDeltaT.
        s += std::string("\0\0\0\x64", 4);
        s += '\x55';
    }
    return s;
}

// Streams whose bytes the benchmark hands in.
template <typename TStream> class TFed : public TStream
{
public:
    TFed() : TStream(nullptr) {}
    // Puts the bytes behind those still unprocessed, so a block cut off at the end of one call is
    // completed by the next. The caller keeps nCount within the space left in the buffer.
    void Feed(const char* pBytes, std::size_t nCount)
    {
        this->CompactBuffer();
        std::memcpy(this->SaveAtPointer(), pBytes, nCount);
        // The filter works in place and may keep fewer bytes than came in; only the kept ones are
        // added to the length.
        const uint64_t nKept = this->FilterInput(reinterpret_cast<char*>(this->SaveAtPointer()), nCount);
        this->m_nLength += nKept;
        // A closing zero behind the last kept byte, not counted in the length.
        this->m_Buffer[this->m_nStart + this->m_nLength] = 0;
        this->m_nBlocks = this->CountBlocks();
    }
};

class BenchRTHandler : public ZIDICollectHandlerRT
{
public:
    BenchRTHandler() : ZIDICollectHandlerRT(nullptr)
    {
        auto pStream = std::make_unique<TFed<ZIDIBenchlinkRTBinaryInputStream>>();
        // The converters are appended in the order of the fields in the row: four of two bytes,
        // then the time's four.
        for (int c = 0; c < 4; ++c)
            pStream->AppendConverter(new ZIDIInputStreamBinaryConverterTwoBytesToVoltage(kProbeTypeAnalog5V));
        pStream->AppendConverter(new ZIDIInputStreamBinaryConverterFourBytesToTime());
        pStream->m_bTimeFirst = true;
        // Taken before the move, which leaves pStream empty. m_pStream owns the stream; m_pFed
        // only borrows it to reach Feed.
        m_pFed = pStream.get();
        m_pStream = std::move(pStream);
        m_bBinary = true;
        for (auto& sensor : m_Sensors)
            m_vInputSensors.push_back(&sensor);
        m_nNumInputSensors = 4;
        m_fActualDeltaT = 0.01;
        m_bNeedTimeColumn = true;
        m_bTriggered = true;
        InitPreTrigger();
        // One block for the time and one for each of the four sensors.
        SharedData().resize(5);
    }
    TFed<ZIDIBenchlinkRTBinaryInputStream>* m_pFed;
    ZIDISensor m_Sensors[4];
};

// nItems is the input of one pass, so the rate counts rows read, not rows put out: with 10
// sub-rows, still 1,000,000 a pass and not 100,000.
void Counters(benchmark::State& state, int64_t nItems)
{
    state.SetItemsProcessed(state.iterations() * nItems);
}

void BM_RealTimeRowsThroughStreamAndHandler(benchmark::State& state)
{
    const auto nSubRows = state.range(0);
    const std::string sBytes = RowBytes(kRows);
    BenchRTHandler handler;
    handler.m_pFed->SetOversampleRate(static_cast<uint64_t>(nSubRows), false);
    for (auto _ : state)
    {
        handler.m_pFed->StartCollection();
        // Every pass starts as a new collection, for the handler as well as for the stream.
        handler.m_bFirstRow = true;
        for (std::size_t n = 0; n < sBytes.size(); n += kChunk)
        {
            handler.m_pFed->Feed(sBytes.data() + n, std::min(kChunk, sBytes.size() - n));
            handler.DoProcessCollectBuffer();
            // Emptied after each chunk, so that the values of 500 chunks a pass do not pile up in
            // memory.
            for (SSharedData& block : handler.SharedData())
                block.m_vValues.clear();
        }
    }
    Counters(state, kRows);
}
BENCHMARK(BM_RealTimeRowsThroughStreamAndHandler)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

// The stream's part alone, without the handler's rows into shared data.
void BM_RealTimeRowsThroughStreamOnly(benchmark::State& state)
{
    const auto nSubRows = state.range(0);
    const std::string sBytes = RowBytes(kRows);
    // Used only for the stream its constructor sets up; the handler's own row processing is not
    // called.
    BenchRTHandler handler;
    handler.m_pFed->SetOversampleRate(static_cast<uint64_t>(nSubRows), false);
    std::vector<std::vector<double>> vRows;
    for (auto _ : state)
    {
        handler.m_pFed->StartCollection();
        for (std::size_t n = 0; n < sBytes.size(); n += kChunk)
        {
            handler.m_pFed->Feed(sBytes.data() + n, std::min(kChunk, sBytes.size() - n));
            handler.m_pFed->ProcessAllCompleteBlocksAsRows(&vRows);
            benchmark::DoNotOptimize(vRows.data());
        }
    }
    Counters(state, kRows);
}
BENCHMARK(BM_RealTimeRowsThroughStreamOnly)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

void BM_RealTimeRowsPlainDecode(benchmark::State& state)
{
    const auto nSubRows = static_cast<std::size_t>(state.range(0));
    const std::string sBytes = RowBytes(kRows);
    std::vector<double> vOut;
    // Room for five values of every row at N = 1, so that the timed loop does not grow the vector;
    // clear() keeps the memory between passes.
    vOut.reserve(static_cast<std::size_t>(kRows) * 5);
    for (auto _ : state)
    {
        vOut.clear();
        const auto* p = reinterpret_cast<const unsigned char*>(sBytes.data());
        // Divides evenly for 1 and 10 sub-rows; with another count the remainder would be left
        // out.
        const std::size_t nRowsOut = static_cast<std::size_t>(kRows) / nSubRows;
        for (std::size_t r = 0; r < nRowsOut; ++r)
        {
            double f[5] = {};
            // Sums the sub-rows into one output row, with the time in slot 0 though it comes last
            // in the bytes. The step of kRowBytes passes over the closing byte, which is not
            // decoded.
            for (std::size_t k = 0; k < nSubRows; ++k, p += kRowBytes)
            {
                for (int c = 0; c < 4; ++c)
                    f[c + 1] += static_cast<double>(((p[2 * c] << 8) | p[2 * c + 1]) >> 4) * 5.0 / 4095.0;
                f[0] += static_cast<double>(
                            static_cast<int32_t>((p[8] << 24) | (p[9] << 16) | (p[10] << 8) | p[11])) /
                        10000.0;
            }
            // Starts at 1 because only the fields are averaged. The time steps stay summed: ten of
            // 0.01 make a row of 0.1.
            for (int c = 1; c < 5; ++c)
                f[c] /= static_cast<double>(nSubRows);
            vOut.insert(vOut.end(), f, f + 5);
        }
        benchmark::DoNotOptimize(vOut.data());
    }
    Counters(state, kRows);
}
BENCHMARK(BM_RealTimeRowsPlainDecode)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

constexpr int64_t kBlocks = 100000;

std::string TextBlocks()
{
    std::string s;
    // The third value has one to three digits before the point, so blocks are 52 to 54 bytes long
    // and chunk ends fall inside them.
    for (int64_t b = 0; b < kBlocks; ++b)
        s += "{ +1.23456E+00, -2.50000E-01,  " + std::to_string(b % 1000) + ".5, +9.99000E+02 }\r\n";
    return s;
}

void BM_TextBlocksThroughStream(benchmark::State& state)
{
    const std::string sText = TextBlocks();
    TFed<ZIDIBenchlinkTextInputStream> stream;
    std::vector<std::vector<double>> vRows;
    for (auto _ : state)
    {
        stream.Reset();
        for (std::size_t n = 0; n < sText.size(); n += kChunk)
        {
            stream.Feed(sText.data() + n, std::min(kChunk, sText.size() - n));
            stream.ProcessAllCompleteBlocksAsRows(&vRows);
            benchmark::DoNotOptimize(vRows.data());
        }
    }
    Counters(state, kBlocks);
}
BENCHMARK(BM_TextBlocksThroughStream)->Unit(benchmark::kMillisecond);

void BM_TextBlocksPlainStrtod(benchmark::State& state)
{
    const std::string sText = TextBlocks();
    // The "C" locale makes the point the decimal sign whatever the user's locale; it is made once,
    // outside the timing.
    locale_t c = newlocale(LC_NUMERIC_MASK, "C", nullptr);
    std::vector<double> vValues;
    for (auto _ : state)
    {
        vValues.clear();
        const char* p = sText.c_str();
        while (*p != '\0')
        {
            // Everything TextBlocks writes besides numbers has to be listed here: strtod_l does
            // not advance over a character that starts no number, and p would stay where it is.
            if (*p == '{' || *p == '}' || *p == ',' || *p == ' ' || *p == '\r' || *p == '\n')
            {
                ++p;
                continue;
            }
            char* pEnd = nullptr;
            vValues.push_back(strtod_l(p, &pEnd, c));
            p = pEnd;
        }
        benchmark::DoNotOptimize(vValues.data());
    }
    freelocale(c);
    Counters(state, kBlocks);
}
BENCHMARK(BM_TextBlocksPlainStrtod)->Unit(benchmark::kMillisecond);

constexpr std::size_t kStoredBytes = 10000000;

class StoredFed : public TFed<ZIDIBenchlinkNRTBinaryInputStream>
{
public:
    bool IsUSBInput() const override { return true; }
};

void BM_StoredChunkFilter(benchmark::State& state)
{
    const std::string sBytes(kStoredBytes, '\x42');
    StoredFed stream;
    stream.AppendConverter(new ZIDIInputStreamBinaryConverterFourBytesToUnsignedCount());
    stream.m_bChunkFilter = true;
    stream.SetColumnIndex(0);
    stream.SetBlockSize(20);
    // FilterInput changes the bytes it is given, so each chunk is filtered in this copy and sBytes
    // stays the same for the next pass.
    std::string sWork(kChunk, '\0');
    for (auto _ : state)
    {
        stream.ResetFilter();
        uint64_t nKept = 0;
        for (std::size_t n = 0; n < sBytes.size(); n += kChunk)
        {
            const std::size_t nCount = std::min(kChunk, sBytes.size() - n);
            std::memcpy(sWork.data(), sBytes.data() + n, nCount);
            // Called directly instead of through Feed, so the stream's buffer and block count take
            // no part in the time.
            nKept += stream.FilterInput(sWork.data(), nCount);
        }
        benchmark::DoNotOptimize(nKept);
    }
    Counters(state, static_cast<int64_t>(kStoredBytes));
}
BENCHMARK(BM_StoredChunkFilter)->Unit(benchmark::kMillisecond);

void BM_StoredPlainMemcpy(benchmark::State& state)
{
    const std::string sBytes(kStoredBytes, '\x42');
    std::string sWork(kChunk, '\0');
    std::string sOut(kChunk, '\0');
    for (auto _ : state)
    {
        for (std::size_t n = 0; n < sBytes.size(); n += kChunk)
        {
            const std::size_t nCount = std::min(kChunk, sBytes.size() - n);
            // The same copy into the work buffer as in BM_StoredChunkFilter, so the two differ by
            // the filter on one side and the second memcpy on the other.
            std::memcpy(sWork.data(), sBytes.data() + n, nCount);
            std::memcpy(sOut.data(), sWork.data(), nCount);
        }
        benchmark::DoNotOptimize(sOut.data());
    }
    Counters(state, static_cast<int64_t>(kStoredBytes));
}
BENCHMARK(BM_StoredPlainMemcpy)->Unit(benchmark::kMillisecond);
} // namespace
