// A document of 10 data sets, each with a time column and two data columns of 100,000 rows, saved (plain
// and gzip) and opened again, and an undo snapshot of it made and restored, beside baselines in the same
// run: fprintf("%.12g\n") of the same values (through gzwrite at level 1 for gzip), gzread of the saved
// file with strtod of every number, and copying the cell vectors out and back. The targets are ratios to
// those baselines: saving within 3x, opening within 4x, the snapshot within 3x.
#include "App/GApplicationBrain.h"
#include "Base/QBXResourceStrings.h"
#include "Data/GColumn.h"
#include "Data/GDataSet.h"
#include "Data/GDataWorld.h"
#include "FileFormat/GFileRef.h"
#include "Objects/GDocument.h"

#include "BenchFolder.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>
#include <zlib.h>

namespace
{
// With three columns in each set this makes 10 * 3 * 100,000 = 3,000,000 values for each benchmark
// and its baseline.
constexpr int kDataSets = 10;
constexpr std::size_t kRows = 100000;

// Created on first use and shared by all the benchmarks here, which therefore work on one document
// in turn. Each of them calls FillDocument first for that reason.
GApplicationBrain* Brain()
{
    static GApplicationBrain* pBrain = new GApplicationBrain();
    return pBrain;
}

// Gives the tunable its text, as the strings files would.
void SetTunable(const wchar_t* pKey, const wchar_t* pText)
{
    // An unknown key ends the program, since going on would measure a save in the wrong mode under
    // the right label.
    const auto it = QBXResourceStrings::stringIndices.find(pKey);
    if (it == QBXResourceStrings::stringIndices.end())
        std::abort();
    QBXResourceStrings::stringData[it->second] = pText;
    // The entry under the same key goes too, so that no number kept from the old text outlives it.
    QBXResourceStrings::stringToReal.erase(pKey);
}

// Empties the data world before filling it, so the content is the same whatever the previous
// benchmark left and however often the library calls the function again.
void FillDocument()
{
    GDataWorld* pWorld = Brain()->GetRequiredAccessToDataWorld();
    pWorld->DestroyDataWorld();
    for (int nSet = 0; nSet < kDataSets; ++nSet)
    {
        GDataSet* pSet = pWorld->AddNewDataSet(L"Run " + std::to_wstring(nSet + 1));
        for (int nColumn = 0; nColumn < 3; ++nColumn)
        {
            GColumn* pColumn = pSet->AddNewColumn(nColumn == 0 ? L"Time" : L"Y" + std::to_wstring(nColumn));
            // Times run from 0 to 1999.98 in steps of 0.02. The data columns fall off as a
            // fraction: column 2 of set 0 has 2 / (1 + 3) = 0.5 in row 3. Most such fractions need
            // all twelve digits when written.
            for (std::size_t i = 0; i < kRows; ++i)
                pColumn->AddValueCell(nColumn == 0 ? 0.02 * static_cast<double>(i)
                                                   : nColumn / (1.0 + static_cast<double>(i + nSet)));
        }
    }
    Brain()->m_pDocument->SetDirty(false);
}

// Copies all cells into one flat vector, column after column. The save baseline calls it before
// its loop, so walking the columns is not part of the time.
std::vector<double> AllValues()
{
    std::vector<double> vValues;
    GDataWorld* pWorld = Brain()->GetRequiredAccessToDataWorld();
    for (uint64_t nID : pWorld->GetAllColumnIDs())
        for (const GCell& cell : dynamic_cast<GColumn*>(GStdObject::GetStdObjectPtr(nID))->GetCellVector())
            vValues.push_back(cell.m_fValue);
    return vValues;
}

cppstring DocumentPath(bool bCompress)
{
    // Each mode has its own file, so a plain and a gzip document can lie side by side.
    const std::string sPath = BenchFolder("DocumentBench") + (bCompress ? "doc-gzip.vavu" : "doc-plain.vavu");
    return cppstring(sPath.begin(), sPath.end());
}

// Sets the compression on every call, because the tunable is global and may still hold the other
// mode. A failed save aborts, as its short time would otherwise pass for a result.
void Save(bool bCompress)
{
    SetTunable(L"IDSX_FILE_USE_COMPRESSION", bCompress ? L"1" : L"0");
    GFileRef target(DocumentPath(bCompress));
    if (!Brain()->m_pDocument->DoSaveCurrentFile(GDocument::kSaveContextSave, false, &target, cppstring(),
                                                 false, false))
        std::abort();
}

void BM_Save(benchmark::State& state)
{
    // Argument 0 is plain and 1 is gzip, here and in the other benchmarks that take an argument.
    const bool bCompress = state.range(0) != 0;
    FillDocument();
    for (auto _ : state)
        Save(bCompress);
}
BENCHMARK(BM_Save)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_SaveBaseline(benchmark::State& state)
{
    const bool bCompress = state.range(0) != 0;
    FillDocument();
    const std::vector<double> vValues = AllValues();
    const std::string sPath = BenchFolder("DocumentBench") + "baseline.txt";
    // Ample for "%.12g" and a newline: the longest finite number, such as -1.23456789012e-308, has
    // 19 characters.
    char sLine[64];
    for (auto _ : state)
    {
        if (bCompress)
        {
            gzFile file = gzopen(sPath.c_str(), "wb1");
            // The snprintf call is an argument of gzwrite, so it has filled sLine and returned the
            // length before gzwrite reads the buffer.
            for (double f : vValues)
                gzwrite(file, sLine, static_cast<unsigned>(std::snprintf(sLine, sizeof sLine, "%.12g\n", f)));
            // Closing is timed too, since it writes out what zlib still holds; fclose does the
            // same for the plain file.
            gzclose(file);
        }
        else
        {
            FILE* pFile = std::fopen(sPath.c_str(), "w");
            for (double f : vValues)
                std::fprintf(pFile, "%.12g\n", f);
            std::fclose(pFile);
        }
    }
}
BENCHMARK(BM_SaveBaseline)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_Open(benchmark::State& state)
{
    const bool bCompress = state.range(0) != 0;
    FillDocument();
    // The file is made here and not taken from BM_Save, so this benchmark can be run by itself.
    Save(bCompress);
    const std::size_t nValues = AllValues().size();
    GFileRef ref(DocumentPath(bCompress));
    for (auto _ : state)
    {
        // Repeated before every opening, so each one starts from a document without unsaved
        // changes.
        Brain()->m_pDocument->SetDirty(false);
        if (!Brain()->m_pDocument->OpenFile(&ref, false, cppstring(), false))
            std::abort();
    }
    // Checked after the timing: an opening that reports success but drops or doubles cells ends
    // the program. The number of values is compared, not the values themselves.
    if (AllValues().size() != nValues)
        std::abort();
}
BENCHMARK(BM_Open)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_OpenBaseline(benchmark::State& state)
{
    const bool bCompress = state.range(0) != 0;
    FillDocument();
    Save(bCompress);
    const cppstring sWidePath = DocumentPath(bCompress);
    const std::string sPath(sWidePath.begin(), sWidePath.end());
    for (auto _ : state)
    {
        std::string sText;
        // gzread hands over a file without a gzip header unchanged, so the same loop reads both
        // modes.
        gzFile file = gzopen(sPath.c_str(), "rb");
        char buffer[1 << 16];
        int nRead = 0;
        // Ends on 0 at the end of the file and on -1 after an error.
        while ((nRead = gzread(file, buffer, sizeof buffer)) > 0)
            sText.append(buffer, static_cast<std::size_t>(nRead));
        gzclose(file);
        double fSum = 0;
        const char* p = sText.c_str();
        const char* const pEnd = p + sText.size();
        while (p < pEnd)
        {
            // A digit or a minus sign starts a number wherever it stands, so digits in names and
            // tags are parsed along with the cells.
            if ((*p >= '0' && *p <= '9') || *p == '-')
            {
                char* pAfter = nullptr;
                fSum += std::strtod(p, &pAfter);
                // strtod leaves pAfter at p when it finds no number, as at a minus sign before a
                // letter. Stepping one character on keeps the loop from standing still.
                p = pAfter > p ? pAfter : p + 1;
            }
            else
                ++p;
        }
        benchmark::DoNotOptimize(fSum);
    }
}
BENCHMARK(BM_OpenBaseline)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_UndoSnapshot(benchmark::State& state)
{
    FillDocument();
    GDocument* pDocument = Brain()->m_pDocument;
    for (auto _ : state)
    {
        // The text and the cell matrix live for one round, so allocating and freeing them is timed
        // as part of the snapshot. The restore reads what CreateUndo has just put into both, which
        // fixes the order of the two calls.
        std::wostringstream out;
        GDocument::CellMatrix cells;
        pDocument->CreateUndo(&out, &cells, true, false);
        std::wistringstream in(out.str());
        pDocument->RestoreUndo(&in, &cells, true, true);
    }
}
BENCHMARK(BM_UndoSnapshot)->Unit(benchmark::kMillisecond);

void BM_UndoSnapshotBaseline(benchmark::State& state)
{
    FillDocument();
    GDataWorld* pWorld = Brain()->GetRequiredAccessToDataWorld();
    // Looked up once before the loop, which leaves just the copying of cells in the baseline's
    // time.
    std::vector<GColumn*> vColumns;
    for (uint64_t nID : pWorld->GetAllColumnIDs())
        vColumns.push_back(dynamic_cast<GColumn*>(GStdObject::GetStdObjectPtr(nID)));
    for (auto _ : state)
    {
        GDocument::CellMatrix cells;
        for (GColumn* pColumn : vColumns)
            cells.push_back(pColumn->GetCellVector());
        // The matrix was filled in the order of vColumns, so index i brings each column its own
        // cells back.
        for (std::size_t i = 0; i < vColumns.size(); ++i)
            vColumns[i]->SetCellVector(cells[i]);
    }
}
BENCHMARK(BM_UndoSnapshotBaseline)->Unit(benchmark::kMillisecond);
} // namespace
