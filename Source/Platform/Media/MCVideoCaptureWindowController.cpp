/*
 * Runs the capture window: it loads the GTK layout, connects the buttons to the dialog logic and
 * sets up camera, size and sound. load makes the controller, and initializeWithOptions must follow
 * before the buttons do anything, because their actions return while there is no logic. Each
 * set-up makes sure that the pulse runs, which drives the logic through the base class. The option
 * record belongs to the caller; the controller keeps a pointer to it and writes the choices back
 * there.
 */
#include "Platform/Media/MCVideoCaptureWindowController.h"

#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Objects/GApplicationServices.h"
#include "Objects/GDocument.h"
#include "Platform/UI/GGtkWindow.h"
#include "Platform/UI/MCNibLoader.h"
#include "Video/GVideoCaptureDlg.h"

#include <gtk/gtk.h>

#include <algorithm>

namespace
{
cppstring Text(const wchar_t* pKey)
{
    return QBXResourceStrings::StringValueForKey(pKey);
}

// Makes a plain C callback out of a member function; the controller comes in as the signal's user
// data. It serves the check boxes too, since a GtkToggleButton is a GtkButton.
template <void (MCVideoCaptureWindowController::*Action)()> void OnClicked(GtkButton*, gpointer pController)
{
    (static_cast<MCVideoCaptureWindowController*>(pController)->*Action)();
}

void Connect(GtkBuilder* pBuilder, const char* pOutlet, GCallback callback, MCVideoCaptureWindowController* pController)
{
    // An outlet missing from the layout is passed over. Toggle buttons use "toggled", which is
    // also sent when code changes their state, not just on a click.
    if (GObject* pButton = gtk_builder_get_object(pBuilder, pOutlet))
        g_signal_connect(pButton, GTK_IS_TOGGLE_BUTTON(pButton) ? "toggled" : "clicked", callback, pController);
}

gboolean OnPulse(gpointer pController)
{
    static_cast<MCVideoCaptureWindowController*>(pController)->videoPulse();
    // Keeps the source alive; it ends through stopTimers.
    return G_SOURCE_CONTINUE;
}

// A window closed by its frame is only hidden: the controller keeps it for the next showing.
gboolean OnDeleteEvent(GtkWidget* pWindow, GdkEvent*, gpointer)
{
    gtk_widget_hide(pWindow);
    // TRUE stops GTK's default handling, which would destroy the window.
    return TRUE;
}
} // namespace

std::shared_ptr<MCVideoCaptureWindowController> MCVideoCaptureWindowController::load()
{
    GtkBuilder* pBuilder = MCNibLoader::loadObject(kNibName);
    if (pBuilder == nullptr || gtk_builder_get_object(pBuilder, "mWindow") == nullptr)
    {
        // No controller has taken the builder over yet, so its reference is released here.
        if (pBuilder != nullptr)
            g_object_unref(pBuilder);
        return nullptr;
    }
    // The controller takes over the builder's reference and gives it back in its destructor.
    return std::make_shared<MCVideoCaptureWindowController>(pBuilder);
}

MCVideoCaptureWindowController::MCVideoCaptureWindowController(GtkBuilder* pBuilder)
    : m_pBuilder(pBuilder), m_Outlets(pBuilder)
{
    // The window must exist in the layout; load checks this before it constructs a controller.
    GtkWindow* pWindow = GTK_WINDOW(gtk_builder_get_object(pBuilder, "mWindow"));
    m_pWindow = std::make_shared<GGtkWindow>(pWindow);
    g_signal_connect(pWindow, "delete-event", G_CALLBACK(OnDeleteEvent), nullptr);
    Connect(pBuilder, "mCaptureButton", G_CALLBACK(&OnClicked<&MCVideoCaptureWindowController::onCapture>), this);
    Connect(pBuilder, "mTakePhotoButton", G_CALLBACK(&OnClicked<&MCVideoCaptureWindowController::onTakePhoto>), this);
    Connect(pBuilder, "mOptionsButton", G_CALLBACK(&OnClicked<&MCVideoCaptureWindowController::onOptions>), this);
    Connect(pBuilder, "mSetupCameraButton", G_CALLBACK(&OnClicked<&MCVideoCaptureWindowController::onSetUpCamera>),
            this);
    Connect(pBuilder, "mHelpButton", G_CALLBACK(&OnClicked<&MCVideoCaptureWindowController::onHelp>), this);
    Connect(pBuilder, "mCloseWindowCheck",
            G_CALLBACK(&OnClicked<&MCVideoCaptureWindowController::onCloseWindowCheck>), this);
    Connect(pBuilder, "mAutoArrangeCheck",
            G_CALLBACK(&OnClicked<&MCVideoCaptureWindowController::onAutoArrangeCheck>), this);
}

MCVideoCaptureWindowController::~MCVideoCaptureWindowController()
{
    // The order matters. The pulse goes first because it carries a pointer to this object, then
    // the logic while its controls still exist. The handlers are disconnected before the window
    // closes, so that no signal calls into a controller being destroyed. The builder is released
    // last.
    stopTimers();
    m_pDlg.reset();
    GSList* pObjects = gtk_builder_get_objects(m_pBuilder);
    for (GSList* p = pObjects; p != nullptr; p = p->next)
        g_signal_handlers_disconnect_by_data(p->data, this);
    // Frees the list alone; the builder still owns the objects in it.
    g_slist_free(pObjects);
    m_Outlets.Clear();
    if (m_pWindow)
        m_pWindow->Close();
    g_object_unref(m_pBuilder);
}

void MCVideoCaptureWindowController::initializeWithOptions(SVideoCaptureDlgOptions* pOptions)
{
    m_pDlg = std::make_unique<GVideoCaptureDlg>();
    // The record is kept, not copied, so it must outlive its use here. It has to be set before the
    // camera set-up below, which gives up without it.
    m_pOptions = pOptions;
    m_pDlg->Initialize(this, pOptions);
    initializeCameraUsingPrefs(true);
}

void MCVideoCaptureWindowController::onCapture()
{
    if (m_pDlg)
        m_pDlg->OnStartStopCaptureButton();
}

void MCVideoCaptureWindowController::onTakePhoto()
{
    if (!m_pDlg)
        return;
    // The path is claimed and given up: no photo is taken through this window.
    m_pDlg->MakeGrabImageFilePath();
    if (GDocument* pDocument = GApplicationServices::Get().GetDocument())
        pDocument->SetDirty(true);
}

void MCVideoCaptureWindowController::onOptions()
{
    if (m_pDlg)
        m_pDlg->OnOptions();
}

void MCVideoCaptureWindowController::onSetUpCamera()
{
    if (!m_pDlg)
        return;
    // The set-up may ask the user, and the main loop can then deliver pulses in the middle of it.
    // While this flag is off, OSPulseTask leaves the half-prepared control alone.
    m_pDlg->m_bPulseEnabled = false;
    initializeCameraUsingPrefs(false);
    m_pDlg->m_bPulseEnabled = true;
}

void MCVideoCaptureWindowController::onHelp()
{
    if (m_pDlg)
        m_pDlg->OnHelp();
}

void MCVideoCaptureWindowController::onCloseWindowCheck()
{
    if (m_pDlg)
        m_pDlg->OnCloseWindowAfterPhoto();
}

void MCVideoCaptureWindowController::onAutoArrangeCheck()
{
    if (m_pDlg)
        m_pDlg->OnAutoArrangeAfterPhoto();
}

void MCVideoCaptureWindowController::StartPulse()
{
    // A source ID is never 0, so 0 stands for no pulse. Repeated set-ups thus keep one source
    // instead of adding more.
    if (m_nPulseSource != 0)
        return;
    GUtils::AssertPreamble(GUtils::OSIsMainThread(), __FILE__, __func__, __LINE__, L"");
    m_nPulseSource = g_timeout_add(kPulseMilliseconds, OnPulse, this);
}

void MCVideoCaptureWindowController::stopTimers()
{
    if (m_nPulseSource == 0)
        return;
    GUtils::AssertPreamble(GUtils::OSIsMainThread(), __FILE__, __func__, __LINE__, L"");
    g_source_remove(m_nPulseSource);
    // Cleared so that a second stop does not remove a stale ID and StartPulse can start again.
    m_nPulseSource = 0;
}

// Chooses camera, size and sound in turn, each only after the one before was taken, then restarts
// the control with them. The pulse starts even when there is no logic yet.
void MCVideoCaptureWindowController::initializeCameraUsingPrefs(bool bUsePreferences)
{
    StartPulse();
    GVideoCaptureDlg* pDlg = m_pDlg.get();
    if (pDlg == nullptr)
        return;
    if (pDlg->Configuration() == nullptr || pDlg->Control() == nullptr || m_pOptions == nullptr)
    {
        pDlg->RefreshUI();
        return;
    }
    const wchar_t* pError = nullptr;
    cppstring sCamera;
    VideoSize size;
    cppstring sSound = m_pOptions->sSoundSource;
    const int32_t nCamera = pDlg->GetCameraName(&sCamera);
    int32_t nSize = GVideoCaptureDlg::kChoiceNone;
    int32_t nSound = GVideoCaptureDlg::kChoiceNone;
    // Nothing to choose from is reported to the user; a cancelled choice sets no error and ends
    // quietly.
    if (nCamera == GVideoCaptureDlg::kChoiceNone)
        pError = L"IDSX_VIDEOCAPTURE_ERROR_FIND_CAMERA";
    else if (nCamera == GVideoCaptureDlg::kChoiceTaken)
    {
        const VideoSize preferred{static_cast<uint16_t>(m_pOptions->nResWidth), static_cast<uint16_t>(m_pOptions->nResHeight)};
        nSize = pDlg->GetCameraSize(sCamera, bUsePreferences, preferred, &size);
        if (nSize == GVideoCaptureDlg::kChoiceNone)
            pError = L"IDSX_VIDEOCAPTURE_ERROR_RESOLUTION";
        else if (nSize == GVideoCaptureDlg::kChoiceTaken)
        {
            nSound = pDlg->GetSoundString(bUsePreferences, &sSound);
            // Missing sound is no failure: the capture goes on with an empty source name. Only a
            // cancelled sound choice stops it.
            if (nSound == GVideoCaptureDlg::kChoiceNone)
                sSound.clear();
        }
    }
    const bool bGoOn = nCamera == GVideoCaptureDlg::kChoiceTaken && nSize == GVideoCaptureDlg::kChoiceTaken &&
                       nSound != GVideoCaptureDlg::kChoiceCancelled;
    if (bGoOn)
    {
        VideoCaptureControl& control = *pDlg->Control();
        VideoConfiguration& configuration = *pDlg->Configuration();
        // A control still in use is released before the device in its configuration changes.
        if (control.IsInitialized())
            control.DeInitialize();
        configuration.SetCurrentVideoCaptureDevice(sCamera, size);
        // The choices are recorded before the control starts, so they are kept even if Initialize
        // fails below.
        m_pOptions->nResWidth = size.width;
        m_pOptions->nResHeight = size.height;
        m_pOptions->sSoundSource = sSound;
        pDlg->UpdateVideoCapturePreferences();
        configuration.SetCurrentAudioCaptureDevice(sSound);
        // For a DV camera the width follows from the height at 4:3, whatever width the camera
        // reports: a height of 480 gives 640.
        const int nPreviewWidth = GVideoCaptureDlg::TestForDVCamera({size})
                                      ? static_cast<int>(size.height * 1.3333333333333333)
                                      : static_cast<int>(size.width);
        const auto [nWidth, nHeight] = previewSizeForNewWindowSize(nPreviewWidth, size.height, pDlg->DisplayWidthHint());
        const int32_t nAnswer = control.Initialize(DialogWindow(), 0, 0, &configuration);
        // The rectangle takes the height before the width.
        control.SetPreviewBounds(VideoRect{0, 0, static_cast<int16_t>(nHeight), static_cast<int16_t>(nWidth)});
        if (nAnswer != 0)
        {
            std::wstring sControlError;
            control.GetErrorString(nAnswer, sControlError);
            GUtils::MessageBox(Text(L"IDSX_VIDEOCAPTURE_ERROR_SOUND") + L"\n" + cppstring(sControlError));
        }
        else
        {
            control.Start();
            configuration.SetCurrentVideoCompressor(pDlg->IsDV() ? GVideoCaptureDlg::OSGetDVCompressionString()
                                                                 : GVideoCaptureDlg::OSGetDefaultCompressionString());
            // State 4 is entered before state 3, and the last step is 5 for time lapse or 6
            // otherwise. Once the state is no longer 0, OSPulseTask pulses the control.
            for (const EVideoCaptureState eState : {kVideoCaptureState1, kVideoCaptureState2, kVideoCaptureState4,
                                                    kVideoCaptureState3})
                pDlg->m_StateMachine.ChangeState(eState);
            pDlg->m_StateMachine.ChangeState(m_pOptions->bTimeLapseMode ? kVideoCaptureState5 : kVideoCaptureState6);
        }
    }
    else if (pError != nullptr)
    {
        GUtils::MessageBox(Text(pError));
    }
    pDlg->RefreshUI();
}

// Adds the room around the preview to the minimum width and scales the window in proportion. With
// a 100 by 30 button in normal mode, that room is 160 by 162. A size of 640 by 480 with a minimum
// of 640 leaves only 480, so the window grows to 800 by 600 and the answer is 640 by 480.
std::pair<int, int> MCVideoCaptureWindowController::previewSizeForNewWindowSize(int nWidth, int nHeight,
                                                                               int nMinimumWidth)
{
    GtkWidget* pButton = GTK_WIDGET(gtk_builder_get_object(m_pBuilder, "mCaptureButton"));
    const int nButtonWidth = pButton != nullptr ? gtk_widget_get_allocated_width(pButton) : 0;
    const int nButtonHeight = pButton != nullptr ? gtk_widget_get_allocated_height(pButton) : 0;
    const bool bGel = m_pDlg && m_pDlg->WindowMode() == kVidCapWindowModeGelPhoto;
    const double fHorizontal = nButtonWidth + 60;
    const double fVertical = nButtonHeight + (bGel ? 30 : 100) + 32;
    double fWidth = nWidth;
    double fHeight = nHeight;
    // The test for a positive width also guards the division below.
    if (nMinimumWidth > fWidth - fHorizontal && fWidth > 0)
    {
        const double fNewWidth = nMinimumWidth + fHorizontal;
        fHeight *= fNewWidth / fWidth;
        fWidth = fNewWidth;
    }
    // GTK accepts only positive window sizes, hence the lower limit of 1.
    if (GtkWindow* pWindow = m_pWindow ? m_pWindow->window() : nullptr)
        gtk_window_resize(pWindow, std::max(1, static_cast<int>(fWidth)), std::max(1, static_cast<int>(fHeight)));
    const double fFreeWidth = fWidth - fHorizontal;
    const double fFreeHeight = fHeight - fVertical;
    // Both values are divisors below, so an empty size is answered here.
    if (fWidth <= 0 || fHeight <= 0)
        return {0, 0};
    // The larger free side is taken whole, and the other follows from the window's proportions.
    if (fFreeWidth > fFreeHeight)
        return {static_cast<int>(fFreeWidth), static_cast<int>(fHeight * fFreeWidth / fWidth)};
    return {static_cast<int>(fWidth * fFreeHeight / fHeight), static_cast<int>(fFreeHeight)};
}

void* MCVideoCaptureWindowController::DialogWindow() const
{
    // The GtkWindow, untyped for the control host's interface; the capture control receives it in
    // Initialize.
    return m_pWindow ? m_pWindow->window() : nullptr;
}

cppstring MCVideoCaptureWindowController::WindowTitle() const
{
    return m_pWindow ? m_pWindow->Title() : cppstring();
}

void MCVideoCaptureWindowController::SetWindowTitle(const cppstring& sTitle)
{
    if (m_pWindow)
        m_pWindow->SetTitle(sTitle);
}

void MCVideoCaptureWindowController::HideWindow()
{
    if (m_pWindow)
        m_pWindow->Hide();
}
