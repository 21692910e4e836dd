/*
 * Gives a graph's helper boxes their shared behaviour: sizing, placement on the graph, drawing,
 * copying, message handling and option records. A new box starts with empty bounds and a pending
 * flag; its first layout in ResizeElementAreas puts it in a free place on the graph, and later
 * layouts only pull it back inside until the user moves it. Layout and drawing each run under a
 * StHelperFontSize guard, so both see the same scaled font size and the real one returns
 * afterwards. Most messages simply end in Refresh, and the option setters merge a dialog's record
 * into the stored one field by field.
 */
#include "GraphHelpers/GUIHelper.h"

#include "App/Services/GPreferences.h"
#include "Base/EAppType.h"
#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "GraphHelpers/GHelperMessages.h"
#include "Graphs/GUIGraph2D.h"
#include "Objects/GApplicationServices.h"
#include "Objects/GDocument.h"
#include "Objects/GMessenger.h"
#include "Objects/GMsg.h"
#include "Pages/GDrawing.h"
#include "Pages/GXDrawing.h"
#include "Pages/GXDrawingContext.h"
#include "Pages/GXPaddingValue.h"
#include "Pages/GXStPen.h"
#include "Pages/SXMouseState.h"
#include "Pages/TakeIfKnown.h"
#include "Pages/Types/GXColor.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace
{
// The default branch catches every type not named above it, so a new kind without a case of its
// own would be stored under the peak summary's element.
ETagType ElementOfType(EStdObjectType eType)
{
    switch (eType)
    {
    case kStdObjectTypePageHelperPointsTangent:
        return kTagPageHelperPointsTangent;
    case kStdObjectTypePageHelperDataIntegral:
        return kTagPageHelperDataIntegral;
    case kStdObjectTypePageHelperDataGCPeakIntegral:
        return kTagPageHelperDataGCPeakIntegral;
    case kStdObjectTypePageHelperDataInterpCalc:
        return kTagPageHelperDataInterpCalc;
    case kStdObjectTypePageHelperDataStatistics:
        return kTagPageHelperDataStatistics;
    case kStdObjectTypePageHelperDataCurveFit:
        return kTagPageHelperDataCurveFit;
    case kStdObjectTypePageHelperDataEventMarker:
        return kTagPageHelperDataEventMarker;
    case kStdObjectTypePageHelperLegend:
        return kTagPageHelperLegend;
    case kStdObjectTypePageHelperPhotoDistance:
        return kTagPageHelperPhotoDistance;
    default:
        return kTagPageHelperGCPeakIntegralSummary;
    }
}

// The constant is given in 1/72 units and comes back in the logical units that bounds and areas
// use, so callers can add the result to a rectangle directly.
double Padding(const GXPaddingValue& value)
{
    return value.OSConvertFrom1_72ToSystemLogical(value.m_fValue);
}

SColor Black()
{
    return SColor{0, 0, 0, 0xFFFF, EColor(0)};
}

// Without preferences large text counts as off.
bool IsLargeTextOn()
{
    const GPreferences* pPrefs = GetAppPrefs();
    return pPrefs != nullptr && pPrefs->m_bLargeText;
}
} // namespace

GUIHelper::GUIHelper(EStdObjectType eType, GStdObject* pParent) : GUIObject(eType, pParent)
{
    InitializeHelperElementAreas();
    // The member's default is black; this replaces it with the colour the base constructor left in
    // the font spec, so the two agree from the start. SetColor keeps them equal afterwards.
    m_Color = m_fontSpec.m_Color;
    // A fully built helper broadcasts.
    ++m_nBroadcastEnabled;
}

GUIHelper::~GUIHelper() = default;

// Only the behaviour of the two areas is set here. Their rectangles depend on the box's bounds and
// lock state, so ResizeElementAreas fills them in at each layout.
void GUIHelper::InitializeHelperElementAreas()
{
    GXElementArea close;
    close.m_nPriority = 0;
    close.m_eCursorType = ECursorType(44);
    close.m_eAction = kActionClose;
    close.m_bMultipleClicks = true;
    m_ElementAreas[kGXE_HelperClose] = close;
    GXElementArea minimize = close;
    // The copy keeps the close area's priority and multiple-click setting; only the cursor and the
    // action differ. The action routes the press to the element itself, where XMouseDown toggles
    // the state.
    minimize.m_eCursorType = ECursorType(45);
    minimize.m_eAction = kActionHandledByElement;
    m_ElementAreas[kGXE_HelperMinimize] = minimize;
}

ETagType GUIHelper::GetElementTag() const
{
    return ElementOfType(m_eStdType);
}

void GUIHelper::WriteToVODEStream(std::wostream* pOut)
{
    WriteBaseElement(pOut, GetElementTag());
}

// ---- Sizes

int32_t GUIHelper::GetHelperFontSize(int32_t nSize)
{
    // The product is cut, not rounded: 12 gives 10.8 and so 10. Sizes 9, 10 and 11 all end up as
    // 9, so the result cannot be turned back into the original size.
    return nSize < 10 ? nSize : static_cast<int32_t>(std::floor(nSize * 0.9));
}

int32_t GUIHelper::GetHelperDefaultFontSize()
{
    GFontSpec spec;
    GDrawing::SetFontFromDefaultFontSpec(&spec, false);
    return GetHelperFontSize(spec.m_nFontSize);
}

double GUIHelper::MonitorScale()
{
    // The index is clamped before the lookup, so a scale type outside the table uses the nearest
    // end entry instead of reading past the array.
    const int32_t n = std::clamp<int32_t>(GDrawing::gLogicalMonitorScaleType, 0, GDrawing::kNumMonitorScaleTypes - 1);
    return GDrawing::g_nScaleFactorByMonitorScaleType[n];
}

double GUIHelper::CloseBoxSize()
{
    return Padding(kfDefaultHelperCloseBoxSize) * MonitorScale();
}

void GUIHelper::SetFontSizeForDrawing()
{
    // A saved size other than -1 means the font is already scaled. Going on would store the scaled
    // size as the real one and scale it a second time.
    if (m_nSavedFontSize != -1)
        return;
    m_nSavedFontSize = m_fontSpec.m_nFontSize;
    const int32_t nMinimum =
        IsLargeTextOn() ? GDrawing::GetMinHelperFontSizeForLargeText() : GDrawing::GetMinHelperFontSize();
    // The minimum applies after scaling and is itself larger or smaller depending on the large
    // text preference. If 9 scaled to 11 and the minimum were 12, the pass would use 12.
    m_fontSpec.m_nFontSize = std::max(GDrawing::ScaleFontSizeForLargeText(m_nSavedFontSize), nMinimum);
}

void GUIHelper::ResetFontSizeAfterDrawing()
{
    // Harmless without a preceding SetFontSizeForDrawing, because -1 leaves the font alone. A size
    // assigned to m_fontSpec during the pass is overwritten here by the saved one.
    if (m_nSavedFontSize < 0)
        return;
    m_fontSpec.m_nFontSize = m_nSavedFontSize;
    m_nSavedFontSize = -1;
}

GXPageElement::Size GUIHelper::XGetPadding()
{
    // The pair is width, then height. The height holds the close box's row as well as the gaps
    // around the text, so it grows with the monitor scale while the width does not.
    return {Padding(kfHelperPaddingHValue), CloseBoxSize() + Padding(kfHelperTextCloseHeightSeparation) +
                                                Padding(kfHelperTextTrailingSeparation)};
}

GXPageElement::Size GUIHelper::XComputeNewExtents(GXDrawingContext* /*pContext*/)
{
    const Size padding = XGetPadding();
    // This is the inverse of adding the padding: a box 3 wide with a padding of 0.5 leaves 2.5 for
    // content. A box smaller than its padding, such as one with the empty initial bounds, gives 0
    // rather than a negative extent.
    return {std::max(0.0, m_Bounds.Width() - padding.first), std::max(0.0, m_Bounds.Height() - padding.second)};
}

void GUIHelper::SetInitialBounds()
{
    ++m_nInitialBoundsSet;
    // The empty bounds only mark a box that has no size yet. The real place is chosen when
    // ResizeElementAreas sees the pending flag, since free space can be judged only once the size
    // is known.
    SetXBounds(GRealRect(0, 0, 0, 0));
    m_bPlacementPending = true;
    m_bKeptOnGraph = true;
}

void GUIHelper::XUserChangedBounds(const GRealRect& oldBounds, const GRealRect& newBounds)
{
    GUIObject::XUserChangedBounds(oldBounds, newBounds);
    // Both flags go together: a pending placement would move the box away at the next layout, and
    // the keep flag would pull it back inside the graph.
    m_bPlacementPending = false;
    m_bKeptOnGraph = false;
}

// ---- Placement on the graph

namespace
{
// Apart from its neighbours and from the plot's frame.
constexpr double kfPlacementGap = 0.05;

// The start of a length along one direction in [lo, hi]: pos kept in, or at hi's end when it cannot fit.
double FitAlong(double fPos, double fLength, double fLo, double fHi)
{
    // A length that does not fit is aligned with the far end and sticks out at the near one:
    // length 3 in [1, 3] starts at 0. The test also keeps std::clamp from getting a lower limit
    // above its upper one, which is undefined.
    if (fLength > fHi - fLo)
        return fHi - fLength;
    // For example, position 5 with length 2 in [0, 6] is clamped to 4, so that the end lands on 6.
    return std::clamp(fPos, fLo, fHi - fLength);
}

// The rectangle moved into the area, along each direction where it fits there, else into the outer one.
GRealRect FitInto(const GRealRect& r, const GRealRect& area, const GRealRect& outer)
{
    const double w = r.Width();
    const double h = r.Height();
    // The two directions choose separately, so a box too wide for the plot but low enough still
    // keeps its vertical place within the plot and uses the whole graph only sideways.
    const GRealRect& across = w <= area.Width() ? area : outer;
    const GRealRect& down = h <= area.Height() ? area : outer;
    const double x = FitAlong(r.left, w, across.left, across.right);
    const double y = FitAlong(r.top, h, down.top, down.bottom);
    return GRealRect(x, y, x + w, y + h);
}

bool Overlap(const GRealRect& a, const GRealRect& b)
{
    // The comparisons are strict, so boxes that merely share an edge do not overlap.
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}
} // namespace

GRealRect GUIHelper::GetPlacementArea()
{
    const auto* pGraph = dynamic_cast<const GUIGraph2D*>(GetSubordinateToPtr());
    // The empty rectangle tells PlaceOnGraph and KeepOnGraph to leave the box where it is.
    if (pGraph == nullptr)
        return GRealRect();
    const GRealRect g = pGraph->GetXBounds();
    GRealRect area = pGraph->GetXDataBounds();
    if (area.Width() <= 0 || area.Height() <= 0)
        area = pGraph->GetXInteriorBounds();
    if (area.Width() <= 0 || area.Height() <= 0)
        return g;
    // The data and interior bounds are measured from the graph's corner, so they are shifted into
    // page units. The graph's own bounds, returned above as the last resort, are in page units
    // already.
    area.Offset(g.left, g.top);
    // Off the frame's lines, where there is room.
    if (area.Width() > 2 * kfPlacementGap && area.Height() > 2 * kfPlacementGap)
        area.IndentByMargin(kfPlacementGap);
    // The margin comes off both sides, hence the test for more than 0.1 in each direction: a
    // smaller area would be turned inside out by it.
    return area;
}

void GUIHelper::PlaceOnGraph(const GRealRect& wanted)
{
    GUIObject* pGraph = GetSubordinateToPtr();
    const GRealRect area = GetPlacementArea();
    if (pGraph == nullptr || area.IsEmpty())
        return;
    const GRealRect g = pGraph->GetXBounds();
    // The wanted place is first brought into the area, and this corrected place is what distances
    // are measured from later.
    const GRealRect start = FitInto(wanted, area, g);
    std::vector<GRealRect> vOthers;
    for (GStdObject* pObject : pGraph->GetSubordinateObjects(kStdObjectTypeNone))
    {
        auto* pOther = dynamic_cast<GUIHelper*>(pObject);
        if (pOther == nullptr || pOther == this || !pOther->IsVisible())
            continue;
        const GRealRect b = pOther->GetXBounds();
        // Boxes still without a size are left out. Overlap would report a zero-size box lying
        // inside the rectangle as a collision, so a new helper waiting for its first layout would
        // block a place.
        if (b.Width() > 0 && b.Height() > 0)
            vOthers.push_back(b);
    }
    auto isFree = [&](const GRealRect& r) {
        return std::none_of(vOthers.begin(), vOthers.end(),
                            [&](const GRealRect& b) { return Overlap(r, b); });
    };
    // This stays the answer when no candidate is free, so the box then overlaps a neighbour rather
    // than leaving the graph.
    GRealRect best = start;
    if (!isFree(start))
    {
        // The places beside each other box and along the area's edges; of those that are free, the nearest.
        const double w = start.Width();
        const double h = start.Height();
        // Every x is later paired with every y, and the start's own coordinates are among them so
        // that the box can slide along one direction only. With n other boxes there are (3 + 2n)
        // squared pairs, 25 for one neighbour, each tested against all the boxes.
        std::vector<double> vX{start.left, area.left, area.right - w};
        std::vector<double> vY{start.top, area.top, area.bottom - h};
        for (const GRealRect& b : vOthers)
        {
            // With a width of 1, a start at x = 2 and a neighbour from 1.5 to 2.5, the candidates
            // are 2.55 and 0.45. At an unchanged y the first is nearer, 0.55 away against 1.55.
            vX.insert(vX.end(), {b.right + kfPlacementGap, b.left - kfPlacementGap - w});
            vY.insert(vY.end(), {b.bottom + kfPlacementGap, b.top - kfPlacementGap - h});
        }
        double fNearest = std::numeric_limits<double>::infinity();
        for (double y : vY)
            for (double x : vX)
            {
                const GRealRect r(x, y, x + w, y + h);
                // Candidates must lie in the inner area, not just on the graph. A box larger than
                // that area in either direction therefore finds none and stays at its start.
                if (x < area.left || y < area.top || r.right > area.right || r.bottom > area.bottom ||
                    !isFree(r))
                    continue;
                const double d = (x - start.left) * (x - start.left) + (y - start.top) * (y - start.top);
                // Squared distances give the same order as real ones, so no root is needed. On a
                // tie the earlier candidate wins, which keeps the choice the same from run to run.
                if (d < fNearest)
                {
                    fNearest = d;
                    best = r;
                }
            }
    }
    if (best != GetXBounds())
        SetXBounds(best);
    // The offset is written even when the bounds were already right, because it is what ties the
    // box to the graph's corner.
    m_SubordinateOffset = SRealPoint{best.left - g.left, best.top - g.top};
}

// Unlike PlaceOnGraph this does not look at the other boxes, so a shrinking graph may push two
// helpers over each other. It runs at every layout and moves the box no further than the area
// demands.
void GUIHelper::KeepOnGraph()
{
    GUIObject* pGraph = GetSubordinateToPtr();
    const GRealRect area = GetPlacementArea();
    if (pGraph == nullptr || area.IsEmpty())
        return;
    const GRealRect g = pGraph->GetXBounds();
    const GRealRect r = GetXBounds();
    const GRealRect kept = FitInto(r, area, g);
    // A box already inside is left untouched, so an ordinary layout does not set its bounds again.
    if (kept == r)
        return;
    SetXBounds(kept);
    m_SubordinateOffset = SRealPoint{kept.left - g.left, kept.top - g.top};
}

void GUIHelper::SetXBounds(const GRealRect& bounds)
{
    GUIObject::SetXBounds(bounds);
    const bool bPlaced =
        std::isfinite(m_pagePositionInfo.m_Point.x) && std::isfinite(m_pagePositionInfo.m_Point.y);
    // A position with a coordinate that is not finite counts as not placed. The check comes after
    // the base call so that it sees the position as the new bounds leave it.
    if (!m_bReadyForPlacement && !bPlaced)
        CheckReadyForPlacement();
}

void GUIHelper::CheckReadyForPlacement()
{
    const bool bPlaced =
        std::isfinite(m_pagePositionInfo.m_Point.x) && std::isfinite(m_pagePositionInfo.m_Point.y);
    // The same conditions are tested again because this method is public and can be called without
    // SetXBounds. Once the flag is set, it is not recomputed here.
    if (m_bReadyForPlacement || bPlaced)
        return;
    GApplicationServices& services = GApplicationServices::Get();
    if (services.GetDocument() == nullptr || services.IsReadingFile() ||
        services.GetDocument()->m_nCreatorApp != kAppTypeSiblingAnalysis4)
        return;
    // With no lines yet the flag stays false, and a later SetXBounds tries again. The waiting text
    // counts as a line, so a kind not showing its full content is ready as well.
    m_bReadyForPlacement = !GetDisplayStrings().empty();
}

cppstring GUIHelper::GetContextualMenuString()
{
    return QBXResourceStrings::StringValueForKey(L"IDR_RMB_HELPER");
}

std::vector<cppstring> GUIHelper::GetDisplayStrings()
{
    if (!IsDisplayingFullContent())
        return {QBXResourceStrings::StringValueForKey(L"IDSX_WAITING")};
    return m_vDisplayStrings;
}

void GUIHelper::SetColor(const SColor& color)
{
    m_fontSpec.m_Color.red = color.red;
    m_fontSpec.m_Color.green = color.green;
    m_fontSpec.m_Color.blue = color.blue;
    // The mirrored colour must follow the font's at once, since other drawing reads m_Color and
    // not the font spec.
    m_Color = m_fontSpec.m_Color;
}

// ---- Areas and drawing

void GUIHelper::ResizeElementAreas(GXDrawingContext* pContext)
{
    // Everything measured below uses the scaled font. The guard's destructor restores the size on
    // every way out, including the early return for a box without a graph.
    const StHelperFontSize size(this);
    GUIObject::ResizeElementAreas(pContext);
    const GRealRect interior = GetXInteriorBounds();
    const double s = CloseBoxSize();
    GXElementArea& close = m_ElementAreas[kGXE_HelperClose];
    GXElementArea& minimize = m_ElementAreas[kGXE_HelperMinimize];
    const GRealRect none(-1, -1, -1, -1);
    // A locked box can be neither closed nor minimised, so both areas shrink to a zero-size
    // rectangle at -1, -1.
    close.m_Rect = m_bLocked ? none : GRealRect(interior.left, interior.top, interior.left + s, interior.top + s);
    // This is decided at layout and not in the constructor, where a virtual call would still reach
    // this class's own answer and not that of the derived kind.
    if (!IsMinimizable())
        minimize.m_eAction = kActionNone;
    // Layout may run without a drawing context; one unit is then taken as 1/72.
    const double fPoint = pContext != nullptr ? pContext->OSConvertSystemDistanceToLogicalDistance(1) : 1.0 / 72;
    // The box starts two units after the close box but ends at twice its side. With a side of 0.2
    // and a unit of 0.01 it runs from 0.22 to 0.4, so it is slightly narrower than the close box.
    minimize.m_Rect = m_bLocked ? none
                                : GRealRect(interior.left + s + 2 * fPoint, interior.top, interior.left + 2 * s,
                                            interior.top + s);
    GUIObject* pGraph = GetSubordinateToPtr();
    // A helper lies on its graph; a damaged document may leave one without.
    if (pGraph == nullptr)
    {
        GUtils::Trace(L"*** A helper box without its graph.", __FILE__, __func__, __LINE__);
        return;
    }
    // Placed once it has its size, then kept inside the graph as the graph changes under it.
    if (!PlacesItself() && m_bPlacementPending)
    {
        // The flag is cleared first: if setting the bounds led to another layout, that layout
        // would otherwise start the placement again.
        m_bPlacementPending = false;
        PlaceOnGraph(GetWantedPlace());
    }
    else if (!PlacesItself() && m_bKeptOnGraph)
        KeepOnGraph();
    // The graph is invalidated and not just the box, because a moved box also uncovers the part of
    // the graph it lay on.
    pGraph->OS_XInvalidate();
}

void GUIHelper::XDrawSelf(GXDrawingContext* pContext)
{
    const StHelperFontSize size(this);
    // The order matters: a filled background would cover anything drawn before it, and the two
    // small boxes come last so that the content cannot hide them.
    XDrawBackground(pContext);
    XDrawContent(pContext);
    XDrawCloseBox(pContext);
    XDrawMinimizeBox(pContext);
}

void GUIHelper::XDrawBackground(GXDrawingContext* pContext)
{
    const double p = pContext->OSConvertSystemDistanceToLogicalDistance(1);
    GRealRect r = GetXInteriorBounds();
    // The frame is pulled in by one system unit on each side so that its line falls within the
    // interior.
    r = GRealRect(r.left + p, r.top + p, r.right - p, r.bottom - p);
    // A transparent helper still gets its outline; only the fill is left out.
    GXStPen pen(pContext, GXColor::GetStandardColor(kColorDarkGray), 0.0, kTickStyleSolid, m_backgroundColor,
                IsBackgroundTransparent() ? kFillStyleOutline : kFillStyleFilled);
    pen.OSRectangle(r);
}

namespace
{
// The raised box of the close and minimise areas.
void DrawBoxFrame(GXDrawingContext* pContext, const GRealRect& r)
{
    GXDrawing::XDraw3DRectangle(pContext, r, true, GXColor::GetStandardColor(kColorDarkGray), false);
}

void Segment(GXStPen& pen, const SRealPoint& from, const SRealPoint& to)
{
    pen.OSMoveTo(from);
    pen.OSLineTo(to);
}
} // namespace

void GUIHelper::XDrawCloseBox(GXDrawingContext* pContext)
{
    if (m_bLocked)
        return;
    const GRealRect r = m_ElementAreas[kGXE_HelperClose].m_Rect;
    DrawBoxFrame(pContext, r);
    // The cross stays three system units away from the frame, a distance that follows the
    // context's resolution and not the size of the box.
    const double d = 3 * pContext->OSConvertSystemDistanceToLogicalDistance(1);
    GXStPen pen(pContext, Black(), 0.0, kTickStyleSolid, Black(), kFillStyleOutline);
    Segment(pen, {r.left + d, r.top + d}, {r.right - d, r.bottom - d});
    Segment(pen, {r.right - d, r.top + d}, {r.left + d, r.bottom - d});
}

void GUIHelper::XDrawMinimizeBox(GXDrawingContext* pContext)
{
    if (!IsMinimizable())
        return;
    const GRealRect r = m_ElementAreas[kGXE_HelperMinimize].m_Rect;
    DrawBoxFrame(pContext, r);
    const double d = 3 * pContext->OSConvertSystemDistanceToLogicalDistance(1);
    const SRealPoint c = r.Center();
    GXStPen pen(pContext, Black(), 0.0, kTickStyleSolid, Black(), kFillStyleOutline);
    Segment(pen, {r.left + d, c.y + d}, {r.right - d, c.y + d});
    if (IsMinimized())
        Segment(pen, {c.x + d, r.top + d}, {c.x + d, r.bottom - d});
}

void GUIHelper::XMouseDown(const SXMouseState& state)
{
    const GRealRect r = m_ElementAreas[kGXE_HelperMinimize].m_Rect;
    if (r.IsInside(state.m_Point))
    {
        // The state changes before Refresh, so whatever Refresh causes already sees the new one.
        SetMinimized(!IsMinimized());
        Refresh();
    }
}

// ---- Copy, screen readers, trace

int64_t GUIHelper::DoHelperCopy()
{
    cppstring sText;
    for (const cppstring& sLine : GetDisplayStrings())
        sText += sLine + L'\r';
    // With no lines the clipboard keeps what it held, though the answer is still 1. Since the
    // lines come from GetDisplayStrings, a helper that is waiting copies its waiting text.
    if (!sText.empty())
        GTextUtils::OSTextDataToClipboard(sText, true);
    return 1;
}

cppstring GUIHelper::GetJAWSText()
{
    cppstring sText = GUIObject::GetJAWSText();
    // The separator follows each line, the last one too, so lines a and b add "a|b|" to the base
    // text.
    for (const cppstring& sLine : GetDisplayStrings())
        sText += sLine + L"|";
    return sText;
}

void GUIHelper::DebugTrace()
{
    GUIObject::DebugTrace();
    cppstring sText;
    // The stored lines are read directly, so the trace shows them even while the box displays only
    // the waiting text.
    for (const cppstring& sLine : m_vDisplayStrings)
        sText += L"    " + sLine + kOSNewlineChar;
    GUtils::Trace(sText);
}

void GUIHelper::HandleOptionsDlgChanges()
{
    Refresh();
    // Setting the unchanged bounds is not idle: it goes through the virtual SetXBounds and so
    // repeats the check for placement, now with the refreshed lines.
    SetXBounds(GetXBounds());
}

void GUIHelper::Refresh()
{
    ++m_nRefreshCount;
    GUIObject::Refresh();
}

// ---- Messages

bool GUIHelper::IsEnabledForMessage(GMsg::EMessage eMessage)
{
    // Copying reaches a helper although it is subordinate, unless it edits text in place.
    if (eMessage == GMsg::kEditCopy && !IsEditActive())
        return true;
    return GUIObject::IsEnabledForMessage(eMessage);
}

int64_t GUIHelper::Message(GMsg::EMessage eMessage, void* pData)
{
    switch (eMessage)
    {
    case GMsg::kEditCopy:
        return DoHelperCopy();
    case GMsg::kAllDataChanged:
    case GMsg::kColumnOptionsChanged:
    case GMsg::kNameChanged:
    case GMsg::kLatestRunStored:
    case GMsg::kColumnCellsChanged:
    case GMsg::kColumnRangeChanged:
    case GMsg::kLiveReadoutPrefChanged:
    case GHelperMsg::kPreferencesChanged:
    case GMsg::kAxisRangeChanged:
    case GMsg::kUserMovedOrResized:
    case GMsg::kObjectChanged:
    case GMsg::kOptionsChanged:
        // These changes only refresh the box. Nothing is recalculated here; a kind that computes a
        // result has to do so in its own override.
        Refresh();
        return 0;
    case GMsg::kWriteYourself:
        // The cast from void* is unchecked, so the sender must pass a std::wostream pointer with
        // this message.
        WriteToVODEStream(static_cast<std::wostream*>(pData));
        return 0;
    case GMsg::kAboutToBeDeleted:
        // The refresh is posted and not carried out here, so that it does not run in the middle of
        // the deletion.
        GMessenger::PostAsyncMessage(GHelperMsg::kApplicationObjectID, GMsg::kRefreshEverything, __FILE__,
                                     __func__, __LINE__);
        return 0;
    case GMsg::kRecalculate:
    case GMsg::kCurveFitAfterRead:
        // The kinds without classes of their own note what they were asked.
        m_vUpdates.push_back(eMessage);
        return 0;
    case GMsg::kExaminePointChanged:
        // The examine helper's texts follow the examined point of its graph.
        if (m_eStdType == kStdObjectTypePageHelperPointsTangent)
        {
            m_vUpdates.push_back(eMessage);
            // The lines are rebuilt before Refresh so that the box is refreshed with the texts of
            // the new point. For the other kinds the message ends here without reaching the base
            // class.
            RebuildContent(true);
            Refresh();
        }
        return 0;
    default:
        return GUIObject::Message(eMessage, pData);
    }
}

// ---- Options

SHelperAppearance GUIHelper::CurrentAppearance() const
{
    SHelperAppearance appearance;
    appearance.m_sFontName = m_fontSpec.m_sFontName;
    // Inside a drawing or measuring pass this would be the scaled size, so the record is meant to
    // be read outside one.
    appearance.m_nFontSize = m_fontSpec.m_nFontSize;
    appearance.m_TextColor = m_fontSpec.m_Color;
    appearance.m_BackgroundColor = m_backgroundColor;
    appearance.m_bBackgroundTransparent = m_bBackgroundTransparent;
    return appearance;
}

void GUIHelper::ApplyAppearance(const SHelperAppearance& a)
{
    // Only the font and the text colour reach the helper here; the record's background values are
    // not applied.
    ApplyFont(a);
    if (a.m_bTextColorKnown)
        SetColor(a.m_TextColor);
}

void GUIHelper::ApplyFontIfKnown(bool bNameKnown, const cppstring& sName, bool bSizeKnown, int32_t nSize)
{
    // The changes are made on a copy and assigned once, so a name or size whose flag is clear
    // keeps its current value.
    GFontSpec spec = m_fontSpec;
    if (bNameKnown)
        spec.SetFontName(sName);
    if (bSizeKnown)
        spec.m_nFontSize = nSize;
    m_fontSpec = spec;
}

cppstring GUIHelper::DefaultFontName()
{
    GFontSpec spec;
    GDrawing::SetFontFromDefaultFontSpec(&spec, false);
    return spec.m_sFontName;
}

void GUIHelper::CopyFromMostRecentlyCreated(GUIObject* pObject)
{
    const auto* pOther = dynamic_cast<const GUIHelper*>(pObject);
    GUtils::AssertPreamble(pOther != nullptr && pOther->m_eStdType == m_eStdType, "Source/GUIHelper",
                           "CopyFromMostRecentlyCreated", __LINE__, L"");
    // The condition is tested again so that a reported mismatch also ends the copy. A null
    // argument takes this way out too, as the cast then gives null.
    if (pOther == nullptr || pOther->m_eStdType != m_eStdType)
        return;
    // The options travel through the virtual getter and setter, so derived kinds with their own
    // storage take part. Of all the kinds, only statistics and integral hand anything on here.
    switch (m_eStdType)
    {
    case kStdObjectTypePageHelperDataStatistics:
        SetSGUIHelperDataStatisticsDlgOptions(pOther->GetSGUIHelperDataStatisticsDlgOptions());
        break;
    case kStdObjectTypePageHelperDataIntegral:
        SetSGUIHelperDataIntegralDlgOptions(pOther->GetSGUIHelperDataIntegralDlgOptions());
        break;
    default:
        break;
    }
}

void GUIHelper::SetSGUIHelperExamineDlgOptions(const SGUIHelperExamineDlgOptions& o)
{
    // Each value travels with its own flag, so a record may change the size and leave the stored
    // name as it was.
    TakeIfKnown(o.m_bFontNameKnown, &m_ExamineOptions.m_sFontName, o.m_sFontName);
    TakeIfKnown(o.m_bFontSizeKnown, &m_ExamineOptions.m_nFontSize, o.m_nFontSize);
}

void GUIHelper::SetSGUIHelperLegendDlgOptions(const SGUIHelperLegendDlgOptions& o)
{
    TakeIfKnown(o.m_bFontNameKnown, &m_LegendOptions.m_sFontName, o.m_sFontName);
    TakeIfKnown(o.m_bFontSizeKnown, &m_LegendOptions.m_nFontSize, o.m_nFontSize);
}

namespace
{
// The statistics and the integral helpers share their values.
void TakeMeasured(const SGUIHelperDataStatisticsDlgOptions& o, SGUIHelperDataStatisticsDlgOptions* pStored)
{
    TakeAppearance(o.m_Appearance, &pStored->m_Appearance);
    TakeIfKnown(o.m_bPrecisionKnown, &pStored->m_nPrecision, o.m_nPrecision);
    TakeIfKnown(o.m_bDecimalPlacesKnown, &pStored->m_bDecimalPlaces, o.m_bDecimalPlaces);
    TakeIfKnown(o.m_bShowKnown, &pStored->m_bShow, o.m_bShow);
    TakeIfKnown(o.m_bEntireRangeKnown, &pStored->m_bEntireRange, o.m_bEntireRange);
}
} // namespace

void GUIHelper::SetSGUIHelperDataStatisticsDlgOptions(const SGUIHelperDataStatisticsDlgOptions& o)
{
    TakeMeasured(o, &m_StatisticsOptions);
}

void GUIHelper::SetSGUIHelperDataEventMarkerDlgOptions(const SGUIHelperDataEventMarkerDlgOptions& o)
{
    SGUIHelperDataEventMarkerDlgOptions& s = m_EventMarkerOptions;
    TakeAppearance(o.m_Appearance, &s.m_Appearance);
    TakeIfKnown(o.m_bShowKnown, &s.m_bShow, o.m_bShow);
    TakeIfKnown(o.m_bDisplayXKnown, &s.m_bDisplayX, o.m_bDisplayX);
    TakeIfKnown(o.m_bDisplayYKnown, &s.m_bDisplayY, o.m_bDisplayY);
    TakeIfKnown(o.m_bLabelKnown, &s.m_sLabel, o.m_sLabel);
}

void GUIHelper::SetSGUIHelperPhotoDistanceDlgOptions(const SGUIHelperPhotoDistanceDlgOptions& o)
{
    SGUIHelperPhotoDistanceDlgOptions& s = m_PhotoDistanceOptions;
    TakeAppearance(o.m_Appearance, &s.m_Appearance);
    TakeIfKnown(o.m_bPrecisionKnown, &s.m_nPrecision, o.m_nPrecision);
    TakeIfKnown(o.m_bDecimalPlacesKnown, &s.m_bDecimalPlaces, o.m_bDecimalPlaces);
}

void GUIHelper::SetSGUIHelperDataIntegralDlgOptions(const SGUIHelperDataIntegralDlgOptions& o)
{
    // The shared function takes a pointer to the statistics record, so the integral record has to
    // stay the same type or one derived from it.
    TakeMeasured(o, &m_IntegralOptions);
}

void GUIHelper::SetSGUIHelperDataInterpCalcDlgOptions(const SGUIHelperDataInterpCalcDlgOptions& o)
{
    TakeIfKnown(o.m_bShowKnown, &m_InterpOptions.m_bShow, o.m_bShow);
}

SGUIHelperGCPeakIntegralSummaryDlgOptions GUIHelper::GetCurrentProperties() const
{
    SGUIHelperGCPeakIntegralSummaryDlgOptions options = m_SummaryOptions;
    // The peak list is kept apart from the other options and is filled in only for the caller's
    // copy, so the current list replaces whatever the stored record holds.
    options.m_vPeakIDs = m_vPeakIDs;
    return options;
}

void GUIHelper::SetProperties(const SGUIHelperGCPeakIntegralSummaryDlgOptions& o)
{
    SGUIHelperGCPeakIntegralSummaryDlgOptions& s = m_SummaryOptions;
    // The record's peak IDs are not taken over here; the list changes through SetPeakIDs. Passing
    // back a record from GetCurrentProperties therefore cannot restore an older list.
    TakeAppearance(o.m_Appearance, &s.m_Appearance);
    TakeIfKnown(o.m_bPrecisionKnown, &s.m_nPrecision, o.m_nPrecision);
    TakeIfKnown(o.m_bDecimalPlacesKnown, &s.m_bDecimalPlaces, o.m_bDecimalPlaces);
}
