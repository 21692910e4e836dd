#include "ShellDialogs/MCThermometerOptionsDlg.h"

#include "Dialogs/Framework/GDialogLogicHost.h"
#include "Dialogs/GThermometerOptionsDlg.h"

#include <memory>
#include <string>
#include <vector>

namespace
{
// The controls that send an action; the others are read at OK.
const std::vector<std::string> kActionOutlets = {
    "mThermometerOptionsColumnname",     "mThermometerOptionsHidename",    "mThermometerOptionsLogCheckbox",
    "mThermometerOptionsSecondaxisnone", "mThermometerOptionsSecondaxisf", "mThermometerOptionsSecondaxisc"};
} // namespace

MCThermometerOptionsDlg::MCThermometerOptionsDlg(GtkBuilder* pBuilder)
    : MCDlg(pBuilder, "MCThermometerOptionsDlg")
{
}

MCThermometerOptionsDlg::~MCThermometerOptionsDlg()
{
    // The logic goes before the window's controls.
    SetHostedLogic(nullptr);
}

void MCThermometerOptionsDlg::setupDialog(SGUIThermometerDlgOptions* pRecord)
{
    SetHostedLogic(std::make_unique<GDialogLogicHost<GThermometerOptionsDlg>>(this, pRecord));
    BindActionsToHostedLogic(kActionOutlets);
}
