#include "ShellDialogs/MCAnimatedMeterOptionsDlg.h"

#include "Dialogs/Framework/GDialogLogicHost.h"
#include "Dialogs/GAnimatedMeterOptionsDlg.h"

#include <memory>
#include <string>
#include <vector>

namespace
{
// The controls that send an action; the others are read at OK.
const std::vector<std::string> kActionOutlets = {
    "mAnimatedmeterSymmetricSpace", "mAnimatedmeterAsymmetricSpace",
    "mAnimatedmeterHmin",           "mAnimatedmeterHmax",
    "mAnimatedmeterVmin",           "mAnimatedmeterVmax",
    "mAnimatedmeterFootprints",     "mAnimatedmeterFootprintinterval",
    "mAnimatedmeterTrace",          "mAnimatedmeterShowaxes",
    "mAnimatedmeterShowname",       "mAnimatedmeterShowcomponents",
    "mAnimatedmeterShowxyvalue",    "mAnimatedmeterColorCombo",
    "mAnimatedmeterColorPicker",    "mAnimatedmeterPointButton",
    "mAnimatedmeterArrow1",         "mAnimatedmeterArrow2",
    "mAnimatedmeterArrow3"};
} // namespace

MCAnimatedMeterOptionsDlg::MCAnimatedMeterOptionsDlg(GtkBuilder* pBuilder)
    : MCDlg(pBuilder, "MCAnimatedMeterOptionsDlg")
{
}

MCAnimatedMeterOptionsDlg::~MCAnimatedMeterOptionsDlg()
{
    // The logic goes before the window's controls.
    SetHostedLogic(nullptr);
}

void MCAnimatedMeterOptionsDlg::setupDialog(SGUIAnimatedMeterDlgOptions* pRecord)
{
    SetHostedLogic(std::make_unique<GDialogLogicHost<GAnimatedMeterOptionsDlg>>(this, pRecord));
    BindActionsToHostedLogic(kActionOutlets);
}

GControlPeer* MCAnimatedMeterOptionsDlg::ValueForKey(const std::string& sOutletName)
{
    return MCDlg::ValueForKey(
        sOutletName == "mAnimatedmeterPointButton" ? std::string("mAnimatedmeterSetpoint") : sOutletName);
}
