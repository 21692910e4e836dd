// Undo of a table edit: a document of 10 columns of 100,000 cells; one cell edit recorded with the data,
// undone and redone (three snapshots and two restores), against a baseline of five plain copies of the
// same cell vectors. The target is a ratio within 3x. The memory the undo stack holds when it is full at
// the largest "UndoLevels" setting is reported as a counter.
#include "App/GApplicationBrain.h"
#include "App/GPreferences.h"
#include "Data/GColumn.h"
#include "Data/GDataSet.h"
#include "Data/GDataWorld.h"
#include "Objects/GDocument.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

namespace
{
constexpr int kColumns = 10;
constexpr std::size_t kRows = 100000;

GApplicationBrain* Brain()
{
    static GApplicationBrain* pBrain = new GApplicationBrain();
    return pBrain;
}

std::vector<GColumn*> FillDocument()
{
    GDataWorld* pWorld = Brain()->GetRequiredAccessToDataWorld();
    pWorld->DestroyDataWorld();
    GDataSet* pSet = pWorld->AddNewDataSet(L"Run 1");
    std::vector<GColumn*> vColumns;
    for (int nColumn = 0; nColumn < kColumns; ++nColumn)
    {
        GColumn* pColumn = pSet->AddNewColumn(nColumn == 0 ? L"Time" : L"Y" + std::to_wstring(nColumn));
        for (std::size_t i = 0; i < kRows; ++i)
            pColumn->AddValueCell(nColumn == 0 ? 0.02 * static_cast<double>(i)
                                               : nColumn / (1.0 + static_cast<double>(i)));
        vColumns.push_back(pColumn);
    }
    Brain()->ClearUndoAndRedo();
    Brain()->m_pDocument->SetDirty(false);
    return vColumns;
}

// The bytes the stack's steps hold: their snapshots and their cells.
double HeldBytes(const std::deque<SUndo>& stack)
{
    double fBytes = 0;
    for (const SUndo& step : stack)
    {
        fBytes += static_cast<double>(step.m_sSnapshot.capacity() * sizeof(wchar_t));
        for (const std::vector<GCell>& vCells : step.m_vCells)
            fBytes += static_cast<double>(vCells.capacity() * sizeof(GCell));
    }
    return fBytes;
}

void BM_UndoCellEdit(benchmark::State& state)
{
    const std::vector<GColumn*> vColumns = FillDocument();
    Brain()->GetPreferences()->m_nUndoLevels = GPreferences::kMaxUndoLevels;
    GColumn* pEdited = vColumns[3];
    double fValue = 0.0;
    for (auto _ : state)
    {
        Brain()->RecordComboUndo(L"Edit", true, false);
        // The document's columns are new objects after each restore: the edit finds its column by name.
        pEdited = Brain()->GetRequiredAccessToDataWorld()->GetColumn(L"Y3");
        pEdited->SetCellValue(kRows / 2, ++fValue);
        Brain()->DoAppUndo();
        Brain()->DoAppRedo();
    }
    pEdited = Brain()->GetRequiredAccessToDataWorld()->GetColumn(L"Y3");
    if (pEdited == nullptr || pEdited->GetCellVector()[kRows / 2].m_fValue != fValue)
        std::abort();
    // Full at 16 levels: the memory the undo stack holds.
    Brain()->ClearUndoAndRedo();
    for (uint64_t i = 0; i < GPreferences::kMaxUndoLevels + 1; ++i)
        Brain()->RecordComboUndo(L"Edit", true, false);
    if (Brain()->m_UndoStack.size() != GPreferences::kMaxUndoLevels)
        std::abort();
    state.counters["undo_levels"] = static_cast<double>(GPreferences::kMaxUndoLevels);
    state.counters["held_MiB"] = HeldBytes(Brain()->m_UndoStack) / (1024.0 * 1024.0);
    Brain()->ClearUndoAndRedo();
}
BENCHMARK(BM_UndoCellEdit)->Unit(benchmark::kMillisecond);

void BM_UndoCellEditBaseline(benchmark::State& state)
{
    const std::vector<GColumn*> vColumns = FillDocument();
    for (auto _ : state)
    {
        for (int nCopy = 0; nCopy < 5; ++nCopy)
        {
            std::vector<std::vector<GCell>> vCopies;
            vCopies.reserve(vColumns.size());
            for (const GColumn* pColumn : vColumns)
                vCopies.push_back(pColumn->GetCellVector());
            benchmark::DoNotOptimize(vCopies.data());
            benchmark::ClobberMemory();
        }
    }
}
BENCHMARK(BM_UndoCellEditBaseline)->Unit(benchmark::kMillisecond);
} // namespace
