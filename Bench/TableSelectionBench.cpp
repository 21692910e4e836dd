// The data table's selection work, each against a plain baseline in the same run:
// - a graph's own selection (SetSelectionRect with its broadcast) over a pair of 10^6-row columns, turned
//   into the runs of the table on its page, against a plain loop marking the same rows of the same doubles;
// - the table's part alone: the graph's record turned into the table's runs and announced to the columns'
//   listeners (message 123 handled, SetSelectionRange with its broadcast), against a plain loop marking the
//   same 2 x 10^6 rows;
// - the copy text of 10^5 rows x 3 columns, against snprintf of the same doubles with the same tabs and
//   returns;
// - pasting that text into an empty table (three columns without cells), against strtod over its fields
//   into three vectors.
#include "BenchPage.h"
#include "Data/GColumn.h"
#include "Data/GDataSet.h"
#include "Data/GDataWorld.h"
#include "Graphs/GUIGraphCartesian.h"
#include "Graphs/SSetTableSelectionFromGraph.h"
#include "TablesMeters/GUITable.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

namespace
{
// Times work on tables and a graph against plain loops over the same amount of data. Each fixture
// function fills a function-local static on its first call and hands the same one back afterwards,
// so columns, tables and text are made before the timed loop starts and later calls reuse them.
// The copy fixture also supplies the text for both paste benchmarks. Its table must stay fully
// selected, because the copy benchmark asks for the selected text without selecting again.
constexpr std::size_t kSelectionRows = 1000000;
constexpr std::size_t kCopyRows = 100000;
constexpr std::size_t kCopyColumns = 3;

// Puts a new table on the shared bench page and gives it the columns by ID, in the order of the
// vector. The columns must already be in a data set.
GUITable* NewTable(const std::vector<GColumn*>& vColumns)
{
    auto* pTable =
        dynamic_cast<GUITable*>(GDocument::FactoryCreate(kStdObjectTypePageTable, SharedBenchPage()));
    SharedBenchPage()->InsertObject(pTable, 0, false);
    std::vector<uint64_t> vIDs;
    for (const GColumn* pColumn : vColumns)
        vIDs.push_back(pColumn->GetID());
    pTable->SetColumnIDList(vIDs, true);
    return pTable;
}

// A sine that moves on 0.001 radian per row and one radian per column, scaled to lie between -100
// and 100. Row 0 gives 0 in column 0 and about 84.147 in column 1. Most values have a long
// fraction, so their text uses many digits.
double Value(std::size_t nRow, std::size_t nColumn)
{
    return std::sin(0.001 * static_cast<double>(nRow) + static_cast<double>(nColumn)) * 100.0;
}

// ---- A graph's own selection, through to the table's runs

// Rows 10 % to 90 % of the pair are selected; every hundredth value is blank, as gaps in a collection.
struct SGraphSelectionFixture
{
    GUIGraphCartesian* m_pGraph = nullptr;
    GUITable* m_pTable = nullptr;
    std::vector<double> m_vX;
    std::vector<double> m_vY;
    GRealRect m_Rect;
};

SGraphSelectionFixture& GraphSelectionFixture()
{
    static SGraphSelectionFixture f;
    if (f.m_pGraph != nullptr)
        return f;
    GDataSet* pSet = SharedBenchWorld()->AddNewDataSet(L"Graphed");
    GColumn* pBase = pSet->AddNewColumn(L"Time");
    GColumn* pTrace = pSet->AddNewColumn(L"Velocity");
    for (std::size_t i = 0; i < kSelectionRows; ++i)
    {
        // Computed once and given to both the column and the baseline's vector, so the two hold
        // identical doubles.
        const double x = 0.01 * static_cast<double>(i);
        pBase->AddValueCell(x);
        f.m_vX.push_back(x);
        // Rows 7, 107, 207 and so on are blank, 10,000 in all. An empty cell is still appended, so
        // row i of the trace keeps its partner in row i of the base column.
        if (i % 100 == 7)
        {
            pTrace->AddEmptyCell();
            // NaN marks the blank for the baseline, whose isfinite test turns it down; the vector
            // index stays the row number.
            f.m_vY.push_back(std::nan(""));
            continue;
        }
        pTrace->AddValueCell(Value(i, 1));
        f.m_vY.push_back(Value(i, 1));
    }
    f.m_pGraph = new GUIGraphCartesian(SharedBenchPage());
    SharedBenchPage()->InsertObject(f.m_pGraph, 0, false);
    f.m_pGraph->SetXBounds(GRealRect(0, 0, 6, 4));
    f.m_pGraph->SetBaseColumnID(static_cast<unsigned long>(pBase->GetID()), true);
    f.m_pGraph->AppendTraceID(static_cast<unsigned long>(pTrace->GetID()), 0);
    f.m_pTable = NewTable({pBase, pTrace});
    // The last x is 0.01 * 999999 = 9999.99, so the rectangle runs from about 999.999 to 8999.991
    // and takes in rows 100000 to 899999. Of these 800,000 rows 8,000 are blank, which leaves
    // 792,000. The height of -200 to 200 is wider than the values' own range and shuts none out.
    const double fEnd = f.m_vX.back();
    f.m_Rect = GRealRect(0.1 * fEnd, -200.0, 0.9 * fEnd, 200.0);
    return f;
}

void BM_GraphSelectionRectToTables(benchmark::State& state)
{
    SGraphSelectionFixture& f = GraphSelectionFixture();
    for (auto _ : state)
    {
        f.m_pGraph->SetSelectionRect(f.m_Rect, true);
        benchmark::DoNotOptimize(f.m_pTable->m_vSelection.data());
    }
    // One item is a row of the pair, not a cell, as in the baseline, so the two rates can be
    // compared directly.
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kSelectionRows));
}
BENCHMARK(BM_GraphSelectionRectToTables)->Unit(benchmark::kMillisecond);

void BM_BaselineMarkRowsInRange(benchmark::State& state)
{
    SGraphSelectionFixture& f = GraphSelectionFixture();
    std::vector<unsigned char> vMarks(kSelectionRows);
    for (auto _ : state)
    {
        const double fLeft = f.m_Rect.left;
        const double fRight = f.m_Rect.right;
        // Both edges count as inside. The y value is tested only for being a number, since the
        // rectangle's top and bottom lie beyond all the values.
        for (std::size_t i = 0; i < kSelectionRows; ++i)
            vMarks[i] = f.m_vX[i] >= fLeft && f.m_vX[i] <= fRight && std::isfinite(f.m_vY[i]);
        benchmark::DoNotOptimize(vMarks.data());
        // Makes the compiler treat the marks as read here; otherwise it could drop stores that the
        // next pass overwrites with the same bytes.
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kSelectionRows));
}
BENCHMARK(BM_BaselineMarkRowsInRange)->Unit(benchmark::kMillisecond);

// ---- The graph's record into the table's runs

struct SSelectionFixture
{
    GUITable* m_pTable = nullptr;
    SSetTableSelectionFromGraph m_Record;
};

SSelectionFixture& SelectionFixture()
{
    static SSelectionFixture f;
    if (f.m_pTable != nullptr)
        return f;
    GDataSet* pSet = SharedBenchWorld()->AddNewDataSet(L"Pair");
    GColumn* pBase = pSet->AddNewColumn(L"Time");
    GColumn* pTrace = pSet->AddNewColumn(L"Position");
    for (std::size_t i = 0; i < kSelectionRows; ++i)
    {
        pBase->AddValueCell(0.01 * static_cast<double>(i));
        pTrace->AddValueCell(Value(i, 0));
    }
    f.m_pTable = NewTable({pBase, pTrace});
    const auto nLast = static_cast<int64_t>(kSelectionRows - 1);
    // For each column ID one list of first rows and one of last rows, here a single run from 0 to
    // 999999. The record is built once, so filling it is not part of the measured time.
    f.m_Record = {true, {{pBase->GetID(), {0}, {nLast}}, {pTrace->GetID(), {0}, {nLast}}}, 0};
    return f;
}

void BM_GraphSelectionToTableRuns(benchmark::State& state)
{
    SSelectionFixture& f = SelectionFixture();
    for (auto _ : state)
    {
        // Handed straight to this one table rather than sent out by a graph, so finding the rows
        // inside a rectangle is not in the time.
        f.m_pTable->Message(GMsg::kToAllPageObjects, &f.m_Record);
        benchmark::DoNotOptimize(f.m_pTable->m_vSelection.data());
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * 2 * kSelectionRows));
}
BENCHMARK(BM_GraphSelectionToTableRuns)->Unit(benchmark::kMicrosecond);

void BM_BaselineMarkSelectedRows(benchmark::State& state)
{
    // One byte per cell, column after column: row i of column c is at c * 1000000 + i.
    std::vector<unsigned char> vMarks(2 * kSelectionRows);
    for (auto _ : state)
    {
        for (std::size_t c = 0; c < 2; ++c)
        {
            for (std::size_t i = 0; i < kSelectionRows; ++i)
                vMarks[c * kSelectionRows + i] = 1;
        }
        benchmark::DoNotOptimize(vMarks.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * 2 * kSelectionRows));
}
BENCHMARK(BM_BaselineMarkSelectedRows)->Unit(benchmark::kMicrosecond);

// ---- Copy text

struct SCopyFixture
{
    GUITable* m_pTable = nullptr;
    std::vector<GColumn*> m_vColumns;
    cppstring m_sText;
};

SCopyFixture& CopyFixture()
{
    static SCopyFixture f;
    if (f.m_pTable != nullptr)
        return f;
    GDataSet* pSet = SharedBenchWorld()->AddNewDataSet(L"Copied");
    for (std::size_t c = 0; c < kCopyColumns; ++c)
    {
        GColumn* pColumn = pSet->AddNewColumn(L"C" + std::to_wstring(c));
        for (std::size_t i = 0; i < kCopyRows; ++i)
            pColumn->AddValueCell(Value(i, c));
        f.m_vColumns.push_back(pColumn);
    }
    f.m_pTable = NewTable(f.m_vColumns);
    // The selection has to stand before the text is taken on the next line, and it is left
    // standing for BM_CopyText.
    f.m_pTable->SelectAll(true);
    f.m_sText = f.m_pTable->GetSelectedTabText();
    return f;
}

void BM_CopyText(benchmark::State& state)
{
    SCopyFixture& f = CopyFixture();
    for (auto _ : state)
    {
        cppstring sText = f.m_pTable->GetSelectedTabText();
        benchmark::DoNotOptimize(sText.data());
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kCopyRows * kCopyColumns));
}
BENCHMARK(BM_CopyText)->Unit(benchmark::kMillisecond);

void BM_BaselineSnprintfText(benchmark::State& state)
{
    SCopyFixture& f = CopyFixture();
    for (auto _ : state)
    {
        std::string sText;
        sText.reserve(kCopyRows * kCopyColumns * 8);
        // Room enough for %.15g: a sign, 15 digits, a point and an exponent such as e-308 come to
        // 22 characters, plus the closing null.
        char buffer[32];
        for (std::size_t i = 0; i < kCopyRows; ++i)
        {
            for (std::size_t c = 0; c < kCopyColumns; ++c)
            {
                const int n = std::snprintf(buffer, sizeof buffer, "%.15g",
                                            f.m_vColumns[c]->GetCellVector()[i].m_fValue);
                sText.append(buffer, static_cast<std::size_t>(n));
                // Separators stand between fields and between rows only, so a row has two tabs and
                // the last row has no return after it.
                if (c + 1 < kCopyColumns)
                    sText += '\t';
            }
            if (i + 1 < kCopyRows)
                sText += '\r';
        }
        benchmark::DoNotOptimize(sText.data());
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kCopyRows * kCopyColumns));
}
BENCHMARK(BM_BaselineSnprintfText)->Unit(benchmark::kMillisecond);

// ---- Paste

void BM_PasteIntoEmptyTable(benchmark::State& state)
{
    const cppstring& sText = CopyFixture().m_sText;
    // The library may call a benchmark function several times while it looks for an iteration
    // count. The statics keep those calls from adding a further data set and table each time.
    static GDataSet* pSet = SharedBenchWorld()->AddNewDataSet(L"Pasted");
    static std::vector<GColumn*> vColumns = []
    {
        std::vector<GColumn*> v;
        for (std::size_t c = 0; c < kCopyColumns; ++c)
            v.push_back(pSet->AddNewColumn(L"P" + std::to_wstring(c)));
        return v;
    }();
    static GUITable* pTable = NewTable(vColumns);
    for (auto _ : state)
    {
        state.PauseTiming();
        // Takes away the cells, the selection and the undo stack with the clock stopped, so each
        // paste starts from the same empty table and not from what the last one left.
        for (GColumn* pColumn : vColumns)
            pColumn->DeleteAllCells(false);
        pTable->SetSelectionInvalid();
        GetAppBrain()->m_UndoStack.clear();
        state.ResumeTiming();
        pTable->PasteClipData(sText, true);
        benchmark::DoNotOptimize(vColumns[0]->GetNumCells());
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kCopyRows * kCopyColumns));
}
BENCHMARK(BM_PasteIntoEmptyTable)->Unit(benchmark::kMillisecond);

void BM_BaselineStrtodFields(benchmark::State& state)
{
    const cppstring& sText = CopyFixture().m_sText;
    for (auto _ : state)
    {
        // Made anew in each pass and without reserved room, so growing the vectors is part of the
        // baseline's time.
        std::vector<std::vector<double>> vValues(kCopyColumns);
        const wchar_t* p = sText.c_str();
        std::size_t c = 0;
        // For the text 1, tab, 2, tab, 3, return, 4 the numbers 1, 2 and 3 go to vectors 0, 1 and
        // 2; the return sets c back to 0 and 4 joins vector 0. This relies on at most three fields
        // a row and on no blank ones, since wcstod skips leading white space, tabs included.
        // CopyFixture fills every cell.
        while (*p != L'\0')
        {
            wchar_t* pEnd = nullptr;
            const double f = std::wcstod(p, &pEnd);
            vValues[c].push_back(f);
            p = pEnd;
            if (*p == L'\t')
                ++c;
            else if (*p == L'\r' || *p == L'\n')
                c = 0;
            // Steps over the separator, but stays on the closing null so that the loop condition
            // sees it.
            if (*p != L'\0')
                ++p;
        }
        benchmark::DoNotOptimize(vValues.data());
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kCopyRows * kCopyColumns));
}
BENCHMARK(BM_BaselineStrtodFields)->Unit(benchmark::kMillisecond);
} // namespace
