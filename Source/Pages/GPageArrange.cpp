/*
 * Lays out a page's objects automatically. A user request only raises a pending flag; the layout
 * pass then sorts the children into pictures, graphs, tables, texts with meters, and thermometers,
 * and cuts the page into regions for them. Pictures are packed and scaled first, because the space
 * they take decides where the other regions begin. Each placing method then divides its region
 * into cells through shared helpers that line up or stack equal shares. Linked thermometers and
 * the peak summaries get no region and are handled after the graphs have been repositioned.
 */
#include "Base/QBXResourceStrings.h"
#include "GraphHelpers/GUIHelperData.h"
#include "Graphs/GUIGraph2D.h"
#include "Objects/GApplicationServices.h"
#include "Objects/GDocument.h"
#include "Objects/GMsg.h"
#include "Pages/GPage.h"
#include "Pages/GUIObject.h"
#include "Pages/GXPaddingValue.h"
#include "TablesMeters/GUIMeter.h"
#include "TablesMeters/GUITable.h"
#include "Video/GUIQuickTime.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr double kfTableExtraWidth = 0.08;
constexpr double kfTableMinimum = 0.4;
constexpr double kfNarrowTableColumns = 0.1;
constexpr double kfWideTable = 3.0;
constexpr std::size_t kTableColumnsMeasured = 3;
// The test is strictly greater, so the wide-table and tall-meter rules start with the fourth
// meter.
constexpr std::size_t kManyMeters = 3;
// Largest share of the page width the left column may take when there are graphs; without graphs
// the cap is the whole width.
constexpr double kfLeftCapWithGraphs = 0.4;
constexpr double kfRegionGap = 0.02;
constexpr double kfGelGap = 0.1;
// Creator applications whose invisible objects stay where they are.
constexpr int32_t kCreatorKeepsInvisibleA = 3;
constexpr int32_t kCreatorKeepsInvisibleB = 4;

double Area(const GRealRect& r)
{
    return r.Width() * r.Height();
}

// Keeps the object's size and changes only its top left corner.
void MoveTo(GUIObject* pObject, double fLeft, double fTop)
{
    const GRealRect b = pObject->GetXBounds();
    pObject->Reposition(GRealRect(fLeft, fTop, fLeft + b.Width(), fTop + b.Height()), true);
}

// Takes the cell by value, so the caller's rectangle is not shrunk.
GRealRect Inset(GRealRect cell, double fMargin)
{
    cell.IndentByMargin(fMargin);
    return cell;
}

// The rectangle with its axes swapped: a row of it is a column of the original.
GRealRect Transposed(const GRealRect& r)
{
    return GRealRect(r.top, r.left, r.bottom, r.right);
}

// Cell i of n side by side across the region; with bHalves, 4, 6 and 8 objects take two rows of n/2.
GRealRect RowCell(std::size_t nCount, std::size_t nIndex, const GRealRect& region, bool bHalves)
{
    // With 6 objects each row has 3 cells, so index 4 lands in the second row, second cell. Other
    // counts, odd ones included, stay in a single row.
    if (bHalves && (nCount == 4 || nCount == 6 || nCount == 8))
    {
        const std::size_t nHalf = nCount / 2;
        const double fWidth = region.Width() / static_cast<double>(nHalf);
        const double fMiddle = region.top + region.Height() / 2;
        const bool bFirstRow = nIndex < nHalf;
        const double fLeft = region.left + static_cast<double>(bFirstRow ? nIndex : nIndex - nHalf) * fWidth;
        return GRealRect(fLeft, bFirstRow ? region.top : fMiddle, fLeft + fWidth,
                         bFirstRow ? fMiddle : region.bottom);
    }
    const double fWidth = region.Width() / static_cast<double>(nCount);
    const double fLeft = region.left + static_cast<double>(nIndex) * fWidth;
    return GRealRect(fLeft, region.top, fLeft + fWidth, region.bottom);
}

// How many free thermometers stand in one column; a page lower than one of them still holds one.
std::size_t ThermometersPerColumn(GUIObject* pFirst, double fPageHeight, std::size_t nCount)
{
    // The quotient is cut down to whole thermometers: a page 5 high with a minimum height of 2
    // gives 2 per column. Without a positive minimum height they all share one column. The result
    // is at least 1, so callers can divide by it.
    const double fMinHeight = pFirst->GetMinimumSize().second;
    std::size_t k = fMinHeight > 0 ? static_cast<std::size_t>(fPageHeight / fMinHeight) : nCount;
    return std::max<std::size_t>(k, 1);
}
} // namespace

// Moves nothing itself. The undo record is taken before any state changes, and the flag is set
// before Refresh so that whatever the refresh reaches already sees the request. DoAutoArrange
// clears the flag. Without a document only the dirty mark is skipped.
void GPage::UserAutoArrange()
{
    GPage::RecordPageUndo(L"IDSX_AUTOARRANGE", false);
    if (GApplicationServices& services = GApplicationServices::Get(); services.GetDocument() != nullptr)
        services.GetDocument()->SetDirty(true);
    m_bArrangePending = true;
    Refresh();
}

// Works in a fixed order: group the children, measure the tables, pack the pictures, settle r (the
// left column's share of the page width), cut the regions, then place each group. Later steps read
// r and PA as earlier ones left them, so the steps cannot be swapped freely.
void GPage::DoAutoArrange()
{
    const std::vector<uint64_t> vChildren = GetChildIDVector();
    if (vChildren.empty())
        return;
    GApplicationServices& services = GApplicationServices::Get();
    // The -1 used without a document matches neither creator constant, so invisible objects are
    // then arranged like visible ones.
    const int32_t nCreator = services.GetDocument() != nullptr ? services.GetDocument()->m_nCreatorApp : -1;
    const std::vector<uint64_t> vCartesian = GetObjectIDsOfType(kStdObjectTypePageGraphCartesian);

    std::vector<GUIObject*> vPictures, vGraphs, vTables, vTexts, vLinkedTherms, vFreeTherms;
    for (uint64_t nID : vChildren)
    {
        auto* pObject = dynamic_cast<GUIObject*>(GetChildPtrByID(nID));
        GPage::AssertPage(pObject != nullptr, __func__, __LINE__, L"A page child that is not a page object");
        if (pObject == nullptr)
            continue;
        pObject->ResizeElementAreas(&m_DrawingContext);
        if (pObject->IsSubordinate() || !pObject->IsAutoarrangeable())
            continue;
        if (pObject->m_eStdType == kStdObjectTypePageThermometer)
        {
            // A thermometer linked to at least one Cartesian graph on the page goes without a
            // region of its own and is resized through its links at the end. The others share a
            // strip cut out for them below.
            const std::vector<uint64_t> vLinks = pObject->GetYLinkIDs();
            const bool bLinked =
                std::any_of(vLinks.begin(), vLinks.end(),
                            [&vCartesian](uint64_t n) {
                                return std::find(vCartesian.begin(), vCartesian.end(), n) != vCartesian.end();
                            });
            (bLinked ? vLinkedTherms : vFreeTherms).push_back(pObject);
        }
        else if (pObject->ConstraintAspectByDefault())
            vPictures.push_back(pObject);
        else if (pObject->IsVisible() ||
                 (nCreator != kCreatorKeepsInvisibleA && nCreator != kCreatorKeepsInvisibleB))
        {
            // Everything that is not a graph or a table falls into vTexts, digital meters
            // included, which is why the meters are counted from that group later.
            switch (pObject->m_eStdType)
            {
            case kStdObjectTypePageGraphCartesian:
            case kStdObjectTypePageGraphHistogram:
            case kStdObjectTypePageGraphFFT:
                vGraphs.push_back(pObject);
                break;
            case kStdObjectTypePageTable:
                vTables.push_back(pObject);
                break;
            default:
                vTexts.push_back(pObject);
                break;
            }
        }
    }
    // Cells are given out by position in these vectors, so sorting by ID makes the layout
    // independent of the order in which the children were listed.
    for (std::vector<GUIObject*>* pGroup :
         {&vPictures, &vGraphs, &vTables, &vTexts, &vLinkedTherms, &vFreeTherms})
        SortByID(pGroup);

    const std::size_t nMeters = static_cast<std::size_t>(
        std::count_if(vTexts.begin(), vTexts.end(),
                      [](GUIObject* p) { return p->m_eStdType == kStdObjectTypePageDigitalMeter; }));
    const bool bManyMeters = nMeters > kManyMeters;

    // Comes before the measuring loop, since that loop reads and sets the tables' widths.
    AllTablesToRestoredSize(false);

    const GRealRect P = GetXBounds();
    const double W = P.Width();
    const double H = P.Height();

    double fTableTotal = 0;
    for (GUIObject* pObject : vTables)
    {
        auto* pTable = dynamic_cast<GUITable*>(pObject);
        GPage::AssertPage(pTable != nullptr, __func__, __LINE__, L"A table entry that is not a table");
        if (pTable == nullptr)
            continue;
        const std::vector<uint64_t> vColumns = pTable->GetColumnIDVector();
        double c = 0;
        // Only the first three columns count, so a table with many columns does not claim the
        // whole page. Widths 0.5, 0.6, 0.7 and 0.9 give 1.8, then 1.88 with the extra width, or
        // 3.0 when there are many meters.
        for (std::size_t i = 0; i < vColumns.size() && i < kTableColumnsMeasured; ++i)
            c += pTable->GetColumnWidth(vColumns[i]);
        if (c < kfNarrowTableColumns)
            c = kfTableMinimum;
        c += kfTableExtraWidth;
        if (bManyMeters)
            c = std::max(c, kfWideTable);
        GRealRect b = pTable->GetXBounds();
        b.right = b.left + c + pTable->GetRowNumberWidth() + GUITable::kVerticalScrollBarWidth +
                  pTable->GetResizeHandleWidth();
        pTable->SetXBounds(b);
        // The width is read back from the table rather than taken from b, so the total reflects
        // the bounds the table actually reports.
        fTableTotal += pTable->GetXBounds().Width();
    }

    // Tables totalling 3 on a page 10 wide give r = 0.3; a total of 6 is held to 0.4 if there are
    // graphs and stays 0.6 if not. A page without width gives 0.
    const double fCap = vGraphs.empty() ? 1.0 : kfLeftCapWithGraphs;
    double r = W > 0 ? std::min(fTableTotal / W, fCap) : 0;
    if (r <= 0)
        r = 0;

    // True only for a single picture that is a video object of the gel analysis kind. A second
    // picture of any kind turns the special treatment off.
    bool bGel = false;
    if (vPictures.size() == 1 && vPictures.front()->m_eStdType == kStdObjectTypePageQTPicture)
    {
        const auto* pPicture = dynamic_cast<const GUIQuickTime*>(vPictures.front());
        bGel = pPicture != nullptr && pPicture->m_nVideoAnalysisKind == GUIQuickTime::kVideoAnalysisGel;
    }

    GRealRect PA(0, 0, 0, 0);
    if (!vPictures.empty())
    {
        // This already moves the pictures; PA is the rectangle they occupy, starting at the page's
        // top left corner. A gel photo keeps that size here and does not change r.
        PA = PackObjects(vPictures, P);
        if (!bGel && W > 0)
        {
            // q is the share of the page width the packed pictures need. With a cap of 0.4: r =
            // 0.3 and q = 0.2 leaves both alone; r = 0.1 and q = 0.35 widens the column to 0.35; q
            // = 0.6 scales the pictures down and sets r to 0.4.
            const double q = PA.Width() / W;
            const GRealRect atCorner(P.left, P.top, P.left + PA.Width(), P.top + PA.Height());
            GRealRect target = P;
            auto intoCap = [&]
            {
                target.right = P.left + fCap * W;
                target = ProportionalScale(PA, target);
                r = fCap;
            };
            if (r > 0)
            {
                if (r >= q)
                    target = PA;
                else if (q <= fCap)
                {
                    r = q;
                    target = atCorner;
                }
                else
                    intoCap();
            }
            else if (q < fCap)
            {
                r = q;
                target = atCorner;
            }
            else
                intoCap();
            // PA must follow the fitted rectangle, because the regions below are cut from its
            // right and bottom edges.
            FitObjectsToRect(target, vPictures);
            PA = target;
        }
    }

    // Reached with r still 0 when neither tables nor scaled pictures set it; the combined width of
    // the texts then decides, under the same cap.
    if (r == 0 && W > 0)
    {
        double fTexts = 0;
        for (GUIObject* pObject : vTexts)
            fTexts += pObject->GetXBounds().Width();
        r = std::min(fTexts / W, fCap);
    }

    const bool bG = !vGraphs.empty();
    const bool bT = !vTables.empty();
    const bool bM = !vTexts.empty();
    const bool bPA = !PA.IsEmpty();
    GRealRect G(0, 0, 0, 0), T(0, 0, 0, 0), M(0, 0, 0, 0), U(0, 0, 0, 0);
    // Captures r by reference, so it must be called after the last change to r; the case of graphs
    // with texts alters r just before calling it.
    auto graphsRight = [&]
    {
        G = P;
        G.left = P.left + r * W;
        // A gel photo keeps its size rather than the left column's: the graphs stand beside it.
        if (bGel && bPA)
            G.left = std::max(G.left, PA.right + kfGelGap);
    };
    // Left column from top to bottom: pictures, tables, texts; the graphs take the right side. A
    // gel photo with texts present comes here too, not to the gel case below.
    if (bG && bT && bM)
    {
        graphsRight();
        T = P;
        if (bPA)
            T.top = PA.bottom;
        T.right = r * W;
        if (!bPA)
            T.bottom = P.bottom - 0.35 * H;
        else
        {
            // d is the height left under the pictures. On a page 9 high with pictures 3 high, d is
            // 6: the texts get the lower 3, or 4 when there are many meters.
            const double d = H - PA.Height();
            T.bottom = P.bottom - (bManyMeters ? d / 1.5 : d * 0.5);
        }
        // A table too low for its minimum height grows downwards at the expense of the texts, but
        // this growth stops at nine tenths of the page height.
        const double fTableMin = vTables.front()->GetMinimumSize().second;
        if (fTableMin > T.Height())
            T.bottom = std::min(T.top + fTableMin, P.top + 0.9 * H);
        M = T;
        M.top = T.bottom;
        M.bottom = P.bottom;
    }
    else if (bG && bT && bGel)
    {
        // Gel layout without texts: photo at top left, graphs beside it, tables across the full
        // width below. y is the lower edge of the upper band.
        const double fTableRatio =
            QBXResourceStrings::GetRealFromStringsFile(L"IDSX_GEL_ANNALYSIS_MAX_TABLE_HEIGHT_RATIO", 0.65);
        const double fPhotoHeightRatio =
            QBXResourceStrings::GetRealFromStringsFile(L"IDSX_GEL_ANNALYSIS_MAX_PHOTO_HEIGHT_RATIO", 0.67);
        const double fPhotoWidthRatio =
            QBXResourceStrings::GetRealFromStringsFile(L"IDSX_GEL_ANNALYSIS_MAX_PHOTO_WIDTH_RATIO", 0.6);
        double y = PA.bottom;
        GRealRect Q = PA;
        // On a page 10 high with ratios 0.65 and 0.67, a photo 5 high keeps its size and the band
        // ends at 6.5, while one 8 high is reduced to end at 6.7. The width limit is tested on Q
        // after the height step, so a photo already narrowed enough is not reduced twice.
        if (H * fTableRatio > PA.Height())
            y = H * fTableRatio;
        else if (PA.Height() > H * fPhotoHeightRatio || PA.Width() > W * fPhotoWidthRatio)
        {
            if (PA.Height() > H * fPhotoHeightRatio && Q.bottom > 0)
            {
                const double fBottom = H * fPhotoHeightRatio;
                Q.right = Q.right * (fBottom / Q.bottom);
                Q.bottom = fBottom;
                FitObjectsToRect(Q, vPictures);
                y = fBottom;
            }
            if (Q.Width() > W * fPhotoWidthRatio && Q.right > 0)
            {
                const double fRight = W * fPhotoWidthRatio;
                Q.bottom = Q.bottom * (fRight / Q.right);
                Q.right = fRight;
                FitObjectsToRect(Q, vPictures);
            }
        }
        T = P;
        T.top = y + kfGelGap;
        G = P;
        G.left = Q.right + kfGelGap;
        G.bottom = y;
    }
    else if (bG && bT)
    {
        graphsRight();
        T = P;
        if (bPA)
            T.top = PA.bottom;
        T.right = r * W;
        T.bottom = P.bottom;
    }
    else if (bG && bM)
    {
        // Without pictures the text column is a fixed quarter of the page, replacing the share
        // worked out from the text widths.
        if (!bPA)
            r = 0.25;
        graphsRight();
        M = P;
        if (bPA)
            M.top = PA.bottom;
        M.right = r * W;
        M.bottom = P.bottom;
    }
    else if (bG)
    {
        // Graphs without tables or texts need no left column, so they start directly at the
        // pictures' right edge and r is not used.
        G = P;
        if (bPA)
            G.left += PA.Width();
    }
    else if (bT && bM)
    {
        // Without graphs, tables and texts share the area to the right of the pictures, tables in
        // the upper half and texts in the lower.
        GRealRect R = P;
        if (bPA)
            R.left += PA.Width();
        T = R;
        T.bottom = T.top + R.Height() / 2;
        M = R;
        M.top = T.bottom;
    }
    else if (bT)
    {
        // Tables alone fill the page, or go under the pictures and take over their width; texts
        // alone are treated the same way below.
        T = P;
        if (bPA)
        {
            T.top = PA.bottom;
            T.right = P.left + PA.Width();
        }
    }
    else if (bM)
    {
        M = P;
        if (bPA)
        {
            M.top = PA.bottom;
            M.right = P.left + PA.Width();
        }
    }

    const bool bAllMeters =
        std::all_of(vTexts.begin(), vTexts.end(),
                    [](GUIObject* p) { return p->m_eStdType == kStdObjectTypePageDigitalMeter; });
    // One meter or four, with no other texts, need less height, so the tables take over the upper
    // half of M. With M from 4 to 10, M now starts at 7 and T ends at 6.98. The size test also
    // excludes an empty vTexts, for which all_of is true.
    if ((vTexts.size() == 1 || vTexts.size() == 4) && bAllMeters && bT)
    {
        M.top += M.Height() / 2;
        T.bottom = M.top - kfRegionGap;
    }

    if (!vFreeTherms.empty())
    {
        U = P;
        const std::size_t k = ThermometersPerColumn(vFreeTherms.front(), H, vFreeTherms.size());
        const double w = vFreeTherms.front()->GetDefaultSize().first;
        // Column count rounded up: 5 thermometers at 2 per column need 3 columns, so the strip is
        // 3 w wide.
        const double t = w * static_cast<double>((vFreeTherms.size() + k - 1) / k);
        // The strip is taken from the left edge of the graph region, or from the right edge of the
        // page when there are no graphs. In the latter case tables and texts both end just before
        // it.
        if (bG)
        {
            U.left = G.left;
            U.right = G.left + t;
            G.left = U.right + kfRegionGap;
        }
        else
        {
            U.left = P.right - t;
            T.right = U.left - kfRegionGap;
            M.right = U.left - kfRegionGap;
        }
    }

    m_bArrangePending = false;

    // Pictures are absent here because packing and fitting have already put them in place. Graphs
    // go first, so the summaries and linked thermometers are handled when the graphs have been
    // repositioned.
    PlaceGraphs(vGraphs, G);
    PlaceTables(vTables, T);
    PlaceTextAndMeters(vTexts, M);
    PlaceUnlinkedThermometers(vFreeTherms, U);
    PlaceGCSummaryHelpers();
    PlaceThermometers(vLinkedTherms);

    MessageToAllChildren(GMsg::kRefresh, nullptr, true);
    MessageToAllChildren(GMsg::kArrangementDone, nullptr, true);
    for (GUIObject* pObject : vPictures)
    {
        if (auto* pQuickTime = dynamic_cast<GUIQuickTime*>(pObject))
            pQuickTime->AsyncForceRelayout();
    }
}

// Places objects one by one in the given order, moving each as it goes, and returns the rectangle
// they cover. Sizes 4x3, 2x2 and 1x1 from the origin: the second goes under the first, since 4x5
// covers more than 6x3, and leaves a 2x2 hole at (2,3) that the third takes.
GRealRect GPage::PackObjects(const std::vector<GUIObject*>& vObjects, const GRealRect& origin)
{
    GRealRect R(origin.left, origin.top, origin.left, origin.top);
    std::vector<GRealRect> vHoles;
    for (GUIObject* pObject : vObjects)
    {
        const GRealRect b = pObject->GetXBounds();
        const double o = b.Width();
        const double h = b.Height();

        // Only a hole strictly larger than the object takes it.
        auto hole =
            std::find_if(vHoles.begin(), vHoles.end(),
                         [o, h](const GRealRect& candidate)
                         { return !candidate.IsEmpty() && candidate.Width() > o && candidate.Height() > h; });
        if (hole != vHoles.end())
        {
            // The hole is used up whole, even if the object fills only part of it; emptying it
            // keeps it from being found again.
            MoveTo(pObject, hole->left, hole->top);
            *hole = GRealRect(0, 0, 0, 0);
            continue;
        }

        // The first object has no earlier area to leave a gap beside, so its hole stays empty and
        // the search above skips it.
        const bool bStarted = !R.IsEmpty();
        GRealRect below = R;
        below.bottom += h;
        if (o > R.Width())
            below.right = R.left + o;
        GRealRect belowHole(0, 0, 0, 0);
        // An object wider than R leaves the gap to the right of the old area; a narrower one
        // leaves it to its own right, in the new strip. The holes for placing at the right follow
        // the same rule with the axes exchanged.
        if (bStarted)
            belowHole = o > R.Width() ? GRealRect(R.right, R.top, R.left + o, R.bottom)
                                      : GRealRect(R.left + o, R.bottom, R.right, R.bottom + h);

        GRealRect right = R;
        right.right += o;
        if (h > R.Height())
            right.bottom = R.top + h;
        GRealRect rightHole(0, 0, 0, 0);
        if (bStarted)
            rightHole = h > R.Height() ? GRealRect(R.left, R.bottom, R.right, R.top + h)
                                       : GRealRect(R.right, R.top + h, R.right + o, R.bottom);

        // The larger occupied area wins; on equal areas, below.
        if (Area(below) >= Area(right))
        {
            MoveTo(pObject, R.left, R.bottom);
            R = below;
            vHoles.push_back(belowHole);
        }
        else
        {
            MoveTo(pObject, R.right, R.top);
            R = right;
            vHoles.push_back(rightHole);
        }
    }
    return R;
}

// Never enlarges: a source that exceeds the target in neither direction keeps its size. The result
// stays at the source's top left corner, not the target's.
GRealRect GPage::ProportionalScale(const GRealRect& source, const GRealRect& target)
{
    const bool bWider = source.Width() > target.Width();
    const bool bHigher = source.Height() > target.Height();
    double fFactor = 1.0;
    if (bWider && bHigher)
        fFactor = std::max(target.Width() / source.Width(), target.Height() / source.Height());
    else if (bWider)
        fFactor = target.Width() / source.Width();
    else if (bHigher)
        fFactor = target.Height() / source.Height();
    return GRealRect(source.left, source.top, source.left + source.Width() * fFactor,
                     source.top + source.Height() * fFactor);
}

// Stacks cells by swapping the axes, cutting a row and swapping back. For cell 1 of 3 in a region
// 6 wide and 9 high, the row cell from 3 to 6 becomes the band between heights 3 and 6, before the
// margin. An index out of range returns the whole region without a margin.
GRealRect GPage::HRegionPackStackOnly(std::size_t nCount, std::size_t nIndex, const GRealRect& region)
{
    GPage::AssertPage(nIndex < nCount, __func__, __LINE__, L"A cell index not below the count");
    if (nIndex >= nCount)
        return region;
    return Inset(Transposed(RowCell(nCount, nIndex, Transposed(region), false)),
                 kfPageAutoArrangeHMargin.m_fValue);
}

// Puts cells side by side, but 4, 6 or 8 of them in two rows.
GRealRect GPage::VRegionPack(std::size_t nCount, std::size_t nIndex, const GRealRect& region)
{
    GPage::AssertPage(nIndex < nCount, __func__, __LINE__, L"A cell index not below the count");
    if (nIndex >= nCount)
        return region;
    return Inset(RowCell(nCount, nIndex, region, true), kfPageAutoArrangeVMargin.m_fValue);
}

// Stacks cells, but 4, 6 or 8 of them in two columns, the first half of the indices on the left.
// Unlike the plain stack it uses the vertical margin value.
GRealRect GPage::HRegionPack(std::size_t nCount, std::size_t nIndex, const GRealRect& region)
{
    GPage::AssertPage(nIndex < nCount, __func__, __LINE__, L"A cell index not below the count");
    if (nIndex >= nCount)
        return region;
    return Inset(Transposed(RowCell(nCount, nIndex, Transposed(region), true)),
                 kfPageAutoArrangeVMargin.m_fValue);
}

// Picks the fewest columns that give each row the readable height after margins. For 5 graphs it
// tries 1, 2, 3 and 5 columns, giving 5, 3, 2 and 1 rows; 4 is passed over because it still needs
// 2 rows.
std::size_t GPage::GraphColumns(const std::vector<GUIObject*>& vGraphs, const GRealRect& region)
{
    const std::size_t n = vGraphs.size();
    const double fMargin = kfPageAutoArrangeHMargin.m_fValue;
    double fNeeded = 0;
    for (GUIObject* pObject : vGraphs)
        if (const auto* pGraph = dynamic_cast<const GUIGraph2D*>(pObject))
            fNeeded = std::max(fNeeded, pGraph->GetReadableHeight());
    std::size_t nBest = 1;
    std::size_t nLastRows = n;
    for (std::size_t nColumns = 1; nColumns <= n; ++nColumns)
    {
        const std::size_t nRows = (n + nColumns - 1) / nColumns;
        // More columns would be narrower still, so the search ends here with the last accepted
        // count. A single column is exempt, so there is a result even in a very narrow region.
        if (nColumns > 1 && region.Width() / double(nColumns) - 2 * fMargin < kfReadableGraphWidth)
            break;
        // More columns that leave as many rows only make the graphs narrower.
        if (nColumns > 1 && nRows == nLastRows)
            continue;
        nBest = nColumns;
        nLastRows = nRows;
        if (region.Height() / double(nRows) - 2 * fMargin >= fNeeded)
            break;
    }
    return nBest;
}

void GPage::PlaceGraphs(const std::vector<GUIObject*>& vGraphs, const GRealRect& region)
{
    const std::size_t n = vGraphs.size();
    const std::size_t nColumns = n > 0 ? GraphColumns(vGraphs, region) : 1;
    // For no graphs this is 0, but the loop that divides by it does not run then.
    const std::size_t nRows = (n + nColumns - 1) / nColumns;
    const double fWidth = region.Width() / double(nColumns);
    for (std::size_t i = 0; i < n; ++i)
    {
        // A locked graph stays where it is but still counts, so its cell is left free and the
        // other graphs keep their places in the grid.
        if (vGraphs[i]->m_bLocked)
            continue;
        // One column of the region, cut as the stack is.
        GRealRect column = region;
        // Columns are filled from top to bottom: 5 graphs in 2 columns put 0 to 2 on the left and
        // 3 and 4 on the right, with cells of the same height in both.
        column.left = region.left + double(i / nRows) * fWidth;
        column.right = column.left + fWidth;
        vGraphs[i]->Reposition(nColumns == 1 ? HRegionPackStackOnly(n, i, region)
                                             : HRegionPackStackOnly(nRows, i % nRows, column),
                               true);
    }
}

void GPage::PlaceTables(const std::vector<GUIObject*>& vTables, const GRealRect& region)
{
    for (std::size_t i = 0; i < vTables.size(); ++i)
    {
        if (!vTables[i]->m_bLocked)
            vTables[i]->Reposition(VRegionPack(vTables.size(), i, region), true);
    }
}

void GPage::PlaceTextAndMeters(const std::vector<GUIObject*>& vObjects, const GRealRect& region)
{
    const std::size_t n = vObjects.size();
    if (n == 0)
        return;
    // Up to three objects form one column; from four on there are two, filled downwards, so 5
    // objects make 3 rows.
    const std::size_t nColumns = n <= 3 ? 1 : 2;
    const std::size_t nRows = (n + nColumns - 1) / nColumns;
    const double fMargin = kfPageAutoArrangeTextAndMeters.m_fValue;
    const double fRowHeight = region.Height() / static_cast<double>(nRows) - fMargin;
    const double fColumnWidth = region.Width() / static_cast<double>(nColumns) - fMargin;
    for (std::size_t i = 0; i < n; ++i)
    {
        const double fLeft = region.left + static_cast<double>(i / nRows) * fColumnWidth;
        const double fTop = region.top + static_cast<double>(i % nRows) * fRowHeight;
        GRealRect cell = Inset(GRealRect(fLeft, fTop, fLeft + fColumnWidth, fTop + fRowHeight), fMargin);
        // A meter is at most half as high as wide: a cell 4 wide and 3 high is cut to 2, keeping
        // its top edge.
        if (vObjects[i]->m_eStdType == kStdObjectTypePageDigitalMeter && cell.Height() > cell.Width() / 2)
            cell.bottom = cell.top + cell.Width() / 2;
        vObjects[i]->Reposition(cell, true);
    }
}

void GPage::PlaceUnlinkedThermometers(const std::vector<GUIObject*>& vThermometers, const GRealRect& region)
{
    const std::size_t n = vThermometers.size();
    if (n == 0)
        return;
    // Must use the same first thermometer and page height as DoAutoArrange did for the strip,
    // otherwise the columns would not match its width.
    const std::size_t k = ThermometersPerColumn(vThermometers.front(), GetXBounds().Height(), n);
    const double w = vThermometers.front()->GetDefaultSize().first;
    const std::size_t nLastColumn = (n - 1) / k;
    for (std::size_t i = 0; i < n; ++i)
    {
        const std::size_t nColumn = i / k;
        // A last column that is not full divides the height among fewer thermometers: with 5 at 2
        // per column, the fifth gets the full height of the region.
        const std::size_t m = nColumn == nLastColumn && n % k != 0 ? n % k : k;
        const double fHeight = region.Height() / static_cast<double>(m);
        const double fLeft = region.left + static_cast<double>(nColumn) * w;
        const double fTop = region.top + static_cast<double>(i % m) * fHeight;
        vThermometers[i]->Reposition(GRealRect(fLeft, fTop, fLeft + w, fTop + fHeight), true);
    }
}

void GPage::PlaceThermometers(const std::vector<GUIObject*>& vThermometers)
{
    for (GUIObject* pObject : vThermometers)
    {
        auto* pThermometer = dynamic_cast<GUIMeter*>(pObject);
        GPage::AssertPage(pThermometer != nullptr, __func__, __LINE__,
                          L"A thermometer entry that is not one");
        if (pThermometer != nullptr)
            pThermometer->ResizeLinkedObjects();
    }
}

// Follows each graph's trace columns to the first peak helper for that column, and from there to
// the first summary listing that peak's ID, whose initial bounds are set again. Columns without a
// peak helper are passed over.
void GPage::PlaceGCSummaryHelpers()
{
    const std::list<GStdObject*> vSummaries =
        GetListOfChildPtrsByType(kStdObjectTypePageHelperGCPeakIntegralSummary);
    for (GStdObject* pChild : GetListOfChildPtrsByType(kStdObjectTypePageGraphCartesian))
    {
        auto* pGraph = dynamic_cast<GUIGraph2D*>(pChild);
        GPage::AssertPage(pGraph != nullptr, __func__, __LINE__, L"A Cartesian-graph entry that is not one");
        if (pGraph == nullptr)
            continue;
        const std::vector<GStdObject*> vPeaks =
            pGraph->GetSubordinateObjects(kStdObjectTypePageHelperDataGCPeakIntegral);
        for (uint64_t nColumn : pGraph->GetTraceColumnIDs(false))
        {
            auto peak = std::find_if(vPeaks.begin(), vPeaks.end(),
                                     [nColumn](GStdObject* p)
                                     {
                                         const auto* pPeak = dynamic_cast<const GUIHelperData*>(p);
                                         return pPeak != nullptr && pPeak->m_nTraceColumnID == nColumn;
                                     });
            if (peak == vPeaks.end())
                continue;
            for (GStdObject* pSummaryObject : vSummaries)
            {
                auto* pSummary = dynamic_cast<GUIHelper*>(pSummaryObject);
                GPage::AssertPage(pSummary != nullptr, __func__, __LINE__,
                                  L"A summary entry that is not one");
                if (pSummary == nullptr)
                    continue;
                const std::vector<uint64_t> vIDs = pSummary->GetPeakIDs();
                if (std::find(vIDs.begin(), vIDs.end(), (*peak)->GetID()) != vIDs.end())
                {
                    pSummary->SetInitialBounds();
                    break;
                }
            }
        }
    }
}

// Sorts in place. For IDs 7, 3, 5 the first pass brings 3 to the front and the second exchanges 7
// and 5. The number of comparisons grows with the square of the group's size.
void GPage::SortByID(std::vector<GUIObject*>* pObjects)
{
    if (pObjects == nullptr)
        return;
    // An exchange sort, by ascending ID: the order of creation.
    std::vector<GUIObject*>& v = *pObjects;
    for (std::size_t i = 0; i < v.size(); ++i)
    {
        for (std::size_t j = i + 1; j < v.size(); ++j)
        {
            if (v[j]->GetID() < v[i]->GetID())
                std::swap(v[i], v[j]);
        }
    }
}
