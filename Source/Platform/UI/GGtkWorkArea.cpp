#include "Platform/UI/GGtkWorkArea.h"

#include "Platform/UI/GShellServices.h"

#include <gtk/gtk.h>

#include <algorithm>

namespace
{
constexpr const char* kScrollerKey = "tallyscope-work-area-scroller";
constexpr const char* kPreparedKey = "tallyscope-work-area";
constexpr const char* kPendingKey = "tallyscope-work-area-pending";

GdkWindow* ShownWindow(GtkWindow* pWindow)
{
    return pWindow != nullptr && gtk_widget_get_realized(GTK_WIDGET(pWindow))
               ? gtk_widget_get_window(GTK_WIDGET(pWindow))
               : nullptr;
}

// The window of the screen the window shows on, or will; null for a widget in no window yet.
GdkWindow* PlaceOf(GtkWindow* pWindow)
{
    if (pWindow == nullptr)
        return nullptr;
    if (GdkWindow* pOwn = ShownWindow(pWindow))
        return pOwn;
    if (GdkWindow* pParent = ShownWindow(gtk_window_get_transient_for(pWindow)))
        return pParent;
    return ShownWindow(GShellServices::Get().GetMainDocumentWindow());
}

GtkWindow* WindowOf(GtkWidget* pWidget)
{
    GtkWidget* pTop = gtk_widget_get_toplevel(pWidget);
    return GTK_IS_WINDOW(pTop) ? GTK_WINDOW(pTop) : nullptr;
}

GdkMonitor* MonitorOf(GtkWidget* pWidget)
{
    GdkDisplay* pDisplay = gtk_widget_get_display(pWidget);
    GdkMonitor* pMonitor = nullptr;
    if (GdkWindow* pPlace = PlaceOf(WindowOf(pWidget)))
        pMonitor = gdk_display_get_monitor_at_window(pDisplay, pPlace);
    if (pMonitor == nullptr)
        pMonitor = gdk_display_get_primary_monitor(pDisplay);
    if (pMonitor == nullptr && gdk_display_get_n_monitors(pDisplay) > 0)
        pMonitor = gdk_display_get_monitor(pDisplay, 0);
    return pMonitor;
}

// What the window manager's frame adds to a window's size: the window's own frame once it has one, else
// that of the window it opens from (the same manager frames both), else nothing.
GtkRequisition FrameAllowance(GtkWindow* pWindow)
{
    GtkRequisition extra{0, 0};
    GdkWindow* pFramed = PlaceOf(pWindow);
    if (pFramed == nullptr)
        return extra;
    GdkRectangle frame{0, 0, 0, 0};
    gdk_window_get_frame_extents(pFramed, &frame);
    extra.width = std::max(0, frame.width - gdk_window_get_width(pFramed));
    extra.height = std::max(0, frame.height - gdk_window_get_height(pFramed));
    return extra;
}

// The room for the window itself, its frame left out.
GdkRectangle Room(GtkWindow* pWindow)
{
    const SWindowFrame area = GGtkWorkArea::Of(GTK_WIDGET(pWindow));
    const GtkRequisition frame = FrameAllowance(pWindow);
    return GdkRectangle{area.x, area.y, std::max(1, area.width - frame.width),
                        std::max(1, area.height - frame.height)};
}

GtkScrolledWindow* ScrollerOf(GtkWindow* pWindow)
{
    return static_cast<GtkScrolledWindow*>(g_object_get_data(G_OBJECT(pWindow), kScrollerKey));
}

GtkWidget* NewScroller()
{
    GtkWidget* pScroller = gtk_scrolled_window_new(nullptr, nullptr);
    gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(pScroller), GTK_POLICY_AUTOMATIC,
                                   GTK_POLICY_AUTOMATIC);
    gtk_scrolled_window_set_shadow_type(GTK_SCROLLED_WINDOW(pScroller), GTK_SHADOW_NONE);
    gtk_widget_show(pScroller);
    return pScroller;
}

// The content in the scroller; a tab to a control out of view scrolls it in.
void Fill(GtkWidget* pScroller, GtkWidget* pContent)
{
    gtk_container_add(GTK_CONTAINER(pScroller), pContent);
    if (GtkWidget* pViewport = gtk_bin_get_child(GTK_BIN(pScroller)); GTK_IS_VIEWPORT(pViewport))
        gtk_viewport_set_shadow_type(GTK_VIEWPORT(pViewport), GTK_SHADOW_NONE);
    if (GTK_IS_CONTAINER(pContent))
    {
        auto* pScrolled = GTK_SCROLLED_WINDOW(pScroller);
        gtk_container_set_focus_vadjustment(GTK_CONTAINER(pContent),
                                            gtk_scrolled_window_get_vadjustment(pScrolled));
        gtk_container_set_focus_hadjustment(GTK_CONTAINER(pContent),
                                            gtk_scrolled_window_get_hadjustment(pScrolled));
    }
}

// A layout's dialog is a vertical box whose last child is its row of action buttons: the others move, in
// their order and packing, into a box of the same spacing in the scroller, above the buttons. Any other
// window's content scrolls whole.
GtkWidget* MakeScroller(GtkWindow* pWindow)
{
    GtkWidget* pChild = gtk_bin_get_child(GTK_BIN(pWindow));
    if (pChild == nullptr || GTK_IS_SCROLLED_WINDOW(pChild))
        return nullptr;
    GtkWidget* pScroller = NewScroller();
    GList* pChildren = GTK_IS_BOX(pChild) ? gtk_container_get_children(GTK_CONTAINER(pChild)) : nullptr;
    GList* pLast = g_list_last(pChildren);
    const bool bButtonsBelow =
        GTK_IS_BOX(pChild) &&
        gtk_orientable_get_orientation(GTK_ORIENTABLE(pChild)) == GTK_ORIENTATION_VERTICAL &&
        pLast != nullptr && pLast->prev != nullptr && GTK_IS_BUTTON_BOX(pLast->data);
    if (bButtonsBelow)
    {
        GtkBox* pBox = GTK_BOX(pChild);
        GtkWidget* pContent = gtk_box_new(GTK_ORIENTATION_VERTICAL, gtk_box_get_spacing(pBox));
        gtk_widget_show(pContent);
        for (GList* p = pChildren; p != pLast; p = p->next)
        {
            auto* pWidget = GTK_WIDGET(p->data);
            gboolean bExpand = FALSE;
            gboolean bFill = FALSE;
            guint nPadding = 0;
            GtkPackType ePack = GTK_PACK_START;
            gtk_box_query_child_packing(pBox, pWidget, &bExpand, &bFill, &nPadding, &ePack);
            g_object_ref(pWidget);
            gtk_container_remove(GTK_CONTAINER(pBox), pWidget);
            if (ePack == GTK_PACK_START)
                gtk_box_pack_start(GTK_BOX(pContent), pWidget, bExpand, bFill, nPadding);
            else
                gtk_box_pack_end(GTK_BOX(pContent), pWidget, bExpand, bFill, nPadding);
            g_object_unref(pWidget);
        }
        Fill(pScroller, pContent);
        gtk_box_pack_start(pBox, pScroller, TRUE, TRUE, 0);
        gtk_box_reorder_child(pBox, pScroller, 0);
    }
    else
    {
        g_object_ref(pChild);
        gtk_container_remove(GTK_CONTAINER(pWindow), pChild);
        Fill(pScroller, pChild);
        g_object_unref(pChild);
        gtk_container_add(GTK_CONTAINER(pWindow), pScroller);
    }
    g_list_free(pChildren);
    return pScroller;
}

// The scroller asks for its content's whole size where the room allows, and for the room where not.
void SizeContent(GtkWindow* pWindow)
{
    GtkScrolledWindow* pScroller = ScrollerOf(pWindow);
    GtkWidget* pViewport = pScroller != nullptr ? gtk_bin_get_child(GTK_BIN(pScroller)) : nullptr;
    GtkWidget* pContent = GTK_IS_VIEWPORT(pViewport) ? gtk_bin_get_child(GTK_BIN(pViewport)) : pViewport;
    if (pContent == nullptr || !gtk_widget_get_visible(pContent))
        return;
    // What the window adds around the scroller: its margins and the buttons. (The scroll bars lie over
    // the content.)
    int nWindow = 0;
    int nScroller = 0;
    gtk_widget_get_preferred_width(GTK_WIDGET(pWindow), &nWindow, nullptr);
    gtk_widget_get_preferred_width(GTK_WIDGET(pScroller), &nScroller, nullptr);
    const int nExtraWidth = std::max(0, nWindow - nScroller);
    gtk_widget_get_preferred_height(GTK_WIDGET(pWindow), &nWindow, nullptr);
    gtk_widget_get_preferred_height(GTK_WIDGET(pScroller), &nScroller, nullptr);
    const int nExtraHeight = std::max(0, nWindow - nScroller);
    const GdkRectangle room = Room(pWindow);
    int nNatural = 0;
    gtk_widget_get_preferred_width(pContent, nullptr, &nNatural);
    const int nWidth = std::max(1, std::min(nNatural, room.width - nExtraWidth));
    gtk_widget_get_preferred_height_for_width(pContent, nWidth, nullptr, &nNatural);
    const int nHeight = std::max(1, std::min(nNatural, room.height - nExtraHeight));
    if (gtk_scrolled_window_get_min_content_width(pScroller) != nWidth)
        gtk_scrolled_window_set_min_content_width(pScroller, nWidth);
    if (gtk_scrolled_window_get_min_content_height(pScroller) != nHeight)
        gtk_scrolled_window_set_min_content_height(pScroller, nHeight);
}

// A shown window that has come to leave the work area (it grew, or its chooser took a remembered size) is
// made smaller where it is too large and moved back within it.
void KeepWithin(GtkWindow* pWindow)
{
    GdkWindow* pShown = ShownWindow(pWindow);
    if (pShown == nullptr || !gtk_widget_get_mapped(GTK_WIDGET(pWindow)))
        return;
    const SWindowFrame area = GGtkWorkArea::Of(GTK_WIDGET(pWindow));
    GdkRectangle frame{0, 0, 0, 0};
    gdk_window_get_frame_extents(pShown, &frame);
    int nWidth = 0;
    int nHeight = 0;
    gtk_window_get_size(pWindow, &nWidth, &nHeight);
    const int nTooWide = frame.width - area.width;
    const int nTooHigh = frame.height - area.height;
    if (nTooWide > 0 || nTooHigh > 0)
    {
        gtk_window_resize(pWindow, std::max(1, nWidth - std::max(0, nTooWide)),
                          std::max(1, nHeight - std::max(0, nTooHigh)));
        frame.width = std::min(frame.width, area.width);
        frame.height = std::min(frame.height, area.height);
    }
    const int x = std::clamp(frame.x, area.x, area.x + area.width - frame.width);
    const int y = std::clamp(frame.y, area.y, area.y + area.height - frame.height);
    if (x != frame.x || y != frame.y)
        gtk_window_move(pWindow, x, y);
}

void KeepWithinSoon(GtkWindow* pWindow)
{
    if (g_object_get_data(G_OBJECT(pWindow), kPendingKey) != nullptr)
        return;
    g_object_set_data(G_OBJECT(pWindow), kPendingKey, GINT_TO_POINTER(1));
    g_idle_add_full(
        G_PRIORITY_DEFAULT_IDLE,
        +[](gpointer p) -> gboolean
        {
            auto* pSelf = static_cast<GtkWindow*>(p);
            g_object_set_data(G_OBJECT(pSelf), kPendingKey, nullptr);
            KeepWithin(pSelf);
            return G_SOURCE_REMOVE;
        },
        g_object_ref(pWindow), g_object_unref);
}

// The size the window will ask for, made no larger than the room; the size it then asks for.
GtkRequisition HoldToRoom(GtkWindow* pWindow)
{
    GtkRequisition size{0, 0};
    gtk_window_get_size(pWindow, &size.width, &size.height);
    // A window that cannot be resized takes at least what its content needs.
    GtkRequisition least{0, 0};
    gtk_widget_get_preferred_size(GTK_WIDGET(pWindow), &least, nullptr);
    size.width = std::max(size.width, least.width);
    size.height = std::max(size.height, least.height);
    const GdkRectangle room = Room(pWindow);
    if (size.width > room.width || size.height > room.height)
    {
        size.width = std::min(size.width, room.width);
        size.height = std::min(size.height, room.height);
        gtk_window_resize(pWindow, size.width, size.height);
    }
    return size;
}

void Prepare(GtkWindow* pWindow)
{
    if (g_object_get_data(G_OBJECT(pWindow), kPreparedKey) != nullptr)
        return;
    g_object_set_data(G_OBJECT(pWindow), kPreparedKey, GINT_TO_POINTER(1));
    // A dialog of the toolkit (a file chooser) scrolls its own lists.
    if (!GTK_IS_DIALOG(pWindow))
        if (GtkWidget* pScroller = MakeScroller(pWindow))
        {
            g_object_set_data(G_OBJECT(pWindow), kScrollerKey, pScroller);
            // Whenever the content asks for another size, before the window takes it.
            g_signal_connect(pWindow, "check-resize",
                             G_CALLBACK(+[](GtkWindow* pSelf, gpointer) { SizeContent(pSelf); }), nullptr);
        }
    // A size the window's own code asks for as it maps (a chooser's remembered or computed size) is held
    // to the room before the window takes it.
    g_signal_connect_after(pWindow, "map", G_CALLBACK(+[](GtkWindow* pSelf, gpointer) { HoldToRoom(pSelf); }),
                           nullptr);
    // Looked at once the toolkit has taken the window's new frame.
    g_signal_connect(pWindow, "configure-event",
                     G_CALLBACK(+[](GtkWindow* pSelf, GdkEvent*, gpointer) -> gboolean
                                {
                                    KeepWithinSoon(pSelf);
                                    return FALSE;
                                }),
                     nullptr);
}
} // namespace

SWindowFrame GGtkWorkArea::Of(GtkWidget* pWidget)
{
    GdkRectangle area{0, 0, 0, 0};
    if (pWidget == nullptr)
        return SWindowFrame{};
    if (GdkMonitor* pMonitor = MonitorOf(pWidget))
        gdk_monitor_get_workarea(pMonitor, &area);
    return SWindowFrame{area.x, area.y, area.width, area.height};
}

void GGtkWorkArea::Fit(GtkWindow* pWindow)
{
    if (pWindow == nullptr)
        return;
    Prepare(pWindow);
    SizeContent(pWindow);
    const GtkRequisition size = HoldToRoom(pWindow);
    if (gtk_widget_get_visible(GTK_WIDGET(pWindow)))
        return;
    const GdkRectangle room = Room(pWindow);
    gtk_window_set_position(pWindow, GTK_WIN_POS_NONE);
    gtk_window_move(pWindow, room.x + (room.width - size.width) / 2,
                    room.y + (room.height - size.height) / 2);
}
