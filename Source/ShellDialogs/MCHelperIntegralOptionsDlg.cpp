#include "ShellDialogs/MCHelperIntegralOptionsDlg.h"

#include "Dialogs/Framework/GDialogLogicHost.h"
#include "Dialogs/GHelperPrecisionOptsDlgs.h"

#include <memory>
#include <string>
#include <vector>

namespace
{
// The controls that send an action; the others are read at OK.
const std::vector<std::string> kActionOutlets = {"mIntegralAppearanceButton", "mIntegralSigFigs",
                                                 "mIntegralShowObject", "mIntegralDecimalPlaces",
                                                 "mIntegralUseEntireRange"};
} // namespace

MCHelperIntegralOptionsDlg::MCHelperIntegralOptionsDlg(GtkBuilder* pBuilder)
    : MCDlg(pBuilder, "MCHelperIntegralOptionsDlg")
{
}

MCHelperIntegralOptionsDlg::~MCHelperIntegralOptionsDlg()
{
    // The logic goes before the window's controls.
    SetHostedLogic(nullptr);
}

void MCHelperIntegralOptionsDlg::setupDialog(SGUIHelperDataIntegralDlgOptions* pRecord)
{
    SetHostedLogic(std::make_unique<GDialogLogicHost<GHelperIntegralOptionsDlg>>(this, pRecord));
    BindActionsToHostedLogic(kActionOutlets);
}
