// An undo and a redo of a new column on a page whose graph shows a trace of 1,000,000 rows, without and
// with a sine fit of that trace on the graph, side by side in the same run. The restore of a fit's data
// brings back its coefficients without fitting again, so the two stay close.
#include "BenchPage.h"

#include "App/GMainWindow.h"

#include "Data/GColumn.h"
#include "Data/GDataSet.h"
#include "Data/GDataWorld.h"
#include "Formula/GFunctionModel.h"
#include "Formula/GMathEngine.h"
#include "GraphHelpers/GUIHelperDataCurveFit.h"
#include "Graphs/GUIGraphCartesian.h"
#include "Objects/GMessenger.h"
#include "Shell/MCWindowController.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

namespace
{
constexpr std::size_t kRows = 1000000;

// By ID: a restore makes the objects anew with the same IDs.
struct SPage
{
    uint64_t m_nSetID = 0;
    uint64_t m_nYID = 0;
    uint64_t m_nGraphID = 0;
    uint64_t m_nFitID = 0;
};

SPage& Page()
{
    static SPage* pPage = []
    {
        auto* p = new SPage;
        GPage* pPage = SharedBenchPage();
        // A restore refreshes the document's window: one without a screen of its own.
        if (GMainWindow* pWindow = GetAppBrain()->m_pMainWindow)
            pWindow->m_pWindowController = std::make_shared<MCWindowController>();
        GDataSet* pSet = SharedBenchWorld()->AddNewDataSet(L"Run");
        GColumn* pX = pSet->AddNewColumn(L"Time");
        GColumn* pY = pSet->AddNewColumn(L"Signal");
        std::vector<double> vX(kRows);
        std::vector<double> vY(kRows);
        for (std::size_t i = 0; i < kRows; ++i)
        {
            vX[i] = 10.0 * static_cast<double>(i) / kRows;
            vY[i] = 2.0 * std::sin(1.5 * vX[i] + 0.3) + 0.5 + 0.01 * std::sin(37.0 * vX[i]);
        }
        pX->AddValueCells(vX.data(), vX.size());
        pY->AddValueCells(vY.data(), vY.size());
        auto* pGraph = dynamic_cast<GUIGraphCartesian*>(
            GDocument::FactoryCreate(kStdObjectTypePageGraphCartesian, pPage));
        pPage->InsertObject(pGraph, 0, false);
        pGraph->SetXBounds(GRealRect(0, 0, 8, 5));
        pGraph->SetBaseColumnID(static_cast<unsigned long>(pX->GetID()), true);
        pGraph->AppendTraceID(static_cast<unsigned long>(pY->GetID()), 0);
        p->m_nSetID = pSet->GetID();
        p->m_nYID = pY->GetID();
        p->m_nGraphID = pGraph->GetID();
        return p;
    }();
    return *pPage;
}

void AddSineFit(SPage& page)
{
    GMathEngine::kbRadians = true;
    GPage* pPage = GetAppBrain()->m_pDocument->GetCurrentPage();
    auto* pGraph = dynamic_cast<GUIGraphCartesian*>(GStdObject::GetStdObjectPtr(page.m_nGraphID));
    auto* pFit = dynamic_cast<GUIHelperDataCurveFit*>(
        GDocument::FactoryCreate(kStdObjectTypePageHelperDataCurveFit, pPage));
    pPage->InsertObject(pFit, 0, false);
    pGraph->AddSubordinateObject(pFit);
    pFit->m_bUseEntireRange = true;
    pFit->SetInitialRange(0, 10, page.m_nYID);
    pFit->InitializeLinearFit();
    pFit->ModifyFunctionModel(kFunctionTypeSine, 1.0, true);
    GMessenger::DeliverAllPendingMessages();
    page.m_nFitID = pFit->GetID();
}

// One step recorded before a new column; each round undoes and redoes it, and the run ends undone.
void BM_UndoRedoNewColumn(benchmark::State& state)
{
    SPage& page = Page();
    if (state.range(0) != 0 && page.m_nFitID == 0)
        AddSineFit(page);
    GApplicationBrain* pBrain = GetAppBrain();
    pBrain->ClearUndoAndRedo();
    pBrain->RecordComboUndo(L"New Calculated Column", true, false);
    auto* pSet = dynamic_cast<GDataSet*>(GStdObject::GetStdObjectPtr(page.m_nSetID));
    GColumn* pNew = pSet->AddNewColumn(L"Twice");
    pNew->AddValueCells(std::vector<double>(kRows, 2.0).data(), kRows);
    for (auto _ : state)
    {
        pBrain->Message(GMsg::kUndo, nullptr);
        GMessenger::DeliverAllPendingMessages();
        pBrain->Message(GMsg::kRedo, nullptr);
        GMessenger::DeliverAllPendingMessages();
    }
    // The fit read back with the last redo: whether it holds a fit, and how many it ran since.
    if (const auto* pFit =
            dynamic_cast<const GUIHelperDataCurveFit*>(GStdObject::GetStdObjectPtr(page.m_nFitID)))
    {
        state.counters["valid"] = pFit->m_bFitValid ? 1 : 0;
        state.counters["fits"] = pFit->m_nCalculations;
    }
    pBrain->Message(GMsg::kUndo, nullptr);
    GMessenger::DeliverAllPendingMessages();
    pBrain->ClearUndoAndRedo();
}
BENCHMARK(BM_UndoRedoNewColumn)->ArgName("fit")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
} // namespace
