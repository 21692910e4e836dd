/*
 * Draws a call-out: a text box that sizes itself to its words and points into an annotated page
 * object through arrowheads. The arrowheads are page objects of their own, held as subordinates,
 * while the annotated object is reached through GetSubordinateToPtr and must be linked before an
 * arrowhead can be made. Settings travel in one options structure, applied to the box first, then
 * to the arrowhead count, then to the arrowheads. The box paints its text and edge; the connecting
 * lines are drawn separately, in the annotated object's coordinates. Tags not handled here go to
 * the base class on reading.
 */
#include "Pages/GUITextAnnotation.h"

#include "Acquisition/ZIDIBrain.h"
#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/GVersion.h"
#include "Base/QBXResourceStrings.h"
#include "Collection/GCollectionRecord.h"
#include "Data/GColumn.h"
#include "Data/GDataSet.h"
#include "FileFormat/GFileIO.h"
#include "Graphs/GUIGraph2D.h"
#include "Objects/GApplicationServices.h"
#include "Objects/GDocument.h"
#include "Objects/GMessenger.h"
#include "Objects/GMsg.h"
#include "Objects/StBroadcastHold.h"
#include "Pages/GPage.h"
#include "Pages/GUIArrowhead.h"
#include "Pages/GXPaddingValue.h"
#include "Pages/GXStPen.h"
#include "Pages/GXStTextPen.h"
#include "Pages/Types/GXColor.h"

#include <algorithm>
#include <cmath>

namespace
{
void Assert(bool bCondition, const char* pFunction, int32_t nLine, const wchar_t* pMessage)
{
    GUtils::AssertPreamble(bCondition, "GUITextAnnotation", pFunction, nLine, pMessage);
}

// A new arrowhead's spot without a running collection: right of the box at its bottom, further ones
// stepped right and down.
constexpr double kfArrowheadRight = 0.5;
constexpr double kfArrowheadStep = 0.25;
// A spot pulled into the legal rectangle stays this far inside its edge: an edge read back from a
// document, or a point converted through a graph's axes, lands either side of it, and an arrowhead whose
// point lies outside is neither drawn nor moved with its object.
constexpr double kfArrowheadEdgeInset = 0.01;

double Square(double f)
{
    return f * f;
}
} // namespace

GUITextAnnotation::GUITextAnnotation(GStdObject* pParent)
    : GUIText(kStdObjectTypePageTextAnnotation, pParent, kEditControlFloating)
{
    SetSGUITextAnnotationDlgOptions(GetDefaultSGUITextAnnotationDlgOptions());
    SetBackgroundTransparent(false);
    InitLocation();
    InitializeElementAreas();
    ++m_nBroadcastEnabled;
}

// Deactivation has to happen here and not be left to the base destructor: virtual calls still
// reach this class's overrides at this point, but no longer do once the base destructor runs.
GUITextAnnotation::~GUITextAnnotation()
{
    Deactivate(true);
}

// ---- Options

SGUITextAnnotationDlgOptions GUITextAnnotation::GetDefaultSGUITextAnnotationDlgOptions()
{
    SGUITextAnnotationDlgOptions options;
    // Assigning through the base reference fills just the inherited part of the structure; the
    // call-out's own fields are set separately below.
    static_cast<SGUITextDlgOptions&>(options) = GUIText::GetDefaultSGUITextDlgOptions();
    options.m_bBackgroundTransparent = false;
    options.m_nJustification = 1;
    options.m_nEdgeThickness = 1;
    options.m_EdgeColor = GXColor::GetStandardColor(EColor(46));
    options.m_bShowEdge = true;
    options.m_nNumArrowheads = 0;
    options.m_ArrowheadOptions = GUIArrowhead::GetDefaultSGUIArrowheadDlgOptions();
    return options;
}

// The structure has room for one set of arrowhead options, so the first arrowhead stands for the
// rest. With no arrowhead, the annotated object decides what the arrowhead options offer: a graph
// reports whether it has a right Y axis, and for anything else they are marked as not attached to
// a graph.
SGUITextAnnotationDlgOptions GUITextAnnotation::GetSGUITextAnnotationDlgOptions()
{
    SGUITextAnnotationDlgOptions options;
    static_cast<SGUITextDlgOptions&>(options) = GetSGUITextDlgOptions();
    options.m_nEdgeThickness = m_edgeThickness;
    options.m_EdgeColor = m_edgeColor;
    options.m_bShowEdge = m_bShowEdge;
    options.m_nNumArrowheads = GetNumArrowheads();
    const std::vector<GStdObject*> vSubordinates = GetSubordinateObjects(kStdObjectTypeNone);
    if (!vSubordinates.empty())
    {
        auto* pArrowhead = dynamic_cast<GUIArrowhead*>(vSubordinates.front());
        Assert(pArrowhead != nullptr, "GetSGUITextAnnotationDlgOptions", __LINE__, L"Not an arrowhead");
        if (pArrowhead != nullptr)
            options.m_ArrowheadOptions = pArrowhead->GetSGUIArrowheadDlgOptions();
    }
    else if (auto* pGraph = dynamic_cast<GUIGraph2D*>(GetSubordinateToPtr()))
        options.m_ArrowheadOptions.m_bRightYAxisAvailable = pGraph->HasRightYAxis();
    else
        options.m_ArrowheadOptions.m_bAttachedToGraph = false;
    return options;
}

// A field whose Known flag is false leaves the current value alone, so a partly filled structure
// changes just part of the call-out. Keep the path to EndSettingOptions free of early returns, as
// it closes what BeginSettingOptions opens.
void GUITextAnnotation::SetSGUITextAnnotationDlgOptions(const SGUITextAnnotationDlgOptions& options)
{
    BeginSettingOptions();
    SetSGUITextDlgOptions(options);
    // Follows the base setter so that this value wins. A call-out grows its box to fit the text in
    // ResizeElementAreas, so its fonts are not shrunk to fit the box.
    m_bMakeAllTextVisible = false;
    if (options.m_bEdgeThicknessKnown)
        m_edgeThickness = options.m_nEdgeThickness;
    if (options.m_bShowEdgeKnown)
        m_bShowEdge = options.m_bShowEdge;
    if (options.m_bEdgeColorKnown)
        m_edgeColor = options.m_EdgeColor;
    // The count changes before the loop below, so that arrowheads created here receive the
    // arrowhead options too.
    if (options.m_bNumArrowheadsKnown)
        SetNumArrowheads(static_cast<unsigned long>(options.m_nNumArrowheads));
    for (GUIArrowhead* pArrowhead : Arrowheads("SetSGUITextAnnotationDlgOptions"))
    {
        auto* pGraph = dynamic_cast<GUIGraph2D*>(pArrowhead->GetGrandParent(false));
        if (pGraph != nullptr && options.m_ArrowheadOptions.m_bRightYAxisKnown &&
            options.m_ArrowheadOptions.m_bRightYAxis != pArrowhead->m_bRightYAxis)
        {
            // The arrowhead keeps pointing where it stands, now read on the other axis.
            const bool bWas = pArrowhead->m_bRightYAxis;
            // The new side is set before the anchor is worked out, because an anchor value has
            // meaning only together with its axis. If the conversion fails, the old side is put
            // back to match the old anchor.
            pArrowhead->m_bRightYAxis = options.m_ArrowheadOptions.m_bRightYAxis;
            if (!pGraph->XSetArrowheadAnchorFromLogicalPoint(pArrowhead, pArrowhead->GetXBounds().Center()))
                pArrowhead->m_bRightYAxis = bWas;
        }
        pArrowhead->SetSGUIArrowheadDlgOptions(options.m_ArrowheadOptions);
    }
    EndSettingOptions();
}

// The options include the source's arrowhead count, so where that count is marked as known this
// call-out gains or loses arrowheads to match.
void GUITextAnnotation::CopyFromMostRecentlyCreated(GUIObject* pObject)
{
    auto* pAnnotation = dynamic_cast<GUITextAnnotation*>(pObject);
    Assert(pAnnotation != nullptr, "CopyFromMostRecentlyCreated", __LINE__, L"Not a text annotation");
    if (pAnnotation != nullptr)
        SetSGUITextAnnotationDlgOptions(pAnnotation->GetSGUITextAnnotationDlgOptions());
}

// ---- Arrowheads

std::vector<GUIArrowhead*> GUITextAnnotation::Arrowheads(const char* pFunction)
{
    // The result is a snapshot of plain pointers that this vector does not own, so it must not be
    // used after an arrowhead is deleted. A subordinate of another type is left out, which would
    // shift later positions against the indexes DeleteArrowhead takes.
    std::vector<GUIArrowhead*> vArrowheads;
    for (GStdObject* pObject : GetSubordinateObjects(kStdObjectTypeNone))
    {
        auto* pArrowhead = dynamic_cast<GUIArrowhead*>(pObject);
        Assert(pArrowhead != nullptr, pFunction, __LINE__, L"Not an arrowhead");
        if (pArrowhead != nullptr)
            vArrowheads.push_back(pArrowhead);
    }
    return vArrowheads;
}

// Counts every subordinate without checking its type, unlike Arrowheads, which filters.
unsigned long GUITextAnnotation::GetNumArrowheads()
{
    return static_cast<unsigned long>(GetSubordinateObjects(kStdObjectTypeNone).size());
}

// At most one of the two loops runs. Going from 1 to 3 creates indexes 1 and 2; going from 3 to 1
// deletes index 2, then index 1, so the oldest positions survive. The first failed creation ends
// the call, leaving fewer arrowheads than asked for.
void GUITextAnnotation::SetNumArrowheads(unsigned long nCount)
{
    unsigned long nHave = GetNumArrowheads();
    for (; nHave < nCount; ++nHave)
    {
        if (CreateNewArrowhead(nHave) == 0)
            return;
    }
    for (; nHave > nCount; --nHave)
        DeleteArrowhead(nHave - 1);
}

// Returns the new arrowhead's ID, or 0 when none was made. SetNumArrowheads relies on that 0 to
// stop.
uint64_t GUITextAnnotation::CreateNewArrowhead(unsigned long nIndex)
{
    GPage* pPage = GApplicationServices::Get().GetCurrentPage();
    Assert(pPage != nullptr, "CreateNewArrowhead", __LINE__, L"No current page");
    if (pPage == nullptr)
        return 0;
    // A call-out whose annotated object went with a damaged document has nothing to point into.
    if (GetSubordinateToPtr() == nullptr)
    {
        GUtils::Trace(L"*** A call-out that annotates nothing gets no arrowhead", __FILE__, __func__,
                      __LINE__);
        return 0;
    }
    GStdObject* pCreated = GDocument::FactoryCreate(kStdObjectTypePageArrowhead, pPage);
    auto* pArrowhead = dynamic_cast<GUIArrowhead*>(pCreated);
    Assert(pArrowhead != nullptr, "CreateNewArrowhead", __LINE__, L"The factory made no arrowhead");
    if (pArrowhead == nullptr)
    {
        // Covers both a factory that returned nothing, since deleting null does nothing, and one
        // that returned an object of another type, which nobody else owns yet.
        delete pCreated;
        return 0;
    }
    pPage->InsertObject(pArrowhead, 0, false);
    AddArrowheadObjectWithOffset(pArrowhead, nIndex);
    Refresh();
    return pArrowhead->GetID();
}

// The order matters: the anchor is computed from the centre of the arrowhead's bounds, so the spot
// must be set first. Setting the spot may also choose the right Y axis, which the anchor has to
// agree with.
void GUITextAnnotation::AddArrowheadObjectWithOffset(GUIArrowhead* pArrowhead, unsigned long nIndex)
{
    SetNextSpotForArrowhead(pArrowhead, nIndex);
    AddSubordinateObject(pArrowhead);
    GUIObject* pAnnotated = GetSubordinateToPtr();
    Assert(pAnnotated != nullptr, "AddArrowheadObjectWithOffset", __LINE__, L"Annotates no page object");
    if (pAnnotated != nullptr)
        pAnnotated->XSetArrowheadAnchorFromLogicalPoint(pArrowhead, pArrowhead->GetXBounds().Center());
}

// An index past the end deletes the last arrowhead: index 5 with two present removes the second.
// The result is true even when there was nothing to delete.
bool GUITextAnnotation::DeleteArrowhead(unsigned long nIndex)
{
    const std::vector<uint64_t> vIDs = GetSubordinateObjectIDs(kStdObjectTypeNone);
    if (!vIDs.empty())
    {
        uint64_t nID = nIndex < vIDs.size() ? vIDs[nIndex] : vIDs.back();
        // The deletion goes through the application's delete message rather than a direct delete.
        // The message carries the address of a local variable, valid only until this block ends.
        GMessenger::AppMessage(GMsg::kEditDeleteObject, &nID);
        Refresh();
    }
    return true;
}

void GUITextAnnotation::RightYAxisRemoved()
{
    // The sides are copied out before anything is deleted, because the pointers do not outlive
    // their arrowheads.
    std::vector<bool> vOnRight;
    for (GUIArrowhead* pArrowhead : Arrowheads("RightYAxisRemoved"))
        vOnRight.push_back(pArrowhead->m_bRightYAxis);
    // The index moves on only past an arrowhead that stays, since a deletion shifts the later ones
    // down. With right, left, right: index 0 is deleted, the left one is now at 0 and moves j to
    // 1, then index 1 is deleted.
    unsigned long j = 0;
    for (bool bOnRight : vOnRight)
    {
        if (bOnRight)
            DeleteArrowhead(j);
        else
            ++j;
    }
}

// Chooses a page point, pulls it into the annotated object's legal rectangle and centres the
// arrowhead on it. It may also set the arrowhead's Y axis side, but leaves the anchor to the
// caller.
void GUITextAnnotation::SetNextSpotForArrowhead(GUIArrowhead* pArrowhead, unsigned long nIndex)
{
    GUIObject* pAnnotated = GetSubordinateToPtr();
    Assert(pArrowhead != nullptr && pAnnotated != nullptr, "SetNextSpotForArrowhead", __LINE__,
           L"No arrowhead or no annotated object");
    if (pArrowhead == nullptr || pAnnotated == nullptr)
        return;
    const GRealRect box = GetXBounds();
    // The default spot. Index 0 lies 0.5 right of the box, level with its bottom; index 2 lies 1.0
    // right and 0.5 below.
    SRealPoint spot{box.right + kfArrowheadRight + kfArrowheadStep * nIndex,
                    box.bottom + kfArrowheadStep * nIndex};

    // During a time-based collection the arrowhead points at the latest reading.
    auto* pGraph = dynamic_cast<GUIGraph2D*>(pAnnotated);
    ZIDIBrain* pRUD = GApplicationServices::Get().GetAcquisitionManager();
    const GCollectionRecord* pRecord = pRUD != nullptr ? pRUD->GetCollectionRecord(false) : nullptr;
    if (pGraph != nullptr && pRUD != nullptr && pRecord != nullptr && pRUD->m_bCollecting &&
        pRecord->m_eUserCollectMode == kUserCollectModeTimeBased)
    {
        GDataSet* pLatest = ZIDIBrain::GetLatestDataSetPtr();
        Assert(pLatest != nullptr, "SetNextSpotForArrowhead", __LINE__, L"No latest data set");
        GColumn* pBase = pLatest != nullptr ? pLatest->GetColumn(pGraph->GetBaseColumnID()) : nullptr;
        if (pBase != nullptr)
        {
            // The first suitable sensor column wins. If none qualifies, the default spot beside
            // the box stands.
            for (uint64_t nID : pLatest->GetColumnIDs(true))
            {
                GColumn* pColumn = pLatest->GetColumn(nID);
                Assert(pColumn != nullptr, "SetNextSpotForArrowhead", __LINE__, L"A column that is gone");
                if (pColumn == nullptr || nID == pBase->GetID() || !pColumn->m_bSensorColumn)
                    continue;
                // A live value that is not finite has no place on the graph, so the search goes on
                // to the next column.
                if (!std::isfinite(pBase->m_fLiveValue) || !std::isfinite(pColumn->m_fLiveValue))
                    continue;
                const bool bRight = pGraph->IsRightYAxisTraceID(nID);
                spot = pGraph->XConvertObjectToPagePoint(pGraph->XConvertDataToLogicalPoint(
                    SRealPoint{pBase->m_fLiveValue, pColumn->m_fLiveValue}, bRight));
                // Remembers the axis the point was converted with, so that the anchor is later
                // read on the same one.
                pArrowhead->m_bRightYAxis = bRight;
                break;
            }
        }
    }

    GRealRect legal = pAnnotated->XGetLegalRectForArrowheads();
    // Puts the edges in order first, so that the insets below move inwards.
    legal.Normalize();
    // Capping the inset at half the size keeps a tiny rectangle from turning inside out: a width
    // of 4 uses 0.01, while a width of 0.01 uses 0.005 and shrinks to its centre line.
    const double fInsetX = std::min(kfArrowheadEdgeInset, legal.Width() / 2);
    const double fInsetY = std::min(kfArrowheadEdgeInset, legal.Height() / 2);
    const GRealRect inner(legal.left + fInsetX, legal.top + fInsetY, legal.right - fInsetX,
                          legal.bottom - fInsetY);
    if (!inner.IsInside(spot))
        spot = inner.FitPointInsideRect(spot);
    // Keeps the arrowhead's size and moves its centre to the spot. The centre is the point that
    // the anchor and the connecting line are taken from.
    const GRealRect b = pArrowhead->GetXBounds();
    pArrowhead->SetXBounds(GRealRect(spot.x - b.Width() / 2, spot.y - b.Height() / 2, spot.x + b.Width() / 2,
                                     spot.y + b.Height() / 2));
}

// Picks where the connecting line leaves the box, which is the middle of one of its four edges. A
// point straight beside, above or below the box gets the facing edge; one off a corner or inside
// the box gets the nearest edge middle.
SRealPoint GUITextAnnotation::GetStartOfLine(const SRealPoint& p)
{
    const GRealRect b = GetXBounds();
    const double mx = (b.left + b.right) / 2;
    const double my = (b.top + b.bottom) / 2;
    const SRealPoint left{b.left, my};
    const SRealPoint top{mx, b.top};
    const SRealPoint right{b.right, my};
    const SRealPoint bottom{mx, b.bottom};
    const bool bWithinHeight = b.top <= p.y && p.y <= b.bottom;
    const bool bWithinWidth = b.left <= p.x && p.x <= b.right;
    if (p.x <= b.left && bWithinHeight)
        return left;
    if (p.y <= b.top && bWithinWidth)
        return top;
    if (p.x >= b.right && bWithinHeight)
        return right;
    if (p.y >= b.bottom && bWithinWidth)
        return bottom;
    // The nearest edge middle; on equal distances left, then top, right, bottom.
    SRealPoint best = left;
    // Squared distances rank the same as real ones, so no root is needed. For a box from (2, 1) to
    // (6, 3) and a point at (8, 5), left gives 45, top 32, right 13 and bottom 20, so the line
    // starts at (6, 2).
    double fBest = Square(p.x - left.x) + Square(p.y - left.y);
    for (const SRealPoint& candidate : {top, right, bottom})
    {
        const double f = Square(p.x - candidate.x) + Square(p.y - candidate.y);
        if (f < fBest)
        {
            fBest = f;
            best = candidate;
        }
    }
    return best;
}

// ---- Messages and editing

int64_t GUITextAnnotation::Message(GMsg::EMessage eMessage, void* pData)
{
    switch (eMessage)
    {
    // These messages stop here instead of reaching the base class. The call-out redraws and passes
    // the same message and data on to its own listeners.
    case GMsg::kGraphLayoutChanged:
    case GMsg::kAxisRangeChanged:
    case GMsg::kUserMovedOrResized:
    case GMsg::kOptionsChanged:
        Refresh();
        Broadcast(eMessage, pData);
        return 0;
    // The data pointer must be a wide output stream; a null one is ignored by the writer.
    case GMsg::kWriteYourself:
        WriteToVODEStream(static_cast<std::wostream*>(pData));
        return 0;
    default:
        return GUIText::Message(eMessage, pData);
    }
}

bool GUITextAnnotation::IsEnabledForMessage(GMsg::EMessage eMessage)
{
    // Outside editing, copy is refused here before the base class is asked.
    if (eMessage == GMsg::kEditCopy && !IsEditActive())
        return false;
    return GUIText::IsEnabledForMessage(eMessage);
}

bool GUITextAnnotation::ActivateLocalEdit(cppstring sInitialText)
{
    // The drawn call-out is hidden while the editor stands in its place. DeactivateLocalEdit makes
    // it visible again, so the two must stay paired.
    SetVisible(false);
    return GUIText::ActivateLocalEdit(sInitialText);
}

void GUITextAnnotation::DeactivateLocalEdit(bool bKeep)
{
    SetVisible(true);
    GUIText::DeactivateLocalEdit(bKeep);
}

cppstring GUITextAnnotation::GetContextualMenuString()
{
    return QBXResourceStrings::StringValueForKey(L"IDSX_RMB_TEXT_ANNOTATION");
}

void GUITextAnnotation::DebugTrace()
{
    // Calls the trace of GUIObject directly, passing over the one in GUIText.
    GUIObject::DebugTrace();
    const GFontSpec& font = m_fontSpec;
    const cppstring sLine = L"    TextAnnotation: " + m_styledText.m_sText + L"\n" + L"    Font name: " +
                            font.m_sFontName + L" size " + GTextUtils::LongToCPPString(font.m_nFontSize) +
                            L" Text Color " + GFileIO::ConvertSColorToString(font.m_Color) + L"\n" +
                            L"    Bold " + (font.m_Styles.m_bBold ? L"1" : L"0") + L" Italic " +
                            (font.m_Styles.m_bItalic ? L"1" : L"0") + L" Under " +
                            (font.m_Styles.m_bUnderline ? L"1" : L"0") + L"\n" + L"    VisibleFlag: " + L"\n";
    GUtils::Trace(sLine, nullptr, nullptr, -1);
}

// ---- Size and drawing

void GUITextAnnotation::ResizeElementAreas(GXDrawingContext* pContext)
{
    // Measuring must use the same enlarged fonts as drawing. The reset at the end pairs with this
    // call, so an early return in between would leave the fonts enlarged.
    SetFontSizeForDrawing();
    GPage* pPage = GApplicationServices::Get().GetCurrentPage();
    // During editing, without styled runs, or without a context or page to measure against, the
    // box keeps its bounds and just its inner areas are laid out.
    if (!IsEditActive() && !m_styledText.m_StyleRuns.empty() && pContext != nullptr && pPage != nullptr)
    {
        GRealRect page = pPage->GetXBounds();
        // Moves the page rectangle to the origin, so that its right and bottom are the page's
        // width and height.
        page.Offset(-page.left, -page.top);
        GRealRect b = GetXBounds();
        const double m = kfTextMargin.OSConvertFrom1_72ToSystemLogical(kfTextMargin.m_fValue);
        // Works on a copy, so that scaling for printing leaves the stored text untouched.
        GStyledText measured = m_styledText;
        if (pContext->m_nPrinting != 0)
            OSScaleFontsForPrinting(&measured);
        GFontSpec font;
        GXStTextPen pen(pContext, &font);
        // The text may run as far as the page's right edge, less a margin on both sides. With a
        // page 10 wide, the box at 2 and a margin of 0.1, that is 7.8. The zero height is just a
        // placeholder, as the height comes from the result.
        const SRealPoint extent =
            pen.OSGetStyledTextInRectExtent(&measured, GRealRect(0, 0, page.right - b.left - 2 * m, 0));
        const auto [fMinWidth, fMinHeight] = GetMinimumSize();
        b.right = std::max(b.left + 2 * m + extent.x, b.left + fMinWidth);
        b.bottom = std::max(b.top + 2 * m + extent.y, b.top + fMinHeight);
        // A box past the edge is shifted back before it is cut. On a page 10 wide, 8 to 11 becomes
        // 7 to 10, while 2 to 14 shifts to -2 to 10 and is then cut to 0 to 10. The bottom edge
        // works the same way.
        if (b.right > page.right)
        {
            b.Offset(page.right - b.right, 0);
            b.left = std::max(b.left, 0.0);
        }
        if (b.bottom > page.bottom)
        {
            b.Offset(0, page.bottom - b.bottom);
            b.top = std::max(b.top, 0.0);
        }
        // The new bounds must be in place before the base class lays out the areas inside them.
        SetXBounds(b);
        // The connecting lines are drawn in the annotated object's coordinates, so that object
        // needs redrawing when the box changes.
        if (GUIObject* pAnnotated = GetSubordinateToPtr())
            pAnnotated->XDelayedInvalidate();
    }
    GUIText::ResizeElementAreas(pContext);
    ResetFontSizeAfterDrawing();
}

// Takes the new position from the base class but restores the size of oldBounds, so scaling moves
// a call-out without stretching it. If the base leaves it at (4, 4) and the old size was 3 by 1,
// it ends at (7, 5). The absolute values allow for old bounds with swapped edges.
void GUITextAnnotation::ResizeInternalObjects(const GRealRect& oldBounds, const GRealRect& newBounds)
{
    GUIText::ResizeInternalObjects(oldBounds, newBounds);
    const GRealRect placed = GetXBounds();
    SetXBounds(GRealRect(placed.left, placed.top, placed.left + std::fabs(oldBounds.Width()),
                         placed.top + std::fabs(oldBounds.Height())));
}

void GUITextAnnotation::XDrawSelf(GXDrawingContext* pContext)
{
    GUIText::XDrawSelf(pContext);
    if (!m_bShowEdge)
        return;
    // Thickness is stored in 72nds of a page unit, so 1 becomes about 0.0139. Dividing by 72.0
    // keeps the fraction.
    GXStPen pen(pContext, m_edgeColor, m_edgeThickness / 72.0, kTickStyleSolid,
                GXColor::GetStandardColor(EColor(46)), kFillStyleOutline);
    pen.OSRectangle(GetXInteriorBounds());
}

// Draws a line from each visible arrowhead's centre to the box. The lines share the edge's colour
// and thickness but do not depend on m_bShowEdge, so a call-out without an edge still has them.
void GUITextAnnotation::XDrawSubordinateData(GXDrawingContext* pContext)
{
    GXStPen pen(pContext, m_edgeColor, m_edgeThickness / 72.0, kTickStyleSolid,
                GXColor::GetStandardColor(EColor(46)), kFillStyleOutline);
    for (GStdObject* pObject : GetSubordinateObjects(kStdObjectTypeNone))
    {
        auto* pArrowhead = dynamic_cast<GUIArrowhead*>(pObject);
        if (pArrowhead == nullptr || !pArrowhead->IsVisible())
            continue;
        const SRealPoint c = pArrowhead->GetXBounds().Center();
        GUIObject* pAnnotated = GetSubordinateToPtr();
        if (pAnnotated == nullptr)
            return;
        // On a graph, the test point is where the anchor's data value falls under the present
        // axes, not where the arrowhead was last placed. On other objects the arrowhead's centre
        // serves.
        SRealPoint t = c;
        if (auto* pGraph = dynamic_cast<GUIGraph2D*>(pAnnotated))
            t = pGraph->XConvertObjectToPagePoint(
                pGraph->XConvertDataToLogicalPoint(pArrowhead->m_anchor, pArrowhead->m_bRightYAxis));
        // No line is drawn when the anchor has left the legal rectangle, for instance after an
        // axis range change, or when the arrowhead lies under the box itself.
        if (!pAnnotated->XGetLegalRectForArrowheads().IsInside(t) || GetXBounds().IsInside(c))
            continue;
        const SRealPoint s = GetStartOfLine(c);
        pen.OSMoveTo(pAnnotated->XConvertPageToObjectPoint(c));
        pen.OSLineTo(pAnnotated->XConvertPageToObjectPoint(s));
    }
}

// ---- Document

void GUITextAnnotation::WriteToVODEStream(std::wostream* pOut)
{
    // Without a stream, or with the write flag off, not even the enclosing tags are written.
    if (pOut == nullptr || !m_bWriteFlag)
        return;
    const cppstring sSpace = QBXResourceStrings::StringValueForKey(L"IDSX_SPACE");
    GFileIO::WriteStartTag(pOut, kTagPageTextAnnotation, true);
    // The base class's elements are nested inside this call-out's tag, ahead of its own.
    GUIText::WriteToVODEStream(pOut);
    GFileIO::WriteValueElement(pOut, kTagEdgeThickness,
                               GTextUtils::LongToCPPString(m_edgeThickness) + sSpace);
    GFileIO::WriteValueElement(pOut, kTagTextAnnotShowEdge, cppstring(m_bShowEdge ? L"1" : L"0") + sSpace);
    GFileIO::WriteValueElement(pOut, kTagEdgeColor, GFileIO::ConvertSColorToString(m_edgeColor));
    // Written as 1 whatever the member holds. ProcessTag discards the value and keeps the flag
    // false.
    GFileIO::WriteValueElement(pOut, kTagTextMakeAllTextVisible, cppstring(L"1"));
    GFileIO::WriteEndTag(pOut, kTagPageTextAnnotation, true);
}

bool GUITextAnnotation::ProcessTag(GFileIO& reader, ETagType eTag)
{
    // The hold lasts until the function returns, so it also covers tags handled by the base class.
    StBroadcastHold hold(this);
    switch (eTag)
    {
    // The stored visibility is read and dropped, so a document cannot bring a call-out back
    // hidden; editing is what switches visibility here.
    case kTagVisible:
        reader.GetTagContent(eTag);
        return true;
    case kTagEdgeThickness:
        m_edgeThickness = static_cast<int32_t>(GTextUtils::CPPStringToLong(reader.GetTagContent(eTag)));
        return true;
    case kTagTextAnnotShowEdge:
        m_bShowEdge = GTextUtils::CPPStringToLong(reader.GetTagContent(eTag)) == 1;
        return true;
    case kTagEdgeColor:
    {
        m_edgeColor = GFileIO::ConvertStringToSColor(reader.GetTagContent(eTag));
        // Before the black arrows, call-outs were drawn in the background colour: they read as black and
        // edgeless.
        if (GUIArrowhead::IsDocumentBeforeBlackArrows())
        {
            // The comparison uses the graph's own background when the annotated object is a graph
            // that is already linked, and a standard colour otherwise.
            auto* pGraph = dynamic_cast<GUIGraph2D*>(GetSubordinateToPtr());
            const SColor reference =
                pGraph != nullptr ? pGraph->m_backgroundColor : GXColor::GetStandardColor(EColor(41));
            if (m_edgeColor.red == reference.red && m_edgeColor.green == reference.green &&
                m_edgeColor.blue == reference.blue)
            {
                m_edgeColor = GXColor::GetStandardColor(EColor(46));
                // This holds because WriteToVODEStream puts the show-edge element before the edge
                // colour. If the order were reversed, the later show-edge value would overwrite
                // it.
                m_bShowEdge = false;
            }
        }
        return true;
    }
    case kTagTextMakeAllTextVisible:
        reader.GetTagContent(eTag);
        m_bMakeAllTextVisible = false;
        return true;
    default:
        return GUIText::ProcessTag(reader, eTag);
    }
}
