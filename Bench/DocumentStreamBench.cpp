// Writing and reading a document-sized text (1,000,000 numbers in tags) through the document streams, gzip
// and plain, beside a plain gzread of the same file. Throughputs count the bytes of the text, so the
// reader's figure compares directly with gzread's.
#include "Base/GQBXStream.h"
#include "FileFormat/GFileIO.h"
#include "FileFormat/GFileRef.h"

#include "BenchFolder.h"

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace
{
// 10 * 100,000 = 1,000,000 values, the number BM_ReadDocument expects to find again.
constexpr int kNumColumns = 10;
constexpr int kNumbersPerColumn = 100000;

std::string Folder()
{
    return BenchFolder("DocumentStreamBench");
}

// One name per mode, so preparing the gzip file leaves the plain one in place.
std::string BenchFile(bool bCompress)
{
    return Folder() + (bCompress ? "document-gzip.vavu" : "document-plain.vavu");
}

cppstring BenchPath(bool bCompress)
{
    return cppstring(std::filesystem::path(BenchFile(bCompress)).wstring());
}

// Writes one data set with its columns nested inside, the same text for any stream it is given.
// Row 3 of column 2 holds 0.003 + 3 + 0.0625 = 3.0655.
void WriteDocument(std::wostream* pOut)
{
    GFileIO::WriteStartTag(pOut, kTagDataSet, true);
    GFileIO::WriteValueElement(pOut, kTagDataSetName, L"Run 1");
    for (int nColumn = 0; nColumn < kNumColumns; ++nColumn)
    {
        GFileIO::WriteStartTag(pOut, kTagDataColumn, true);
        for (int i = 0; i < kNumbersPerColumn; ++i)
            GFileIO::WriteValueElement(pOut, kTagColumnCells, 0.001 * i + nColumn * 1.5 + 0.0625);
        GFileIO::WriteEndTag(pOut, kTagDataColumn, true);
    }
    GFileIO::WriteEndTag(pOut, kTagDataSet, true);
}

// The file of the kind asked for, written once; the text's size in bytes.
uint64_t PrepareDocument(bool bCompress)
{
    // One size per mode, kept between calls; 0 means that the file has not been written yet.
    static uint64_t nTextBytes[2] = {0, 0};
    // A reference, so the counting loop below adds straight into the remembered size.
    uint64_t& nBytes = nTextBytes[bCompress ? 1 : 0];
    if (nBytes != 0)
        return nBytes;
    // Has to come before any tag is written or read. The write and read benchmarks do not call it
    // themselves but get it by calling PrepareDocument first.
    GFileIO::InitTagTypes();
    GFileRef ref(BenchPath(bCompress));
    if (!ref.OSOpenFStream(std::ios_base::out | std::ios_base::binary, bCompress, kFileTypeDocument))
        std::abort();
    WriteDocument(ref.GetOStream());
    // Closed before zlib opens the file, so that all buffered text has reached it.
    ref.OSCloseFStream();
    // The text's size: what gzread delivers.
    gzFile pFile = gzopen(BenchFile(bCompress).c_str(), "rb");
    std::vector<char> buffer(1 << 16);
    int nRead = 0;
    // For the gzip file this counts the unpacked bytes, so both modes give the size of the text
    // and not of the file.
    while ((nRead = gzread(pFile, buffer.data(), static_cast<unsigned>(buffer.size()))) > 0)
        nBytes += static_cast<uint64_t>(nRead);
    gzclose(pFile);
    return nBytes;
}

void BM_WriteDocument(benchmark::State& state)
{
    const bool bCompress = state.range(0) != 0;
    const uint64_t nTextBytes = PrepareDocument(bCompress);
    // A file of its own, so the prepared documents that the readers use stay as they are.
    const cppstring sPath = cppstring(std::filesystem::path(Folder() + "written.vavu").wstring());
    for (auto _ : state)
    {
        // Opening and closing belong to the time measured, as the last buffered text is written
        // out by the close.
        GFileRef ref(sPath);
        ref.OSOpenFStream(std::ios_base::out | std::ios_base::binary, bCompress, kFileTypeDocument);
        WriteDocument(ref.GetOStream());
        ref.OSCloseFStream();
    }
    // Counts text bytes in gzip mode too, so the two modes can be compared directly.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * nTextBytes));
    state.SetLabel(bCompress ? "gzip" : "plain");
}

// Reads every element as a document's objects do: a tag, then the content of each value.
void BM_ReadDocument(benchmark::State& state)
{
    const bool bCompress = state.range(0) != 0;
    const uint64_t nTextBytes = PrepareDocument(bCompress);
    for (auto _ : state)
    {
        GFileRef ref(BenchPath(bCompress));
        // The compression argument is false for the gzip file as well: the reader is not told the
        // kind of file, and the count below shows whether the values came through.
        if (!ref.OSOpenFStream(std::ios_base::in | std::ios_base::binary, false, kFileTypeDocument))
            std::abort();
        GFileIO reader(ref.GetIStream(), 0, L"");
        int64_t nValues = 0;
        // Steps through the tags until the end-of-stream mark. Tags other than cells, among them
        // the name of the data set, are passed over without fetching their content.
        for (ETagType eTag = reader.GetNextTag(); eTag != kTagReadEndOfStream; eTag = reader.GetNextTag())
        {
            if (eTag == kTagColumnCells)
            {
                const cppstring sValue = reader.GetTagContent(eTag);
                // An element that comes back empty is not counted, so it shows up as a lost value.
                nValues += sValue.empty() ? 0 : 1;
            }
        }
        // Marks the run as failed, so that a reader that is fast because it drops values does not
        // yield a figure.
        if (nValues != int64_t(kNumColumns) * kNumbersPerColumn)
            state.SkipWithError("values lost");
        benchmark::DoNotOptimize(nValues);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * nTextBytes));
    state.SetLabel(bCompress ? "gzip" : "plain");
}

// The floor: zlib's own reading of the same file into a large buffer.
void BM_GzRead(benchmark::State& state)
{
    const bool bCompress = state.range(0) != 0;
    const uint64_t nTextBytes = PrepareDocument(bCompress);
    const std::string sPath = BenchFile(bCompress);
    // Allocated once outside the loop, which leaves opening, reading and closing in the time.
    std::vector<char> buffer(1 << 16);
    for (auto _ : state)
    {
        gzFile pFile = gzopen(sPath.c_str(), "rb");
        uint64_t nBytes = 0;
        int nRead = 0;
        while ((nRead = gzread(pFile, buffer.data(), static_cast<unsigned>(buffer.size()))) > 0)
            nBytes += static_cast<uint64_t>(nRead);
        gzclose(pFile);
        // Uses the count, so the compiler cannot discard it.
        benchmark::DoNotOptimize(nBytes);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * nTextBytes));
    state.SetLabel(bCompress ? "gzip" : "plain");
}
} // namespace

// Each benchmark is registered twice: state.range(0) gives 0 for the plain file and 1 for gzip.
BENCHMARK(BM_WriteDocument)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadDocument)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GzRead)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
