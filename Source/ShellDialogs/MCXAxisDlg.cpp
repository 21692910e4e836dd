#include "ShellDialogs/MCXAxisDlg.h"

#include "Dialogs/GXOptionsDlg.h"
#include "Graphs/SGUIGraphCartesianMultiDlgOptions.h"

#include <gtk/gtk.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// The controls that send an action; the others are read at OK.
const std::vector<std::string> kActionOutlets = {
    "mXaxisAutoscale", "mXaxisLogCheck",          "mXaxisMin",
    "mXaxisMax",       "mXaxisRotatedAngleCombo", "mXaxisShowAllCheck"};
} // namespace

MCXAxisDlg::MCXAxisDlg(GtkBuilder* pBuilder) : MCDlg(pBuilder, "MCXAxisDlg")
{
}

MCXAxisDlg::~MCXAxisDlg()
{
    // The logic goes before the window's controls.
    SetHostedLogic(nullptr);
}

void MCXAxisDlg::setupDialog(SGUIGraphCartesianMultiDlgOptions* pRecord)
{
    SetHostedLogic(std::make_unique<GXOptionsDlgHost>(this, &pRecord->m_xAxis));
    BindActionsToHostedLogic(kActionOutlets);
    // A click on a mixed show-all box leaves it as the click made it: GTK keeps a box mixed until told.
    if (GObject* pShowAll = gtk_builder_get_object(Builder(), "mXaxisShowAllCheck");
        pShowAll != nullptr && GTK_IS_TOGGLE_BUTTON(pShowAll))
        g_signal_connect(pShowAll, "clicked", G_CALLBACK(+[](GtkToggleButton* pBox, gpointer) {
                             gtk_toggle_button_set_inconsistent(pBox, FALSE);
                         }),
                         nullptr);
}
