/*
 * Shares a single GTK colour chooser dialog among its callers. Show records a target widget and a
 * callback, then opens the dialog on a start colour; the dialog's response hands the chosen colour
 * to that callback, and Close hides the window. The dialog is made by the first Show and reused
 * after that. The target is held by a weak pointer only.
 */
#include "Platform/Views/GGtkColorPanel.h"

#include "Platform/Views/GGtkControl.h"

#include <gtk/gtk.h>

#include <utility>

namespace
{
GtkWidget* s_pPanel = nullptr;
GtkWidget* s_pWell = nullptr;
GGtkColorPanel::Chosen s_Chosen;

void ForgetWell()
{
    // Must come before s_pWell changes: a registration left behind would let the old widget's end
    // set the new target to null.
    if (s_pWell != nullptr)
        g_object_remove_weak_pointer(G_OBJECT(s_pWell), reinterpret_cast<gpointer*>(&s_pWell));
    s_pWell = nullptr;
    s_Chosen = nullptr;
}

void OnResponse(GtkDialog* pDialog, gint nResponse, gpointer)
{
    if (nResponse == GTK_RESPONSE_OK && s_pWell != nullptr)
    {
        GdkRGBA rgba;
        gtk_color_chooser_get_rgba(GTK_COLOR_CHOOSER(pDialog), &rgba);
        // Scales 0.0 to 1.0 onto 0 to 65535, rounded to nearest: 0.5 gives 32767.5 + 0.5, so
        // 32768.
        const auto Component = [](double f) { return static_cast<uint16_t>(f * 65535.0 + 0.5); };
        SColor color(Component(rgba.red), Component(rgba.green), Component(rgba.blue), Component(rgba.alpha),
                     kColorCustom);
        // Kept through the call: what it does may open the panel for another widget.
        const GGtkColorPanel::Chosen chosen = s_Chosen;
        if (chosen)
            chosen(s_pWell, color);
    }
    GGtkColorPanel::Close();
}
} // namespace

void GGtkColorPanel::Show(GtkWidget* pColorWell)
{
    Show(pColorWell, GGtkControl(pColorWell).Color(),
         [](GtkWidget* pWell, const SColor& color) { GGtkControl(pWell).SetColor(color); });
}

void GGtkColorPanel::Show(GtkWidget* pTarget, const SColor& color, Chosen chosen)
{
    if (s_pPanel == nullptr)
    {
        s_pPanel = gtk_color_chooser_dialog_new(nullptr, nullptr);
        gtk_window_set_modal(GTK_WINDOW(s_pPanel), FALSE);
        gtk_window_set_keep_above(GTK_WINDOW(s_pPanel), TRUE);
        g_signal_connect(s_pPanel, "response", G_CALLBACK(OnResponse), nullptr);
        // The window's close button hides the dialog instead of destroying it, so s_pPanel stays
        // valid for the next Show.
        g_signal_connect(s_pPanel, "delete-event", G_CALLBACK(gtk_widget_hide_on_delete), nullptr);
    }
    ForgetWell();
    s_pWell = pTarget;
    s_Chosen = std::move(chosen);
    g_object_add_weak_pointer(G_OBJECT(s_pWell), reinterpret_cast<gpointer*>(&s_pWell));
    const GdkRGBA rgba{color.red / 65535.0, color.green / 65535.0, color.blue / 65535.0,
                       color.alpha / 65535.0};
    gtk_color_chooser_set_rgba(GTK_COLOR_CHOOSER(s_pPanel), &rgba);
    gtk_widget_show(s_pPanel);
}

void GGtkColorPanel::Close()
{
    ForgetWell();
    if (s_pPanel != nullptr)
        gtk_widget_hide(s_pPanel);
}

bool GGtkColorPanel::IsShowing()
{
    return s_pPanel != nullptr && gtk_widget_get_visible(s_pPanel);
}

GtkWidget* GGtkColorPanel::ColorWell()
{
    return s_pWell;
}

GtkWidget* GGtkColorPanel::Panel()
{
    return s_pPanel;
}
