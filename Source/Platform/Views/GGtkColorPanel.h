#pragma once

#include "Base/SColor.h"

#include <functional>

typedef struct _GtkWidget GtkWidget;

// The one colour chooser the colour wells and the texts edited in place share. It is not modal: a well opens
// it on its colour, a text on its selection's, and a colour chosen with its select button goes to whichever
// opened it last, while that widget lives. OK and Cancel of a dialog close it.
class GGtkColorPanel
{
public:
    using Chosen = std::function<void(GtkWidget* pTarget, const SColor& color)>;

    GGtkColorPanel() = delete;

    static void Show(GtkWidget* pColorWell);
    // For a widget other than a well: the panel opens on the colour, and the colour chosen is handed on.
    static void Show(GtkWidget* pTarget, const SColor& color, Chosen chosen);
    static void Close();
    static bool IsShowing();
    // The well (or other widget) the panel works for; null when it is closed.
    static GtkWidget* ColorWell();
    // The panel's window; null before the first Show.
    static GtkWidget* Panel();
};
