#pragma once

typedef struct _GtkWidget GtkWidget;

// The walks of the dialog layer over a GTK widget tree, as over the view tree (GXView): the widget and
// then its children in order, depth first. Controls are enabled through their sensitivity (containers that
// are no control are passed over, their children visited), views hidden through their visibility; class
// names are GTK's type names, compared exactly.
class GGtkEnabling
{
public:
    GGtkEnabling() = delete;

    static void enableSubControls(GtkWidget* pWidget, bool bEnable);
    static void hideSubControls(GtkWidget* pWidget, bool bHide);
    static void setControlsHidden(GtkWidget* pWidget, bool bHidden, const char* pClassName, bool bRefreshing);
    // The nearest enclosing widget of the type name, never the widget itself; null for none.
    static GtkWidget* superviewWithClassName(GtkWidget* pWidget, const char* pClassName);
};
