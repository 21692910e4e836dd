/*
 * Places an unpainted event box in a GtkOverlay and keeps one host view inside it at the same
 * size. The box's size request holds the current extent, which setContentView reads back to size a
 * view that is set after the frame.
 */
#include "Platform/Views/MCFloatingTextEditorOverlayWindow.h"

#include "Platform/Views/GGtkFieldEditor.h"
#include "Platform/Views/MCFloatingTextEditorHostView.h"

#include <gtk/gtk.h>

#include <algorithm>

MCFloatingTextEditorOverlayWindow::MCFloatingTextEditorOverlayWindow(GtkOverlay* pHolder, int x, int y,
                                                                     int nWidth, int nHeight)
{
    m_pLayer = gtk_event_box_new();
    // Sinking the floating reference makes it this object's own, so the layer stays valid until
    // the unref in the destructor.
    g_object_ref_sink(m_pLayer);
    gtk_event_box_set_visible_window(GTK_EVENT_BOX(m_pLayer), FALSE);
    gtk_widget_set_can_focus(m_pLayer, canBecomeKeyWindow());
    gtk_widget_set_halign(m_pLayer, GTK_ALIGN_START);
    gtk_widget_set_valign(m_pLayer, GTK_ALIGN_START);
    setFrame(x, y, nWidth, nHeight);
    // Added last, so above the holder's other layers.
    gtk_overlay_add_overlay(pHolder, m_pLayer);
    gtk_widget_show(m_pLayer);
}

MCFloatingTextEditorOverlayWindow::~MCFloatingTextEditorOverlayWindow()
{
    // The content view must still exist here. Removing its widget first keeps gtk_widget_destroy
    // from destroying it with the layer, and the parent check skips one that has moved elsewhere.
    if (m_pContent != nullptr && gtk_widget_get_parent(m_pContent->widget()) == m_pLayer)
        gtk_container_remove(GTK_CONTAINER(m_pLayer), m_pContent->widget());
    gtk_widget_destroy(m_pLayer);
    g_object_unref(m_pLayer);
}

void MCFloatingTextEditorOverlayWindow::setContentView(MCFloatingTextEditorHostView* pView)
{
    if (m_pContent != nullptr && gtk_widget_get_parent(m_pContent->widget()) == m_pLayer)
        gtk_container_remove(GTK_CONTAINER(m_pLayer), m_pContent->widget());
    m_pContent = pView;
    if (pView == nullptr)
        return;
    gint nWidth = 0;
    gint nHeight = 0;
    gtk_widget_get_size_request(m_pLayer, &nWidth, &nHeight);
    pView->setSize(nWidth, nHeight);
    gtk_container_add(GTK_CONTAINER(m_pLayer), pView->widget());
    gtk_widget_show(pView->widget());
}

void MCFloatingTextEditorOverlayWindow::setFrame(int x, int y, int nWidth, int nHeight)
{
    GGtkFieldEditor::PlaceFromLeft(m_pLayer, std::max(x, 0), std::max(y, 0), true);
    // A frame of 0 by -5 becomes 1 by 1, since -1 would mean no request to GTK.
    gtk_widget_set_size_request(m_pLayer, std::max(nWidth, 1), std::max(nHeight, 1));
    if (m_pContent != nullptr)
        m_pContent->setSize(std::max(nWidth, 1), std::max(nHeight, 1));
}
