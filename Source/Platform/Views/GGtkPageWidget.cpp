/*
 * Joins a GTK drawing area to the view tree of the current page: GTK signals become SXViewEvents
 * in page coordinates, and the page's requests for redraws, tooltips, menus and drags become GTK
 * calls. Static handlers get the widget as their user data and forward to its methods. A press
 * picks a view by hit test, and the root's mouse tracking view then carries the drags and the
 * release to it. A drag over the area builds up state from its first motion until ResetDrop clears
 * it, with data that may arrive after the drop itself. Signal handlers and idle sources hold a
 * plain pointer to the object, so the destructor has to remove them.
 */
#include "Platform/Views/GGtkPageWidget.h"

#include "Base/GUtils.h"
#include "Objects/GMsg.h"
#include "Pages/GPage.h"
#include "Pages/GXPageElement.h"
#include "Pages/SXMouseState.h"
#include "Pages/Types/EDataType.h"
#include "Platform/Accessibility/GAtkPageAccessible.h"
#include "Platform/Pasteboard/GDragPasteboard.h"
#include "Platform/RunLoop/GRunLoop.h"
#include "Platform/UI/GGtkMenus.h"
#include "Platform/UI/GShellServices.h"
#include "Platform/UI/MCMenu.h"
#include "Platform/UI/QBXStringConversion.h"
#include "Platform/Views/GGtkFieldEditor.h"
#include "Platform/Views/GXPageView.h"
#include "Platform/Views/MCPage.h"
#include "Platform/Views/MCView.h"
#include "Platform/Views/SXViewEvent.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

namespace
{
// A drag runs until the user drops or gives up; this only keeps a lost drag from holding the program.
constexpr int64_t kDragRunLimitMs = 10 * 60 * 1000;

// The user data has to be a GGtkPageWidget pointer exactly, since a cast back from void* adjusts
// nothing for a base class.
GGtkPageWidget* Self(gpointer pData)
{
    return static_cast<GGtkPageWidget*>(pData);
}

gboolean OnDraw(GtkWidget*, cairo_t* pCairo, gpointer pData)
{
    // TRUE ends the emission of the signal, so GTK's own handling is skipped; the event handlers
    // below answer in the same way.
    return Self(pData)->Draw(pCairo) ? TRUE : FALSE;
}

gboolean OnButton(GtkWidget*, GdkEventButton* pEvent, gpointer pData)
{
    return Self(pData)->Button(pEvent) ? TRUE : FALSE;
}

gboolean OnMotion(GtkWidget*, GdkEventMotion* pEvent, gpointer pData)
{
    return Self(pData)->Motion(pEvent) ? TRUE : FALSE;
}

gboolean OnCrossing(GtkWidget*, GdkEventCrossing* pEvent, gpointer pData)
{
    return Self(pData)->Crossing(pEvent) ? TRUE : FALSE;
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
    // The position is left out: the page's frame starts at the area's own corner, so a move of the
    // area alone changes nothing for it.
    Self(pData)->Allocated(pAllocation->width, pAllocation->height);
}

void OnDragEnd(GtkWidget*, GdkDragContext* pContext, gpointer pData)
{
    Self(pData)->DragEnded(pContext, false);
}

gboolean OnDragFailed(GtkWidget*, GdkDragContext* pContext, GtkDragResult, gpointer pData)
{
    Self(pData)->DragEnded(pContext, true);
    // FALSE leaves GTK to show its own sign of a failed drag.
    return FALSE;
}

gboolean OnDragMotion(GtkWidget*, GdkDragContext* pContext, gint x, gint y, guint nTime, gpointer pData)
{
    return Self(pData)->DragMotion(pContext, x, y, nTime) ? TRUE : FALSE;
}

void OnDragLeave(GtkWidget*, GdkDragContext* pContext, guint, gpointer pData)
{
    Self(pData)->DragLeave(pContext);
}

gboolean OnDragDrop(GtkWidget*, GdkDragContext* pContext, gint x, gint y, guint nTime, gpointer pData)
{
    return Self(pData)->DragDrop(pContext, x, y, nTime) ? TRUE : FALSE;
}

void OnDragDataReceived(GtkWidget*, GdkDragContext* pContext, gint, gint, GtkSelectionData* pSelection, guint,
                        guint, gpointer pData)
{
    // The coordinates and the time are not needed here: DragMotion and DragDrop have stored them
    // by the time the data comes.
    Self(pData)->DragDataReceived(pContext, pSelection);
}

// The drawing layer's operation bits (copy 1, link 2, generic 4, private 8, move 16, delete 32) and GDK's
// actions; a delete has no action of its own.
struct SActionBit
{
    uint32_t m_nBit;
    GdkDragAction m_eAction;
};
// The order of the rows matters to SingleAction, which takes the first match: mask 18 (link and
// move) shows as a link. The two mask conversions give the same result in any order.
constexpr SActionBit kActionBits[] = {{1, GDK_ACTION_COPY},
                                      {2, GDK_ACTION_LINK},
                                      {4, GDK_ACTION_DEFAULT},
                                      {8, GDK_ACTION_PRIVATE},
                                      {16, GDK_ACTION_MOVE}};

// Mask 17 gives GDK_ACTION_COPY | GDK_ACTION_MOVE. A bit without a row, such as 32, is dropped.
GdkDragAction ActionsOfMask(uint32_t nMask)
{
    // Gathered in an unsigned, because or-ing enumerators gives an integer that C++ does not turn
    // back into the enum by itself.
    unsigned nActions = 0;
    for (const SActionBit& bit : kActionBits)
    {
        if ((nMask & bit.m_nBit) != 0)
            nActions |= bit.m_eAction;
    }
    return static_cast<GdkDragAction>(nActions);
}

// The way back from GDK. An action without a row, such as GDK_ACTION_ASK, adds no bit, so that
// action alone gives 0.
uint32_t MaskOfActions(GdkDragAction eActions)
{
    uint32_t nMask = 0;
    for (const SActionBit& bit : kActionBits)
    {
        if ((eActions & bit.m_eAction) != 0)
            nMask |= bit.m_nBit;
    }
    return nMask;
}

// One action GDK shows for the bits of a single operation; the first of them for several.
GdkDragAction SingleAction(uint32_t nMask)
{
    for (const SActionBit& bit : kActionBits)
    {
        if ((nMask & bit.m_nBit) != 0)
            return bit.m_eAction;
    }
    // No known bit leaves no action, which tells the source that a drop here is refused.
    return static_cast<GdkDragAction>(0);
}

// The target's name in UTF-8. The area's target list, the request for the data and the check of
// the offered types have to use this one spelling to match.
std::string DataObjectsType()
{
    return QBXStringConversion::utf8StringWithCppString(
        GUtils::StringRepresentationOfEDataType(kDataTypeDataObjects));
}

// The drag's data by target, from the drag pasteboard.
void OnDragDataGet(GtkWidget*, GdkDragContext*, GtkSelectionData* pSelection, guint, guint, gpointer)
{
    // GDK allocates the name for the caller, so it is freed once the lookup has used it.
    gchar* pName = gdk_atom_name(gtk_selection_data_get_target(pSelection));
    const std::optional<std::string> sData = GDragPasteboard::GetData(QBXStringConversion::cppString(pName));
    g_free(pName);
    // Without data the selection stays unset and the receiver sees a negative length, which
    // DragDataReceived checks for. The 8 is the number of bits in a unit, so the length counts
    // bytes.
    if (sData)
        gtk_selection_data_set(pSelection, gtk_selection_data_get_target(pSelection), 8,
                               reinterpret_cast<const guchar*>(sData->data()),
                               static_cast<gint>(sData->size()));
}

// The characters a key types as the views take them: the function characters for the keys that type
// none, the key's own character otherwise.
cppstring CharactersOfKey(guint nKeyval)
{
    // 0 stands for a key that types nothing.
    char32_t c = 0;
    switch (nKeyval)
    {
    case GDK_KEY_Left:
    case GDK_KEY_KP_Left:
        c = SXViewEvent::kLeftArrowFunctionKey;
        break;
    case GDK_KEY_Right:
    case GDK_KEY_KP_Right:
        c = SXViewEvent::kRightArrowFunctionKey;
        break;
    case GDK_KEY_Up:
    case GDK_KEY_KP_Up:
        c = SXViewEvent::kUpArrowFunctionKey;
        break;
    case GDK_KEY_Down:
    case GDK_KEY_KP_Down:
        c = SXViewEvent::kDownArrowFunctionKey;
        break;
    case GDK_KEY_Page_Up:
        c = SXViewEvent::kPageUpFunctionKey;
        break;
    case GDK_KEY_Page_Down:
        c = SXViewEvent::kPageDownFunctionKey;
        break;
    case GDK_KEY_Home:
        c = SXViewEvent::kHomeFunctionKey;
        break;
    case GDK_KEY_End:
        c = SXViewEvent::kEndFunctionKey;
        break;
    case GDK_KEY_Insert:
        c = SXViewEvent::kInsertFunctionKey;
        break;
    case GDK_KEY_Delete:
    case GDK_KEY_KP_Delete:
        c = SXViewEvent::kDeleteFunctionKey;
        break;
    case GDK_KEY_BackSpace:
        // Backspace is the plain character 0x7F, distinct from the function character that the
        // forward Delete key gets above.
        c = 0x7F;
        break;
    case GDK_KEY_Tab:
        c = 0x09;
        break;
    case GDK_KEY_ISO_Left_Tab:
        // Shift+Tab arrives from GTK as a keyval of its own and gets a character of its own, so
        // views can tell it from Tab without looking at the modifiers.
        c = 0x19;
        break;
    case GDK_KEY_Return:
    case GDK_KEY_KP_Enter:
        c = 0x0D;
        break;
    case GDK_KEY_Escape:
        c = 0x1B;
        break;
    default:
        // GDK returns 0 for a keyval without a character, F1 for example, and the event then
        // carries an empty string.
        c = static_cast<char32_t>(gdk_keyval_to_unicode(nKeyval));
        break;
    }
    // An empty string for 0, rather than a string of length 1 that holds a null character.
    return c != 0 ? cppstring(1, static_cast<cppstring::value_type>(c)) : cppstring();
}

// Ctrl is the Command key, Alt the Option key and Super the Control key.
uint32_t ModifierFlags(guint nState)
{
    // Ctrl+Shift gives kCommandKeyMask | kShiftKeyMask. The other state bits, such as Caps Lock
    // and the mouse buttons, are left out.
    uint32_t nFlags = 0;
    if ((nState & GDK_SHIFT_MASK) != 0)
        nFlags |= SXViewEvent::kShiftKeyMask;
    if ((nState & GDK_CONTROL_MASK) != 0)
        nFlags |= SXViewEvent::kCommandKeyMask;
    if ((nState & GDK_MOD1_MASK) != 0)
        nFlags |= SXViewEvent::kAlternateKeyMask;
    // The Super key can show up as GDK's virtual modifier or as the real modifier Mod4, so either
    // one counts.
    if ((nState & (GDK_SUPER_MASK | GDK_MOD4_MASK)) != 0)
        nFlags |= SXViewEvent::kControlKeyMask;
    return nFlags;
}

double Seconds(guint32 nMilliseconds)
{
    // GDK stamps events in milliseconds: 1500 becomes 1.5.
    return nMilliseconds / 1000.0;
}

GtkWindow* ToplevelOf(GtkWidget* pWidget)
{
    // For a widget that is in no window GTK returns the topmost ancestor, which may be the widget
    // itself, so the type has to be checked before the cast.
    GtkWidget* pTop = gtk_widget_get_toplevel(pWidget);
    return pTop != nullptr && GTK_IS_WINDOW(pTop) ? GTK_WINDOW(pTop) : nullptr;
}

bool AnyWindowActive()
{
    bool bActive = false;
    // The list belongs to the caller but its windows do not, so the list alone is freed. The loop
    // stops at the first active window.
    GList* pWindows = gtk_window_list_toplevels();
    for (GList* p = pWindows; p != nullptr && !bActive; p = p->next)
        bActive = gtk_window_is_active(GTK_WINDOW(p->data));
    g_list_free(pWindows);
    return bActive;
}

void OnHierarchyChanged(GtkWidget*, GtkWidget*, gpointer pData)
{
    Self(pData)->WatchToplevel();
}

void OnActiveChanged(GObject*, GParamSpec*, gpointer pData)
{
    // Another of the program's windows may become active just after this one resigns.
    Self(pData)->ScheduleActivityCheck();
}
} // namespace

GGtkPageWidget::GGtkPageWidget()
{
    m_pOverlay = gtk_overlay_new();
    // Sinking the floating reference makes this object an owner: both widgets stay valid until the
    // destructor's unref, even if a parent drops or destroys them earlier.
    g_object_ref_sink(m_pOverlay);
    // A drawing area whose accessible presents the shown page.
    m_pArea = GAtkPageAccessible::NewPageArea(this);
    g_object_ref_sink(m_pArea);
    // Without this the grabs of focus in ButtonToViews and FirstResponderChanged would have no
    // effect, and no key press would arrive.
    gtk_widget_set_can_focus(m_pArea, TRUE);
    // A drawing area does not ask for input events by itself; a signal connected below whose event
    // is missing from this mask might not fire.
    gtk_widget_add_events(m_pArea, GDK_BUTTON_PRESS_MASK | GDK_BUTTON_RELEASE_MASK | GDK_POINTER_MOTION_MASK |
                                       GDK_ENTER_NOTIFY_MASK | GDK_LEAVE_NOTIFY_MASK | GDK_SCROLL_MASK |
                                       GDK_SMOOTH_SCROLL_MASK | GDK_KEY_PRESS_MASK);
    gtk_container_add(GTK_CONTAINER(m_pOverlay), m_pArea);
    g_signal_connect(m_pArea, "draw", G_CALLBACK(OnDraw), this);
    g_signal_connect(m_pArea, "button-press-event", G_CALLBACK(OnButton), this);
    g_signal_connect(m_pArea, "button-release-event", G_CALLBACK(OnButton), this);
    g_signal_connect(m_pArea, "motion-notify-event", G_CALLBACK(OnMotion), this);
    g_signal_connect(m_pArea, "enter-notify-event", G_CALLBACK(OnCrossing), this);
    g_signal_connect(m_pArea, "leave-notify-event", G_CALLBACK(OnCrossing), this);
    g_signal_connect(m_pArea, "scroll-event", G_CALLBACK(OnScroll), this);
    g_signal_connect(m_pArea, "key-press-event", G_CALLBACK(OnKey), this);
    g_signal_connect(m_pArea, "size-allocate", G_CALLBACK(OnAllocate), this);
    g_signal_connect(m_pArea, "drag-end", G_CALLBACK(OnDragEnd), this);
    g_signal_connect(m_pArea, "drag-failed", G_CALLBACK(OnDragFailed), this);
    g_signal_connect(m_pArea, "drag-data-get", G_CALLBACK(OnDragDataGet), this);
    g_signal_connect(m_pArea, "hierarchy-changed", G_CALLBACK(OnHierarchyChanged), this);
    // The area takes the drags for the element views; data objects only from this program, since their
    // IDs mean nothing in another copy's document.
    const std::string sDataObjects = DataObjectsType();
    const std::string sText =
        QBXStringConversion::utf8StringWithCppString(GUtils::StringRepresentationOfEDataType(kDataTypeText));
    // GtkTargetEntry holds a non-const gchar*, hence the casts. The two strings are named locals
    // so that they live through the call below.
    GtkTargetEntry targets[] = {{const_cast<gchar*>(sDataObjects.c_str()), GTK_TARGET_SAME_APP, 0},
                                {const_cast<gchar*>(sText.c_str()), 0, 0}};
    // With no default behaviour set, GTK neither answers motions nor fetches data nor ends drops
    // for the area. DragMotion has to report a status and FinishDrop has to finish the drag.
    gtk_drag_dest_set(m_pArea, static_cast<GtkDestDefaults>(0), targets, G_N_ELEMENTS(targets),
                      static_cast<GdkDragAction>(GDK_ACTION_COPY | GDK_ACTION_MOVE | GDK_ACTION_LINK |
                                                 GDK_ACTION_PRIVATE | GDK_ACTION_DEFAULT));
    g_signal_connect(m_pArea, "drag-motion", G_CALLBACK(OnDragMotion), this);
    g_signal_connect(m_pArea, "drag-leave", G_CALLBACK(OnDragLeave), this);
    g_signal_connect(m_pArea, "drag-drop", G_CALLBACK(OnDragDrop), this);
    g_signal_connect(m_pArea, "drag-data-received", G_CALLBACK(OnDragDataReceived), this);
    gtk_widget_show_all(m_pOverlay);
}

// Moves the watch on window activity to the window that now holds the area, or to none while the
// area is in no window.
void GGtkPageWidget::WatchToplevel()
{
    GtkWindow* pTop = ToplevelOf(m_pArea);
    // A change in the hierarchy can leave the window the same; connecting to it again would handle
    // each change of activity twice.
    if (pTop == m_pWatchedToplevel)
        return;
    if (m_pWatchedToplevel != nullptr)
        g_signal_handlers_disconnect_by_data(m_pWatchedToplevel, this);
    m_pWatchedToplevel = pTop;
    if (pTop != nullptr)
        g_signal_connect(pTop, "notify::is-active", G_CALLBACK(OnActiveChanged), this);
}

void GGtkPageWidget::ScheduleActivityCheck()
{
    // One pending check serves several changes. When the focus passes from one window to another,
    // both notifications come before the idle call, which then finds an active window and reports
    // no change.
    if (m_nActivityCheck != 0)
        return;
    // The plus turns the lambda, which captures nothing, into the plain function pointer that GLib
    // takes. The object travels as the user data.
    m_nActivityCheck = g_idle_add(
        +[](gpointer pData) -> gboolean
        {
            auto* pSelf = Self(pData);
            // The source ends with this call, so its id is cleared first; a later change can then
            // schedule a new check and the destructor will not remove a dead source.
            pSelf->m_nActivityCheck = 0;
            const bool bActive = AnyWindowActive();
            // The page hears of transitions alone, not of each check. The new state is stored even
            // when the current page is no MCPage.
            if (bActive != pSelf->m_bApplicationActive)
            {
                pSelf->m_bApplicationActive = bActive;
                if (auto* pPage = dynamic_cast<MCPage*>(pSelf->currentPage()))
                    pPage->appSuspendResume(bActive);
            }
            return G_SOURCE_REMOVE;
        },
        this);
}

GGtkPageWidget::~GGtkPageWidget()
{
    // Cancels a pending leave call, which would otherwise run with a pointer to a deleted object,
    // and lets go of the drag context.
    ResetDrop();
    // The page loses its host while the widgets still exist.
    if (currentPage() != nullptr)
        currentPage()->SetHost(nullptr);
    if (m_nActivityCheck != 0)
        g_source_remove(m_nActivityCheck);
    if (m_pWatchedToplevel != nullptr)
        g_signal_handlers_disconnect_by_data(m_pWatchedToplevel, this);
    if (m_pContextMenu != nullptr)
        gtk_widget_destroy(m_pContextMenu);
    // Disconnected before the overlay is destroyed, because the destruction emits signals on the
    // area, such as hierarchy-changed, whose handlers would call into an object already going
    // away.
    g_signal_handlers_disconnect_by_data(m_pArea, this);
    // Destroying the overlay takes its children along, but the references from the constructor
    // keep both widgets in memory until the two unrefs.
    gtk_widget_destroy(m_pOverlay);
    g_object_unref(m_pArea);
    g_object_unref(m_pOverlay);
}

void GGtkPageWidget::QueueDraw(const SXSystemRect& rect)
{
    // Rounded outwards so that a partly covered pixel is redrawn too: x 10.4 with width 5.2 ends
    // at 15.6 and queues pixels 10 up to 16, a width of 6.
    const int x = static_cast<int>(std::floor(rect.x));
    const int y = static_cast<int>(std::floor(rect.y));
    const int nRight = static_cast<int>(std::ceil(rect.x + rect.width));
    const int nBottom = static_cast<int>(std::ceil(rect.y + rect.height));
    // A rectangle that rounds to nothing, or has a negative size, queues no redraw.
    if (nRight > x && nBottom > y)
        gtk_widget_queue_draw_area(m_pArea, x, y, nRight - x, nBottom - y);
}

SRealPoint GGtkPageWidget::ScreenOrigin() const
{
    GdkWindow* pWindow = gtk_widget_get_window(m_pArea);
    // Before the widget is realized it has no place on screen, and the origin is reported as (0,
    // 0).
    if (pWindow == nullptr)
        return SRealPoint{};
    gint x = 0;
    gint y = 0;
    gdk_window_get_origin(pWindow, &x, &y);
    GtkAllocation allocation;
    gtk_widget_get_allocation(m_pArea, &allocation);
    // Without a window of its own the area draws in its parent's, so its offset there is added: a
    // window at (100, 50) and an allocation at (8, 30) give (108, 80).
    if (!gtk_widget_get_has_window(m_pArea))
    {
        x += allocation.x;
        y += allocation.y;
    }
    return SRealPoint{static_cast<double>(x), static_cast<double>(y)};
}

void GGtkPageWidget::Allocated(int nWidth, int nHeight)
{
    // GTK may allocate the same size again, and the frame is set anew for a real change of size
    // alone.
    if (GetFrame().width != nWidth || GetFrame().height != nHeight)
        SetFrame(SXSystemRect{0, 0, static_cast<double>(nWidth), static_cast<double>(nHeight)});
}

GPage* GGtkPageWidget::ShownPage() const
{
    return currentPage() != nullptr ? currentPage()->m_pPage : nullptr;
}

SRealPoint GGtkPageWidget::ViewToWidget(const GXView* pView, const SRealPoint& point) const
{
    // The conversion works on rectangles, so the point goes through as one of zero size: first
    // from the view to the root, then from the page to the widget's pixels.
    const SXSystemRect inRoot = pView->ConvertToWindow(SXSystemRect{point.x, point.y, 0, 0});
    return PageToHolder(SRealPoint{inRoot.x, inRoot.y});
}

bool GGtkPageWidget::Draw(cairo_t* pCairo)
{
    // False lets GTK go on with its own drawing while no page is shown.
    if (ShownPage() == nullptr)
        return false;
    GdkRectangle clip;
    // An empty clip means there is nothing to paint, but the draw still counts as handled.
    if (!gdk_cairo_get_clip_rectangle(pCairo, &clip))
        return true;
    GXPageHolder::Draw(pCairo,
                       SXSystemRect{static_cast<double>(clip.x), static_cast<double>(clip.y),
                                    static_cast<double>(clip.width), static_cast<double>(clip.height)});
    return true;
}

SXViewEvent GGtkPageWidget::EventAt(SXViewEvent::EType eType, double x, double y, guint nState,
                                    guint32 nTime) const
{
    SXViewEvent event;
    event.m_eType = eType;
    // The location is in the page's coordinates, the space HitTest is given. The click count is
    // not filled in here; the button and motion handlers set it.
    event.m_LocationInWindow = HolderToPage(SRealPoint{x, y});
    event.m_nModifierFlags = ModifierFlags(nState);
    event.m_fTimestamp = Seconds(nTime);
    return event;
}

bool GGtkPageWidget::Button(const GdkEventButton* pEvent)
{
    SeePointer(pEvent->x, pEvent->y, pEvent->x_root, pEvent->y_root);
    // The views get the release before the page hears that the pointer left, so a captured drag
    // ends first.
    const bool bTaken = ButtonToViews(pEvent);
    // A drag that left the area ends with its release.
    if (pEvent->type == GDK_BUTTON_RELEASE && pEvent->button == 1 && m_bLeftWithButtonHeld)
    {
        m_bLeftWithButtonHeld = false;
        if (!m_bPointerOver)
            TellPointerLeft();
    }
    return bTaken;
}

bool GGtkPageWidget::ButtonToViews(const GdkEventButton* pEvent)
{
    GXView* pRoot = currentPage();
    // Double and triple presses are counted here, from the plain presses, by GDK's own rule.
    if (pRoot == nullptr || (pEvent->type != GDK_BUTTON_PRESS && pEvent->type != GDK_BUTTON_RELEASE))
        return pRoot != nullptr;
    // Buttons other than 1 and 3 go out as the "other" kind, for the press and for the release.
    const bool bDown = pEvent->type == GDK_BUTTON_PRESS;
    const bool bLeft = pEvent->button == 1;
    const bool bRight = pEvent->button == 3;
    SXViewEvent event =
        EventAt(bDown ? (bLeft ? SXViewEvent::kLeftMouseDown
                               : (bRight ? SXViewEvent::kRightMouseDown : SXViewEvent::kOtherMouseDown))
                      : (bLeft ? SXViewEvent::kLeftMouseUp
                               : (bRight ? SXViewEvent::kRightMouseUp : SXViewEvent::kOtherMouseUp)),
                pEvent->x, pEvent->y, pEvent->state, pEvent->time);
    if (bDown)
    {
        // The release of an earlier press went to another widget (let go off the page, a grab taken
        // meanwhile): its view still holds the mouse and every other view would ignore this press, so
        // that press ends here first.
        if (GXView* pStale = pRoot->GetMouseTrackingView();
            bLeft && pStale != nullptr && pStale == MCView::exclusiveMouseHandlingView())
        {
            // The missing release is made up at the place and time of the new press, with the left
            // button's bit cleared so that the state reads as let go.
            SXViewEvent release =
                EventAt(SXViewEvent::kLeftMouseUp, pEvent->x, pEvent->y,
                        pEvent->state & ~static_cast<guint>(GDK_BUTTON1_MASK), pEvent->time);
            // Still the count of the earlier press: the member is updated further down, so this
            // block has to stay ahead of that.
            release.m_nClickCount = m_nClickCount;
            pRoot->SetMouseTrackingView(nullptr);
            pStale->mouseUp(release);
        }
        GtkWindow* pTop = ToplevelOf(m_pArea);
        // An area outside any window counts as needing no activation, so the press goes on to the
        // view.
        const bool bActivates = pTop != nullptr && !gtk_window_is_active(pTop);
        gtk_widget_grab_focus(m_pArea);
        // Read from the settings at each press, so a change by the user counts at once.
        gint nInterval = 400;
        gint nDistance = 5;
        g_object_get(gtk_widget_get_settings(m_pArea), "gtk-double-click-time", &nInterval,
                     "gtk-double-click-distance", &nDistance, nullptr);
        // The time runs from the previous press, not from the first: with an interval of 400,
        // presses at 1000, 1300 and 1600 ms count 1, 2 and 3. Another button, a longer pause or a
        // move beyond the distance on either axis starts again at 1.
        const bool bRepeat = pEvent->button == m_nLastPressButton &&
                             pEvent->time - m_nLastPressTime <= static_cast<guint32>(nInterval) &&
                             std::abs(pEvent->x - m_fLastPressX) <= nDistance &&
                             std::abs(pEvent->y - m_fLastPressY) <= nDistance;
        m_nClickCount = bRepeat ? m_nClickCount + 1 : 1;
        // Recorded before the hit test, so a press that only brings the window forward still
        // counts as the first of a double click.
        m_nLastPressTime = pEvent->time;
        m_fLastPressX = pEvent->x;
        m_fLastPressY = pEvent->y;
        m_nLastPressButton = pEvent->button;
        event.m_nClickCount = m_nClickCount;
        GXView* pHit = pRoot->HitTest(event.m_LocationInWindow);
        // A press that brings the window forward reaches a view only when it asks for it.
        if (pHit == nullptr || (bActivates && !pHit->acceptsFirstMouse(event)))
            return true;
        // Set ahead of the call, so that an event handled while mouseDown is still running already
        // finds its view.
        pRoot->SetMouseTrackingView(pHit);
        if (bLeft)
            pHit->mouseDown(event);
        else if (bRight)
            pHit->rightMouseDown(event);
        else
            pHit->otherMouseDown(event);
        return true;
    }
    // The release carries the count of the last press, so a view can act on a double click at
    // mouseUp as well.
    event.m_nClickCount = m_nClickCount;
    GXView* pTracking = pRoot->GetMouseTrackingView();
    if (pTracking == nullptr)
        return true;
    // Cleared before the call, so that the handler runs with the mouse already free and a tracking
    // view it sets is not wiped out afterwards.
    pRoot->SetMouseTrackingView(nullptr);
    if (bLeft)
        pTracking->mouseUp(event);
    else if (bRight)
        pTracking->rightMouseUp(event);
    else
        pTracking->otherMouseUp(event);
    return true;
}

bool GGtkPageWidget::Motion(const GdkEventMotion* pEvent)
{
    SeePointer(pEvent->x, pEvent->y, pEvent->x_root, pEvent->y_root);
    GXView* pRoot = currentPage();
    if (pRoot == nullptr)
        return false;
    // Moves without the button reach the page through its hover timer.
    GXView* pTracking = pRoot->GetMouseTrackingView();
    // A move without the left button, or without a view that took a press, ends here as handled.
    // The pointer's position was stored above all the same.
    if (pTracking == nullptr || (pEvent->state & GDK_BUTTON1_MASK) == 0)
        return true;
    // The drag goes to the view that took the press, not to the one under the pointer, so it goes
    // on past that view's edges.
    SXViewEvent event =
        EventAt(SXViewEvent::kLeftMouseDragged, pEvent->x, pEvent->y, pEvent->state, pEvent->time);
    event.m_nClickCount = m_nClickCount;
    pTracking->mouseDragged(event);
    return true;
}

bool GGtkPageWidget::Crossing(const GdkEventCrossing* pEvent)
{
    // Into or out of a window inside the area is no crossing of the area.
    if (pEvent->detail == GDK_NOTIFY_INFERIOR)
        return false;
    SeePointer(pEvent->x, pEvent->y, pEvent->x_root, pEvent->y_root);
    if (pEvent->type == GDK_ENTER_NOTIFY)
    {
        // Both flags are set before the page is told, so IsPointerOver already gives the new
        // answer if the page asks.
        m_bPointerOver = true;
        // A drag that comes back in with the button down cancels the delayed leave. The page then
        // hears pointerEntered again without a pointerLeft in between.
        m_bLeftWithButtonHeld = false;
        TellPointerEntered();
    }
    else
    {
        m_bPointerOver = false;
        // A drag with the left button goes on outside, where a captured graph follows the pointer until
        // the release; a grab that takes the pointer ends it.
        m_bLeftWithButtonHeld =
            pEvent->mode == GDK_CROSSING_NORMAL && (pEvent->state & GDK_BUTTON1_MASK) != 0;
        if (!m_bLeftWithButtonHeld)
            TellPointerLeft();
    }
    // Not claimed, so other handlers of the crossing still run.
    return false;
}

void GGtkPageWidget::SeePointer(double x, double y, double fRootX, double fRootY)
{
    // Without a window of its own the area gets coordinates relative to its parent's window: x 40
    // with an allocation at 8 becomes 32.
    if (!gtk_widget_get_has_window(m_pArea))
    {
        GtkAllocation allocation;
        gtk_widget_get_allocation(m_pArea, &allocation);
        x -= allocation.x;
        y -= allocation.y;
    }
    m_PointerInArea = SRealPoint{x, y};
    m_PointerOnScreen = SRealPoint{fRootX, fRootY};
    m_bPointerKnown = true;
}

void GGtkPageWidget::TellPointerEntered()
{
    // A current page that is no MCPage, or no page at all, is not told.
    if (auto* pPage = dynamic_cast<MCPage*>(currentPage()))
        pPage->pointerEntered();
}

void GGtkPageWidget::TellPointerLeft()
{
    if (auto* pPage = dynamic_cast<MCPage*>(currentPage()))
        pPage->pointerLeft();
}

bool GGtkPageWidget::Scroll(const GdkEventScroll* pEvent)
{
    SeePointer(pEvent->x, pEvent->y, pEvent->x_root, pEvent->y_root);
    GXView* pRoot = currentPage();
    if (pRoot == nullptr)
        return false;
    double dx = 0.0;
    double dy = 0.0;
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
        // Smooth deltas add up to whole lines.
        m_fSmoothScrollX += pEvent->delta_x;
        m_fSmoothScrollY += pEvent->delta_y;
        // Truncation leaves the fraction for the next event and treats both directions alike:
        // three deltas of 0.4 add up to 1.2, send 1 and keep 0.2. Rounding down instead would turn
        // -0.4 into a whole line at once.
        dx = std::trunc(m_fSmoothScrollX);
        dy = std::trunc(m_fSmoothScrollY);
        m_fSmoothScrollX -= dx;
        m_fSmoothScrollY -= dy;
        break;
    }
    // Less than a whole line so far: the event is taken, but no view hears of it.
    if (dx == 0.0 && dy == 0.0)
        return true;
    SXViewEvent event = EventAt(SXViewEvent::kScrollWheel, pEvent->x, pEvent->y, pEvent->state, pEvent->time);
    // GDK's deltas grow downwards and to the right; the wheel's grow up and to the left.
    event.m_fDeltaX = static_cast<float>(-dx);
    event.m_fDeltaY = static_cast<float>(-dy);
    // The wheel goes to the view under the pointer, whether or not another view holds the mouse.
    if (GXView* pHit = pRoot->HitTest(event.m_LocationInWindow))
        pHit->scrollWheel(event);
    return true;
}

bool GGtkPageWidget::Key(const GdkEventKey* pEvent)
{
    bool bEquivalent = false;
    // A key offered as an equivalent counts as handled even when nothing took it, so GTK does no
    // more with it. A key sent to a focused view passes on when that view declines it.
    return OfferKey(pEvent, &bEquivalent) || bEquivalent;
}

bool GGtkPageWidget::OfferKey(const GdkEventKey* pEvent)
{
    bool bEquivalent = false;
    // The plain answer: whether something in the page took the key, without Key's claim on
    // equivalents.
    return OfferKey(pEvent, &bEquivalent);
}

bool GGtkPageWidget::OfferKey(const GdkEventKey* pEvent, bool* pbEquivalent)
{
    // The early return below leaves *pbEquivalent untouched, so both callers start it at false.
    GXView* pRoot = currentPage();
    // A modifier pressed alone is no key down: it would reach the hot keys as a key of its own.
    if (pRoot == nullptr || pEvent->is_modifier)
        return false;
    SXViewEvent event;
    event.m_eType = SXViewEvent::kKeyDown;
    event.m_nModifierFlags = ModifierFlags(pEvent->state);
    event.m_fTimestamp = Seconds(pEvent->time);
    event.m_sCharacters = CharactersOfKey(pEvent->keyval);
    // The view with the keyboard focus takes the key; with the Command key, or with no view focused, the
    // page is offered it as a key equivalent, which asks the hot keys last.
    GXView* pFocused = nullptr;
    // A first responder that is none of the root's subviews counts as no focus here, and the key
    // goes out as an equivalent.
    for (GXView* pView : pRoot->GetSubviews())
    {
        if (pView->GetFirstResponder() == pView)
            pFocused = pView;
    }
    *pbEquivalent = pFocused == nullptr || event.Has(SXViewEvent::kCommandKeyMask);
    if (*pbEquivalent)
        return pRoot->performKeyEquivalent(event);
    return pFocused->keyDown(event);
}

// ---- The window and the screen, for the tree

std::vector<SXSystemRect> GGtkPageWidget::ScreenFrames() const
{
    std::vector<SXSystemRect> vFrames;
    GdkDisplay* pDisplay = gtk_widget_get_display(m_pArea);
    // Without a display the list stays empty.
    const int nMonitors = pDisplay != nullptr ? gdk_display_get_n_monitors(pDisplay) : 0;
    for (int i = 0; i < nMonitors; ++i)
    {
        GdkRectangle r;
        gdk_monitor_get_geometry(gdk_display_get_monitor(pDisplay, i), &r);
        vFrames.push_back(SXSystemRect{static_cast<double>(r.x), static_cast<double>(r.y),
                                       static_cast<double>(r.width), static_cast<double>(r.height)});
    }
    return vFrames;
}

bool GGtkPageWidget::PointerLocation(SRealPoint* pInRoot, SRealPoint* pOnScreen) const
{
    // False until the first pointer event, with both outputs left as they were. Later answers give
    // the place of the last event, kept in widget pixels and converted at each call, so they fit
    // the page's present position and scale.
    if (!m_bPointerKnown)
        return false;
    *pInRoot = HolderToPage(m_PointerInArea);
    *pOnScreen = m_PointerOnScreen;
    return true;
}

bool GGtkPageWidget::IsPointerOver() const
{
    // A drag that left with the left button down still counts as over the page, until its release
    // or until a grab takes the pointer.
    return m_bPointerOver || m_bLeftWithButtonHeld;
}

bool GGtkPageWidget::IsApplicationActive() const
{
    // Asks the windows directly instead of using m_bApplicationActive, which lags behind until the
    // idle check has run.
    return AnyWindowActive();
}

std::vector<SXSystemRect> GGtkPageWidget::VisibleNonMainWindowFrames() const
{
    std::vector<SXSystemRect> vFrames;
    for (GtkWindow* pWindow : GShellServices::Get().VisibleNonMainWindows())
    {
        // The window that holds this widget is the one the pointer is watched over.
        if (pWindow == ToplevelOf(m_pArea))
            continue;
        gint x = 0;
        gint y = 0;
        gint nWidth = 0;
        gint nHeight = 0;
        gtk_window_get_position(pWindow, &x, &y);
        gtk_window_get_size(pWindow, &nWidth, &nHeight);
        vFrames.push_back(SXSystemRect{static_cast<double>(x), static_cast<double>(y),
                                       static_cast<double>(nWidth), static_cast<double>(nHeight)});
    }
    return vFrames;
}

void GGtkPageWidget::SetArrowCursor()
{
    GdkWindow* pWindow = gtk_widget_get_window(m_pArea);
    // Without a window there is nothing to set the cursor on, and the request is dropped.
    if (pWindow == nullptr)
        return;
    GdkCursor* pCursor = gdk_cursor_new_from_name(gdk_window_get_display(pWindow), "default");
    gdk_window_set_cursor(pWindow, pCursor);
    // The window keeps its own reference, so this one is given back. If no cursor of that name was
    // made, the null passed above makes the window use its parent's.
    if (pCursor != nullptr)
        g_object_unref(pCursor);
}

void GGtkPageWidget::PopUpContextMenu(GXView* /*pView*/, const SXContextMenu& menu,
                                      const SXViewEvent& /*event*/)
{
    // Kept in a member, because the model has to outlast this call: the menu stays open after the
    // method returns.
    m_pMenuModel = GShellServices::Get().MakeContextMenu(menu.m_sDescription, menu.m_vLeftOutTitles);
    if (m_pMenuModel == nullptr)
        return;
    // The last menu's widget stays until the next one is built or the destructor runs, so at most
    // one exists at a time.
    if (m_pContextMenu != nullptr)
        gtk_widget_destroy(m_pContextMenu);
    m_pContextMenu = gtk_menu_new();
    gtk_menu_attach_to_widget(GTK_MENU(m_pContextMenu), m_pArea, nullptr);
    // Its items are enabled, titled and checked as the menu bar's are: an item offered does what it says.
    GGtkMenus::Validation validation;
    validation.m_Update = [](MCMenu& submenu) { GShellServices::Get().UpdateMenu(submenu); };
    validation.m_Validate = [](MCMenuItem& item, const MCMenu& inMenu)
    { return GShellServices::Get().ValidateMenuItem(item, inMenu); };
    GGtkMenus::Fill(
        GTK_MENU_SHELL(m_pContextMenu), *m_pMenuModel, nullptr,
        [](const MCMenu& chosenMenu, const MCMenuItem& item)
        { GShellServices::Get().MenuItemChosen(chosenMenu, item); },
        validation);
    // Brings the items up to date before the menu shows.
    GGtkMenus::Validate(GTK_MENU_SHELL(m_pContextMenu), *m_pMenuModel, validation);
    gtk_widget_show_all(m_pContextMenu);
    // GTK hands out a copy, to be freed here, or null outside the handling of an event. It places
    // the menu and supplies the device and time for its grab.
    GdkEvent* pEvent = gtk_get_current_event();
    gtk_menu_popup_at_pointer(GTK_MENU(m_pContextMenu), pEvent);
    if (pEvent != nullptr)
        gdk_event_free(pEvent);
}

void GGtkPageWidget::TooltipChanged(const cppstring& sTooltip)
{
    GXPageHolder::TooltipChanged(sTooltip);
    // Null takes the tooltip off the widget.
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
    // Held as a bare address, since it is compared with the views and not called.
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
    // The page widget keeps no pointer to the editor's peer, so its lifetime is in the hands of
    // whoever asked for it.
    return new GGtkFieldEditor(this, pEditor);
}

bool GGtkPageWidget::RunDataDrag(GXView* pSource, const SRealPoint& point, const SRealPoint& offset,
                                 const cppstring& sImageName)
{
    // One drag at a time: the loop below goes on handling events, and a second drag begun from
    // there would share the members that report how the first one ended.
    if (m_bDragging || gtk_widget_get_window(m_pArea) == nullptr)
        return false;
    // The pasteboard has to hold its types before this call, since they become the targets
    // offered; an empty type name is skipped.
    const std::vector<cppstring>& vTypes = GDragPasteboard::GetTypes();
    GtkTargetList* pTargets = gtk_target_list_new(nullptr, 0);
    for (const cppstring& sType : vTypes)
    {
        if (!sType.empty())
            gtk_target_list_add(
                pTargets, gdk_atom_intern(QBXStringConversion::utf8StringWithCppString(sType).c_str(), FALSE),
                GTK_TARGET_SAME_APP, 0);
    }
    const SRealPoint at = ViewToWidget(pSource, point);
    // A source that is no MCView cannot be asked for its operations; it offers mask 1, a copy, and
    // is not told of the end.
    auto* pSourceView = dynamic_cast<MCView*>(pSource);
    // The targets are this program's own, so the element's operations for local drops are offered.
    const GdkDragAction eActions =
        ActionsOfMask(pSourceView != nullptr ? pSourceView->draggingSourceOperationMaskForLocal(true) : 1);
    GdkEvent* pEvent = gtk_get_current_event();
    // The drag starts with button 1 at the given point in widget pixels, not at the pointer's
    // present place.
    GdkDragContext* pDrag = gtk_drag_begin_with_coordinates(m_pArea, pTargets, eActions, 1, pEvent,
                                                            static_cast<gint>(at.x), static_cast<gint>(at.y));
    if (pEvent != nullptr)
        gdk_event_free(pEvent);
    // The drag holds its own reference to the list; this gives back the one from
    // gtk_target_list_new.
    gtk_target_list_unref(pTargets);
    if (pDrag == nullptr)
        return false;
    const std::string sPath =
        QBXStringConversion::utf8StringWithCppString(GUtils::OSGetSupportFolder() + sImageName + L".png");
    // An image that cannot be loaded gives null, and the drag goes on with GTK's default icon.
    if (GdkPixbuf* pImage = gdk_pixbuf_new_from_file(sPath.c_str(), nullptr))
    {
        // The offset runs from the pointer to the image's corner, while GTK wants the pointer's
        // place inside the image, hence the minus: an offset of (-12, -8) gives the hot spot (12,
        // 8).
        gtk_drag_set_icon_pixbuf(pDrag, pImage, static_cast<gint>(-offset.x), static_cast<gint>(-offset.y));
        g_object_unref(pImage);
    }
    // Set before the loop, whose condition it is; DragEnded clears it and so ends the wait.
    m_bDragging = true;
    // A drag that ends with no report from GTK then counts as no operation, not as the result of
    // the drag before.
    m_nDragEndOperation = 0;
    // GTK's drag runs on events, so the loop keeps handling them, and the calls into this object
    // for the drop come from inside this line.
    GRunLoop::Main().RunUntil([this] { return !m_bDragging; }, kDragRunLimitMs, ERunLoopMode::kModal);
    // Needed when the time limit ended the loop: a flag left set would refuse each later drag.
    m_bDragging = false;
    if (pSourceView != nullptr)
        pSourceView->draggedImageEndedAt(m_DragEndOnScreen, m_nDragEndOperation);
    // True says that a drag took place, not that something accepted it; the source view learns the
    // outcome from the operation above.
    return true;
}

void GGtkPageWidget::DragEnded(GdkDragContext* pContext, bool bFailed)
{
    m_bDragging = false;
    // A drop taken as a move gives 16, a failed drag 0.
    m_nDragEndOperation = bFailed ? 0 : MaskOfActions(gdk_drag_context_get_selected_action(pContext));
    gint x = 0;
    gint y = 0;
    // The end point is read from the device that drags, in screen coordinates; without a device it
    // is (0, 0).
    if (GdkDevice* pDevice = gdk_drag_context_get_device(pContext))
        gdk_device_get_position(pDevice, nullptr, &x, &y);
    m_DragEndOnScreen = SRealPoint{static_cast<double>(x), static_cast<double>(y)};
}

// ---- Drags over the area

void GGtkPageWidget::ResetDrop()
{
    // A leave call left over from this drag would otherwise clear the state of the next one.
    if (m_nDropLeave != 0)
        g_source_remove(m_nDropLeave);
    m_nDropLeave = 0;
    // Gives back the reference that DragMotion took.
    if (m_pDropContext != nullptr)
        g_object_unref(m_pDropContext);
    m_pDropContext = nullptr;
    m_DropInfo = SXDraggingInfo();
    m_bDropDataAsked = false;
    m_bDropDataReady = false;
    m_bDropPending = false;
    m_pDropView = nullptr;
}

MCView* GGtkPageWidget::DropViewAt(const SRealPoint& pointInPage) const
{
    GXView* pRoot = currentPage();
    if (pRoot == nullptr)
        return nullptr;
    // The view under the point, or the element view it lies in, when that takes a kind the drag offers.
    for (GXView* pHit = pRoot->HitTest(pointInPage); pHit != nullptr; pHit = pHit->GetSuperview())
    {
        // Views of other kinds are passed over on the way up, and the first MCView decides.
        auto* pView = dynamic_cast<MCView*>(pHit);
        if (pView == nullptr)
            continue;
        for (const cppstring& sType : pView->registeredDragTypes())
        {
            if (std::find(m_DropInfo.m_vTypes.begin(), m_DropInfo.m_vTypes.end(), sType) !=
                m_DropInfo.m_vTypes.end())
                return pView;
        }
        // That view takes none of the offered types, so the search ends: a parent that would
        // accept them does not get a drop aimed at its child.
        return nullptr;
    }
    return nullptr;
}

uint32_t GGtkPageWidget::TrackDrop()
{
    MCView* pOver = DropViewAt(m_DropInfo.m_LocationInWindow);
    // A view that went away under the drag is forgotten.
    GXView* pRoot = currentPage();
    if (m_pDropView != nullptr &&
        (pRoot == nullptr || std::find(pRoot->GetSubviews().begin(), pRoot->GetSubviews().end(),
                                       m_pDropView) == pRoot->GetSubviews().end()))
        m_pDropView = nullptr;
    if (pOver != m_pDropView)
    {
        // The old view hears of the exit before the new one hears of the entry, so no two views
        // have the drag at once.
        if (m_pDropView != nullptr)
            m_pDropView->draggingExited(m_DropInfo);
        m_pDropView = pOver;
        if (pOver != nullptr)
            pOver->draggingEntered(m_DropInfo);
    }
    // The view under the pointer is asked at each step, also right after the entry. 0 means that
    // no view takes the drag or that the view refuses it.
    return m_pDropView != nullptr ? m_pDropView->draggingUpdated(m_DropInfo) : 0;
}

bool GGtkPageWidget::DragMotion(GdkDragContext* pContext, int x, int y, uint32_t nTime)
{
    // Another context means a new drag. The last one's leave may still be waiting for its idle
    // call, so its view is told here before the state goes.
    if (pContext != m_pDropContext)
    {
        if (m_pDropView != nullptr)
            m_pDropView->draggingExited(m_DropInfo);
        ResetDrop();
        // The reference keeps the context alive, so its address cannot pass to another drag and
        // the comparisons with m_pDropContext stay valid.
        m_pDropContext = static_cast<GdkDragContext*>(g_object_ref(pContext));
        for (GList* p = gdk_drag_context_list_targets(pContext); p != nullptr; p = p->next)
        {
            gchar* pName = gdk_atom_name(GDK_POINTER_TO_ATOM(p->data));
            m_DropInfo.m_vTypes.push_back(QBXStringConversion::cppString(pName));
            g_free(pName);
        }
        // A drag from one of this program's page widgets: its source view declared the pasteboard. Data
        // objects from anywhere else are not taken: their IDs would name unrelated objects here.
        if (gtk_drag_get_source_widget(pContext) != nullptr)
            m_DropInfo.m_pSource =
                const_cast<GXView*>(static_cast<const GXView*>(GDragPasteboard::GetOwner()));
        else
            std::erase(m_DropInfo.m_vTypes, GUtils::StringRepresentationOfEDataType(kDataTypeDataObjects));
    }
    // A motion after a leave shows that the pointer is back or still here, so the delayed exit is
    // called off.
    if (m_nDropLeave != 0)
    {
        g_source_remove(m_nDropLeave);
        m_nDropLeave = 0;
    }
    m_DropInfo.m_LocationInWindow = HolderToPage(SRealPoint{static_cast<double>(x), static_cast<double>(y)});
    m_DropInfo.m_nSourceOperationMask = MaskOfActions(gdk_drag_context_get_actions(pContext));
    // Kept for gtk_drag_finish, which may run after this handler has returned.
    m_nDropTime = nTime;
    const std::string sDataObjects = DataObjectsType();
    const GdkAtom dataObjects = gdk_atom_intern(sDataObjects.c_str(), FALSE);
    // Data objects have to be fetched before a view is told of the drag; a drag of text alone goes
    // on at once.
    const bool bNeedsData =
        std::find(m_DropInfo.m_vTypes.begin(), m_DropInfo.m_vTypes.end(),
                  QBXStringConversion::cppString(sDataObjects.c_str())) != m_DropInfo.m_vTypes.end();
    if (bNeedsData && !m_bDropDataReady)
    {
        // The element is told of the drag once its data is here. Until then the answer is a guess from
        // the kinds the view under the pointer takes: one answer per move keeps the source in step.
        if (!m_bDropDataAsked)
            gtk_drag_get_data(m_pArea, pContext, dataObjects, nTime);
        // Asked once for each drag, however many motions come before the answer.
        m_bDropDataAsked = true;
        gdk_drag_status(pContext,
                        DropViewAt(m_DropInfo.m_LocationInWindow) != nullptr
                            ? gdk_drag_context_get_suggested_action(pContext)
                            : static_cast<GdkDragAction>(0),
                        nTime);
        return true;
    }
    // Reached when nothing has to be fetched, too, so that DragDrop can finish at once.
    m_bDropDataReady = true;
    // The view answers with a mask and GDK takes one action: 17 shows as a copy, 0 as a refusal.
    gdk_drag_status(pContext, SingleAction(TrackDrop()), nTime);
    return true;
}

void GGtkPageWidget::DragDataReceived(GdkDragContext* pContext, GtkSelectionData* pSelection)
{
    // An answer to an earlier drag that comes late must not fill the present one.
    if (pContext != m_pDropContext)
        return;
    const gint nLength = gtk_selection_data_get_length(pSelection);
    const guchar* pBytes = gtk_selection_data_get_data(pSelection);
    gchar* pName = gdk_atom_name(gtk_selection_data_get_target(pSelection));
    // A negative length means the source gave nothing, and the entry is then left out of the data.
    if (nLength >= 0 && pBytes != nullptr)
        m_DropInfo.m_Data[QBXStringConversion::cppString(pName)] =
            std::string(reinterpret_cast<const char*>(pBytes), static_cast<size_t>(nLength));
    g_free(pName);
    // Set even when no data came, so that a drop already waiting is finished instead of hanging.
    m_bDropDataReady = true;
    // The drop came before its data and is completed here. Otherwise the view hears of the drag
    // now, and the source gets its answer at the next motion.
    if (m_bDropPending)
        FinishDrop();
    else
        TrackDrop();
}

void GGtkPageWidget::DragLeave(GdkDragContext* pContext)
{
    // A leave of another drag does not matter here, and one delayed call is enough.
    if (pContext != m_pDropContext || m_nDropLeave != 0)
        return;
    // GTK leaves before it drops: the view is told only when no drop follows.
    m_nDropLeave = g_idle_add(
        +[](gpointer pData) -> gboolean
        {
            auto* pSelf = Self(pData);
            // Cleared before ResetDrop, which would otherwise try to remove the very source that
            // is running.
            pSelf->m_nDropLeave = 0;
            // A drop that still waits for its data needs the stored state; FinishDrop clears it
            // later.
            if (!pSelf->m_bDropPending)
            {
                if (pSelf->m_pDropView != nullptr)
                    pSelf->m_pDropView->draggingExited(pSelf->m_DropInfo);
                pSelf->ResetDrop();
            }
            return G_SOURCE_REMOVE;
        },
        this);
}

bool GGtkPageWidget::DragDrop(GdkDragContext* pContext, int x, int y, uint32_t nTime)
{
    // A drop from an unknown context goes through DragMotion first, which takes the reference,
    // lists the types and asks for the data where needed.
    if (pContext != m_pDropContext)
        DragMotion(pContext, x, y, nTime);
    m_DropInfo.m_LocationInWindow = HolderToPage(SRealPoint{static_cast<double>(x), static_cast<double>(y)});
    m_nDropTime = nTime;
    // Set before anything else can run, so that the delayed leave spares the state and data that
    // comes later finishes the drop.
    m_bDropPending = true;
    if (m_bDropDataReady)
        FinishDrop();
    // True accepts responsibility for the drop even while the data is on its way; gtk_drag_finish
    // follows from FinishDrop.
    return true;
}

void GGtkPageWidget::FinishDrop()
{
    // One last update at the place of the drop: the pointer may have moved to another view since
    // the last motion, and that view has to see the entry before it performs the drop.
    TrackDrop();
    MCView* pView = m_pDropView;
    // Forgotten before the drop is performed, so that the view gets no draggingExited for a drag
    // it has already received.
    m_pDropView = nullptr;
    const bool bDone = pView != nullptr && pView->performDragOperation(m_DropInfo);
    // The first flag tells the source whether the drop succeeded. The second is FALSE, so GTK does
    // not ask the source to delete its data, not even after a move.
    gtk_drag_finish(m_pDropContext, bDone ? TRUE : FALSE, FALSE, m_nDropTime);
    // Comes last, since it releases the context that gtk_drag_finish needs.
    ResetDrop();
}
