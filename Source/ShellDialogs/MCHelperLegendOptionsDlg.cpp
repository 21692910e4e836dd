#include "ShellDialogs/MCHelperLegendOptionsDlg.h"

#include "Dialogs/Framework/GDialogLogicHost.h"
#include "Dialogs/GHelperPrecisionOptsDlgs.h"

#include <memory>
#include <string>
#include <vector>

namespace
{
// The controls that send an action; the others are read at OK.
const std::vector<std::string> kActionOutlets = {"mLegendOptionsFont", "mLegendOptionsSize"};
} // namespace

MCHelperLegendOptionsDlg::MCHelperLegendOptionsDlg(GtkBuilder* pBuilder)
    : MCDlg(pBuilder, "MCHelperLegendOptionsDlg")
{
}

MCHelperLegendOptionsDlg::~MCHelperLegendOptionsDlg()
{
    // The logic goes before the window's controls.
    SetHostedLogic(nullptr);
}

void MCHelperLegendOptionsDlg::setupDialog(SGUIHelperLegendDlgOptions* pRecord)
{
    SetHostedLogic(std::make_unique<GDialogLogicHost<GHelperLegendOptionsDlg>>(this, pRecord));
    BindActionsToHostedLogic(kActionOutlets);
}
