#include "ShellDialogs/MCAboutDlg.h"

#include "Dialogs/Framework/GDialogLogicHost.h"
#include "Dialogs/GAboutDlg.h"

#include <gtk/gtk.h>

#include <memory>

MCAboutDlg::MCAboutDlg(GtkBuilder* pBuilder) : MCDlg(pBuilder, "MCAboutDlg")
{
}

void MCAboutDlg::setupDialog()
{
    SetHostedLogic(std::make_unique<GDialogLogicHost<GAboutDlg>>(this));
    BindActionsToHostedLogic({GAboutDlg::kWebSiteOutlet});
    // A line the logic left empty (no tag line, no library, the folder this window has no place for)
    // takes no room.
    GSList* pObjects = gtk_builder_get_objects(Builder());
    for (GSList* p = pObjects; p != nullptr; p = p->next)
        if (GTK_IS_LABEL(p->data) && gtk_label_get_text(GTK_LABEL(p->data))[0] == '\0')
            gtk_widget_hide(GTK_WIDGET(p->data));
    g_slist_free(pObjects);
}
