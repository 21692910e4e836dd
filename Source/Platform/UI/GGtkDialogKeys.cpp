#include "Platform/UI/GGtkDialogKeys.h"

#include "Objects/GApplicationServices.h"
#include "Platform/UI/GGtkLongField.h"

#include <gtk/gtk.h>

namespace
{
// Marks the one-time handler that gives a window's first field the focus.
const char kFirstFieldKey[] = "tallyscope-first-field";

struct SDialogButtons
{
    GtkWidget* m_pClosing = nullptr;
    GtkWidget* m_pCancel = nullptr;
};

bool IsShownAndEnabled(GtkWidget* pWidget)
{
    return pWidget != nullptr && gtk_widget_is_visible(pWidget) && gtk_widget_is_sensitive(pWidget);
}

bool RowsAnswerReturn(GtkWidget* pList)
{
    const guint nSignal = g_signal_lookup("row-activated", G_OBJECT_TYPE(pList));
    return nSignal != 0 && g_signal_has_handler_pending(pList, nSignal, 0, FALSE);
}

// The list the focus is in (a tree or a list box, itself or one of its rows or cell editors); null for none.
GtkWidget* ListOf(GtkWidget* pFocus)
{
    for (GtkWidget* p = pFocus; p != nullptr; p = gtk_widget_get_parent(p))
        if (GTK_IS_TREE_VIEW(p) || GTK_IS_LIST_BOX(p))
            return p;
    return nullptr;
}

// A cell's editor takes Return and Escape, which end or cancel the edit.
bool IsEditingACell(GtkWidget* pFocus)
{
    GtkWidget* pList = ListOf(pFocus);
    return pList != nullptr && pList != pFocus && !GTK_IS_LIST_BOX_ROW(pFocus);
}

bool KeepsReturn(GtkWidget* pFocus)
{
    if (pFocus == nullptr || GGtkLongField::Is(pFocus))
        return false;
    if (GTK_IS_TEXT_VIEW(pFocus))
        return gtk_text_view_get_editable(GTK_TEXT_VIEW(pFocus)) != FALSE;
    // A one-line field ends its editing first, then presses the default itself (see Prepare).
    if (GTK_IS_ENTRY(pFocus) || IsEditingACell(pFocus))
        return true;
    GtkWidget* pList = ListOf(pFocus);
    return pList != nullptr && RowsAnswerReturn(pList);
}

// Every field of the window presses the default, and no other button takes over the default's look (and
// Return) while it has the focus: Space presses the focused button.
void Prepare(GtkWidget* pWidget, gpointer)
{
    if (GTK_IS_TREE_VIEW(pWidget))
        return;
    if (GTK_IS_ENTRY(pWidget))
        gtk_entry_set_activates_default(GTK_ENTRY(pWidget), TRUE);
    else if (GTK_IS_BUTTON(pWidget))
        gtk_widget_set_receives_default(pWidget, FALSE);
    if (GTK_IS_CONTAINER(pWidget))
        gtk_container_forall(GTK_CONTAINER(pWidget), &Prepare, nullptr);
}

// A control the user fills in or chooses from: a text, a pop-up, a list.
bool IsField(GtkWidget* pWidget)
{
    if (GTK_IS_EDITABLE(pWidget) || GTK_IS_TEXT_VIEW(pWidget) || GTK_IS_LIST_BOX_ROW(pWidget) ||
        GTK_IS_TREE_VIEW(pWidget))
        return true;
    // A pop-up takes the focus on its button.
    return gtk_widget_get_ancestor(pWidget, GTK_TYPE_COMBO_BOX) != nullptr;
}

// A window the logic gave no focus opens on its first field, in the order of Tab, rather than on whatever
// comes first (a button, a tab strip); without a field, on its first control as before. The order of Tab
// follows the controls' places, known once the window is first laid out.
void FocusFirstField(GtkWindow* pWindow)
{
    GtkWidget* pFocus = gtk_window_get_focus(pWindow);
    if (pFocus != nullptr && IsField(pFocus))
        return;
    gtk_window_set_focus(pWindow, nullptr);
    GtkWidget* pFirst = nullptr;
    for (int n = 0; n < 500 && gtk_widget_child_focus(GTK_WIDGET(pWindow), GTK_DIR_TAB_FORWARD); ++n)
    {
        GtkWidget* pNow = gtk_window_get_focus(pWindow);
        if (pNow == nullptr || pNow == pFirst)
            break;
        if (IsField(pNow))
            return;
        if (pFirst == nullptr)
            pFirst = pNow;
    }
    gtk_window_set_focus(pWindow, pFirst);
}

// A focus given before the window showed is missing from its containers' focus chain (a notebook forgets
// it), and the first Tab would start again at the window's first control: the focus is taken anew.
void OnMapped(GtkWidget* pWidget, gpointer)
{
    GtkWindow* pWindow = GTK_WINDOW(pWidget);
    GtkWidget* pFocus = gtk_window_get_focus(pWindow);
    if (pFocus == nullptr)
    {
        g_signal_connect(pWidget, "size-allocate",
                         G_CALLBACK(+[](GtkWidget* pLaidOut, GdkRectangle*, gpointer)
                                    {
                                        g_signal_handlers_disconnect_matched(
                                            pLaidOut, G_SIGNAL_MATCH_DATA, 0, 0, nullptr, nullptr,
                                            const_cast<char*>(kFirstFieldKey));
                                        FocusFirstField(GTK_WINDOW(pLaidOut));
                                    }),
                         const_cast<char*>(kFirstFieldKey));
        return;
    }
    // A field keeps its selection, which taking the focus would make the whole text.
    gint nStart = 0;
    gint nEnd = 0;
    if (GTK_IS_EDITABLE(pFocus))
        gtk_editable_get_selection_bounds(GTK_EDITABLE(pFocus), &nStart, &nEnd);
    gtk_window_set_focus(pWindow, nullptr);
    gtk_widget_grab_focus(pFocus);
    if (GTK_IS_EDITABLE(pFocus))
        gtk_editable_select_region(GTK_EDITABLE(pFocus), nStart, nEnd);
}

gboolean OnKeyPress(GtkWidget* pWidget, GdkEventKey* pEvent, gpointer pData)
{
    if ((pEvent->state & gtk_accelerator_get_default_mod_mask()) != 0)
        return FALSE;
    GtkWindow* pWindow = GTK_WINDOW(pWidget);
    const auto* pButtons = static_cast<const SDialogButtons*>(pData);
    switch (pEvent->keyval)
    {
    case GDK_KEY_Return:
    case GDK_KEY_KP_Enter:
    case GDK_KEY_ISO_Enter:
    {
        if (KeepsReturn(gtk_window_get_focus(pWindow)))
            return FALSE;
        GtkWidget* pDefault = gtk_window_get_default_widget(pWindow);
        if (pDefault == nullptr || !gtk_widget_is_visible(pDefault))
            return FALSE;
        // A disabled default presses nothing, not the focused button either.
        if (gtk_widget_is_sensitive(pDefault))
            gtk_widget_activate(pDefault);
        return TRUE;
    }
    case GDK_KEY_Escape:
    {
        // Escape stops an audio graph or a tone here as on the main window, whatever else it does.
        GApplicationServices::Get().StopAccessibilityThread();
        if (IsEditingACell(gtk_window_get_focus(pWindow)))
            return FALSE;
        GtkWidget* pCancel = pButtons->m_pCancel;
        const bool bHasCancel = pCancel != nullptr && gtk_widget_is_visible(pCancel);
        GtkWidget* pButton = bHasCancel ? pCancel : pButtons->m_pClosing;
        if (!IsShownAndEnabled(pButton) || !GTK_IS_BUTTON(pButton))
            return FALSE;
        gtk_button_clicked(GTK_BUTTON(pButton));
        return TRUE;
    }
    default:
        return FALSE;
    }
}
} // namespace

void GGtkDialogKeys::Install(GtkWindow* pWindow, GtkWidget* pDefault, GtkWidget* pCancel)
{
    if (pWindow == nullptr)
        return;
    if (pDefault != nullptr && gtk_window_get_default_widget(pWindow) == nullptr)
    {
        gtk_widget_set_can_default(pDefault, TRUE);
        gtk_window_set_default(pWindow, pDefault);
    }
    Prepare(GTK_WIDGET(pWindow), nullptr);
    auto* pButtons = new SDialogButtons{pDefault, pCancel};
    g_object_set_data_full(G_OBJECT(pWindow), "tallyscope-dialog-keys", pButtons,
                           [](gpointer p) { delete static_cast<SDialogButtons*>(p); });
    g_signal_connect(pWindow, "key-press-event", G_CALLBACK(OnKeyPress), pButtons);
    g_signal_connect_after(pWindow, "map", G_CALLBACK(OnMapped), nullptr);
}
