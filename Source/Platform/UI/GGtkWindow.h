#pragma once

#include "Base/QBXTypes.h"
#include "Base/SRealPoint.h"
#include "Pages/Types/SXSystemRect.h"

class GDeviceRect;
typedef struct _GtkWindow GtkWindow;

// A window frame in screen pixels, origin at the top left of the screen (GDK's screen space is top-down,
// like the core's, so frames pass unchanged).
struct SWindowFrame
{
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// The window layer over a GtkWindow: the frame as GTK reports and takes it, visibility, bringing to the
// front, hiding and centring on the screen's usable area. Holds a reference on the window; Close destroys it.
class GGtkWindow
{
public:
    explicit GGtkWindow(GtkWindow* pWindow);
    ~GGtkWindow();
    GGtkWindow(const GGtkWindow&) = delete;
    GGtkWindow& operator=(const GGtkWindow&) = delete;

    // Null once closed.
    GtkWindow* window() const { return m_pWindow; }

    bool IsVisible() const;
    bool IsIconified() const;
    bool IsMaximized() const;
    bool IsFullscreen() const;
    void ToggleFullscreen();
    // Shows the window at the front with the keyboard focus.
    void Present();
    void Hide();
    void Close();
    // The window itself takes the keyboard focus from its controls.
    void ClearFocus();

    SWindowFrame Frame() const;
    void SetFrame(const SWindowFrame& frame);
    // Centres the window on the usable area of the main screen, or on the area given.
    void Centre();
    void CentreOn(const GDeviceRect& area);

    void SetTitle(const cppstring& sTitle);
    cppstring Title() const;
    // Asks for a redraw of the whole window; Display redraws what waits for it at once, without running
    // the main loop.
    void SetNeedsDisplay();
    void Display();

    // -- Flipped screen coordinates (GGtkWindowFlipped.cpp): between the core's top-down screen points and
    // bottom-up ones, y becoming H - y (a rectangle's top edge becomes its origin). H is the height of the
    // primary monitor for the class operations, of the window's own monitor otherwise; 0 without one.
    // GDK's screen space is top-down already, so the window code passes the core's frames unflipped.
    static SRealPoint flippedScreenPoint(const SRealPoint& point);
    static SXSystemRect flippedScreenRect(const SXSystemRect& rect);
    SRealPoint windowFlippedScreenPoint(const SRealPoint& point) const;
    SXSystemRect windowFlippedScreenRect(const SXSystemRect& rect) const;
    static SRealPoint FlipPoint(const SRealPoint& point, double fScreenHeight);
    static SXSystemRect FlipRect(const SXSystemRect& rect, double fScreenHeight);
    // --

private:
    GtkWindow* m_pWindow;
};
