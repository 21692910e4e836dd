#pragma once

typedef struct _GtkWindow GtkWindow;

// The display of the program's windows. Only GDK's X11 backend is allowed (XWayland under Wayland): the
// windows are placed by global screen positions, which Wayland does not give.
class GGtkDisplay
{
public:
    GGtkDisplay() = delete;

    // Initialises GTK and opens the default display unless one is open, on the main thread; true when it
    // is open.
    static bool Open();
    // Whether a display is open in this process.
    static bool IsOpen();
    // The modal window now in front (the one holding GTK's grab), which a new alert or panel stands over;
    // null when there is none.
    static GtkWindow* ModalWindow();
};
