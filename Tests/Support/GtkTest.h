#pragma once

#include "Base/QBXTypes.h"

#include <gtk/gtk.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// Real GTK windows under the X server the test script starts (xvfb-run). Tests that need one skip
// themselves when there is no display.
namespace GtkTest
{
// Opens the display once per process; false when there is none.
bool OpenDisplay();
// Whether a display is named at all, for death tests, whose child opens it itself.
bool HasDisplay();

// Runs the script once the next modal run (the alert or panel the test is about to open) has started,
// inside that run.
void WhenModalRunStarts(std::function<void()> script);
// The same, for a script that runs only while the token it gives lives: a command that opens no modal run
// leaves the script queued for a later test's run, which then skips it.
std::shared_ptr<void> WhenModalRunStartsWhileAlive(std::function<void()> script);
// Runs the main loop in its current mode until the condition holds, at most for the time-out.
bool RunLoopUntil(const std::function<bool()>& condition,
                  std::chrono::milliseconds timeout = std::chrono::seconds(10));

// Gives the window the keyboard focus as the X server's focus-in would, at once. Windows of tests running
// side by side share one X server, whose focus follows whichever of them was mapped last or lies under the
// pointer; a test that presses on its window makes it active first. True when the window is active.
bool Activate(GtkWindow* pWindow);

// A new key press on a window of GDK, from the keyboard; the caller hands it on and frees it.
GdkEvent* NewKeyEvent(GdkWindow* pWindow, guint nKey, guint nState = 0);
// A key press as the window gets it from the keyboard: to the focused widget, and up its parents.
void PressKey(GtkWindow* pWindow, guint nKey, guint nState = 0);
// The key pressed and let go, as a keystroke: a button the key activates is clicked at the release.
void StrikeKey(GtkWindow* pWindow, guint nKey, guint nState = 0);
// A button or motion event at a point of the widget's own window, as GDK hands it to GTK from the pointer.
void SendPointer(GtkWidget* pWidget, GdkEventType eType, double x, double y, guint nButton, guint nState,
                 guint32 nTime);
// The window where GDK delivers the pointer's events on the widget: its own, or the input window it keeps
// inside its parent's (a button's, an entry's text area, a scroll bar's); null when it has neither.
GdkWindow* InputWindowOf(GtkWidget* pWidget);
// A button, motion or scroll event at a point of the widget (x and y from its allocation's corner), sent to
// its input window as GDK hands the pointer's events to GTK. For a scroll, nButton is the direction.
void SendPointerTo(GtkWidget* pWidget, GdkEventType eType, double x, double y, guint nButton, guint nState,
                   guint32 nTime);
// A new button, motion or scroll event at a point of a window of GDK, with its place on the screen, from the
// pointer; the caller hands it on and frees it.
GdkEvent* NewPointerEvent(GdkWindow* pWindow, GdkEventType eType, double x, double y, guint nButton,
                          guint nState, guint32 nTime);
// The same handed to GTK at once (at a point of a tree view's rows, for one).
void SendPointerToWindow(GdkWindow* pWindow, GdkEventType eType, double x, double y, guint nButton,
                         guint nState, guint32 nTime);
// A press and a release of the first button in the middle of the widget, 40 ms apart.
void ClickOn(GtkWidget* pWidget, guint32 nTime);
// The pointer moved to the middle of the widget's place on the screen and its first button pressed and let
// go there, by the X server's test extension: what lies at that point of the screen gets the click, as from
// the user's mouse. False when the point is off the screen or the server lacks the extension.
bool ClickOnScreen(GtkWidget* pWidget);
// The same at a point of the widget (x and y from its allocation's corner).
bool ClickOnScreen(GtkWidget* pWidget, int x, int y);
// The pointer moved alone, to a point of the widget (x and y from its allocation's corner).
bool MovePointerOnScreen(GtkWidget* pWidget, int x, int y);
// The user clicks into the text field, selects its whole text and types the new one, key by key.
void TypeInto(GtkWindow* pWindow, GtkWidget* pField, const std::string& sText, guint32 nTime);
// The texts of a list model's first column, row by row (a combo box's items, say); none without a model.
std::vector<std::string> FirstColumnTexts(GtkTreeModel* pModel);
// The children of a container (a menu's items), in order.
std::vector<GtkWidget*> Children(GtkWidget* pContainer);

// The visible toplevel window of the type, newest first; null when none shows within the time-out.
GtkWidget* WaitForWindow(GType type, std::chrono::milliseconds timeout = std::chrono::seconds(10));

// A message dialog's texts and its buttons' titles in response order.
// What a widget draws, painted offscreen once: its pixels as 0xRRGGBB, 0 outside it.
struct SWidgetShot
{
    int m_nWidth = 0;
    int m_nHeight = 0;
    std::vector<uint32_t> m_vPixels;
    uint32_t At(int x, int y) const;
};
SWidgetShot Shoot(GtkWidget* pWidget);
// What the screen shows of the widget once everything queued has been drawn, as the X server holds it:
// the pixels the user sees, as 0xRRGGBB row by row over the widget's allocation. Unlike Shoot, it shows what
// the widget's drawing never reached.
SWidgetShot OnScreen(GtkWidget* pWidget);

std::string PrimaryText(GtkWidget* pDialog);
std::string SecondaryText(GtkWidget* pDialog);
std::string Title(GtkWidget* pDialog);
std::vector<std::string> ButtonTitles(GtkWidget* pDialog);
// Clicks the button that gives the response.
void Click(GtkWidget* pDialog, int nResponse);

// The texts a window shows that still hold a placeholder ("%NAME%") or a resource key ("IDSX_..."): its
// title and the labels, buttons, frames, fields, tool tips, pop-up items, column titles and menu items
// (their menus included) of its visible widgets (pages of a tab view too), each after the outlet or kind
// of its widget.
std::vector<std::string> UnfilledTexts(GtkWidget* pWindow);

std::string Narrow(const cppstring& sText);
// Every alert shown from now on is kept, narrowed, in *pAlerts and answered with the button nResponse,
// until the alert handler is reset.
void RecordAlerts(std::vector<std::string>* pAlerts, int nResponse);
// The whole text of a text buffer.
std::string BufferText(GtkTextBuffer* pBuffer);
// The text of a field, a one-line entry or a text view, and its text replaced as a paste over all of it
// would.
std::string FieldText(GtkWidget* pField);
void SetFieldText(GtkWidget* pField, const std::string& sText);
cppstring Wide(const std::string& sText);
} // namespace GtkTest

#define TALLYSCOPE_REQUIRE_DISPLAY()                                                                         \
    do                                                                                                       \
    {                                                                                                        \
        if (!GtkTest::OpenDisplay())                                                                         \
            GTEST_SKIP() << "no X display (scripts/test runs the tests under Xvfb)";                         \
    } while (false)
