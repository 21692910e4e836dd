/*
 * Drives a modal GTK dialog by outlet names: it plays queued steps once the modal run starts and
 * reads the state of controls for the tests. Steps and readers look up the current modal window
 * afresh on each use, so the readers give real answers only while one is visible, as inside a call
 * step. Outlets that are not found are noted and the remaining steps still run.
 */
#include "Dialogs/DeviceWindowSteps.h"

#include "Support/GtkTest.h"
#include "Support/ModalDriver.h"

#include <gtk/gtk.h>

#include <chrono>

namespace DeviceWindowSteps
{
namespace
{
// With several visible modal windows the last in GTK's list wins; with none the result is null.
// Only the list is freed, as the windows belong to GTK.
GtkWidget* ModalWindow()
{
    GtkWidget* pFound = nullptr;
    GList* pWindows = gtk_window_list_toplevels();
    for (GList* p = pWindows; p != nullptr; p = p->next)
        if (gtk_widget_get_visible(GTK_WIDGET(p->data)) && gtk_window_get_modal(GTK_WINDOW(p->data)))
            pFound = GTK_WIDGET(p->data);
    g_list_free(pWindows);
    return pFound;
}

// The pop-up's model keeps its titles in its first text column.
int TextColumn(GtkTreeModel* pModel)
{
    // With columns of int, string and string this gives 1.
    for (int n = 0; n < gtk_tree_model_get_n_columns(pModel); ++n)
        if (gtk_tree_model_get_column_type(pModel, n) == G_TYPE_STRING)
            return n;
    return 0;
}

GtkWidget* Find(const std::string& sOutlet)
{
    GtkWidget* pWindow = ModalWindow();
    return pWindow != nullptr ? ModalDriver::FindOutlet(pWindow, sOutlet) : nullptr;
}
} // namespace

bool OpenDisplay()
{
    return GtkTest::OpenDisplay();
}

void WhenNextModalWindowShows(std::vector<SStep> vSteps, SSeen* pSeen)
{
    GtkTest::WhenModalRunStarts(
        [vSteps = std::move(vSteps), pSeen]
        {
            // Noted before the steps, since one of them may close the window.
            pSeen->m_bWindowShown = ModalWindow() != nullptr;
            for (const SStep& step : vSteps)
            {
                // A call has no outlet, so it is handled before the lookup; its case in the switch
                // below is never reached.
                if (step.m_eKind == SStep::EKind::kCall)
                {
                    step.m_Call();
                    continue;
                }
                // Looked up for each step, because an earlier one may have changed or closed the
                // window.
                GtkWidget* pControl = Find(step.m_sOutlet);
                if (pControl == nullptr)
                {
                    pSeen->m_vMissing.push_back(step.m_sOutlet);
                    continue;
                }
                switch (step.m_eKind)
                {
                // A control of the wrong kind is passed over without an entry in m_vMissing, and
                // the same holds for the kinds below.
                case SStep::EKind::kClick:
                    if (GTK_IS_BUTTON(pControl))
                        gtk_button_clicked(GTK_BUTTON(pControl));
                    break;
                case SStep::EKind::kType:
                    if (GTK_IS_ENTRY(pControl))
                        gtk_entry_set_text(GTK_ENTRY(pControl), step.m_sText.c_str());
                    break;
                case SStep::EKind::kSelect:
                    // Items count from 0, and -1 clears the choice.
                    if (GTK_IS_COMBO_BOX(pControl))
                        gtk_combo_box_set_active(GTK_COMBO_BOX(pControl), step.m_nNumber);
                    break;
                case SStep::EKind::kCall:
                    break;
                }
            }
            // A window the steps left up is closed, so that a failing test does not hang.
            if (GtkWidget* pWindow = ModalWindow())
                if (GtkWidget* pCancel = ModalDriver::FindOutlet(pWindow, "mCancelButton"))
                    gtk_button_clicked(GTK_BUTTON(pCancel));
        });
}

// "(none)" means no window or no such control, which keeps it apart from a control whose text is
// empty.
std::string TextOf(const std::string& sOutlet)
{
    GtkWidget* pControl = Find(sOutlet);
    const char* pText = nullptr;
    if (pControl == nullptr)
        return "(none)";
    if (GTK_IS_LABEL(pControl))
        pText = gtk_label_get_text(GTK_LABEL(pControl));
    else if (GTK_IS_ENTRY(pControl))
        pText = gtk_entry_get_text(GTK_ENTRY(pControl));
    else if (GTK_IS_BUTTON(pControl))
        pText = gtk_button_get_label(GTK_BUTTON(pControl));
    else if (GTK_IS_COMBO_BOX(pControl))
    {
        GtkTreeIter iter;
        GtkComboBox* pCombo = GTK_COMBO_BOX(pControl);
        // Stays null when nothing is chosen. Otherwise GTK hands over a copy, which is freed once
        // the string has been taken from it.
        gchar* pItem = nullptr;
        if (gtk_combo_box_get_active_iter(pCombo, &iter))
            gtk_tree_model_get(gtk_combo_box_get_model(pCombo), &iter, TextColumn(gtk_combo_box_get_model(pCombo)),
                               &pItem, -1);
        std::string sItem = pItem != nullptr ? pItem : "";
        g_free(pItem);
        return sItem;
    }
    // A button without a label gives null, which must not reach the string's constructor.
    return pText != nullptr ? pText : "";
}

// Reads the control's own flag: one inside a disabled container still counts as enabled.
bool Enabled(const std::string& sOutlet)
{
    GtkWidget* pControl = Find(sOutlet);
    return pControl != nullptr && gtk_widget_get_sensitive(pControl);
}

// Check boxes and radio buttons are toggle buttons too; any other control counts as off.
bool On(const std::string& sOutlet)
{
    GtkWidget* pControl = Find(sOutlet);
    return pControl != nullptr && GTK_IS_TOGGLE_BUTTON(pControl) &&
           gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(pControl));
}

// Reads only the control's own flag, so one inside a hidden container still counts as shown.
bool Shown(const std::string& sOutlet)
{
    GtkWidget* pControl = Find(sOutlet);
    return pControl != nullptr && gtk_widget_get_visible(pControl);
}

// A missing control and an empty pop-up both give 0. The null parent makes GTK count the top-level
// rows.
int Items(const std::string& sOutlet)
{
    GtkWidget* pControl = Find(sOutlet);
    if (pControl == nullptr || !GTK_IS_COMBO_BOX(pControl))
        return 0;
    GtkTreeModel* pModel = gtk_combo_box_get_model(GTK_COMBO_BOX(pControl));
    return pModel != nullptr ? gtk_tree_model_iter_n_children(pModel, nullptr) : 0;
}

bool RunLoopUntil(const std::function<bool()>& condition, int nSeconds)
{
    return GtkTest::RunLoopUntil(condition, std::chrono::seconds(nSeconds));
}
} // namespace DeviceWindowSteps
