/*
 * Turns a GTK entry's signals into an editing session and runs one callback as it begins, changes
 * and, if asked, ends. A change made while the entry has focus opens the session; Enter or loss of
 * focus closes it. The callback takes no arguments, so the state flags are set before it runs.
 */
#include "Shell/MCTextFieldTrigger.h"

#include <gtk/gtk.h>

namespace
{
void OnChanged(GtkEditable* pField, gpointer pSelf)
{
    auto* pTrigger = static_cast<MCTextFieldTrigger*>(pSelf);
    // Text set by the program also emits "changed"; without focus it does not count as editing.
    if (!gtk_widget_has_focus(GTK_WIDGET(pField)))
        return;
    if (!pTrigger->isEditing())
        pTrigger->controlTextDidBeginEditing();
    // The change that opens a session runs the callback twice: two changes and then Enter give 1 +
    // 2 calls, plus one if the end is reported.
    pTrigger->controlTextDidChange();
}

void OnEditingEnded(MCTextFieldTrigger* pTrigger)
{
    // After Enter has closed the session, the later loss of focus finds none open, so one session
    // does not end twice.
    if (pTrigger->isEditing())
        pTrigger->controlTextDidEndEditing();
}
} // namespace

MCTextFieldTrigger::MCTextFieldTrigger(GtkEntry* pField, std::function<void()> action)
    : m_pField(pField), m_Action(std::move(action))
{
    if (m_pField == nullptr)
        return;
    // The reference keeps the entry valid until the destructor has disconnected the handlers,
    // which hold this object's address.
    g_object_ref(m_pField);
    g_signal_connect(m_pField, "changed", G_CALLBACK(OnChanged), this);
    g_signal_connect_swapped(m_pField, "activate", G_CALLBACK(OnEditingEnded), this);
    g_signal_connect_swapped(m_pField, "focus-out-event",
                             G_CALLBACK(+[](MCTextFieldTrigger* pSelf, GdkEvent*) -> gboolean
                                        {
                                            OnEditingEnded(pSelf);
                                            // FALSE lets the entry's own focus handling run as
                                            // well.
                                            return FALSE;
                                        }),
                             this);
}

MCTextFieldTrigger::~MCTextFieldTrigger()
{
    if (m_pField == nullptr)
        return;
    g_signal_handlers_disconnect_by_data(m_pField, this);
    g_object_unref(m_pField);
}

void MCTextFieldTrigger::controlTextDidBeginEditing()
{
    m_bEditing = true;
    m_bTextFinishedEditing = false;
    SendAction();
}

void MCTextFieldTrigger::controlTextDidChange()
{
    m_bTextFinishedEditing = false;
    SendAction();
}

void MCTextFieldTrigger::controlTextDidEndEditing()
{
    // Cleared even when the end is not reported; otherwise the next change would not open a new
    // session.
    m_bEditing = false;
    if (!m_bReportOnTextDidFinishEditing)
        return;
    m_bTextFinishedEditing = true;
    SendAction();
}

void MCTextFieldTrigger::SendAction() const
{
    if (m_Action)
        m_Action();
}
