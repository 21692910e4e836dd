/*
 * Handles what graphs of different kinds share: messages, reactions to changed data, the legend
 * and the placing of helper objects. Message splits analysis commands, which set display flags and
 * are recorded, from the rest, which go to HandleGraphMessage and, if unclaimed, to the
 * page-object base. A data change is passed on to the subordinate helpers at once, while
 * validation is posted and runs later through kValidateGraph. Helpers to be removed are tagged
 * first and deleted by the page afterwards, so tagging alone does not end their life.
 */
#include "Graphs/GUIGraph.h"

#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Data/GColumn.h"
#include "Data/GQBXData.h"
#include "GraphHelpers/GUIHelper.h"
#include "GraphHelpers/GUIHelperDataCurveFit.h"
#include "Objects/GApplicationServices.h"
#include "Objects/GDocument.h"
#include "Objects/GMessenger.h"
#include "Objects/GMsg.h"
#include "Pages/GPage.h"

#include <algorithm>
#include <cmath>

namespace
{
// The two ranges rest on the order of the values in GMsg::EMessage: a message inserted between
// their ends becomes an analysis message too, and is then recorded and kept from the base class.
bool IsAnalysisMessage(GMsg::EMessage eMessage)
{
    return (eMessage >= GMsg::kExamineOn && eMessage <= GMsg::kInterpolateToggle) ||
           (eMessage >= GMsg::kZoomIn && eMessage <= GMsg::kAutoscaleFromZero) ||
           eMessage == GMsg::kKeyboardEvent || eMessage == GMsg::kSetUpNewObject;
}

// Gives null both for ID 0 and for an ID that belongs to something other than a column, so callers
// need a single test.
GColumn* ColumnOf(uint64_t nID)
{
    return nID != 0 ? dynamic_cast<GColumn*>(GStdObject::GetStdObjectPtr(nID)) : nullptr;
}
} // namespace

// The page-object base placed the object at its own default size while it was being built; the graph
// places itself again at a graph's.
GUIGraph::GUIGraph(EStdObjectType eType, GStdObject* pParent) : GUIObject(eType, pParent)
{
    InitLocation();
}

GUIGraph::~GUIGraph() = default;

// ---- Messages

int64_t GUIGraph::Message(GMsg::EMessage eMessage, void* pData)
{
    // A message the graph claims returns 0; only an unclaimed one reaches the base, whose result
    // is passed through.
    if (!IsAnalysisMessage(eMessage))
        return HandleGraphMessage(eMessage, pData) ? 0 : GUIObject::Message(eMessage, pData);
    switch (eMessage)
    {
    case GMsg::kExamineOn:
    case GMsg::kExamineOff:
        m_bShowExamine = eMessage == GMsg::kExamineOn;
        break;
    case GMsg::kTangentOn:
    case GMsg::kTangentOff:
        m_bShowTangent = eMessage == GMsg::kTangentOn;
        break;
    case GMsg::kInterpolateOn:
    case GMsg::kInterpolateOff:
        m_bShowInterpolate = eMessage == GMsg::kInterpolateOn;
        break;
    default:
        // The returned bool is dropped on purpose of the flow here: claimed or not, an analysis
        // message ends in the record below and never goes on to GUIObject::Message.
        HandleGraphMessage(eMessage, pData);
        break;
    }
    return RecordAnalysisMessage(eMessage);
}

// Appends the message to the history, repeats included, and answers with the value stored for it
// in m_AnalysisResults, or 0 when that map has no entry.
int64_t GUIGraph::RecordAnalysisMessage(GMsg::EMessage eMessage)
{
    m_vAnalysisMessages.push_back(eMessage);
    const auto it = m_AnalysisResults.find(eMessage);
    return it != m_AnalysisResults.end() ? it->second : 0;
}

// Returns true when the message is claimed, even if a null payload left nothing to do. The type
// behind pData depends on the message and is cast unchecked: an object, a column change, an
// int32_t mode, a uint64_t ID, a rectangle or a wide stream. A sender must therefore match the
// case exactly.
bool GUIGraph::HandleGraphMessage(GMsg::EMessage eMessage, void* pData)
{
    switch (eMessage)
    {
    case GMsg::kDataSetSorted:
        // Sorting moves rows, so a selection made before it may no longer cover the same data.
        m_bHasSelection = false;
        Refresh();
        return true;
    case GMsg::kValidateGraph:
    case GMsg::kRevalidateGraphs:
        ValidateGraph();
        return true;
    case GMsg::kDebugTrace:
        DebugTrace();
        return true;
    case GMsg::kRefreshData:
    case GMsg::kColumnCellsChanged:
    case GMsg::kObjectChanged:
        // Cached data is dropped only for the object that changed, by its ID; without an object
        // there is nothing to look up and the whole step is skipped.
        if (auto* pObject = static_cast<GStdObject*>(pData))
        {
            DependentObjectChanged(eMessage, pObject);
            InvalidateCacheByColumnID(pObject->GetID());
            ForceLegendsToResize();
        }
        return true;
    case GMsg::kColumnOptionsChanged:
    case GMsg::kNameChanged:
    case GMsg::kOptionsChanged:
        // Unlike the data messages above, these leave the cache alone, and a null object is still
        // passed on to the subordinates.
        DependentObjectChanged(eMessage, static_cast<GStdObject*>(pData));
        ForceLegendsToResize();
        return true;
    case GMsg::kLatestRunStored:
        Broadcast(GMsg::kLatestRunStored, this);
        ForceLegendsToResize();
        return true;
    case GMsg::kColumnRangeChanged:
        if (pData != nullptr)
            DependentColumnDataChanged(*static_cast<const SColumnDataChange*>(pData));
        ForceLegendsToResize();
        return true;
    case GMsg::kLiveReadoutPrefChanged:
        Refresh();
        return true;
    case GMsg::kLegendOn:
    case GMsg::kLegendOff:
        m_bShowLegend = eMessage == GMsg::kLegendOn;
        if (m_bShowLegend)
            CreateLegendHelper();
        else
            DestroyLegendHelper();
        Refresh();
        return true;
    case GMsg::kAutoscale:
        // Without a payload the mode falls back to kAutoscaleZeroOrData.
        DoAutoscale(pData != nullptr ? *static_cast<const int32_t*>(pData) : kAutoscaleZeroOrData, nullptr);
        return true;
    case GMsg::kToAllPageObjects2:
        // An examine cursor moved in some graph; this one shows it unless it moved here.
        if (pData != nullptr && *static_cast<const uint64_t*>(pData) != GetID())
            OS_XInvalidate();
        return true;
    case GMsg::kHelperClosed:
        if (pData != nullptr)
            HelperObjectClosed(static_cast<unsigned long>(*static_cast<const uint64_t*>(pData)));
        return true;
    case GMsg::kSetSelectionRect:
        GUtils::AssertPreamble(pData != nullptr, "Source/GUIGraph", "Message", 215, L"");
        if (pData != nullptr)
            SetSelectionRect(*static_cast<const GRealRect*>(pData), false);
        return true;
    case GMsg::kRefreshGraphHelpers:
        for (GStdObject* pObject : GetSubordinateObjects(kStdObjectTypeNone))
        {
            // Subordinates are fetched without a type filter, so those that are not helpers are
            // passed over here.
            if (auto* pHelper = dynamic_cast<GUIHelper*>(pObject))
                pHelper->Refresh();
        }
        return true;
    case GMsg::kWriteYourself:
        WriteToVODEStream(static_cast<std::wostream*>(pData));
        return true;
    case GMsg::kObjectDestroyed:
        if (pData != nullptr)
            DependentObjectDeleted(static_cast<unsigned long>(*static_cast<const uint64_t*>(pData)));
        return true;
    default:
        return false;
    }
}

bool GUIGraph::IsEnabledForMessage(GMsg::EMessage eMessage)
{
    // These three are enabled whatever the base class would answer.
    if (eMessage == GMsg::kLegendOn || eMessage == GMsg::kLegendOff || eMessage == GMsg::kAutoscale)
        return true;
    return GUIObject::IsEnabledForMessage(eMessage);
}

// The point is ignored, so the answer is the same over the whole graph.
bool GUIGraph::CanAcceptDataType(EDataType eType, const SRealPoint& /*point*/)
{
    return eType == EDataType(2);
}

// Does nothing at this level, although ValidateGraph and the kAutoscale message both call it.
void GUIGraph::DoAutoscale(int32_t /*nMode*/, const std::vector<SRealPoint>* /*pPoints*/)
{
}

void GUIGraph::SetBaseColumnID(unsigned long nColumnID, bool bRegister)
{
    // Only a column that exists gains the graph as a listener; with bRegister false, or an ID that
    // names no column, the call has no effect here.
    if (bRegister && ColumnOf(nColumnID) != nullptr)
        RegisterListener(nColumnID);
}

// ---- Changes of the data shown

void GUIGraph::DependentObjectChanged(GMsg::EMessage eMessage, GStdObject* pObject)
{
    // The subordinates hear of the change before the graph refreshes. Validation is only posted,
    // because it can delete helpers, which must not happen while this loop or a caller still walks
    // over them.
    for (GStdObject* pSubordinate : GetSubordinateObjects(kStdObjectTypeNone))
        pSubordinate->Message(eMessage, pObject);
    Refresh();
    GMessenger::PostAsyncMessage(GetID(), GMsg::kValidateGraph, "Source/GUIGraph", "DependentObjectChanged",
                                 714);
}

void GUIGraph::DependentColumnDataChanged(const SColumnDataChange& change)
{
    // The payload changes type on the way: the graph receives an SColumnDataChange, but its
    // subordinates get the column object itself under the same message, or null if the ID no
    // longer resolves.
    DependentObjectChanged(GMsg::kColumnRangeChanged, GetStdObjectPtr(change.m_nColumnID));
}

// The order matters: stale IDs are dealt with before scaling, defunct helpers are tagged before
// the page deletes what is tagged, and listeners are told last, when the graph has settled.
// Without a current page the tagged helpers stay until a later sweep.
void GUIGraph::ValidateGraph()
{
    ValidateObjectIDs();
    DoAutoscale(kAutoscaleEachByOwnMode, nullptr);
    TagDefunctHelpers();
    if (GPage* pPage = GApplicationServices::Get().GetCurrentPage())
    {
        pPage->DeleteTaggedChildren();
        pPage->Refresh();
    }
    Broadcast(GMsg::kGraphValidated, this);
}

// ---- Helpers and legend

void GUIGraph::HelperObjectClosed(unsigned long nHelperID)
{
    auto* pHelper = dynamic_cast<GUIHelper*>(GetStdObjectPtr(nHelperID));
    // The ID may be gone, name another kind of object or belong to a helper of another graph; in
    // each case this graph's flags stay as they are.
    if (pHelper == nullptr || pHelper->m_subordinateToID != GetID())
        return;
    if (pHelper->m_eStdType == kStdObjectTypePageHelperPointsTangent)
    {
        // One helper stands for all three displays, so closing it turns off examine, interpolate
        // and tangent together.
        m_bShowExamine = m_bShowInterpolate = m_bShowTangent = false;
        GMessenger::AppMessage(GMsg::kToAllPageObjects2, nullptr);
        GMessenger::AppMessage(GMsg::kUpdateDisplays, nullptr);
    }
    else if (pHelper->m_eStdType == kStdObjectTypePageHelperLegend)
        m_bShowLegend = false;
    RemoveListener(nHelperID);
    Refresh();
}

// Can be called repeatedly: an existing legend is found by its type and merely refreshed. A new
// one is attached to the graph before its initial bounds are set, then refreshed through the same
// lookup by ID.
void GUIGraph::CreateLegendHelper()
{
    uint64_t nLegendID = GetFirstBroadcastIDOfType(kStdObjectTypePageHelperLegend);
    if (nLegendID == 0)
    {
        GPage* pPage = GApplicationServices::Get().GetCurrentPage();
        auto* pLegend =
            dynamic_cast<GUIHelper*>(GDocument::FactoryCreate(kStdObjectTypePageHelperLegend, pPage));
        GUtils::AssertPreamble(pLegend != nullptr, "Source/GUIGraph", "CreateLegendHelper", 1066, L"");
        if (pLegend == nullptr)
            return;
        AddSubordinateObject(pLegend);
        pLegend->SetInitialBounds();
        pLegend->SetSelected(true);
        nLegendID = pLegend->GetID();
    }
    if (auto* pLegend = dynamic_cast<GUIHelper*>(GetStdObjectPtr(nLegendID)))
        pLegend->Refresh();
}

// Tags the legend and leaves the deletion to the page's sweep of tagged children, which
// ValidateGraph requests.
void GUIGraph::DestroyLegendHelper()
{
    if (const uint64_t nLegendID = GetFirstBroadcastIDOfType(kStdObjectTypePageHelperLegend); nLegendID != 0)
        TagSubordinate(static_cast<unsigned long>(nLegendID));
}

void GUIGraph::CreateOrDestroyLegend()
{
    if (m_bShowLegend)
        CreateLegendHelper();
    else
        DestroyLegendHelper();
}

// Refreshes an existing legend and never creates one; with no legend the lookup gives null and
// nothing happens.
void GUIGraph::ForceLegendsToResize()
{
    const uint64_t nLegendID = GetFirstBroadcastIDOfType(kStdObjectTypePageHelperLegend);
    auto* pLegend = dynamic_cast<GUIHelper*>(GetStdObjectPtr(nLegendID));
    if (pLegend != nullptr && pLegend->m_eStdType == kStdObjectTypePageHelperLegend)
        pLegend->Refresh();
}

// Attaches a data helper and finds it a spot where its top left corner does not coincide with that
// of another subordinate, stepping diagonally from near the graph's corner. The range comes from
// GetHelperDataRange for the given data, with ID 0 standing for no data, and is set only if the
// helper has none yet.
void GUIGraph::AddHelperDataObjectWithOffset(GUIHelperData* pHelper, GQBXData* pData)
{
    GUtils::AssertPreamble(pHelper != nullptr, "Source/GUIGraph", "AddHelperDataObjectWithOffset", 1092, L"");
    if (pHelper == nullptr)
        return;
    const GRealRect B = GetXBounds();
    const double off = gHelperOffset;
    // Collected before the new helper is attached, so its own position does not count as taken.
    std::vector<SRealPoint> vTaken;
    for (GStdObject* pObject : GetSubordinateObjects(kStdObjectTypeNone))
    {
        auto* pSubordinate = dynamic_cast<GUIObject*>(pObject);
        GUtils::AssertPreamble(pSubordinate != nullptr, "Source/GUIGraph", "AddHelperDataObjectWithOffset",
                               1121, L"");
        if (pSubordinate != nullptr)
            vTaken.push_back(SRealPoint{pSubordinate->GetXBounds().left, pSubordinate->GetXBounds().top});
    }
    // With the graph's corner at (0, 0) and an offset of 10, the first candidate is (20, 20), then
    // (30, 30), and so on. The first wrap makes n 3 and restarts at (30, 25), the second makes it
    // 4 and restarts at (40, 20); the half step on odd n keeps neighbouring diagonals apart.
    int n = 2;
    SRealPoint candidate{B.left + 2 * off, B.top + 2 * off};
    // A graph smaller than the stagger wraps every candidate; one move per subordinate is enough to get
    // past them all, so the walk ends there.
    for (std::size_t nMoves = 0; nMoves <= vTaken.size(); ++nMoves)
    {
        if (candidate.x > B.right || candidate.y > B.bottom)
        {
            ++n;
            candidate.y = B.top + 2 * off + (n % 2 == 1 ? off / 2 : 0.0);
            candidate.x = B.left + n * off;
        }
        // Corners are compared within a tolerance in both directions, since positions are
        // floating-point sums and seldom match exactly.
        const bool bTaken = std::any_of(vTaken.begin(), vTaken.end(),
                                        [&](const SRealPoint& p)
                                        {
                                            return std::fabs(p.x - candidate.x) < gHelperPlaceTolerance &&
                                                   std::fabs(p.y - candidate.y) < gHelperPlaceTolerance;
                                        });
        // With two subordinates at most three candidates are tested, and the third is accepted
        // even if it is taken.
        if (!bTaken || nMoves == vTaken.size())
            break;
        candidate.x += off;
        candidate.y += off;
    }
    pHelper->SetVisible(true);
    AddSubordinateObject(pHelper);
    pHelper->SetInitialBounds();
    pHelper->SetSelected(true);
    const unsigned long nDataID = pData != nullptr ? static_cast<unsigned long>(pData->GetID()) : 0;
    const auto [x0, x1] = GetHelperDataRange(nDataID);
    if (!pHelper->IsRangeSet())
        pHelper->SetInitialRange(x0, x1, nDataID);
    // The helper keeps the width and height it has after its setup; only its corner moves to the
    // candidate.
    const GRealRect current = pHelper->GetXBounds();
    const GRealRect bounds(candidate.x, candidate.y, candidate.x + current.Width(),
                           candidate.y + current.Height());
    pHelper->SetXBounds(bounds);
    // Stored relative to the graph's bounds, so it must be taken from the final rectangle and not
    // from the initial one.
    pHelper->m_SubordinateOffset = bounds.Subtract(B);
}

namespace
{
// The column of the first curve fit of that model among the graph's subordinates; 0 when there is none or
// it names no column.
template <class ColumnOfFit>
unsigned long FitColumn(GUIGraph& graph, unsigned long nFunctionModelID, ColumnOfFit columnOf)
{
    for (GStdObject* pObject : graph.GetSubordinateObjects(kStdObjectTypePageHelperDataCurveFit))
    {
        auto* pFit = dynamic_cast<GUIHelperDataCurveFit*>(pObject);
        // The first fit of the model decides: if its column no longer resolves the result is 0,
        // and later fits of the same model are not tried.
        if (pFit != nullptr && pFit->m_nFitModelID == nFunctionModelID)
            return ColumnOf(columnOf(*pFit)) != nullptr ? static_cast<unsigned long>(columnOf(*pFit)) : 0;
    }
    return 0;
}
} // namespace

unsigned long GUIGraph::GetColumnIDForFunction(unsigned long nFunctionModelID)
{
    return FitColumn(*this, nFunctionModelID,
                     [](const GUIHelperDataCurveFit& fit) { return fit.m_nTraceColumnID; });
}

unsigned long GUIGraph::GetWeightColumnIDForFunction(unsigned long nFunctionModelID)
{
    return FitColumn(*this, nFunctionModelID,
                     [](const GUIHelperDataCurveFit& fit) { return fit.m_nWeightColumnID; });
}

// ---- Copy

void GUIGraph::Copy(GStdObject* pSource)
{
    // The base part is copied before the type check, so a source that is not a graph still passes
    // on its page-object properties.
    GUIObject::Copy(pSource);
    auto* pGraph = dynamic_cast<GUIGraph*>(pSource);
    GUtils::AssertPreamble(pGraph != nullptr, "Source/GUIGraph", "Copy", 60, L"");
    if (pGraph == nullptr)
        return;
    m_sTitle = pGraph->m_sTitle;
    m_TitleColor = pGraph->m_TitleColor;
    // Only the flags are taken over; no legend or other helper is created here, so a copied
    // m_bShowLegend does not by itself mean that this graph has a legend.
    m_bShowExamine = pGraph->m_bShowExamine;
    m_bShowLegend = pGraph->m_bShowLegend;
    m_bShowTangent = pGraph->m_bShowTangent;
    m_bShowInterpolate = pGraph->m_bShowInterpolate;
    m_bShowMousePosition = pGraph->m_bShowMousePosition;
    m_bShowMouseDelta = pGraph->m_bShowMouseDelta;
    m_bHasSelection = pGraph->m_bHasSelection;
    SetSelectionRect(pGraph->m_SelectionRect, false);
}
