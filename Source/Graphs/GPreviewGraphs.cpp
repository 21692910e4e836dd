/*
 * Builds throwaway graphs for dialogs, either from raw values or as a copy of an existing graph,
 * and clears them away again. Both ways turn off the page's prediction, make the graph under the
 * temporary-object holder with its broadcasts held back, and pass through CommonPreviewGraphInit,
 * which inserts it and releases the broadcasts. The holder is the shared state: graph and data set
 * both hang from it, so one call destroys them together.
 */
#include "Graphs/GPreviewGraphs.h"

#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Data/GColumn.h"
#include "Data/GDataSet.h"
#include "Data/SColumnMultiDlgOptions.h"
#include "Graphs/GUIGraph2D.h"
#include "Objects/GApplicationServices.h"
#include "Objects/GDocument.h"
#include "Objects/GMsg.h"
#include "Objects/GTemporaryObjects.h"
#include "Pages/GPage.h"

namespace
{
// Asserts when there is no holder but still returns null, so callers test the result themselves.
GTemporaryObjects* Holder(const char* pFunction, int32_t nLine)
{
    GTemporaryObjects* pHolder = GApplicationServices::Get().GetTemporaryObjects();
    GUtils::AssertPreamble(pHolder != nullptr, __FILE__, pFunction, nLine, L"");
    return pHolder;
}

// A preview never draws the page's prediction.
void EndDrawPrediction()
{
    if (GPage* pPage = GApplicationServices::Get().GetCurrentPage())
        pPage->m_bDrawPrediction = false;
}

// A graph made under the holder with its gate closed, so that setting it up broadcasts nothing.
GUIGraph2D* MakeGraph(EStdObjectType eType, GTemporaryObjects* pHolder, int32_t nLine)
{
    GStdObject* pObject = GDocument::FactoryCreate(eType, pHolder);
    auto* pGraph = dynamic_cast<GUIGraph2D*>(pObject);
    GUtils::AssertPreamble(pGraph != nullptr, __FILE__, "CreatePreviewGraph", nLine, L"");
    if (pGraph == nullptr)
    {
        // An object of another class is deleted here, since the caller gets only null and could
        // not free it.
        delete pObject;
        return nullptr;
    }
    // The gate is a count, not a flag: this decrement is matched by the increment in
    // CommonPreviewGraphInit, so each graph made here must go through that method exactly once.
    --pGraph->m_nBroadcastEnabled;
    return pGraph;
}
} // namespace

GUIGraph2D* GPreviewGraphs::CreatePreviewGraph(const std::vector<std::vector<double>>& vValues,
                                               const std::vector<SManualColumnMultiDlgOptions>& vOptions,
                                               const GRealRect& bounds, const std::weak_ptr<GXView>& view,
                                               GXPlatformDlg* pDialog, EAutoscale eAutoscale)
{
    EndDrawPrediction();
    GTemporaryObjects* pHolder = Holder(__func__, 30);
    if (pHolder == nullptr)
        return nullptr;
    GUIGraph2D* pGraph = MakeGraph(kStdObjectTypePageGraphCartesian, pHolder, 34);
    if (pGraph == nullptr)
        return nullptr;
    CommonPreviewGraphInit(pGraph, bounds, view, pDialog);

    auto* pSet = new GDataSet(pHolder);
    pHolder->InsertObject(pSet, 0, true);
    uint64_t nBaseID = 0;
    // With three vectors the first column becomes the base and the other two are appended as
    // traces paired with its ID. With no vectors the graph is still returned, without base or
    // traces.
    for (std::size_t i = 0; i < vValues.size(); ++i)
    {
        auto* pColumn = new GColumn(pSet);
        pColumn->SetCellRangeValues(0, vValues[i]);
        // The options may be fewer than the values; columns past their end keep their defaults.
        if (i < vOptions.size())
            pColumn->SetManualColumnMultiDlgOptions(vOptions[i]);
        pSet->InsertObject(pColumn, 0, true);
        const auto nID = static_cast<unsigned long>(pColumn->GetID());
        if (i == 0)
        {
            nBaseID = nID;
            pGraph->SetBaseColumnID(nID, true);
        }
        else
            pGraph->AppendTraceID(nID, static_cast<unsigned long>(nBaseID));
    }
    // Scaling waits until the loop has attached every column, so that the whole data can count.
    pGraph->DoAutoscale(eAutoscale, nullptr);
    return pGraph;
}

GUIGraph2D* GPreviewGraphs::CreatePreviewGraph(unsigned long nGraphID, unsigned long nTraceID,
                                               bool bRightAxis, const GRealRect& bounds,
                                               const std::weak_ptr<GXView>& view, GXPlatformDlg* pDialog)
{
    EndDrawPrediction();
    GTemporaryObjects* pHolder = Holder(__func__, 90);
    auto* pSource = dynamic_cast<GUIGraph2D*>(GStdObject::GetStdObjectPtr(nGraphID));
    if (pHolder == nullptr || pSource == nullptr)
        return nullptr;
    GUIGraph2D* pGraph = MakeGraph(pSource->m_eStdType, pHolder, 97);
    if (pGraph == nullptr)
        return nullptr;
    // The copy comes before the common setup, which then overrides the title, bounds and display
    // flags taken from the source.
    pGraph->Copy(pSource);
    CommonPreviewGraphInit(pGraph, bounds, view, pDialog);
    if (nTraceID != 0)
    {
        // The copied pairs go first, or the source's other traces would stay visible. With a trace
        // ID of 0 they are all kept and bRightAxis has no effect.
        pGraph->ClearTraceIDPairs();
        pGraph->AppendTraceID(nTraceID, 0);
        if (bRightAxis)
            pGraph->AppendRightYAxisTraceID(nTraceID);
    }
    return pGraph;
}

void GPreviewGraphs::CommonPreviewGraphInit(GUIGraph2D* pGraph, const GRealRect& bounds,
                                            const std::weak_ptr<GXView>& view, GXPlatformDlg* pDialog)
{
    GTemporaryObjects* pHolder = Holder(__func__, 137);
    if (pHolder == nullptr || pGraph == nullptr)
        return;
    pGraph->m_pHostDialog = pDialog;
    pGraph->m_pHostView = view;
    pGraph->m_bShowExamine = false;
    pGraph->m_bShowLegend = false;
    pGraph->m_bShowTangent = false;
    pGraph->m_bShowMousePosition = false;
    pGraph->m_bShowMouseDelta = false;
    pGraph->InitializeElementAreasForDialogControl();
    pGraph->m_sTitle = QBXResourceStrings::StringValueForKey(L"IDSX_BLANK");
    pHolder->InsertObject(pGraph, 0, true);
    // Reopened only after insertion, so the bounds and selection set below are the first changes
    // that may be broadcast.
    ++pGraph->m_nBroadcastEnabled;
    pGraph->SetXBounds(bounds);
    pGraph->SetSelected(false);
}

void GPreviewGraphs::DestroyPreviewGraph()
{
    GTemporaryObjects* pHolder = Holder(__func__, 124);
    if (pHolder == nullptr)
        return;
    pHolder->DestroyAllChildren();
    // Must follow the destruction: before it, the listeners about to vanish would still exist and
    // be kept.
    GApplicationServices::Get().GetApplicationObject()->Message(GMsg::kRemoveNullListeners, nullptr);
}
