#include "ShellDialogs/MCHelperPhotoDistanceOptionsDlg.h"

#include "Dialogs/Framework/GDialogLogicHost.h"
#include "Dialogs/GHelperPrecisionOptsDlgs.h"

#include <memory>
#include <string>
#include <vector>

namespace
{
// The controls that send an action; the others are read at OK.
const std::vector<std::string> kActionOutlets = {"mPhotodistanceAppearanceButton",
                                                 "mPhotodistanceDecimalPlaces", "mPhotodistanceSigFigs"};
} // namespace

MCHelperPhotoDistanceOptionsDlg::MCHelperPhotoDistanceOptionsDlg(GtkBuilder* pBuilder)
    : MCDlg(pBuilder, "MCHelperPhotoDistanceOptionsDlg")
{
}

MCHelperPhotoDistanceOptionsDlg::~MCHelperPhotoDistanceOptionsDlg()
{
    // The logic goes before the window's controls.
    SetHostedLogic(nullptr);
}

void MCHelperPhotoDistanceOptionsDlg::setupDialog(SGUIHelperPhotoDistanceDlgOptions* pRecord)
{
    SetHostedLogic(std::make_unique<GDialogLogicHost<GHelperPhotoDistanceOptionsDlg>>(this, pRecord));
    BindActionsToHostedLogic(kActionOutlets);
}
