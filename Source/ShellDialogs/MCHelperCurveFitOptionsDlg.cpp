/*
 * Hosts the curve fit helper's option logic and binds the controls that act before OK. The generic
 * GDialogLogicHost wraps the logic class, so no host is written here.
 */
#include "ShellDialogs/MCHelperCurveFitOptionsDlg.h"

#include "Dialogs/Framework/GDialogLogicHost.h"
#include "Dialogs/GHelperFitOptsDlgs.h"

#include <memory>
#include <string>
#include <vector>

namespace
{
// The controls that send an action; the others are read at OK.
const std::vector<std::string> kActionOutlets = {"mCurvefitAppearanceButton", "mCurvefitDecimalPlaces",
                                                 "mCurvefitSigFigs",          "mCurvefitDisplayedPrecision",
                                                 "mCurvefitShowObject",       "mCurvefitUncertainty",
                                                 "mCurvefitUseEntireRange"};
} // namespace

MCHelperCurveFitOptionsDlg::MCHelperCurveFitOptionsDlg(GtkBuilder* pBuilder)
    : MCDlg(pBuilder, "MCHelperCurveFitOptionsDlg")
{
}

// Ends the logic while the window it points to is still complete.
MCHelperCurveFitOptionsDlg::~MCHelperCurveFitOptionsDlg()
{
    // The logic goes before the window's controls.
    SetHostedLogic(nullptr);
}

void MCHelperCurveFitOptionsDlg::setupDialog(SGUIHelperDataCurveFitDlgOptions* pRecord)
{
    // Hosted before binding, so the first action already has a receiver. The record stays the
    // caller's.
    SetHostedLogic(std::make_unique<GDialogLogicHost<GHelperDataCurveFitOptsDlg>>(this, pRecord));
    BindActionsToHostedLogic(kActionOutlets);
}
