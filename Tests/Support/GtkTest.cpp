/*
 * Opens the X display, feeds widgets keyboard and pointer input, and reads back the texts and
 * pixels they show. Input takes two roads: events built here go straight to GTK, which has handled
 * them when the call returns, while the on-screen functions ask the X server through XTest, and
 * those events arrive only once the main loop runs. Waits for windows and for drawing go through
 * RunLoopUntil, which keeps the loop in its current mode. The display has to be open and the
 * widget realized before input is sent, because events are built on its GDK window.
 */
#include "Support/GtkTest.h"

#include "Base/GTextUtils.h"
#include "Platform/Base/GAlertResponder.h"
#include "Platform/RunLoop/GRunLoop.h"
#include "Platform/UI/GGtkDisplay.h"

#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <gdk/gdkx.h>

#include <chrono>
#include <cstdlib>
#include <regex>
#include <thread>

namespace GtkTest
{
bool HasDisplay()
{
    // A DISPLAY that is set but empty counts as no display.
    const char* pDisplay = std::getenv("DISPLAY");
    return pDisplay != nullptr && pDisplay[0] != '\0';
}

bool OpenDisplay()
{
    if (!HasDisplay())
        return false;
    // A busy X server can turn a connection away; it is asked again for a bounded time.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // The first attempt comes before any look at the clock, so a ready server costs no wait. With
    // 100 ms between attempts, a server that keeps refusing is asked about 200 times at most
    // before the deadline ends the loop.
    while (!GGtkDisplay::Open())
    {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return true;
}

void WhenModalRunStarts(std::function<void()> script)
{
    GRunLoop::Main().PerformBlock(ERunLoopMode::kModal, std::move(script));
}

std::shared_ptr<void> WhenModalRunStartsWhileAlive(std::function<void()> script)
{
    // Only the token's lifetime matters, not the value it holds. A caller that drops the returned
    // pointer cancels the script at once.
    auto pAlive = std::make_shared<bool>(true);
    // The queued block holds the token weakly. A shared pointer here would keep the token alive
    // for as long as the block is queued, and the script could never be cancelled.
    WhenModalRunStarts(
        [pLive = std::weak_ptr<bool>(pAlive), script = std::move(script)]
        {
            if (!pLive.expired())
                script();
        });
    return pAlive;
}

bool RunLoopUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout)
{
    // The mode is read at the time of the call, so a script that waits from inside a modal run
    // goes on in the mode the loop has there.
    GRunLoop& loop = GRunLoop::Main();
    return loop.RunUntil(condition, timeout.count(), loop.CurrentMode());
}

bool Activate(GtkWindow* pWindow)
{
    // A window that is already active gets no second focus-in, so focus handlers do not run twice.
    // Otherwise the event goes to the window directly, and its answer is asked for again
    // afterwards rather than assumed. The window has to be realized, since the event needs its GDK
    // window.
    if (!gtk_window_is_active(pWindow))
    {
        GdkEvent* pEvent = gdk_event_new(GDK_FOCUS_CHANGE);
        // gdk_event_free drops a reference on the event's window, so the event must own one.
        // Without the g_object_ref the window would lose a reference that belongs to GTK. The key
        // and pointer events below follow the same rule.
        pEvent->focus_change.window = GDK_WINDOW(g_object_ref(gtk_widget_get_window(GTK_WIDGET(pWindow))));
        pEvent->focus_change.in = TRUE;
        gdk_event_set_device(pEvent,
                             gdk_seat_get_keyboard(gdk_display_get_default_seat(gdk_display_get_default())));
        gtk_widget_send_focus_change(GTK_WIDGET(pWindow), pEvent);
        gdk_event_free(pEvent);
    }
    return gtk_window_is_active(pWindow);
}

GtkWidget* WaitForWindow(GType type, std::chrono::milliseconds timeout)
{
    GtkWidget* pFound = nullptr;
    RunLoopUntil(
        [type, &pFound]
        {
            // The caller owns the list but not the windows in it, so only the list is freed. The
            // walk does not stop at a match: a later one replaces an earlier one, so with two
            // matches the last in the list is returned. On a time-out pFound is still null.
            GList* pWindows = gtk_window_list_toplevels();
            for (GList* p = pWindows; p != nullptr; p = p->next)
            {
                GtkWidget* pWindow = GTK_WIDGET(p->data);
                if (G_TYPE_CHECK_INSTANCE_TYPE(pWindow, type) && gtk_widget_get_visible(pWindow))
                    pFound = pWindow;
            }
            g_list_free(pWindows);
            return pFound != nullptr;
        },
        timeout);
    return pFound;
}

GdkEvent* NewKeyEvent(GdkWindow* pWindow, guint nKey, guint nState)
{
    GdkEvent* pEvent = gdk_event_new(GDK_KEY_PRESS);
    pEvent->key.window = GDK_WINDOW(g_object_ref(pWindow));
    pEvent->key.keyval = nKey;
    pEvent->key.state = nState;
    pEvent->key.time = GDK_CURRENT_TIME;
    // GTK looks up key bindings by the hardware code, so a key value alone would not set off
    // shortcuts such as Ctrl+A. The first key of the keymap that yields the value is taken; when
    // there is none, the code stays 0.
    GdkKeymapKey* pKeys = nullptr;
    gint nKeys = 0;
    if (gdk_keymap_get_entries_for_keyval(gdk_keymap_get_for_display(gdk_display_get_default()), nKey, &pKeys,
                                          &nKeys) &&
        nKeys > 0)
        pEvent->key.hardware_keycode = static_cast<guint16>(pKeys[0].keycode);
    g_free(pKeys);
    // GTK asks an event which device it came from. An event made by gdk_event_new has none, so the
    // seat's keyboard is filled in by hand.
    gdk_event_set_device(pEvent,
                         gdk_seat_get_keyboard(gdk_display_get_default_seat(gdk_display_get_default())));
    return pEvent;
}

void PressKey(GtkWindow* pWindow, guint nKey, guint nState)
{
    GdkEvent* pEvent = NewKeyEvent(gtk_widget_get_window(GTK_WIDGET(pWindow)), nKey, nState);
    gtk_widget_event(GTK_WIDGET(pWindow), pEvent);
    gdk_event_free(pEvent);
}

void StrikeKey(GtkWindow* pWindow, guint nKey, guint nState)
{
    PressKey(pWindow, nKey, nState);
    // Press and release share one event structure, so a press is built and only its type changed.
    // It has to be a new event, because PressKey has already freed its own.
    GdkEvent* pEvent = NewKeyEvent(gtk_widget_get_window(GTK_WIDGET(pWindow)), nKey, nState);
    pEvent->type = GDK_KEY_RELEASE;
    gtk_widget_event(GTK_WIDGET(pWindow), pEvent);
    gdk_event_free(pEvent);
}

void SendPointer(GtkWidget* pWidget, GdkEventType eType, double x, double y, guint nButton, guint nState,
                 guint32 nTime)
{
    SendPointerToWindow(gtk_widget_get_window(pWidget), eType, x, y, nButton, nState, nTime);
}

GdkWindow* InputWindowOf(GtkWidget* pWidget)
{
    // For a widget without a window of its own GTK returns the parent's window here, so the result
    // alone does not tell whose window it is. Null means the widget is not realized.
    GdkWindow* pWindow = gtk_widget_get_window(pWidget);
    if (pWindow == nullptr || gtk_widget_get_has_window(pWidget))
        return pWindow;
    // A widget's input window is a direct child of that parent window and carries the widget as
    // its user data, which tells it from those of its siblings. The list belongs to GDK and must
    // not be freed.
    for (GList* p = gdk_window_peek_children(pWindow); p != nullptr; p = p->next)
    {
        gpointer pOwner = nullptr;
        gdk_window_get_user_data(GDK_WINDOW(p->data), &pOwner);
        if (pOwner == pWidget)
            return GDK_WINDOW(p->data);
    }
    return nullptr;
}

void SendPointerTo(GtkWidget* pWidget, GdkEventType eType, double x, double y, guint nButton, guint nState,
                   guint32 nTime)
{
    GdkWindow* pWindow = InputWindowOf(pWidget);
    if (pWindow == nullptr)
        return;
    // From the widget's corner to the window's: a widget without a window of its own is placed in its
    // parent's window, where its input window has a place of its own.
    if (!gtk_widget_get_has_window(pWidget))
    {
        GtkAllocation allocation;
        gtk_widget_get_allocation(pWidget, &allocation);
        int nX = 0;
        int nY = 0;
        gdk_window_get_position(pWindow, &nX, &nY);
        // For example, with the allocation at 30 and the input window at 28, both in the parent's
        // window, a point 10 from the widget's edge lies at 10 + 30 - 28 = 12 in the input window.
        x += allocation.x - nX;
        y += allocation.y - nY;
    }
    SendPointerToWindow(pWindow, eType, x, y, nButton, nState, nTime);
}

GdkEvent* NewPointerEvent(GdkWindow* pWindow, GdkEventType eType, double x, double y, guint nButton,
                          guint nState, guint32 nTime)
{
    gint nRootX = 0;
    gint nRootY = 0;
    // The place on the screen is worked out from whole pixels, so 10.7 counts as 10 there, while
    // the event's own x and y keep their fraction.
    gdk_window_get_root_coords(pWindow, static_cast<gint>(x), static_cast<gint>(y), &nRootX, &nRootY);
    GdkEvent* pEvent = gdk_event_new(eType);
    // GdkEvent is a union, so the fields must be written through the member that fits the type.
    // The last branch takes whatever is neither motion nor scroll, so it must be given button
    // types only, such as a press, a release or a double click.
    if (eType == GDK_MOTION_NOTIFY)
    {
        pEvent->motion.window = GDK_WINDOW(g_object_ref(pWindow));
        pEvent->motion.x = x;
        pEvent->motion.y = y;
        pEvent->motion.x_root = nRootX;
        pEvent->motion.y_root = nRootY;
        pEvent->motion.state = nState;
        pEvent->motion.time = nTime;
    }
    else if (eType == GDK_SCROLL)
    {
        pEvent->scroll.window = GDK_WINDOW(g_object_ref(pWindow));
        pEvent->scroll.x = x;
        pEvent->scroll.y = y;
        pEvent->scroll.x_root = nRootX;
        pEvent->scroll.y_root = nRootY;
        // A scroll has no button, so the parameter carries a GdkScrollDirection instead:
        // GDK_SCROLL_UP is 0 and GDK_SCROLL_DOWN is 1.
        pEvent->scroll.direction = static_cast<GdkScrollDirection>(nButton);
        pEvent->scroll.state = nState;
        pEvent->scroll.time = nTime;
    }
    else
    {
        pEvent->button.window = GDK_WINDOW(g_object_ref(pWindow));
        pEvent->button.x = x;
        pEvent->button.y = y;
        pEvent->button.x_root = nRootX;
        pEvent->button.y_root = nRootY;
        pEvent->button.button = nButton;
        pEvent->button.state = nState;
        pEvent->button.time = nTime;
    }
    gdk_event_set_device(pEvent,
                         gdk_seat_get_pointer(gdk_display_get_default_seat(gdk_display_get_default())));
    return pEvent;
}

void SendPointerToWindow(GdkWindow* pWindow, GdkEventType eType, double x, double y, guint nButton,
                         guint nState, guint32 nTime)
{
    // gtk_main_do_event runs the handlers before it returns, so the event can be freed straight
    // after and the caller sees the effect without running the loop.
    GdkEvent* pEvent = NewPointerEvent(pWindow, eType, x, y, nButton, nState, nTime);
    gtk_main_do_event(pEvent);
    gdk_event_free(pEvent);
}

void ClickOn(GtkWidget* pWidget, guint32 nTime)
{
    const double x = gtk_widget_get_allocated_width(pWidget) / 2.0;
    const double y = gtk_widget_get_allocated_height(pWidget) / 2.0;
    // An event's state tells what was held just before it. The press therefore carries no button,
    // and the release carries the first button's mask.
    SendPointerTo(pWidget, GDK_BUTTON_PRESS, x, y, 1, 0, nTime);
    SendPointerTo(pWidget, GDK_BUTTON_RELEASE, x, y, 1, GDK_BUTTON1_MASK, nTime + 40);
}

namespace
{
// A point of the widget on the screen, in the display's pixels; false when it lies off the screen.
bool PointOnScreen(GtkWidget* pWidget, int nX, int nY, int* pX, int* pY)
{
    // Adds up three parts and then scales from GTK's units to the screen's pixels. With the
    // toplevel at 100, the widget at 20 inside it, the point at 5 and a scale of 2, the result is
    // (100 + 20 + 5) * 2 = 250. A toplevel that is unrealized or not an X11 window gives false and
    // leaves the outputs untouched; a point off the screen gives false with the outputs written.
    GtkWidget* pTop = gtk_widget_get_toplevel(pWidget);
    GdkWindow* pWindow = gtk_widget_get_window(pTop);
    if (pWindow == nullptr || !GDK_IS_X11_WINDOW(pWindow))
        return false;
    int x = 0;
    int y = 0;
    gdk_window_get_origin(pWindow, &x, &y);
    int dx = 0;
    int dy = 0;
    gtk_widget_translate_coordinates(pWidget, pTop, 0, 0, &dx, &dy);
    const int nScale = gdk_window_get_scale_factor(pWindow);
    *pX = (x + dx + nX) * nScale;
    *pY = (y + dy + nY) * nScale;
    Display* pX11 = GDK_WINDOW_XDISPLAY(pWindow);
    const Screen* pScreen = DefaultScreenOfDisplay(pX11);
    return *pX >= 0 && *pY >= 0 && *pX < WidthOfScreen(pScreen) && *pY < HeightOfScreen(pScreen);
}

bool HasTestExtension(Display* pX11)
{
    // XTestQueryExtension writes through all four pointers, so they are needed even though only
    // its return value counts.
    int nEvent = 0;
    int nError = 0;
    int nMajor = 0;
    int nMinor = 0;
    return XTestQueryExtension(pX11, &nEvent, &nError, &nMajor, &nMinor) != False;
}
} // namespace

bool MovePointerOnScreen(GtkWidget* pWidget, int nX, int nY)
{
    int x = 0;
    int y = 0;
    // This check comes first because it also proves that the toplevel has an X11 window, which the
    // display lookup below relies on.
    if (!PointOnScreen(pWidget, nX, nY, &x, &y))
        return false;
    Display* pX11 = GDK_WINDOW_XDISPLAY(gtk_widget_get_window(gtk_widget_get_toplevel(pWidget)));
    if (!HasTestExtension(pX11))
        return false;
    // Screen -1 stands for the one the pointer is on. The last argument of the XTest calls is a
    // delay in milliseconds, so CurrentTime, which is 0, means without delay.
    XTestFakeMotionEvent(pX11, -1, x, y, CurrentTime);
    // Xlib buffers requests, so without the flush the server might not see the move until much
    // later. The resulting events still need a run of the main loop to reach GTK.
    XFlush(pX11);
    return true;
}

bool ClickOnScreen(GtkWidget* pWidget)
{
    return ClickOnScreen(pWidget, gtk_widget_get_allocated_width(pWidget) / 2,
                         gtk_widget_get_allocated_height(pWidget) / 2);
}

bool ClickOnScreen(GtkWidget* pWidget, int x, int y)
{
    // The pointer has to be in place before the button goes down, since the server gives a press
    // to whatever lies under the pointer. The requests are carried out in the order they are sent.
    if (!MovePointerOnScreen(pWidget, x, y))
        return false;
    Display* pX11 = GDK_WINDOW_XDISPLAY(gtk_widget_get_window(gtk_widget_get_toplevel(pWidget)));
    XTestFakeButtonEvent(pX11, 1, True, CurrentTime);
    // The 40 is a delay before the release, so the button stays down for 40 ms.
    XTestFakeButtonEvent(pX11, 1, False, 40);
    XFlush(pX11);
    return true;
}

void TypeInto(GtkWindow* pWindow, GtkWidget* pField, const std::string& sText, guint32 nTime)
{
    // The click gives the field the focus, Ctrl+A selects its text, and the first typed key
    // replaces the selection. With an empty sText no key follows, and the old text stays,
    // selected.
    ClickOn(pField, nTime);
    PressKey(pWindow, GDK_KEY_a, GDK_CONTROL_MASK);
    // One byte makes one key press, so the text has to be ASCII. The cast through unsigned char
    // keeps a byte above 127 from turning into a huge code point.
    for (const char c : sText)
        PressKey(pWindow, gdk_unicode_to_keyval(static_cast<guint32>(static_cast<unsigned char>(c))));
}

std::vector<std::string> FirstColumnTexts(GtkTreeModel* pModel)
{
    std::vector<std::string> vTexts;
    if (pModel == nullptr)
        return vTexts;
    GtkTreeIter iter;
    for (gboolean b = gtk_tree_model_get_iter_first(pModel, &iter); b;
         b = gtk_tree_model_iter_next(pModel, &iter))
    {
        // The model hands out a copy of the string, which is freed here. Column 0 must hold
        // strings. A row without a text still adds an empty entry, so an index in the result is
        // also the row's number.
        gchar* pText = nullptr;
        gtk_tree_model_get(pModel, &iter, 0, &pText, -1);
        vTexts.emplace_back(pText != nullptr ? pText : "");
        g_free(pText);
    }
    return vTexts;
}

std::vector<GtkWidget*> Children(GtkWidget* pContainer)
{
    std::vector<GtkWidget*> vChildren;
    // The list is the caller's to free, but no reference is taken on the widgets, so the pointers
    // returned are good only while the container keeps its children.
    GList* pList = gtk_container_get_children(GTK_CONTAINER(pContainer));
    for (GList* p = pList; p != nullptr; p = p->next)
        vChildren.push_back(GTK_WIDGET(p->data));
    g_list_free(pList);
    return vChildren;
}

namespace
{
std::string StringProperty(GtkWidget* pWidget, const char* pName)
{
    // g_object_get returns a copy of a string property, which must be freed after it is copied
    // again. An unset property reads as an empty string.
    gchar* pValue = nullptr;
    g_object_get(pWidget, pName, &pValue, nullptr);
    std::string sValue = pValue != nullptr ? pValue : "";
    g_free(pValue);
    return sValue;
}
} // namespace

std::string PrimaryText(GtkWidget* pDialog)
{
    return StringProperty(pDialog, "text");
}

std::string SecondaryText(GtkWidget* pDialog)
{
    return StringProperty(pDialog, "secondary-text");
}

std::string Title(GtkWidget* pDialog)
{
    // Unlike the properties above, this string belongs to the window and must not be freed.
    const gchar* pTitle = gtk_window_get_title(GTK_WINDOW(pDialog));
    return pTitle != nullptr ? pTitle : "";
}

std::vector<std::string> ButtonTitles(GtkWidget* pDialog)
{
    std::vector<std::string> vTitles;
    // Response numbers are tried from 0 up to the first one without a button. Buttons with
    // responses 0, 1 and 3 therefore give two titles, and GTK's predefined responses, which are
    // negative, are not found.
    for (int nResponse = 0;; ++nResponse)
    {
        GtkWidget* pButton = gtk_dialog_get_widget_for_response(GTK_DIALOG(pDialog), nResponse);
        if (pButton == nullptr)
            break;
        vTitles.push_back(gtk_button_get_label(GTK_BUTTON(pButton)));
    }
    return vTitles;
}

void Click(GtkWidget* pDialog, int nResponse)
{
    // A response without a button clicks nothing and reports nothing, so a test has to check the
    // effect of the click.
    GtkWidget* pButton = gtk_dialog_get_widget_for_response(GTK_DIALOG(pDialog), nResponse);
    if (pButton != nullptr)
        gtk_button_clicked(GTK_BUTTON(pButton));
}

std::string Narrow(const cppstring& sText)
{
    return GTextUtils::ConvertUTF16WideStringToUTF8String(sText);
}

void RecordAlerts(std::vector<std::string>* pAlerts, int nResponse)
{
    // The handler keeps the bare pointer, so the vector must live until the handler is replaced or
    // reset.
    GAlertResponder::SetAlertHandler(
        [pAlerts, nResponse](const SAlertRequest& request)
        {
            pAlerts->push_back(Narrow(request.m_sMessage));
            return nResponse;
        });
}

std::string BufferText(GtkTextBuffer* pBuffer)
{
    GtkTextIter start, end;
    gtk_text_buffer_get_bounds(pBuffer, &start, &end);
    // TRUE takes in text that a tag makes invisible as well.
    gchar* pText = gtk_text_buffer_get_text(pBuffer, &start, &end, TRUE);
    std::string sText(pText != nullptr ? pText : "");
    g_free(pText);
    return sText;
}

std::string FieldText(GtkWidget* pField)
{
    if (GTK_IS_ENTRY(pField))
        return gtk_entry_get_text(GTK_ENTRY(pField));
    if (GTK_IS_TEXT_VIEW(pField))
        return BufferText(gtk_text_view_get_buffer(GTK_TEXT_VIEW(pField)));
    // ADD_FAILURE marks the test as failed but lets it run on, so a value still has to be
    // returned.
    ADD_FAILURE() << "no field: " << (pField != nullptr ? G_OBJECT_TYPE_NAME(pField) : "(null)");
    return "";
}

void SetFieldText(GtkWidget* pField, const std::string& sText)
{
    if (GTK_IS_ENTRY(pField))
        gtk_entry_set_text(GTK_ENTRY(pField), sText.c_str());
    else if (GTK_IS_TEXT_VIEW(pField))
        gtk_text_buffer_set_text(gtk_text_view_get_buffer(GTK_TEXT_VIEW(pField)), sText.c_str(),
                                 static_cast<gint>(sText.size()));
    else
        ADD_FAILURE() << "no field: " << (pField != nullptr ? G_OBJECT_TYPE_NAME(pField) : "(null)");
}

cppstring Wide(const std::string& sText)
{
    return GTextUtils::ConvertUTF8StringToUTF16WideString(sText);
}
uint32_t SWidgetShot::At(int x, int y) const
{
    // Pixels lie row by row: in a shot 10 wide, the point (3, 2) is at index 2 * 10 + 3 = 23. The
    // mask drops the top byte, which cairo leaves undefined in RGB24. A point outside gives 0, the
    // same as a black pixel.
    return x >= 0 && y >= 0 && x < m_nWidth && y < m_nHeight ? m_vPixels[y * m_nWidth + x] & 0xFFFFFF : 0;
}

SWidgetShot Shoot(GtkWidget* pWidget)
{
    SWidgetShot shot;
    shot.m_nWidth = gtk_widget_get_allocated_width(pWidget);
    shot.m_nHeight = gtk_widget_get_allocated_height(pWidget);
    cairo_surface_t* pSurface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, shot.m_nWidth, shot.m_nHeight);
    cairo_t* pCairo = cairo_create(pSurface);
    gtk_widget_draw(pWidget, pCairo);
    cairo_destroy(pCairo);
    // Cairo may still hold back drawing, so the surface is flushed before its memory is read.
    cairo_surface_flush(pSurface);
    // The stride counts bytes and may exceed the row's pixels, so it is added to the byte pointer
    // before the cast, and only the widget's width is copied from a row.
    const int nStride = cairo_image_surface_get_stride(pSurface);
    for (int y = 0; y < shot.m_nHeight; ++y)
    {
        const auto* pRow =
            reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(pSurface) + y * nStride);
        shot.m_vPixels.insert(shot.m_vPixels.end(), pRow, pRow + shot.m_nWidth);
    }
    cairo_surface_destroy(pSurface);
    return shot;
}
SWidgetShot OnScreen(GtkWidget* pWidget)
{
    GdkWindow* pWindow = gtk_widget_get_window(pWidget);
    GdkFrameClock* pClock = gtk_widget_get_frame_clock(pWidget);
    // Settled when a few passes of the loop bring no event and no new frame.
    int nQuiet = 0;
    // No frame has been seen yet. The clock's counter is compared from one pass to the next, so a
    // frame drawn in between starts the count of quiet passes again.
    gint64 nLastFrame = -1;
    RunLoopUntil(
        [&]
        {
            // The sync waits until the server has carried out what was sent, so that events caused
            // by it are there for the pending check below.
            gdk_display_sync(gdk_window_get_display(pWindow));
            const gint64 nFrame = pClock != nullptr ? gdk_frame_clock_get_frame_counter(pClock) : 0;
            nQuiet = !gtk_events_pending() && nFrame == nLastFrame ? nQuiet + 1 : 0;
            nLastFrame = nFrame;
            return nQuiet >= 5;
        });
    GtkWidget* pTop = gtk_widget_get_toplevel(pWidget);
    int x = 0;
    int y = 0;
    // The image is taken from the toplevel's window, so the widget's corner is needed in the
    // toplevel's coordinates.
    gtk_widget_translate_coordinates(pWidget, pTop, 0, 0, &x, &y);
    GdkWindow* pTopWindow = gtk_widget_get_window(pTop);
    Display* pDisplay = GDK_DISPLAY_XDISPLAY(gdk_window_get_display(pTopWindow));
    SWidgetShot shot;
    shot.m_nWidth = gtk_widget_get_allocated_width(pWidget);
    shot.m_nHeight = gtk_widget_get_allocated_height(pWidget);
    XImage* pImage =
        XGetImage(pDisplay, GDK_WINDOW_XID(pTopWindow), x, y, static_cast<unsigned>(shot.m_nWidth),
                  static_cast<unsigned>(shot.m_nHeight), AllPlanes, ZPixmap);
    if (pImage == nullptr)
    {
        // With the size set to 0, At answers 0 for any point and never reads the empty pixel
        // vector.
        shot.m_nWidth = shot.m_nHeight = 0;
        return shot;
    }
    for (int row = 0; row < shot.m_nHeight; ++row)
        for (int column = 0; column < shot.m_nWidth; ++column)
            shot.m_vPixels.push_back(static_cast<uint32_t>(XGetPixel(pImage, column, row) & 0xFFFFFF));
    XDestroyImage(pImage);
    return shot;
}

namespace
{
bool IsUnfilled(const char* pText)
{
    // Compiled once, at the first call. "%FILE_NAME%" and "IDSX_OK" match, while "50% of 20%" does
    // not, because a capital letter must follow the first percent sign.
    static const std::regex unfilled("%[A-Z][A-Z0-9_]*%|IDSX_[A-Z0-9_]+");
    return pText != nullptr && std::regex_search(pText, unfilled);
}

bool IsShown(GtkWidget* pWidget)
{
    // Asks for the visible flag up the whole chain of parents, not whether the widget is drawn
    // right now. A page of a tab view that is not in front therefore still counts as shown.
    for (GtkWidget* p = pWidget; p != nullptr; p = gtk_widget_get_parent(p))
        if (!gtk_widget_get_visible(p))
            return false;
    return true;
}

struct SCollect
{
    std::vector<std::string>* m_pFound;
    // Inside a menu, which shows only when it opens: the items' own visibility counts.
    bool m_bInMenu;
};

// Checks the widget's own texts and then walks down into its children, leaving out a hidden widget
// with everything below it. A text can be found twice: a button's title is checked on the button
// and again on the label inside it.
void CollectUnfilled(GtkWidget* pWidget, const SCollect& collect)
{
    std::vector<std::string>* pFound = collect.m_pFound;
    if (collect.m_bInMenu ? !gtk_widget_get_visible(pWidget) : !IsShown(pWidget))
        return;
    const char* pName = gtk_buildable_get_name(GTK_BUILDABLE(pWidget));
    // Widgets not built from a layout often have no name, so the GTK type name stands in.
    const std::string sWhere = pName != nullptr && pName[0] != '\0' ? pName : G_OBJECT_TYPE_NAME(pWidget);
    const auto Check = [&](const char* pText)
    {
        if (IsUnfilled(pText))
            pFound->push_back(sWhere + ": " + pText);
    };
    if (GTK_IS_LABEL(pWidget))
        Check(gtk_label_get_text(GTK_LABEL(pWidget)));
    else if (GTK_IS_MENU_ITEM(pWidget))
    {
        Check(gtk_menu_item_get_label(GTK_MENU_ITEM(pWidget)));
        // A submenu hangs in a popup window of its own and is not among the item's children, so
        // the walk at the end would miss it. It is entered here with m_bInMenu set, because the
        // closed menu is itself hidden and IsShown would turn down its items.
        if (GtkWidget* pSubmenu = gtk_menu_item_get_submenu(GTK_MENU_ITEM(pWidget)))
            gtk_container_forall(
                GTK_CONTAINER(pSubmenu),
                +[](GtkWidget* pChild, gpointer pData) {
                    CollectUnfilled(pChild, SCollect{static_cast<std::vector<std::string>*>(pData), true});
                },
                pFound);
    }
    else if (GTK_IS_BUTTON(pWidget))
        Check(gtk_button_get_label(GTK_BUTTON(pWidget)));
    if (GTK_IS_FRAME(pWidget))
        Check(gtk_frame_get_label(GTK_FRAME(pWidget)));
    if (GTK_IS_ENTRY(pWidget))
        Check(gtk_entry_get_text(GTK_ENTRY(pWidget)));
    if (GTK_IS_WINDOW(pWidget))
        Check(gtk_window_get_title(GTK_WINDOW(pWidget)));
    // The tool tip comes as a copy or as null; IsUnfilled takes a null and g_free ignores it.
    gchar* pTip = gtk_widget_get_tooltip_text(pWidget);
    Check(pTip);
    g_free(pTip);
    // gtk_tree_model_get writes whatever type the column has, so a column of numbers read into
    // pItem would be taken for an address. Models whose first column is not text are passed over.
    if (GTK_IS_COMBO_BOX(pWidget))
        if (GtkTreeModel* pModel = gtk_combo_box_get_model(GTK_COMBO_BOX(pWidget));
            pModel != nullptr && gtk_tree_model_get_n_columns(pModel) > 0 &&
            gtk_tree_model_get_column_type(pModel, 0) == G_TYPE_STRING)
        {
            GtkTreeIter it;
            for (gboolean bMore = gtk_tree_model_get_iter_first(pModel, &it); bMore;
                 bMore = gtk_tree_model_iter_next(pModel, &it))
            {
                gchar* pItem = nullptr;
                gtk_tree_model_get(pModel, &it, 0, &pItem, -1);
                Check(pItem);
                g_free(pItem);
            }
        }
    if (GTK_IS_TREE_VIEW(pWidget))
        for (guint n = 0; n < gtk_tree_view_get_n_columns(GTK_TREE_VIEW(pWidget)); ++n)
            Check(gtk_tree_view_column_get_title(
                gtk_tree_view_get_column(GTK_TREE_VIEW(pWidget), static_cast<gint>(n))));
    if (GTK_IS_CONTAINER(pWidget))
    {
        // forall, unlike foreach, also visits a container's internal children, such as the label a
        // button builds for itself. The copy is there because the callback takes a non-const
        // pointer.
        SCollect inner = collect;
        gtk_container_forall(
            GTK_CONTAINER(pWidget),
            +[](GtkWidget* pChild, gpointer pData)
            { CollectUnfilled(pChild, *static_cast<SCollect*>(pData)); },
            &inner);
    }
}
} // namespace

std::vector<std::string> UnfilledTexts(GtkWidget* pWindow)
{
    std::vector<std::string> vFound;
    // A null window gives an empty list, the same as a window with its texts all filled in.
    if (pWindow != nullptr)
        CollectUnfilled(pWindow, SCollect{&vFound, false});
    return vFound;
}
} // namespace GtkTest
