// Line reading and line-end conversion over 1,000,000 lines of 38 characters ended by "\r\n" (40 million
// characters): OSGetLine beside std::getline to the carriage return on the same kind of stream, and
// OSConvertReturnLineFeed beside one hand-written pass that turns "\r\n" and "\n" into "\r". Throughputs
// count characters.
#include "Base/GTextUtils.h"

#include <benchmark/benchmark.h>

#include <sstream>
#include <string>

namespace
{
constexpr int kLines = 1000000;

const cppstring& Text()
{
    static const cppstring sText = []
    {
        cppstring s;
        s.reserve(static_cast<std::size_t>(kLines) * 40);
        for (int i = 0; i < kLines; ++i)
        {
            cppstring sLine = L"12.5\t" + std::to_wstring(i % 100000) + L"\t0.875\tRun 1\tsome text";
            sLine.resize(38, L' ');
            s += sLine + L"\r\n";
        }
        return s;
    }();
    return sText;
}

template <typename TReadLine> void ReadAllLines(benchmark::State& state, TReadLine readLine)
{
    const cppstring& sText = Text();
    std::size_t nLines = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        std::wistringstream stream(sText);
        state.ResumeTiming();
        cppstring sLine;
        nLines = 0;
        while (readLine(stream, sLine))
            ++nLines;
        benchmark::DoNotOptimize(sLine);
    }
    // The last line end is followed by an empty last line.
    if (nLines != static_cast<std::size_t>(kLines) + 1)
        state.SkipWithError("wrong number of lines");
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(sText.size()));
}

void BM_OSGetLine(benchmark::State& state)
{
    ReadAllLines(state, [](std::wistringstream& stream, cppstring& sLine)
                 { return GTextUtils::OSGetLine(&stream, &sLine); });
}

void BM_StdGetlineToReturn(benchmark::State& state)
{
    ReadAllLines(state, [](std::wistringstream& stream, cppstring& sLine)
                 { return static_cast<bool>(std::getline(stream, sLine, L'\r')); });
}

void BM_OSConvertReturnLineFeed(benchmark::State& state)
{
    const cppstring& sText = Text();
    for (auto _ : state)
    {
        cppstring sResult = GTextUtils::OSConvertReturnLineFeed(sText);
        benchmark::DoNotOptimize(sResult.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(sText.size()));
}

// The plain way to make every line end a carriage return, without the three-replacement order.
cppstring OnePass(const cppstring& sText)
{
    cppstring sResult;
    sResult.reserve(sText.size());
    const std::size_t nLength = sText.size();
    for (std::size_t i = 0; i < nLength; ++i)
    {
        const wchar_t c = sText[i];
        if (c == L'\r' && i + 1 < nLength && sText[i + 1] == L'\n')
            ++i;
        sResult.push_back(c == L'\n' ? L'\r' : c);
    }
    return sResult;
}

void BM_HandWrittenPass(benchmark::State& state)
{
    const cppstring& sText = Text();
    for (auto _ : state)
    {
        cppstring sResult = OnePass(sText);
        benchmark::DoNotOptimize(sResult.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(sText.size()));
}
} // namespace

BENCHMARK(BM_OSGetLine)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StdGetlineToReturn)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OSConvertReturnLineFeed)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HandWrittenPass)->Unit(benchmark::kMillisecond);
