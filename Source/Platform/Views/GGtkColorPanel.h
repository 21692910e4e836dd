#pragma once

typedef struct _GtkWidget GtkWidget;

// The one colour chooser the colour wells share. It is not modal: a well opens it on its colour, and a
// colour chosen with its select button goes into the well that opened it last. OK and Cancel of a dialog
// close it.
class GGtkColorPanel
{
public:
    GGtkColorPanel() = delete;

    static void Show(GtkWidget* pColorWell);
    static void Close();
    static bool IsShowing();
    // The well the panel works for; null when it is closed.
    static GtkWidget* ColorWell();
    // The panel's window; null before the first Show.
    static GtkWidget* Panel();
};
