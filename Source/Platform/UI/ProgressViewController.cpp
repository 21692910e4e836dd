/*
 * Shows a progress window above a document window and waits for it to be painted, then hides it on
 * dismiss(). The presenting window doubles as the mark that a presentation is under way:
 * presentInWindow() sets it and dismiss() clears it. Without an open display or a loaded layout
 * the widgets stay null, and the two calls only keep that state.
 */
#include "Platform/UI/ProgressViewController.h"

#include "Platform/RunLoop/GRunLoop.h"
#include "Platform/UI/GGtkDisplay.h"
#include "Platform/UI/GShellServices.h"
#include "Platform/UI/MCNibLoader.h"

#include <gtk/gtk.h>

ProgressViewController::ProgressViewController()
{
    if (!GGtkDisplay::IsOpen())
        return;
    m_pBuilder = MCNibLoader::loadObject("Progress");
    if (m_pBuilder == nullptr)
        return;
    m_pWindow = GTK_WINDOW(gtk_builder_get_object(m_pBuilder, "window"));
    m_pLabel = GTK_LABEL(gtk_builder_get_object(m_pBuilder, "label"));
    m_pSpinner = GTK_SPINNER(gtk_builder_get_object(m_pBuilder, "spinner"));
    m_pCancelButton = GTK_BUTTON(gtk_builder_get_object(m_pBuilder, "cancelButton"));
    // The swapped connection passes this object as the first argument, which the one-parameter
    // lambda relies on.
    g_signal_connect_swapped(m_pCancelButton, "clicked",
                             G_CALLBACK(+[](ProgressViewController* pSelf) { pSelf->didCancel(); }), this);
    // Connected after the default handler, so m_bDrawn is set once the window's own drawing has
    // run.
    g_signal_connect_after(m_pWindow, "draw", G_CALLBACK(OnDraw), this);
    // The sheet goes only when its owner says so.
    g_signal_connect(m_pWindow, "delete-event", G_CALLBACK(gtk_true), nullptr);
}

ProgressViewController::~ProgressViewController()
{
    // GTK itself holds a reference to a toplevel window, so releasing the builder alone would not
    // destroy it.
    if (m_pWindow != nullptr)
        gtk_widget_destroy(GTK_WIDGET(m_pWindow));
    if (m_pBuilder != nullptr)
        g_object_unref(m_pBuilder);
}

int ProgressViewController::OnDraw(void*, void*, void* pSelf)
{
    static_cast<ProgressViewController*>(pSelf)->m_bDrawn = true;
    return FALSE;
}

void ProgressViewController::presentInWindow(GtkWindow* pWindow)
{
    m_pPresentingWindow = pWindow;
    if (m_pPresentingWindow == nullptr)
        m_pPresentingWindow = GShellServices::Get().GetMainDocumentWindow();
    if (m_pCancelButton != nullptr)
    {
        // A button without a title is hidden, so an empty label gives a sheet that cannot be
        // cancelled.
        const gchar* pTitle = gtk_button_get_label(m_pCancelButton);
        gtk_widget_set_visible(GTK_WIDGET(m_pCancelButton), pTitle != nullptr && pTitle[0] != '\0');
    }
    if (m_pWindow == nullptr || m_pPresentingWindow == nullptr)
        return;
    // Cleared so that a repeated presentation waits for its own paint and not an earlier one.
    m_bDrawn = false;
    gtk_window_set_transient_for(m_pWindow, m_pPresentingWindow);
    gtk_window_present(m_pWindow);
    gtk_spinner_start(m_pSpinner);
    // Painted before the caller blocks the main thread; only the modal mode's work runs meanwhile.
    GRunLoop::Main().RunUntil([this] { return m_bDrawn && gtk_widget_get_mapped(GTK_WIDGET(m_pWindow)); },
                              kPresentTimeoutMs, ERunLoopMode::kModal);
}

void ProgressViewController::dismiss()
{
    // A second dismiss() stops here, as does one without a presentation, and leaves the return
    // code alone.
    if (m_pPresentingWindow == nullptr)
        return;
    if (m_pWindow != nullptr)
    {
        gtk_spinner_stop(m_pSpinner);
        gtk_widget_hide(GTK_WIDGET(m_pWindow));
        gtk_window_set_transient_for(m_pWindow, nullptr);
    }
    m_nReturnCode = kSheetReturnCode;
    m_pPresentingWindow = nullptr;
}

void ProgressViewController::didCancel()
{
    // Only runs the action; the window stays up until dismiss() is called.
    if (m_CancelAction)
        m_CancelAction();
}
