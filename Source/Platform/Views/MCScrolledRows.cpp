/*
 * Moves the keyboard focus through a long list of which a dialog shows a few rows of controls
 * beside a scroll bar. attach() hooks the wheel to the bar's parent and one key handler to the
 * window; from then on keyPressed() does the work. It finds the block around the focus, sorts the
 * block's controls into rows by position, and takes the scroller's value plus the focus's row as
 * the current item. The target item is scrolled into view if need be, and the focus goes to a
 * control in the same column. The rows are worked out afresh for a key, so nothing about them is
 * kept.
 */
#include "Platform/Views/MCScrolledRows.h"

#include "Platform/Views/MCScrollWheelResponder.h"
#include "Platform/Views/MCScroller.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
const char* const kWindowKey = "tallyscope-scrolled-rows";
// The same string as the one MCScrollWheelResponder::attach stores its responder under.
// MCScrolledRows::attach tests for it, so the two must stay equal.
const char* const kWheelKey = "tallyscope-scroll-wheel";

// A focusable control of the rows, its middle in the block's coordinates.
struct SControl
{
    GtkWidget* m_pWidget;
    double m_fX;
    double m_fY;
    double m_fHeight;
};

using Band = std::vector<SControl>;

struct SBlock
{
    GtkWidget* m_pBlock = nullptr;
    GtkWidget* m_pBar = nullptr;
    double m_fTop = 0;
    double m_fBottom = 0;
};

bool Middle(GtkWidget* pWidget, GtkWidget* pBlock, double* pX, double* pY)
{
    int x = 0;
    int y = 0;
    if (!gtk_widget_translate_coordinates(pWidget, pBlock, gtk_widget_get_allocated_width(pWidget) / 2,
                                          gtk_widget_get_allocated_height(pWidget) / 2, &x, &y))
        return false;
    *pX = x;
    *pY = y;
    return true;
}

bool IsRowsBar(GtkWidget* pWidget)
{
    // This asks for an existing scroller and not forScrollbar(), which would make one and so turn
    // an unrelated scroll bar into a bar of rows.
    return GTK_IS_SCROLLBAR(pWidget) &&
           gtk_orientable_get_orientation(GTK_ORIENTABLE(pWidget)) == GTK_ORIENTATION_VERTICAL &&
           gtk_widget_is_visible(pWidget) && gtk_widget_get_mapped(pWidget) &&
           MCScroller::existingForScrollbar(pWidget) != nullptr;
}

// The nearest block of rows around the focus: a parent of the focus with a scroll bar of rows among its
// own children, beside which the focus stands.
SBlock BlockOf(GtkWidget* pFocus)
{
    for (GtkWidget* pParent = gtk_widget_get_parent(pFocus); pParent != nullptr;
         pParent = gtk_widget_get_parent(pParent))
    {
        if (!GTK_IS_CONTAINER(pParent))
            continue;
        GList* pChildren = gtk_container_get_children(GTK_CONTAINER(pParent));
        SBlock block;
        for (GList* p = pChildren; p != nullptr && block.m_pBar == nullptr; p = p->next)
        {
            GtkWidget* pBar = GTK_WIDGET(p->data);
            int nTop = 0;
            int nLeft = 0;
            double fX = 0;
            double fY = 0;
            if (!IsRowsBar(pBar) || !gtk_widget_translate_coordinates(pBar, pParent, 0, 0, &nLeft, &nTop) ||
                !Middle(pFocus, pParent, &fX, &fY))
                continue;
            // The focus stands beside the bar when its middle lies within the bar's height: a bar
            // from 40 to 140 takes a middle at 40 but not one at 140.
            const double fBottom = nTop + gtk_widget_get_allocated_height(pBar);
            if (fY >= nTop && fY < fBottom)
                block = {pParent, pBar, static_cast<double>(nTop), fBottom};
        }
        g_list_free(pChildren);
        if (block.m_pBar != nullptr)
            return block;
    }
    return {};
}

void Collect(GtkWidget* pWidget, gpointer pData)
{
    auto* pFound = static_cast<std::vector<GtkWidget*>*>(pData);
    if (!gtk_widget_is_visible(pWidget) || !gtk_widget_get_mapped(pWidget) || GTK_IS_SCROLLBAR(pWidget))
        return;
    // A focusable container is added and still searched, so a control and its inner parts may both
    // be found. gtk_container_forall also visits the children a container keeps as internal.
    if (gtk_widget_get_can_focus(pWidget))
        pFound->push_back(pWidget);
    if (GTK_IS_CONTAINER(pWidget))
        gtk_container_forall(GTK_CONTAINER(pWidget), &Collect, pData);
}

// The rows beside the bar, top to bottom, each with its focusable controls.
std::vector<Band> BandsOf(const SBlock& block)
{
    std::vector<GtkWidget*> vWidgets;
    gtk_container_forall(GTK_CONTAINER(block.m_pBlock), &Collect, &vWidgets);
    std::vector<SControl> vControls;
    for (GtkWidget* pWidget : vWidgets)
    {
        double fX = 0;
        double fY = 0;
        if (Middle(pWidget, block.m_pBlock, &fX, &fY) && fY >= block.m_fTop && fY < block.m_fBottom)
            vControls.push_back(
                {pWidget, fX, fY, static_cast<double>(gtk_widget_get_allocated_height(pWidget))});
    }
    std::stable_sort(vControls.begin(), vControls.end(),
                     [](const SControl& a, const SControl& b) { return a.m_fY < b.m_fY; });
    // A control is compared with the first one of the current row, so small offsets cannot add up
    // along a row. If that first control is 30 high with its middle at 20, a middle at 34 joins
    // the row and one at 36 starts the next. The minimum of 8 keeps a tolerance of 4 for very low
    // controls.
    std::vector<Band> vBands;
    for (const SControl& control : vControls)
    {
        // One row: the middles of its controls lie within half a control of each other.
        if (vBands.empty() || std::fabs(control.m_fY - vBands.back().front().m_fY) >
                                  std::max(vBands.back().front().m_fHeight, 8.0) / 2)
            vBands.emplace_back();
        vBands.back().push_back(control);
    }
    return vBands;
}

enum class EMove
{
    kNone,
    kLine,
    kPage,
    kEnd,
};

// Which keys the focus answers itself: none, only Home and End (a field's), or all (a pop-up's, a spin
// button's, a text view's, a list's of its own).
enum class EOwnKeys
{
    kNone,
    kEnds,
    kAll,
};

EOwnKeys OwnKeys(GtkWidget* pFocus, GtkWidget* pBlock)
{
    // Tested before the editable check below: a spin button is an editable too and would otherwise
    // keep just Home and End.
    if (GTK_IS_SPIN_BUTTON(pFocus))
        return EOwnKeys::kAll;
    // The focus may be on an inner part, such as the button within a combo box, so its parents are
    // tested too, up to the block.
    for (GtkWidget* p = pFocus; p != nullptr && p != pBlock; p = gtk_widget_get_parent(p))
        if (GTK_IS_COMBO_BOX(p) || GTK_IS_TEXT_VIEW(p) || GTK_IS_TREE_VIEW(p) || GTK_IS_SCALE(p))
            return EOwnKeys::kAll;
    return GTK_IS_EDITABLE(pFocus) ? EOwnKeys::kEnds : EOwnKeys::kNone;
}

// The control of the row in the focus's column: of the focus's kind where the row has one.
GtkWidget* InColumn(const Band& band, GtkWidget* pFocus, double fX)
{
    GtkWidget* pBest = nullptr;
    double fBest = 0;
    bool bBestSameKind = false;
    for (const SControl& control : band)
    {
        if (!gtk_widget_is_sensitive(control.m_pWidget))
            continue;
        const bool bSameKind = G_OBJECT_TYPE(control.m_pWidget) == G_OBJECT_TYPE(pFocus);
        const double fDistance = std::fabs(control.m_fX - fX);
        // Kind outranks distance: for a focused check box at 100, a check box at 160 beats a field
        // at 105. Between controls of equal standing the nearer wins, and the first found wins a
        // tie.
        if (pBest == nullptr || (bSameKind && !bBestSameKind) ||
            (bSameKind == bBestSameKind && fDistance < fBest))
        {
            pBest = control.m_pWidget;
            fBest = fDistance;
            bBestSameKind = bSameKind;
        }
    }
    return pBest;
}

// A radio button reached from one of its group is chosen, as the arrows choose within a group.
bool ChosenOnArrival(GtkWidget* pFrom, GtkWidget* pTo)
{
    if (!GTK_IS_RADIO_BUTTON(pFrom) || !GTK_IS_RADIO_BUTTON(pTo) ||
        !gtk_toggle_button_get_mode(GTK_TOGGLE_BUTTON(pTo)) ||
        gtk_radio_button_get_group(GTK_RADIO_BUTTON(pFrom)) !=
            gtk_radio_button_get_group(GTK_RADIO_BUTTON(pTo)))
        return false;
    gboolean bCursorOnly = FALSE;
    // With this setting on, the arrows move the focus without choosing, so arriving at the button
    // leaves it as it is.
    g_object_get(gtk_widget_get_settings(pTo), "gtk-keynav-cursor-only", &bCursorOnly, nullptr);
    return !bCursorOnly;
}

gboolean OnKeyPress(GtkWidget* pWindow, GdkEventKey* pEvent, gpointer)
{
    return MCScrolledRows::keyPressed(pWindow, pEvent) ? TRUE : FALSE;
}

void AttachToWindow(GtkWidget* pScrollbar)
{
    GtkWidget* pWindow = gtk_widget_get_toplevel(pScrollbar);
    if (!GTK_IS_WINDOW(pWindow) || g_object_get_data(G_OBJECT(pWindow), kWindowKey) != nullptr)
        return;
    // Marks the window, so that a second scroll bar in it adds no second handler that would answer
    // the same key again.
    g_object_set_data(G_OBJECT(pWindow), kWindowKey, GINT_TO_POINTER(1));
    // Before the window hands the key to the focus: a list box or a radio button would move on alone.
    g_signal_connect(pWindow, "key-press-event", G_CALLBACK(OnKeyPress), nullptr);
}
} // namespace

void MCScrolledRows::attach(GtkWidget* pScrollbar)
{
    if (pScrollbar == nullptr)
        return;
    // The wheel over the rows moves them a row a notch.
    GtkWidget* pBlock = gtk_widget_get_parent(pScrollbar);
    if (pBlock != nullptr && g_object_get_data(G_OBJECT(pBlock), kWheelKey) == nullptr)
        MCScrollWheelResponder::attach(pBlock, pScrollbar, nullptr);
    // A bar not yet placed in a window waits for hierarchy-changed. That signal can come several
    // times; AttachToWindow ignores a toplevel that is no window or is marked already.
    if (GTK_IS_WINDOW(gtk_widget_get_toplevel(pScrollbar)))
        AttachToWindow(pScrollbar);
    else
        g_signal_connect(pScrollbar, "hierarchy-changed",
                         G_CALLBACK(+[](GtkWidget* pBar, GtkWidget*, gpointer) { AttachToWindow(pBar); }),
                         nullptr);
}

bool MCScrolledRows::keyPressed(GtkWidget* pWindow, const GdkEventKey* pEvent)
{
    // Caps Lock and Num Lock are not in the default mask, so they do not count as modifiers here.
    const guint nModifiers = pEvent->state & gtk_accelerator_get_default_mod_mask();
    if (nModifiers != 0 && nModifiers != GDK_CONTROL_MASK)
        return false;
    EMove eMove = EMove::kNone;
    int nDirection = 1;
    switch (pEvent->keyval)
    {
    case GDK_KEY_Up:
    case GDK_KEY_KP_Up:
        nDirection = -1;
        [[fallthrough]];
    case GDK_KEY_Down:
    case GDK_KEY_KP_Down:
        eMove = EMove::kLine;
        break;
    case GDK_KEY_Page_Up:
    case GDK_KEY_KP_Page_Up:
        nDirection = -1;
        [[fallthrough]];
    case GDK_KEY_Page_Down:
    case GDK_KEY_KP_Page_Down:
        eMove = EMove::kPage;
        break;
    case GDK_KEY_Home:
    case GDK_KEY_KP_Home:
        nDirection = -1;
        [[fallthrough]];
    case GDK_KEY_End:
    case GDK_KEY_KP_End:
        eMove = EMove::kEnd;
        break;
    default:
        return false;
    }
    GtkWidget* pFocus = GTK_IS_WINDOW(pWindow) ? gtk_window_get_focus(GTK_WINDOW(pWindow)) : nullptr;
    if (pFocus == nullptr)
        return false;
    const SBlock block = BlockOf(pFocus);
    if (block.m_pBar == nullptr)
        return false;
    const EOwnKeys eOwn = OwnKeys(pFocus, block.m_pBlock);
    if (eOwn == EOwnKeys::kAll || (eOwn == EOwnKeys::kEnds && eMove == EMove::kEnd))
        return false;

    std::vector<Band> vBands = BandsOf(block);
    double fX = 0;
    double fY = 0;
    Middle(pFocus, block.m_pBlock, &fX, &fY);
    long nRow = -1;
    for (std::size_t b = 0; b < vBands.size() && nRow < 0; ++b)
        for (const SControl& control : vBands[b])
            if (control.m_pWidget == pFocus)
                nRow = static_cast<long>(b);
    MCScroller* pScroller = MCScroller::existingForScrollbar(block.m_pBar);
    // An empty range ends here, which also keeps nFirst no greater than nLast, as std::clamp below
    // requires.
    if (nRow < 0 || pScroller == nullptr || pScroller->max() < pScroller->min())
        return false;

    const long nShown = static_cast<long>(vBands.size());
    const long nTop = pScroller->scrollValue();
    // The scroller's value is the item in the first row: with value 4 and the focus in row 2,
    // counted from 0, the item is 6.
    const long nItem = nTop + nRow;
    const long nFirst = pScroller->min();
    const long nLast = pScroller->max();
    long nTarget = nItem;
    switch (eMove)
    {
    case EMove::kLine:
        nTarget = nItem + nDirection;
        break;
    case EMove::kPage:
        // With 5 rows shown a page moves 4 items, so one row stays in view; with a single row it
        // still moves 1.
        nTarget = nItem + nDirection * std::max(nShown - 1, 1L);
        break;
    case EMove::kEnd:
        nTarget = nDirection < 0 ? nFirst : nLast;
        break;
    case EMove::kNone:
        break;
    }
    nTarget = std::clamp(nTarget, nFirst, nLast);
    // At either end of the whole list an arrow goes on as it always did, out of the rows.
    if (nTarget == nItem)
        return eMove != EMove::kLine;

    // Scrolls no further than needed. With 5 rows from item 4, items 4 to 8 are shown: target 10
    // makes 6 the new top and lands in the last row, while target 3 makes 3 the new top.
    long nNewTop = nTop;
    if (nTarget < nTop)
        nNewTop = nTarget;
    else if (nTarget > nTop + nShown - 1)
        nNewTop = nTarget - (nShown - 1);
    if (nNewTop != nTop)
    {
        pScroller->scrollToAndSendAction(static_cast<int32_t>(nNewTop));
        // Read back because the scroller stops at its last page and may not reach the value asked
        // for. The rows are then gathered again, since the forward action may have shown, hidden
        // or changed controls.
        nNewTop = pScroller->scrollValue();
        vBands = BandsOf(block);
    }
    const long nNewRow = nTarget - nNewTop;
    // The key counts as handled even when there is no such row, so GTK does not move the focus on
    // its own.
    if (nNewRow < 0 || nNewRow >= static_cast<long>(vBands.size()))
        return true;
    if (GtkWidget* pTarget = InColumn(vBands[static_cast<std::size_t>(nNewRow)], pFocus, fX))
    {
        gtk_widget_grab_focus(pTarget);
        if (ChosenOnArrival(pFocus, pTarget))
            gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(pTarget), TRUE);
    }
    return true;
}
