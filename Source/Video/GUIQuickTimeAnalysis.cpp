// The video analysis worked on the image: the mouse, keys, cursor and tooltips by the analysis's mouse mode,
// the origin, rotation, scale line and photo distance, and the analysis drawn over the picture or frame.
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Data/GColumn.h"
#include "Data/GDataSet.h"
#include "Data/GDataWorld.h"
#include "Dialogs/Framework/GDialogs.h"
#include "GraphHelpers/GUIHelperPhotoDistance.h"
#include "Graphs/GUIGraphCartesian.h"
#include "Objects/GApplicationServices.h"
#include "Objects/GDocument.h"
#include "Objects/GMsg.h"
#include "Pages/GDrawing.h"
#include "Pages/GPage.h"
#include "Pages/GXDrawing.h"
#include "Pages/GXDrawingContext.h"
#include "Pages/GXStClip.h"
#include "Pages/GXStPen.h"
#include "Pages/SXMouseState.h"
#include "Pages/Types/GXColor.h"
#include "TablesMeters/GUIAnimatedMeter.h"
#include "Video/GArrow.h"
#include "Video/GPoint.h"
#include "Video/GUIQuickTime.h"
#include "Video/GVideoAnalysis.h"
#include "Video/GXMovieController.h"
#include "Video/GXSliderControl.h"
#include "Video/SVAScale.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
constexpr double kPi = 3.14159265358979323846;
// Half a degree in radians, pi / 360. SetVARotation cuts dragged angles down to whole multiples of
// it.
constexpr double kHalfDegree = 0.008726646259971648;
constexpr ECursorType kCursorOpenHand = ECursorType(16);
constexpr ECursorType kCursorCrosshairs = ECursorType(48);
// The side of a point marker and of the circle round the selected point, page units.
constexpr double kPointMarkerSize = 0.05;
constexpr EColor kArrowComponentGray = EColor(43);
constexpr EColor kBlack = EColor(46);
// Broadcast to the object's listeners once a new scale is set; no data.
constexpr auto kVAScaleChanged = GMsg::EMessage(194);

GDocument* CurrentDocument()
{
    return GApplicationServices::Get().GetDocument();
}

GPage* CurrentPage()
{
    return GApplicationServices::Get().GetCurrentPage();
}

// An ID of 0 stands for no column. That case and a missing data world both give null, so callers
// test the pointer and nothing else.
GColumn* ColumnByID(uint64_t nID)
{
    GApplicationServices& services = GApplicationServices::Get();
    return nID != 0 && services.GetDataWorld() != nullptr ? services.GetDataWorld()->GetColumn(nID) : nullptr;
}

// Call this before the change it covers. Without a document nothing is recorded, and the caller's
// change goes ahead all the same.
void RecordUndo(const wchar_t* pLabelKey, bool bWithData)
{
    if (GApplicationServices& services = GApplicationServices::Get(); services.GetDocument() != nullptr)
        services.RecordComboUndo(QBXResourceStrings::StringValueForKey(pLabelKey), bWithData, false);
}

// Folds every way of having no value (null column, blank or invalid cell) into NaN, so callers
// need a single isnan test. Since NaN compares unequal even to itself, == cannot be used to detect
// it.
double ValidValue(const GColumn* pColumn, uint64_t nRow)
{
    double f = std::numeric_limits<double>::quiet_NaN();
    if (pColumn == nullptr || !pColumn->GetValidCellValue(nRow, &f, true))
        return std::numeric_limits<double>::quiet_NaN();
    return f;
}

// With GetContentOffset as b, turns a page point into one measured from the picture's corner, the
// form in which the origin and the scale line are stored. Plus undoes it for drawing: page (3, 2)
// with the corner at (1, 1) is stored as (2, 1).
SRealPoint Minus(const SRealPoint& a, const SRealPoint& b)
{
    return SRealPoint{a.x - b.x, a.y - b.y};
}

SRealPoint Plus(const SRealPoint& a, const SRealPoint& b)
{
    return SRealPoint{a.x + b.x, a.y + b.y};
}

// A press or a release, not a drag: the platform names a button only for those.
bool IsTransition(const SXMouseState& state)
{
    return state.m_nButton != 0;
}
} // namespace

// ---- Where the mouse is

namespace
{
// A key with no entry in the map counts as not hit, so a control that has no area at the moment is
// simply passed over.
bool IsInArea(const GXPageElement::AreaMap& areas, const wchar_t* pKey, const SRealPoint& point)
{
    const auto area = areas.find(pKey);
    return area != areas.end() && area->second.m_Rect.IsInside(point);
}

// Without an analysis the mode is none, so the mouse code treats a plain picture like one whose
// analysis is idle.
EVAMode ModeOf(const GVideoAnalysis* pAnalysis)
{
    return pAnalysis != nullptr ? pAnalysis->m_eMode : kVAModeNone;
}
} // namespace

// ---- Pressing, dragging, releasing

void GUIQuickTime::XMouseDown(const SXMouseState& state)
{
    // XMouseMoveWhileDown decides by this point, not by the current one, which part of the object
    // owns the drag. It has to be stored for every press, including those that hit nothing below.
    m_LastPressPoint = state.m_Point;
    // The controls are tested before the picture, so a control lying over the image takes the
    // press and no point is marked beneath it.
    if (IsInArea(m_ElementAreas, kGXE_PictureVAControl, state.m_Point))
        XPassMouseToController(kGXE_PictureVAControl, state);
    else if (IsInArea(m_ElementAreas, kGXE_PictureMovieControl, state.m_Point))
        XPassMouseToController(kGXE_PictureMovieControl, state);
    else if (GetMovieRect().IsInside(state.m_Point))
        XHandleMouseMessages(state);
}

// The release first goes through the drag path, which is how the slider or the movie control gets
// to see it. XHandleMouseMessages then ends the mode's own operation, even if the button came up
// outside the picture.
void GUIQuickTime::XMouseUp(const SXMouseState& state, const SRealPoint& point, const SRealPoint& lastPoint)
{
    XMouseMoveWhileDown(state, point, lastPoint, false);
    XHandleMouseMessages(state);
}

// Routes a drag by where it began: slider thumb, movie control, top control, then picture content.
// The result tells the caller whether the element has used the drag itself or the whole object is
// to be moved.
EActionToTake GUIQuickTime::XMouseMoveWhileDown(const SXMouseState& state, const SRealPoint& /*point*/,
                                                const SRealPoint& /*lastPoint*/, bool /*bFirstMove*/)
{
    // A drag that took the slider's thumb keeps to the slider wherever the mouse goes, and lets go of it
    // there: its release steps the movie onto a frame's start.
    GXSliderControl* pSlider =
        m_pMovieController != nullptr ? m_pMovieController->GetSliderControl() : nullptr;
    // The press point has to lie both in the control's area and on the slider, so a drag begun on
    // another part of the control falls through to the next test.
    if (pSlider != nullptr && IsInArea(m_ElementAreas, kGXE_PictureMovieControl, m_LastPressPoint) &&
        pSlider->PtIsInside(m_LastPressPoint))
    {
        const GRealRect bar = pSlider->GetSliderBarRect();
        SXMouseState onTheSlider = state;
        // The mouse is projected onto the bar before being passed on. With a bar from 1 to 5, a
        // mouse at x = 7 is reported as 5, and its height is replaced by the bar's centre, so
        // straying up or down does not matter.
        onTheSlider.m_Point = SRealPoint{std::clamp(state.m_Point.x, bar.left, bar.right), bar.Center().y};
        XPassMouseToController(kGXE_PictureMovieControl, onTheSlider);
        return kActionHandledByElement;
    }
    // Away from the slider, both the press and the present point must be in the control. A drag
    // that merely crosses it from the picture is not passed to it.
    if (IsInArea(m_ElementAreas, kGXE_PictureMovieControl, state.m_Point) &&
        IsInArea(m_ElementAreas, kGXE_PictureMovieControl, m_LastPressPoint))
    {
        XPassMouseToController(kGXE_PictureMovieControl, state);
        return kActionHandledByElement;
    }
    // The top control serves as a grip: a drag begun there moves the object in any analysis mode.
    if (IsInArea(m_ElementAreas, kGXE_PictureTopControl, m_LastPressPoint))
        return kActionMove;
    const GRealRect content = GetMovieRect();
    if (!content.IsInside(m_LastPressPoint))
        return kActionHandledByElement;
    // Modes that use a drag or a click in the picture must be listed here. One left out falls to
    // the default, and dragging in the picture would then move the object.
    switch (ModeOf(m_pVideoAnalysis.get()))
    {
    case kVAModeAddPoint:
    case kVAModeSelectPoint:
    case kVAModeSetOrigin:
    case kVAModeSetScale:
    case kVAModeRotateAxes:
    case kVAModePhotoDistance:
    case kVAModeGelAddPoint:
        break;
    default:
        // The content drags the object.
        return kActionMove;
    }
    // Once the mouse leaves the picture the operation keeps its last inside position. The drag
    // still counts as handled, so the object does not start to move halfway.
    if (content.IsInside(state.m_Point))
        XHandleMouseMove(state);
    return kActionHandledByElement;
}

// Lets through presses and releases only. Drag steps, which carry no button, reach the analysis
// through XMouseMoveWhileDown and XHandleMouseMove instead.
void GUIQuickTime::XHandleMouseMessages(const SXMouseState& state)
{
    if (!IsTransition(state))
        return;
    if (state.m_bButtonDown)
        XHandleMouseDown(state);
    else
        XHandleMouseUp(state);
}

// Starts the current mode's operation at the press point. Where a mode has a drag,
// XHandleMouseMove carries it on and XHandleMouseUp finishes it, so the state set here must be
// what those two expect.
void GUIQuickTime::XHandleMouseDown(const SXMouseState& state)
{
    StopReplayAtSource();
    GVideoAnalysis* pAnalysis = m_pVideoAnalysis.get();
    if (pAnalysis == nullptr)
        return;
    const SRealPoint& p = state.m_Point;
    switch (pAnalysis->m_eMode)
    {
    case kVAModeAddPoint:
    case kVAModeGelAddPoint:
        pAnalysis->TryAddVAPoint(p);
        break;
    case kVAModeSelectPoint:
        if (pAnalysis->TryVASelectPoint(p))
            pAnalysis->m_bMoveRecorded = false;
        break;
    case kVAModeSetOrigin:
        // Undo is recorded once, at the press and before the origin or angle changes. The drag
        // steps that follow record nothing, so the whole drag is one undo step.
        RecordUndo(L"IDSX_VAMOVIESETORIGIN", true);
        // In this mode the handle on the axis takes precedence over moving the origin. The choice
        // is kept in m_bRotationHandleHeld until the release, so a drag does not switch between
        // the two when the mouse slips off the handle.
        if (IsPointInRotationHotSpot(p))
            pAnalysis->m_bRotationHandleHeld = true;
        else
            XSetVAOrigin(p);
        Refresh();
        break;
    case kVAModeSetScale:
        // Phase 0 makes the next XSetVAScale call take this point as the start of a new line.
        // Without the reset, a phase left at 1 would only move the end of the old one.
        pAnalysis->m_nScaleDragPhase = 0;
        XSetVAScale(p);
        Refresh();
        break;
    case kVAModeRotateAxes:
        SetVARotation(p);
        break;
    case kVAModePhotoDistance:
        // Any earlier pair is dropped, so the list holds exactly the start point until the mouse
        // is dragged.
        pAnalysis->m_vPhotoDistancePoints.clear();
        pAnalysis->AddVAPhotoDistancePoint(p);
        Refresh();
        break;
    default:
        break;
    }
}

// Applies one step of a drag. It also runs during a release inside the picture, where the button
// is already up; then the switch is skipped and only the shown mouse position can change.
void GUIQuickTime::XHandleMouseMove(const SXMouseState& state)
{
    GVideoAnalysis* pAnalysis = m_pVideoAnalysis.get();
    if (pAnalysis == nullptr)
        return;
    const SRealPoint& p = state.m_Point;
    if (state.m_bButtonDown)
    {
        switch (pAnalysis->m_eMode)
        {
        case kVAModeSelectPoint:
            if (pAnalysis->m_bPointSelected)
                pAnalysis->MoveVASelectPoint(p);
            Refresh();
            break;
        case kVAModeSetOrigin:
            if (pAnalysis->m_bRotationHandleHeld)
                SetVARotation(p);
            else
                XSetVAOrigin(p);
            Refresh();
            break;
        case kVAModeSetScale:
            XSetVAScale(p);
            Refresh();
            break;
        case kVAModeRotateAxes:
            SetVARotation(p);
            Refresh();
            break;
        case kVAModePhotoDistance:
            // The first drag step appends the second point and later steps overwrite it, so the
            // list never grows past two. A click without a drag leaves one point, and
            // XEndPhotoDistanceOp then adds nothing.
            if (pAnalysis->m_vPhotoDistancePoints.size() < 2)
                pAnalysis->AddVAPhotoDistancePoint(p);
            else
                pAnalysis->m_vPhotoDistancePoints[1] = p;
            Refresh();
            break;
        default:
            break;
        }
    }
    // Comes after the switch, so the position is converted with the analysis as this drag step has
    // left it, for instance with the origin just moved.
    if (pAnalysis->m_bShowMousePosition)
    {
        pAnalysis->m_MousePosition = pAnalysis->ConvertLogicalPointToScaledPoint(p);
        Refresh();
    }
}

// Ends the operations that stay open between press and release. The other modes have done their
// work by now and need nothing here.
void GUIQuickTime::XHandleMouseUp(const SXMouseState& /*state*/)
{
    GVideoAnalysis* pAnalysis = m_pVideoAnalysis.get();
    if (pAnalysis == nullptr)
        return;
    switch (pAnalysis->m_eMode)
    {
    case kVAModeSetOrigin:
        pAnalysis->m_bRotationHandleHeld = false;
        break;
    case kVAModePhotoDistance:
        XEndPhotoDistanceOp();
        break;
    case kVAModeSetScale:
        XEndScaleOp();
        break;
    default:
        break;
    }
}

// Works from the stored m_MousePosition instead of a mouse state. Outside the picture the last
// converted position is kept.
void GUIQuickTime::XHandleMousePositionChange()
{
    GVideoAnalysis* pAnalysis = m_pVideoAnalysis.get();
    if (pAnalysis == nullptr || !GetMovieRect().IsInside(m_MousePosition))
        return;
    pAnalysis->m_MousePosition = pAnalysis->ConvertLogicalPointToScaledPoint(m_MousePosition);
    Refresh();
}

void GUIQuickTime::HandleDoubleClick(const SXMouseState& state)
{
    const bool bInContent = GetMovieRect().IsInside(state.m_Point);
    const EVAMode eMode = ModeOf(m_pVideoAnalysis.get());
    // Select mode opens the options wherever the double click lands, the movie control included,
    // because this test comes first. With no mode active the click has to be in the picture.
    if ((bInContent && eMode == kVAModeNone) || eMode == kVAModeSelectPoint)
    {
        // A picture's options are edited for that picture alone.
        if (m_eStdType == kStdObjectTypePageQTPicture)
            OSHandleDoubleClick(state.m_Point);
        else
            GUIObject::HandleDoubleClick(state);
    }
    else if (IsInArea(m_ElementAreas, kGXE_PictureMovieControl, state.m_Point) ||
             (bInContent && eMode == kVAModeAddPoint))
    {
        // The second click of a fast pair is handled as an ordinary press, so two quick clicks in
        // add-point mode each try to mark a point, and fast clicking on the movie control loses no
        // step.
        const SXMouseState press = state;
        XMouseDown(press);
    }
}

// Plays a release at the given point through the normal path and then lets go of the mouse
// capture.
void GUIQuickTime::CompleteVAClick(const SRealPoint& point)
{
    SXMouseState state;
    state.m_Point = point;
    state.m_nClickCount = 1;
    // The button must not be 0, or IsTransition would take this for a drag step and XHandleMouseUp
    // would never run.
    state.m_nButton = 1;
    XMouseUp(state, point, point);
    OS_XCaptureMouse(false);
}

// ---- Cursor, tooltips, keys

ECursorType GUIQuickTime::XGetCursorTypeFromMouse(const SXMouseState& state)
{
    if (GetMovieRect().IsInside(state.m_Point))
    {
        switch (ModeOf(m_pVideoAnalysis.get()))
        {
        case kVAModeAddPoint:
        case kVAModeSetOrigin:
        case kVAModeSetScale:
        case kVAModePhotoDistance:
        case kVAModeGelAddPoint:
            return kCursorCrosshairs;
        case kVAModeSelectPoint:
        case kVAModeRotateAxes:
            return kCursorArrow;
        default:
            return kCursorOpenHand;
        }
    }
    if (IsInArea(m_ElementAreas, kGXE_PictureTopControl, state.m_Point))
        return kCursorOpenHand;
    return kCursorArrow;
}

cppstring GUIQuickTime::GetXTooltipText(const SXMouseState& state)
{
    // The area is taken from the state's key, not worked out from the point. A control whose
    // controller is absent gives an empty text.
    for (const wchar_t* pKey : {kGXE_PictureVAControl, kGXE_PictureTopControl, kGXE_PictureMovieControl})
    {
        if (state.m_sAreaKey == pKey)
            return XHasController(pKey) ? XGetControllerTooltip(pKey, state) : cppstring();
    }
    return cppstring();
}

// Takes the arrow keys only while a point is selected. The false result reports every other key,
// and arrows without a selection, as not handled.
bool GUIQuickTime::OnXKeyboardEvent(EKeyboardEvent eEvent)
{
    GVideoAnalysis* pAnalysis = m_pVideoAnalysis.get();
    const bool bArrow = eEvent == kKeyLeft || eEvent == kKeyRight || eEvent == kKeyUp || eEvent == kKeyDown;
    if (!bArrow || pAnalysis == nullptr || !pAnalysis->m_bPointSelected)
        return false;
    pAnalysis->NudgeVASelectedPoint(eEvent);
    return true;
}

// ---- Origin and scale line

void GUIQuickTime::XSetVAOrigin(const SRealPoint& point)
{
    GVideoAnalysis* pAnalysis = m_pVideoAnalysis.get();
    if (pAnalysis == nullptr)
        return;
    const SRealPoint origin = Minus(point, GetContentOffset());
    // The old and the new origin are both passed, so this has to run before m_Origin is
    // overwritten; afterwards the old one would be lost.
    pAnalysis->AdjustVAOrigin(pAnalysis->m_Origin, origin);
    pAnalysis->m_Origin = origin;
    pAnalysis->StateChangeActionCompleted(kVAModeSetOrigin);
}

void GUIQuickTime::XSetVAScale(const SRealPoint& point)
{
    GVideoAnalysis* pAnalysis = m_pVideoAnalysis.get();
    if (pAnalysis == nullptr)
        return;
    const SRealPoint q = Minus(point, GetContentOffset());
    if (pAnalysis->m_nScaleDragPhase == 0)
    {
        // Kept so that Cancel, or a click without a drag, gives back the line as it was.
        pAnalysis->m_ScaleDragStart = pAnalysis->m_ScaleStart;
        pAnalysis->m_ScaleDragEnd = pAnalysis->m_ScaleEnd;
        pAnalysis->m_ScaleStart = q;
        pAnalysis->m_ScaleEnd = q;
        pAnalysis->m_nScaleDragPhase = 1;
    }
    else if (pAnalysis->m_nScaleDragPhase == 1)
    {
        pAnalysis->m_ScaleEnd = q;
        pAnalysis->StateChangeActionCompleted(kVAModeSetScale);
    }
}

// Finishes the scale drag. An accepted length rescales the analysis; anything else puts the former
// line back. Either way the phase returns to 0 and the mode to none.
void GUIQuickTime::XEndScaleOp()
{
    GVideoAnalysis* pAnalysis = m_pVideoAnalysis.get();
    if (pAnalysis == nullptr || pAnalysis->m_nScaleDragPhase < 1)
        return;
    // The ends are copied before the dialog opens, so the length is worked out from the line as it
    // was released.
    const SRealPoint start = pAnalysis->m_ScaleStart;
    const SRealPoint end = pAnalysis->m_ScaleEnd;
    bool bRescaled = false;
    // A click without a drag leaves both ends equal. Its length would be 0, so the dialog is not
    // shown and the old line comes back.
    if (start.x != end.x || start.y != end.y)
    {
        ::SVAScale record;
        record.m_fDistance = pAnalysis->m_fActualDistance;
        record.m_sUnits = pAnalysis->m_sScaleUnits;
        // Cleared before the dialog runs, so a further release arriving while it is open stops at
        // the check at the top and cannot open a second one.
        pAnalysis->m_nScaleDragPhase = 0;
        // A length of 0 or one that is no number would collapse every point; the dialog refuses them, and
        // so does the scale should one come back all the same.
        const bool bOK = GDialogs::OSVAScaleDialog(&record);
        if (bOK && std::isfinite(record.m_fDistance) && record.m_fDistance != 0.0)
        {
            // The sign is dropped, so an entry of -2 is used as 2. Zero has already been turned
            // away above.
            const double fDistance = std::fabs(record.m_fDistance);
            RecordUndo(L"IDSX_VAMOVIESETSCALE", true);
            // The new units are stored before SetVADerivativeUnits runs, as that call is given no
            // units of its own.
            pAnalysis->m_sScaleUnits = record.m_sUnits;
            pAnalysis->SetVADerivativeUnits();
            const double fPixels = GVideoAnalysis::CalculateDistanceBetweenPoints(start, end);
            pAnalysis->ReScaleAllVAPoints(fPixels, fDistance);
            pAnalysis->SetUpVAPageToDistanceScale(start, end, fDistance);
            pAnalysis->AdjustVAColumnScaleUnits();
            AutoScaleVAGraph();
            Broadcast(kVAScaleChanged, nullptr);
            bRescaled = true;
        }
    }
    if (!bRescaled)
    {
        pAnalysis->m_ScaleStart = pAnalysis->m_ScaleDragStart;
        pAnalysis->m_ScaleEnd = pAnalysis->m_ScaleDragEnd;
    }
    pAnalysis->m_nScaleDragPhase = 0;
    pAnalysis->SetVAMode(kVAModeNone);
    Refresh();
}

// Does nothing when the analysis's graph is not on the current page or the ID belongs to another
// kind of object.
void GUIQuickTime::AutoScaleVAGraph()
{
    GPage* pPage = CurrentPage();
    if (pPage == nullptr || m_pVideoAnalysis == nullptr)
        return;
    if (auto* pGraph = dynamic_cast<GUIGraphCartesian*>(pPage->GetChildPtrByID(m_pVideoAnalysis->m_nGraphID)))
        pGraph->DoAutoscale(kAutoscaleEachByOwnMode, nullptr);
}

// ---- Photo distance

void GUIQuickTime::XEndPhotoDistanceOp()
{
    GVideoAnalysis* pAnalysis = m_pVideoAnalysis.get();
    if (pAnalysis != nullptr && pAnalysis->m_vPhotoDistancePoints.size() == 2)
        AddPhotoDistance(pAnalysis->m_vPhotoDistancePoints[0], pAnalysis->m_vPhotoDistancePoints[1]);
}

// Turns two page points into a helper object attached to this one and returns its ID, or 0 if it
// could not be made. On failure the points and the mode are left as they are.
uint64_t GUIQuickTime::AddPhotoDistance(const SRealPoint& a, const SRealPoint& b)
{
    GApplicationServices& services = GApplicationServices::Get();
    if (services.GetApplicationObject() != nullptr)
        services.RecordComboUndo(QBXResourceStrings::StringValueForKey(L"IDSX_UNDO_ADD_PHOTO_DISTANCE"),
                                 false, false);
    GPage* pPage = services.GetCurrentPage();
    auto* pHelper = pPage != nullptr ? dynamic_cast<GUIHelperPhotoDistance*>(GDocument::FactoryCreate(
                                           kStdObjectTypePageHelperPhotoDistance, pPage))
                                     : nullptr;
    GUtils::AssertPreamble(pHelper != nullptr, "Source/GUIQuickTime", "AddPhotoDistance", __LINE__, L"");
    if (pHelper == nullptr)
        return 0;
    pPage->InsertObject(pHelper, 0, false);
    AddSubordinateObject(pHelper);
    const GRealRect c = GetMovieRect();
    // The ends are handed over as fractions of the picture, independent of its present place and
    // size. With left = 2 and width 4, x = 3 becomes 0.25.
    auto ratio = [&](const SRealPoint& p) {
        return SRealPoint{(p.x - c.left) / c.Width(), (p.y - c.top) / c.Height()};
    };
    pHelper->SetRatio(0, ratio(a));
    pHelper->SetRatio(1, ratio(b));
    pHelper->SetInitialBounds();
    // The offset is the difference between the two bounds, so it can only be taken once
    // SetInitialBounds has placed the helper.
    pHelper->m_SubordinateOffset = pHelper->GetXBounds().Subtract(GetXBounds());
    pHelper->Refresh();
    if (m_pVideoAnalysis != nullptr)
    {
        // The pair is cleared because the helper now stands for it; otherwise
        // XDrawVAPointsToOverlay would go on drawing the temporary line as well.
        m_pVideoAnalysis->m_vPhotoDistancePoints.clear();
        m_pVideoAnalysis->SetVAMode(kVAModeNone);
    }
    Refresh();
    return pHelper->GetID();
}

// ---- Rotation

GRealRect GUIQuickTime::GetVARotationHotSpot()
{
    const SRealPoint origin = m_pVideoAnalysis != nullptr ? m_pVideoAnalysis->m_Origin : SRealPoint{0, 0};
    const double fAngle = m_pVideoAnalysis != nullptr ? m_pVideoAnalysis->m_fRotationAngle : 0.0;
    const SRealPoint c =
        Plus(Plus(GVideoAnalysis::RotatePoint(SRealPoint{0.5, 0.0}, fAngle), origin), GetContentOffset());
    const double fHalf = GetResizeHandleWidth() / 2.0;
    return GRealRect(c.x - fHalf, c.y - fHalf, c.x + fHalf, c.y + fHalf);
}

bool GUIQuickTime::IsPointInRotationHotSpot(const SRealPoint& point)
{
    return GetVARotationHotSpot().IsInside(point);
}

// Turns the axes towards the given page point. The angle found from the scaled point is a
// correction to the present angle, not the new angle itself, and BroadcastRotation stores the
// result.
void GUIQuickTime::SetVARotation(const SRealPoint& position)
{
    if (m_pVideoAnalysis == nullptr)
        return;
    const SRealPoint s = m_pVideoAnalysis->ConvertLogicalPointToScaledPoint(position);
    // atan(0/0) would turn every marked point into NaN through the rotation parameter.
    if (s.x == 0.0 && s.y == 0.0)
        return;
    // With s.x at 0 and s.y not, the quotient is infinite and atan gives a right angle. As only
    // the quotient counts, (2, 1) and (-2, -1) give the same angle.
    double a = std::atan(s.y / s.x);
    // Cuts towards zero to a whole half degree. For s = (2, 1) the angle is about 26.57 degrees,
    // or 53.13 steps; 53 are kept, which makes 26.5. Starting from angle 0 with the y axis not
    // flipped, r is minus that and the parameter receives 26.5.
    a = std::trunc(a / kHalfDegree) * kHalfDegree;
    if (m_pVideoAnalysis->GetFlipYAxis())
        a = -a;
    double r = m_pVideoAnalysis->m_fRotationAngle - a;
    // One step is enough: a is at most a quarter turn either way, so an angle that was within a
    // full turn overshoots by no more than that.
    if (r > 2.0 * kPi)
        r -= 2.0 * kPi;
    if (r < -2.0 * kPi)
        r += 2.0 * kPi;
    BroadcastRotation(r);
}

// Sets the rotation by way of the document's parameter, creating the parameter at first use. While
// it exists its value is the authority, and the angle is read back from it.
void GUIQuickTime::BroadcastRotation(double fRadians)
{
    if (m_pVideoAnalysis == nullptr)
        return;
    // The parameter holds degrees with the opposite sign to the stored radians: an angle of -pi /
    // 2 becomes 90. TakeRotationFromParameter reverses both.
    const double fDegrees = -(180.0 * fRadians / kPi);
    GDocument* pDocument = CurrentDocument();
    SMathConstant constant;
    if (pDocument != nullptr &&
        pDocument->GetMathConstant(m_pVideoAnalysis->m_sRotationParameterName, &constant))
    {
        // The document announces the change, and the rotation is taken from the parameter then.
        pDocument->SetMathConstant(constant.m_sName, fDegrees, constant.m_fIncrement, constant.m_sUnits);
        // Has no effect if the announcement has already brought the angle up to date, since an
        // equal value is ignored there.
        TakeRotationFromParameter();
        return;
    }
    // There is no parameter to read back from yet, so the angle is applied directly below. That
    // also holds without a document, where none can be created.
    CreateUserParameter(fDegrees);
    m_pVideoAnalysis->AdjustVARotation(fRadians);
    m_pVideoAnalysis->m_fRotationAngle = fRadians;
    Refresh();
}

void GUIQuickTime::CreateUserParameter(double fDegrees)
{
    GDocument* pDocument = CurrentDocument();
    if (m_pVideoAnalysis == nullptr || pDocument == nullptr)
        return;
    // The name returned by the document is the one kept, because later lookups find the parameter
    // by it.
    m_pVideoAnalysis->m_sRotationParameterName = pDocument->AddMathConstant(
        QBXResourceStrings::StringValueForKey(L"IDSX_VA_ROTATION_ANGLE_NAME"), fDegrees, 2.0,
        QBXResourceStrings::StringValueForKey(L"IDSX_INSERT_SYMBOL01"));
}

void GUIQuickTime::TakeRotationFromParameter()
{
    GDocument* pDocument = CurrentDocument();
    SMathConstant constant;
    if (m_pVideoAnalysis == nullptr || pDocument == nullptr ||
        !pDocument->GetMathConstant(m_pVideoAnalysis->m_sRotationParameterName, &constant))
        return;
    const double r = -(constant.m_fValue * kPi / 180.0);
    // An unchanged angle ends here, so being called twice for one change neither adjusts the
    // points again nor causes another redraw.
    if (r == m_pVideoAnalysis->m_fRotationAngle)
        return;
    // The adjustment comes before the new angle is stored, while m_fRotationAngle still holds the
    // one the points were last adjusted to.
    m_pVideoAnalysis->AdjustVARotation(r);
    m_pVideoAnalysis->m_fRotationAngle = r;
    Refresh();
}

// ---- Drawing over the image

void GUIQuickTime::XDrawVAPointsToOverlay(GXDrawingContext* pContext, double fFrameStart, double fFrameEnd)
{
    GVideoAnalysis* pAnalysis = m_pVideoAnalysis.get();
    if (pContext == nullptr || pAnalysis == nullptr)
        return;
    // The areas and the analysis are brought into line with the image before anything is drawn, as
    // the positions below depend on both.
    ResizeElementAreas(pContext);
    SynchVAToImage();
    pAnalysis->FillVAPointsForFrameForPlottablePointSeries(fFrameStart, fFrameEnd,
                                                           GVideoAnalysis::kAllSeries);
    if (pAnalysis->m_bShowAxes)
        XVADrawAxis(pContext);
    if (pAnalysis->m_bShowScale)
        XVADrawScale(pContext);
    if (pAnalysis->m_vPhotoDistancePoints.size() == 2)
        XVADrawPhotoDistance(pContext);
    const std::vector<VAPointList>& vLists = pAnalysis->m_vPointLists;
    for (uint64_t nList = 0; nList < vLists.size(); ++nList)
    {
        const VAPointList& list = vLists[nList];
        const GColumn* pX = ColumnByID(list.m_nXColumnID);
        const GColumn* pY = ColumnByID(list.m_nYColumnID);
        if (pX == nullptr || pY == nullptr)
            continue;
        // A column without a marker style still gets circles here, so its points do not vanish
        // from the picture.
        const EPointProtectorStyle eStyle =
            pY->m_ePPStyle == kPointProtectorNone ? kPointProtectorCircle : pY->m_ePPStyle;
        for (uint64_t k = 0; k < list.m_vRows.size(); ++k)
        {
            const double x = ValidValue(pX, list.m_vRows[k]);
            const double y = ValidValue(pY, list.m_vRows[k]);
            // A row with either coordinate missing has no place on the page. It gets neither
            // marker nor arrows, but k still counts it, so the footprint spacing is unaffected.
            if (std::isnan(x) || std::isnan(y))
                continue;
            const SRealPoint page = pAnalysis->ConvertVAPointToPagePoint(SRealPoint{x, y});
            GXDrawing::XDrawPointProtector(pContext, page, eStyle, pY->m_Color, kPointMarkerSize, 0.0);
            if (!m_vLinkedAnimatedMeterIDs.empty())
                XDrawVAArrowsToMovieFrame(pContext, page, nList, k);
        }
    }
    if (pAnalysis->m_bPointSelected)
        XVADrawSelectedPoint(pContext);
}

void GUIQuickTime::XVADrawAxis(GXDrawingContext* pContext)
{
    GVideoAnalysis* pAnalysis = m_pVideoAnalysis.get();
    if (pContext == nullptr || pAnalysis == nullptr)
        return;
    const GRealRect content = GetMovieRect();
    // The axes are drawn far longer than the picture, and the clip cuts them at its edge.
    GXStClip clip(pContext, content, false);
    const double w = content.Width();
    const double h = content.Height();
    const SRealPoint o = Plus(GetContentOffset(), pAnalysis->m_Origin);
    const double a = pAnalysis->m_fRotationAngle;
    const auto at = [&](double x, double y) {
        return Plus(o, GVideoAnalysis::RotatePoint(SRealPoint{x, y}, a));
    };
    GXStPen pen(pContext, pAnalysis->m_AxisColor, 0.0, kTickStyleSolid, pAnalysis->m_AxisColor,
                kFillStyleFilled);
    // Each axis runs twice the picture's side in both directions from the origin, so that it
    // crosses the picture when shifted or turned. In a 4 by 3 picture that is 8 and 6 units each
    // way, against a diagonal of 5.
    pen.OSLines({{at(-2 * w, 0), at(2 * w, 0)}, {at(0, -2 * h), at(0, 2 * h)}});
    pen.OSOval(GetVARotationHotSpot());
}

namespace
{
// The pen of the scale line and the photo distance: two device points wide, framed only.
void DrawThickLine(GXDrawingContext* pContext, const SColor& color, const SRealPoint& a, const SRealPoint& b)
{
    GXStPen pen(pContext, color, 2.0 * pContext->OSConvertSystemDistanceToLogicalDistance(1.0),
                kTickStyleSolid, GXColor::GetStandardColor(kBlack), kFillStyleOutline);
    pen.OSMoveTo(a);
    pen.OSLineTo(b);
}
} // namespace

void GUIQuickTime::XVADrawScale(GXDrawingContext* pContext)
{
    GVideoAnalysis* pAnalysis = m_pVideoAnalysis.get();
    if (pContext == nullptr || pAnalysis == nullptr)
        return;
    const SRealPoint corner = GetContentOffset();
    DrawThickLine(pContext, pAnalysis->m_ScaleColor, Plus(corner, pAnalysis->m_ScaleStart),
                  Plus(corner, pAnalysis->m_ScaleEnd));
}

void GUIQuickTime::XVADrawPhotoDistance(GXDrawingContext* pContext)
{
    GVideoAnalysis* pAnalysis = m_pVideoAnalysis.get();
    if (pContext == nullptr || pAnalysis == nullptr || pAnalysis->m_vPhotoDistancePoints.size() < 2)
        return;
    // These points are kept in page coordinates, so unlike the scale line's ends they are drawn
    // without adding the content offset.
    DrawThickLine(pContext, pAnalysis->m_ScaleColor, pAnalysis->m_vPhotoDistancePoints[0],
                  pAnalysis->m_vPhotoDistancePoints[1]);
}

void GUIQuickTime::XVADrawSelectedPoint(GXDrawingContext* pContext)
{
    GVideoAnalysis* pAnalysis = m_pVideoAnalysis.get();
    if (pContext == nullptr || pAnalysis == nullptr)
        return;
    const VASelectedPoint& selected = pAnalysis->m_SelectedPoint;
    const GColumn* pY = ColumnByID(selected.m_nYColumnID);
    const double x = ValidValue(ColumnByID(selected.m_nXColumnID), selected.m_nRow);
    const double y = ValidValue(pY, selected.m_nRow);
    // This also guards the use of pY below: ValidValue gives NaN for a null column, so past this
    // point both columns exist.
    if (std::isnan(x) || std::isnan(y))
        return;
    const SRealPoint p = pAnalysis->ConvertVAPointToPagePoint(SRealPoint{x, y});
    GXStPen pen(pContext, pY->m_Color, 0.0, kTickStyleSolid, GXColor::GetStandardColor(kBlack),
                kFillStyleOutline);
    // The marker size serves as the radius here, which makes the ring 0.1 across, wide enough to
    // show round a marker of size 0.05.
    pen.OSOval(GRealRect(p.x - kPointMarkerSize, p.y - kPointMarkerSize, p.x + kPointMarkerSize,
                         p.y + kPointMarkerSize));
}

namespace
{
// One component of a linked display's arrow: its fixed value, or its column's value in the same row as the
// point, or, for a column of the latest run, in that run's row closest in time.
double ArrowComponent(bool bFixed, double fFixed, uint64_t nColumnID, uint64_t nRow, double fTime)
{
    GColumn* pColumn = ColumnByID(nColumnID);
    if (bFixed || pColumn == nullptr)
        return fFixed;
    const auto* pSet = dynamic_cast<const GDataSet*>(pColumn->GetParent());
    // Outside the latest run the point's own row is used, which presumes that the value sits in
    // the same row as the point.
    if (pSet == nullptr || !pSet->m_bLatest)
        return ValidValue(pColumn, nRow);
    GColumn* pTime = ColumnByID(pSet->GetTimeColumnID());
    // Without a time column the index is -1, and the component ends up as NaN rather than a value
    // from some arbitrary row.
    const int64_t nIndex = pTime != nullptr ? pTime->GetIndexOfClosestValue(fTime, kClosestEither) : -1;
    double f = std::numeric_limits<double>::quiet_NaN();
    if (nIndex < 0 || !pColumn->GetCellValueByValidIndex(static_cast<uint64_t>(nIndex), &f))
        return std::numeric_limits<double>::quiet_NaN();
    return f;
}
} // namespace

// Draws the arrows of each linked meter that follows the same pair of columns as this series.
// nSeries and nPoint index the point lists as filled for the current frame, and point is that
// entry's page position.
void GUIQuickTime::XDrawVAArrowsToMovieFrame(GXDrawingContext* pContext, const SRealPoint& point,
                                             uint64_t nSeries, uint64_t nPoint)
{
    GVideoAnalysis* pAnalysis = m_pVideoAnalysis.get();
    if (pContext == nullptr || pAnalysis == nullptr || !XHasController(kGXE_PictureVAControl) ||
        nSeries >= pAnalysis->m_vPointLists.size())
        return;
    const VAPointList list = pAnalysis->m_vPointLists[nSeries];
    if (nPoint >= list.m_vRows.size())
        return;
    const uint64_t nRow = list.m_vRows[nPoint];
    // The time is read from the base column of the first series whichever series the point belongs
    // to. ArrowComponent needs it only for columns of the latest run.
    const GColumn* pTime = !pAnalysis->m_vPointSeries.empty()
                               ? ColumnByID(pAnalysis->m_vPointSeries.front().m_nBaseColumnID)
                               : nullptr;
    const double t = ValidValue(pTime, nRow);
    for (uint64_t nID : m_vLinkedAnimatedMeterIDs)
    {
        auto* pMeter = dynamic_cast<GUIAnimatedMeter*>(GStdObject::GetStdObjectPtr(nID));
        if (pMeter == nullptr || pMeter->m_Point.m_nXColumnID != list.m_nXColumnID ||
            pMeter->m_Point.m_nYColumnID != list.m_nYColumnID)
            continue;
        if (pMeter->m_bShowFootprints)
        {
            // Raised to at least 1 in the meter itself, since the remainder below would otherwise
            // divide by zero. With an interval of 5, points 0, 5 and 10 carry arrows.
            if (pMeter->m_nFootprintInterval < 1)
                pMeter->m_nFootprintInterval = 1;
            if (nPoint % static_cast<uint64_t>(pMeter->m_nFootprintInterval) != 0)
                continue;
        }
        else if (nPoint + 1 != list.m_vRows.size())
            continue;
        // The page point is taken back to scaled coordinates, because arrow values are added in
        // those and not in page units.
        const SRealPoint s = pAnalysis->ConvertVAPointPageToMovie(
            pAnalysis->m_Origin, pAnalysis->m_fPixelDistance, pAnalysis->m_fActualDistance,
            pAnalysis->m_fRotationAngle, point);
        const double fThickness = GDrawing::gArrowThickness - 0.01;
        for (const GArrow& arrow : pMeter->m_vArrows)
        {
            if (arrow.m_bHidden)
                continue;
            // A copy takes the values looked up for this row, so the meter's own arrow keeps its
            // settings.
            GArrow shown = arrow;
            shown.m_fXValue = ArrowComponent(arrow.m_bXFixed, arrow.m_fXValue, arrow.m_nXColumnID, nRow, t);
            shown.m_fYValue = ArrowComponent(arrow.m_bYFixed, arrow.m_fYValue, arrow.m_nYColumnID, nRow, t);
            const double x = shown.m_fXValue * arrow.m_fScale;
            const double y = shown.m_fYValue * arrow.m_fScale;
            // The tip is the point plus the scaled value, converted back to the page. From s.x =
            // 1, a value of 3 with a scale of 0.5 puts the tip at x = 2.5. The conversion also
            // applies the axes' rotation and scale to the arrow.
            const SRealPoint tip = pAnalysis->ConvertVAPointToPagePoint(SRealPoint{s.x + x, s.y + y});
            GUIAnimatedMeter::DrawAnArrow(pContext, tip, point, fThickness, arrow.m_Color, false);
            if (pMeter->m_bShowComponents)
            {
                const SColor gray = GXColor::GetStandardColor(kArrowComponentGray);
                // Each component arrow changes one coordinate only and starts at the point itself,
                // so the two lie along the axes, thinner and in gray beside the full arrow.
                GUIAnimatedMeter::DrawAnArrow(pContext,
                                              pAnalysis->ConvertVAPointToPagePoint(SRealPoint{s.x + x, s.y}),
                                              point, 0.7 * fThickness, gray, false);
                GUIAnimatedMeter::DrawAnArrow(pContext,
                                              pAnalysis->ConvertVAPointToPagePoint(SRealPoint{s.x, s.y + y}),
                                              point, 0.7 * fThickness, gray, false);
            }
            if (pMeter->m_bShowXYValues)
                GUIAnimatedMeter::DrawValues(pContext, shown, tip);
            if (pMeter->m_bShowNames)
                GUIAnimatedMeter::DrawName(pContext, arrow.m_sName, arrow.m_Color, tip, point);
        }
    }
}
