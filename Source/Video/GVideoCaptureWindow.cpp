/*
 * Routes two messages to the capture logic and passes all others on to GUtilityWindow. The logic
 * is fetched through OSGetVideoCaptureDlg at each use and may be absent; the two queries then
 * answer false, and the two messages still return 0.
 */
#include "Video/GVideoCaptureWindow.h"

GVideoCaptureWindow::GVideoCaptureWindow(GStdObject* pParent)
    : GUtilityWindow(kStdObjectTypeVideoCaptureWindow, pParent)
{
    OSInitialize();
}

GVideoCaptureWindow::~GVideoCaptureWindow()
{
    // Given up without closing, so that the utility window's destruction leaves it to the controller.
    m_pWindowController.reset();
}

int64_t GVideoCaptureWindow::Message(GMsg::EMessage eMessage, void* pData)
{
    if (eMessage == GMsg::kVideoCaptureStartStamp)
    {
        if (pData != nullptr)
        {
            // Kept even when there is no capture logic to take it. pData is read as a uint32_t, so
            // the sender must point at one.
            m_nCollectionStartStamp = *static_cast<const uint32_t*>(pData);
            if (GVideoCaptureDlg* pDlg = OSGetVideoCaptureDlg())
                pDlg->SetCollectionTimeStamp(m_nCollectionStartStamp);
        }
        return 0;
    }
    if (eMessage == GMsg::kCollectionLengthChanged)
    {
        if (GVideoCaptureDlg* pDlg = OSGetVideoCaptureDlg())
            pDlg->RefreshUI();
        return 0;
    }
    return GUtilityWindow::Message(eMessage, pData);
}

bool GVideoCaptureWindow::IsCapturing()
{
    const GVideoCaptureDlg* pDlg = OSGetVideoCaptureDlg();
    return pDlg != nullptr && pDlg->IsCapturing();
}

bool GVideoCaptureWindow::IsStartCollectionOnCapture()
{
    const GVideoCaptureDlg* pDlg = OSGetVideoCaptureDlg();
    return pDlg != nullptr && pDlg->IsStartCollectionOnCapture();
}
