#pragma once

#include "Platform/UI/GGtkWindow.h"

typedef struct _GtkWidget GtkWidget;
typedef struct _GtkWindow GtkWindow;

// The windows the program opens over its document (modal dialogs, file choosers, utility windows) lie
// within the work area of their screen, the part that panels and docks leave to windows, frame included.
// A window whose content needs more room shows it in a scrolled area, its row of action buttons kept in
// view below; one that grows later (details disclosed, a drawer opened) stays within it too, moved or
// scrolled as it grows.
class GGtkWorkArea
{
public:
    GGtkWorkArea() = delete;

    // The work area of the monitor that shows the widget's window, or that will: the window's own once it
    // is on a screen, else its parent's, else the document window's, else the primary monitor's.
    static SWindowFrame Of(GtkWidget* pWidget);

    // Before the window shows (and again at every show): prepares it once, sizes it within the work area
    // and, unless it is already shown, centres it there.
    static void Fit(GtkWindow* pWindow);
};
