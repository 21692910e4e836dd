#pragma once

typedef struct _GtkWidget GtkWidget;
typedef struct _GtkWindow GtkWindow;

// The keys of a dialog window, as on every desktop dialog: Return presses the default button, from a
// one-line field too (after the field's own Return) and from a long field, unless the focus takes Return
// itself (a multi-line text, a cell being edited, a list whose rows answer it); Escape stops a sound that
// plays and presses Cancel, and in a dialog without Cancel its closing button. A dialog whose logic gives no
// control the focus opens on its first field. Tab goes on from the control the dialog opened with.
class GGtkDialogKeys
{
public:
    GGtkDialogKeys() = delete;

    // The default is the button Return presses unless the window has one already, and the button Escape
    // presses where there is no cancel button (either may be null).
    static void Install(GtkWindow* pWindow, GtkWidget* pDefault, GtkWidget* pCancel);
};
