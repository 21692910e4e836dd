// Where commands, data notices, collection events and other page objects' messages reach a graph, and the
// small editing commands that act on its data.
#include "Base/EAppType.h"
#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Data/GColumn.h"
#include "Data/GDataSet.h"
#include "Data/GDataWorld.h"
#include "Data/GQBXData.h"
#include "Data/SColumnChangeUnits.h"
#include "GraphHelpers/GUIHelper.h"
#include "Graphs/GUIGraph2D.h"
#include "Graphs/SExamineInfo.h"
#include "Objects/GApplicationServices.h"
#include "Objects/GDocument.h"
#include "Objects/GMessenger.h"
#include "Objects/GMsg.h"
#include "Pages/EKeyboardEvent.h"
#include "Pages/GPage.h"

#include <algorithm>

namespace
{
// Zero stands for "no column" and gives null without a lookup. The cast also gives null when the
// ID belongs to something other than a column, such as a function model plotted as a trace, so
// each caller has to test the result.
GColumn* ColumnOf(uint64_t nID)
{
    return nID != 0 ? dynamic_cast<GColumn*>(GStdObject::GetStdObjectPtr(nID)) : nullptr;
}

int32_t CreatorApp()
{
    // With no document open the answer is -1, so callers can compare the result with an
    // application type without testing for a document first.
    GApplicationServices& services = GApplicationServices::Get();
    return services.GetDocument() != nullptr ? services.GetDocument()->m_nCreatorApp : -1;
}

bool SharesAnID(const std::vector<uint64_t>* pList, const std::vector<uint64_t>& vIDs)
{
    // A null list counts as sharing nothing, and so does an empty one on either side. For example,
    // {4, 7} against {7, 9} is true as soon as 7 is reached.
    return pList != nullptr &&
           std::any_of(pList->begin(), pList->end(),
                       [&](uint64_t nID) { return std::find(vIDs.begin(), vIDs.end(), nID) != vIDs.end(); });
}
} // namespace

int64_t GUIGraph2D::Message(GMsg::EMessage eMessage, void* pData)
{
    // What pData points to depends on the message, and the static casts below trust the sender to
    // match it. User commands mostly end in RecordAnalysisMessage and return its result, while
    // notices about data or layout return 0. Messages not listed go to the base class.
    switch (eMessage)
    {
    case GMsg::kEditStrikeThrough:
    case GMsg::kEditRestoreStruck:
        DoEditStrikeThroughOrRestore(eMessage == GMsg::kEditStrikeThrough);
        return 0;
    case GMsg::kValidateGraph:
    case GMsg::kRevalidateGraphs:
        // A graph inside a dialog is the dialog's to validate.
        return m_pHostDialog != nullptr ? 0 : GUIGraph::Message(eMessage, pData);
    case GMsg::kDebugTrace:
        DebugTrace();
        return 0;
    case GMsg::kNewDataObjectsAdded:
        OnNewDataObjectAdded(static_cast<const std::vector<uint64_t>*>(pData));
        return 0;
    case GMsg::kColumnReplacedDuringCollection:
        // The sender passes a pointer to a 64-bit ID, which is read through the pointer and then
        // narrowed to the type the cache call takes.
        if (pData != nullptr)
            InvalidateCacheByColumnID(static_cast<unsigned long>(*static_cast<const uint64_t*>(pData)));
        return 0;
    case GMsg::kErrorCalculationsSwitched:
        // The void pointer has to go back to GStdObject* before the dynamic cast, since a void
        // pointer carries no type to check. An object that is not a column becomes null, which
        // TurnErrorBarsOn ignores.
        TurnErrorBarsOn(dynamic_cast<GColumn*>(static_cast<GStdObject*>(pData)));
        return 0;
    case GMsg::kErrorSettingsChanged:
        if (auto* pColumn = dynamic_cast<GColumn*>(static_cast<GStdObject*>(pData)))
        {
            for (const SStdIDPair& pair : GetTraceIDPairs())
            {
                // In a trace pair the old ID is the base column and the new ID is the trace, so a
                // column counts whichever axis it is plotted on.
                if (pair.m_nOldID == pColumn->GetID() || pair.m_nNewID == pColumn->GetID())
                {
                    DoAutoscale(kAutoscaleEachByOwnMode, nullptr);
                    Refresh();
                }
            }
        }
        return 0;
    case GMsg::kRemoveAllTraces:
        // Traces first: with traces left, a graph without a base picks one of theirs again.
        ClearTraceIDPairs();
        SetBaseColumnID(0, true);
        return 0;
    case GMsg::kArrangementDone:
        Refresh();
        if (CreatorApp() == kAppTypeSiblingAnalysis4)
        {
            // The missing helpers are added before the placement message is posted. That message
            // comes back to this graph as kPlacePM4Objects, handled further down, so the
            // positioning is not done within this call.
            AddMissingStatsHelpers();
            GMessenger::PostAsyncMessage(GetID(), GMsg::kPlacePM4Objects, "Source/GUIGraph2D", "Message", 0);
        }
        return 0;
    case GMsg::kWaitingForTrigger:
        for (uint64_t nID : GetTraceColumnIDs(true))
        {
            GColumn* pColumn = ColumnOf(nID);
            // A column qualifies if it takes sensor input itself or if it depends on a column that
            // does. One such column is enough to show the waiting message, so the search stops
            // there.
            if (pColumn != nullptr &&
                (pColumn->m_bSensorInputColumn || pColumn->GetDependentSensorColumn(true) != nullptr))
            {
                SetDisplayWaitingMsg();
                break;
            }
        }
        return 0;
    case GMsg::kTableSelectionChanged:
        SetSelectionFromTable(pData);
        return 0;
    case GMsg::kDocumentOpened:
        ConnectGCPeakIntegrals();
        if (CreatorApp() == 3 || CreatorApp() == kAppTypeSiblingAnalysis4)
        {
            for (const SStdIDPair& pair : GetTraceIDPairs())
                CreateMetadataHelpersForNewTrace(static_cast<unsigned long>(pair.m_nNewID));
        }
        return 0;
    case GMsg::kPasted:
    case GMsg::kDocumentRestoredFromUndo:
        // Pasting and undo reconnect the peak integrals as opening a document does, but they do
        // not create metadata helpers.
        ConnectGCPeakIntegrals();
        return 0;
    case GMsg::kSuspendCalculatedColumns:
        // A replay of this graph's data keeps its ranges still.
        if (SharesAnID(static_cast<const std::vector<uint64_t>*>(pData), GetBaseAndTraceIDs()))
        {
            // Both modes are saved before they are overwritten, and kResumeCalculatedColumns puts
            // them back. There is room for one saved pair only, so suspend and resume must arrive
            // in turn.
            m_eSavedTraceAutoscale = m_nLeftAutoscale;
            m_nLeftAutoscale = kAutoscaleManual;
            m_eSavedBaseAutoscale = m_nBaseAutoscale;
            // Strip chart mode stays in force during the replay. Any other base mode becomes
            // manual, which holds the base range where it is.
            if (m_nBaseAutoscale != kAutoscaleStripChart)
                m_nBaseAutoscale = kAutoscaleManual;
        }
        return 0;
    case GMsg::kResumeCalculatedColumns:
        if (SharesAnID(static_cast<const std::vector<uint64_t>*>(pData), GetBaseAndTraceIDs()))
        {
            // The same ID test as in the suspend case keeps graphs that do not plot the listed
            // columns from taking over saved modes that were not set for this replay.
            m_nLeftAutoscale = m_eSavedTraceAutoscale;
            m_nBaseAutoscale = m_eSavedBaseAutoscale;
        }
        return 0;
    case GMsg::kExamineOff:
        // Turning examine off also ends interpolation. The flag is cleared first so that the
        // helper update and redraw in HandleNewHelper already see it off.
        m_bShowInterpolate = false;
        HandleNewHelper(eMessage);
        return RecordAnalysisMessage(eMessage);
    case GMsg::kExamineOn:
    case GMsg::kTangentOn:
    case GMsg::kTangentOff:
    case GMsg::kNewIntegral:
    case GMsg::kNewInterpolation:
    case GMsg::kNewStatistics:
    case GMsg::kNewLinearFit:
        HandleNewHelper(eMessage);
        return RecordAnalysisMessage(eMessage);
    case GMsg::kPeakIntegration:
        DoGCPeakIntegration();
        return RecordAnalysisMessage(eMessage);
    case GMsg::kCurveFit:
    case GMsg::kManualModelFit:
        DoCurveFit(eMessage == GMsg::kCurveFit);
        return RecordAnalysisMessage(eMessage);
    case GMsg::kEventMarkerAdded:
        CreateNewHelperDataEventMarker(static_cast<const GEventMarkerMessageData*>(pData));
        return 0;
    case GMsg::kInterpolateOn:
    {
        // When interpolation is not possible the flag keeps its value, but examine is still
        // switched on below.
        if (IsInterpolatePossible())
            m_bShowInterpolate = true;
        // This has to be read before m_bShowExamine is set, or it would be true each time and the
        // branch that creates the helper would never run.
        const bool bWasOn = m_bShowExamine || m_bShowTangent;
        m_bShowExamine = true;
        if (bWasOn)
        {
            for (uint64_t nID : m_lBroadcastTo)
            {
                // The helper already exists in this branch, so it is only redrawn. The type is
                // checked by ID before the pointer is fetched, and the search ends at the first
                // match.
                if (GetStdObjectType(nID) != kStdObjectTypePageHelperPointsTangent)
                    continue;
                if (auto* pHelper = dynamic_cast<GUIHelper*>(GetStdObjectPtr(nID)))
                    pHelper->Refresh();
                break;
            }
        }
        else
        {
            CreateOrDestroyPointsTangent();
            Refresh();
        }
        Refresh();
        return RecordAnalysisMessage(eMessage);
    }
    case GMsg::kInterpolateOff:
        m_bShowInterpolate = false;
        Refresh();
        return RecordAnalysisMessage(eMessage);
    case GMsg::kZoomIn:
        DoZoomIn(true, true, true);
        return RecordAnalysisMessage(eMessage);
    case GMsg::kZoomOut:
        DoZoomOut();
        return RecordAnalysisMessage(eMessage);
    case GMsg::kGraphSelectionChanged:
        HandleGraphSelectionChange(pData);
        return 0;
    case GMsg::kToAllPageObjects2:
        // Only a linked graph with the same base column moves this graph's examine point.
        if (const auto* pInfo = static_cast<const SExamineInfo*>(pData))
        {
            const std::vector<uint64_t> vLinks = GetXLinkIDs();
            // The graph ignores a message that carries its own ID. The base name is compared
            // together with its units, so a linked graph plotting the same quantity in another
            // unit does not move the point, as its x value would mean something else here.
            if (pInfo->m_nGraphID != GetID() &&
                std::find(vLinks.begin(), vLinks.end(), pInfo->m_nGraphID) != vLinks.end() &&
                pInfo->m_sBaseNameWithUnits == GetBaseColumnNameWithUnits())
            {
                HandlePointsOrTangent(pInfo->m_Point);
                OS_XInvalidate();
            }
        }
        return 0;
    case GMsg::kGraphLayoutChanged:
        Refresh();
        return 0;
    case GMsg::kCollectionStopped:
    case GMsg::kAutoscaleAfterColumnsGraphed:
        // Here the axes are fitted to the data whatever their own modes say. When collection ends,
        // further down, each axis follows its own mode instead.
        DoAutoscale(kAutoscaleToData, nullptr);
        return 0;
    case GMsg::kAddEventTag:
        DoAddEventTag();
        return RecordAnalysisMessage(eMessage);
    case GMsg::kCollectionEnded:
        // The examine point is applied again at its stored position, so that its readings follow
        // the data as it stands at the end of collection.
        if (m_bShowExamine || m_bShowTangent)
            HandlePointsOrTangent(m_ExaminePoint);
        DoAutoscale(kAutoscaleEachByOwnMode, nullptr);
        return 0;
    case GMsg::kUnitsSwitched:
    {
        const auto* pChange = static_cast<const SColumnChangeUnits*>(pData);
        GUtils::AssertPreamble(pChange != nullptr && pChange->HasConversion(), "Source/GUIGraph2D", "Message",
                               3628, L"");
        // Ranges are converted only after kSensorUnitsChanging has set the pending flag. A change
        // that arrives without it, or without data, just causes a redraw.
        if (pChange == nullptr || !m_bUnitsChangePending)
        {
            Refresh();
            return 0;
        }
        FollowColumnsComputedFrom(pChange->m_nColumnID);
        const auto nColumn = static_cast<unsigned long>(pChange->m_nColumnID);
        // The right axis is tested first because its traces also count as traces in IsTraceID, and
        // the left range would otherwise be converted for them. With the second axis switched off,
        // such a trace falls through to the left range.
        if (m_bPlotDoubleYAxis && IsRightYAxisTraceID(nColumn))
            ChangeYMinMax(m_fRightMin, m_fRightMax, pChange, true);
        else if (IsTraceID(nColumn) || IsColumnInYLinks(nColumn))
            ChangeYMinMax(m_fLeftMin, m_fLeftMax, pChange, false);
        else
        {
            // A column on neither Y axis, such as the base column, changes no Y range here, and
            // the helpers are not told.
            Refresh();
            return 0;
        }
        std::vector<uint64_t> vSubordinates;
        // Helpers at every depth below the graph get the same change record, after the axis range
        // has been handled. The const_cast only satisfies the dispatch signature, so receivers
        // should treat the record as read-only.
        GetDeepSubordinateIDs(&vSubordinates);
        GMessenger::DispatchMessage(&vSubordinates, GMsg::kColumnUnitsChanged,
                                    const_cast<SColumnChangeUnits*>(pChange), true);
        Refresh();
        return 0;
    }
    case GMsg::kSensorUnitsChanging:
        m_bUnitsChangePending = true;
        return 0;
    case GMsg::kLatestRunColumns:
    {
        const auto* pPairs = static_cast<const std::vector<SStdIDPair>*>(pData);
        GUtils::AssertPreamble(pPairs != nullptr, "Source/GUIGraph2D", "Message", 3741, L"");
        GColumn* pBase = ColumnOf(m_nBaseColumnID);
        // A graph with no base column, or with one holding times of day, does not pick up the
        // columns of the latest run.
        if (pPairs == nullptr || pBase == nullptr || pBase->IsTimeOfDayDataType())
            return 0;
        for (const SStdIDPair& pair : *pPairs)
        {
            const auto nOld = static_cast<unsigned long>(pair.m_nOldID);
            if (!IsTraceID(nOld))
                continue;
            // The side is looked up from the old column, and the new one is given the same side.
            // If trace 12 is on the right axis and is paired with 31, then 31 is appended as a
            // trace and also listed for the right axis. Nothing in this loop removes 12.
            const bool bRight = IsRightYAxisTraceID(nOld);
            AppendTraceID(static_cast<unsigned long>(pair.m_nNewID), 0);
            if (bRight)
                AppendRightYAxisTraceID(static_cast<unsigned long>(pair.m_nNewID));
            m_bHasSelection = false;
        }
        return 0;
    }
    case GMsg::kReplaceOldID:
    {
        // The base class handles the replacement before the graph changes its own IDs, and its
        // result is kept so that it can be returned afterwards.
        const int64_t nResult = GUIGraph::Message(eMessage, pData);
        ChangeOldIDToNewID(static_cast<const SStdIDPair*>(pData));
        return nResult;
    }
    case GMsg::kIDsRenumbered:
        // The graph's own pairs are set again after the renumbering, and then the subordinates
        // that became detached are attached once more. Objects that are not GUIObjects are passed
        // over.
        SetTraceIDPairs(GetTraceIDPairs(), true);
        for (GStdObject* pObject : GetDetachedSubordinateObjects())
        {
            if (auto* pSubordinate = dynamic_cast<GUIObject*>(pObject))
                AddSubordinateObject(pSubordinate);
        }
        return 0;
    case GMsg::kKeyboardEvent:
        if (pData != nullptr)
            OnXKeyboardEvent(*static_cast<const EKeyboardEvent*>(pData));
        return RecordAnalysisMessage(eMessage);
    case GMsg::kPlacePM4Objects:
        if (CreatorApp() == kAppTypeSiblingAnalysis4)
        {
            // Nothing is placed here. The request is noted in a flag, and a repaint is asked for.
            m_bHelperPlacementPending = true;
            m_bStateChanged = true;
            OS_XInvalidate();
        }
        return 0;
    case GMsg::kAxisRangeChanged:
        // A linked graph's change comes back here unchanged, which ends the round.
        HandleRangeChange(static_cast<const SRangeChange*>(pData));
        return 0;
    case GMsg::kAxisLogChanged:
        HandleLogChange(static_cast<const SLogChange*>(pData));
        return 0;
    case GMsg::kAutoscaleModeChanged:
        HandleAutoscaleChange(static_cast<const SAutoscaleChange*>(pData));
        return 0;
    default:
        return GUIGraph::Message(eMessage, pData);
    }
}

bool GUIGraph2D::IsEnabledForMessage(GMsg::EMessage eMessage)
{
    switch (eMessage)
    {
    case GMsg::kEditStrikeThrough:
    case GMsg::kEditRestoreStruck:
        // Striking and restoring need a selection, the same condition that
        // DoEditStrikeThroughOrRestore checks again before it acts.
        return m_bHasSelection;
    case GMsg::kExamineOn:
    case GMsg::kNewIntegral:
    case GMsg::kPeakIntegration:
    case GMsg::kNewStatistics:
    case GMsg::kNewLinearFit:
    case GMsg::kCurveFit:
    case GMsg::kEventMarkerAdded:
    case GMsg::kManualModelFit:
    case GMsg::kInterpolateOn:
    case GMsg::kAddEventTag:
        // These commands all work on plotted columns, so a graph that shows only function models
        // leaves them disabled.
        return GetNumberOfTraceColumns() > 0;
    case GMsg::kTangentOn:
        return IsShowTangentPossible() && GetNumberOfTraceColumns() > 0;
    case GMsg::kNewInterpolation:
        return GetNumberOfTraceFunctionModels() > 0;
    case GMsg::kZoomIn:
        // The first argument is false here and true in Message, so one function both answers
        // whether zooming is possible and carries it out.
        return DoZoomIn(false, true, true);
    case GMsg::kZoomOut:
        return true;
    default:
        return GUIGraph::IsEnabledForMessage(eMessage);
    }
}

// ---- Editing commands

void GUIGraph2D::DoEditStrikeThroughOrRestore(bool bStrike)
{
    if (!m_bHasSelection)
        return;
    // The rectangle is copied so that the limits stay the same for all pairs, even if a
    // notification sent from the loop changes the selection.
    const GRealRect selection = m_SelectionRect;
    std::vector<uint64_t> vChanged;
    for (const SStdIDPair& pair : GetTraceColumnIDPairs(false))
    {
        GColumn* pBase = ColumnOf(pair.m_nOldID);
        GColumn* pTrace = ColumnOf(pair.m_nNewID);
        if (pBase == nullptr || pTrace == nullptr || pBase->GetNumCells() == 0 || pTrace->GetNumCells() == 0)
            continue;
        // Rows are matched by index, so only those present in both columns are visited. With 10
        // base cells and 7 trace cells, rows 0 to 6 are checked.
        const uint64_t nRows = std::min<uint64_t>(pBase->GetNumCells(), pTrace->GetNumCells());
        for (uint64_t nRow = 0; nRow < nRows; ++nRow)
        {
            double fValue = 0;
            pBase->GetValidCellValue(nRow, &fValue, false);
            // Only the horizontal extent of the selection matters. A point whose base value lies
            // between left and right is taken even if its trace value is above or below the
            // rectangle.
            if (!GUtils::IsBetween(selection.left, fValue, selection.right))
                continue;
            // Base and trace cells in a row are struck or restored together, which keeps the pair
            // in step.
            pBase->StrikeThroughOrRestoreCells(nRow, nRow, bStrike, false);
            pTrace->StrikeThroughOrRestoreCells(nRow, nRow, bStrike, false);
            // Each column is listed once, however many of its rows changed and however many traces
            // share the base.
            for (uint64_t nID : {pBase->GetID(), pTrace->GetID()})
            {
                if (std::find(vChanged.begin(), vChanged.end(), nID) == vChanged.end())
                    vChanged.push_back(nID);
            }
        }
        for (uint64_t nID : vChanged)
        {
            if (GColumn* pColumn = ColumnOf(nID))
                pColumn->Broadcast(GMsg::kColumnCellsChanged, pColumn);
        }
    }
}

void GUIGraph2D::OnNewDataObjectAdded(const std::vector<uint64_t>* pIDs)
{
    GUtils::AssertPreamble(pIDs != nullptr, "Source/GUIGraph2D", "OnNewDataObjectAdded", 3986, L"");
    if (pIDs == nullptr)
        return;
    // New data is considered only if it belongs to a data set that the user may delete or that is
    // marked as the latest.
    auto isTakenSet = [](const GDataSet* pSet)
    { return pSet != nullptr && (pSet->IsDataSetDeletableByUser() || pSet->m_bLatest); };
    std::vector<uint64_t> vKept;
    for (uint64_t nID : *pIDs)
    {
        GStdObject* pObject = GetStdObjectPtr(nID);
        if (auto* pSet = dynamic_cast<GDataSet*>(pObject))
        {
            if (isTakenSet(pSet))
                vKept.push_back(nID);
        }
        else if (dynamic_cast<GQBXData*>(pObject) != nullptr &&
                 isTakenSet(dynamic_cast<GDataSet*>(pObject->GetParent())))
            vKept.push_back(nID);
    }
    if (!vKept.empty() && m_bAddNewData)
    {
        if (GColumn* pBase = ColumnOf(m_nBaseColumnID))
        {
            const cppstring sBase = pBase->GetNameWithUnits();
            // A new column with the base's name and units would be the same quantity plotted
            // against itself. With a base named "Time (s)", the "Time (s)" column of a new run is
            // left out while its other columns stay. IDs of whole data sets are not columns, so
            // they are kept.
            std::erase_if(vKept,
                          [&](uint64_t nID)
                          {
                              GColumn* pColumn = ColumnOf(nID);
                              return pColumn != nullptr && pColumn->GetNameWithUnits() == sBase;
                          });
        }
        AddNewDataWorldData(&vKept, false);
    }
    Refresh();
}

void GUIGraph2D::AddNewDataWorldData(const std::vector<uint64_t>* pIDs, bool bFirstOnly)
{
    if (pIDs == nullptr || pIDs->empty())
        return;
    for (uint64_t nID : *pIDs)
    {
        if (auto* pSet = dynamic_cast<GDataSet*>(GetStdObjectPtr(nID)))
        {
            // A data set replaces what the graph shows. With child columns 5, 6 and 7, column 5
            // becomes the base and 6 and 7 become traces. The loop then ends, so IDs after the set
            // are not used.
            ClearTraceIDPairs();
            const std::vector<GStdObject*> vColumns =
                pSet->GetVectorOfChildPtrsByType(kStdObjectTypeDataColumn);
            // A set without columns gives base 0, which leaves the graph with no base column.
            const uint64_t nBase = vColumns.empty() ? 0 : vColumns.front()->GetID();
            SetBaseColumnID(static_cast<unsigned long>(nBase), true);
            for (uint64_t nChild : pSet->GetChildIDVector())
            {
                if (nChild != nBase)
                    AppendTraceID(static_cast<unsigned long>(nChild), 0);
            }
            break;
        }
        if (ColumnOf(nID) == nullptr)
            continue;
        // On a graph without a base, the first column in the list becomes the base and the ones
        // after it become traces, so {5, 6} plots 6 against 5. Taking the base does not count for
        // bFirstOnly, which stops after the first trace.
        if (m_nBaseColumnID != 0)
        {
            AppendTraceID(static_cast<unsigned long>(nID), 0);
            if (bFirstOnly)
                break;
        }
        else
            SetBaseColumnID(static_cast<unsigned long>(nID), true);
    }
    DoAutoscale(kAutoscaleEachByOwnMode, nullptr);
    Refresh();
}

void GUIGraph2D::TurnErrorBarsOn(GColumn* pColumn)
{
    if (pColumn == nullptr)
        return;
    bool bSwitched = false;
    // The two tests are independent, because one column can be both base and trace. This method
    // only switches bars on, and a flag that is already on does not lead to another autoscale.
    if (!m_bShowBaseErrorBars && IsBaseID(static_cast<unsigned long>(pColumn->GetID())))
        m_bShowBaseErrorBars = bSwitched = true;
    if (!m_bShowTraceErrorBars && IsTraceID(static_cast<unsigned long>(pColumn->GetID())))
        m_bShowTraceErrorBars = bSwitched = true;
    if (bSwitched)
    {
        DoAutoscale(kAutoscaleEachByOwnMode, nullptr);
        Refresh();
    }
}

bool GUIGraph2D::IsColumnUsedInYLinkedAxis(unsigned long nColumnID)
{
    // Only the left axis takes part in Y linking, so a trace on the right axis gives false.
    return IsLeftYAxisTraceID(nColumnID);
}

void GUIGraph2D::HandleOptionsDlgChanges()
{
    Refresh();
    // The helpers are brought in line with the new options before the defunct ones are tagged.
    // Tagging has to come before DeleteTaggedChildren, which works from those tags.
    CreateOrDestroyPointsTangent();
    CreateOrDestroyLegend();
    TagDefunctHelpers();
    if (GPage* pPage = GApplicationServices::Get().GetCurrentPage())
    {
        pPage->DeleteTaggedChildren();
        pPage->Refresh();
    }
}

// ---- The screen reader

cppstring GUIGraph2D::GetJAWSText()
{
    cppstring sText = GUIObject::GetJAWSText();
    // The text goes on with the base range and then the left range, each number followed by a bar.
    // The right axis range is not included.
    for (double f : {m_fBaseMin, m_fBaseMax, m_fLeftMin, m_fLeftMax})
        sText += GTextUtils::RealToCPPString(f, 3, EFloatStyle(0), false) + L"|";
    for (const SStdIDPair& pair : GetTraceIDPairs())
    {
        // The base name is repeated for each pair, so two traces over one base read as base, first
        // trace, base, second trace. A trace that is a function model has no column name and is
        // described by its fit instead.
        if (GColumn* pBase = ColumnOf(pair.m_nOldID))
            sText += pBase->GetFullNameWithUnits() + L"|";
        if (GColumn* pTrace = ColumnOf(pair.m_nNewID))
            sText += pTrace->GetFullNameWithUnits() + L"|";
        else if (GetStdObjectType(pair.m_nNewID) == kStdObjectTypeFunctionModel)
            sText += GetFitDescription(static_cast<unsigned long>(pair.m_nNewID));
    }
    return sText;
}

cppstring GUIGraph2D::GetStdTypeNameForJAWS()
{
    // A strip chart has the same object type as other graphs of this class and differs only in its
    // autoscale mode, so its name is chosen here.
    if (m_nBaseAutoscale == kAutoscaleStripChart)
        return QBXResourceStrings::StringValueForKey(L"IDSX_TYPE_NAME_PAGEGRAPHCARTESIAN_STRIPCHART");
    return GStdObject::GetStdTypeName(m_eStdType);
}

// ---- Helpers

void GUIGraph2D::HandleNewHelper(GMsg::EMessage eMessage)
{
    switch (eMessage)
    {
    case GMsg::kExamineOn:
    case GMsg::kExamineOff:
        // The flag is set before CreateOrDestroyPointsTangent, which takes no arguments and has to
        // learn from the graph's state whether the helper is wanted. The tangent cases follow the
        // same order.
        m_bShowExamine = eMessage == GMsg::kExamineOn;
        CreateOrDestroyPointsTangent();
        Refresh();
        break;
    case GMsg::kTangentOn:
        // If a tangent cannot be shown, the flag stays as it was and the graph is only redrawn.
        // Switching the tangent off needs no such test.
        if (IsShowTangentPossible())
        {
            m_bShowTangent = true;
            CreateOrDestroyPointsTangent();
        }
        Refresh();
        break;
    case GMsg::kTangentOff:
        m_bShowTangent = false;
        CreateOrDestroyPointsTangent();
        Refresh();
        break;
    case GMsg::kNewIntegral:
        CreateNewHelperData(kStdObjectTypePageHelperDataIntegral);
        Refresh();
        break;
    case GMsg::kNewInterpolation:
        CreateNewInterpCalc();
        Refresh();
        break;
    case GMsg::kNewStatistics:
        CreateNewHelperData(kStdObjectTypePageHelperDataStatistics);
        Refresh();
        break;
    case GMsg::kNewLinearFit:
        CreateNewHelperData(kStdObjectTypePageHelperDataCurveFit);
        Refresh();
        break;
    // Other messages do nothing here, so a new helper command needs a case both in this switch and
    // in Message.
    default:
        break;
    }
}
