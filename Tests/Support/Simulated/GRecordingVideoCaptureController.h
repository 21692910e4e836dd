#pragma once

#include "Platform/Controls/GHeadlessControlStore.h"
#include "Platform/Media/MCVideoCaptureController.h"
#include "Video/GVideoCaptureDlg.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

typedef struct _GtkWindow GtkWindow;

// A capture controller with the capture window's controls in memory and, when a display is open, a real
// window that stays unmapped until shown. It records what it is asked, in order, by the methods' names.
class GRecordingVideoCaptureController : public MCVideoCaptureController
{
public:
    explicit GRecordingVideoCaptureController(bool bWithWindow);
    ~GRecordingVideoCaptureController() override;

    void initializeWithOptions(SVideoCaptureDlgOptions* pOptions) override;
    void onSetUpCamera() override;
    GVideoCaptureDlg* gVideoCaptureDlg() override { return m_pDlg.get(); }
    std::shared_ptr<GGtkWindow> window() override { return m_pWindow; }

    std::vector<std::string> TakeCalls() { return std::exchange(m_vCalls, {}); }
    GHeadlessControl& Control(const char* pOutlet) { return *m_Controls.Control(pOutlet); }

    GHeadlessControlStore m_Controls;
    SVideoCaptureDlgOptions* m_pOptions = nullptr;

private:
    std::unique_ptr<GVideoCaptureDlg> m_pDlg;
    std::shared_ptr<GGtkWindow> m_pWindow;
    std::vector<std::string> m_vCalls;
};
