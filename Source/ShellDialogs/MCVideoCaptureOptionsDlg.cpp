#include "ShellDialogs/MCVideoCaptureOptionsDlg.h"

#include "Dialogs/GDialogLogicHost.h"
#include "Video/GVideoCaptureOptionsDlg.h"

#include <memory>
#include <string>
#include <vector>

namespace
{
// The controls that send an action; the movie name is read at OK.
const std::vector<std::string> kActionOutlets = {
    "mVideocaptureOptsCaptureDuration",          "mVideocaptureOptsDurationUnits",
    "mVideocaptureOptsTimeLapseMode",            "mVideocaptureOptsCaptureInterval",
    "mVideocaptureOptsCaptureIntervalUnits",     "mVideocaptureOptsStartcollectionOncapture",
    "mVideocaptureOptsStartcollectionStandAlone", "mVideocaptureOptsPhototypePiconly",
    "mVideocaptureOptsPhototypeStandardanalysis", "mVideocaptureOptsPhototypeGelanalysis",
    "mVideocaptureOptsCameraSettings"};
} // namespace

MCVideoCaptureOptionsDlg::MCVideoCaptureOptionsDlg(GtkBuilder* pBuilder) : MCDlg(pBuilder, "MCVideoCaptureOptionsDlg")
{
}

MCVideoCaptureOptionsDlg::~MCVideoCaptureOptionsDlg()
{
    // The logic goes before the window's controls.
    SetHostedLogic(nullptr);
}

void MCVideoCaptureOptionsDlg::setupDialog(SVideoCaptureDlgOptions* pRecord)
{
    SetHostedLogic(std::make_unique<GDialogLogicHost<GVideoCaptureOptionsDlg>>(this, pRecord));
    BindActionsToHostedLogic(kActionOutlets);
}
