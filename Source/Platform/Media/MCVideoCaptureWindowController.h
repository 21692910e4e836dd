#pragma once

#include "Dialogs/Framework/GControlHost.h"
#include "Platform/Media/MCVideoCaptureController.h"
#include "Platform/Views/GGtkOutlets.h"

#include <memory>
#include <string>

typedef struct _GtkBuilder GtkBuilder;
typedef struct _GtkWidget GtkWidget;
class GVideoCaptureDlg;
struct SVideoCaptureDlgOptions;

// The capture utility window's controller on its layout ("VideoCaptureWindow"): the logic on the window's
// controls, the buttons' actions, the camera set-up and the 0.03 s pulse on the main loop.
class MCVideoCaptureWindowController : public MCVideoCaptureController, public GControlHost
{
public:
    static constexpr const char* kNibName = "VideoCaptureWindow";
    static constexpr unsigned kPulseMilliseconds = 30;

    // The controller on a freshly loaded layout; null (logged) when the layout cannot be loaded.
    static std::shared_ptr<MCVideoCaptureWindowController> load();
    explicit MCVideoCaptureWindowController(GtkBuilder* pBuilder);
    ~MCVideoCaptureWindowController() override;
    MCVideoCaptureWindowController(const MCVideoCaptureWindowController&) = delete;
    MCVideoCaptureWindowController& operator=(const MCVideoCaptureWindowController&) = delete;

    void initializeWithOptions(SVideoCaptureDlgOptions* pOptions) override;
    void onSetUpCamera() override;
    GVideoCaptureDlg* gVideoCaptureDlg() override { return m_pDlg.get(); }
    std::shared_ptr<GGtkWindow> window() override { return m_pWindow; }

    void onCapture();
    void onTakePhoto();
    void onOptions();
    void onHelp();
    void onCloseWindowCheck();
    void onAutoArrangeCheck();
    // Sets the camera up, taking the record's stored choices without asking when told to.
    void initializeCameraUsingPrefs(bool bUsePreferences);
    // Resizes the window for the new size, widening it for the minimum preview width, and answers the
    // preview's width and height.
    std::pair<int, int> previewSizeForNewWindowSize(int nWidth, int nHeight, int nMinimumWidth);
    void stopTimers();
    bool IsPulsing() const { return m_nPulseSource != 0; }

    // -- The window's controls, by outlet name.
    GControlPeer* ValueForKey(const std::string& sOutletName) override { return m_Outlets.ValueForKey(sOutletName); }
    std::string ClassName() const override { return "MCVideoCaptureController"; }
    void* DialogWindow() const override;
    cppstring WindowTitle() const override;
    void SetWindowTitle(const cppstring& sTitle) override;
    void HideWindow() override;
    bool IsFirstResponder(const GControlPeer&) const override { return false; }
    bool MakeFirstResponder(GControlPeer&) override { return false; }

private:
    void StartPulse();

    GtkBuilder* m_pBuilder;
    GGtkOutlets m_Outlets;
    std::shared_ptr<GGtkWindow> m_pWindow;
    std::unique_ptr<GVideoCaptureDlg> m_pDlg;
    SVideoCaptureDlgOptions* m_pOptions = nullptr;
    unsigned m_nPulseSource = 0;
};
