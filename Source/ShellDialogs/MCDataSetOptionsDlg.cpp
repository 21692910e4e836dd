/*
 * Hosts the data set's options logic on the window, giving it the record to work on.
 */
#include "ShellDialogs/MCDataSetOptionsDlg.h"

#include "Dialogs/GDataSetOptionsDlg.h"

#include <memory>

MCDataSetOptionsDlg::MCDataSetOptionsDlg(GtkBuilder* pBuilder) : MCDlg(pBuilder, "MCDataSetOptionsDlg") {}

void MCDataSetOptionsDlg::setupDialog(SDataSetOptions* pRecord)
{
    SetHostedLogic(std::make_unique<GDataSetOptionsDlgHost>(this, pRecord));
}
