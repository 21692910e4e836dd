/*
 * Turns GTK's "grab-focus" signal on an entry into a notification on the default centre. Focus
 * requested through this object takes the same path, because the signal handler does the
 * announcing. The entry is held without a reference, so it has to outlive this object.
 */
#include "Platform/UI/MCNotifyFirstResponderTextField.h"

#include "Platform/System/GNotificationCenter.h"

#include <gtk/gtk.h>

namespace
{
// After the toolkit's own handling, so the window's focus is already the field when it took it.
void OnGrabFocus(GtkWidget* pWidget, gpointer pData)
{
    if (gtk_widget_is_focus(pWidget))
        static_cast<MCNotifyFirstResponderTextField*>(pData)->didBecomeFirstResponder();
}
} // namespace

MCNotifyFirstResponderTextField::MCNotifyFirstResponderTextField(GtkEntry* pField) : m_pField(pField)
{
    if (m_pField != nullptr)
        g_signal_connect_after(m_pField, "grab-focus", G_CALLBACK(OnGrabFocus), this);
}

MCNotifyFirstResponderTextField::~MCNotifyFirstResponderTextField()
{
    // The handler carries this object as its data and must not run after it is gone.
    if (m_pField != nullptr)
        g_signal_handlers_disconnect_by_data(m_pField, this);
}

bool MCNotifyFirstResponderTextField::becomeFirstResponder()
{
    if (m_pField == nullptr || !gtk_widget_get_can_focus(GTK_WIDGET(m_pField)))
        return false;
    gtk_widget_grab_focus(GTK_WIDGET(m_pField));
    // gtk_widget_grab_focus returns nothing, so the outcome is read back. The handler has already
    // run by then.
    return gtk_widget_is_focus(GTK_WIDGET(m_pField));
}

void MCNotifyFirstResponderTextField::didBecomeFirstResponder()
{
    // For a field outside a window this gives its topmost ancestor or the field itself, hence the
    // window test.
    GtkWidget* pTop = gtk_widget_get_toplevel(GTK_WIDGET(m_pField));
    GtkWidget* pFirstResponder = GTK_IS_WINDOW(pTop) ? gtk_window_get_focus(GTK_WINDOW(pTop)) : nullptr;
    if (pFirstResponder == nullptr ||
        !(GTK_IS_EDITABLE(pFirstResponder) || GTK_IS_TEXT_VIEW(pFirstResponder)))
        return;
    GNotificationCenter::defaultCenter().postNotification(
        kQBXTextFieldDidBecomeFirstResponderNotification, this,
        {{kFieldEditorKey, static_cast<const void*>(GTK_EDITABLE(m_pField))}});
}
