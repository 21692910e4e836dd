/*
 * Hosts the user-function logic over the caller's record without binding actions here, and drops
 * it in the destructor body, before base-class destruction begins.
 */
#include "ShellDialogs/MCCustomCurveFitDlg.h"

#include "Dialogs/GCustomCurveFitDlg.h"

#include <memory>

MCCustomCurveFitDlg::MCCustomCurveFitDlg(GtkBuilder* pBuilder) : MCDlg(pBuilder, "MCCustomCurveFitDlg")
{
}

MCCustomCurveFitDlg::~MCCustomCurveFitDlg()
{
    // The dialog goes before the window's controls.
    SetHostedLogic(nullptr);
}

void MCCustomCurveFitDlg::setupDialog(SCustomCurveFit* pRecord)
{
    SetHostedLogic(std::make_unique<GCustomCurveFitDlgHost>(this, pRecord));
}
