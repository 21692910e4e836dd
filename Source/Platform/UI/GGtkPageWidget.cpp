/*
 * Hosts a page in a GTK drawing area and carries drawing, mouse, wheel and keyboard between the
 * two. Small callbacks receive the widget object as their signal data and forward to its methods.
 * Positions take two steps on the way in: from the holder to the page, then through the page's
 * drawing context to its logical units. With no page shown, drawing and input report themselves as
 * unhandled. RunDataDrag differs in that it doesn't return at once: it waits in a nested run loop
 * while GTK goes on calling the same object.
 */
#include "Platform/UI/GGtkPageWidget.h"

#include "Base/GUtils.h"
#include "Objects/GMsg.h"
#include "Pages/GPage.h"
#include "Pages/GXPageElement.h"
#include "Pages/SXMouseState.h"
#include "Platform/Pasteboard/GDragPasteboard.h"
#include "Platform/RunLoop/GRunLoop.h"
#include "Platform/UI/GGtkFieldEditor.h"
#include "Platform/UI/QBXStringConversion.h"
#include "Platform/Views/GXPageView.h"

#include <gtk/gtk.h>

#include <cmath>
#include <cstdlib>
#include <string>

namespace
{
// The dark line along the holder's top edge while a page shows.
constexpr double kfTopLineGray = 0.33;
// A drag runs until the user drops or gives up; this only keeps a lost drag from holding the program.
constexpr int64_t kDragRunLimitMs = 10 * 60 * 1000;

GGtkPageWidget* Self(gpointer pData)
{
    return static_cast<GGtkPageWidget*>(pData);
}

// As in the event callbacks below, TRUE ends GTK's handling of the signal and FALSE lets it go on
// to other handlers.
gboolean OnDraw(GtkWidget*, cairo_t* pCairo, gpointer pData)
{
    return Self(pData)->Draw(pCairo) ? TRUE : FALSE;
}

// Serves presses and releases; Button tells them apart by the event type.
gboolean OnButton(GtkWidget*, GdkEventButton* pEvent, gpointer pData)
{
    return Self(pData)->Button(pEvent) ? TRUE : FALSE;
}

gboolean OnMotion(GtkWidget*, GdkEventMotion* pEvent, gpointer pData)
{
    return Self(pData)->Motion(pEvent) ? TRUE : FALSE;
}

gboolean OnScroll(GtkWidget*, GdkEventScroll* pEvent, gpointer pData)
{
    return Self(pData)->Scroll(pEvent) ? TRUE : FALSE;
}

gboolean OnKey(GtkWidget*, GdkEventKey* pEvent, gpointer pData)
{
    return Self(pData)->Key(pEvent) ? TRUE : FALSE;
}

void OnAllocate(GtkWidget*, GdkRectangle* pAllocation, gpointer pData)
{
    Self(pData)->Allocated(pAllocation->width, pAllocation->height);
}

void OnDragEnd(GtkWidget*, GdkDragContext*, gpointer pData)
{
    Self(pData)->DragEnded();
}

// GTK sends "drag-end" after a failed drag too, so DragEnded can be called twice for one drag.
// FALSE keeps GTK's own display of a failed drag.
gboolean OnDragFailed(GtkWidget*, GdkDragContext*, GtkDragResult, gpointer pData)
{
    Self(pData)->DragEnded();
    return FALSE;
}

// The drag's data by target, from the drag pasteboard.
void OnDragDataGet(GtkWidget*, GdkDragContext*, GtkSelectionData* pSelection, guint, guint, gpointer)
{
    // The target's name is the pasteboard type, as RunDataDrag registered it. If the pasteboard
    // has nothing for it, the selection stays unset and the receiver gets no data.
    gchar* pName = gdk_atom_name(gtk_selection_data_get_target(pSelection));
    const std::optional<std::string> sData = GDragPasteboard::GetData(QBXStringConversion::cppString(pName));
    g_free(pName);
    if (sData)
        gtk_selection_data_set(pSelection, gtk_selection_data_get_target(pSelection), 8,
                               reinterpret_cast<const guchar*>(sData->data()),
                               static_cast<gint>(sData->size()));
}

// The page's keyboard command of a key; none for a key that has none.
EKeyboardEvent KeyboardEventOf(guint nKeyval)
{
    switch (nKeyval)
    {
    case GDK_KEY_Left:
        return kKeyLeft;
    case GDK_KEY_Right:
        return kKeyRight;
    case GDK_KEY_Up:
        return kKeyUp;
    case GDK_KEY_Down:
        return kKeyDown;
    case GDK_KEY_BackSpace:
    case GDK_KEY_Delete:
        return kKeyDelete;
    case GDK_KEY_Escape:
        return kKeyCancel;
    case GDK_KEY_Return:
    case GDK_KEY_KP_Enter:
        return kKeyReturn;
    case GDK_KEY_Tab:
        return kKeyTab;
    case GDK_KEY_ISO_Left_Tab:
        return kKeyBackTab;
    case GDK_KEY_Page_Up:
        return kKeyPageUp;
    case GDK_KEY_Page_Down:
        return kKeyPageDown;
    case GDK_KEY_Home:
        return kKeyHome;
    case GDK_KEY_End:
        return kKeyEnd;
    case GDK_KEY_space:
        return kKeySpace;
    case GDK_KEY_Insert:
        return kKeyInsert;
    case GDK_KEY_d:
        return kKeyLowerD;
    case GDK_KEY_D:
        return kKeyUpperD;
    default:
        return kKeyNone;
    }
}

// Ctrl stays Control here and Super or Meta is Command, unlike the menus, where Ctrl stands for
// Command.
void CopyModifiers(SXMouseState& state, guint nState)
{
    state.m_bShift = (nState & GDK_SHIFT_MASK) != 0;
    state.m_bControl = (nState & GDK_CONTROL_MASK) != 0;
    state.m_bOption = (nState & GDK_MOD1_MASK) != 0;
    state.m_bCommand = (nState & (GDK_SUPER_MASK | GDK_META_MASK)) != 0;
}
} // namespace

GGtkPageWidget::GGtkPageWidget()
{
    m_pOverlay = gtk_overlay_new();
    // Sinking the floating references makes both widgets this object's own, so m_pArea is still
    // valid in the destructor after the overlay is destroyed.
    g_object_ref_sink(m_pOverlay);
    m_pArea = gtk_drawing_area_new();
    g_object_ref_sink(m_pArea);
    // A drawing area takes no focus by default, and key events go to the focused widget.
    gtk_widget_set_can_focus(m_pArea, TRUE);
    // GDK delivers these events only to widgets that ask for them. With the smooth mask, devices
    // that support it send fractional deltas instead of steps.
    gtk_widget_add_events(m_pArea, GDK_BUTTON_PRESS_MASK | GDK_BUTTON_RELEASE_MASK | GDK_POINTER_MOTION_MASK |
                                       GDK_SCROLL_MASK | GDK_SMOOTH_SCROLL_MASK | GDK_KEY_PRESS_MASK);
    gtk_container_add(GTK_CONTAINER(m_pOverlay), m_pArea);
    g_signal_connect(m_pArea, "draw", G_CALLBACK(OnDraw), this);
    g_signal_connect(m_pArea, "button-press-event", G_CALLBACK(OnButton), this);
    g_signal_connect(m_pArea, "button-release-event", G_CALLBACK(OnButton), this);
    g_signal_connect(m_pArea, "motion-notify-event", G_CALLBACK(OnMotion), this);
    g_signal_connect(m_pArea, "scroll-event", G_CALLBACK(OnScroll), this);
    g_signal_connect(m_pArea, "key-press-event", G_CALLBACK(OnKey), this);
    g_signal_connect(m_pArea, "size-allocate", G_CALLBACK(OnAllocate), this);
    g_signal_connect(m_pArea, "drag-end", G_CALLBACK(OnDragEnd), this);
    g_signal_connect(m_pArea, "drag-failed", G_CALLBACK(OnDragFailed), this);
    g_signal_connect(m_pArea, "drag-data-get", G_CALLBACK(OnDragDataGet), this);
    gtk_widget_show_all(m_pOverlay);
}

GGtkPageWidget::~GGtkPageWidget()
{
    // The page view may outlive this holder, so it lets go of it first.
    if (currentPage() != nullptr)
        currentPage()->SetHost(nullptr);
    // Must come before the destruction, which could otherwise emit signals that reach a
    // half-destroyed object.
    g_signal_handlers_disconnect_by_data(m_pArea, this);
    gtk_widget_destroy(m_pOverlay);
    g_object_unref(m_pArea);
    g_object_unref(m_pOverlay);
}

// Rounds outwards so that no partly covered pixel is missed: from x 10.4 with width 5.2 the area
// runs from 10 to 16, six pixels wide. An area without width or height queues nothing.
void GGtkPageWidget::QueueDraw(const SXSystemRect& rect)
{
    const int x = static_cast<int>(std::floor(rect.x));
    const int y = static_cast<int>(std::floor(rect.y));
    const int nRight = static_cast<int>(std::ceil(rect.x + rect.width));
    const int nBottom = static_cast<int>(std::ceil(rect.y + rect.height));
    if (nRight > x && nBottom > y)
        gtk_widget_queue_draw_area(m_pArea, x, y, nRight - x, nBottom - y);
}

SRealPoint GGtkPageWidget::ScreenOrigin() const
{
    GdkWindow* pWindow = gtk_widget_get_window(m_pArea);
    // Before the area is realized it has no place on the screen, and the origin is given as zero.
    if (pWindow == nullptr)
        return SRealPoint{};
    gint x = 0;
    gint y = 0;
    gdk_window_get_origin(pWindow, &x, &y);
    GtkAllocation allocation;
    gtk_widget_get_allocation(m_pArea, &allocation);
    // A widget without a window of its own reports its parent's, so its offset inside that must be
    // added.
    if (!gtk_widget_get_has_window(m_pArea))
    {
        x += allocation.x;
        y += allocation.y;
    }
    return SRealPoint{static_cast<double>(x), static_cast<double>(y)};
}

void GGtkPageWidget::Allocated(int nWidth, int nHeight)
{
    // GTK allocates again even when the size is the same; the frame is set only on a real change.
    if (GetFrame().width != nWidth || GetFrame().height != nHeight)
        SetFrame(SXSystemRect{0, 0, static_cast<double>(nWidth), static_cast<double>(nHeight)});
}

GPage* GGtkPageWidget::ShownPage() const
{
    return currentPage() != nullptr ? currentPage()->m_pPage : nullptr;
}

SRealPoint GGtkPageWidget::ViewToWidget(const GXView* pView, const SRealPoint& point) const
{
    // A rectangle of no size carries the point through the view's conversion, and PageToHolder
    // then applies the page's place and scale in the holder.
    const SXSystemRect inRoot = pView->ConvertToWindow(SXSystemRect{point.x, point.y, 0, 0});
    return PageToHolder(SRealPoint{inRoot.x, inRoot.y});
}

bool GGtkPageWidget::Draw(cairo_t* pCairo)
{
    GPage* pPage = ShownPage();
    if (pPage == nullptr)
        return false;
    GdkRectangle clip;
    // With an empty clip nothing would be visible, so the page isn't drawn at all.
    if (!gdk_cairo_get_clip_rectangle(pCairo, &clip))
        return true;
    // The page's own drawing context, pointed at GTK's for this drawing.
    GXDrawingContext& context = pPage->m_DrawingContext;
    // GTK's context is valid only during this signal, so the previous one is put back before
    // returning.
    const GXPlatformContextRef saved = context.m_GraphicsContext;
    cairo_save(pCairo);
    const SRealPoint origin = PageToHolder(SRealPoint{});
    // After the translation and the scaling the page draws in its own units, with its origin where
    // the holder places it.
    cairo_translate(pCairo, origin.x, origin.y);
    cairo_scale(pCairo, GetScale(), GetScale());
    const SRealPoint from =
        HolderToPage(SRealPoint{static_cast<double>(clip.x), static_cast<double>(clip.y)});
    // The clip is in widget pixels and must be turned into page units: at scale 2, a clip 200
    // pixels wide covers 100 units.
    const SXSystemRect dirty{from.x, from.y, clip.width / GetScale(), clip.height / GetScale()};
    context.SetGraphicsContext(pCairo);
    context.m_UpdateRect = context.OSConvertSystemRectToLogicalRect(dirty);
    GXPageView::Draw(pPage, &context);
    context.m_UpdateRect = GRealRect();
    context.m_GraphicsContext = saved;
    // Restored before the line is drawn, so the line keeps its place and thickness at any scale,
    // and lies over the page.
    cairo_restore(pCairo);
    cairo_set_source_rgb(pCairo, kfTopLineGray, kfTopLineGray, kfTopLineGray);
    cairo_set_line_width(pCairo, 1.0);
    // A line of width 1 centred on 0.5 fills exactly the first row of pixels; at 0 it would be
    // blurred.
    cairo_move_to(pCairo, 0, 0.5);
    cairo_line_to(pCairo, GetFrame().width, 0.5);
    cairo_stroke(pCairo);
    return true;
}

bool GGtkPageWidget::Button(const GdkEventButton* pEvent)
{
    GPage* pPage = ShownPage();
    // Double and triple presses are counted here, from the plain presses.
    if (pPage == nullptr || (pEvent->type != GDK_BUTTON_PRESS && pEvent->type != GDK_BUTTON_RELEASE))
        return pPage != nullptr;
    const bool bDown = pEvent->type == GDK_BUTTON_PRESS;
    if (bDown)
    {
        // Pressing on the page brings the keyboard to it.
        gtk_widget_grab_focus(m_pArea);
        // These values stand only if the settings don't supply their own.
        gint nInterval = 400;
        gint nDistance = 5;
        g_object_get(gtk_widget_get_settings(m_pArea), "gtk-double-click-time", &nInterval,
                     "gtk-double-click-distance", &nDistance, nullptr);
        // With an interval of 400 ms, presses at 1000 and 1300 count 1 and 2, and one at 1800
        // starts again at 1. The place is compared with the previous press, not the first.
        // Unsigned subtraction stays right when GDK's millisecond clock wraps.
        const bool bRepeat = pEvent->button == m_nLastPressButton &&
                             pEvent->time - m_nLastPressTime <= static_cast<guint32>(nInterval) &&
                             std::abs(pEvent->x - m_fLastPressX) <= nDistance &&
                             std::abs(pEvent->y - m_fLastPressY) <= nDistance;
        m_nClickCount = bRepeat ? m_nClickCount + 1 : 1;
        m_nLastPressTime = pEvent->time;
        m_fLastPressX = pEvent->x;
        m_fLastPressY = pEvent->y;
        m_nLastPressButton = pEvent->button;
    }
    SXMouseState state;
    CopyModifiers(state, pEvent->state);
    // Taken from the event type because GDK's state tells which buttons were down before the
    // event.
    state.m_bButtonDown = bDown;
    // The secondary button keeps its number; every other button acts as the first.
    state.m_nButton = pEvent->button == 3 ? 3 : 1;
    state.m_nClickCount = m_nClickCount;
    // A second click right after a click of the other button counts once.
    if (state.m_nClickCount >= 2 && state.m_nButton != m_nLastClickButtonCode)
        --state.m_nClickCount;
    // Releases set this too, so the test above looks at the last press or release, whichever came
    // later.
    m_nLastClickButtonCode = state.m_nButton;
    Deliver(pPage, state, pEvent->x, pEvent->y);
    return true;
}

// The way for presses, releases and motion alike. The state receives both the point in page units
// and the logical one, so callers fill in only buttons, clicks and modifiers.
void GGtkPageWidget::Deliver(GPage* pPage, SXMouseState& state, double x, double y)
{
    const SRealPoint inPage = HolderToPage(SRealPoint{x, y});
    state.m_SystemPoint = inPage;
    state.m_Point = pPage->m_DrawingContext.OSConvertSystemPointToLogicalPoint(inPage);
    GXPageView::MouseEvent(pPage, state);
}

bool GGtkPageWidget::Motion(const GdkEventMotion* pEvent)
{
    GPage* pPage = ShownPage();
    if (pPage == nullptr)
        return false;
    SXMouseState state;
    CopyModifiers(state, pEvent->state);
    // For motion the state does hold the buttons now down, so it can tell a drag from a plain
    // move.
    state.m_bButtonDown = (pEvent->state & (GDK_BUTTON1_MASK | GDK_BUTTON3_MASK)) != 0;
    state.m_nButton = 0;
    Deliver(pPage, state, pEvent->x, pEvent->y);
    return true;
}

bool GGtkPageWidget::Scroll(const GdkEventScroll* pEvent)
{
    GPage* pPage = ShownPage();
    if (pPage == nullptr)
        return false;
    const SRealPoint inPage = HolderToPage(SRealPoint{pEvent->x, pEvent->y});
    GXPageElement* pElement =
        GXPageView::HitTest(pPage, pPage->m_DrawingContext.OSConvertSystemPointToLogicalPoint(inPage));
    // Over an empty part of the page the event is left to the widgets around the area, which may
    // scroll themselves.
    if (pElement == nullptr)
        return false;
    double dx = 0.0;
    double dy = 0.0;
    // One step of a wheel is one unit on one axis. A smooth event carries both axes, and then the
    // element may be called twice, first for the vertical part.
    switch (pEvent->direction)
    {
    case GDK_SCROLL_UP:
        dy = -1.0;
        break;
    case GDK_SCROLL_DOWN:
        dy = 1.0;
        break;
    case GDK_SCROLL_LEFT:
        dx = -1.0;
        break;
    case GDK_SCROLL_RIGHT:
        dx = 1.0;
        break;
    case GDK_SCROLL_SMOOTH:
        dx = pEvent->delta_x;
        dy = pEvent->delta_y;
        break;
    }
    // GDK's deltas grow downwards and to the right, the opposite of the wheel deltas the element negates.
    const float fVertical = static_cast<float>(dy);
    const float fHorizontal = static_cast<float>(dx);
    if (fVertical != 0.0f)
        pElement->OnXScrollWheel(static_cast<int>(std::trunc(fVertical)), false);
    if (fHorizontal != 0.0f)
        pElement->OnXScrollWheel(static_cast<int>(std::trunc(fHorizontal)), true);
    return true;
}

bool GGtkPageWidget::Key(const GdkEventKey* pEvent)
{
    GPage* pPage = ShownPage();
    if (pPage == nullptr)
        return false;
    EKeyboardEvent eKey = KeyboardEventOf(pEvent->keyval);
    // The element whose view has the focus first, then the page.
    for (GXView* pView : currentPage()->GetSubviews())
    {
        // Looks for the view that is itself the first responder; views without an element can't
        // take a key.
        if (pView->GetFirstResponder() != pView || pView->GetElement() == nullptr)
            continue;
        GXPageElement* pElement = pView->GetElement();
        // An element that accepts no keys, or doesn't use this one, ends the search, and the page
        // gets the key below.
        if (!pElement->XIsAcceptingKeyboardEvents())
            break;
        if (eKey != kKeyNone && pElement->OnXKeyboardEvent(eKey))
            return true;
        break;
    }
    // The page is asked even for kKeyNone. GDK's time is in milliseconds and is handed over in
    // whole seconds.
    return pPage->HandleKeyboardEvent(GMsg::kKeyboardEvent, &eKey, pEvent->time / 1000) == 1;
}

void GGtkPageWidget::TooltipChanged(const cppstring& sTooltip)
{
    GXPageHolder::TooltipChanged(sTooltip);
    // Null removes the tooltip, so GTK stops asking for one over the page.
    if (sTooltip.empty())
        gtk_widget_set_tooltip_text(m_pArea, nullptr);
    else
        gtk_widget_set_tooltip_text(m_pArea, QBXStringConversion::utf8StringWithCppString(sTooltip).c_str());
}

void GGtkPageWidget::FirstResponderChanged()
{
    // A view of the tree taking the focus takes GTK's for the area; an editor takes it for its widget.
    GXView* pPageView = currentPage();
    if (pPageView == nullptr)
        return;
    // Held as a bare address, since it is only compared and never used as a view.
    const void* pResponder = pPageView->GetFirstResponder();
    for (GXView* pView : pPageView->GetSubviews())
    {
        if (pView == pResponder)
        {
            gtk_widget_grab_focus(m_pArea);
            return;
        }
    }
}

GXFieldEditorPeer* GGtkPageWidget::OpenEditor(GXFieldEditor* pEditor)
{
    return new GGtkFieldEditor(this, pEditor);
}

// Offers the drag pasteboard's types as a GTK drag and returns once the drag is over. The
// pasteboard must be filled beforehand: its types are read here, its data later by OnDragDataGet.
// False means no drag began; true says that one ran, not that anything was dropped.
bool GGtkPageWidget::RunDataDrag(GXView* pSource, const SRealPoint& point, const SRealPoint& offset,
                                 const cppstring& sImageName)
{
    // The nested loop below still handles events, so a second drag could be asked for during the
    // first; it is refused. Without a window the area isn't realized and can't start one.
    if (m_bDragging || gtk_widget_get_window(m_pArea) == nullptr)
        return false;
    const std::vector<cppstring>& vTypes = GDragPasteboard::GetTypes();
    GtkTargetList* pTargets = gtk_target_list_new(nullptr, 0);
    for (const cppstring& sType : vTypes)
    {
        // The target is limited to this program, so other programs aren't offered the data.
        if (!sType.empty())
            gtk_target_list_add(
                pTargets, gdk_atom_intern(QBXStringConversion::utf8StringWithCppString(sType).c_str(), FALSE),
                GTK_TARGET_SAME_APP, 0);
    }
    const SRealPoint at = ViewToWidget(pSource, point);
    // This is a copy of the event being handled, to be freed here, or null outside an event.
    GdkEvent* pEvent = gtk_get_current_event();
    GdkDragContext* pDrag = gtk_drag_begin_with_coordinates(
        m_pArea, pTargets, static_cast<GdkDragAction>(GDK_ACTION_COPY | GDK_ACTION_MOVE), 1, pEvent,
        static_cast<gint>(at.x), static_cast<gint>(at.y));
    if (pEvent != nullptr)
        gdk_event_free(pEvent);
    gtk_target_list_unref(pTargets);
    if (pDrag == nullptr)
        return false;
    const std::string sPath =
        QBXStringConversion::utf8StringWithCppString(GUtils::OSGetSupportFolder() + sImageName + L".png");
    // If the image can't be loaded, GTK's default icon stays and the drag goes on.
    if (GdkPixbuf* pImage = gdk_pixbuf_new_from_file(sPath.c_str(), nullptr))
    {
        // The icon's hot spot is the offset with its sign turned: an offset of (-12, -8) puts the
        // pointer 12 pixels right of and 8 below the image's corner.
        gtk_drag_set_icon_pixbuf(pDrag, pImage, static_cast<gint>(-offset.x), static_cast<gint>(-offset.y));
        g_object_unref(pImage);
    }
    // Must be set before the loop, which would otherwise end at once.
    m_bDragging = true;
    GRunLoop::Main().RunUntil([this] { return !m_bDragging; }, kDragRunLimitMs, ERunLoopMode::kModal);
    // Needed when the time limit ends the loop; otherwise every later drag would be refused.
    m_bDragging = false;
    return true;
}
