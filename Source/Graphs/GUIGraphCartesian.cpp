/*
 * Runs a Cartesian graph: it reacts to messages and column changes, shows live readings and
 * handles the column pop-up on the axis titles. Message passes live values to HandleLiveEWEValues
 * and adjusts the ranges itself when a sensor range or collection length changes. Changed cells
 * come in through DependentColumnDataChanged, which sorts them by trace or base column and
 * autoscales when the new values call for it. The pop-up works in two steps: GetPopupColumnNames
 * builds a list, and DoPopupColumnSelection reads the chosen index by its position in that same
 * list.
 */
#include "Graphs/GUIGraphCartesian.h"

#include "Acquisition/ZIDIBrain.h"
#include "Base/GTimeUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Data/GColumn.h"
#include "Data/GDataSet.h"
#include "Data/GDataWorld.h"
#include "FileFormat/GFileIO.h"
#include "Objects/GApplicationServices.h"
#include "Objects/GMsg.h"
#include "Pages/GPage.h"

#include <algorithm>
#include <cmath>

GUIGraphCartesian::GUIGraphCartesian(GStdObject* pParent)
    : GUIGraph2D(kStdObjectTypePageGraphCartesian, pParent)
{
    // Nothing is announced until the graph is made.
    --m_nBroadcastEnabled;
    SetSGUIGraphCartesianMultiDlgOptions(GetDefaultSGUIGraphCartesianMultiDlgOptions());
    m_nAutoscaleCount = 0;
    m_nLastAutoscaleMode = 0;
    ClearContent();
    // The counter must return to its earlier value, since each suspension lowers it by one and
    // nested ones add up.
    ++m_nBroadcastEnabled;
}

// Drops the traces, the base column and the display helpers, but leaves axis ranges and autoscale
// modes alone. The constructor and CopyFromMostRecentlyCreated both start from this state.
void GUIGraphCartesian::ClearContent()
{
    ClearTraceIDPairs();
    SetBaseColumnID(0, false);
    m_bShowExamine = false;
    m_bShowLegend = false;
    m_bShowTangent = false;
    m_bShowInterpolate = false;
}

GUIGraphCartesian::~GUIGraphCartesian()
{
    Deactivate(true);
}

void GUIGraphCartesian::WriteToVODEStream(std::wostream* pOut)
{
    if (pOut == nullptr || !m_bWriteFlag)
        return;
    GFileIO::WriteStartTag(pOut, kTagPageGraphCartesian, true);
    GUIGraph2D::WriteToVODEStream(pOut);
    GFileIO::WriteEndTag(pOut, kTagPageGraphCartesian, true);
}

bool GUIGraphCartesian::ProcessTag(GFileIO& reader, ETagType eTag)
{
    // Values read from a document announce nothing.
    --m_nBroadcastEnabled;
    // The result is held so that the counter can be raised again before returning.
    const bool bResult = GUIGraph2D::ProcessTag(reader, eTag);
    ++m_nBroadcastEnabled;
    return bResult;
}

void GUIGraphCartesian::DebugTrace()
{
    GUIGraph2D::DebugTrace();
}

cppstring GUIGraphCartesian::GetContextualMenuString()
{
    return QBXResourceStrings::StringValueForKey(L"IDSX_RMB_GRAPH_CARTESIAN");
}

int64_t GUIGraphCartesian::Message(GMsg::EMessage eMessage, void* pData)
{
    switch (eMessage)
    {
    case GMsg::kDebugTrace:
        DebugTrace();
        return 0;
    case GMsg::kLiveEWEValues:
        HandleLiveEWEValues(static_cast<const std::vector<SLiveEWEValue>*>(pData));
        return 0;
    case GMsg::kSourceCollectionStopped:
        m_bShowLiveEWEValues = false;
        OS_XInvalidate();
        return 0;
    case GMsg::kSetUpNewObject:
        // A new strip chart starts with a window one tenth of the longest duration: 600 s recorded
        // in seconds gives a width of 60. Without a brain or a collection record the range stays
        // as it is.
        if (m_nBaseAutoscale == kAutoscaleStripChart)
        {
            const ZIDIBrain* pBrain = DevUZABrain(false);
            const GCollectionRecord* pRecord =
                pBrain != nullptr ? pBrain->GetCollectionRecord(false) : nullptr;
            if (pRecord != nullptr)
            {
                const double fWidth =
                    GTimeUtils::ConvertSecondsToTime(pRecord->m_fMaxDuration, pRecord->m_eTimeUnit) / 10;
                SetBaseMax(fWidth, true);
                // A log axis cannot show 0, so it starts at 1.
                SetBaseMin(m_bXLog ? 1.0 : 0.0, true);
            }
        }
        return GUIGraph2D::Message(eMessage, pData);
    case GMsg::kSensorRangeChanged:
        if (const auto* pChange = static_cast<const SSensorRangeChange*>(pData))
        {
            const std::vector<uint64_t> vTraces = GetTraceColumnIDs(false);
            // Stays true only if all traces share one name with units. Otherwise fitting the axis
            // to one sensor's range could push another quantity out of view.
            bool bOneName = true;
            for (uint64_t nID : vTraces)
            {
                auto* pColumn = dynamic_cast<GColumn*>(GetStdObjectPtr(nID));
                auto* pFirst = dynamic_cast<GColumn*>(GetStdObjectPtr(vTraces.front()));
                bOneName = bOneName && pColumn != nullptr && pFirst != nullptr &&
                           pColumn->GetNameWithUnits() == pFirst->GetNameWithUnits();
            }
            // The axis follows the sensor only while it still roughly shows the old range. With
            // the axis at 0 to 100 the tolerance is 10: an old sensor max of 95 is followed, one
            // of 50 means the axis was set to something else and stays.
            if (!vTraces.empty() && IsTraceID(static_cast<unsigned long>(pChange->m_nColumnID)) &&
                m_nLeftAutoscale != kAutoscaleManual &&
                std::fabs(pChange->m_fOldMax - m_fLeftMax) < 0.1 * std::fabs(m_fLeftMax - m_fLeftMin) &&
                bOneName)
            {
                // Both ends are announced and also saved as the axis defaults.
                SetTraceMax(pChange->m_fNewMax, true, true);
                SetTraceMin(pChange->m_fNewMin, true, true);
                Refresh();
            }
        }
        return 0;
    case GMsg::kCollectionLengthChanged:
    {
        const auto* pChange = static_cast<const SCollectionLengthChange*>(pData);
        const bool bManual = GApplicationServices::Get().GetManualSensorConfig() == 1;
        // Applies the same idea to the base axis: with a base max of 100, an old length of 95 is
        // within the tolerance of 10 and the new length is taken, while a view zoomed to a max of
        // 20 is left alone. A base max of 0 or less never passes.
        if (pChange != nullptr && !bManual && m_nBaseColumnID != 0 &&
            pChange->m_nColumnID == m_nBaseColumnID &&
            GetStdObjectType(m_nBaseColumnID) == kStdObjectTypeDataColumn &&
            pChange->m_fOldLength != pChange->m_fNewLength &&
            0.1 * m_fBaseMax > std::fabs(pChange->m_fOldLength - m_fBaseMax))
        {
            SetBaseMax(pChange->m_fNewLength, true);
            SetBaseMin(m_bXLog ? 1.0 : 0.0, true);
            Refresh();
        }
        return 0;
    }
    default:
        return GUIGraph2D::Message(eMessage, pData);
    }
}

// Takes over the look of another graph without its data, title or rainbow setting.
void GUIGraphCartesian::CopyFromMostRecentlyCreated(GUIObject* pObject)
{
    auto* pOther = dynamic_cast<GUIGraphCartesian*>(pObject);
    GUtils::AssertPreamble(pOther != nullptr, "Source/GUIGraphCartesian", "CopyFromMostRecentlyCreated", 178,
                           L"");
    if (pOther == nullptr)
        return;
    SetSGUIGraphCartesianMultiDlgOptions(pOther->GetSGUIGraphCartesianMultiDlgOptions());
    m_bDrawRainbow = false;
    m_sTitle.clear();
    // Comes after the options are taken over, so the cleared helper flags win over anything the
    // options may have set.
    ClearContent();
    // A strip chart is not carried over to the new graph; it gets the mode that only enlarges.
    if (m_nBaseAutoscale == kAutoscaleStripChart)
        SetBaseAutoscale(kAutoscaleLargerOnly);
}

// Plots the last column of the first normal data set. With no such set, or a set without columns,
// the graph stays empty.
void GUIGraphCartesian::UserCreated()
{
    GApplicationServices& services = GApplicationServices::Get();
    GUtils::AssertPreamble(services.GetDataWorld() != nullptr, "Source/GUIGraphCartesian", "UserCreated", 307,
                           L"");
    if (services.GetDataWorld() == nullptr)
        return;
    const std::vector<uint64_t> vSets = services.GetDataWorld()->GetNormalDataSetIDs();
    auto* pSet = vSets.empty() ? nullptr : dynamic_cast<GDataSet*>(GetStdObjectPtr(vSets.front()));
    const std::vector<uint64_t> vColumns =
        pSet != nullptr ? pSet->GetColumnIDs(true) : std::vector<uint64_t>();
    if (vColumns.empty())
        return;
    AppendTraceID(static_cast<unsigned long>(vColumns.back()), 0);
    DoAutoscale(kAutoscaleToData, nullptr);
}

// ---- Live values and data changes

void GUIGraphCartesian::HandleLiveEWEValues(const std::vector<SLiveEWEValue>* pValues)
{
    if (pValues == nullptr)
        return;
    // Replaces an infinite or NaN reading with the middle of the axis, so that the point still has
    // a place to be drawn.
    auto finiteOr = [](double f, double fMiddle) { return std::isfinite(f) ? f : fMiddle; };
    // The base reading is looked for in a pass of its own because it may come after the trace
    // readings in the list, while its point must be first in m_vLiveEWEPoints. Each point holds
    // the reading and, as its second number, the column ID.
    bool bBase = false;
    for (const SLiveEWEValue& value : *pValues)
    {
        if (value.m_nColumnID != m_nBaseColumnID || m_nBaseColumnID == 0)
            continue;
        // Clearing here means old points survive a batch without a base reading, and the last base
        // reading wins if there are several.
        m_vLiveEWEPoints.clear();
        m_vLiveEWEPoints.push_back(SRealPoint{finiteOr(value.m_fValue, (m_fBaseMin + m_fBaseMax) / 2),
                                              static_cast<double>(value.m_nColumnID)});
        bBase = true;
    }
    if (!bBase)
        return;
    bool bAppended = false;
    for (const SLiveEWEValue& value : *pValues)
    {
        if (!IsTraceID(static_cast<unsigned long>(value.m_nColumnID)))
            continue;
        m_vLiveEWEPoints.push_back(SRealPoint{finiteOr(value.m_fValue, (m_fLeftMin + m_fLeftMax) / 2),
                                              static_cast<double>(value.m_nColumnID)});
        bAppended = true;
    }
    // A base reading alone does not switch the live display on.
    if (bAppended)
    {
        m_bShowLiveEWEValues = true;
        OS_XInvalidate();
    }
}

namespace
{
// As a change's first or last row: no row named, every row changed.
constexpr uint64_t kNoRow = ~uint64_t(0);
} // namespace

// In each pair m_nNewID is the trace column and m_nOldID its base column. A column can belong to
// several pairs and is then handled once for each.
void GUIGraphCartesian::DependentColumnDataChanged(const SColumnDataChange& change)
{
    bool bShown = false;
    for (const SStdIDPair& pair : GetTraceIDPairs())
    {
        if (change.m_nColumnID == pair.m_nNewID)
        {
            bShown = true;
            m_TraceCacheMgr.UpdateCacheStateColumnChanged(change);
            HandleTraceColumnChange(change);
            // The same rows are checked in the base column too, because a new trace value can
            // bring a base value into play that lies outside the base range.
            SColumnDataChange baseChange = change;
            baseChange.m_nColumnID = pair.m_nOldID;
            HandleBaseColumnChange(baseChange);
        }
        else if (change.m_nColumnID == pair.m_nOldID)
        {
            bShown = true;
            HandleBaseColumnChange(change);
        }
    }
    // Every row computed anew (a computed column after its input's units switched, say): the helpers and
    // the examined values follow as for new cells. Rows added as a run goes on stay with the trace.
    auto* pColumn = dynamic_cast<GColumn*>(GetStdObjectPtr(change.m_nColumnID));
    // For a column of 50 cells, rows 0 to 49 count as every row, since 49 + 1 reaches 50. A single
    // row added at the end does not, as its first row is not 0.
    const bool bEveryRow =
        !change.m_bRangeOnly &&
        (change.m_nFirstRow == kNoRow ||
         (change.m_nFirstRow == 0 && pColumn != nullptr && change.m_nLastRow + 1 >= pColumn->GetNumCells()));
    if (bShown && bEveryRow && pColumn != nullptr)
    {
        GUIGraph::DependentObjectChanged(GMsg::kColumnCellsChanged, pColumn);
        if (m_bShowExamine || m_bShowTangent)
            HandlePointsOrTangent(m_ExaminePoint);
    }
}

namespace
{
// Whether a valid value of the rows lies outside the range, or any valid value while the axis waits for
// its first data.
bool NeedsAutoscale(const SColumnDataChange& change, double fMin, double fMax, bool bFirstData)
{
    auto* pColumn = dynamic_cast<GColumn*>(GStdObject::GetStdObjectPtr(change.m_nColumnID));
    if (pColumn == nullptr)
        return false;
    // The last row is cut to the cells that exist. For an empty column it becomes 0, and the
    // loop's second condition then stops it before any cell is read.
    const uint64_t nLast =
        std::min<uint64_t>(change.m_nLastRow, pColumn->GetNumCells() == 0 ? 0 : pColumn->GetNumCells() - 1);
    for (uint64_t nRow = change.m_nFirstRow; nRow <= nLast && nRow < pColumn->GetNumCells(); ++nRow)
    {
        double fValue = 0;
        // Empty, invalid and infinite cells are passed over, so they cannot trigger an autoscale.
        if (!pColumn->GetValidCellValue(nRow, &fValue, true) || !std::isfinite(fValue))
            continue;
        if (bFirstData || !GUtils::IsBetween(fMin, fValue, fMax))
            return true;
    }
    return false;
}
} // namespace

void GUIGraphCartesian::HandleTraceColumnChange(const SColumnDataChange& change)
{
    // With every Y axis in use set to manual there is nothing to fit, so a redraw is enough.
    if (m_nLeftAutoscale == kAutoscaleManual &&
        (!m_bPlotDoubleYAxis || m_nRightAutoscale == kAutoscaleManual))
    {
        Refresh();
        return;
    }
    // Without row numbers the values cannot be checked one by one, so the axes are fitted at once.
    if (change.m_nFirstRow == kNoRow || change.m_nLastRow == kNoRow)
        DoAutoscale(kAutoscaleEachByOwnMode, nullptr);
    else
    {
        const bool bRight =
            m_bPlotDoubleYAxis && IsRightYAxisTraceID(static_cast<unsigned long>(change.m_nColumnID));
        const bool bFirst = bRight ? m_bRightAutoscaleOnFirstData : m_bLeftAutoscaleOnFirstData;
        // The values are compared with the axis the trace is drawn on. On a left axis of 0 to 10,
        // a new 7 changes nothing and a new 12 autoscales; while the axis waits for first data,
        // the 7 does so too.
        if (NeedsAutoscale(change, bRight ? m_fRightMin : m_fLeftMin, bRight ? m_fRightMax : m_fLeftMax,
                           bFirst))
            DoAutoscale(kAutoscaleEachByOwnMode, nullptr);
    }
    Refresh();
}

// Unlike the trace handler, this one only redraws if no rows are named.
void GUIGraphCartesian::HandleBaseColumnChange(const SColumnDataChange& change)
{
    if (m_nBaseAutoscale != kAutoscaleManual && change.m_nFirstRow != kNoRow && change.m_nLastRow != kNoRow &&
        NeedsAutoscale(change, m_fBaseMin, m_fBaseMax, m_bBaseAutoscaleOnFirstData))
        DoAutoscale(kAutoscaleEachByOwnMode, nullptr);
    Refresh();
}

// ---- The axis-title pop-up

namespace
{
// The data sets holding the traces, in the data world's order.
std::vector<GDataSet*> TraceDataSets(const GUIGraph2D& graph, GDataWorld& world, bool bLatestWithoutTraces)
{
    std::vector<GDataSet*> vSets;
    for (uint64_t nSetID : world.GetDataSetIDs())
    {
        auto* pSet = dynamic_cast<GDataSet*>(GStdObject::GetStdObjectPtr(nSetID));
        if (pSet == nullptr)
            continue;
        for (uint64_t nTraceID : graph.GetTraceColumnIDs(false))
        {
            if (pSet->GetColumn(nTraceID) != nullptr)
            {
                vSets.push_back(pSet);
                // Stops at the first match, so a set holding several traces is listed once.
                break;
            }
        }
    }
    // Lets a graph without traces still offer columns, taken from the latest data set.
    if (vSets.empty() && bLatestWithoutTraces)
    {
        if (auto* pLatest = dynamic_cast<GDataSet*>(GStdObject::GetStdObjectPtr(world.GetLatestDataSetID())))
            vSets.push_back(pLatest);
    }
    return vSets;
}

// Returns null when there is no application object, and callers must check for it.
GDataWorld* RequiredDataWorld()
{
    GApplicationServices& services = GApplicationServices::Get();
    GUtils::AssertPreamble(services.GetApplicationObject() != nullptr, __FILE__, __func__, __LINE__,
                           cppstring());
    return services.GetApplicationObject() != nullptr ? services.GetRequiredDataWorld() : nullptr;
}
} // namespace

// The order of the list is a contract with DoPopupColumnSelection: column names, then on a Y axis
// the "all" item and the base column, and last the "more" item. With base Time and columns A and B
// a Y axis gets A, B, all, Time, more; with A alone it gets A, Time, more.
std::vector<cppstring> GUIGraphCartesian::GetPopupColumnNames(EAxisType eAxis)
{
    std::vector<cppstring> vNames;
    GDataWorld* pWorld = RequiredDataWorld();
    if (pWorld == nullptr)
        return vNames;
    auto* pBase = dynamic_cast<GColumn*>(GetStdObjectPtr(m_nBaseColumnID));
    const cppstring sBaseWithUnits = pBase != nullptr ? pBase->GetNameWithUnits() : cppstring();
    const std::vector<uint64_t> vLeftTraces = GetLeftYAxisTraceIDs();
    for (GDataSet* pSet : TraceDataSets(*this, *pWorld, true))
    {
        for (uint64_t nColumnID : pSet->GetColumnIDs(true))
        {
            GColumn* pColumn = pSet->GetColumn(nColumnID);
            if (pColumn == nullptr)
                continue;
            // Compared by name with units and not by ID, so the matching base columns of other
            // data sets are left out as well.
            if (eAxis != kAxisX && pBase != nullptr && pColumn->GetNameWithUnits() == sBaseWithUnits)
                continue;
            if (eAxis == kAxisRightY &&
                std::find(vLeftTraces.begin(), vLeftTraces.end(), nColumnID) != vLeftTraces.end())
                continue;
            // Columns of the same name in several sets share one item; choosing it on a Y axis
            // plots the column from each set.
            if (std::find(vNames.begin(), vNames.end(), pColumn->GetName()) == vNames.end())
                vNames.push_back(pColumn->GetName());
        }
    }
    if (eAxis != kAxisX)
    {
        // An "all" item would add nothing to a single column.
        if (vNames.size() >= 2)
            vNames.push_back(QBXResourceStrings::StringValueForKey(L"IDSX_ALL"));
        if (pBase != nullptr)
            vNames.push_back(pBase->GetName());
    }
    vNames.push_back(QBXResourceStrings::StringValueForKey(L"IDSX_MORE"));
    return vNames;
}

// vNames must be the list GetPopupColumnNames built for this axis, since the items are told apart
// by position. An index outside it does nothing.
void GUIGraphCartesian::DoPopupColumnSelection(const std::vector<cppstring>& vNames, int32_t nIndex,
                                               EAxisType eAxis)
{
    GDataWorld* pWorld = RequiredDataWorld();
    if (pWorld == nullptr || nIndex < 0 || static_cast<size_t>(nIndex) >= vNames.size())
        return;
    // Recorded ahead of all changes, so that undo has the earlier state to return to.
    GApplicationServices::Get().RecordComboUndo(
        QBXResourceStrings::StringValueForKey(L"IDSX_ONGRAPHCARTESIANOPTIONS"), false, false);
    // The last item opens the axis dialog.
    const bool bLast = static_cast<size_t>(nIndex) + 1 == vNames.size();
    GPage* pPage = GApplicationServices::Get().GetCurrentPage();
    if (eAxis == kAxisX)
    {
        if (bLast)
        {
            if (pPage != nullptr)
                pPage->EditGraphXOptions(this);
        }
        else
        {
            // The first data set with a column of that name supplies the base. A graph without
            // traces yields no sets here, so its base column stays.
            for (GDataSet* pSet : TraceDataSets(*this, *pWorld, false))
            {
                if (GColumn* pColumn = pSet->GetColumn(vNames[static_cast<size_t>(nIndex)]))
                {
                    SetBaseColumnID(static_cast<unsigned long>(pColumn->GetID()), true);
                    if (pColumn->GetNumCells() > 0 && m_nBaseAutoscale != kAutoscaleManual)
                        DoAutoscale(m_nBaseAutoscale, nullptr);
                    break;
                }
            }
        }
        HandleOptionsDlgChanges();
        Refresh();
        return;
    }
    GUtils::AssertPreamble(!vNames.empty(), "Source/GUIGraphCartesian", "DoPopupColumnSelection", 1284, L"");
    const bool bRight = eAxis == kAxisRightY;
    if (bLast)
    {
        if (pPage != nullptr)
            pPage->EditGraphYOptions(this, bRight);
        HandleOptionsDlgChanges();
        Refresh();
        return;
    }
    if (vNames.size() < 2)
        return;
    // Must be gathered before the traces are removed: the sets are found through the traces, and
    // afterwards only the latest set would turn up.
    const std::vector<GDataSet*> vSets = TraceDataSets(*this, *pWorld, true);
    // The axis's own traces go.
    if (!m_bPlotDoubleYAxis)
        RemoveTraceIDs(GetTraceColumnIDs(false));
    else if (bRight)
    {
        const std::vector<uint64_t> vGone = GetRightYAxisTraceIDs();
        // The right-axis IDs are copied into vGone first, because both removals need the same
        // list. The flag is then set, so the chosen columns go to a right axis even though it has
        // just been emptied.
        RemoveDoubleTraceIDs(vGone);
        RemoveTraceIDs(vGone);
        m_bPlotDoubleYAxis = true;
    }
    else
        RemoveTraceIDs(GetLeftYAxisTraceColumnIDs(false));
    std::vector<size_t> vChosen{static_cast<size_t>(nIndex)};
    const cppstring sAll = QBXResourceStrings::StringValueForKey(L"IDSX_ALL");
    // The "all" item stands right after the column names, so the indexes before it are the columns
    // to plot: in A, B, all, Time, more it is index 2, which selects 0 and 1.
    if (vNames[static_cast<size_t>(nIndex)] == sAll)
    {
        vChosen.clear();
        for (size_t i = 0; i < static_cast<size_t>(nIndex); ++i)
            vChosen.push_back(i);
    }
    for (size_t nChosen : vChosen)
    {
        for (GDataSet* pSet : vSets)
        {
            GColumn* pColumn = pSet->GetColumn(vNames[nChosen]);
            if (pColumn == nullptr)
                continue;
            if (m_nBaseColumnID == 0)
            {
                // The set's first column, or its next one when the chosen column is the first.
                const std::vector<uint64_t> vColumns = pSet->GetColumnIDs(true);
                uint64_t nBase = vColumns.empty() ? pColumn->GetID() : vColumns.front();
                // With columns Time and Temp, choosing Temp gives the base Time, and choosing Time
                // gives the base Temp. A set with a single column is plotted against itself.
                if (nBase == pColumn->GetID())
                    nBase = vColumns.size() > 1 ? vColumns[1] : pColumn->GetID();
                SetBaseColumnID(static_cast<unsigned long>(nBase), true);
            }
            // A right-axis trace is also an ordinary trace, so it is added here first and then
            // marked for the right axis. For the left axis an existing right mark is taken off,
            // which moves the trace across.
            AppendTraceID(static_cast<unsigned long>(pColumn->GetID()), 0);
            if (bRight)
            {
                if (!IsRightYAxisTraceID(static_cast<unsigned long>(pColumn->GetID())))
                    AppendRightYAxisTraceID(static_cast<unsigned long>(pColumn->GetID()));
            }
            else if (IsRightYAxisTraceID(static_cast<unsigned long>(pColumn->GetID())))
                RemoveDoubleTraceID(static_cast<unsigned long>(pColumn->GetID()));
            if (pColumn->GetNumCells() > 0 && m_nLeftAutoscale != kAutoscaleManual)
                DoAutoscale(bRight ? m_nRightAutoscale : m_nLeftAutoscale, nullptr);
        }
    }
    // Runs once, after all chosen columns are in place.
    HandleOptionsDlgChanges();
    Refresh();
}
