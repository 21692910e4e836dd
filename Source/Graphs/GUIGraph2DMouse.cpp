// What the mouse and the keys do on a graph: the gestures of each area, cursors, tooltips, hover, double
// click, the in-place edit of axis ends, the selected region and its exchange with the tables, drops of
// columns and data sets, and the handles that helpers register.
#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Data/GColumn.h"
#include "Data/GDataSet.h"
#include "Data/GDataWorld.h"
#include "Data/GTraceRowRuns.h"
#include "GraphHelpers/GUIHelperData.h"
#include "Graphs/GUIGraph2D.h"
#include "Graphs/SSetTableSelectionFromGraph.h"
#include "Objects/GApplicationServices.h"
#include "Objects/GDocument.h"
#include "Objects/GMessenger.h"
#include "Objects/GMsg.h"
#include "Pages/GDragInfo.h"
#include "Pages/GPage.h"
#include "Pages/SXMouseState.h"
#include "TablesMeters/Types/STableTypes.h"
#include "Video/GVideoSyncWindow.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
// Stands for an axis end that a drag or an edit left alone: callers start both ends at NaN, let
// the axis fill in what changed, and apply just the finite ones.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The cursors a graph asks for; the platform maps the numbers.
constexpr ECursorType kCursorCrosshair = ECursorType(18);
constexpr ECursorType kCursorLeftBracket = ECursorType(34);
constexpr ECursorType kCursorRightBracket = ECursorType(35);
constexpr ECursorType kCursorPencil = ECursorType(46);

// Callers that check a pointer still test it themselves right afterwards and leave or skip, so the
// code does not depend on what the assertion does when it fails.
void Check(bool bCondition, const char* pFunction, long nLine)
{
    GUtils::AssertPreamble(bCondition, "Source/GUIGraph2D", pFunction, nLine, L"");
}

// Gives null for ID 0, for an ID that finds no object and for an object of another type, so one
// null test by the caller covers all three.
GColumn* ColumnOf(uint64_t nID)
{
    return nID != 0 ? dynamic_cast<GColumn*>(GStdObject::GetStdObjectPtr(nID)) : nullptr;
}

GPage* CurrentPage()
{
    return GApplicationServices::Get().GetCurrentPage();
}

GDataWorld* DataWorld()
{
    return GApplicationServices::Get().GetDataWorld();
}

// The key is that of a resource string, which becomes the text of the undo step. Callers record
// before they change anything, so that the step holds the earlier state.
void RecordUndo(const wchar_t* pKey)
{
    GApplicationServices::Get().RecordComboUndo(QBXResourceStrings::StringValueForKey(pKey), false, false);
}

// Without a current page the mode counts as off. The flag lives on the page, and XMouseUp clears
// it, so one stroke ends the mode.
bool IsPredictionOn()
{
    const GPage* pPage = CurrentPage();
    return pPage != nullptr && pPage->m_bDrawPrediction;
}

// The corners may come in any order: a gives left and top, b gives right and bottom, even when a
// lies to the right. SetSelectionRect normalizes the result.
GRealRect RectFrom(const SRealPoint& a, const SRealPoint& b)
{
    return GRealRect(a.x, a.y, b.x, b.y);
}

// The runs of consecutive rows of one (base, trace) pair whose cells are both valid and whose base value lies
// inside [left, right], read in one pass.
SColumnSelection RunsInRange(uint64_t nBaseID, uint64_t nTraceID, double fLeft, double fRight,
                             long nStoredTime)
{
    SColumnSelection runs;
    GTraceRowRuns::GetValidRunsInRange(nBaseID, nTraceID, fLeft, fRight, nStoredTime, &runs.m_vStarts,
                                       &runs.m_vEnds);
    return runs;
}
} // namespace

// ---- Conversions and the registry of handles

SRealPoint GUIGraph2D::MouseToData(const SRealPoint& point, bool bRightAxis)
{
    return XConvertLogicalToDataPoint(point, bRightAxis);
}

// Null when the object is gone or is no helper. Handles hold IDs rather than pointers, so callers
// look the helper up at each use and must expect null.
GUIHelper* GUIGraph2D::GetHelper(unsigned long nHelperID)
{
    return dynamic_cast<GUIHelper*>(GetStdObjectPtr(nHelperID));
}

// Helper ID and handle number together form the key, and it stays unique because an earlier entry
// is removed first. The other lookups rely on this when they stop at the first match. A handle
// registered again moves to the end of the list and is hit-tested last.
void GUIGraph2D::RegisterHelperControlHandle(unsigned long nHelperID, int32_t nHandle,
                                             const SRealPoint& position, const SRealPoint& size,
                                             bool bRightAxis)
{
    std::erase_if(m_vControlHandles, [&](const SHelperControlHandle& h)
                  { return h.m_nHelperID == nHelperID && h.m_nHandle == nHandle; });
    m_vControlHandles.push_back({nHelperID, nHandle, size, position, bRightAxis});
    m_bStateChanged = true;
    OS_XInvalidate();
}

// Erasing shifts the later handles down by one, which is why the drag and release code tests its
// stored index against the size of the list before using it. An unknown key changes nothing.
void GUIGraph2D::UnregisterHelperControlHandle(unsigned long nHelperID, int32_t nHandle)
{
    const auto it = std::find_if(m_vControlHandles.begin(), m_vControlHandles.end(),
                                 [&](const SHelperControlHandle& h)
                                 { return h.m_nHelperID == nHelperID && h.m_nHandle == nHandle; });
    if (it != m_vControlHandles.end())
        m_vControlHandles.erase(it);
}

void GUIGraph2D::SetControlHandlePosition(unsigned long nHelperID, int32_t nHandle,
                                          const SRealPoint& position)
{
    for (SHelperControlHandle& handle : m_vControlHandles)
    {
        if (handle.m_nHelperID != nHelperID || handle.m_nHandle != nHandle)
            continue;
        m_bStateChanged = true;
        // The bounds are computed from the data point, so the old place must be invalidated before
        // the point is overwritten and the new place after it. Otherwise the handle's old image
        // could stay on the graph.
        OS_XInvalidateRect(GetHelperControlHandleBounds(handle));
        handle.m_DataPoint = position;
        m_bStateChanged = true;
        OS_XInvalidateRect(GetHelperControlHandleBounds(handle));
        return;
    }
}

// An unknown handle yields (0, 0), which the caller cannot tell from a handle that really sits at
// the origin.
SRealPoint GUIGraph2D::GetControlHandlePosition(unsigned long nHelperID, int32_t nHandle) const
{
    for (const SHelperControlHandle& handle : m_vControlHandles)
    {
        if (handle.m_nHelperID == nHelperID && handle.m_nHandle == nHandle)
            return handle.m_DataPoint;
    }
    return SRealPoint{0, 0};
}

// The position is in data units but the size is in logical units, so a handle keeps its size on
// the page when the axes are rescaled. A center at (50, 40) with size (8, 6) gives the rect 46, 37
// to 54, 43.
GRealRect GUIGraph2D::GetHelperControlHandleBounds(const SHelperControlHandle& handle)
{
    const SRealPoint c = XConvertDataToLogicalPoint(handle.m_DataPoint, handle.m_bRightAxis);
    return GRealRect(c.x - handle.m_Size.x / 2, c.y - handle.m_Size.y / 2, c.x + handle.m_Size.x / 2,
                     c.y + handle.m_Size.y / 2);
}

// Any mode other than base or left gives the right axis, also modes that have nothing to do with
// axes. Callers must first make sure that the mode is one of the three axis modes.
GAxis& GUIGraph2D::AxisOfMode(EGraphMouseMode eMode)
{
    return eMode == kGraphMouseBaseAxis   ? m_BaseAxis
           : eMode == kGraphMouseLeftAxis ? m_LeftAxis
                                          : m_RightAxis;
}

// ---- Hit tests

long GUIGraph2D::GetTopmostBracketUnderMouse(const SXMouseState& state)
{
    std::vector<uint64_t> vSubordinates;
    GetDeepSubordinateIDs(&vSubordinates);
    for (auto it = vSubordinates.rbegin(); it != vSubordinates.rend(); ++it)
    {
        for (std::size_t i = 0; i < m_vBrackets.size(); ++i)
        {
            if (m_vBrackets[i].m_nHelperID == *it && m_vBrackets[i].m_Rect.IsInside(state.m_Point))
                return static_cast<long>(i);
        }
    }
    return -1;
}

// A handle is hit when its helper claims the point, which is asked in data units of the handle's
// own axis, or when the point lies in its drawn bounds. The first match in registration order
// wins, and handles whose helper no longer exists are passed over.
long GUIGraph2D::GetHelperControlHandleIndexAtMouse(const SRealPoint& point)
{
    for (std::size_t i = 0; i < m_vControlHandles.size(); ++i)
    {
        const SHelperControlHandle& handle = m_vControlHandles[i];
        GUIHelper* pHelper = GetHelper(handle.m_nHelperID);
        if (pHelper == nullptr)
            continue;
        if (pHelper->XIsMouseContainedByControlHandle(handle.m_nHandle,
                                                      MouseToData(point, handle.m_bRightAxis)) ||
            GetHelperControlHandleBounds(handle).IsInside(point))
            return static_cast<long>(i);
    }
    return -1;
}

// ---- Press, move and release

void GUIGraph2D::XMouseDown(const SXMouseState& state)
{
    m_eMouseMode = kGraphMouseNone;
    m_nControlHandleIndex = -1;
    m_nBracketIndex = -1;
    m_nPredictionColumnID = 0;
    m_AnchorPoint = MouseToData(state.m_Point);
    // The hit area of an axis also tells OnXSpecialEdit which end is being edited, so one left
    // from an earlier press must not survive into this one.
    for (GAxis* pAxis : {&m_BaseAxis, &m_LeftAxis, &m_RightAxis})
        pAxis->m_nHitArea = GAxis::kHitNone;

    if (state.m_sAreaKey == kGXE_Graph2DDataArea)
    {
        m_nBracketIndex = GetTopmostBracketUnderMouse(state);
        m_nControlHandleIndex = GetHelperControlHandleIndexAtMouse(state.m_Point);
        if (m_nControlHandleIndex >= 0)
        {
            m_eMouseMode = kGraphMouseControlHandle;
            m_bHasSelection = true;
            const SHelperControlHandle& handle = m_vControlHandles[std::size_t(m_nControlHandleIndex)];
            if (GUIHelper* pHelper = GetHelper(handle.m_nHelperID))
                pHelper->XControlHandleMouseDown(handle.m_nHandle, m_AnchorPoint, state.m_bShift);
            return;
        }
        if (m_nBracketIndex >= 0)
        {
            m_eMouseMode = kGraphMouseBracket;
            m_bHasSelection = true;
            const SBracket& bracket = m_vBrackets[std::size_t(m_nBracketIndex)];
            auto* pHelper = dynamic_cast<GUIHelperData*>(GetStdObjectPtr(bracket.m_nHelperID));
            Check(pHelper != nullptr, "XMouseDown", __LINE__);
            if (pHelper == nullptr)
                return;
            // The helper's own range becomes the selection at once, before the mouse has moved.
            // With a range from 2 to 8, a press on the left bracket puts the anchor at 8, and a
            // drag to 3 then selects 3 to 8.
            const GRealRect range = pHelper->GetDataSelectionRect(true);
            // The anchor is the end that stays.
            m_AnchorPoint = bracket.m_bLeftEnd ? SRealPoint{range.right, range.bottom}
                                               : SRealPoint{range.left, range.top};
            SetSelectionRect(range, true);
            if (GPage* pPage = CurrentPage())
            {
                // LayerObjects is not told which object to move, so the helper is made the sole
                // selected object before the call. Keep the order: deselect, select, bring to
                // front.
                pPage->SelectAll(false);
                pHelper->SetSelected(true);
                pPage->LayerObjects(GMsg::kLayerToFront, false);
            }
            if (GApplicationServices& services = GApplicationServices::Get();
                services.GetDocument() != nullptr)
                services.GetDocument()->SetDirty(true);
            return;
        }
        if (IsPredictionOn() && IsDrawPredictionPossible())
        {
            m_eMouseMode = kGraphMousePrediction;
            // Both autoscale modes are saved and set to manual for the length of the stroke, so
            // that the points being added do not rescale the axes under the mouse. XMouseUp puts
            // the saved modes back.
            m_ePredictionBaseAutoscale = m_nBaseAutoscale;
            SetBaseAutoscale(kAutoscaleManual);
            m_ePredictionTraceAutoscale = m_nLeftAutoscale;
            m_nLeftAutoscale = kAutoscaleManual;
            if (m_nPredictionColumnID == 0)
                m_nPredictionColumnID = AddNewPredictionColumn();
            return;
        }
        m_eMouseMode = kGraphMouseRegion;
        m_bHasSelection = false;
        // A rect without width clears the old selection, and because it notifies, the tables hear
        // of it too. The region then grows from the anchor as the mouse moves.
        SetSelectionRect(RectFrom(m_AnchorPoint, m_AnchorPoint), true);
        Refresh();
        return;
    }
    // Where the page found an axis title, the press does what the title's cursor and hint say, though an
    // end's edit area, widened over the title, lies there too.
    const bool bOnTitle = state.m_sAreaKey == kGXE_Graph2DXAxisTitle ||
                          state.m_sAreaKey == kGXE_Graph2DYAxisTitle ||
                          state.m_sAreaKey == kGXE_Graph2DDoubleYAxisTitle;
    // The first axis that contains the point takes the press, in the order base, left, right. The
    // mode then names that axis for the drag, the release and the edit.
    const std::pair<GAxis*, EGraphMouseMode> axes[] = {{&m_BaseAxis, kGraphMouseBaseAxis},
                                                       {&m_LeftAxis, kGraphMouseLeftAxis},
                                                       {&m_RightAxis, kGraphMouseRightAxis}};
    for (const auto& [pAxis, eMode] : axes)
    {
        if (bOnTitle)
            break;
        if (pAxis->IsInsideElementArea(state.m_Point))
        {
            m_eMouseMode = eMode;
            return;
        }
    }
    // Reached when no axis took the press. The mode stays kGraphMouseNone here, so a drag that
    // starts on a title moves nothing.
    if (state.m_sAreaKey == kGXE_Graph2DXAxisTitle)
        OS_XHandleAxisLabelClick(state, EAxisType(0));
    else if (state.m_sAreaKey == kGXE_Graph2DYAxisTitle)
        OS_XHandleAxisLabelClick(state, EAxisType(1));
    else if (state.m_sAreaKey == kGXE_Graph2DDoubleYAxisTitle)
        OS_XHandleAxisLabelClick(state, EAxisType(2));
}

EActionToTake GUIGraph2D::XMouseMoveWhileDown(const SXMouseState& state, const SRealPoint& point,
                                              const SRealPoint& lastPoint, bool bFirstMove)
{
    // The range test needs the three axis modes to stay next to each other in the enum, with base
    // first and right last. OnXSpecialEdit and DeactivateLocalEdit use the same test.
    const bool bAxisDrag = m_eMouseMode >= kGraphMouseBaseAxis && m_eMouseMode <= kGraphMouseRightAxis;
    // One undo step covers the whole drag, since it is recorded on the first move alone and before
    // an axis end changes. A graph hosted in a dialog records none.
    if (bFirstMove && bAxisDrag && m_pHostDialog == nullptr)
        RecordUndo(L"IDSX_GRAPHCHANGE");
    const SRealPoint data = MouseToData(state.m_Point);
    switch (m_eMouseMode)
    {
    case kGraphMouseBaseAxis:
    case kGraphMouseLeftAxis:
    case kGraphMouseRightAxis:
    {
        GAxis& axis = AxisOfMode(m_eMouseMode);
        // The axis reports just the end being dragged or both; an end still NaN afterwards keeps
        // its present value.
        double fMin = kNaN;
        double fMax = kNaN;
        if (!axis.XMouseMoveWhileDown(state.m_Point, &fMin, &fMax))
            break;
        if (m_eMouseMode == kGraphMouseBaseAxis)
        {
            if (std::isfinite(fMin))
                SetBaseMin(fMin, false);
            if (std::isfinite(fMax))
                SetBaseMax(fMax, false);
        }
        else if (m_eMouseMode == kGraphMouseLeftAxis)
        {
            if (std::isfinite(fMin))
                SetTraceMin(fMin, true, false);
            if (std::isfinite(fMax))
                SetTraceMax(fMax, true, false);
        }
        else
        {
            if (std::isfinite(fMin))
                SetRightYAxisTraceMin(fMin, true);
            if (std::isfinite(fMax))
                SetRightYAxisTraceMax(fMax, true);
        }
        // The stored zoom steps belong to the ranges before the drag, so they are dropped once an
        // end has moved. DeactivateLocalEdit does the same after a typed value.
        m_vZoomHistory.clear();
        if (m_eMouseMode == kGraphMouseBaseAxis)
            DoUpdateExamine(data);
        break;
    }
    case kGraphMouseRegion:
    case kGraphMouseBracket:
    {
        m_bHasSelection = true;
        // SetSelectionRect decides anew whether there is a selection: with the mouse back at the
        // anchor's x the width is zero and the selection is gone, whatever was set before the
        // call.
        SetSelectionRect(RectFrom(m_AnchorPoint, data), true);
        // The index is -1 for a plain region, so the helper part runs for a bracket drag alone.
        // The size test covers a bracket list that has become shorter since the press.
        if (m_nBracketIndex >= 0 && std::size_t(m_nBracketIndex) < m_vBrackets.size())
        {
            const SBracket& bracket = m_vBrackets[std::size_t(m_nBracketIndex)];
            auto* pHelper = dynamic_cast<GUIHelperData*>(GetStdObjectPtr(bracket.m_nHelperID));
            Check(pHelper != nullptr, "XMouseMoveWhileDown", __LINE__);
            if (pHelper != nullptr)
            {
                // The helper's range is held inside the visible base range. The bounds are sorted
                // first because std::clamp needs the lower one first: on an axis running from 10
                // to 0, a mouse at 12 is clamped between 0 and 10 and gives 10.
                const double x =
                    std::clamp(data.x, std::min(m_fBaseMin, m_fBaseMax), std::max(m_fBaseMin, m_fBaseMax));
                // Just the dragged end is replaced; the other end and the trace column are handed
                // back as the helper has them.
                if (bracket.m_bLeftEnd)
                    pHelper->SetInitialRange(x, pHelper->m_fRangeEnd, pHelper->m_nTraceColumnID);
                else
                    pHelper->SetInitialRange(pHelper->m_fRangeStart, x, pHelper->m_nTraceColumnID);
                pHelper->Refresh();
            }
        }
        Refresh();
        break;
    }
    case kGraphMousePrediction:
    {
        // Keeps a mouse at rest from adding the same point again, including the extra move that
        // XMouseUp makes.
        if (point == lastPoint)
            break;
        GColumn* pBase = ColumnOf(GetBaseIDFromTraceID(m_nPredictionColumnID));
        GColumn* pPrediction = ColumnOf(m_nPredictionColumnID);
        Check(pBase != nullptr && pPrediction != nullptr, "XMouseMoveWhileDown", __LINE__);
        if (pBase == nullptr || pPrediction == nullptr)
            break;
        if (!GetAreaRect(kGXE_Graph2DDataArea).IsInside(state.m_Point))
            break;
        // Base and prediction columns get one cell each, so their rows stay paired. Both tests
        // above come before the first append; leaving between the two appends would shift the rows
        // against each other. Both cells are in place before either column broadcasts its change.
        pBase->AddValueCell(data.x);
        pPrediction->AddValueCell(data.y);
        pBase->Broadcast(GMsg::kColumnCellsChanged, pBase);
        pPrediction->Broadcast(GMsg::kColumnCellsChanged, pPrediction);
        Refresh();
        break;
    }
    case kGraphMouseControlHandle:
    {
        if (m_nControlHandleIndex < 0 || std::size_t(m_nControlHandleIndex) >= m_vControlHandles.size())
            break;
        // A copy, not a reference: the helper may move or register handles while it handles the
        // call, which would change the entry or reallocate the vector under a reference.
        const SHelperControlHandle handle = m_vControlHandles[std::size_t(m_nControlHandleIndex)];
        GUIHelper* pHelper = GetHelper(handle.m_nHelperID);
        if (pHelper == nullptr)
            break;
        // The plot area and the mouse position are converted with the handle's own axis, so the
        // helper can compare them directly. The old position goes along, so it can work out the
        // distance moved.
        const GRealRect area =
            XConvertLogicalToDataRect(GetAreaRect(kGXE_Graph2DDataArea), handle.m_bRightAxis);
        pHelper->XControlHandleDidMove(handle.m_nHandle, handle.m_DataPoint,
                                       MouseToData(state.m_Point, handle.m_bRightAxis), area, state.m_bShift);
        break;
    }
    default:
        break;
    }
    return kActionHandledByElement;
}

void GUIGraph2D::XMouseUp(const SXMouseState& state, const SRealPoint& point, const SRealPoint& lastPoint)
{
    // Brings the gesture to the release position by the same path as a normal move. Passing false
    // for the first move keeps a plain click on an axis from recording an undo step.
    XMouseMoveWhileDown(state, point, lastPoint, false);
    if (m_pVideoSyncWindow != nullptr)
        m_pVideoSyncWindow->HandleGraphMouseEvent(state, this);
    switch (m_eMouseMode)
    {
    case kGraphMouseBaseAxis:
    case kGraphMouseLeftAxis:
    case kGraphMouseRightAxis:
    {
        GAxis& axis = AxisOfMode(m_eMouseMode);
        // The axis tells whether this release should open the in-place edit. The mode is still
        // that of the axis, which ActivateLocalEdit needs in order to pick it.
        if (axis.XMouseUp(state.m_Point))
            Activate(L"");
        break;
    }
    case kGraphMousePrediction:
        if (GPage* pPage = CurrentPage())
            pPage->m_bDrawPrediction = false;
        // Undoes what the press did to the autoscale modes. The two saved values are valid just
        // for a prediction stroke, as no other gesture sets them.
        SetBaseAutoscale(m_ePredictionBaseAutoscale);
        m_nLeftAutoscale = m_ePredictionTraceAutoscale;
        break;
    case kGraphMouseControlHandle:
        if (m_nControlHandleIndex >= 0 && std::size_t(m_nControlHandleIndex) < m_vControlHandles.size())
        {
            const SHelperControlHandle& handle = m_vControlHandles[std::size_t(m_nControlHandleIndex)];
            if (GUIHelper* pHelper = GetHelper(handle.m_nHelperID))
                pHelper->XControlHandleMouseUp(
                    handle.m_nHandle, MouseToData(state.m_Point, handle.m_bRightAxis), state.m_bShift);
        }
        break;
    default:
        break;
    }
}

// ---- Cursor, tooltip, hover and double click

ECursorType GUIGraph2D::XGetCursorTypeFromMouse(const SXMouseState& state)
{
    if (!GetAreaRect(kGXE_Graph2DDataArea).IsInside(state.m_Point))
        return kCursorArrow;
    ECursorType eCursor = IsPredictionOn() && IsDrawPredictionPossible() ? kCursorPencil : kCursorCrosshair;
    for (const SBracket& bracket : m_vBrackets)
    {
        if (bracket.m_Rect.IsInside(state.m_Point))
        {
            eCursor = bracket.m_bLeftEnd ? kCursorLeftBracket : kCursorRightBracket;
            break;
        }
    }
    if (const long n = GetHelperControlHandleIndexAtMouse(state.m_Point); n >= 0)
    {
        const SHelperControlHandle& handle = m_vControlHandles[std::size_t(n)];
        if (GUIHelper* pHelper = GetHelper(handle.m_nHelperID))
            eCursor = pHelper->XGetControlHandleCursor(handle.m_nHandle);
    }
    return eCursor;
}

cppstring GUIGraph2D::GetXTooltipText(const SXMouseState& state)
{
    const auto it = m_ElementAreas.find(state.m_sAreaKey);
    // An area without an entry gives an empty hint. This text is also what remains when the mouse
    // is over no bracket.
    cppstring sText = it != m_ElementAreas.end() ? it->second.m_sTooltip : cppstring();
    // A shortened axis title is whole above the area's hint.
    if (const auto itWhole = m_mWholeAxisTitles.find(state.m_sAreaKey); itWhole != m_mWholeAxisTitles.end())
        return sText.empty() ? itWhole->second : itWhole->second + L"\n" + sText;
    if (state.m_sAreaKey != kGXE_Graph2DDataArea)
        return sText;
    const long n = GetTopmostBracketUnderMouse(state);
    if (n < 0)
        return sText;
    const SBracket& bracket = m_vBrackets[std::size_t(n)];
    GStdObject* pObject = GetStdObjectPtr(bracket.m_nHelperID);
    if (auto* pHelper = dynamic_cast<GUIHelperData*>(pObject))
    {
        const std::vector<cppstring> vStrings = pHelper->GetDisplayStrings();
        // A helper with nothing to display leaves the area's own hint in place, as there is no
        // text to put into the template.
        if (vStrings.empty())
            return sText;
        cppstring sTemplate = QBXResourceStrings::StringValueForKey(
            bracket.m_bLeftEnd ? L"IDSX_GRAPH_TOOLTIP_MINBRACKET_WITH_HELPER"
                               : L"IDSX_GRAPH_TOOLTIP_MAXBRACKET_WITH_HELPER");
        // The marker in the template is itself a resource string, so template and marker must
        // agree in each language. It is replaced by the first of the helper's display strings.
        GTextUtils::StringReplace(
            &sTemplate, QBXResourceStrings::StringValueForKey(L"IDSX_GRAPH_TOOLTIP_BRACKET_WITH_HELPER_SUB"),
            vStrings.front());
        return sTemplate;
    }
    return QBXResourceStrings::StringValueForKey(bracket.m_bLeftEnd ? L"IDSX_GRAPH_TOOLTIP_MINBRACKET"
                                                                    : L"IDSX_GRAPH_TOOLTIP_MAXBRACKET");
}

// Compares with the last position handled and leaves when nothing moved, so repeated calls do not
// redraw the graph.
void GUIGraph2D::XHandleMousePositionChange()
{
    const SRealPoint position = m_MousePosition;
    if (position == m_LastMousePosition)
        return;
    // Hover is suspended while an object on the page is being edited. The last position is
    // deliberately not yet updated here, so the present one still counts as new when the edit has
    // ended.
    if (const GPage* pPage = CurrentPage(); pPage != nullptr && !pPage->GetEditActiveObjectIDs().empty())
        return;
    m_LastMousePosition = position;
    // Outside the data area the examine point stays where it was, yet the graph is still redrawn.
    if (GetAreaRect(kGXE_Graph2DDataArea).IsInside(position))
        DoUpdateExamine(MouseToData(position));
    OS_XInvalidate();
}

// Looks for a data point under the mouse and opens its column for editing; if none is hit, the
// base class handles the double click. In a graph hosted by a dialog it does nothing at all.
void GUIGraph2D::HandleDoubleClick(const SXMouseState& state)
{
    if (m_pHostDialog != nullptr)
        return;
    if (GetAreaRect(kGXE_Graph2DDataArea).IsInside(state.m_Point))
    {
        const std::vector<uint64_t> vTraces = GetTraceIDs(false);
        // From last to first, so where points of several traces overlap, the later trace is taken.
        for (auto it = vTraces.rbegin(); it != vTraces.rend(); ++it)
        {
            GColumn* pColumn = ColumnOf(*it);
            if (pColumn == nullptr || !pColumn->IsVisible())
                continue;
            const SStdIDPair pair{GetBaseIDFromTraceID(static_cast<unsigned long>(*it)), *it};
            const GXTraceCache* pCache = m_TraceCacheMgr.GetTraceCacheForIDPair(pair);
            if (pCache == nullptr)
                break;
            // Half the size of the point symbol, used as the reach to each side. The hit zone is a
            // square without its border: with size 8 and a point at x = 100, the mouse must lie
            // between 96 and 104.
            const double h = GColumn::GetPointProtectorLogicalSize(pColumn->m_ePPSize) / 2;
            for (const SRealPoint& p : pCache->m_vPagePoints)
            {
                if (std::fabs(state.m_Point.x - p.x) < h && std::fabs(state.m_Point.y - p.y) < h)
                {
                    if (GDataWorld* pWorld = DataWorld())
                        pWorld->EditColumn(*it);
                    return;
                }
            }
        }
    }
    GUIObject::HandleDoubleClick(state);
}

// ---- The selected region

void GUIGraph2D::SetSelectionRect(const GRealRect& rect, bool bNotify)
{
    m_SelectionRect = rect;
    // The row search below takes left as the lower bound, so a region dragged from right to left
    // must be turned round first.
    m_SelectionRect.Normalize();
    // A NaN end differs from the other.
    m_bHasSelection = !(m_SelectionRect.left == m_SelectionRect.right);
    if (!bNotify || GetPage() == nullptr)
        return;
    GMessenger::AppMessage(GMsg::kGraphSelectionChanged, this);
    // Traces of the linked graphs join this graph's own, so their columns get selected over the
    // same base range.
    std::vector<SStdIDPair> vPairs = GetTraceIDPairs();
    for (uint64_t nID : GetXLinkIDs())
    {
        if (auto* pOther = dynamic_cast<GUIGraph2D*>(GetStdObjectPtr(nID)))
        {
            const std::vector<SStdIDPair> vOther = pOther->GetTraceIDPairs();
            vPairs.insert(vPairs.end(), vOther.begin(), vOther.end());
        }
    }
    // The record is sent at the end even when no row was found, so that the tables can drop an
    // earlier selection.
    SSetTableSelectionFromGraph record;
    record.m_nGraphID = GetID();
    const double fLeft = m_SelectionRect.left;
    const double fRight = m_SelectionRect.right;
    GDataWorld* pWorld = DataWorld();
    if (fLeft != fRight && pWorld != nullptr)
    {
        const long nStoredTime = GetStoredTime();
        for (const SStdIDPair& pair : vPairs)
        {
            GColumn* pBase = ColumnOf(pair.m_nOldID);
            GColumn* pTrace = ColumnOf(pair.m_nNewID);
            // A function model has no rows to select.
            if (GetStdObjectType(pair.m_nNewID) == kStdObjectTypeFunctionModel)
                continue;
            Check(pBase != nullptr && pTrace != nullptr, "SetSelectionRect", __LINE__);
            if (pBase == nullptr || pTrace == nullptr)
                continue;
            SColumnSelection runs = RunsInRange(pBase->GetID(), pTrace->GetID(), fLeft, fRight, nStoredTime);
            Check(runs.m_vStarts.size() == runs.m_vEnds.size(), "SetSelectionRect", __LINE__);
            if (runs.m_vStarts.empty())
                continue;
            record.m_bHasSelection = true;
            for (GColumn* pColumn : {pBase, pTrace})
            {
                // A column is entered once, with the runs of the first pair that contains it. When
                // traces A and B share a base column, the base keeps the runs found with A, and B
                // adds its own column alone.
                const bool bListed =
                    std::any_of(record.m_vColumnSelections.begin(), record.m_vColumnSelections.end(),
                                [&](const SColumnSelection& s) { return s.m_nColumnID == pColumn->GetID(); });
                if (bListed)
                    continue;
                // Base and trace get the same run lists under their own IDs; push_back stores a
                // copy, so the local object can be relabelled for the second column.
                runs.m_nColumnID = pColumn->GetID();
                record.m_vColumnSelections.push_back(runs);
            }
        }
    }
    GMessenger::AppMessage(GMsg::kToAllPageObjects, &record);
}

// The counterpart of SetSelectionRect: turns selected table rows into a base range. The untyped
// pointer must point to an SSetGraphSelectionFromTable, as the cast cannot verify it. A record
// that this graph itself caused is ignored.
void GUIGraph2D::SetSelectionFromTable(void* pRecord)
{
    const auto* pSelection = static_cast<const SSetGraphSelectionFromTable*>(pRecord);
    Check(pSelection != nullptr, "SetSelectionFromTable", __LINE__);
    if (pSelection == nullptr || pSelection->m_nOriginID == GetID())
        return;
    // For the base column itself the record's minimum and maximum already are the range. For any
    // other column they are values of that column, so both are replaced below.
    double fLeft = pSelection->m_fMin;
    double fRight = pSelection->m_fMax;
    if (pSelection->m_nColumnID != m_nBaseColumnID)
    {
        // Rows of a plotted column select the base values of the same rows: the first and the last of
        // them holding a number.
        const GColumn* pBase =
            ColumnOf(GetBaseIDFromTraceID(static_cast<unsigned long>(pSelection->m_nColumnID)));
        if (pBase == nullptr)
            return;
        uint64_t nFirst = pSelection->m_nFirstRow;
        // One past the last row, limited to the cells the base column has. For rows 2 to 5 and 5
        // base cells this is min(6, 5) = 5, so rows 2 to 4 are searched.
        uint64_t nLast = std::min<uint64_t>(pSelection->m_nLastRow + 1, pBase->GetNumCells());
        // The two loops also fetch the values: each stops at the first cell that holds a number,
        // leaving it in fLeft or fRight. If row 2 is empty, fLeft comes from row 3. If no row has
        // a number the ends meet, and the graph's present selection stays.
        while (nFirst < nLast && !pBase->GetValidCellValue(nFirst, &fLeft, true))
            ++nFirst;
        while (nLast > nFirst && !pBase->GetValidCellValue(nLast - 1, &fRight, true))
            --nLast;
        if (nFirst >= nLast)
            return;
    }
    // The vertical values are placeholders, as a selection is judged by its width. Base values
    // that fall with the row give left greater than right, which SetSelectionRect turns round.
    SetSelectionRect(GRealRect(fLeft, -1.0, fRight, -1.0), false);
    Refresh();
}

// The graph builds no text of its own. It hands the request to the first table on its page, so the
// result depends on what that table has selected; without a selection, page or table it is empty.
cppstring GUIGraph2D::GetSelectedTabText()
{
    GPage* pPage = GetPage();
    if (!m_bHasSelection || pPage == nullptr)
        return cppstring();
    const std::vector<GStdObject*> vTables = pPage->GetVectorOfChildPtrsByType(kStdObjectTypePageTable);
    auto* pTable = vTables.empty() ? nullptr : dynamic_cast<GUIObject*>(vTables.front());
    return pTable != nullptr ? pTable->GetSelectedTabText() : cppstring();
}

// ---- Keys and the in-place edit of axis ends

bool GUIGraph2D::OnXKeyboardEvent(EKeyboardEvent eEvent)
{
    if (!m_bShowExamine && !m_bShowTangent)
        return false;
    switch (eEvent)
    {
    case kKeyLeft:
    case kKeyRight:
    case kKeyPageUp:
    case kKeyPageDown:
    case kKeyHome:
    case kKeyEnd:
        NudgeExamine(eEvent);
        // While the anchor is set, the selection spans from it to the examine point just moved.
        // With the anchor at 4, nudging to 6 selects 4 to 6, and nudging back past 4 to 3 selects
        // 3 to 4.
        if (m_bKeyboardAnchorActive)
        {
            m_bHasSelection = true;
            SetSelectionRect(RectFrom(m_KeyboardAnchor, m_ExaminePoint), true);
            Refresh();
        }
        return true;
    case kKeyInsert:
        // The key toggles. The second press just lets go of the anchor: the selection made so far
        // stays, and later nudges no longer change it.
        if (m_bKeyboardAnchorActive)
            m_bKeyboardAnchorActive = false;
        else
        {
            m_bHasSelection = false;
            m_KeyboardAnchor = m_ExaminePoint;
            SetSelectionRect(RectFrom(m_KeyboardAnchor, m_KeyboardAnchor), true);
            m_bKeyboardAnchorActive = true;
            Refresh();
        }
        return false;
    default:
        return false;
    }
}

// Which axis opens its edit depends on the mode left by the last press or set by the tab key. In
// other modes there is nothing to edit and the answer is false.
bool GUIGraph2D::ActivateLocalEdit(cppstring sInitialText)
{
    switch (m_eMouseMode)
    {
    case kGraphMouseBaseAxis:
        return m_BaseAxis.ActivateLocalEdit(sInitialText);
    case kGraphMouseLeftAxis:
        return m_LeftAxis.ActivateLocalEdit(sInitialText);
    case kGraphMouseRightAxis:
        return m_RightAxis.ActivateLocalEdit(sInitialText);
    default:
        return false;
    }
}

// Closes the edit of the current axis and applies what was typed. When the axis reports no change,
// nothing is recorded or altered, so a cancelled edit leaves no undo step.
void GUIGraph2D::DeactivateLocalEdit(bool bAccept)
{
    if (m_eMouseMode < kGraphMouseBaseAxis || m_eMouseMode > kGraphMouseRightAxis)
        return;
    GAxis& axis = AxisOfMode(m_eMouseMode);
    double fMin = kNaN;
    double fMax = kNaN;
    if (!axis.DeactivateLocalEdit(bAccept, &fMin, &fMax))
        return;
    RecordUndo(L"IDSX_GRAPHCHANGE");
    switch (m_eMouseMode)
    {
    case kGraphMouseBaseAxis:
        if (std::isfinite(fMin))
            SetBaseMin(fMin, true);
        if (std::isfinite(fMax))
            SetBaseMax(fMax, true);
        // A typed end switches the axis to manual, so that autoscaling does not replace it. The
        // strip chart mode is kept, as it would otherwise be lost through an edit.
        if (m_nBaseAutoscale != kAutoscaleStripChart)
            SetBaseAutoscale(kAutoscaleManual);
        break;
    case kGraphMouseLeftAxis:
        if (std::isfinite(fMin))
            SetTraceMin(fMin, true, true);
        if (std::isfinite(fMax))
            SetTraceMax(fMax, true, true);
        m_nLeftAutoscale = kAutoscaleManual;
        break;
    // Can only be the right axis, since the test at the top let through just the three axis modes.
    default:
        if (std::isfinite(fMin))
            SetRightYAxisTraceMin(fMin, true);
        if (std::isfinite(fMax))
            SetRightYAxisTraceMax(fMax, true);
        m_nRightAutoscale = kAutoscaleManual;
        break;
    }
    m_vZoomHistory.clear();
}

// Cancel discards and return accepts. Tab and back tab accept too, then open the edit of the
// neighboring end, so all axis ends can be typed in one after the other.
void GUIGraph2D::OnXSpecialEdit(EKeyboardEvent eEvent)
{
    switch (eEvent)
    {
    case kKeyCancel:
        Deactivate(false);
        return;
    case kKeyReturn:
        Deactivate(true);
        return;
    case kKeyTab:
    case kKeyBackTab:
        break;
    default:
        return;
    }
    // The ends in tab order; the right axis's only when it is shown.
    struct SEnd
    {
        EGraphMouseMode m_eMode;
        uint32_t m_nArea;
    };
    std::vector<SEnd> vCycle{{kGraphMouseBaseAxis, GAxis::kHitEditMin},
                             {kGraphMouseBaseAxis, GAxis::kHitEditMax}};
    if (m_bPlotDoubleYAxis)
    {
        vCycle.push_back({kGraphMouseRightAxis, GAxis::kHitEditMin});
        vCycle.push_back({kGraphMouseRightAxis, GAxis::kHitEditMax});
    }
    // The left axis comes with its maximum first, the reverse of the other axes, so the order
    // continues from the end of the cycle at the left minimum to the base minimum.
    vCycle.push_back({kGraphMouseLeftAxis, GAxis::kHitEditMax});
    vCycle.push_back({kGraphMouseLeftAxis, GAxis::kHitEditMin});
    const bool bOnAxis = m_eMouseMode >= kGraphMouseBaseAxis && m_eMouseMode <= kGraphMouseRightAxis;
    const uint32_t nArea = bOnAxis ? AxisOfMode(m_eMouseMode).m_nHitArea : GAxis::kHitNone;
    const auto it = std::find_if(vCycle.begin(), vCycle.end(),
                                 [&](const SEnd& e)
                                 { return bOnAxis && e.m_eMode == m_eMouseMode && e.m_nArea == nArea; });
    const std::size_t n = vCycle.size();
    const std::size_t nAt = it != vCycle.end() ? std::size_t(it - vCycle.begin()) : 0;
    // The next end in that direction whose label the graph shows; the one being left when none is.
    std::size_t nNext = nAt;
    for (std::size_t nStep = 1; nStep < n; ++nStep)
    {
        // Wraps round at both ends. With 6 entries, tab from index 5 gives (5 + 1) % 6 = 0, and
        // back tab from 0 gives (0 + 6 - 1) % 6 = 5. Adding n before subtracting keeps the
        // unsigned value from going below zero.
        const std::size_t nTry = eEvent == kKeyTab ? (nAt + nStep) % n : (nAt + n - nStep) % n;
        if (AxisOfMode(vCycle[nTry].m_eMode).HasEditArea(vCycle[nTry].m_nArea))
        {
            nNext = nTry;
            break;
        }
    }
    // Must come before the mode changes: DeactivateLocalEdit finds the axis by m_eMouseMode, and
    // with the new mode the typed value would go to the wrong axis.
    Deactivate(true);
    if (bOnAxis)
        AxisOfMode(m_eMouseMode).m_nHitArea = GAxis::kHitNone;
    // Mode and hit area are set as a press on that end would set them, and Activate then opens the
    // edit there.
    m_eMouseMode = vCycle[nNext].m_eMode;
    AxisOfMode(m_eMouseMode).m_nHitArea = vCycle[nNext].m_nArea;
    Activate(L"");
    Refresh();
}

// ---- Drops

void GUIGraph2D::XDragPrepareElementAreas(GDragInfo& drag)
{
    const std::vector<uint64_t>* pIDs = drag.GetObjectIDs();
    if (pIDs == nullptr || pIDs->empty())
        return;
    const bool bFromHere = drag.m_pSourceElement == this;
    switch (GetStdObjectType(pIDs->front()))
    {
    case kStdObjectTypeDataColumn:
        for (const wchar_t* pKey :
             {kGXE_Graph2DXAxisDropTarget, kGXE_Graph2DYAxisDropTarget, kGXE_Graph2DRightYAxisDropTarget})
            m_ElementAreas[pKey].m_nDropOperation = bFromHere ? kDragOperationMove : kDragOperationCopy;
        if (!bFromHere)
            m_ElementAreas[kGXE_Graph2DDataArea].m_nDropOperation = kDragOperationCopy;
        break;
    case kStdObjectTypeDataSet:
        if (!bFromHere)
            m_ElementAreas[kGXE_Graph2DDataArea].m_nDropOperation = kDragOperationCopy;
        break;
    default:
        break;
    }
}

bool GUIGraph2D::XDragOperationAllowedInArea(GDragInfo& drag, const cppstring& sAreaKey,
                                             const SXMouseState& /*state*/)
{
    // An area becomes the current one when it has been accepted, so while the mouse stays in it
    // the tests need not run again. The empty key is excluded because it could match when no area
    // is current.
    if (!sAreaKey.empty() && sAreaKey == m_sCurrentDropArea)
        return true;
    const std::vector<uint64_t>* pIDs = drag.GetObjectIDs();
    Check(pIDs != nullptr && !pIDs->empty(), "XDragOperationAllowedInArea", __LINE__);
    if (pIDs == nullptr || pIDs->empty())
        return false;
    const EStdObjectType eType = GetStdObjectType(pIDs->front());
    const auto it = m_ElementAreas.find(sAreaKey);
    const int32_t nOperation = it != m_ElementAreas.end() ? it->second.m_nDropOperation : 0;
    // True when at least one dragged column is not yet on the axis in question. Dragging columns 5
    // and 7 onto an axis that already shows 5 is therefore allowed, for the sake of 7.
    auto anyNot = [&](bool (GUIGraph2D::*pIs)(unsigned long) const)
    {
        return std::any_of(pIDs->begin(), pIDs->end(),
                           [&](uint64_t nID) { return !(this->*pIs)(static_cast<unsigned long>(nID)); });
    };
    bool bAllowed = false;
    // The base takes exactly one column, and not the one it already has. The drag operation is not
    // looked at, so a column of this same graph may become its base.
    if (sAreaKey == kGXE_Graph2DXAxisDropTarget)
        bAllowed = pIDs->size() == 1 && eType == kStdObjectTypeDataColumn && pIDs->front() != m_nBaseColumnID;
    else if (sAreaKey == kGXE_Graph2DDataArea)
        bAllowed = m_nBaseColumnID == 0 ||
                   (nOperation == kDragOperationCopy && anyNot(&GUIGraph2D::IsLeftYAxisTraceID));
    else if (sAreaKey == kGXE_Graph2DYAxisDropTarget)
        bAllowed = nOperation == kDragOperationCopy && anyNot(&GUIGraph2D::IsLeftYAxisTraceID);
    else if (sAreaKey == kGXE_Graph2DRightYAxisDropTarget)
        bAllowed = nOperation == kDragOperationCopy && anyNot(&GUIGraph2D::IsRightYAxisTraceID);
    if (bAllowed)
        XSetCurrentDropArea(sAreaKey);
    else
        XClearCurrentDropArea();
    OS_XInvalidate();
    return bAllowed;
}

// Carries out the drop in two stages: first it resolves the IDs into a list of columns, then it
// applies that list to the area. The undo step lies between them, so a drop that names no column
// leaves no trace in the undo list.
bool GUIGraph2D::XDragPerformDropInArea(GDragInfo& drag, const cppstring& sAreaKey)
{
    const std::vector<uint64_t>* pIDs = drag.GetObjectIDs();
    Check(pIDs != nullptr && !pIDs->empty(), "XDragPerformDropInArea", __LINE__);
    if (pIDs == nullptr || pIDs->empty())
        return false;
    // Every ID must name an existing column, or the one data set of a data-set drop; the rest are left out
    // before anything changes.
    const bool bDataSetDrop =
        pIDs->size() == 1 && dynamic_cast<GDataSet*>(GetStdObjectPtr(pIDs->front())) != nullptr;
    std::vector<uint64_t> vColumns;
    if (bDataSetDrop)
    {
        for (uint64_t nID : GUtils::ResolveIDVector(pIDs))
        {
            if (ColumnOf(nID) != nullptr)
                vColumns.push_back(nID);
        }
    }
    else
    {
        for (uint64_t nID : *pIDs)
        {
            // An ID listed twice is taken once, in the place where it first appeared; the order
            // matters because the first column can become the base.
            if (ColumnOf(nID) != nullptr &&
                std::find(vColumns.begin(), vColumns.end(), nID) == vColumns.end())
                vColumns.push_back(nID);
        }
    }
    if (vColumns.empty())
        return false;
    RecordUndo(L"IDSX_DRAGANDDROP");
    if (sAreaKey == kGXE_Graph2DXAxisDropTarget)
    {
        GUtils::Trace(L"Drop on Base");
        // Just the first column is used, as there is one base.
        SetBaseColumnID(static_cast<unsigned long>(vColumns.front()), true);
        return true;
    }
    if (sAreaKey == kGXE_Graph2DYAxisDropTarget || sAreaKey == kGXE_Graph2DDataArea)
    {
        std::size_t nFirst = 0;
        if (bDataSetDrop && sAreaKey == kGXE_Graph2DDataArea)
        {
            // A data set dropped on the data area replaces the whole plot: columns 11, 12 and 13
            // give base 11 with traces 12 and 13. Dropped on the left axis target instead, it
            // keeps the base and offers all its columns as traces.
            ClearTraceIDPairs();
            SetBaseColumnID(static_cast<unsigned long>(vColumns.front()), true);
            nFirst = 1;
        }
        bool bAdded = false;
        for (std::size_t i = nFirst; i < vColumns.size(); ++i)
        {
            const auto nID = static_cast<unsigned long>(vColumns[i]);
            if (IsRightYAxisTraceID(nID))
            {
                // The trace stays and moves over to the left axis.
                GUtils::Trace(L"Drop on Y Axis - Removing from right before adding to left");
                RemoveDoubleTraceID(nID);
                DoAutoscale(kAutoscaleEachByOwnMode, nullptr);
                bAdded = true;
            }
            // Covers two cases: a column that was on the left axis already, and one just moved
            // over from the right, which is still a trace and must not be appended a second time.
            if (IsTraceID(nID))
                continue;
            GUtils::Trace(L"Adding column id: " + GTextUtils::LongToCPPString(static_cast<int64_t>(nID)) +
                          L"To Left Y Axis\n");
            // A column that cannot be added is logged if the log is open and the loop goes on with
            // the next. The function reports success as soon as one column was added or moved.
            if (AppendTraceID(nID, 0))
            {
                DoAutoscale(kAutoscaleEachByOwnMode, nullptr);
                bAdded = true;
            }
            else if (GUtils::IsLogOpen())
                GUtils::WriteToLog(L"Couldn't add column to left Y axis", __FILE__, __func__, __LINE__);
        }
        return bAdded;
    }
    if (sAreaKey == kGXE_Graph2DRightYAxisDropTarget)
    {
        for (uint64_t nID : vColumns)
            AppendRightYAxisTraceID(static_cast<unsigned long>(nID));
        DoAutoscale(m_nRightAutoscale, nullptr);
    }
    return false;
}
