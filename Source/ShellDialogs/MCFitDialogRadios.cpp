/*
 * Binds the named toggle buttons so that an action reaches the dialog's hosted logic only if its
 * button is active at that moment.
 */
#include "ShellDialogs/MCFitDialogRadios.h"

#include "Dialogs/Framework/GControlPeer.h"
#include "Dialogs/Framework/GModalDialogLogic.h"
#include "Platform/Views/GGtkControl.h"
#include "ShellDialogs/MCDlg.h"

#include <gtk/gtk.h>

namespace MCFitDialogRadios
{
void BindWhenChosen(MCDlg& dialog, const std::vector<std::string>& vOutlets)
{
    for (const std::string& sOutlet : vOutlets)
    {
        GControlPeer* pControl = dialog.ValueForKey(sOutlet);
        if (pControl == nullptr)
            continue;
        GtkWidget* pWidget = static_cast<GGtkControl*>(pControl)->Widget();
        // Missing outlets and other kinds of control are skipped.
        if (!GTK_IS_TOGGLE_BUTTON(pWidget))
            continue;
        // The logic is looked up at each click, so it may be set or replaced after binding.
        pControl->ConnectAction(
            [&dialog, sOutlet, pWidget]
            {
                if (GModalDialogLogic* pLogic = dialog.hostedLogic();
                    pLogic != nullptr && gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(pWidget)))
                    pLogic->OnControlAction(sOutlet);
            });
    }
}
} // namespace MCFitDialogRadios
