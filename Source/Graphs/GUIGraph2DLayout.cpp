// The layout of a two-dimensional graph inside its bounds and the drawing of everything but its data.
#include "Acquisition/ZIDIBrain.h"
#include "App/Services/GPreferences.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Data/GColumn.h"
#include "Graphs/GUIGraph2D.h"
#include "Objects/GApplicationServices.h"
#include "Objects/GDocument.h"
#include "Objects/GMessenger.h"
#include "Objects/GMsg.h"
#include "Pages/GDrawing.h"
#include "Pages/GXDrawingContext.h"
#include "Pages/GXPaddingValue.h"
#include "Pages/GXStClip.h"
#include "Pages/GXStPen.h"
#include "Pages/GXStTextPen.h"
#include "Pages/Types/GXColor.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
constexpr double kfTitleFontFactor = 1.7;
constexpr int32_t kDefaultFontSize = 12;

// The value is kept in 1/72 units and becomes a logical distance here, so it can be added directly
// to the rectangles of the layout.
double Padding(const GXPaddingValue& value)
{
    return value.OSConvertFrom1_72ToSystemLogical(value.m_fValue);
}

// Works on its own copy, so the caller's font stays as it was. Without application preferences the
// font comes back unchanged.
GFontSpec PreferredFont(GFontSpec font)
{
    if (GPreferences* pPrefs = GetAppPrefs())
        pPrefs->ResizeFontFromAppPrefs(&font, false);
    return font;
}

// The default font at 12 points, as the preferences size it.
GFontSpec LabelFont()
{
    GFontSpec font;
    font.m_nFontSize = kDefaultFontSize;
    return PreferredFont(font);
}

GFontSpec TitleFont()
{
    GFontSpec font;
    // 12 * 1.7 is 20.4, and the cast cuts it to 20 before the preferences resize the font.
    font.m_nFontSize = static_cast<int32_t>(kDefaultFontSize * kfTitleFontFactor);
    return PreferredFont(font);
}

// The height of one line in the label font. ResizeElementAreas and CalculateXDataBounds both
// measure with it, so the axis title strips and the plot margins grow together when the
// preferences change the font size. GetTickLabelHeight measures the same string in the graph's own
// font instead, and the two can differ.
double TestStringHeight(GXDrawingContext* pContext)
{
    const GFontSpec font = LabelFont();
    GXStTextPen pen(pContext, &font);
    return pen.OSGetDrawAtPointExtent(QBXResourceStrings::StringValueForKey(L"IDSX_TEST_STRING")).y;
}

bool IsPrintingContext(const GXDrawingContext* pContext)
{
    return pContext != nullptr && pContext->IsPrinting();
}

SColor Standard(EColor eColor)
{
    return GXColor::GetStandardColor(eColor);
}

// A null tooltip key leaves the area's tooltip as it was constructed. The rectangle is not set
// here either: ResizeElementAreas fills it in once there is a context to measure text with.
GXElementArea MakeArea(int32_t nLayer, int32_t nCursor, EActionToTake eAction, const wchar_t* pTooltip)
{
    GXElementArea area;
    area.m_nPriority = nLayer;
    area.m_eCursorType = static_cast<ECursorType>(nCursor);
    area.m_eAction = eAction;
    area.m_bMultipleClicks = true;
    if (pTooltip != nullptr)
        area.m_sTooltip = QBXResourceStrings::StringValueForKey(pTooltip);
    return area;
}
} // namespace

// ---- Areas

void GUIGraph2D::InitializeElementAreas()
{
    // The base class goes first, so that the entries below are added to its areas and replace any
    // with the same key.
    GXPageElement::InitializeElementAreas();
    constexpr int32_t kOpenHand = 16;
    constexpr int32_t kXLabelCursor = 36;
    constexpr int32_t kYLabelCursor = 37;
    constexpr int32_t kGraphChoosesCursor = 53;
    m_ElementAreas[kGXE_Graph2DTitle] = MakeArea(2, kOpenHand, kActionMove, nullptr);
    m_ElementAreas[kGXE_Graph2DDataArea] = MakeArea(2, kGraphChoosesCursor, kActionHandledByElement, nullptr);
    m_ElementAreas[kGXE_Graph2DYAxisTitle] =
        MakeArea(2, kYLabelCursor, kActionHandledByElement, L"IDSX_GRAPH_TOOLTIP_Y_LABEL");
    m_ElementAreas[kGXE_Graph2DDoubleYAxisTitle] =
        MakeArea(2, kYLabelCursor, kActionHandledByElement, L"IDSX_GRAPH_TOOLTIP_Y_LABEL");
    m_ElementAreas[kGXE_Graph2DXAxisTitle] =
        MakeArea(2, kXLabelCursor, kActionHandledByElement, L"IDSX_GRAPH_TOOLTIP_X_LABEL");
    m_ElementAreas[kGXE_Graph2DMousePosition] = MakeArea(5, kOpenHand, kActionMove, nullptr);
    for (const wchar_t* pKey :
         {kGXE_Graph2DYAxisDropTarget, kGXE_Graph2DRightYAxisDropTarget, kGXE_Graph2DXAxisDropTarget})
    {
        // The three drop targets differ only in their rectangles, so one set of properties serves
        // them all. Each accepts a single kind of dragged data.
        GXElementArea area = MakeArea(3, 0, kActionHandledByElement, nullptr);
        area.AddDragDestinationType(EDataType(2));
        m_ElementAreas[pKey] = area;
    }
}

// Makes the axis titles inert in a dialog while keeping their rectangles, so the layout and the
// drawing go on as usual. It has to run after InitializeElementAreas, which assigns whole areas
// and would bring the cursors, actions and tooltips back.
void GUIGraph2D::InitializeElementAreasForDialogControl()
{
    for (const wchar_t* pKey : {kGXE_Graph2DYAxisTitle, kGXE_Graph2DDoubleYAxisTitle, kGXE_Graph2DXAxisTitle})
    {
        GXElementArea& area = m_ElementAreas[pKey];
        area.m_eCursorType = kCursorArrow;
        area.m_eAction = kActionNone;
        area.m_sTooltip.clear();
    }
}

GRealRect GUIGraph2D::GetAreaRect(const wchar_t* pKey) const
{
    // Uses find because operator[] would insert an empty area for an unknown key and cannot be
    // called in a const method. An unknown key gives a default rectangle.
    const auto it = m_ElementAreas.find(pKey);
    return it != m_ElementAreas.end() ? it->second.m_Rect : GRealRect();
}

// Thick lines are three times as wide as normal ones. With no preferences to ask, the normal width
// is used.
double GUIGraph2D::GetGraphLineWidth()
{
    const GPreferences* pPrefs = GetAppPrefs();
    return (pPrefs != nullptr && pPrefs->m_bThickGraphLines) ? 3.0 / 72 : 1.0 / 72;
}

// ---- Layout

void GUIGraph2D::ResizeElementAreas(GXDrawingContext* pContext)
{
    // The order of the steps below matters. The title and the Y axis title get their rectangles
    // first, because CalculateXDataBounds reads their height and width to find the margins. The
    // axes, the X title and the drop targets then hang on the plot rectangle it returns.
    GXPageElement::ResizeElementAreas(pContext);
    const GRealRect I = GetXInteriorBounds();
    // The bounds and label height of this layout are remembered. GetReadableHeight needs the label
    // height later, when it has no context to measure with.
    m_LaidOutBounds = GetXBounds();
    m_fLaidOutLabelHeight = GetTickLabelHeight(pContext);
    {
        const GFontSpec font = TitleFont();
        GXStTextPen pen(pContext, &font);
        const double h = pen.OSGetDrawAtPointExtent(m_sTitle).y;
        m_ElementAreas[kGXE_Graph2DTitle].m_Rect =
            GRealRect(I.left, I.top, I.right, I.top + h + Padding(kfGraphTitlePadding));
    }
    const double h = TestStringHeight(pContext);
    const double w = h + kfLabelGap;
    // This rectangle reaches the bottom of the interior only for now. CalculateXDataBounds needs
    // just its width, and its bottom is pulled up further down, once the mouse position area is
    // known.
    m_ElementAreas[kGXE_Graph2DYAxisTitle].m_Rect = GRealRect(I.left, I.top, I.left + w, I.bottom);
    if (m_bPlotDoubleYAxis)
        m_ElementAreas[kGXE_Graph2DDoubleYAxisTitle].m_Rect =
            GRealRect(I.right - w, I.top, I.right, I.bottom);

    const GRealRect D = CalculateXDataBounds(pContext, I);
    // Compared before the new rectangle is stored, since afterwards the old one is gone. The
    // result is held until the axes have been moved too.
    const bool bPlotAreaChanged = D != m_ElementAreas[kGXE_Graph2DDataArea].m_Rect;
    m_ElementAreas[kGXE_Graph2DDataArea].m_Rect = D;

    // Each axis shares an edge with the plot: the left one has the plot's top and bottom, the base
    // one its left and right. Converting data through an axis therefore lands inside the plot.
    // Labels may stick out of the axis bounds, so they are clipped to the whole interior instead.
    m_LeftAxis.SetXBounds(GRealRect(I.left, D.top, D.left, D.bottom), nullptr);
    m_LeftAxis.m_LabelClipRect = I;
    if (m_bPlotDoubleYAxis)
    {
        m_RightAxis.SetXBounds(GRealRect(D.right, D.top, I.right, D.bottom), nullptr);
        m_RightAxis.m_LabelClipRect = I;
    }
    else
        m_RightAxis.SetXBounds(GRealRect(0, 0, 0, 0), nullptr);
    m_BaseAxis.SetXBounds(GRealRect(D.left, D.bottom, D.right, I.bottom), nullptr);
    m_BaseAxis.m_LabelClipRect = I;
    // A plot too small to show draws no axes: nothing of them takes a press or shows a hint.
    if (IsPlotTooSmall(pContext))
        for (GAxis* pAxis : {&m_BaseAxis, &m_LeftAxis, &m_RightAxis})
            pAxis->EmptyElementAreas();

    // The X title takes the lowest text line of the interior, but only across the plot's width, so
    // it is centred under the plot and not under the whole graph.
    m_ElementAreas[kGXE_Graph2DXAxisTitle].m_Rect = GRealRect(D.left, I.bottom - h, D.right, I.bottom);
    m_ElementAreas[kGXE_Graph2DYAxisDropTarget].m_Rect =
        GRealRect(I.left + kfDropTargetInset, D.top, D.left, D.bottom);
    m_ElementAreas[kGXE_Graph2DRightYAxisDropTarget].m_Rect =
        GRealRect(D.right, D.top, I.right - kfDropTargetInset, D.bottom);
    m_ElementAreas[kGXE_Graph2DXAxisDropTarget].m_Rect =
        GRealRect(D.left, D.bottom, D.right, I.bottom - kfDropTargetInset);
    m_ElementAreas[kGXE_Graph2DMousePosition].m_Rect =
        GRealRect(I.left + Padding(kfGraphMousePosHPadding), I.bottom - h - Padding(kfGraphMousePosVPadding),
                  I.right, I.bottom);
    // The Y title stops where the mouse position area starts, because both begin at the left edge.
    // If the interior ends at 400 and the text height plus padding is 15, the title ends at 385
    // and is centred above that.
    m_ElementAreas[kGXE_Graph2DYAxisTitle].m_Rect.bottom =
        m_ElementAreas[kGXE_Graph2DMousePosition].m_Rect.top;

    // Announced once the axes span the new plot area: listeners convert through them.
    if (bPlotAreaChanged)
        Broadcast(GMsg::kGraphLayoutChanged, this);
    XComputeHelperBrackets();
    // The message carries the address of this local, so a listener has to copy the ID and not keep
    // the pointer.
    uint64_t nID = GetID();
    Broadcast(GMsg::kUserMovedOrResized, &nID);
    // The autoscales asked before the graph had a plot area run now, with the points of their requests.
    if (m_bAutoscalePending)
    {
        // The requests are moved to a local list first. A request added while DoAutoscale runs
        // then goes into the emptied member and cannot disturb this loop. The clear is needed
        // because a moved-from vector is valid but not guaranteed to be empty. A request stored
        // without points is passed on as null.
        const std::vector<SPendingAutoscale> vPending = std::move(m_vPendingAutoscales);
        m_vPendingAutoscales.clear();
        for (const SPendingAutoscale& pending : vPending)
            DoAutoscale(pending.m_nMode, pending.m_vPoints.empty() ? nullptr : &pending.m_vPoints);
    }
}

// Works out the margins around the plot from the texts that have to fit there, then cuts them off
// the interior. The title and Y title rectangles must already be set. When the margins need more
// room than there is, the result can be turned inside out, which IsPlotTooSmall catches.
GRealRect GUIGraph2D::CalculateXDataBounds(GXDrawingContext* pContext, const GRealRect& interior)
{
    GRealRect M(kfMinimumPlotMargin, kfMinimumPlotMargin, kfMinimumPlotMargin, kfMinimumPlotMargin);
    const double hT = TestStringHeight(pContext);
    M.top = std::max(kfMinimumPlotMargin, m_ElementAreas[kGXE_Graph2DTitle].m_Rect.Height());

    const GFontSpec font = LabelFont();
    GXStTextPen pen(pContext, &font);
    SRealPoint left;
    SRealPoint right;
    // This also recomputes the tick values of this graph, the base axis included, so it has to
    // come before the visible tick strings are read below.
    GetMaxYTickLabelSize(&pen, &left, &right);
    const double fYTitleWidth = m_ElementAreas[kGXE_Graph2DYAxisTitle].m_Rect.Width();
    // From the outside in: the axis title, the tick mark, the widest label and a gap. With a title
    // 16 wide, ticks of 4, labels of 30 and a gap of 2, the plot starts 52 from the left edge.
    M.left = fYTitleWidth + GUIGraph::gAxisTickSize + left.x + kfLabelGap;

    double fBottom = 0.0;
    const std::vector<cppstring> vTicks = m_BaseAxis.XGetVisibleTickStrings();
    if (!vTicks.empty())
    {
        const SRealPoint last = pen.OSGetDrawAtPointExtent(vTicks.back());
        if (m_BaseAxis.m_fLabelAngle == 0.0)
        {
            // A label is centred on its tick, so half of the last one can stick out past the
            // plot's right edge. A label 40 wide asks for 20 plus the gap. When the labels are
            // rotated, half a line height is reserved instead.
            M.right = last.x / 2 + kfLabelGap;
            fBottom = hT;
        }
        else
        {
            M.right = last.y / 2 + kfLabelGap;
            // Rotated labels are measured with a pen that has the same rotation, and the tallest
            // decides the room below. All of them have to be checked, since a longer string
            // reaches further down.
            GFontSpec rotated = font;
            rotated.m_fRotation = m_BaseAxis.m_fLabelAngle;
            GXStTextPen rotatedPen(pContext, &rotated);
            for (const cppstring& sTick : vTicks)
                fBottom = std::max(fBottom, rotatedPen.OSGetDrawAtPointExtent(sTick).y);
        }
    }
    else
        fBottom = kfMinimumPlotMargin;
    // With a text height of 12, flat labels need 6 + 12 = 18 plus the tick mark and the gap.
    // Rotated labels 40 high need 6 + 40 = 46 plus the same.
    M.bottom = hT / 2 + GUIGraph::gAxisTickSize + kfLabelGap + fBottom;
    // True as soon as this graph or a linked one shows labels on a right axis. A graph without a
    // right axis then leaves the same room as its linked neighbours, so their plots end at the
    // same place.
    if (right.x > 0)
        M.right = std::max(right.x + fYTitleWidth + GUIGraph::gAxisTickSize, M.right) + kfLabelGap;
    GRealRect D = interior;
    D.IndentByMargin(M);
    return D;
}

// Finds the widest visible label on the left and right axes of this graph and all graphs linked to
// it. Sharing the widest gives linked graphs the same label margins, so their plots line up. A
// side without labels stays at zero, which CalculateXDataBounds reads as no right axis.
void GUIGraph2D::GetMaxYTickLabelSize(GXStTextPen* pPen, SRealPoint* pLeft, SRealPoint* pRight)
{
    GUtils::AssertPreamble(pLeft != nullptr && pRight != nullptr, "Source/GUIGraph2D", "GetMaxYTickLabelSize",
                           8330, L"");
    if (pLeft == nullptr || pRight == nullptr || pPen == nullptr)
        return;
    *pLeft = SRealPoint{0.0, 0.0};
    *pRight = SRealPoint{0.0, 0.0};
    std::vector<uint64_t> vGraphs = GetXLinkIDs();
    // The graph's own ID is added so that its labels count too. An ID that occurs twice does no
    // harm, since the widest label stays the same.
    vGraphs.push_back(GetID());
    // Keeps the whole size of the widest string, so the height belongs to that same string and is
    // not the largest height found. Explicit labels take the place of the generated ones when the
    // axis has them.
    auto widest = [&](GAxis& axis, const std::vector<uint64_t>& vTraces, SRealPoint* pResult, int32_t nLine)
    {
        std::vector<unsigned long> vIDs(vTraces.begin(), vTraces.end());
        const std::vector<cppstring> vStrings =
            axis.m_vExplicitTickLabels.empty()
                ? GUIGraph::GetTickStrings(axis.m_vTickValues, vIDs, axis.m_bLog)
                : axis.m_vExplicitTickLabels;
        GUtils::AssertPreamble(vStrings.size() == axis.m_vTickValues.size(), "Source/GUIGraph2D",
                               "GetMaxYTickLabelSize", nLine, L"");
        // Explicit labels may not match the ticks in number. Stopping at the shorter list keeps
        // both indexes in range.
        for (std::size_t i = 0; i < std::min(vStrings.size(), axis.m_vTickValues.size()); ++i)
        {
            // A tick outside the axis range shows no label, and counting it would widen the margin
            // for nothing.
            if (!GUtils::IsBetween(axis.m_fMin, axis.m_vTickValues[i], axis.m_fMax))
                continue;
            const SRealPoint size = pPen->OSGetDrawAtPointExtent(vStrings[i]);
            if (size.x > pResult->x)
                *pResult = size;
        }
    };
    for (uint64_t nID : vGraphs)
    {
        auto* pGraph = dynamic_cast<GUIGraph2D*>(GetStdObjectPtr(nID));
        // An ID that no longer leads to an object, or leads to something other than a
        // two-dimensional graph, is passed over.
        if (pGraph == nullptr)
            continue;
        // The ticks of a linked graph may belong to an earlier range, so they are renewed before
        // they are measured. Measuring one graph therefore changes the tick values stored in its
        // linked graphs.
        pGraph->ComputeTickValues();
        widest(pGraph->m_LeftAxis, pGraph->GetTraceIDs(false), pLeft, 8346);
        if (pGraph->m_bPlotDoubleYAxis)
            widest(pGraph->m_RightAxis, pGraph->GetRightYAxisTraceIDs(), pRight, 8364);
    }
}

// Each axis is told its columns before it computes its ticks, so the ticks follow the columns
// shown now. A base column ID of 0 means there is none and gives an empty list. The right axis
// keeps its old columns and ticks while it is not in use.
void GUIGraph2D::ComputeTickValues()
{
    const unsigned long nBase = GetBaseColumnID();
    m_BaseAxis.m_vColumnIDs = nBase != 0 ? std::vector<unsigned long>{nBase} : std::vector<unsigned long>();
    const std::vector<uint64_t> vLeft = GetLeftYAxisTraceColumnIDs(false);
    m_LeftAxis.m_vColumnIDs.assign(vLeft.begin(), vLeft.end());
    m_BaseAxis.ComputeTickValues();
    m_LeftAxis.ComputeTickValues();
    if (m_bPlotDoubleYAxis)
    {
        const std::vector<uint64_t> vRight = GetRightYAxisTraceColumnIDs(false);
        m_RightAxis.m_vColumnIDs.assign(vRight.begin(), vRight.end());
        m_RightAxis.ComputeTickValues();
    }
}

// The broadcast goes out on each call, even when the bounds are the same as before.
// ResizeElementAreas sends the same message only when the plot rectangle has changed.
void GUIGraph2D::SetXBounds(const GRealRect& bounds)
{
    GUIGraph::SetXBounds(bounds);
    Broadcast(GMsg::kGraphLayoutChanged, this);
}

// ---- The frame

void GUIGraph2D::XDrawSelf(GXDrawingContext* pContext)
{
    const GRealRect I = GetXInteriorBounds();
    // On screen the frame has the graph's own background colour. Printing mode 1 uses white in its
    // place, and any other mode draws no background, so what lies beneath shows through.
    if (pContext->m_nPrinting == 0)
        GXDrawing::XDraw3DRectangle(pContext, I, true, m_backgroundColor, false);
    else if (pContext->m_nPrinting == 1)
        GXDrawing::XDraw3DRectangle(pContext, I, true, Standard(kColorWhite), false);
    if (!m_sTitle.empty())
        XDrawTitle(pContext);
    // Only the data and the axes are dropped when the plot is too small. The titles still show,
    // and the note fills the room between them.
    if (IsPlotTooSmall(pContext))
    {
        XDrawAxisLabels(pContext);
        XDrawTooSmallNote(pContext);
    }
    else
    {
        m_BaseAxis.XDraw(pContext);
        m_LeftAxis.XDraw(pContext);
        if (m_bPlotDoubleYAxis)
            m_RightAxis.XDraw(pContext);
        XDrawAxisLabels(pContext);
        // From here on the order is the stacking order. The rainbow and the selection are fills
        // and have to lie under the grid, while integrals, data and fitted functions go over it.
        // Moving a fill further down would cover the lines drawn before it.
        XDrawRainbow(pContext);
        XDrawSelectionArea(pContext);
        XDrawPlotBackground(pContext);
        XDrawIntegrals(pContext);
        XDrawPlotData(pContext);
        XDrawFunctions(pContext);
        // A graph inside a dialog shows no brackets or handles.
        if (m_pHostDialog == nullptr)
        {
            XDrawBrackets(pContext);
            XDrawControlHandles(pContext);
        }
    }
    // While the helpers are not ready, each drawing posts a message and asks for another drawing,
    // which tries again. The counter only goes up on such drawings, because the test for readiness
    // comes first and ends the condition when it succeeds. After the placement the same refresh
    // shows the helpers where they now stand.
    if (m_bHelperPlacementPending)
    {
        // Helpers that never get ready are placed as they are, so the graph does not redraw for ever.
        if (AllHelpersReadyForPlacement() || ++m_nUnreadyPlacementDrawings >= kMaxUnreadyPlacementDrawings)
        {
            m_bHelperPlacementPending = false;
            m_nUnreadyPlacementDrawings = 0;
            PlacePMHelpers();
        }
        else
            GMessenger::PostAsyncMessage(GetID(), GMsg::kPlacePM4Objects, "Source/GUIGraph2D", "XDrawSelf",
                                         551);
        Refresh();
    }
}

void GUIGraph2D::XDrawTitle(GXDrawingContext* pContext)
{
    GFontSpec font = TitleFont();
    font.m_Color = m_TitleColor;
    font.m_nJustification = 1;
    font.m_nVerticalJustification = 1;
    const GRealRect r = m_ElementAreas[kGXE_Graph2DTitle].m_Rect;
    GXStTextPen pen(pContext, &font);
    pen.OSDrawInRect(m_sTitle, r, r);
}

void GUIGraph2D::XDrawAxisLabels(GXDrawingContext* pContext)
{
    // The axis titles use the graph's own font, as GetTickLabelHeight does, and not the fixed
    // default of LabelFont.
    GFontSpec font = PreferredFont(GetFontSpec(pContext));
    GXStTextPen measuringPen(pContext, &font);
    const GXDrawing::TextMeasure measure = [&measuringPen](const cppstring& sText)
    { return measuringPen.OSGetDrawAtPointExtent(sText); };
    // The strings of an area, shortened to its length when they are longer; the whole title is kept for
    // the area's tooltip when what shows is less.
    using StringsOf = std::vector<SDisplayString> (GUIGraph2D::*)(GXDrawingContext*, double, GFontSpec*);
    const auto titleOf = [&](const wchar_t* pKey, StringsOf pStrings, double fLength)
    {
        std::vector<SDisplayString> vShown =
            GXDrawing::XShortenDisplayStrings(measure, (this->*pStrings)(pContext, fLength, &font), fLength);
        const auto joined = [](const std::vector<SDisplayString>& vStrings)
        {
            cppstring sText;
            for (const SDisplayString& string : vStrings)
                sText += string.m_sText;
            return sText;
        };
        // An infinite length asks for the strings with nothing left out for lack of room.
        // Comparing the joined texts finds both kinds of loss: names shortened by the generator
        // and strings cut afterwards.
        const cppstring sWhole =
            joined((this->*pStrings)(pContext, std::numeric_limits<double>::infinity(), &font));
        // The entry has to be erased when the title fits again, or the tooltip would keep the text
        // from when the graph was smaller.
        if (joined(vShown) != sWhole)
            m_mWholeAxisTitles[pKey] = sWhole;
        else
            m_mWholeAxisTitles.erase(pKey);
        return vShown;
    };
    GRealRect X = m_ElementAreas[kGXE_Graph2DXAxisTitle].m_Rect;
    const std::vector<SDisplayString> vX =
        titleOf(kGXE_Graph2DXAxisTitle, &GUIGraph2D::GetXAxisDisplayStrings, X.Width());
    if (!vX.empty())
    {
        GFontSpec xFont = font;
        xFont.m_nJustification = 1;
        xFont.m_Color = vX.front().m_Color;
        // The right end of the mouse position text, which shares the bottom line with the X title.
        const double fLimit =
            m_ElementAreas[kGXE_Graph2DMousePosition].m_Rect.left + m_fMousePositionTextWidth;
        // Where the centred title would begin. With an area starting at 50 and 300 wide, a title
        // 100 wide begins at 50 + 150 - 50 = 150. If the mouse position text ends at 170, the area
        // moves 20 to the right and the title just clears it.
        const double fStart = X.left + X.Width() / 2 - vX.front().m_fWidth / 2;
        if (fStart < fLimit)
            X.Offset(fLimit - fStart, 0);
        GXStTextPen pen(pContext, &xFont);
        pen.OSDrawInRect(vX.front().m_sText, X, X);
    }
    auto drawVertical = [&](const wchar_t* pKey, StringsOf pStrings)
    {
        const GRealRect Y = m_ElementAreas[pKey].m_Rect;
        const std::vector<SDisplayString> vStrings = titleOf(pKey, pStrings, Y.Height());
        if (vStrings.empty())
            return;
        const auto [W, T] = GXDrawing::XTotalDisplayStringsExtents(vStrings);
        GFontSpec yFont = font;
        yFont.m_fRotation = 90;
        yFont.m_nJustification = 0;
        // The text runs upwards, so drawing starts at the lower end and each string moves the
        // position up by its width. In an area from 0 to 200, strings 80 long in total start at
        // 200 - 100 + 40 = 140 and end at 60, centred on 100.
        double fPos = Y.bottom - Y.Height() / 2 + W / 2;
        for (const SDisplayString& string : vStrings)
        {
            yFont.m_Color = string.m_Color;
            // Each string gets a pen of its own, because the colour changes from column to column.
            GXStTextPen pen(pContext, &yFont);
            pen.OSDrawAtPoint(string.m_sText, SRealPoint{Y.left + (Y.Width() - T) / 2, fPos}, Y);
            fPos -= string.m_fWidth;
        }
    };
    drawVertical(kGXE_Graph2DYAxisTitle, &GUIGraph2D::GetYAxisDisplayStrings);
    if (m_bPlotDoubleYAxis)
        drawVertical(kGXE_Graph2DDoubleYAxisTitle, &GUIGraph2D::GetDoubleYAxisDisplayStrings);
    else
        m_mWholeAxisTitles.erase(kGXE_Graph2DDoubleYAxisTitle);
}

// Judges by the plot rectangle of the last layout, so ResizeElementAreas must have stored it
// before the answer means anything. The limits are multiples of the label height, so a larger font
// asks for a larger plot. In print, and without a context, the plot never counts as too small.
bool GUIGraph2D::IsPlotTooSmall(GXDrawingContext* pContext)
{
    if (pContext == nullptr || pContext->m_nPrinting != 0)
        return false;
    const double h = GetTickLabelHeight(pContext);
    // A plot its margins turn inside out has no height at all.
    const GRealRect D = GetAreaRect(kGXE_Graph2DDataArea);
    return D.bottom - D.top < kfTooSmallLabelsHigh * h || D.right - D.left < kfTooSmallLabelsWide * h;
}

double GUIGraph2D::GetTickLabelHeight(GXDrawingContext* pContext)
{
    const GFontSpec font = PreferredFont(GetFontSpec(pContext));
    GXStTextPen pen(pContext, &font);
    return pen.OSGetDrawAtPointExtent(QBXResourceStrings::StringValueForKey(L"IDSX_TEST_STRING")).y;
}

// The height the whole graph needs for its plot to be readable: the room above the plot, the room
// below it and a minimum plot height of at least three label lines. With bounds 300 high and a
// plot from 30 to 250, the first two give 30 + 50 = 80. All of it rests on the last layout, so no
// context is needed.
double GUIGraph2D::GetReadableHeight() const
{
    const GRealRect D = GetAreaRect(kGXE_Graph2DDataArea);
    const GRealRect bounds = GetXBounds();
    return D.top + (bounds.bottom - bounds.top - D.bottom) +
           std::max(kfReadablePlotHeight, 3 * m_fLaidOutLabelHeight);
}

// Across the room the plot and its axes would take, between the axis titles and below the title.
void GUIGraph2D::XDrawTooSmallNote(GXDrawingContext* pContext)
{
    const GRealRect I = GetXInteriorBounds();
    GRealRect r(GetAreaRect(kGXE_Graph2DYAxisTitle).right, GetAreaRect(kGXE_Graph2DTitle).bottom,
                m_bPlotDoubleYAxis ? GetAreaRect(kGXE_Graph2DDoubleYAxisTitle).left : I.right,
                GetAreaRect(kGXE_Graph2DXAxisTitle).top);
    // The titles can take up all the room in a very small graph, and then there is no place for
    // the note.
    if (r.right <= r.left || r.bottom <= r.top)
        return;
    GFontSpec font = LabelFont();
    font.m_nJustification = 1;
    font.m_nVerticalJustification = 1;
    // The clip cuts off a note longer than the room, so it cannot run over the titles around it.
    GXStClip clip(pContext, r, false);
    GXStTextPen pen(pContext, &font);
    pen.OSDrawInRect(QBXResourceStrings::StringValueForKey(L"IDSX_GRAPH_TOO_SMALL_FOR_DATA"), r, r);
}

// Wraps one fixed text as a measured list, so that XDrawAxisLabels can treat it just like
// generated column names. It takes no length limit: shortening is left to the caller.
std::vector<SDisplayString> GUIGraph2D::MeasuredDisplayString(GXDrawingContext* pContext,
                                                              const cppstring& sText, const SColor& color,
                                                              const GFontSpec* pFont)
{
    GXStTextPen pen(pContext, pFont);
    const SRealPoint size = pen.OSGetDrawAtPointExtent(sText);
    SDisplayString string;
    string.m_sText = sText;
    string.m_Color = color;
    string.m_fWidth = size.x;
    string.m_fHeight = size.y;
    return {string};
}

namespace
{
// The column generator takes IDs as unsigned long, so the list is converted here. When the full
// labels do not fit, it falls back on shortened names.
std::vector<SDisplayString> ColumnStrings(GXDrawingContext* pContext, const std::vector<uint64_t>& vIDs,
                                          double fLength, GFontSpec* pFont)
{
    return GXDrawing::XGenerateMultiColumnDisplayStrings(
        pContext, std::vector<unsigned long>(vIDs.begin(), vIDs.end()), fLength, pFont,
        GXDrawing::ELabelFallback::kShortenedNames);
}
} // namespace

std::vector<SDisplayString> GUIGraph2D::GetXAxisDisplayStrings(GXDrawingContext* pContext, double fLength,
                                                               GFontSpec* pFont)
{
    const unsigned long nBase = GetBaseColumnID();
    auto* pBase = dynamic_cast<GColumn*>(GetStdObjectPtr(nBase));
    // On a time of day axis the ticks do not tell the day, so the date text follows the column
    // name in brackets. Without a date text the column gets its usual label.
    if (pBase != nullptr && pBase->IsTimeOfDayDataType() && !m_BaseAxis.m_sDateText.empty())
        return MeasuredDisplayString(pContext, pBase->GetName() + L" (" + m_BaseAxis.m_sDateText + L")",
                                     pBase->m_Color, pFont);
    return ColumnStrings(pContext, nBase != 0 ? std::vector<uint64_t>{nBase} : std::vector<uint64_t>(),
                         fLength, pFont);
}

std::vector<SDisplayString> GUIGraph2D::GetYAxisDisplayStrings(GXDrawingContext* pContext, double fLength,
                                                               GFontSpec* pFont)
{
    // A label set on the graph wins over the names of the columns. It is one string in one colour,
    // while the column names carry a colour each.
    if (!m_sLeftLabel.empty())
        return MeasuredDisplayString(pContext, m_sLeftLabel, m_LeftLabelColor, pFont);
    return ColumnStrings(pContext, GetLeftYAxisTraceColumnIDs(false), fLength, pFont);
}

std::vector<SDisplayString> GUIGraph2D::GetDoubleYAxisDisplayStrings(GXDrawingContext* pContext,
                                                                     double fLength, GFontSpec* pFont)
{
    if (!m_sRightLabel.empty())
        return MeasuredDisplayString(pContext, m_sRightLabel, m_LeftLabelColor, pFont);
    return ColumnStrings(pContext, GetRightYAxisTraceIDs(), fLength, pFont);
}

// ---- Rainbow

void GUIGraph2D::XDrawRainbow(GXDrawingContext* pContext)
{
    const GPreferences* pPrefs = GetAppPrefs();
    // In print the rainbow needs the print option, so missing preferences mean no rainbow there.
    // On screen missing preferences do not prevent it, and it then fills the whole plot.
    if (!m_bDrawRainbow ||
        (IsPrintingContext(pContext) && (pPrefs == nullptr || !pPrefs->m_PrintOptions.m_bPrintRainbow)))
        return;
    GRealRect R = m_ElementAreas[kGXE_Graph2DDataArea].m_Rect;
    if (pPrefs != nullptr && pPrefs->m_bGraphRainbowAsStrip)
        R.top = R.bottom - GetRainbowStripHeight(R);
    const double p = pContext->OSConvertSystemDistanceToLogicalDistance(1);
    // A step of zero would keep the loop below from ever ending. Written this way, the test also
    // stops on a value that is not a number.
    if (!(p > 0))
        return;
    const SColor black = Standard(kColorBlack);
    // One line per device pixel, starting and ending a pixel inside the plot so that its edges
    // stay free.
    for (double x = R.left + p; x < R.right - p; x += p)
    {
        // The base axis value is taken as a wavelength. Values outside 380 to 780 give black and
        // are skipped, which leaves the background visible there.
        const SColor color = GetSColorFromWavelength(m_BaseAxis.XConvertLogicalToData(x));
        if (color == black)
            continue;
        GXStPen pen(pContext, color, 0.0, kTickStyleSolid, color, kFillStyleOutline);
        pen.OSMoveTo(SRealPoint{x, R.top});
        pen.OSLineTo(SRealPoint{x, R.bottom});
    }
}

double GUIGraph2D::GetRainbowStripHeight(const GRealRect& rect)
{
    const double g = QBXResourceStrings::GetRealFromStringsFile(L"IDSX_STRIP_RAINBOW_PCT_OF_GRAPH", 2);
    const double s = QBXResourceStrings::GetRealFromStringsFile(L"IDSX_STRIP_RAINBOW_MIN_PCT_OF_SCREEN", 1);
    // A share of the plot's height, with 2 percent used when the setting is above 100. The screen
    // share below has 1 percent for the same case. With settings of 5 and 1, a plot 400 high and a
    // screen 900 high, the shares are 20 and 9, and the strip is 20. At a plot height of 100 they
    // are 5 and 9, so the strip does not shrink below 9.
    const double a = (g > 100 ? 0.02 : g / 100) * rect.Height();
    const double b = (s > 100 ? 0.01 : s / 100) *
                     GDrawing::ConvertClientRectToReal(GDrawing::gPixelMaxClientRect).Height();
    return std::max(b, a);
}

// Builds a colour in two steps: the ranges choose the mix of red, green and blue, then a factor
// fades both ends of the spectrum. Neighbouring ranges meet at the same mix, so no edges show: at
// 510 both sides give pure green. A value outside 380 to 780, or one that is not a number, matches
// no range and gives black.
SColor GUIGraph2D::GetSColorFromWavelength(double fWavelength)
{
    const double l = fWavelength;
    double r = 0;
    double g = 0;
    double b = 0;
    if (l >= 380 && l < 440)
        r = (440 - l) / 60, b = 1;
    else if (l >= 440 && l < 490)
        g = (l - 440) / 50, b = 1;
    else if (l >= 490 && l < 510)
        g = 1, b = (510 - l) / 20;
    else if (l >= 510 && l < 580)
        r = (l - 510) / 70, g = 1;
    else if (l >= 580 && l < 645)
        r = 1, g = (645 - l) / 65;
    else if (l >= 645 && l <= 780)
        r = 1;
    // The brightness climbs from 0.3 at 380 to 1 at 420 and falls from about 1 at 701 back to 0.3
    // at 780. At 400 it is 0.3 + 0.7 * 20 / 40 = 0.65.
    double f = 0;
    if (l >= 380 && l < 420)
        f = 0.3 + 0.7 * (l - 380) / 40;
    else if (l >= 420 && l < 701)
        f = 1;
    else if (l >= 701 && l <= 780)
        f = 0.3 + 0.7 * (780 - l) / 80;
    auto component = [f](double c) -> uint16_t
    {
        if (!(c > 0))
            return 0;
        // The power of 0.8 lifts the darker values, and 0.5 rounds to the nearest of 256 steps. At
        // 400 the blue part is 1 * 0.65, which gives 181. Multiplying by 257 spreads 8 bits over
        // 16, so 255 becomes exactly 65535 and 181 becomes 46517.
        const auto v = static_cast<uint8_t>(static_cast<long>(std::pow(c * f, 0.8) * 255 + 0.5) & 0xFF);
        return static_cast<uint16_t>(v * 257);
    };
    return SColor(component(r), component(g), component(b), 0xFFFF, EColor(0));
}

// ---- Selection, graph paper and the waiting message

void GUIGraph2D::XDrawSelectionArea(GXDrawingContext* pContext)
{
    if (!m_bHasSelection)
        return;
    // std::clamp needs its lower limit first, so the two ends are sorted in case an axis runs
    // backwards.
    auto clamp = [](double v, double a, double b) { return std::clamp(v, std::min(a, b), std::max(a, b)); };
    // The stored selection itself is trimmed, not a copy. After zooming in, the part outside the
    // axes is gone for good, and zooming out again does not bring it back.
    m_SelectionRect.left = clamp(m_SelectionRect.left, m_fBaseMin, m_fBaseMax);
    m_SelectionRect.right = clamp(m_SelectionRect.right, m_fBaseMin, m_fBaseMax);
    m_SelectionRect.top = clamp(m_SelectionRect.top, m_fLeftMin, m_fLeftMax);
    m_SelectionRect.bottom = clamp(m_SelectionRect.bottom, m_fLeftMin, m_fLeftMax);
    GRealRect S = XConvertDataToLogicalRect(m_SelectionRect, false);
    // Data values grow upwards while logical positions grow downwards, so top and bottom can come
    // out swapped. The bands below rely on their proper order.
    S.Normalize();
    const GRealRect D = m_ElementAreas[kGXE_Graph2DDataArea].m_Rect;
    const bool bPrinting = GApplicationServices::Get().IsPrinting() || IsPrintingContext(pContext);
    {
        const SColor c = bPrinting ? GXColor::gLightSelectColor : GXColor::gDarkSelectColor;
        GXStPen pen(pContext, c, 0.0, kTickStyleSolid, c, kFillStyleFilled);
        pen.OSRectangle(S);
    }
    // The bands above and below the selection are light while m_bSelectionDrawing is set and in
    // print, so the chosen height stands out. Otherwise they match the dark selection, and the
    // whole column looks like one block.
    const SColor c =
        (bPrinting || m_bSelectionDrawing) ? GXColor::gLightSelectColor : GXColor::gDarkSelectColor;
    GXStPen pen(pContext, c, 0.0, kTickStyleSolid, c, kFillStyleFilled);
    pen.OSRectangle(GRealRect(S.left, D.top, S.right, S.top));
    pen.OSRectangle(GRealRect(S.left, S.bottom, S.right, D.bottom));
}

void GUIGraph2D::XDrawPlotBackground(GXDrawingContext* pContext)
{
    const GPreferences* pPrefs = GetAppPrefs();
    const bool bBlack =
        IsPrintingContext(pContext) && pPrefs != nullptr && pPrefs->m_PrintOptions.m_bPrintGridLinesBlack;
    const SColor major = bBlack ? Standard(kColorBlack) : m_MajorTickColor;
    const SColor minor = bBlack ? Standard(kColorBlack) : m_MinorTickColor;
    const SColor frame = bBlack ? Standard(kColorBlack) : Standard(kColorDarkGray);
    const GRealRect D = m_ElementAreas[kGXE_Graph2DDataArea].m_Rect;
    if (m_nMajorTickStyle != 0)
    {
        // One axis's lines across the plot: along x for the base axis, along y for the left one.
        auto grid = [&](const GAxis& axis, bool bVertical)
        {
            const std::vector<double>& vTicks = axis.m_vTickValues;
            if (vTicks.empty())
                return;
            // The distance between minor lines. Ticks at 0 and 10 with 4 minor ones give 10 / 5 =
            // 2, so the lines are at 2, 4, 6 and 8. With a single tick there is no spacing to
            // divide and the step is 0.
            double fStep =
                vTicks.size() >= 2 ? (vTicks[1] - vTicks[0]) / double(axis.m_nMinorTickCount + 1) : 0;
            std::vector<std::pair<SRealPoint, SRealPoint>> vMajor;
            std::vector<std::pair<SRealPoint, SRealPoint>> vMinor;
            auto line = [&](double t, std::vector<std::pair<SRealPoint, SRealPoint>>& vLines)
            {
                const double c = axis.XConvertDataToLogical(t);
                // Lines outside the plot are dropped, which also takes care of minor lines counted
                // past the last tick. Each line spans the full range of the other axis.
                if (bVertical && GUtils::IsBetween(D.left, c, D.right))
                    vLines.emplace_back(SRealPoint{c, m_LeftAxis.XConvertDataToLogical(m_fLeftMin)},
                                        SRealPoint{c, m_LeftAxis.XConvertDataToLogical(m_fLeftMax)});
                else if (!bVertical && GUtils::IsBetween(D.top, c, D.bottom))
                    vLines.emplace_back(SRealPoint{m_BaseAxis.XConvertDataToLogical(m_fBaseMin), c},
                                        SRealPoint{m_BaseAxis.XConvertDataToLogical(m_fBaseMax), c});
            };
            for (double t : vTicks)
            {
                line(t, vMajor);
                if (m_nMinorTickStyle != 0)
                {
                    for (unsigned long j = 1; j <= axis.m_nMinorTickCount; ++j)
                        line(t + double(j) * fStep, vMinor);
                    // On a log axis each tick starts a new decade, so the step grows with it.
                    // Ticks at 1 and 10 with 8 minor ones give a step of 1 and lines at 2 to 9,
                    // then a step of 10 and lines at 20 to 90. This needs the ticks in rising
                    // order, one per decade.
                    if (axis.m_bLog)
                        fStep *= 10;
                }
            }
            {
                GXStPen pen(pContext, major, 0.0, ETickStyle(m_nMajorTickStyle), major, kFillStyleOutline);
                pen.OSLines(vMajor);
            }
            if (!vMinor.empty())
            {
                GXStPen pen(pContext, minor, 0.0, ETickStyle(m_nMinorTickStyle), minor, kFillStyleOutline);
                pen.OSLines(vMinor);
            }
        };
        grid(m_BaseAxis, true);
        grid(m_LeftAxis, false);
    }
    const double p = pContext->OSConvertSystemDistanceToLogicalDistance(1);
    {
        GXStPen pen(pContext, frame, 2 * p, kTickStyleSolid, frame, kFillStyleOutline);
        // The zero lines are two device pixels wide and are drawn only when zero lies in the range
        // of the axis. Elsewhere the conversion would put them outside the plot.
        if (GUtils::IsBetween(m_fBaseMin, 0, m_fBaseMax))
        {
            const double x = m_BaseAxis.XConvertDataToLogical(0);
            pen.OSMoveTo(SRealPoint{x, m_LeftAxis.XConvertDataToLogical(m_fLeftMin)});
            pen.OSLineTo(SRealPoint{x, m_LeftAxis.XConvertDataToLogical(m_fLeftMax)});
        }
        if (GUtils::IsBetween(m_fLeftMin, 0, m_fLeftMax))
        {
            const double y = m_LeftAxis.XConvertDataToLogical(0);
            pen.OSMoveTo(SRealPoint{m_BaseAxis.XConvertDataToLogical(m_fBaseMin), y});
            pen.OSLineTo(SRealPoint{m_BaseAxis.XConvertDataToLogical(m_fBaseMax), y});
        }
    }
    // The frame comes last, so the ends of the grid and zero lines lie under it.
    GXStPen pen(pContext, frame, 0.0, kTickStyleSolid, frame, kFillStyleOutline);
    pen.OSMoveTo(SRealPoint{D.left, D.top});
    pen.OSLineTo(SRealPoint{D.right, D.top});
    pen.OSLineTo(SRealPoint{D.right, D.bottom});
    pen.OSLineTo(SRealPoint{D.left, D.bottom});
    pen.OSLineTo(SRealPoint{D.left, D.top});
}

void GUIGraph2D::XDrawWaitingMessage(GXDrawingContext* pContext, const GRealRect& rect)
{
    GRealRect r = rect;
    // Keeps the message in the lowest third: in a rectangle 300 high the text is centred in the
    // bottom 100.
    r.top += rect.Height() * 2 / 3;
    GFontSpec font = LabelFont();
    font.m_nJustification = 1;
    font.m_nVerticalJustification = 1;
    const ZIDIBrain* pBrain = DevUZABrain(false);
    // Without a brain object to ask for its message, the general waiting text from the resources
    // is used.
    const cppstring sText = pBrain != nullptr
                                ? pBrain->GetGraphWaitingMsg()
                                : QBXResourceStrings::StringValueForKey(L"IDSX_WAITING_FOR_DATA");
    GXStTextPen pen(pContext, &font);
    pen.OSDrawInRect(sText, r, r);
}

void GUIGraph2D::SetDisplayWaitingMsg()
{
    // The counts are emptied before the redraw is requested, so none from earlier drawings are
    // left when it runs.
    m_TracePointCounts.clear();
    m_bShowWaiting = true;
    m_bRecordCounts = true;
    Refresh();
}
