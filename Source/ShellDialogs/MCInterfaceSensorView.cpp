/*
 * Builds the widgets of one sensor channel inside a given container and keeps them in step with
 * the channel's data: a picture button with a pop-up menu, a name and a readout. The GTK callbacks
 * at the top receive the view as their user data and pass events on to its methods, which ask
 * MCInterfaceSensorMenus for content and decisions. A content update sets picture and texts and
 * rebuilds the menu, whose rows are validated again each time it is shown. A drag runs through
 * motion, drop and data received, with the highlight drawn over the container meanwhile.
 */
#include "ShellDialogs/MCInterfaceSensorView.h"

#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Collection/ZIDIInterface.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <cmath>

using namespace MCInterfaceSensorMenus;

namespace
{
std::string UTF8(const cppstring& sText)
{
    return GTextUtils::ConvertUTF16WideStringToUTF8String(sText);
}

// A callable kept with a menu item for its life.
void ConnectActivate(GtkWidget* pItem, std::function<void()> action)
{
    // The item owns this heap copy through its object data. The destroy notify deletes it along
    // with the item, so whatever the callable captured stays valid for as long as the item can be
    // activated.
    auto* pAction = new std::function<void()>(std::move(action));
    g_object_set_data_full(G_OBJECT(pItem), "tallyscope-action", pAction,
                           [](gpointer p) { delete static_cast<std::function<void()>*>(p); });
    g_signal_connect(pItem, "activate",
                     G_CALLBACK(+[](GtkMenuItem* pMenuItem, gpointer)
                                {
                                    auto* pFn = static_cast<std::function<void()>*>(
                                        g_object_get_data(G_OBJECT(pMenuItem), "tallyscope-action"));
                                    if (pFn != nullptr && *pFn)
                                        (*pFn)();
                                }),
                     nullptr);
}

// The button emits "toggled" on opening and on closing; only the change to active is a pop-up
// about to open.
void OnPopupToggled(GtkToggleButton* pButton, gpointer pData)
{
    if (gtk_toggle_button_get_active(pButton))
        PostWillPopUp(static_cast<MCInterfaceSensorView*>(pData)->popupTag());
}

// Settings may have changed since the menu was built, so each showing sets every row's sensitivity
// again. The list returned by GTK is the caller's to free, but the widgets in it are not.
void OnMenuShow(GtkWidget* pMenu, gpointer pData)
{
    auto* pView = static_cast<MCInterfaceSensorView*>(pData);
    GList* pChildren = gtk_container_get_children(GTK_CONTAINER(pMenu));
    for (GList* p = pChildren; p != nullptr; p = p->next)
        gtk_widget_set_sensitive(GTK_WIDGET(p->data), pView->validateMenuItem(GTK_WIDGET(p->data)));
    g_list_free(pChildren);
}

// setDragType asks for no default drag behaviour, so this handler has to report the accepted
// action itself at each motion. The highlight is switched on only at the first motion, which
// avoids a redraw for every pointer move.
gboolean OnDragMotion(GtkWidget* /*pWidget*/, GdkDragContext* pContext, gint, gint, guint nTime, gpointer pData)
{
    auto* pView = static_cast<MCInterfaceSensorView*>(pData);
    if (!pView->highlightedForDrag())
        pView->draggingEntered();
    gdk_drag_status(pContext, GDK_ACTION_COPY, nTime);
    return TRUE;
}

void OnDragLeave(GtkWidget*, GdkDragContext*, guint, gpointer pData)
{
    static_cast<MCInterfaceSensorView*>(pData)->draggingExited();
}

// The drop only requests the data. The answer comes to OnDragDataReceived, which decides on the
// drop and finishes the drag.
gboolean OnDragDrop(GtkWidget* pWidget, GdkDragContext* pContext, gint, gint, guint nTime, gpointer pData)
{
    auto* pView = static_cast<MCInterfaceSensorView*>(pData);
    gtk_drag_get_data(pWidget, pContext, gdk_atom_intern(pView->supportedDragType().c_str(), FALSE), nTime);
    return TRUE;
}

void OnDragDataReceived(GtkWidget*, GdkDragContext* pContext, gint, gint, GtkSelectionData* pData, guint,
                        guint nTime, gpointer pView)
{
    std::optional<cppstring> sDragged;
    // GTK reports a failed transfer with a negative length. sDragged then stays without a value
    // and the drop is refused, while length 0 gives an empty text, which is a value.
    if (pData != nullptr && gtk_selection_data_get_length(pData) >= 0)
    {
        const guchar* pBytes = gtk_selection_data_get_data(pData);
        const int nLength = gtk_selection_data_get_length(pData);
        sDragged = GTextUtils::ConvertUTF8StringToUTF16WideString(
            std::string(reinterpret_cast<const char*>(pBytes), static_cast<std::size_t>(nLength)));
    }
    const bool bTaken = static_cast<MCInterfaceSensorView*>(pView)->performDragOperation(sDragged);
    // The first flag tells the drag source whether the drop was taken. The second stays FALSE
    // because this is a copy, and the source must not delete its data.
    gtk_drag_finish(pContext, bTaken ? TRUE : FALSE, FALSE, nTime);
}

gboolean OnDraw(GtkWidget* pWidget, cairo_t* pContext, gpointer pData)
{
    static_cast<const MCInterfaceSensorView*>(pData)->drawHighlight(pContext,
                                                                    gtk_widget_get_allocated_width(pWidget),
                                                                    gtk_widget_get_allocated_height(pWidget));
    // FALSE lets further draw handlers run.
    return FALSE;
}

// Adds a line and an arc that round the corner at (x1, y1) between the current point and (x2, y2).
// Example: from (5, 10) with corner (0, 10), next point (0, 0) and r = 2, the line goes to (2, 10)
// and the arc around (2, 8) ends at (0, 8). The path needs a current point beforehand, since the
// incoming side is measured from it.
void ArcTo(cairo_t* pContext, double x1, double y1, double x2, double y2, double r)
{
    double x0 = 0;
    double y0 = 0;
    cairo_get_current_point(pContext, &x0, &y0);
    const double ax = x0 - x1, ay = y0 - y1, bx = x2 - x1, by = y2 - y1;
    const double la = std::hypot(ax, ay), lb = std::hypot(bx, by);
    // A side of length 0 has no direction and would divide by zero below, so the corner is drawn
    // sharp.
    if (la == 0 || lb == 0 || r <= 0)
    {
        cairo_line_to(pContext, x1, y1);
        return;
    }
    const double ux = ax / la, uy = ay / la, vx = bx / lb, vy = by / lb;
    // Rounding can push the dot product of two unit vectors slightly past 1 or -1, where acos
    // would return NaN.
    const double fAngle = std::acos(std::clamp(ux * vx + uy * vy, -1.0, 1.0));
    // Both sides lie on one line here. Near angle 0 the tangent length would grow without bound,
    // and near pi the bisector would have no length to divide by.
    if (fAngle < 1e-9 || std::fabs(fAngle - M_PI) < 1e-9)
    {
        cairo_line_to(pContext, x1, y1);
        return;
    }
    // The distance from the corner to both points where the circle touches the sides. At a right
    // angle tan(pi / 4) is 1, so it equals r.
    const double fTangent = r / std::tan(fAngle / 2);
    const double t1x = x1 + ux * fTangent, t1y = y1 + uy * fTangent;
    const double t2x = x1 + vx * fTangent, t2y = y1 + vy * fTangent;
    const double bisx = ux + vx, bisy = uy + vy, lbis = std::hypot(bisx, bisy);
    // The centre lies on the bisector, r / sin(angle / 2) from the corner: about 2.83 for a right
    // angle and r = 2.
    const double fCentre = r / std::sin(fAngle / 2);
    const double cx = x1 + bisx / lbis * fCentre, cy = y1 + bisy / lbis * fCentre;
    const double a1 = std::atan2(t1y - cy, t1x - cx), a2 = std::atan2(t2y - cy, t2x - cx);
    cairo_line_to(pContext, t1x, t1y);
    // The turn from the incoming to the outgoing side decides the arc's direction.
    if ((x1 - x0) * (y2 - y1) - (y1 - y0) * (x2 - x1) > 0)
        cairo_arc(pContext, cx, cy, r, a1, a2);
    else
        cairo_arc_negative(pContext, cx, cy, r, a1, a2);
}
} // namespace

// Without a GtkContainer nothing is built and m_pContainer stays null, which is what the
// destructor and the drag methods test for.
MCInterfaceSensorView::MCInterfaceSensorView(GtkWidget* pContainer) : m_pContainer(pContainer)
{
    if (m_pContainer == nullptr || !GTK_IS_CONTAINER(m_pContainer))
    {
        m_pContainer = nullptr;
        return;
    }
    // This reference lets the destructor still disconnect its handlers when the window has been
    // destroyed before the view.
    g_object_ref(m_pContainer);
    GtkWidget* pBox = gtk_box_new(GTK_ORIENTATION_VERTICAL, 2);
    gtk_container_set_border_width(GTK_CONTAINER(pBox), 4);
    m_pPopup = gtk_menu_button_new();
    gtk_widget_set_name(m_pPopup, "sensorPopupButton");
    gtk_widget_set_halign(m_pPopup, GTK_ALIGN_CENTER);
    gtk_widget_set_size_request(m_pPopup, kPictureSize + 12, kPictureSize + 12);
    m_pImage = gtk_image_new();
    gtk_widget_set_size_request(m_pImage, kPictureSize, kPictureSize);
    gtk_container_add(GTK_CONTAINER(m_pPopup), m_pImage);
    m_pMenu = gtk_menu_new();
    // The pull-down's title item: the menu's first row, never shown.
    GtkWidget* pTitle = gtk_menu_item_new_with_label("");
    gtk_widget_set_no_show_all(pTitle, TRUE);
    gtk_menu_shell_append(GTK_MENU_SHELL(m_pMenu), pTitle);
    gtk_menu_button_set_popup(GTK_MENU_BUTTON(m_pPopup), m_pMenu);
    // Kept until the view goes, whichever goes first, the window or the view.
    g_object_ref(m_pPopup);
    g_object_ref(m_pMenu);
    g_signal_connect(m_pPopup, "toggled", G_CALLBACK(OnPopupToggled), this);
    g_signal_connect(m_pMenu, "show", G_CALLBACK(OnMenuShow), this);
    // Fixed widths: a new reading or sensor does not resize the window.
    m_pName = gtk_label_new("");
    gtk_widget_set_name(m_pName, "sensorNameText");
    gtk_label_set_width_chars(GTK_LABEL(m_pName), 18);
    gtk_label_set_max_width_chars(GTK_LABEL(m_pName), 18);
    gtk_label_set_ellipsize(GTK_LABEL(m_pName), PANGO_ELLIPSIZE_END);
    m_pReadout = gtk_label_new("");
    gtk_widget_set_name(m_pReadout, "sensorLiveReadoutText");
    gtk_label_set_width_chars(GTK_LABEL(m_pReadout), 18);
    gtk_label_set_max_width_chars(GTK_LABEL(m_pReadout), 18);
    gtk_label_set_ellipsize(GTK_LABEL(m_pReadout), PANGO_ELLIPSIZE_END);
    gtk_box_pack_start(GTK_BOX(pBox), m_pPopup, FALSE, FALSE, 0);
    gtk_box_pack_start(GTK_BOX(pBox), m_pName, FALSE, FALSE, 0);
    gtk_box_pack_start(GTK_BOX(pBox), m_pReadout, FALSE, FALSE, 0);
    gtk_container_add(GTK_CONTAINER(m_pContainer), pBox);
    gtk_widget_show_all(pBox);
    // Connected after the default handler, so that the highlight is painted over the container's
    // children and not under them.
    m_nDrawHandler = g_signal_connect_after(m_pContainer, "draw", G_CALLBACK(OnDraw), this);
}

// The handlers carry this view as their data, so they are disconnected before it goes. That has to
// come before the references are dropped, because the widgets may end with the last one.
MCInterfaceSensorView::~MCInterfaceSensorView()
{
    if (m_pContainer == nullptr)
        return;
    g_signal_handlers_disconnect_by_data(m_pContainer, this);
    g_signal_handlers_disconnect_by_data(m_pPopup, this);
    g_signal_handlers_disconnect_by_data(m_pMenu, this);
    g_object_unref(m_pMenu);
    g_object_unref(m_pPopup);
    g_object_unref(m_pContainer);
}

// Sets the container up as a drop target for one type, restricted to drags from this application.
// OnDragDrop asks for the data under the same name through supportedDragType.
void MCInterfaceSensorView::setDragType(const std::string& sType)
{
    m_sDragType = sType;
    if (m_pContainer == nullptr)
        return;
    GtkTargetEntry entry{const_cast<gchar*>(m_sDragType.c_str()), GTK_TARGET_SAME_APP, 0};
    gtk_drag_dest_set(m_pContainer, static_cast<GtkDestDefaults>(0), &entry, 1, GDK_ACTION_COPY);
    g_signal_connect(m_pContainer, "drag-motion", G_CALLBACK(OnDragMotion), this);
    g_signal_connect(m_pContainer, "drag-leave", G_CALLBACK(OnDragLeave), this);
    g_signal_connect(m_pContainer, "drag-drop", G_CALLBACK(OnDragDrop), this);
    g_signal_connect(m_pContainer, "drag-data-received", G_CALLBACK(OnDragDataReceived), this);
}

void MCInterfaceSensorView::ClearMenu()
{
    if (m_pMenu == nullptr)
        return;
    GList* pChildren = gtk_container_get_children(GTK_CONTAINER(m_pMenu));
    // Starts at the second child: the title item must stay at index 0, or the rows would no longer
    // match their flags. Destroying an item removes it from the menu but not from this list, which
    // is a separate copy.
    for (GList* p = pChildren != nullptr ? pChildren->next : nullptr; p != nullptr; p = p->next)
        gtk_widget_destroy(GTK_WIDGET(p->data));
    g_list_free(pChildren);
}

// Appends one widget for each MenuRows entry, separators included, so the item with flag i sits at
// menu index i + 1. validateMenuItem relies on this; skipping a row here would shift the state of
// the rows after it.
void MCInterfaceSensorView::RebuildMenu(const SChannelMenu& menu, const MenuProvider& provider)
{
    ClearMenu();
    if (m_pMenu == nullptr)
        return;
    for (const SMenuRow& row : MenuRows(menu))
    {
        GtkWidget* pItem = nullptr;
        if (row.m_eKind == SMenuRow::kSeparator)
            pItem = gtk_separator_menu_item_new();
        else if (row.m_eKind == SMenuRow::kChooseSensor)
        {
            pItem = gtk_menu_item_new_with_label(UTF8(row.m_sTitle).c_str());
            if (provider)
                if (GtkWidget* pSubmenu = provider(m_nChannel))
                    gtk_menu_item_set_submenu(GTK_MENU_ITEM(pItem), pSubmenu);
        }
        else
        {
            pItem = row.m_bCheckable ? gtk_check_menu_item_new_with_label(UTF8(row.m_sTitle).c_str())
                                     : gtk_menu_item_new_with_label(UTF8(row.m_sTitle).c_str());
            // Has to come before ConnectActivate: setting a check item active emits "activate",
            // and a connected action would run while the menu is being built.
            if (row.m_bCheckable)
                gtk_check_menu_item_set_active(GTK_CHECK_MENU_ITEM(pItem), row.m_bChecked);
            gtk_widget_set_sensitive(pItem, row.m_bEnabled);
            // The title is captured by value because the row ends with the loop, while the item
            // stays until the next rebuild.
            ConnectActivate(pItem, [this, sTitle = row.m_sTitle] { handleChannelButtonPopup(sTitle); });
        }
        gtk_widget_show(pItem);
        gtk_menu_shell_append(GTK_MENU_SHELL(m_pMenu), pItem);
    }
}

void MCInterfaceSensorView::setPicture(const std::string& sImageName)
{
    m_sPicture = sImageName;
    GdkPixbuf* pPicture = sImageName.empty() ? nullptr : LoadPicture(sImageName);
    // Follows the loaded picture, so an empty name and an image that cannot be loaded both give
    // false.
    m_bHasSensor = pPicture != nullptr;
    if (m_pImage == nullptr)
    {
        if (pPicture != nullptr)
            g_object_unref(pPicture);
        return;
    }
    if (pPicture != nullptr)
    {
        gtk_image_set_from_pixbuf(GTK_IMAGE(m_pImage), pPicture);
        // The image widget holds its own reference, so the one that LoadPicture returned is given
        // back here.
        g_object_unref(pPicture);
    }
    else
        gtk_image_clear(GTK_IMAGE(m_pImage));
}

// Reads the channel's content anew on each call and stores the source ID first, because the
// readout, validation and drop methods use it later. A channel without a sensor is handed to the
// empty-content method.
void MCInterfaceSensorView::updateSensorContent(uint64_t nSourceID, const MenuProvider& provider)
{
    if (nSourceID != m_nSourceID)
        m_nSourceID = nSourceID;
    const SChannelContent content = ChannelContent(m_nSourceID, static_cast<uint64_t>(m_nChannel),
                                                   m_nInterfaceType);
    if (!content.m_bHasSensor)
    {
        setEmptySensorContentWithProvider(provider);
        return;
    }
    setPicture(content.m_sPicture);
    if (m_pName != nullptr)
        gtk_label_set_text(GTK_LABEL(m_pName), UTF8(content.m_sName).c_str());
    // Without units in the content the label keeps the text it had.
    if (m_pReadout != nullptr && !content.m_sReadout.empty())
        gtk_label_set_text(GTK_LABEL(m_pReadout), UTF8(content.m_sReadout).c_str());
    RebuildMenu(content.m_Menu, provider);
}

// ChannelContent fills the menu even when there is no sensor, so the menu is rebuilt here and not
// just cleared.
void MCInterfaceSensorView::setEmptySensorContentWithProvider(const MenuProvider& provider)
{
    setPicture("");
    m_sPicture.clear();
    // The empty channel's menu offers the sensors to choose; without a source it stays empty.
    const SChannelContent content = ChannelContent(m_nSourceID, static_cast<uint64_t>(m_nChannel),
                                                   m_nInterfaceType);
    RebuildMenu(content.m_Menu, provider);
    if (m_pName != nullptr)
        gtk_label_set_text(GTK_LABEL(m_pName), "");
    if (m_pReadout != nullptr)
        gtk_label_set_text(GTK_LABEL(m_pReadout), "");
}

// When LiveReadout has nothing to show, the label is left as it is, so the units put there by
// updateSensorContent stay visible.
void MCInterfaceSensorView::updateLiveReadout()
{
    if (m_pReadout == nullptr)
        return;
    if (const std::optional<cppstring> sReadout = LiveReadout(m_nSourceID, static_cast<uint64_t>(m_nChannel)))
        gtk_label_set_text(GTK_LABEL(m_pReadout), UTF8(*sReadout).c_str());
}

// Compares an item with a newly fetched menu and not with the flags from the last rebuild. Items
// that are not direct children of this menu, such as those of the choose-sensor submenu, count as
// enabled.
bool MCInterfaceSensorView::validateMenuItem(GtkWidget* pItem)
{
    if (m_pMenu == nullptr || pItem == nullptr || gtk_widget_get_parent(pItem) != m_pMenu)
        return true;
    GList* pChildren = gtk_container_get_children(GTK_CONTAINER(m_pMenu));
    // The title item is index 0, so the second row below it has index 2 and is decided by flag 1.
    const gint nIndex = g_list_index(pChildren, pItem);
    g_list_free(pChildren);
    const SChannelMenu menu = AppropriateMenuItems(m_nInterfaceType, m_nSourceID, static_cast<uint64_t>(m_nChannel));
    // Starts from the state on screen, so an item that no flag decides keeps its check mark.
    bool bChecked = GTK_IS_CHECK_MENU_ITEM(pItem) && gtk_check_menu_item_get_active(GTK_CHECK_MENU_ITEM(pItem));
    const bool bEnabled = ValidateMenuItem(nIndex, menu.m_vEnabled, menu.m_vMarked, &bChecked);
    if (GTK_IS_CHECK_MENU_ITEM(pItem) &&
        gtk_check_menu_item_get_active(GTK_CHECK_MENU_ITEM(pItem)) != static_cast<gboolean>(bChecked))
        gtk_check_menu_item_set_active(GTK_CHECK_MENU_ITEM(pItem), bChecked);
    return bEnabled;
}

// The chosen action is identified by its title, so the item texts are fetched again and passed
// along for ZIDIInterface to match against.
void MCInterfaceSensorView::handleChannelButtonPopup(const cppstring& sTitle)
{
    const SChannelMenu menu = AppropriateMenuItems(m_nInterfaceType, m_nSourceID, static_cast<uint64_t>(m_nChannel));
    ZIDIInterface::DoActionFromCalibrationMenu(m_nSourceID, static_cast<uint64_t>(m_nChannel), menu.m_vItems,
                                               sTitle);
}

// Besides the drawing, the flag tells OnDragMotion that the drag has already been noticed.
void MCInterfaceSensorView::draggingEntered()
{
    m_bHighlightedForDrag = true;
    if (m_pContainer != nullptr)
        gtk_widget_queue_draw(m_pContainer);
}

// The flag is cleared before the redraw is queued, so the next draw leaves the ring out.
void MCInterfaceSensorView::draggingExited()
{
    m_bHighlightedForDrag = false;
    if (m_pContainer == nullptr)
        return;
    gtk_widget_queue_draw(m_pContainer);
    if (GtkWidget* pParent = gtk_widget_get_parent(m_pContainer))
        gtk_widget_queue_draw(pParent);
}

// The result goes back to GTK through gtk_drag_finish, so it must say whether the drop was really
// taken.
bool MCInterfaceSensorView::performDragOperation(const std::optional<cppstring>& sDragged)
{
    const bool bTaken = PerformDrop(m_nSourceID, static_cast<uint64_t>(m_nChannel), sDragged);
    // A refused drop clears the highlight too: GTK's drag leaves the view before the drop in any case.
    draggingExited();
    return bTaken;
}

void MCInterfaceSensorView::drawHighlight(cairo_t* pContext, int nWidth, int nHeight) const
{
    if (!m_bHighlightedForDrag || m_pContainer == nullptr)
        return;
    cairo_save(pContext);
    // The lookup leaves the colour untouched when the theme does not define that name, so this
    // blue serves as the fallback.
    GdkRGBA ring{0.2, 0.45, 0.9, 1.0};
    gtk_style_context_lookup_color(gtk_widget_get_style_context(m_pContainer), "theme_selected_bg_color", &ring);
    gdk_cairo_set_source_rgba(pContext, &ring);
    cairo_set_line_width(pContext, 3.0);
    // The inset of 1.5 is half the line width, which keeps the whole stroke inside the widget. For
    // a width of 100 the path runs from 1.5 to 98.5 and the stroke covers 0 to 100. At a width or
    // height of 3 or less no path is made.
    AppendRoundedRect(pContext, 1.5, 1.5, nWidth - 3.0, nHeight - 3.0, 4.0f);
    cairo_stroke(pContext);
    cairo_restore(pContext);
}

// Only adds to the current path; stroking or filling is left to the caller. The operations must
// run in order, because each arc starts from the point where the one before it ended.
void MCInterfaceSensorView::AppendRoundedRect(cairo_t* pContext, double x, double y, double w, double h,
                                              float fRadius)
{
    for (const SPathOp& op : RoundedRect(x, y, w, h, fRadius))
    {
        switch (op.m_eKind)
        {
        case SPathOp::kMove:
            cairo_move_to(pContext, op.m_x1, op.m_y1);
            break;
        case SPathOp::kArcTo:
            ArcTo(pContext, op.m_x1, op.m_y1, op.m_x2, op.m_y2, op.m_fRadius);
            break;
        case SPathOp::kRect:
            // For this kind the second pair holds width and height, not a corner point.
            cairo_rectangle(pContext, op.m_x1, op.m_y1, op.m_x2, op.m_y2);
            break;
        case SPathOp::kClose:
            cairo_close_path(pContext);
            break;
        }
    }
}

// Calls itself for families, passing the same action down, so a sensor at any depth reports its
// own ID name through it. Each sensor item keeps its own copy of the action, so the caller's may
// go out of scope. The menu returned is not yet attached; whoever sets it as a submenu or popup
// takes it over.
GtkWidget* MCInterfaceSensorView::BuildNestedMenu(const std::vector<SNestedItem>& vItems,
                                                  const std::function<void(const cppstring&)>& action)
{
    GtkWidget* pMenu = gtk_menu_new();
    for (const SNestedItem& item : vItems)
    {
        GtkWidget* pItem = gtk_menu_item_new_with_label(UTF8(item.m_sTitle).c_str());
        if (item.HasAction())
            ConnectActivate(pItem, [action, sID = item.m_sIDName] { action(sID); });
        else
            gtk_menu_item_set_submenu(GTK_MENU_ITEM(pItem), BuildNestedMenu(item.m_vSubmenu, action));
        gtk_widget_show(pItem);
        gtk_menu_shell_append(GTK_MENU_SHELL(pMenu), pItem);
    }
    return pMenu;
}

// Returns a new reference that the caller must release, or null when the image is missing or
// cannot be decoded. The picture is scaled to fit a square of nSize with its proportions kept, so
// one side may come out shorter.
GdkPixbuf* MCInterfaceSensorView::LoadPicture(const std::string& sImageName, int nSize)
{
    if (!HasImage(sImageName))
        return nullptr;
    const std::string sPath = UTF8(GUtils::OSGetSupportFolder()) + "Images/" + sImageName + ".png";
    return gdk_pixbuf_new_from_file_at_scale(sPath.c_str(), nSize, nSize, TRUE, nullptr);
}
