/*
 * Turns an alert request into a modal GTK message dialog and blocks until it has an answer. Each
 * button's response id is its index in the request, so the response handler can store the id
 * directly as the result; GTK's own ids, such as the one for closing, are negative and are
 * translated first. The handler and the modal loop share one state object on the caller's stack:
 * the handler fills it and the loop watches its flag. The dialog is filled, connected and placed
 * before it is shown.
 */
#include "Platform/UI/GGtkAlert.h"

#include "Base/QBXResourceStrings.h"
#include "Platform/Base/GAlertResponder.h"
#include "Platform/RunLoop/GRunLoop.h"
#include "Platform/UI/GGtkDisplay.h"
#include "Platform/UI/QBXStringConversion.h"

#include <gtk/gtk.h>

#include <algorithm>

namespace
{
// Lives on the stack of Run, which outlasts the dialog; OnResponse reaches it through its data
// pointer.
struct SAlertState
{
    // Index of the button that closing stands for; -1 means closing gives no answer.
    int m_nClosingButton = -1;
    int m_nAnswer = 0;
    bool m_bAnswered = false;
};

// A style outside the listed ones is shown as a warning.
GtkMessageType MessageType(EAlertStyle eStyle)
{
    switch (eStyle)
    {
    case EAlertStyle::kInformational:
        return GTK_MESSAGE_INFO;
    case EAlertStyle::kCritical:
        return GTK_MESSAGE_ERROR;
    case EAlertStyle::kWarning:
    default:
        return GTK_MESSAGE_WARNING;
    }
}

// Records the first usable answer. With the buttons Save and Cancel the closing button is 1, so
// clicking Save stores 0 and closing the window, a negative response, stores 1. A negative
// response without a closing button is dropped and the alert stays up.
void OnResponse(GtkDialog*, gint nResponse, gpointer pData)
{
    auto* pState = static_cast<SAlertState*>(pData);
    // A second response that arrives before the loop has ended must not replace the first.
    if (pState->m_bAnswered)
        return;
    if (nResponse >= 0)
        pState->m_nAnswer = nResponse;
    else if (pState->m_nClosingButton >= 0)
        pState->m_nAnswer = pState->m_nClosingButton;
    else
        return;
    pState->m_bAnswered = true;
}

// A long text (an equation quoted in a message, say) is shown by its beginning and its end.
constexpr std::size_t kShownHead = 240;
constexpr std::size_t kShownTail = 120;

// The limit is 240 + 120 + 1 = 361 characters, the length of a shortened text itself, so
// shortening never makes a text longer: 361 characters stay whole, 362 become 361.
cppstring Shortened(const cppstring& sText)
{
    if (sText.size() <= kShownHead + kShownTail + 1)
        return sText;
    return sText.substr(0, kShownHead) + L"\u2026" + sText.substr(sText.size() - kShownTail);
}

// The texts wrap within their width, between any two characters where a word is longer than a line.
void WrapTexts(GtkWidget* pDialog)
{
    GtkWidget* pArea = gtk_message_dialog_get_message_area(GTK_MESSAGE_DIALOG(pDialog));
    GList* pChildren = gtk_container_get_children(GTK_CONTAINER(pArea));
    for (GList* p = pChildren; p != nullptr; p = p->next)
        if (GTK_IS_LABEL(p->data))
        {
            gtk_label_set_line_wrap(GTK_LABEL(p->data), TRUE);
            gtk_label_set_line_wrap_mode(GTK_LABEL(p->data), PANGO_WRAP_WORD_CHAR);
        }
    // The list belongs to the caller, the labels in it to the dialog, so only the list is freed.
    g_list_free(pChildren);
}

// Centred over its parent (or the screen), and within the work area of the parent's monitor.
void PlaceWithinTheWorkArea(GtkWidget* pDialog, GtkWindow* pParent)
{
    GdkDisplay* pDisplay = gtk_widget_get_display(pDialog);
    // A parent that is not realized has no GDK window and counts as no parent here.
    GdkWindow* pParentWindow = pParent != nullptr ? gtk_widget_get_window(GTK_WIDGET(pParent)) : nullptr;
    GdkMonitor* pMonitor = pParentWindow != nullptr
                               ? gdk_display_get_monitor_at_window(pDisplay, pParentWindow)
                               : gdk_display_get_primary_monitor(pDisplay);
    // A display may have no primary monitor; the first one then serves, and without any monitor
    // the placing is left to GTK.
    if (pMonitor == nullptr)
        pMonitor = gdk_display_get_monitor(pDisplay, 0);
    if (pMonitor == nullptr)
        return;
    GdkRectangle area;
    gdk_monitor_get_workarea(pMonitor, &area);
    GtkRequisition size;
    gtk_widget_get_preferred_size(pDialog, nullptr, &size);
    GdkRectangle over = area;
    if (pParentWindow != nullptr)
        gdk_window_get_frame_extents(pParentWindow, &over);
    // Capping the size also keeps the upper bounds below from falling under the lower ones, which
    // std::clamp requires. For a work area 1920 wide from 0, a dialog 400 wide and a parent at
    // 1700 that is 300 wide, centring gives 1650 and the clamp 1520.
    const int nWidth = std::min(size.width, area.width);
    const int nHeight = std::min(size.height, area.height);
    const int x = std::clamp(over.x + (over.width - nWidth) / 2, area.x, area.x + area.width - nWidth);
    const int y = std::clamp(over.y + (over.height - nHeight) / 2, area.y, area.y + area.height - nHeight);
    gtk_window_set_position(GTK_WINDOW(pDialog), GTK_WIN_POS_NONE);
    gtk_window_move(GTK_WINDOW(pDialog), x, y);
}

// Returns 0 for a single button and also for an empty list, so an alert without buttons can still
// be closed.
int ClosingButton(const SAlertRequest& request)
{
    if (request.m_vButtons.size() <= 1)
        return 0;
    // Cancel is recognised by its localised title, so a button matches only if its text equals
    // this resource exactly.
    const cppstring sCancel = QBXResourceStrings::StringValueForKey(L"IDSX_CANCEL");
    for (std::size_t i = 0; i < request.m_vButtons.size(); ++i)
    {
        if (request.m_vButtons[i] == sCancel)
            return static_cast<int>(i);
    }
    return -1;
}
} // namespace

int GGtkAlert::Run(const SAlertRequest& request)
{
    GtkWindow* pParent = GGtkDisplay::ModalWindow();
    // The texts go in as arguments of "%s", so a percent sign in a message is not read as a
    // format.
    GtkWidget* pDialog = gtk_message_dialog_new(
        pParent, GTK_DIALOG_MODAL, MessageType(request.m_eStyle), GTK_BUTTONS_NONE, "%s",
        QBXStringConversion::utf8StringWithCppString(Shortened(request.m_sMessage)).c_str());
    if (!request.m_sInformation.empty())
        gtk_message_dialog_format_secondary_text(
            GTK_MESSAGE_DIALOG(pDialog), "%s",
            QBXStringConversion::utf8StringWithCppString(Shortened(request.m_sInformation)).c_str());
    if (!request.m_sTitle.empty())
        gtk_window_set_title(
            GTK_WINDOW(pDialog),
            QBXStringConversion::utf8StringWithCppString(Shortened(request.m_sTitle)).c_str());
    WrapTexts(pDialog);

    // Added last to first, so the first, the default, ends at the right. Plain labels: a title is shown
    // as given, underscores included.
    for (std::size_t i = request.m_vButtons.size(); i-- > 0;)
    {
        GtkWidget* pButton = gtk_button_new_with_label(
            QBXStringConversion::utf8StringWithCppString(request.m_vButtons[i]).c_str());
        gtk_widget_set_can_default(pButton, TRUE);
        gtk_dialog_add_action_widget(GTK_DIALOG(pDialog), pButton, static_cast<gint>(i));
        gtk_widget_show(pButton);
    }
    SAlertState state;
    state.m_nClosingButton = ClosingButton(request);
    // Without buttons there is no widget for response 0 that could take the focus.
    if (!request.m_vButtons.empty())
    {
        gtk_dialog_set_default_response(GTK_DIALOG(pDialog), 0);
        gtk_widget_grab_focus(gtk_dialog_get_widget_for_response(GTK_DIALOG(pDialog), 0));
    }
    // Takes away the close button where closing would be ignored; OnResponse still has to drop an
    // Escape.
    if (state.m_nClosingButton < 0)
        gtk_window_set_deletable(GTK_WINDOW(pDialog), FALSE);

    g_signal_connect(pDialog, "response", G_CALLBACK(OnResponse), &state);
    // Closing answers through the response; the window itself stays until it is destroyed below.
    g_signal_connect(pDialog, "delete-event", G_CALLBACK(gtk_true), nullptr);
    PlaceWithinTheWorkArea(pDialog, pParent);
    gtk_widget_show(pDialog);
    GRunLoop::Main().RunModalUntil([&state] { return state.m_bAnswered; });
    gtk_widget_destroy(pDialog);
    return state.m_nAnswer;
}
