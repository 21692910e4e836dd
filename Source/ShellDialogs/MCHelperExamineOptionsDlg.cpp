/*
 * Hosts the examine helper's logic around the caller's record, with no action list because its
 * controls are read at OK.
 */
#include "ShellDialogs/MCHelperExamineOptionsDlg.h"

#include "Dialogs/Framework/GDialogLogicHost.h"
#include "Dialogs/GHelperPrecisionOptsDlgs.h"

#include <memory>
#include <string>
#include <vector>

MCHelperExamineOptionsDlg::MCHelperExamineOptionsDlg(GtkBuilder* pBuilder)
    : MCDlg(pBuilder, "MCHelperExamineOptionsDlg")
{
}

// Drops the logic before the base destructor starts.
MCHelperExamineOptionsDlg::~MCHelperExamineOptionsDlg()
{
    // The logic goes before the window's controls.
    SetHostedLogic(nullptr);
}

void MCHelperExamineOptionsDlg::setupDialog(SGUIHelperExamineDlgOptions* pRecord)
{
    SetHostedLogic(std::make_unique<GDialogLogicHost<GHelperExamineOptionsDlg>>(this, pRecord));
}
