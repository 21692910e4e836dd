/*
 * Builds the in-memory controls and, if asked, an unmapped GTK window, then wires a dialog to them
 * in initializeWithOptions; the overrides log their names in call order.
 */
#include "Support/Simulated/GRecordingVideoCaptureController.h"

#include "Platform/UI/GGtkWindow.h"

#include <gtk/gtk.h>

GRecordingVideoCaptureController::GRecordingVideoCaptureController(bool bWithWindow)
{
    for (const char* pOutlet :
         {"mCaptureButton", "mTakePhotoButton", "mOptionsButton", "mSetupCameraButton", "mHelpButton"})
        m_Controls.Add(pOutlet, EControlKind::kPushButton);
    for (const char* pOutlet : {"mCloseWindowCheck", "mAutoArrangeCheck"})
        m_Controls.Add(pOutlet, EControlKind::kCheckBox);
    m_Controls.Add("mPhotoAnalysisBox", EControlKind::kBox);
    m_Controls.Add("mCaptureText", EControlKind::kLabel);
    if (bWithWindow)
    {
        GtkWidget* pWindow = gtk_window_new(GTK_WINDOW_TOPLEVEL);
        gtk_window_set_default_size(GTK_WINDOW(pWindow), 320, 240);
        m_pWindow = std::make_shared<GGtkWindow>(GTK_WINDOW(pWindow));
    }
}

GRecordingVideoCaptureController::~GRecordingVideoCaptureController()
{
    // window() hands out shared pointers, so a caller may still hold the window; closing it here
    // does not wait for the last holder.
    if (m_pWindow)
        m_pWindow->Close();
}

void GRecordingVideoCaptureController::initializeWithOptions(SVideoCaptureDlgOptions* pOptions)
{
    m_vCalls.push_back("initializeWithOptions");
    m_pOptions = pOptions;
    // Until this runs gVideoCaptureDlg() returns null. A second call replaces the dialog but keeps
    // the same control store.
    m_pDlg = std::make_unique<GVideoCaptureDlg>();
    m_pDlg->Initialize(&m_Controls, pOptions);
}

void GRecordingVideoCaptureController::onSetUpCamera()
{
    m_vCalls.push_back("onSetUpCamera");
}
