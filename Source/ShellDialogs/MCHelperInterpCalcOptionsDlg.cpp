#include "ShellDialogs/MCHelperInterpCalcOptionsDlg.h"

#include "Dialogs/Framework/GDialogLogicHost.h"
#include "Dialogs/GHelperInterpCalcOptionsDlg.h"

#include <memory>
#include <string>
#include <vector>

namespace
{
// The controls that send an action; the others are read at OK.
const std::vector<std::string> kActionOutlets = {"mInterpcalcAppearanceButton", "mInterpcalcCurveFit",
                                                 "mInterpcalcValueY", "mInterpcalcValueX"};
} // namespace

MCHelperInterpCalcOptionsDlg::MCHelperInterpCalcOptionsDlg(GtkBuilder* pBuilder)
    : MCDlg(pBuilder, "MCHelperInterpCalcOptionsDlg")
{
}

MCHelperInterpCalcOptionsDlg::~MCHelperInterpCalcOptionsDlg()
{
    // The logic goes before the window's controls.
    SetHostedLogic(nullptr);
}

void MCHelperInterpCalcOptionsDlg::setupDialog(SGUIHelperDataInterpCalcDlgOptions* pRecord)
{
    SetHostedLogic(std::make_unique<GDialogLogicHost<GHelperInterpCalcOptionsDlg>>(this, pRecord));
    BindActionsToHostedLogic(kActionOutlets);
}
