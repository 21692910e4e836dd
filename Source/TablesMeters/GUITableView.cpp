/*
 * Scrolls a table, finds the column or row under a point, and switches the table between maximized
 * and restored bounds. Scrolling works on m_nStartIndex and m_nLeftColumnIndex, both counted from
 * 0, and the scroll bars are moved to match. Row counts and hit tests read m_ElementAreas and
 * m_fRowHeight, so they find nothing until a layout has filled these. Maximizing stores the bounds
 * that restoring later needs, and restoring can in turn keep the maximized bounds for the next
 * time.
 */
#include "TablesMeters/GUITable.h"

#include "Base/GUtils.h"
#include "Objects/GApplicationServices.h"
#include "Objects/GMessenger.h"
#include "Objects/GMsg.h"
#include "Pages/GPage.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr double kMaximizeMargin = 0.05;

// The pointer leads into the map itself, so use it before the map changes.
const GRealRect* AreaRect(const GXPageElement::AreaMap& areas, const wchar_t* pKey)
{
    const auto it = areas.find(pKey);
    return it != areas.end() ? &it->second.m_Rect : nullptr;
}

// A missing area counts as height 0, so a table without a horizontal scroll bar loses no rows to
// it.
double AreaHeight(const GXPageElement::AreaMap& areas, const wchar_t* pKey)
{
    const GRealRect* pRect = AreaRect(areas, pKey);
    return pRect != nullptr ? pRect->Height() : 0.0;
}

GRealRect CurrentPageBounds()
{
    GPage* pPage = GApplicationServices::Get().GetCurrentPage();
    return pPage != nullptr ? pPage->GetXBounds() : GRealRect();
}

bool IsCollecting()
{
    bool bCollecting = false;
    GMessenger::DispatchMessage(static_cast<uint64_t>(kStdObjectTypeMBLBrain), GMsg::kIsCollecting,
                                &bCollecting);
    return bCollecting;
}
} // namespace

void GUITable::SetStartIndex(uint64_t nRow)
{
    m_nStartIndex = nRow;
    m_VerticalScrollBar.OSSetScrollPosition(static_cast<unsigned long>(nRow));
    Refresh();
}

// Unlike SetStartIndex, this does not refresh; callers do so themselves.
void GUITable::ScrollToTop()
{
    m_nStartIndex = 0;
    m_VerticalScrollBar.OSSetScrollPosition(0);
}

uint64_t GUITable::GetNumDisplayedRows() const
{
    // Before the first layout there is no row height to divide by.
    if (!(m_fRowHeight > 0))
        return 0;
    const double fRows = (AreaHeight(m_ElementAreas, L"GXE_TableRowNumbers") -
                          AreaHeight(m_ElementAreas, L"GXE_TableHorizontalScrollbar")) /
                         m_fRowHeight;
    // Partly shown rows are dropped: (3.0 - 0.2) / 0.25 gives 11.2, so 11. The test keeps a
    // negative quotient from being cast to an unsigned type.
    return fRows > 0 ? static_cast<uint64_t>(fRows) : 0;
}

void GUITable::EnsureRowIsVisible(uint64_t nRowNumber)
{
    // Row numbers count from 1; a 0 (message 599 can bring one) names no row.
    if (nRowNumber == 0)
        return;
    const uint64_t nRow = nRowNumber - 1;
    const uint64_t nShown = GetNumDisplayedRows();
    if (m_nStartIndex <= nRow && nRow < m_nStartIndex + nShown)
        return;
    // The focus flag is carried over Deactivate, so scrolling to a row leaves it as it was.
    const bool bFocused = m_bFocused;
    Deactivate(true);
    m_bFocused = bFocused;
    // Rows of the first screenful go back to the top; any other row is put last in view. With 10
    // rows shown, row number 15 gives start index 5, showing indexes 5 to 14. This branch also
    // keeps nRowNumber - nShown from wrapping below zero.
    if (nRow < nShown)
    {
        ScrollToTop();
        Refresh();
    }
    else
        SetStartIndex(nRowNumber - nShown);
    Refresh();
}

void GUITable::EnsureColumnIsVisible(uint64_t nColumnID)
{
    const uint64_t i = GetColumnIndexByID(nColumnID);
    if (i == ~uint64_t(0))
        return;
    uint64_t nFirst = 0;
    uint64_t nLast = 0;
    GetVisibleIndexRange(&nFirst, &nLast);
    if (i < nFirst)
    {
        m_nLeftColumnIndex = i;
        m_HorizontalScrollBar.OSSetScrollPosition(static_cast<unsigned long>(i));
        return;
    }
    // Column widths differ, so the view moves one column at a time and the visible range is
    // measured again after each step.
    while (i > nLast)
    {
        m_nLeftColumnIndex = nFirst + 1;
        GetVisibleIndexRange(&nFirst, &nLast);
    }
    m_HorizontalScrollBar.OSSetScrollPosition(static_cast<unsigned long>(m_nLeftColumnIndex));
}

// Returns a column ID, or 0 when no column is hit; in that case *pSide is left unwritten.
uint64_t GUITable::XFindColumnUnderMouse(const SRealPoint& p, bool* pOnRightEdge,
                                         ETableColumnSide* pSide) const
{
    if (pOnRightEdge != nullptr)
        *pOnRightEdge = false;
    const GRealRect* pNames = AreaRect(m_ElementAreas, L"GXE_TableColumnNames");
    if (pNames == nullptr)
        return 0;
    const GRealRect& area = *pNames;
    const std::vector<uint64_t> vShown = GetNonHiddenColumnIDVector();
    double x = area.left;
    for (std::size_t i = m_nLeftColumnIndex; i < vShown.size(); ++i)
    {
        if (x >= area.right)
            return 0;
        const double w = GetColumnWidth(vShown[i]);
        // When the caller asks about edges, a column also owns 0.1 beyond its right border, within
        // the header's height. With two columns of width 1 starting at 0, x = 1.05 then hits the
        // first column, but without pOnRightEdge it hits the second.
        const bool bTaken = (pOnRightEdge != nullptr && p.x >= x && p.x <= x + w + 0.1 && p.y >= area.top &&
                             p.y <= area.bottom) ||
                            (p.x >= x && p.x <= x + w);
        if (!bTaken)
        {
            x += w;
            continue;
        }
        if (pOnRightEdge != nullptr)
            *pOnRightEdge = p.x >= x + w - 0.1 && p.x <= x + w + 0.1;
        if (pSide != nullptr)
            *pSide = p.x <= x + w / 2 ? kTableColumnSideLeft : kTableColumnSideRight;
        return vShown[i];
    }
    return 0;
}

// The result counts from 0, whereas EnsureRowIsVisible takes numbers from 1. It is not checked
// against the number of rows in the table. With start index 20, top 1.0 and row height 0.25, y =
// 1.6 gives 22.
uint64_t GUITable::XFindIndexUnderMouse(const SRealPoint& p) const
{
    const GRealRect* pRows = AreaRect(m_ElementAreas, L"GXE_TableRowNumbers");
    if (pRows == nullptr || p.y < pRows->top || p.y > pRows->bottom || !(m_fRowHeight > 0))
        return ~uint64_t(0);
    return m_nStartIndex + static_cast<uint64_t>(std::floor((p.y - pRows->top) / m_fRowHeight));
}

void GUITable::DoMaximizeTable()
{
    if (m_bMaximized)
        return;
    GPage* pPage = GApplicationServices::Get().GetCurrentPage();
    const auto PostToPage = [pPage]
    {
        if (pPage != nullptr)
            GMessenger::PostAsyncMessage(pPage->GetID(), GMsg::kLayerToFront, __FILE__, __func__, __LINE__);
    };
    const double m = kMaximizeMargin;
    if (m_bRestoreToMaximized)
    {
        // Copied first, because the member is cleared before Reposition needs the bounds.
        const GRealRect bounds = m_SavedMaximizedBounds;
        m_SavedMaximizedBounds = GRealRect(0, 0, 0, 0);
        m_bMaximized = true;
        ScrollToTop();
        Refresh();
        Reposition(bounds, true);
    }
    else
    {
        m_RestoredBounds = GetXBounds();
        const GRealRect P = CurrentPageBounds();
        const auto [w, fBestHeight] = RecalculateBestSize();
        double h = fBestHeight;
        GRealRect b = GetXBounds();
        // Must be asked while m_bMaximized is still false, since a maximized table is never
        // reported as disabled.
        if (!CalculateIfMaximizeDisabled())
        {
            h += m;
            m_bMaximized = true;
            const bool bCollecting = IsCollecting();
            if (P.right - m >= b.left + w)
            {
                b.left = std::max(b.left, m);
                b.right = b.left + w + 0.1;
                if (bCollecting)
                {
                    b.top = m;
                    b.bottom = P.bottom - m;
                }
                else if (P.bottom - m >= b.top + h)
                {
                    b.top = std::max(b.top, m);
                    // Grows the table but does not shrink it to fit. With top 1 and h 3, a bottom
                    // of 2 becomes 3.95, while a bottom of 6 stays if the page allows it.
                    b.bottom = b.top + h > b.bottom - m ? b.top + h - m : std::min(b.bottom, P.bottom - m);
                }
                else
                {
                    b.top = m;
                    if (h > b.bottom)
                        b.bottom = std::min(h, P.bottom - m);
                }
            }
            else
            {
                b.top = m;
                b.left = m;
                b.right = std::min(w + m, P.right - m);
                if (bCollecting)
                    b.bottom = P.bottom - m;
                else if (m + h > b.bottom - m)
                    b.bottom = std::min(h, P.bottom - m);
            }
        }
        Reposition(b, true);
        ScrollToTop();
        Refresh();
        PostToPage();
    }
    PostToPage();
    SetFocused(true);
    SetSelected(true);
    Refresh();
}

void GUITable::DoRestoreTableSize(bool bRemember)
{
    m_bRestoreToMaximized = false;
    if (!m_bMaximized)
        return;
    m_bMaximized = false;
    m_bRestoreToMaximized = bRemember;
    // Read before Reposition replaces the maximized bounds.
    const GRealRect maximized = GetXBounds();
    if (m_RestoredBounds.Width() != 0 || m_RestoredBounds.Height() != 0)
    {
        Reposition(m_RestoredBounds, true);
        Refresh();
        if (GPage* pPage = GetPage())
            pPage->Refresh();
    }
    if (bRemember)
        m_SavedMaximizedBounds = maximized;
}

bool GUITable::CalculateIfMaximizeDisabled()
{
    const auto [w, h] = RecalculateBestSize();
    bool bDisabled = false;
    if (!m_bMaximized)
    {
        const GRealRect bounds = GetXBounds();
        const GRealRect P = CurrentPageBounds();
        // Being wide enough is not sufficient: the height must also reach the best height or
        // nearly the page bottom. For a best size of 5 by 3, a table of 5.1 by 3.1 is disabled.
        bDisabled =
            bounds.Width() > w + 0.03 && (bounds.Height() >= h + 0.05 || bounds.Height() >= P.bottom - 0.25);
    }
    m_bMaximizeDisabled = bDisabled;
    return bDisabled;
}
