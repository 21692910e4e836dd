// The graphs, tables and meters that show sensors' columns: placing a new column, the time axis, the
// drop-counter and GPS graphs, merged graphs, thermometer links and the meters a sensor asks for.
#include "Acquisition/ZIDIBrain.h"

#include "Base/GTimeUtils.h"
#include "Base/GUtils.h"
#include "Collection/ZIDISource.h"
#include "Data/GColumn.h"
#include "Data/GDataSet.h"
#include "Graphs/GUIGraph2D.h"
#include "Objects/GApplicationServices.h"
#include "Objects/GDocument.h"
#include "Objects/GMessenger.h"
#include "Pages/GPage.h"
#include "Sensors/ZIDICommon.h"
#include "Sensors/ZIDISensor.h"
#include "TablesMeters/GUIMeter.h"

#include <algorithm>
#include <limits>

namespace
{
// The cast gives null when the object is missing or is not a column, so callers test the result
// before using it.
GColumn* ColumnByID(uint64_t nID)
{
    return dynamic_cast<GColumn*>(GStdObject::GetStdObjectPtr(nID));
}

// A wrong object is asserted but still returned as null, so callers must test the pointer
// themselves. pFunction and nLine only tell the assertion which place to report.
GUIGraph2D* GraphByID(uint64_t nID, const char* pFunction, int32_t nLine)
{
    auto* pGraph = dynamic_cast<GUIGraph2D*>(GStdObject::GetStdObjectPtr(nID));
    GUtils::AssertPreamble(pGraph != nullptr, "Source/ZIDIBrain", pFunction, nLine, L"Not a Cartesian graph");
    return pGraph;
}

GDocument* Document()
{
    return GDocument::GetCurrentDocument();
}

// Without a current document the list is empty, which lets callers loop over it with no test of
// their own.
std::vector<uint64_t> DocumentObjects(EStdObjectType eType)
{
    const GDocument* pDocument = Document();
    return pDocument != nullptr ? pDocument->GetDeepOfType(eType) : std::vector<uint64_t>();
}

GPage* CurrentPage()
{
    const GDocument* pDocument = Document();
    return pDocument != nullptr ? pDocument->GetCurrentPage() : nullptr;
}

// The limit is exclusive: a time-based run of 50 samples is not long, one of 51 is. Other modes
// never count as long.
bool IsLongTimeBasedRun(const GCollectionRecord& record)
{
    return record.m_eUserCollectMode == kUserCollectModeTimeBased && record.m_nNumSamples > 50;
}

// A sensor's first column stands for the sensor. 0 means that it has no columns, and callers
// compare against 0 for that case. pSensor must not be null.
uint64_t MainColumnOf(const ZIDISensor* pSensor)
{
    const std::vector<uint64_t> vColumns = pSensor->GetSensorColumnIDs();
    return vColumns.empty() ? 0 : vColumns.front();
}
} // namespace

// Creates a Cartesian graph on the page, drops whatever traces it came with and marks it as
// auto-created. Returns null without a page or when creation fails. A base column ID of 0 leaves
// the base for the caller to set, as GraphNewDefaultDataSet does.
GUIGraph2D* ZIDIBrain::CreateSensorGraph(GPage* pPage, uint64_t nBaseColumnID, int32_t nLine)
{
    auto* pGraph = pPage != nullptr ? dynamic_cast<GUIGraph2D*>(GetStdObjectPtr(
                                          pPage->CreateNewUIObject(GMsg::kNewGraphCartesian, nullptr)))
                                    : nullptr;
    GUtils::AssertPreamble(pGraph != nullptr, "Source/ZIDIBrain", "AddColumnsForSensor", nLine,
                           L"No new graph");
    if (pGraph == nullptr)
        return nullptr;
    pGraph->ClearTraceIDPairs();
    if (nBaseColumnID != 0)
        pGraph->SetBaseColumnID(static_cast<unsigned long>(nBaseColumnID), true);
    pGraph->m_bAutoCreated = true;
    // MergeGraphs joins two graphs only when at least one of them is in this list, so a graph left
    // out of it could lose its chance of being merged.
    m_vSensorGraphIDs.push_back(pGraph->GetID());
    if (IsLongTimeBasedRun(*GetCollectionRecord(true)))
        pGraph->m_bShowPointProtectors = false;
    pGraph->m_sTitle.clear();
    return pGraph;
}

// Expects a data set of exactly two columns: the first becomes the graph's base and the second its
// only trace. The graph is created with base 0 because the columns are read afterwards.
void ZIDIBrain::GraphNewDefaultDataSet(uint64_t nDataSetID)
{
    GDocument* pDocument = GDocument::GetCurrentDocument();
    GPage* pPage = pDocument != nullptr ? pDocument->GetCurrentPage() : nullptr;
    GUIGraph2D* pGraph = CreateSensorGraph(pPage, 0, 3685);
    const auto* pDefault = dynamic_cast<GDataSet*>(GetStdObjectPtr(nDataSetID));
    GUtils::AssertPreamble(pDefault != nullptr, "Source/ZIDIBrain", "RemoveSensorFromChannel", 3693,
                           L"No default data set");
    if (pGraph == nullptr || pDefault == nullptr)
        return;
    const std::vector<uint64_t> vColumns = pDefault->GetColumnIDs(true);
    GUtils::AssertPreamble(vColumns.size() == 2, "Source/ZIDIBrain", "RemoveSensorFromChannel", 3695,
                           L"The default data set has not two columns");
    if (vColumns.size() != 2)
        return;
    pGraph->SetBaseColumnID(static_cast<unsigned long>(vColumns[0]), true);
    pGraph->AppendTraceID(static_cast<unsigned long>(vColumns[1]), 0);
    if (pPage == nullptr)
        return;
    pPage->AutoArrange();
    pPage->SelectAll(false);
}

// Sets the left axis for a column that is already on the graph and hands the range used back
// through both pointers. With fewer than two traces the column's own range is taken; otherwise it
// is joined with the present one. A column of 0 to 10 on a graph showing -5 to 20 gives -5 to 20.
void ZIDIBrain::ApplyYRangeRule(GUIGraph2D* pGraph, double* pfMin, double* pfMax)
{
    const bool bFew = pGraph->GetNumberOfTraces() < 2;
    const double fMax = bFew ? *pfMax : std::max(*pfMax, pGraph->m_fLeftMax);
    pGraph->m_LeftAxis.m_fDefaultMax = fMax;
    pGraph->SetTraceMax(fMax, true, false);
    // A logarithmic axis cannot start at zero or below, so its minimum is derived from the
    // maximum, three decades under it: a maximum of 20 gives 0.02, whatever *pfMin held.
    const double fMin =
        pGraph->m_bLeftLog ? fMax * 0.1 / 100 : (bFew ? *pfMin : std::min(*pfMin, pGraph->m_fLeftMin));
    pGraph->m_LeftAxis.m_fDefaultMin = fMin;
    pGraph->SetTraceMin(fMin, true, false);
    *pfMin = fMin;
    *pfMax = fMax;
}

// Has two separate paths. Without a new family, the first trace column only fills graphs and
// digital meters that are still empty, and nothing is created. With a new family, and only when
// automatic behaviour is on, a table may be added and the columns are placed in graphs. A manual
// sensor configuration of 1, or no document, stops both.
void ZIDIBrain::ShowSensorColumns(ZIDISensor* pSensor, const SSensorColumnLists& lists, bool bNewFamily,
                                  bool bHeatPulser)
{
    GDocument* pDocument = Document();
    if (GApplicationServices::Get().GetManualSensorConfig() == 1 || pDocument == nullptr)
        return;
    if (!bNewFamily)
    {
        if (lists.m_vTrace.empty())
            return;
        const auto nFirst = static_cast<unsigned long>(lists.m_vTrace.front().m_nColumnID);
        for (uint64_t nID : pDocument->GetDeepOfType(kStdObjectTypePageGraphCartesian))
            if (GUIGraph2D* pGraph = GraphByID(nID, "AddColumnsForSensor", 9093); pGraph && pGraph->IsEmpty())
                pGraph->AppendTraceID(nFirst, 0);
        for (uint64_t nID : pDocument->GetDeepOfType(kStdObjectTypePageDigitalMeter))
        {
            auto* pMeter = dynamic_cast<GUIMeter*>(GetStdObjectPtr(nID));
            GUtils::AssertPreamble(pMeter != nullptr, "Source/ZIDIBrain", "AddColumnsForSensor", 9102,
                                   L"Not a meter");
            if (pMeter != nullptr && pMeter->IsEmpty())
                pMeter->ChangeToNewColumnID(nFirst);
        }
        return;
    }
    std::vector<uint64_t> vPageIDs;
    const bool bAutomatic = pDocument->IsAutomaticEnabled();
    // One table anywhere in the document is enough, so a second sensor family does not bring
    // another one.
    if (bAutomatic && pDocument->GetDeepOfType(kStdObjectTypePageTable).empty())
    {
        GPage* pPage = pDocument->GetCurrentPage();
        GUIObject* pTable = pPage != nullptr ? dynamic_cast<GUIObject*>(GetStdObjectPtr(
                                                   pPage->CreateNewUIObject(GMsg::kNewTable, nullptr)))
                                             : nullptr;
        GUtils::AssertPreamble(pTable != nullptr, "Source/ZIDIBrain", "AddColumnsForSensor", 8847,
                               L"No table");
        if (pTable != nullptr)
        {
            pTable->m_bAutoCreated = true;
            vPageIDs.push_back(pPage->GetID());
        }
    }
    if (bAutomatic)
        PlaceSensorColumnsInGraphs(pSensor, lists, bHeatPulser, &vPageIDs);
    // A page is listed once for each object added to it, so the list is reduced to unique IDs and
    // each page is arranged a single time, after all additions.
    for (uint64_t nPageID : GUtils::GetUniqueIDs(vPageIDs))
    {
        if (auto* pPage = dynamic_cast<GPage*>(GetStdObjectPtr(nPageID)))
        {
            pPage->AutoArrange();
            pPage->SelectAll(false);
        }
    }
}

// Takes each column off the graphs that show it, places it again on the same pages, and then
// tidies up meters, links and units. It uses the current document without a test, which
// ShowSensorColumns has made before calling. Pages that gain an object are added to pvPageIDs for
// the caller to arrange.
void ZIDIBrain::PlaceSensorColumnsInGraphs(ZIDISensor* pSensor, const SSensorColumnLists& lists,
                                           bool bHeatPulser, std::vector<uint64_t>* pvPageIDs)
{
    GDocument* pDocument = Document();
    GDataSet* pLatest = GetLatestDataSetPtr();
    if (pLatest == nullptr)
        return;
    const uint64_t nPrimaryID = pLatest->GetPrimaryColumnID();
    ZIDISource* pSource = GetSourceByID(pSensor->m_nSourceID, false);
    const uint64_t nPageCount = pDocument->GetChildPtrList().size();
    std::vector<uint64_t> vGroup;
    // The trace is copied on purpose: ApplyYRangeRule writes the range it used back into it. The
    // widened range then carries over to the column's next page, while the caller's lists stay as
    // they were.
    for (SColumnToTrace trace : lists.m_vTrace)
    {
        const auto nColumn = static_cast<unsigned long>(trace.m_nColumnID);
        std::vector<uint64_t> vPageIndexes;
        for (uint64_t i = 0; i < nPageCount; ++i)
        {
            GPage* pPage = pDocument->GetPageByIndex(i);
            GUtils::AssertPreamble(pPage != nullptr, "Source/ZIDIBrain", "AddColumnsForSensor", 8862,
                                   L"No page");
            if (pPage == nullptr)
                continue;
            for (uint64_t nGraphID : pPage->GetObjectIDsOfType(kStdObjectTypePageGraphCartesian))
            {
                GUIGraph2D* pGraph = GraphByID(nGraphID, "AddColumnsForSensor", 8862);
                if (pGraph == nullptr || !pGraph->IsTraceID(nColumn))
                    continue;
                // The axis has to be asked for before RemoveTraceID, since the column must still
                // be on the graph for the answer to hold. A column on the right axis is held in a
                // second list, which needs its own removal.
                const bool bRight = pGraph->HasRightYAxis() && pGraph->IsRightYAxisTraceID(nColumn);
                pGraph->RemoveTraceID(nColumn);
                if (bRight)
                    pGraph->RemoveDoubleTraceID(nColumn);
                vPageIndexes.push_back(i);
            }
        }
        // A column that no graph was showing goes to the page the user is on.
        if (vPageIndexes.empty())
            vPageIndexes.push_back(pDocument->m_nCurrentPageIndex);
        GColumn* pColumn = ColumnByID(trace.m_nColumnID);
        GUtils::AssertPreamble(pColumn != nullptr, "Source/ZIDIBrain", "AddColumnsForSensor", 8882,
                               L"No column");
        if (pColumn == nullptr)
            continue;
        for (uint64_t nIndex : vPageIndexes)
        {
            GPage* pPage = pDocument->GetPageByIndex(nIndex);
            GUtils::AssertPreamble(pPage != nullptr, "Source/ZIDIBrain", "AddColumnsForSensor", 8889,
                                   L"No page");
            if (pPage == nullptr)
                continue;
            bool bRight = false;
            GUIGraph2D* pGraph =
                CheckGraphSuitability(pPage->GetObjectIDsOfType(kStdObjectTypePageGraphCartesian), nPrimaryID,
                                      pSensor, pColumn, &bRight);
            // Only a newly created graph puts its page on the list for arranging; joining an
            // existing graph leaves the page's layout alone.
            if (pGraph == nullptr)
            {
                if ((pGraph = CreateSensorGraph(pPage, nPrimaryID, 8899)) == nullptr)
                    continue;
                pvPageIDs->push_back(pPage->GetID());
            }
            // SetTimeAxisForGraphs treats a base autoscale of 4 specially and gives such a graph a
            // tenth of the run's length.
            if (trace.m_bStripChart)
                pGraph->SetBaseAutoscale(4);
            // Must come before the column is appended, because afterwards the count is no longer
            // zero. A graph that already has traces keeps its base column.
            if (pGraph->GetNumberOfTraces() == 0)
                pGraph->SetBaseColumnID(static_cast<unsigned long>(nPrimaryID), true);
            pGraph->AppendTraceID(nColumn, 0);
            // A right-axis column is in both lists: the general trace list filled above and the
            // right-axis list filled here.
            if (bRight)
                pGraph->AppendRightYAxisTraceID(nColumn);
            // Runs after the append, so that the rule's trace count includes the new column and a
            // count of one means the column is alone.
            ApplyYRangeRule(pGraph, &trace.m_fYMin, &trace.m_fYMax);
            if (pSource != nullptr)
                pSource->SetupSpecialSensor(pSensor, pGraph);
            // CheckGraphSuitability has switched the graph to connected lines and
            // SetupSpecialSensor may change that setting too, so the sensor's own wish for point
            // protectors has to be applied after both.
            if (pSensor->m_SensorRecord.PointProtectorsOn)
            {
                pGraph->m_bConnectLines = false;
                pGraph->m_bShowPointProtectors = true;
            }
            // vGroup gathers graphs over all columns and pages of this call, so it is filtered
            // down to those on the present page. Linking starts once two different graphs are
            // there: the first column's graph alone links nothing.
            if (pSensor->m_SensorRecord.GroupGraphs)
            {
                vGroup.push_back(pGraph->GetID());
                std::vector<uint64_t> vOnPage;
                for (uint64_t nID : GUtils::GetUniqueIDs(vGroup))
                    if (pPage->GetChildPtrByID(nID) != nullptr)
                        vOnPage.push_back(nID);
                if (vOnPage.size() > 1)
                    pPage->LinkObjects(vOnPage);
            }
            pPage->Refresh();
        }
    }
    // Applies to each graph that traces at least one column of the latest data set, and comes
    // after placement because choosing a graph turns its point protectors off.
    if (bHeatPulser)
    {
        const std::vector<uint64_t> vLatestColumns = pLatest->GetColumnIDs(true);
        for (uint64_t nID : pDocument->GetDeepOfType(kStdObjectTypePageGraphCartesian))
        {
            GUIGraph2D* pGraph = GraphByID(nID, "AddColumnsForSensor", 8974);
            if (pGraph != nullptr && std::any_of(vLatestColumns.begin(), vLatestColumns.end(),
                                                 [pGraph](uint64_t n) {
                                                     return pGraph->IsTraceID(static_cast<unsigned long>(n));
                                                 }))
                pGraph->m_bShowPointProtectors = true;
        }
    }
    // The drop counter looks for empty graphs it can use, so it gets its turn before
    // kDeleteEmptyAutoCreated is sent.
    SetupGraphsForDropCounter(pvPageIDs);
    GMessenger::AppMessage(GMsg::kDeleteEmptyAutoCreated, pvPageIDs);
    GMessenger::AppMessage(GMsg::kDeleteAutoCreatedText, pvPageIDs);
    for (uint64_t nID : lists.m_vDigitalMeters)
        AutoAddMeters(nID, kStdObjectTypePageDigitalMeter, pvPageIDs);
    for (uint64_t nID : lists.m_vGauges)
        AutoAddMeters(nID, kStdObjectTypePageGauge, pvPageIDs);
    for (uint64_t nID : lists.m_vThermometers)
        AutoAddMeters(nID, kStdObjectTypePageThermometer, pvPageIDs);
    // Runs after the thermometers were added, so that new ones are linked to a graph in the same
    // pass.
    VerifyYLinks();
    SeparateTracesOfOtherUnits(lists);
    ReorderColumnsInTables();
}

// Takes the newly listed column off an axis where it meets other units; the columns it met there
// stay. With a new column in V on an axis that shows °C, V is the one removed. IDs that resolve to
// no column are ignored.
void ZIDIBrain::SeparateTracesOfOtherUnits(const SSensorColumnLists& lists)
{
    // With automatic behaviour on, a column never shares an axis with a column of other units.
    auto OtherUnits = [](const std::vector<uint64_t>& vIDs, GColumn& column)
    {
        return std::any_of(vIDs.begin(), vIDs.end(),
                           [&column](uint64_t nID)
                           {
                               GColumn* pOther = ColumnByID(nID);
                               return pOther != nullptr && pOther->GetUnits() != column.GetUnits();
                           });
    };
    for (const SColumnToTrace& trace : lists.m_vTrace)
    {
        GColumn* pColumn = ColumnByID(trace.m_nColumnID);
        if (pColumn == nullptr)
            continue;
        const auto nColumn = static_cast<unsigned long>(trace.m_nColumnID);
        for (uint64_t nGraphID : DocumentObjects(kStdObjectTypePageGraphCartesian))
        {
            GUIGraph2D* pGraph = GraphByID(nGraphID, "AddColumnsForSensor", 9014);
            if (pGraph == nullptr || !pGraph->IsTraceID(nColumn))
                continue;
            if (!pGraph->HasRightYAxis())
            {
                if (OtherUnits(pGraph->GetTraceColumnIDs(false), *pColumn))
                    pGraph->RemoveTraceID(nColumn);
            }
            else if (pGraph->IsRightYAxisTraceID(nColumn))
            {
                // Only the other right-axis columns are compared, so different units on the left
                // do not matter. The column must leave both lists, as in
                // PlaceSensorColumnsInGraphs.
                if (OtherUnits(pGraph->GetRightYAxisTraceIDs(), *pColumn))
                {
                    pGraph->RemoveTraceID(nColumn);
                    pGraph->RemoveDoubleTraceID(nColumn);
                }
            }
            else if (pGraph->IsLeftYAxisTraceID(nColumn) &&
                     OtherUnits(pGraph->GetLeftYAxisTraceColumnIDs(false), *pColumn))
                pGraph->RemoveTraceID(nColumn);
        }
    }
}

// Works on the current page only, and on graphs whose base is the latest data set's time column.
// Nothing changes when automatic behaviour is off or the data set is hidden.
void ZIDIBrain::SetTimeAxisForGraphs()
{
    GDataSet* pLatest = GetLatestDataSetPtr();
    const GDocument* pDocument = Document();
    GPage* pPage = CurrentPage();
    if (pLatest == nullptr || pDocument == nullptr || !pDocument->IsAutomaticEnabled() ||
        !pLatest->IsVisible() || pPage == nullptr)
        return;
    const uint64_t nTimeID = pLatest->GetTimeColumnID();
    if (ColumnByID(nTimeID) == nullptr)
        return;
    const GCollectionRecord* pRecord = GetCollectionRecord(true);
    // The duration is converted to the record's time unit, because the axis is labelled in that
    // unit: 120 seconds become 2 when the unit is minutes.
    const double fLength = GTimeUtils::ConvertSecondsToTime(pRecord->m_fMaxDuration, pRecord->m_eTimeUnit);
    for (uint64_t nID : pPage->GetCartesianGraphsWithBase(nTimeID))
    {
        GUIGraph2D* pGraph = GraphByID(nID, "SetTimeAxisForGraphs", __LINE__);
        if (pGraph == nullptr)
            continue;
        // With a length of 100, a graph in autoscale mode 4 ends at 10 and others at 100. A
        // logarithmic axis cannot begin at 0, so it begins at a thousandth of its maximum, here
        // 0.01 or 0.1.
        const double fMax = pGraph->m_nBaseAutoscale == 4 ? fLength / 10 : fLength;
        pGraph->SetBaseMax(fMax, true);
        pGraph->SetBaseMin(pGraph->IsXLog() ? 0.001 * fMax : 0, true);
    }
}

// Turns one graph into a map track, with longitude on the base and latitude on the left. It acts
// only when the two kinds of GPS source together make exactly one, since with two the choice of
// sensor would be ambiguous, and only when a graph already exists.
void ZIDIBrain::SetupGPSGraph()
{
    std::vector<uint64_t> vSources = DevUZASourceIDs(kStdObjectTypeSourceRUDGPSGarmin);
    const std::vector<uint64_t> vQGPS = DevUZASourceIDs(kStdObjectTypeSourceRUDQGPS);
    vSources.insert(vSources.end(), vQGPS.begin(), vQGPS.end());
    const std::vector<uint64_t> vGraphs = DocumentObjects(kStdObjectTypePageGraphCartesian);
    if (vSources.size() != 1 || vGraphs.empty())
        return;
    GUIGraph2D* pChosen = nullptr;
    for (uint64_t nID : vGraphs)
    {
        GUIGraph2D* pGraph = GraphByID(nID, "SetupGPSGraph", __LINE__);
        if (pGraph == nullptr)
            continue;
        // The search does not stop at a match, so the last graph showing a column with one of the
        // two roles is chosen. Without a match the document's first graph is taken.
        for (uint64_t nTrace : pGraph->GetTraceColumnIDs(true))
        {
            const GColumn* pColumn = ColumnByID(nTrace);
            if (pColumn != nullptr && (pColumn->m_eGeoRole == 1 || pColumn->m_eGeoRole == 2))
                pChosen = pGraph;
        }
    }
    if (pChosen == nullptr)
        pChosen = GraphByID(vGraphs.front(), "SetupGPSGraph", __LINE__);
    if (pChosen == nullptr)
        return;
    // All former traces of the chosen graph are dropped, so that the latitude added below is the
    // only trace left.
    pChosen->ClearTraceIDPairs();
    ZUZECalibrationRecord cal;
    const std::vector<ZIDISensor*> vLongitude =
        GetSensorPtrVector(cppstring(ZIDICommon::k_sGPSGarminLongitudeIDName), 0);
    if (!vLongitude.empty())
    {
        pChosen->SetBaseColumnID(static_cast<unsigned long>(MainColumnOf(vLongitude.front())), true);
        pChosen->SetBaseAutoscale(0);
        // The range is set only when a calibration record was delivered; otherwise the graph keeps
        // the range it had.
        if (vLongitude.front()->GetCurrentCalibrationRecord(&cal))
        {
            pChosen->SetBaseMin(cal.YMin, true);
            pChosen->SetBaseMax(cal.YMax, true);
        }
        pChosen->m_bBaseAutoscaleOnFirstData = true;
        pChosen->m_fBaseAutoscaleHint = 0.0001;
    }
    const std::vector<ZIDISensor*> vLatitude =
        GetSensorPtrVector(cppstring(ZIDICommon::k_sGPSGarminLatitudeIDName), 0);
    if (!vLatitude.empty())
    {
        pChosen->AppendTraceID(static_cast<unsigned long>(MainColumnOf(vLatitude.front())), 0);
        pChosen->m_nLeftAutoscale = 0;
        if (vLatitude.front()->GetCurrentCalibrationRecord(&cal))
        {
            pChosen->SetTraceMin(cal.YMin, true, true);
            pChosen->SetTraceMax(cal.YMax, true, true);
        }
        pChosen->m_bLeftAutoscaleOnFirstData = true;
        pChosen->m_fLeftAutoscaleHint = 0.0001;
    }
}

// Puts the drop counter's column on the base of suitable graphs, in digital-events mode only.
// Targets are sought in steps, each tried only if the one before found none: graphs already based
// on the counter, empty graphs, the first auto-created graph, and at last a new graph on the
// current page.
void ZIDIBrain::SetupGraphsForDropCounter(std::vector<uint64_t>* pvPageIDs)
{
    if (GetCollectionRecord(true)->m_eUserCollectMode != kUserCollectModeDigitalEvents)
        return;
    GUtils::AssertPreamble(pvPageIDs != nullptr, "Source/ZIDIBrain", "SetupGraphsForDropCounter", __LINE__,
                           L"No page list");
    const std::vector<ZIDISensor*> vCounters =
        GetSensorPtrVector(cppstring(ZIDICommon::k_sDropCounterIDName), 0);
    if (pvPageIDs == nullptr || vCounters.empty() || MainColumnOf(vCounters.front()) == 0)
        return;
    const uint64_t nCounterColumn = MainColumnOf(vCounters.front());
    SGraphsWithBase request;
    request.m_nColumnID = nCounterColumn;
    // The request lives on the stack and its graph list is read straight afterwards, so a receiver
    // has to fill it in before this call returns.
    GMessenger::AppMessage(GMsg::kGraphsWithBase, &request);
    std::vector<uint64_t> vTargets = request.m_vGraphIDs;
    const std::vector<uint64_t> vGraphs = DocumentObjects(kStdObjectTypePageGraphCartesian);
    if (vTargets.empty())
    {
        for (uint64_t nID : vGraphs)
            if (GUIGraph2D* pGraph = GraphByID(nID, "SetupGraphsForDropCounter", __LINE__);
                pGraph && pGraph->IsEmpty())
                vTargets.push_back(nID);
    }
    if (vTargets.empty())
    {
        for (uint64_t nID : vGraphs)
        {
            GUIGraph2D* pGraph = GraphByID(nID, "SetupGraphsForDropCounter", __LINE__);
            // Clearing is limited to auto-created graphs, so one the user made does not lose its
            // traces, and it stops after the first.
            if (pGraph != nullptr && pGraph->m_bAutoCreated)
            {
                pGraph->ClearTraceIDPairs();
                vTargets.push_back(nID);
                break;
            }
        }
    }
    if (vTargets.empty())
    {
        GPage* pPage = CurrentPage();
        if (pPage != nullptr)
        {
            vTargets.push_back(pPage->CreateNewUIObject(GMsg::kNewGraphCartesian, nullptr));
            pvPageIDs->push_back(pPage->GetID());
        }
    }
    GUtils::AssertPreamble(!vTargets.empty(), "Source/ZIDIBrain", "SetupGraphsForDropCounter", __LINE__,
                           L"No graph for the drop counter");
    uint64_t nTraceColumn = 0;
    for (ZIDISensor* pSensor : GetSensorPtrVector(kSensorTypeInput, 0))
    {
        // The counter is itself among the sensors that may be listed, so it is passed over to
        // avoid plotting it against itself. If no other input exists, the ID stays 0 and the
        // graphs get a base only.
        if (MainColumnOf(pSensor) != nCounterColumn)
        {
            nTraceColumn = MainColumnOf(pSensor);
            break;
        }
    }
    for (uint64_t nID : vTargets)
    {
        GUIGraph2D* pGraph = GraphByID(nID, "SetupGraphsForDropCounter", __LINE__);
        if (pGraph == nullptr)
            continue;
        pGraph->SetBaseColumnID(static_cast<unsigned long>(nCounterColumn), true);
        // Traces already on the graph are kept; the input's column is added only where there are
        // none.
        if (pGraph->GetNumberOfTraceColumns() == 0 && nTraceColumn != 0)
            pGraph->AppendTraceID(static_cast<unsigned long>(nTraceColumn), 0);
    }
}

// Goes through the pairs of auto-created Cartesian graphs on each page and leaves the decision and
// the work for each pair to IsGraphASubset. Objects whose links were changed are added to
// pvObjectIDs, which may be null.
bool ZIDIBrain::MergeGraphs(std::vector<uint64_t>* pvObjectIDs)
{
    const GDocument* pDocument = Document();
    if (pDocument == nullptr)
        return false;
    auto IsCandidate = [](uint64_t nID)
    {
        const auto* pGraph = dynamic_cast<GUIGraph2D*>(GetStdObjectPtr(nID));
        // The type is compared as well as the class, so a graph of a class derived from GUIGraph2D
        // but with another type is not merged.
        return pGraph != nullptr && pGraph->m_eStdType == kStdObjectTypePageGraphCartesian &&
               pGraph->m_bAutoCreated;
    };
    auto IsOurs = [this](uint64_t nID)
    { return std::find(m_vSensorGraphIDs.begin(), m_vSensorGraphIDs.end(), nID) != m_vSensorGraphIDs.end(); };
    bool bMerged = false;
    for (uint64_t nPage = 0; nPage < pDocument->GetChildPtrList().size(); ++nPage)
    {
        const GPage* pPage = pDocument->GetPageByIndex(nPage);
        GUtils::AssertPreamble(pPage != nullptr, "Source/ZIDIBrain", "MergeGraphs", __LINE__, L"No page");
        if (pPage == nullptr)
            continue;
        const std::vector<uint64_t> vGraphs = pPage->GetAllGraphs();
        // Counts down with the test before the decrement, which lets the unsigned index stop at 0
        // without wrapping. With three graphs the pairs are 2-1, 2-0 and 1-0, so no pair comes up
        // twice.
        for (std::size_t a = vGraphs.size(); a-- > 0;)
        {
            if (!IsCandidate(vGraphs[a]))
                continue;
            for (std::size_t b = a; b-- > 0;)
            {
                if (!IsCandidate(vGraphs[b]) || !(IsOurs(vGraphs[a]) || IsOurs(vGraphs[b])))
                    continue;
                // Both casts succeed here because IsCandidate has just made the same ones.
                auto* pA = dynamic_cast<GUIGraph2D*>(GetStdObjectPtr(vGraphs[a]));
                auto* pB = dynamic_cast<GUIGraph2D*>(GetStdObjectPtr(vGraphs[b]));
                // The graph with fewer trace columns is emptied into the other. On a tie, such as
                // two and two, the graph earlier in the list is the source.
                const bool bBIsSource = pB->GetNumberOfTraceColumns() <= pA->GetNumberOfTraceColumns();
                GUIGraph2D* pSourceGraph = bBIsSource ? pB : pA;
                GUIGraph2D* pTargetGraph = bBIsSource ? pA : pB;
                std::vector<uint64_t> vSourceTraces = pSourceGraph->GetTraceColumnIDs(false);
                std::vector<uint64_t> vTargetTraces = pTargetGraph->GetTraceColumnIDs(false);
                IsGraphASubset(vSourceTraces, vTargetTraces, pSourceGraph, pTargetGraph, pvObjectIDs);
                bMerged = true;
            }
        }
    }
    return bMerged;
}

// Moves the source's traces to the target if each of them finds a target trace with the same
// units, and otherwise returns false before changing anything. A source with °C fits a target with
// °C and V; a source with °C and N does not. The trace lists are passed by value because the
// target's list is extended here.
bool ZIDIBrain::IsGraphASubset(std::vector<uint64_t> vSourceTraces, std::vector<uint64_t> vTargetTraces,
                               GUIGraph2D* pSourceGraph, GUIGraph2D* pTargetGraph,
                               std::vector<uint64_t>* pvObjectIDs)
{
    if (vSourceTraces.empty())
        return false;
    for (uint64_t nSource : vSourceTraces)
    {
        GColumn* pSource = ColumnByID(nSource);
        // A source column that cannot be resolved finds no partner, so it prevents the merge.
        const bool bPartner = std::any_of(vTargetTraces.begin(), vTargetTraces.end(),
                                          [pSource](uint64_t nTarget)
                                          {
                                              GColumn* pTarget = ColumnByID(nTarget);
                                              return pSource != nullptr && pTarget != nullptr &&
                                                     pTarget->GetUnits() == pSource->GetUnits();
                                          });
        if (!bPartner)
            return false;
    }
    vTargetTraces.insert(vTargetTraces.end(), vSourceTraces.begin(), vSourceTraces.end());
    pTargetGraph->SetTraceIDs(vTargetTraces);
    // Links are kept at both ends: the target takes over the source's partners, and each partner
    // is then told the target's ID. Without the second half a partner would not know of its new
    // graph.
    const std::vector<uint64_t> vXLinks = pSourceGraph->GetXLinkIDs();
    const std::vector<uint64_t> vYLinks = pSourceGraph->GetYLinkIDs();
    pTargetGraph->AddXLinkIDs(vXLinks);
    pTargetGraph->AddYLinkIDs(vYLinks);
    for (uint64_t nID : vXLinks)
        if (auto* pObject = dynamic_cast<GUIObject*>(GetStdObjectPtr(nID)))
        {
            pObject->AddXLinkIDs(static_cast<unsigned long>(pTargetGraph->GetID()));
            if (pvObjectIDs != nullptr)
                pvObjectIDs->push_back(nID);
        }
    for (uint64_t nID : vYLinks)
        if (auto* pObject = dynamic_cast<GUIObject*>(GetStdObjectPtr(nID)))
        {
            pObject->AddYLinkIDs(static_cast<unsigned long>(pTargetGraph->GetID()));
            if (pvObjectIDs != nullptr)
                pvObjectIDs->push_back(nID);
        }
    // Comes last, once the target holds the traces and links; the emptied graph itself is not
    // removed here.
    pSourceGraph->ClearTraceIDPairs();
    return true;
}

// Makes sure that each thermometer is linked to a Cartesian graph tracing its column. One such
// link is enough to leave the thermometer as it is; otherwise all its Y links are dropped and a
// new graph is sought.
void ZIDIBrain::VerifyYLinks()
{
    const std::vector<uint64_t> vGraphs = DocumentObjects(kStdObjectTypePageGraphCartesian);
    for (uint64_t nThermometerID : DocumentObjects(kStdObjectTypePageThermometer))
    {
        auto* pThermometer = dynamic_cast<GUIMeter*>(GetStdObjectPtr(nThermometerID));
        if (pThermometer == nullptr)
            continue;
        const auto nColumn = static_cast<unsigned long>(pThermometer->m_nColumnID);
        const std::vector<uint64_t> vLinks = pThermometer->GetYLinkIDs();
        const bool bLinkedWell =
            std::any_of(vLinks.begin(), vLinks.end(),
                        [nColumn](uint64_t nID)
                        {
                            auto* pGraph = dynamic_cast<GUIGraph2D*>(GetStdObjectPtr(nID));
                            return pGraph != nullptr &&
                                   pGraph->m_eStdType == kStdObjectTypePageGraphCartesian &&
                                   pGraph->IsTraceID(nColumn);
                        });
        if (bLinkedWell)
            continue;
        // The linked objects are released first and the thermometer's own list afterwards, so that
        // neither end keeps a link to the other.
        for (uint64_t nID : vLinks)
            if (auto* pObject = dynamic_cast<GUIObject*>(GetStdObjectPtr(nID)))
                pObject->RemoveYLinkIDs(static_cast<unsigned long>(nThermometerID));
        pThermometer->RemoveYLinkIDs(vLinks);
        GPage* pPage = pThermometer->GetPage();
        GUIGraph2D* pChosen = nullptr;
        for (uint64_t nID : vGraphs)
        {
            auto* pGraph = dynamic_cast<GUIGraph2D*>(GetStdObjectPtr(nID));
            if (pGraph == nullptr || !pGraph->IsTraceID(nColumn))
                continue;
            // The first graph tracing the column is taken, but gives way to one on the
            // thermometer's own page. Once a graph on that page is chosen, later ones do not
            // replace it.
            if (pChosen == nullptr || (pGraph->GetPage() == pPage && pChosen->GetPage() != pPage))
                pChosen = pGraph;
        }
        // With no graph tracing the column, the thermometer stays without links.
        if (pChosen == nullptr)
            continue;
        pChosen->AddYLinkIDs(static_cast<unsigned long>(nThermometerID));
        pThermometer->AddYLinkIDs(static_cast<unsigned long>(pChosen->GetID()));
        if (pPage != nullptr)
            pPage->AutoArrange();
    }
}

// Gives a sensor's own range when the column is the first one of a sensor, which is tried before
// the time column. Anything else, including ID 0, gets 0 to 100.
std::pair<double, double> ZIDIBrain::GetYMinAndMaxForColumn(uint64_t nColumnID) const
{
    if (nColumnID != 0)
        for (ZIDISensor* pSensor : GetSensorPtrVector(cppstring(), 0))
            if (MainColumnOf(pSensor) == nColumnID)
                return {pSensor->GetYMin(), pSensor->GetYMax()};
    const GDataSet* pLatest = GetLatestDataSetPtr();
    if (pLatest != nullptr && nColumnID != 0 && pLatest->GetTimeColumnID() == nColumnID)
    {
        // In time-based mode the time column runs to the duration, so a maximum of 180 gives 0 to
        // 180. In other modes the number of samples is the end, so 25 samples give 0 to 25.
        const GCollectionRecord* pRecord = GetCollectionRecord(true);
        if (pRecord->m_eUserCollectMode == kUserCollectModeTimeBased)
            return {0, pRecord->m_fMaxDuration};
        return {0, static_cast<double>(pRecord->m_nNumSamples)};
    }
    return {0, 100};
}

// Shows the column in a meter of the given type, preferring what exists: a meter already showing
// it ends the search, then an unassigned meter is used, and only then is one created on the
// current page.
void ZIDIBrain::AutoAddMeters(uint64_t nColumnID, EStdObjectType eMeterType, std::vector<uint64_t>* pvPageIDs)
{
    // Stands for no practical limit; only thermometers lower it, to two in the whole document.
    uint64_t nLimit = std::numeric_limits<uint32_t>::max();
    GMsg::EMessage eCreate = GMsg::kNewDigitalMeter;
    switch (eMeterType)
    {
    case kStdObjectTypePageDigitalMeter:
        break;
    case kStdObjectTypePageThermometer:
        nLimit = 2;
        eCreate = GMsg::kNewThermometer;
        break;
    case kStdObjectTypePageGauge:
        eCreate = GMsg::kNewGauge;
        break;
    default:
        GUtils::AssertPreamble(false, "Source/ZIDIBrain", "AutoAddMeters", __LINE__, L"Not a meter type");
        return;
    }
    const std::vector<uint64_t> vMeters = DocumentObjects(eMeterType);
    if (vMeters.size() >= nLimit)
        return;
    GUIMeter* pFree = nullptr;
    for (uint64_t nID : vMeters)
    {
        auto* pMeter = dynamic_cast<GUIMeter*>(GetStdObjectPtr(nID));
        if (pMeter == nullptr)
            continue;
        // This returns even if an unassigned meter was found earlier in the loop, so the column is
        // not shown twice in meters of one type.
        if (pMeter->m_nColumnID == nColumnID)
            return;
        if (pMeter->m_nColumnID == 0)
            pFree = pMeter;
    }
    // Reusing a meter leaves its auto-created mark and the page list as they are, because nothing
    // was added that needs arranging.
    if (pFree != nullptr)
    {
        pFree->ChangeToNewColumnID(static_cast<unsigned long>(nColumnID));
        return;
    }
    GPage* pPage = CurrentPage();
    GUtils::AssertPreamble(pPage != nullptr, "Source/ZIDIBrain", "AutoAddMeters", __LINE__,
                           L"No current page");
    if (pPage == nullptr)
        return;
    auto* pMeter = dynamic_cast<GUIMeter*>(GetStdObjectPtr(pPage->CreateNewUIObject(eCreate, nullptr)));
    if (pMeter == nullptr)
        return;
    pMeter->ChangeToNewColumnID(static_cast<unsigned long>(nColumnID));
    // Only a meter made here is marked as auto-created, and its page is reported through
    // pvPageIDs, which must not be null at this point.
    pMeter->m_bAutoCreated = true;
    pvPageIDs->push_back(pPage->GetID());
}
