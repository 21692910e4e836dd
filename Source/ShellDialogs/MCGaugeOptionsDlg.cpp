#include "ShellDialogs/MCGaugeOptionsDlg.h"

#include "Dialogs/Framework/GDialogLogicHost.h"
#include "Dialogs/GGaugeOptionsDlg.h"

#include <memory>
#include <string>
#include <vector>

namespace
{
// The controls that send an action; the others are read at OK.
const std::vector<std::string> kActionOutlets = {"mGaugeOptionsColumnname", "mGaugeOptionsHidename",
                                                 "mGaugeOptionsAutoscale",  "mGaugeOptionsMin",
                                                 "mGaugeOptionsMax",        "mGaugeOptionsLogCheckbox"};
} // namespace

MCGaugeOptionsDlg::MCGaugeOptionsDlg(GtkBuilder* pBuilder) : MCDlg(pBuilder, "MCGaugeOptionsDlg")
{
}

MCGaugeOptionsDlg::~MCGaugeOptionsDlg()
{
    // The logic goes before the window's controls.
    SetHostedLogic(nullptr);
}

void MCGaugeOptionsDlg::setupDialog(SGUIGaugeDlgOptions* pRecord)
{
    SetHostedLogic(std::make_unique<GDialogLogicHost<GGaugeOptionsDlg>>(this, pRecord));
    BindActionsToHostedLogic(kActionOutlets);
}
