#pragma once

#include <gtest/gtest.h>

#include <gtk/gtk.h>

#include <string>

// Where windows and widgets lie on the screen, for the window tests that check them against its work area.
namespace ScreenPlaces
{
// A user's name of 300 characters without blanks, as a header of one word gives no place to break a line.
inline std::string LongName()
{
    std::string sName = "Imported";
    while (sName.size() < 300)
        sName += "HeaderOfTheLoggedReading";
    sName.resize(300);
    return sName;
}

// The work area of the monitor that shows the window.
inline GdkRectangle WorkArea(GtkWidget* pWindow)
{
    GdkDisplay* pDisplay = gtk_widget_get_display(pWindow);
    GdkMonitor* pMonitor = gdk_display_get_monitor_at_window(pDisplay, gtk_widget_get_window(pWindow));
    GdkRectangle area{0, 0, 0, 0};
    if (pMonitor != nullptr)
        gdk_monitor_get_workarea(pMonitor, &area);
    return area;
}

// The widget's place on the screen.
inline GdkRectangle OnScreen(GtkWidget* pWidget)
{
    GtkWidget* pTop = gtk_widget_get_toplevel(pWidget);
    int x = 0;
    int y = 0;
    gdk_window_get_origin(gtk_widget_get_window(pTop), &x, &y);
    int dx = 0;
    int dy = 0;
    gtk_widget_translate_coordinates(pWidget, pTop, 0, 0, &dx, &dy);
    return GdkRectangle{x + dx, y + dy, gtk_widget_get_allocated_width(pWidget),
                        gtk_widget_get_allocated_height(pWidget)};
}

inline testing::AssertionResult IsInside(const std::string& sWhat, const GdkRectangle& r,
                                         const GdkRectangle& area)
{
    if (r.width > 0 && r.height > 0 && r.x >= area.x && r.y >= area.y &&
        r.x + r.width <= area.x + area.width && r.y + r.height <= area.y + area.height)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << sWhat << " " << r.width << " x " << r.height << " at (" << r.x
                                       << ", " << r.y << ") leaves the work area " << area.width << " x "
                                       << area.height << " at (" << area.x << ", " << area.y << ")";
}
} // namespace ScreenPlaces
