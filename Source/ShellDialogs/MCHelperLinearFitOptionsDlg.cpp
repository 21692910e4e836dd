/*
 * Hosts the linear fit helper's option logic and binds the controls that act before OK. The outlet
 * names are this layout's own, apart from the curve fit's.
 */
#include "ShellDialogs/MCHelperLinearFitOptionsDlg.h"

#include "Dialogs/Framework/GDialogLogicHost.h"
#include "Dialogs/GHelperFitOptsDlgs.h"

#include <memory>
#include <string>
#include <vector>

namespace
{
// The controls that send an action; the others are read at OK.
const std::vector<std::string> kActionOutlets = {"mLinearfitAppearanceButton", "mLinearfitDecimalPlaces",
                                                 "mLinearfitSigFigs",          "mLinearfitDisplayedPrecision",
                                                 "mLinearfitShowObject",       "mLinearfitShowUncertainty",
                                                 "mLinearfitUseEntireRange"};
} // namespace

MCHelperLinearFitOptionsDlg::MCHelperLinearFitOptionsDlg(GtkBuilder* pBuilder)
    : MCDlg(pBuilder, "MCHelperLinearFitOptionsDlg")
{
}

// Ends the logic before the base part of the window goes.
MCHelperLinearFitOptionsDlg::~MCHelperLinearFitOptionsDlg()
{
    // The logic goes before the window's controls.
    SetHostedLogic(nullptr);
}

// Takes the same record type as the curve fit dialog; what differs is the logic class hosted
// below.
void MCHelperLinearFitOptionsDlg::setupDialog(SGUIHelperDataCurveFitDlgOptions* pRecord)
{
    SetHostedLogic(std::make_unique<GDialogLogicHost<GHelperDataLinearFitOptsDlg>>(this, pRecord));
    BindActionsToHostedLogic(kActionOutlets);
}
