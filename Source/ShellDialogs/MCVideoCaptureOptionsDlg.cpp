#include "ShellDialogs/MCVideoCaptureOptionsDlg.h"

#include "Dialogs/Framework/GDialogLogicHost.h"
#include "Platform/Media/MCVideoCaptureController.h"
#include "Platform/UI/GGtkWindow.h"
#include "Video/GVideoCaptureOptionsDlg.h"

#include <gtk/gtk.h>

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

// The camera's settings change what the capture window's preview shows: its content is drawn again, with
// or without a logic behind it.
void RedrawCaptureWindow(GtkButton*, gpointer)
{
    const std::shared_ptr<MCVideoCaptureController> pController = MCVideoCaptureController::videoCaptureController();
    const std::shared_ptr<GGtkWindow> pWindow = pController ? pController->window() : nullptr;
    if (pWindow && pWindow->window() != nullptr)
        gtk_widget_queue_draw(GTK_WIDGET(pWindow->window()));
}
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
    // Connected after the logic's action, so the window is drawn with the settings the action left.
    if (GObject* pButton = gtk_builder_get_object(Builder(), "mVideocaptureOptsCameraSettings"))
        g_signal_connect(pButton, "clicked", G_CALLBACK(RedrawCaptureWindow), nullptr);
}
