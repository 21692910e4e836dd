// Manual fits: coefficients typed, stepped with keys and, for a moveable line, dragged by its handles on
// the graph; and the drawing of the fit's box and leader line.
#include "GraphHelpers/GUIHelperDataCurveFit.h"

#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Formula/GFunctionModel.h"
#include "Graphs/GUIGraph2D.h"
#include "Objects/GApplicationServices.h"
#include "Objects/GDocument.h"
#include "Objects/GMsg.h"
#include "Pages/GDrawing.h"
#include "Pages/GPage.h"
#include "Pages/GXBitmap.h"
#include "Pages/GXDrawingContext.h"
#include "Pages/GXEdit.h"
#include "Pages/GXPaddingValue.h"
#include "Pages/GXStClip.h"
#include "Pages/GXStPen.h"
#include "Pages/GXStTextPen.h"
#include "Pages/SXMouseState.h"
#include "Pages/Types/GXColor.h"

#include <algorithm>
#include <cmath>

namespace
{
cppstring Text(const wchar_t* pKey)
{
    return QBXResourceStrings::StringValueForKey(pKey);
}

// Converts a padding constant to the units used for drawing, so the result can be added directly
// to bounds and text extents.
double Padding(const GXPaddingValue& value)
{
    return value.OSConvertFrom1_72ToSystemLogical(value.m_fValue);
}

void RecordUndo(const wchar_t* pKey)
{
    GApplicationServices::Get().RecordComboUndo(Text(pKey), true, false);
}

// With no document open this answers false, so a repeated step key then records a fresh undo
// entry.
bool IsDocumentDirty()
{
    GApplicationServices& services = GApplicationServices::Get();
    return services.GetDocument() != nullptr && services.GetDocument()->m_bDirty;
}

// These ids are the contract with the graph: handles are registered, moved, drawn, hit-tested and
// removed by them. When the handles are placed, 1 lies towards the left end of the visible line
// and 2 towards the right end.
constexpr int32_t kSlopeHandle1 = 1;
constexpr int32_t kSlopeHandle2 = 2;
constexpr int32_t kInterceptHandle = 3;
// A drag may leave no less of the line in view than this share of the x range.
constexpr double kMinimumVisibleShare = 0.08;
} // namespace

// ---- The line and its handles

bool GUIHelperDataCurveFit::LineAndRanges(double* pM, double* pB, GRealRect* pRanges)
{
    // On failure the three outputs are left as the caller set them. The slope is coefficient 0 and
    // the intercept coefficient 1, so a model with fewer than two has no line to report.
    GUIGraph2D* pGraph = GetGraph2D();
    const GFunctionModel* pModel = GetModel();
    if (pGraph == nullptr || pModel == nullptr || pModel->m_vCoefficients.size() < 2)
        return false;
    *pM = pModel->m_vCoefficients[0];
    *pB = pModel->m_vCoefficients[1];
    // The y limits come from the axis that the fit's trace is plotted against. The min/max
    // ordering below gives an ordered rectangle even when an axis runs backwards, with top as the
    // smaller y value and not the upper edge on screen.
    const bool bRight = IsRightYAxis();
    const double y1 = bRight ? pGraph->m_fRightMin : pGraph->m_fLeftMin;
    const double y2 = bRight ? pGraph->m_fRightMax : pGraph->m_fLeftMax;
    *pRanges = GRealRect(std::min(pGraph->m_fBaseMin, pGraph->m_fBaseMax), std::min(y1, y2),
                         std::max(pGraph->m_fBaseMin, pGraph->m_fBaseMax), std::max(y1, y2));
    return true;
}

// Finds where the line enters and leaves the plot, in data coordinates, with the first point taken
// from the left edge and the second from the right. Either pointer may be null when only the
// answer matters, and neither is written when the result is false.
bool GUIHelperDataCurveFit::GetInterceptPoints(SRealPoint* pFirst, SRealPoint* pSecond)
{
    double m = 0.0;
    double b = 0.0;
    GRealRect r;
    if (!LineAndRanges(&m, &b, &r))
        return false;
    // A horizontal, vertical or broken line: the divisions below have no answer. A horizontal line shows
    // across the plot only while it lies inside the y range.
    if (!std::isfinite(m) || !std::isfinite(b))
        return false;
    // Takes the line's point at one side of the plot and, if it lies above or below the y range,
    // slides it along the line to the limit it crossed. With m = 2, b = 0 and both ranges 0 to 10,
    // the left end stays (0, 0) while the right end (10, 20) becomes (5, 10).
    auto end = [&](double x)
    {
        SRealPoint p{x, m * x + b};
        // Leaves before the divisions by m. A horizontal line needs no sliding, and the visibility
        // test below checks its height instead.
        if (m == 0.0)
            return p;
        if (p.y < r.top)
            p = SRealPoint{(r.top - b) / m, r.top};
        else if (p.y > r.bottom)
            p = SRealPoint{(r.bottom - b) / m, r.bottom};
        return p;
    };
    const SRealPoint p1 = end(r.left);
    const SRealPoint p2 = end(r.right);
    // A line that misses the plot has both ends slid past the same side. With m = 1, b = 20 and
    // ranges 0 to 10, both ends become (-10, 10), so p2.x is left of the plot and the line counts
    // as not visible.
    const bool bVisible = m == 0.0 ? b >= r.top && b <= r.bottom
                                   : p1.x <= r.right && p2.x >= r.left && p1.x <= p2.x + 0.0;
    if (!bVisible)
        return false;
    if (pFirst != nullptr)
        *pFirst = p1;
    if (pSecond != nullptr)
        *pSecond = p2;
    return true;
}

// Registration has to come before placement, because placement moves handles by id. The positions
// given here are only starting values, which UpdateControlHandlePlacement replaces when the fit is
// a moveable line that can be seen.
void GUIHelperDataCurveFit::AddControlHandles()
{
    GUIGraph2D* pGraph = GetGraph2D();
    if (pGraph == nullptr)
        return;
    const bool bRight = IsRightYAxis();
    // Twice the half-diagonal that XDrawControlHandle uses for its diamond, so change the two
    // together.
    const SRealPoint size{0.15, 0.15};
    const auto nID = static_cast<unsigned long>(GetID());
    pGraph->RegisterHelperControlHandle(nID, kSlopeHandle1, SRealPoint{2, 5}, size, bRight);
    pGraph->RegisterHelperControlHandle(nID, kSlopeHandle2, SRealPoint{8, 5}, size, bRight);
    pGraph->RegisterHelperControlHandle(nID, kInterceptHandle, SRealPoint{5, 5}, size, bRight);
    UpdateControlHandlePlacement();
    pGraph->Refresh();
}

void GUIHelperDataCurveFit::RemoveControlHandles()
{
    GUIGraph2D* pGraph = GetGraph2D();
    if (pGraph == nullptr)
        return;
    const auto nID = static_cast<unsigned long>(GetID());
    for (int32_t nHandle : {kSlopeHandle1, kSlopeHandle2, kInterceptHandle})
        pGraph->UnregisterHelperControlHandle(nID, nHandle);
    pGraph->Refresh();
}

// Puts the handles back in their standard places by applying the line's own coefficients again. As
// neither keep flag is set, the intercept handle returns to the middle of the visible segment.
// This also recalculates the fit and its display strings.
void GUIHelperDataCurveFit::UpdateControlHandlePlacement()
{
    const GFunctionModel* pModel = GetModel();
    if (m_nFitMethod != kCurveFitMethodMoveableLinear || pModel == nullptr || pModel->m_vCoefficients.size() < 2)
        return;
    SetMoveableLinearCoefficients(pModel->m_vCoefficients[0], pModel->m_vCoefficients[1], false, false);
}

// Stores a new line in the model and moves the three handles to suit it. bKeepX and bKeepY say
// which coordinates of the intercept handle should survive: both while the line turns about it, x
// alone while it is dragged, neither to centre it.
void GUIHelperDataCurveFit::SetMoveableLinearCoefficients(double m, double b, bool bKeepX, bool bKeepY)
{
    GUIGraph2D* pGraph = GetGraph2D();
    GFunctionModel* pModel = GetModel();
    if (pGraph == nullptr || pModel == nullptr)
        return;
    // Growing the vector first means LineAndRanges below cannot fail for want of coefficients.
    if (pModel->m_vCoefficients.size() < 2)
        pModel->m_vCoefficients.resize(2, 1.0);
    double fOldM = 0.0;
    double fOldB = 0.0;
    GRealRect r;
    LineAndRanges(&fOldM, &fOldB, &r);
    // A broken intercept is replaced by the middle of the y range, for example 5 on an axis from 0
    // to 10.
    if (!std::isfinite(b))
        b = (r.top + r.bottom) * 0.5;
    // Handle 1 is placed at the left and handle 2 at the right, so when the line turns through the
    // vertical the dragged end changes sides and the roles must swap. A sign change with a steep
    // slope marks that: 3 to -4 swaps, while 0.5 to -0.5 passed through the horizontal and does
    // not.
    const bool bOldNonNegative = fOldM == std::fabs(fOldM);
    const bool bNewNonNegative = m == std::fabs(m);
    if (bOldNonNegative != bNewNonNegative && (std::fabs(fOldM) > 2 || std::fabs(m) > 2))
        m_bSlopeHandlesSwapped = !m_bSlopeHandlesSwapped;
    pModel->m_vCoefficients[0] = m;
    pModel->m_vCoefficients[1] = b;
    SRealPoint p1;
    SRealPoint p2;
    const auto nID = static_cast<unsigned long>(GetID());
    // If the new line misses the plot, the coefficients stay stored but the handles remain where
    // they were. XControlHandleDidMove relies on this call being repeatable with the old line to
    // undo such a move.
    if (GetInterceptPoints(&p1, &p2))
    {
        // The slope handles sit a third of the visible length either side of the midpoint, so at
        // one sixth and five sixths of the segment. For a segment from (0, 0) to (6, 0) they are
        // at x = 1 and x = 5.
        const SRealPoint mid{(p1.x + p2.x) * 0.5, (p1.y + p2.y) * 0.5};
        const double fLength = GUtils::ComputeDistanceBetween(p1, p2) / 3;
        const double fAngle = std::atan(m);
        const SRealPoint v{fLength * std::cos(fAngle), fLength * std::sin(fAngle)};
        pGraph->SetControlHandlePosition(nID, kSlopeHandle1, SRealPoint{mid.x - v.x, mid.y - v.y});
        pGraph->SetControlHandlePosition(nID, kSlopeHandle2, SRealPoint{mid.x + v.x, mid.y + v.y});
        const SRealPoint w = pGraph->GetControlHandlePosition(nID, kInterceptHandle);
        SRealPoint h3 = mid;
        if (bKeepX && bKeepY)
            h3 = w;
        else if (bKeepX)
        {
            h3 = SRealPoint{w.x, m * w.x + b};
            if (w.x > p2.x || h3.y > p2.y)
                h3 = p2;
            else if (p1.x > w.x || p1.y > h3.y)
                h3 = p1;
        }
        else if (bKeepY && m != 0.0)
            h3 = SRealPoint{(w.y - b) / m, w.y};
        pGraph->SetControlHandlePosition(nID, kInterceptHandle, h3);
    }
    // The strings are rebuilt after the calculation so that they describe the coefficients just
    // stored.
    UpdateCalculation();
    ReCalculateDisplayStrings();
}

// The common path for stepped and typed values. The model is changed first, then the calculation,
// the display strings, the box, the handles and finally the graph, so each stage sees the results
// of the one before. Callers record undo beforehand, while the old values are still in the model.
void GUIHelperDataCurveFit::SetCoefficientsAndRefresh(const std::vector<double>& vCoefficients)
{
    GFunctionModel* pModel = GetModel();
    GUtils::AssertPreamble(pModel != nullptr, "Source/GUIHelperDataCurveFit", "SetCoefficientsAndRefresh",
                           __LINE__, L"");
    if (pModel == nullptr)
        return;
    pModel->m_vCoefficients = vCoefficients;
    UpdateCalculation();
    CreateCurveFitDisplayStrings(&m_vDisplayStrings);
    Refresh();
    if (m_nFitMethod == kCurveFitMethodMoveableLinear)
        UpdateControlHandlePlacement();
    if (GUIGraph2D* pGraph = GetGraph2D())
        pGraph->Refresh();
    else
        GUtils::Trace(L"*** A curve fit without a graph.", __FILE__, __func__, __LINE__);
}

// Turns a handle's new position into a slope and intercept. A slope handle turns the line about an
// anchor, and the intercept handle shifts it parallel to itself. A result that cannot be used
// leaves the line as it was before this move.
void GUIHelperDataCurveFit::XControlHandleDidMove(int32_t nHandle, const SRealPoint& /*oldPosition*/,
                                                  const SRealPoint& point, const GRealRect& /*dataArea*/,
                                                  bool bPivot)
{
    GUIGraph2D* pGraph = GetGraph2D();
    if (pGraph == nullptr || GetModel() == nullptr)
        return;
    const auto nID = static_cast<unsigned long>(GetID());
    // The intercept handle and the segment ends are read before anything changes, because they are
    // the anchors for the new slope.
    const SRealPoint h3 = pGraph->GetControlHandlePosition(nID, kInterceptHandle);
    SRealPoint p1;
    SRealPoint p2;
    const bool bVisible = GetInterceptPoints(&p1, &p2);
    // After a turn through the vertical the graph still reports the id that was grabbed, although
    // that end now plays the other handle's part.
    if (m_bSlopeHandlesSwapped && (nHandle == kSlopeHandle1 || nHandle == kSlopeHandle2))
        nHandle = nHandle == kSlopeHandle1 ? kSlopeHandle2 : kSlopeHandle1;
    double fOldM = 0.0;
    double fOldB = 0.0;
    GRealRect r;
    LineAndRanges(&fOldM, &fOldB, &r);
    const double x = point.x;
    const double y = point.y;
    double m = fOldM;
    double b = fOldB;
    bool bKeepX = bPivot;
    bool bKeepY = bPivot;
    if (nHandle == kSlopeHandle1)
    {
        // The anchor is the intercept handle when pivoting or when the line has no visible end,
        // otherwise the far end of the segment. Dragging to (1, 2) with the far end at (5, 10)
        // gives m = -8 / -4 = 2 and b = 2 - 1 * 2 = 0.
        const SRealPoint other = bPivot || !bVisible ? h3 : p2;
        m = (y - other.y) / (x - other.x);
        b = y - x * m;
    }
    else if (nHandle == kSlopeHandle2)
    {
        const SRealPoint other = bPivot || !bVisible ? h3 : p1;
        m = (other.y - y) / (other.x - x);
        b = y - x * m;
    }
    else if (nHandle == kInterceptHandle)
    {
        // The slope is kept and only the intercept follows the mouse: with slope 2, a drag to (3,
        // 10) gives b = 4.
        b = y - x * fOldM;
        bKeepX = true;
        bKeepY = false;
    }
    else
        return;
    // A drag onto the vertical gives no line at all: it is undone before it is applied, so that neither
    // the model (which would turn the infinite slope into 1) nor the handles' roles change.
    if (!std::isfinite(m) || !std::isfinite(b))
        return;
    SetMoveableLinearCoefficients(m, b, bKeepX, bKeepY);
    // A line that leaves the plot has no segment to measure: undone like one that shows too little.
    SRealPoint q1;
    SRealPoint q2;
    const bool bLine = GetInterceptPoints(&q1, &q2);
    const double fXRange = std::fabs(r.right - r.left);
    // Going back to the old slope meets the same sign test in reverse, so a swap made by the
    // rejected move is cancelled too. On an x range of 10, a segment shorter than 0.8 is rejected.
    if (!bLine || GUtils::ComputeDistanceBetween(q1, q2) < kMinimumVisibleShare * fXRange)
        SetMoveableLinearCoefficients(fOldM, fOldB, bKeepX, bKeepY);
}

void GUIHelperDataCurveFit::XControlHandleMouseDown(int32_t nHandle, const SRealPoint& /*point*/, bool /*bShift*/)
{
    // Undo is recorded once at the press, before the first move alters the model, so the whole
    // drag is one entry.
    RecordUndo(nHandle == kSlopeHandle1 || nHandle == kSlopeHandle2 ? L"IDSX_SLOPE_CHANGED"
                                                                     : L"IDSX_INTERCEPT_CHANGED");
    // Each drag starts with the handles in their normal roles; a swap left from the last drag
    // would make the wrong end follow the mouse.
    m_bSlopeHandlesSwapped = false;
}

void GUIHelperDataCurveFit::XControlHandleMouseUp(int32_t /*nHandle*/, const SRealPoint& /*point*/, bool /*bShift*/)
{
    // During the drag the intercept handle may sit off centre; letting go returns it to the middle
    // of the visible segment.
    UpdateControlHandlePlacement();
}

ECursorType GUIHelperDataCurveFit::XGetControlHandleCursor(int32_t nHandle)
{
    return ECursorType(nHandle == kInterceptHandle ? 11 : 14);
}

// Extends the grab area of a slope handle from the handle out to its end of the line, so the outer
// parts of the line can be dragged as well. The intercept handle gets no such extension.
bool GUIHelperDataCurveFit::XIsMouseContainedByControlHandle(int32_t nHandle, const SRealPoint& point)
{
    GUIGraph2D* pGraph = GetGraph2D();
    if ((nHandle != kSlopeHandle1 && nHandle != kSlopeHandle2) || pGraph == nullptr)
        return false;
    SRealPoint p1;
    SRealPoint p2;
    if (!GetInterceptPoints(&p1, &p2))
        return false;
    const auto nID = static_cast<unsigned long>(GetID());
    const bool bRight = IsRightYAxis();
    // Converting two logical points and subtracting them turns a fixed distance on the page into
    // data units at the current scale. The absolute values are needed because the axes may run in
    // opposite directions.
    const SRealPoint a = pGraph->XConvertLogicalToDataPoint(SRealPoint{0, 0}, bRight);
    const SRealPoint c = pGraph->XConvertLogicalToDataPoint(SRealPoint{0.14, -0.14}, bRight);
    const double fTolerance = std::max(std::fabs(c.x - a.x), std::fabs(c.y - a.y));
    const SRealPoint h = pGraph->GetControlHandlePosition(nID, nHandle);
    const SRealPoint from = nHandle == kSlopeHandle1 ? p1 : h;
    const SRealPoint to = nHandle == kSlopeHandle1 ? h : p2;
    return SRealPoint::DistanceToSegmentFromPoint(from, to, point) < fTolerance;
}

void GUIHelperDataCurveFit::XDrawControlHandle(GXDrawingContext* pContext, int32_t nHandle,
                                               const SRealPoint& pagePoint, const SRealPoint& /*dataPoint*/,
                                               bool /*bActive*/)
{
    const SColor black{0, 0, 0, 0xFFFF, EColor(0)};
    const SColor fill = GXColor::GetStandardColor(EColor(nHandle == kInterceptHandle ? 44 : 42));
    GXStPen pen(pContext, black, 0.0, kTickStyleSolid, fill, kFillStyleFilled);
    const double d = 0.075;
    const SRealPoint c = pagePoint;
    // The first corner is repeated at the end to close the diamond.
    pen.OSPolygon({{c.x, c.y - d}, {c.x + d, c.y}, {c.x, c.y + d}, {c.x - d, c.y}, {c.x, c.y - d}});
}

// ---- Keys

bool GUIHelperDataCurveFit::OnXKeyboardEvent(EKeyboardEvent eEvent)
{
    // The event goes through Message rather than straight to HandleKeyCommand, and only an answer
    // of exactly 1 counts as handled.
    return Message(GMsg::kKeyboardEvent, &eEvent) == 1;
}

int64_t GUIHelperDataCurveFit::HandleKeyCommand(EKeyboardEvent eEvent)
{
    GFunctionModel* pModel = GetModel();
    if (pModel == nullptr || m_nSelectedCoefficient < 0)
        return 0;
    // Both vectors are checked because a coefficient can be stepped only if it has an increment of
    // its own.
    const auto n = static_cast<std::size_t>(m_nSelectedCoefficient);
    if (n >= pModel->m_vCoefficients.size() || n >= m_vCoefficientIncrements.size())
        return 0;
    // A reference, so that halving or doubling with Left and Right lasts for later steps. With an
    // increment of 0.5, Up adds 0.5 and Page Up adds 5.
    double& d = m_vCoefficientIncrements[n];
    const double c = pModel->m_vCoefficients[n];
    double fStep = 0.0;
    switch (eEvent)
    {
    case kKeyLeft:
        d *= 0.5;
        return 1;
    case kKeyRight:
        d *= 2;
        return 1;
    case kKeyUp:
        fStep = d;
        break;
    case kKeyDown:
        fStep = -d;
        break;
    case kKeyPageUp:
        fStep = 10 * d;
        break;
    case kKeyPageDown:
        fStep = -10 * d;
        break;
    case kKeyReturn:
        // Empty text makes the edit open on the coefficient's present value instead of on a typed
        // character.
        Activate(cppstring());
        Refresh();
        return 1;
    case kKeyTab:
    case kKeyBackTab:
    {
        const auto nCount = static_cast<int64_t>(pModel->m_vCoefficients.size());
        // Adding nCount - 1 steps back without a negative remainder: with three coefficients, Back
        // Tab on index 0 gives (0 + 2) % 3 = 2.
        m_nSelectedCoefficient = (m_nSelectedCoefficient + (eEvent == kKeyTab ? 1 : nCount - 1)) % nCount;
        Refresh();
        return 1;
    }
    default:
        // A key that typed a character comes as text (HandleTypedText); these carry none.
        return 0;
    }
    // Repeats of the same step key share one undo entry while the document is dirty. Another step
    // key, or a document no longer marked dirty, starts a new one.
    if (!(eEvent == m_nLastStepCommand && IsDocumentDirty()))
        RecordUndo(L"IDSX_COEFFICIENT_CHANGED");
    m_nLastStepCommand = eEvent;
    double fNew = c + fStep;
    // What is left of a step through zero is rounding.
    if (d / 1000000 > std::fabs(fNew))
        fNew = 0.0;
    std::vector<double> vCoefficients = pModel->m_vCoefficients;
    vCoefficients[n] = fNew;
    SetCoefficientsAndRefresh(vCoefficients);
    return 1;
}

int64_t GUIHelperDataCurveFit::HandleTypedText(const cppstring& sText)
{
    const GFunctionModel* pModel = GetModel();
    if (sText.empty() || pModel == nullptr || m_nSelectedCoefficient < 0 ||
        static_cast<std::size_t>(m_nSelectedCoefficient) >= pModel->m_vCoefficients.size())
        return 0;
    Activate(sText);
    Refresh();
    // The key counts as used only if an edit is really open afterwards, since opening can be
    // refused.
    return IsLocalEditOpen() ? 1 : 0;
}

// ---- The local edit

bool GUIHelperDataCurveFit::HasSelectionArrow() const
{
    // A bitmap of no width counts as no arrow; XDrawContent then marks the selected line with
    // text.
    return m_pSelectionArrow != nullptr && m_pSelectionArrow->m_nWidth > 0;
}

bool GUIHelperDataCurveFit::IsLocalEditOpen() const
{
    return m_pLocalEdit != nullptr;
}

cppstring GUIHelperDataCurveFit::GetLocalEditText() const
{
    return m_pLocalEdit != nullptr ? m_pLocalEdit->OSGetText() : cppstring();
}

bool GUIHelperDataCurveFit::ActivateLocalEdit(cppstring sText)
{
    const GFunctionModel* pModel = GetModel();
    if (pModel == nullptr || m_nSelectedCoefficient < 0)
        return false;
    // The box opens on the coefficient its value goes to: the selected one.
    const auto n = static_cast<std::size_t>(m_nSelectedCoefficient);
    // The value areas exist only after XDrawContent has drawn the line as editable and selected,
    // and without one there is nowhere to put the box.
    if (n >= pModel->m_vCoefficients.size() || n >= m_vCoefficientValueAreas.size())
    {
        GUtils::Trace(L"*** A coefficient edit before its line was drawn.", __FILE__, __func__, __LINE__);
        return false;
    }
    const bool bTyped = !sText.empty();
    if (!bTyped)
        sText = GTextUtils::RealToCPPString(pModel->m_vCoefficients[n], 3, kFloatStyleGeneral);
    // An edit that is still open is closed and destroyed before its pointer is replaced.
    DeactivateLocalEdit(true);
    m_pLocalEdit = std::make_unique<GXEdit>(kEditControlSingleLine);
    const GFontSpec font = m_fontSpec;
    const SColor white{0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, EColor(0)};
    m_pLocalEdit->OSCreate(this, kHelperDataCurveFitEditControlID, &font, true, sText, white, false);
    GRealRect area = m_vCoefficientValueAreas[n];
    // The area was measured at the last drawing. If another coefficient was selected then, this
    // line had no arrow, but it will be shifted right by one at the next drawing, so the box moves
    // with it. An arrow 18 wide adds 18 / 72 = 0.25 plus the padding.
    if (m_nCoefficientSelectedAtLastDrawing != m_nSelectedCoefficient && HasSelectionArrow())
        area.left += m_pSelectionArrow->m_nWidth / 72.0 + Padding(kfHelperPaddingHValue);
    GPage* pPage = GApplicationServices::Get().GetCurrentPage();
    if (pPage != nullptr)
        m_pLocalEdit->OSSetBounds(&pPage->m_DrawingContext, area);
    // The caret goes after the typed character, so the next key adds to it rather than replacing
    // it.
    if (bTyped)
        m_pLocalEdit->OSSetSelection(static_cast<long>(sText.size()), static_cast<long>(sText.size()));
    else
        m_pLocalEdit->OSSetSelection(0, -1);
    return true;
}

void GUIHelperDataCurveFit::DeactivateLocalEdit(bool bCommit)
{
    if (m_pLocalEdit == nullptr)
        return;
    // The text must be read before the control is destroyed. The pointer is cleared before the
    // value is stored, so the refresh that follows already finds no edit open.
    const cppstring sText = m_pLocalEdit->OSGetText();
    m_pLocalEdit->OSDestroy();
    m_pLocalEdit.reset();
    if (!bCommit)
        return;
    GFunctionModel* pModel = GetModel();
    if (pModel == nullptr || m_nSelectedCoefficient < 0 ||
        static_cast<std::size_t>(m_nSelectedCoefficient) >= pModel->m_vCoefficients.size())
        return;
    // Text that is no number leaves the coefficient as it was.
    double fValue = 0.0;
    if (!GTextUtils::IsStringRealNumber(sText, &fValue) || !std::isfinite(fValue))
        return;
    const auto n = static_cast<std::size_t>(m_nSelectedCoefficient);
    // A value equal to the stored one ends here, without an undo entry or a recalculation.
    if (fValue == pModel->m_vCoefficients[n])
        return;
    RecordUndo(L"IDSX_COEFFICIENT_CHANGED");
    std::vector<double> vCoefficients = pModel->m_vCoefficients;
    vCoefficients[n] = fValue;
    SetCoefficientsAndRefresh(vCoefficients);
}

void GUIHelperDataCurveFit::OnXSpecialEdit(EKeyboardEvent eEvent)
{
    if (m_vCoefficientValueAreas.empty())
        return;
    switch (eEvent)
    {
    case kKeyLeft:
    case kKeyRight:
    case kKeyUp:
    case kKeyDown:
    case kKeyReturn:
    case kKeyTab:
    case kKeyHome:
    case kKeyEnd:
        Deactivate(true);
        break;
    // Cancel is the one key here that passes false; the other keys listed pass true.
    case kKeyCancel:
        Deactivate(false);
        break;
    default:
        break;
    }
    Refresh();
}

// ---- Mouse

void GUIHelperDataCurveFit::XMouseDown(const SXMouseState& state)
{
    GUIHelper::XMouseDown(state);
    // Clears the last press so that a click outside the lines cannot act on an old one. The area
    // is 0 for none, 1 for a coefficient's line and 2 for its value.
    m_nPressedArea = 0;
    m_nPressedLine = -1;
    const SRealPoint p = state.m_Point;
    for (std::size_t i = 0; i < m_vCoefficientLineAreas.size(); ++i)
    {
        if (m_vCoefficientLineAreas[i].IsInside(p))
        {
            m_nPressedArea = 1;
            m_nPressedLine = static_cast<int64_t>(i);
            break;
        }
    }
    // Searched after the lines because a value area lies inside its line's area; the later match
    // wins and marks the press as one on the value.
    for (std::size_t i = 0; i < m_vCoefficientValueAreas.size(); ++i)
    {
        if (m_vCoefficientValueAreas[i].IsInside(p))
        {
            m_nPressedArea = 2;
            m_nPressedLine = static_cast<int64_t>(i);
            break;
        }
    }
}

EActionToTake GUIHelperDataCurveFit::XMouseMoveWhileDown(const SXMouseState& /*state*/, const SRealPoint& /*point*/,
                                                         const SRealPoint& /*lastPoint*/, bool /*bFirstMove*/)
{
    return EActionToTake(m_nPressedArea != 0 ? 9 : -1);
}

void GUIHelperDataCurveFit::XMouseUp(const SXMouseState& state, const SRealPoint& point,
                                     const SRealPoint& lastPoint)
{
    if (m_nPressedArea == 0)
        return;
    // The click selects first, so that the edit opens on the coefficient it stores into.
    m_nSelectedCoefficient = m_nPressedLine;
    const std::size_t n = static_cast<std::size_t>(m_nPressedLine);
    // The edit opens only if the button is released over the value of the line that was pressed. A
    // release elsewhere still selects that coefficient.
    if (n < m_vCoefficientValueAreas.size() && m_vCoefficientValueAreas[n].IsInside(state.m_Point))
        Activate(cppstring());
    (void)point;
    (void)lastPoint;
    Refresh();
}

ECursorType GUIHelperDataCurveFit::XGetCursorTypeFromMouse(const SXMouseState& state)
{
    if (m_nFitMethod != kCurveFitMethodManual)
        return ECursorType(16);
    // Values are tested before lines, since a point on a value is also inside its line and would
    // otherwise get the line's cursor.
    for (const GRealRect& r : m_vCoefficientValueAreas)
    {
        if (r.IsInside(state.m_Point))
            return ECursorType(19);
    }
    for (const GRealRect& r : m_vCoefficientLineAreas)
    {
        if (r.IsInside(state.m_Point))
            return ECursorType(20);
    }
    return ECursorType(16);
}

// ---- Drawing

void GUIHelperDataCurveFit::XDrawContent(GXDrawingContext* pContext)
{
    // Draws the text lines and, as it goes, records the rectangles that the mouse and the local
    // edit work with. They are rebuilt at each full drawing, and only for editable lines while the
    // box is selected.
    if (GetGraph2D() == nullptr)
    {
        GUtils::Trace(L"*** A curve fit without a graph.", __FILE__, __func__, __LINE__);
        return;
    }
    const StHelperFontSize size(this);
    const GRealRect interior = GetXInteriorBounds();
    const GXStClip clip(pContext, interior, false);
    if (GetModel() == nullptr)
        return;
    const std::vector<cppstring> vLines = GetDisplayStrings();
    // A minimized box shows its first line at most; with no lines the count is 0.
    const std::size_t nLines = IsMinimized() ? std::min<std::size_t>(1, vLines.size()) : vLines.size();
    const GFontSpec font = m_fontSpec;
    const GXStTextPen pen(pContext, &font);
    const cppstring sSelected = Text(L"IDSX_GUICONSTANT_SELECTED");
    m_fSelectionMarkerWidth = pen.OSGetDrawAtPointExtent(sSelected).x;
    m_vCoefficientLineAreas.clear();
    m_vCoefficientValueAreas.clear();
    const double fIndent = Padding(kfHelperTextLeftIndent);
    const double x = interior.left + fIndent;
    double y = interior.top + CloseBoxSize() + Padding(kfHelperTextCloseHeightSeparation);
    const bool bSelected = XIsSelected();
    const std::size_t nFirst = GetFirstCoefficientIndex();
    const std::vector<cppstring> vNames = GetModel()->GetCoefficientNamesWithTag();
    for (std::size_t i = 0; i < nLines; ++i)
    {
        const bool bEditable = IsLineCoefficient(i) && m_nFitMethod != kCurveFitMethodAutomatic;
        const double h = pen.OSGetDrawAtPointExtent(vLines[i]).y;
        double fTextX = x;
        cppstring sLine = vLines[i];
        // bEditable is tested first because i - nFirst is unsigned and would wrap for a line
        // before the first coefficient.
        if (bEditable && bSelected && static_cast<int64_t>(i - nFirst) == m_nSelectedCoefficient)
        {
            if (HasSelectionArrow())
            {
                const double w = m_pSelectionArrow->m_nWidth / 72.0;
                const double bh = m_pSelectionArrow->m_nHeight / 72.0;
                // The arrow is centred on the text height: with h = 0.2 and bh = 0.1 it runs from
                // y + 0.05 to y + 0.15.
                m_pSelectionArrow->OSDrawBitmap(pContext, GRealRect(x, y + (h - bh) / 2, x + w, y + (h + bh) / 2), 0);
                fTextX = x + w + Padding(kfHelperPaddingHValue);
            }
            else
                sLine = sSelected + sLine;
        }
        pen.OSDrawAtPoint(sLine, SRealPoint{fTextX, y}, interior);
        if (bEditable && bSelected)
        {
            const GRealRect line(fTextX, y, interior.right - fIndent, y + h);
            // The line and value areas are added in pairs, so one index serves both vectors in the
            // mouse code.
            m_vCoefficientLineAreas.push_back(line);
            GRealRect value = line;
            const std::size_t k = i - nFirst;
            const cppstring sName = (k < vNames.size() ? vNames[k] : cppstring()) + Text(L"IDSX_COLON") + L" ";
            // The value starts after the width of the name, the colon and a space, measured with
            // the same pen that draws the line.
            value.left += pen.OSGetDrawAtPointExtent(sName).x;
            m_vCoefficientValueAreas.push_back(value);
        }
        y += h;
    }
    // Lets ActivateLocalEdit tell whether the recorded areas already allow for the arrow on the
    // selected line.
    m_nCoefficientSelectedAtLastDrawing = m_nSelectedCoefficient;
}

// Draws the leader line from the fit to its box. Nothing is drawn when the fit is hidden or its
// status is not 0.
void GUIHelperDataCurveFit::XDrawSubordinateData(GXDrawingContext* pContext)
{
    GUIGraph2D* pGraph = GetGraph2D();
    if (pGraph == nullptr)
    {
        GUtils::Trace(L"*** A curve fit without a graph.", __FILE__, __func__, __LINE__);
        return;
    }
    const GFunctionModel* pModel = GetModel();
    if (pModel == nullptr || !IsVisible() || pModel->m_nFitStatus != 0)
        return;
    // The leader starts on the curve at the middle of the fitted range, so a range from 2 to 8
    // uses x = 5.
    const double fx = (m_fRangeStart + m_fRangeEnd) / 2;
    const SRealPoint f{fx, pModel->CalculateValue(fx)};
    const bool bRight = pGraph->HasRightYAxis() && pGraph->IsRightYAxisTraceID(static_cast<unsigned long>(m_nTraceColumnID));
    const GRealRect view = bRight ? pGraph->GetRightYAxisViewRect() : pGraph->GetViewRect();
    // With that point scrolled or scaled out of view, the leader is left out altogether rather
    // than clipped.
    if (!view.IsInside(f))
        return;
    const SColor black{0, 0, 0, 0xFFFF, EColor(0)};
    GXStPen pen(pContext, m_fontSpec.m_Color, 0.0, kTickStyleSolid, black, kFillStyleOutline);
    const GRealRect graph = pGraph->GetXBounds();
    const SRealPoint centre = GetXBounds().Center();
    pen.OSMoveTo(pGraph->XConvertDataToLogicalPoint(f, bRight));
    // The box's centre is made relative to the graph's corner, to match the converted data point:
    // a centre at (7, 3) with the graph at (2, 1) gives (5, 2).
    pen.OSLineTo(SRealPoint{centre.x - graph.left, centre.y - graph.top});
}
