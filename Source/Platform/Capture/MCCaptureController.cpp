/*
 * Runs the capture window: fills menus with cameras, sizes, sound inputs and compression presets,
 * borrows the chosen camera from the camera manager and gives it to the operation for the current
 * capture type. A user's choice goes from a GTK signal through a handler to a choose method, which
 * configures m_pOperation and records the name for the settings; syncUIToState then sets the
 * controls from the operation's state. m_bFillingMenus marks changes made by the code itself,
 * which the handlers ignore. Timers, camera actions and operation blocks hold m_pAlive weakly and
 * do nothing once the controller is gone. open() must precede a capture, as it makes the record a
 * finished movie is placed with.
 */
#include "Platform/Capture/MCCaptureController.h"

#include "App/Services/GHelp.h"
#include "Base/GTextUtils.h"
#include "Base/GTimeUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Dialogs/Framework/GDialogs.h"
#include "FileFormat/GFileRef.h"
#include "Objects/GApplicationServices.h"
#include "Platform/Base/GAlertResponder.h"
#include "Platform/Capture/GCapturePreviewView.h"
#include "Platform/Capture/GSoundInput.h"
#include "Platform/Capture/GSoundInputLister.h"
#include "Platform/Capture/MCCameraMgr.h"
#include "Platform/Capture/MCFrameGrabberOperation.h"
#include "Platform/Capture/MCTimeLapseOperation.h"
#include "Platform/Capture/MCVideoCaptureOperation.h"
#include "Platform/Capture/SCaptureCompressionPreset.h"
#include "Platform/Capture/TimerBlockTrampoline.h"
#include "Platform/System/GNotificationCenter.h"
#include "Platform/UI/GGtkWorkArea.h"
#include "Platform/UI/GShellServices.h"
#include "Platform/UI/MCNibLoader.h"
#include "Video/GVideoCaptureDlg.h"
#include "Video/VideoConfiguration.h"

#include <gtk/gtk.h>

#include <chrono>
#include <cmath>
#include <ctime>

namespace
{
cppstring Text(const wchar_t* pKey)
{
    return QBXResourceStrings::StringValueForKey(pKey);
}

std::string Narrow(const cppstring& s)
{
    return GTextUtils::ConvertUTF16WideStringToUTF8String(s);
}

void Log(const std::string& sText)
{
    GUtils::Trace(GTextUtils::ConvertUTF8StringToUTF16WideString(sText));
}

double AbsoluteTime()
{
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

// The localized "None" of the camera and sound menus.
std::string NoneTitle()
{
    return Narrow(Text(L"IDSX_VIDEOCAPTURE_MENU_NONE"));
}

// Local date as two digits each for year, month and day with dots between: eight characters and
// the terminator, which fit the buffer of 16.
std::string DateText()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buffer[16];
    std::strftime(buffer, sizeof buffer, "%y.%m.%d", &local);
    return buffer;
}

// The sizes are printed without decimals, rounded: 1920.0 by 1080.0 gives "1920 x 1080", and a
// width of 719.6 would read 720.
std::string SizeTitle(SCameraSize size)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%0.0f x %0.0f", size.m_fWidth, size.m_fHeight);
    return buffer;
}

// Looks the presets up anew at each call and keeps the order of the identifiers, which becomes the
// order of the menu. An identifier that yields no preset is skipped, so the list may be shorter
// than the identifiers.
std::vector<std::shared_ptr<const SCaptureCompressionPreset>> Presets(const char* pMediaType)
{
    std::vector<std::shared_ptr<const SCaptureCompressionPreset>> vPresets;
    for (const std::string& sID :
         SCaptureCompressionPreset::compressionOptionsIdentifiersForMediaType(pMediaType))
        if (auto pPreset = SCaptureCompressionPreset::compressionOptionsWithIdentifier(sID))
            vPresets.push_back(std::move(pPreset));
    return vPresets;
}

// Null when there is no builder, no object of that name, or the object is not a widget. The
// helpers below take null as "this layout lacks the control" and do nothing.
GtkWidget* Widget(GtkBuilder* pBuilder, const char* pOutlet)
{
    GObject* pObject = pBuilder != nullptr ? gtk_builder_get_object(pBuilder, pOutlet) : nullptr;
    return pObject != nullptr && GTK_IS_WIDGET(pObject) ? GTK_WIDGET(pObject) : nullptr;
}

// kUnchanged leaves the widget as it was, so a window state can say nothing about a control
// without switching it on or off.
void SetEnabled(GtkBuilder* pBuilder, const char* pOutlet, ECaptureControl eState)
{
    if (eState == ECaptureControl::kUnchanged)
        return;
    if (GtkWidget* pWidget = Widget(pBuilder, pOutlet))
        gtk_widget_set_sensitive(pWidget, eState == ECaptureControl::kOn);
}

// A change of state made here emits the same signals as a user's click, so a caller has to set
// m_bFillingMenus first or the check box handlers would flip their options.
void SetChecked(GtkBuilder* pBuilder, const char* pOutlet, bool bOn)
{
    if (GtkWidget* pWidget = Widget(pBuilder, pOutlet))
        gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(pWidget), bOn);
}

void SetTitle(GtkBuilder* pBuilder, const char* pOutlet, const std::string& sTitle)
{
    if (GtkWidget* pWidget = Widget(pBuilder, pOutlet))
        gtk_button_set_label(GTK_BUTTON(pWidget), sTitle.c_str());
}

GtkComboBoxText* Menu(GtkBuilder* pBuilder, const char* pOutlet)
{
    GtkWidget* pWidget = Widget(pBuilder, pOutlet);
    return pWidget != nullptr ? GTK_COMBO_BOX_TEXT(pWidget) : nullptr;
}

// Replaces the menu's entries and selects the one equal to sSelected, or nDefault when none
// matches. Of equal titles the last is selected, as the loop runs on. An index past the end
// selects nothing: with no titles and default 0, 0 < 0 fails and -1 is set. Both clearing and
// selecting can emit "changed", so callers hold m_bFillingMenus meanwhile.
void FillMenu(GtkBuilder* pBuilder, const char* pOutlet, const std::vector<std::string>& vTitles,
              const std::optional<std::string>& sSelected, int nDefault)
{
    GtkComboBoxText* pMenu = Menu(pBuilder, pOutlet);
    if (pMenu == nullptr)
        return;
    gtk_combo_box_text_remove_all(pMenu);
    int nSelected = nDefault;
    for (size_t i = 0; i < vTitles.size(); ++i)
    {
        gtk_combo_box_text_append_text(pMenu, vTitles[i].c_str());
        if (sSelected && vTitles[i] == *sSelected)
            nSelected = static_cast<int>(i);
    }
    gtk_combo_box_set_active(GTK_COMBO_BOX(pMenu),
                             nSelected < static_cast<int>(vTitles.size()) ? nSelected : -1);
}

// The method is a template argument, so each instance is a plain function that GTK can call, with
// the controller passed as the signal's user data.
template <void (MCCaptureController::*Action)()> void OnSignal(GtkWidget*, gpointer pController)
{
    (static_cast<MCCaptureController*>(pController)->*Action)();
}

// Radios report both the one switched off and the one switched on: only the latter acts.
template <void (MCCaptureController::*Action)()> void OnRadio(GtkToggleButton* pButton, gpointer pController)
{
    if (gtk_toggle_button_get_active(pButton))
        (static_cast<MCCaptureController*>(pController)->*Action)();
}

// While a capture runs windowShouldClose() refuses, and the click on the close box has no effect.
// Otherwise the operation is ended and the settings saved before the window is hidden.
gboolean OnDeleteEvent(GtkWidget* pWindow, GdkEvent*, gpointer pController)
{
    auto* pThis = static_cast<MCCaptureController*>(pController);
    if (pThis->windowShouldClose())
    {
        pThis->windowWillClose();
        gtk_widget_hide(pWindow);
    }
    // The window is kept for the next opening.
    return TRUE;
}

gboolean OnDrawPreview(GtkWidget* pArea, cairo_t* pContext, gpointer pView)
{
    // Black goes on first, so whatever part of the area the view does not paint shows black
    // instead of the theme's background.
    cairo_set_source_rgb(pContext, 0, 0, 0);
    cairo_paint(pContext);
    static_cast<const GCapturePreviewView*>(pView)->draw(pContext, gtk_widget_get_allocated_width(pArea),
                                                         gtk_widget_get_allocated_height(pArea));
    return TRUE;
}

gboolean OnDrawRedDot(GtkWidget* pArea, cairo_t* pContext, gpointer pController)
{
    // In the off phase nothing is painted, yet TRUE is returned so that the default drawing does
    // not follow.
    if (!static_cast<MCCaptureController*>(pController)->redDotShown())
        return TRUE;
    const double fWidth = gtk_widget_get_allocated_width(pArea);
    const double fHeight = gtk_widget_get_allocated_height(pArea);
    cairo_set_source_rgb(pContext, 0.85, 0, 0);
    // The largest circle that fits, less a margin of one: an area of 20 by 16 gets a radius of 16
    // / 2 - 1 = 7.
    cairo_arc(pContext, fWidth / 2, fHeight / 2, std::min(fWidth, fHeight) / 2 - 1, 0, 2 * M_PI);
    cairo_fill(pContext);
    return TRUE;
}

// Runs for a change from any side, be it the settings button or setDrawerOpen() after a failed
// capture, so the button's Show or Hide title keeps in step with the drawer.
void OnDrawerChanged(GObject*, GParamSpec*, gpointer pController)
{
    static_cast<MCCaptureController*>(pController)->syncUIToState();
}

} // namespace

// The help page of the capture options.
constexpr EHelpPage kHelpPageVideoCaptureOptions = static_cast<EHelpPage>(69);

// -- Making and ending

MCCaptureController& MCCaptureController::sharedVideoCaptureController()
{
    // Kept for the life of the process and never torn down at exit, when the toolkit and the camera
    // manager may already be gone.
    static MCCaptureController* pShared = nullptr;
    // Made on first use. release() gives up the unique_ptr's ownership, so no destructor runs at
    // exit. A layout that fails to load leaves the pointer null, and the next call would try to
    // load again.
    if (pShared == nullptr)
    {
        pShared = load(MCCameraMgr::sharedMgr(), MCCaptureSettings::defaultPath()).release();
        GUtils::AssertPreamble(pShared != nullptr, __FILE__, __func__, __LINE__,
                               L"The capture window's layout");
    }
    return *pShared;
}

// Returns null when the layout is missing or has no "window". The rest of the class relies on this
// check: it uses that widget without testing it for null, while other controls may be absent.
std::unique_ptr<MCCaptureController> MCCaptureController::load(MCCameraMgr& cameraMgr,
                                                               std::string sSettingsPath)
{
    GtkBuilder* pBuilder = MCNibLoader::loadObject(kNibName);
    if (pBuilder == nullptr || Widget(pBuilder, "window") == nullptr)
    {
        Log(std::string("*** The layout ") + kNibName + " could not be loaded.");
        if (pBuilder != nullptr)
            g_object_unref(pBuilder);
        return nullptr;
    }
    // The controller takes over the builder's reference, and its destructor gives it back.
    return std::unique_ptr<MCCaptureController>(
        new MCCaptureController(pBuilder, cameraMgr, std::move(sSettingsPath)));
}

// The settings are applied before the signals are connected, so nothing done here can reach a
// handler. No operation is made and no camera borrowed yet; open() starts that. m_pAlive holds
// this pointer for callbacks to lock, and goes away with the controller.
MCCaptureController::MCCaptureController(GtkBuilder* pBuilder, MCCameraMgr& cameraMgr,
                                         std::string sSettingsPath)
    : m_pBuilder(pBuilder), m_CameraMgr(cameraMgr), m_sSettingsPath(std::move(sSettingsPath)),
      m_pPreviewView(GCapturePreviewView::make()), m_pTimelapsePreview(GCapturePreviewView::make()),
      m_pAlive(std::make_shared<MCCaptureController*>(this))
{
    m_nCurrentSizeIndex = -1;
    m_CameraMgr.startVideo();
    Json::Value dictionary;
    const bool bRead =
        MCCaptureSettings::load(m_sSettingsPath, &dictionary, nullptr) == MCCaptureSettings::ELoad::kRead;
    // Settings that cannot be read are passed on as null, which leaves the defaults in force
    // instead of half-filled values.
    setVCSettingsFromDictionary(bRead ? &dictionary : nullptr);
    connectControls();
}

// Takes things down from the user inwards: notices first, so none arrives halfway, then the
// operation that uses the camera, then the loan of the camera, and last the manager's following of
// devices.
MCCaptureController::~MCCaptureController()
{
    stopObserving();
    teardownCaptureComponents();
    if (m_pCamera != nullptr)
        m_CameraMgr.checkinCamera(m_pCamera);
    m_CameraMgr.stopVideo();
    // Invalidated explicitly, since dropping a pointer need not stop a timer that is still
    // scheduled elsewhere.
    for (auto* pTimer : {&m_pCameraPrepTimer, &m_pRedDotTimer, &m_pSyncLaterTimer})
        if (*pTimer != nullptr)
            (*pTimer)->Invalidate();
    // These actions hold a bare pointer to the drawing areas, which are destroyed with the window
    // below. A frame arriving after that would queue a redraw on a dead widget.
    m_pPreviewView->setFrameChangedAction(nullptr);
    m_pTimelapsePreview->setFrameChangedAction(nullptr);
    // The list belongs to the caller and is freed, but the objects in it stay the builder's.
    // Handlers registered with this controller as their data are cut before the window is
    // destroyed, so that its destruction cannot call back into the controller.
    GSList* pObjects = gtk_builder_get_objects(m_pBuilder);
    for (GSList* p = pObjects; p != nullptr; p = p->next)
        g_signal_handlers_disconnect_by_data(p->data, this);
    g_slist_free(pObjects);
    // GTK keeps its own reference to a top-level window, so releasing the builder alone would not
    // make it go away.
    if (GtkWidget* pWindow = Widget(m_pBuilder, "window"))
        gtk_widget_destroy(pWindow);
    g_object_unref(m_pBuilder);
}

void MCCaptureController::connectControls()
{
    GtkWidget* pWindow = Widget(m_pBuilder, "window");
    g_signal_connect(pWindow, "delete-event", G_CALLBACK(OnDeleteEvent), this);
    // Pairs each control with its signal and handler. A control that the layout lacks is skipped
    // below, so an entry here does not oblige the layout to have it. The radios use "toggled" with
    // OnRadio, as they report twice per change.
    const struct
    {
        const char* pOutlet;
        const char* pSignal;
        GCallback callback;
    } actions[] = {
        {"captureButton", "clicked", G_CALLBACK(&OnSignal<&MCCaptureController::onCapture>)},
        {"hideShowSettings", "clicked", G_CALLBACK(&OnSignal<&MCCaptureController::onSettings>)},
        {"optionsButton", "clicked", G_CALLBACK(&OnSignal<&MCCaptureController::onOptions>)},
        {"helpButton", "clicked", G_CALLBACK(&OnSignal<&MCCaptureController::onHelp>)},
        {"vdigDialogButton", "clicked", G_CALLBACK(&OnSignal<&MCCaptureController::onVDIGDialog>)},
        {"closeWindowCheck", "clicked", G_CALLBACK(&OnSignal<&MCCaptureController::onCloseWindowCheck>)},
        {"autoArrangeCheck", "clicked", G_CALLBACK(&OnSignal<&MCCaptureController::onAutoArrangeCheck>)},
        {"videoSelection", "changed", G_CALLBACK(&OnSignal<&MCCaptureController::onVideoSelection>)},
        {"videoCompress", "changed", G_CALLBACK(&OnSignal<&MCCaptureController::onVideoCompSelection>)},
        {"audioInput", "changed", G_CALLBACK(&OnSignal<&MCCaptureController::onAudioSelection>)},
        {"audioCompress", "changed", G_CALLBACK(&OnSignal<&MCCaptureController::onAudioCompSelection>)},
        {"resolutionPopup", "changed", G_CALLBACK(&OnSignal<&MCCaptureController::onChangeResolution>)},
        {"movieRadio", "toggled", G_CALLBACK(&OnRadio<&MCCaptureController::onModeMovie>)},
        {"timelapseRadio", "toggled", G_CALLBACK(&OnRadio<&MCCaptureController::onModeTimelapse>)},
        {"takepictureRadio", "toggled", G_CALLBACK(&OnRadio<&MCCaptureController::onModeTakePicture>)},
    };
    for (const auto& action : actions)
        if (GtkWidget* pWidget = Widget(m_pBuilder, action.pOutlet))
            g_signal_connect(pWidget, action.pSignal, action.callback, this);
    // Each preview gets two links: the area draws from the view, and a new frame in the view
    // queues a redraw of the area. The view itself is the draw handler's data, not the controller.
    for (const auto& [pOutlet, pView] : {std::pair{"previewView", m_pPreviewView.get()},
                                         std::pair{"timelapsePreview", m_pTimelapsePreview.get()}})
        if (GtkWidget* pArea = Widget(m_pBuilder, pOutlet))
        {
            g_signal_connect(pArea, "draw", G_CALLBACK(OnDrawPreview), pView);
            pView->setFrameChangedAction([pArea] { gtk_widget_queue_draw(pArea); });
        }
    if (GtkWidget* pDot = Widget(m_pBuilder, "redDot"))
        g_signal_connect(pDot, "draw", G_CALLBACK(OnDrawRedDot), this);
}

// -- Called from outside

void MCCaptureController::setUserRequestedGelAnalysis(bool bGel)
{
    // A repeated request changes nothing, so a capture type the user has picked since the first
    // request is kept.
    if (bGel == m_bUserRequestedGelAnalysis)
        return;
    m_bUserRequestedGelAnalysis = bGel;
    // Ending the gel request restores the normal title but leaves the capture type at single
    // pictures.
    if (bGel)
        setCaptureType(kCaptureTypeTakePicture);
    const cppstring sTitle =
        Text(bGel ? L"IDSX_VIDEOCAPTURE_WINDOWTITLE_GELPHOTO" : L"IDSX_VIDEOCAPTURE_WINDOWTITLE_NORMAL");
    gtk_window_set_title(GTK_WINDOW(Widget(m_pBuilder, "window")), Narrow(sTitle).c_str());
}

// Can be called again while the window is open: the observers are replaced and the operation is
// built anew. The menus are filled before the operation is made, because its pre-roll block
// applies what they have selected.
void MCCaptureController::open()
{
    // A window closed through its frame keeps its observers, as OnDeleteEvent does not remove
    // them. Without this call a second opening would handle each notice twice.
    stopObserving();
    GNotificationCenter& center = GNotificationCenter::defaultCenter();
    const auto enumerate = [this](const void*, const GNotificationCenter::UserInfo&)
    { enumerateOnNotification(); };
    m_vObservers.push_back(center.addObserver(kCameraMgrCameraListChangedNotification, enumerate));
    m_vObservers.push_back(center.addObserver(kVideoOperationStateChangedNotification, enumerate));
    // The attributes' notice changes nothing in the window.
    m_vObservers.push_back(center.addObserver(kCameraAttributesChangedNotification,
                                              [](const void*, const GNotificationCenter::UserInfo&) {}));
    if (GtkWidget* pDrawer = Widget(m_pBuilder, "settingsDrawer"))
        g_signal_connect(pDrawer, "notify::reveal-child", G_CALLBACK(OnDrawerChanged), this);

    m_pCreationInfo = std::make_unique<VideoCaptureMovieCreation>();
    setDrawerOpen(m_bPrefersDrawerOpen);
    enumerateDevicesAndSettingsUpdatingMenus();
    // setCaptureType() returns at once for the type already set, but closing the window dropped
    // the operation and left the type. Going through none first forces a new operation. For a
    // window last used for time lapse the steps are time lapse, none, time lapse; with no type
    // yet, a movie is chosen.
    const int32_t nType = m_nCaptureType;
    setCaptureType(kCaptureTypeNone);
    setCaptureType(nType == kCaptureTypeNone ? kCaptureTypeMovie : nType);

    GtkWindow* pWindow = GTK_WINDOW(Widget(m_pBuilder, "window"));
    if (GtkWindow* pDocument = GShellServices::Get().GetMainDocumentWindow())
        gtk_window_set_transient_for(pWindow, pDocument);
    // The settings drawer, opened now or later, keeps the window within the work area.
    GGtkWorkArea::Fit(pWindow);
    gtk_window_present(pWindow);
    syncUIToState();
}

// Unlike the close box, this does not ask windowShouldClose(), so a running capture is ended. For
// a window already hidden only the observers are removed.
void MCCaptureController::close()
{
    stopObserving();
    GtkWidget* pWindow = Widget(m_pBuilder, "window");
    if (gtk_widget_get_visible(pWindow))
    {
        windowWillClose();
        gtk_widget_hide(pWindow);
    }
}

// Harmless when nothing is registered: the token list is then empty and no drawer handler matches.
// Both open() and the destructor count on that.
void MCCaptureController::stopObserving()
{
    for (const uint64_t nToken : m_vObservers)
        GNotificationCenter::defaultCenter().removeObserver(nToken);
    m_vObservers.clear();
    if (GtkWidget* pDrawer = Widget(m_pBuilder, "settingsDrawer"))
        g_signal_handlers_disconnect_by_func(pDrawer, reinterpret_cast<gpointer>(&OnDrawerChanged), this);
}

// Only a running capture keeps the window open; a missing operation does not.
bool MCCaptureController::windowShouldClose() const
{
    return m_pOperation == nullptr || m_pOperation->state() != kVideoOperationCapturing;
}

// Ends the operation but keeps the camera on loan and the capture type set, so the next open() can
// go on with the same camera. The window must still exist here, because saving reads the drawer's
// state from it.
void MCCaptureController::windowWillClose()
{
    teardownCaptureComponents();
    saveSettings();
}

// A failure is logged and otherwise ignored, so closing goes ahead and the user sees no alert.
void MCCaptureController::saveSettings()
{
    std::string sError;
    if (!MCCaptureSettings::save(m_sSettingsPath, vcSettingsAsDictionary(), &sError))
        Log("*** The capture settings could not be saved to " + m_sSettingsPath + ": " + sError);
}

// -- Settings

void MCCaptureController::setVCSettingsFromDictionary(const Json::Value* pDictionary)
{
    // The options are made once and then kept, so a second call lays new values over the present
    // ones. Other methods use m_pDlgOptions without a null test, which holds because the
    // constructor calls this.
    if (m_pDlgOptions == nullptr)
    {
        m_pDlgOptions = std::make_unique<SVideoCaptureDlgOptions>();
        m_pDlgOptions->bCloseWindowAfterPhoto = false;
        m_pDlgOptions->bAutoArrangeAfterPhoto = false;
    }
    if (pDictionary != nullptr)
        MCCaptureSettings::apply(*pDictionary, m_pDlgOptions.get(), &m_Names, &m_bPrefersDrawerOpen);
    // Checked after the settings are applied, since these may bring in an empty name, and an empty
    // name would leave the movie files without a base.
    if (m_pDlgOptions->sMovieBaseName.empty())
        m_pDlgOptions->sMovieBaseName = Text(L"IDSX_VIDEOCAPTURE_MOVIE_BASE_NAME");
}

// Not const, since it first takes the drawer's present state as the preference that the next
// open() restores.
Json::Value MCCaptureController::vcSettingsAsDictionary()
{
    m_bPrefersDrawerOpen = drawerIsOpen();
    return MCCaptureSettings::make(*m_pDlgOptions, m_Names, m_bPrefersDrawerOpen);
}

// Reads the state the drawer is heading for, not whether its animation has finished, so a toggle
// is seen at once. Without a drawer in the layout the answer is false.
bool MCCaptureController::drawerIsOpen() const
{
    GtkWidget* pDrawer = Widget(m_pBuilder, "settingsDrawer");
    return pDrawer != nullptr && gtk_revealer_get_reveal_child(GTK_REVEALER(pDrawer));
}

void MCCaptureController::setDrawerOpen(bool bOpen)
{
    if (GtkWidget* pDrawer = Widget(m_pBuilder, "settingsDrawer"))
        gtk_revealer_set_reveal_child(GTK_REVEALER(pDrawer), bOpen);
}

// -- Actions

void MCCaptureController::onSettings()
{
    setDrawerOpen(!drawerIsOpen());
    // Two quick clicks would otherwise leave two timers, and the first to fire would clear the
    // pointer to the second. The delayed sync repeats the one made below once the drawer has had
    // 0.2 seconds to move.
    if (m_pSyncLaterTimer != nullptr)
        m_pSyncLaterTimer->Invalidate();
    std::weak_ptr<MCCaptureController*> pAlive = m_pAlive;
    m_pSyncLaterTimer =
        TimerBlockTrampoline::scheduledTimerWithTimeInterval(0.2, false,
                                                             [pAlive](GRunLoopTimer&)
                                                             {
                                                                 if (auto pThis = pAlive.lock())
                                                                 {
                                                                     (*pThis)->m_pSyncLaterTimer.reset();
                                                                     (*pThis)->syncUIToState();
                                                                 }
                                                             });
    syncUIToState();
}

void MCCaptureController::onHelp()
{
    GHelp::OSDisplayHTMLHelpPage(kHelpPageVideoCaptureOptions);
}

// Flips the stored option instead of reading the check box. That is right only for a real click:
// when syncUIToState() sets the box to match the option, the flag must stop this from turning the
// option back.
void MCCaptureController::onCloseWindowCheck()
{
    if (m_bFillingMenus)
        return;
    m_pDlgOptions->bCloseWindowAfterPhoto = !m_pDlgOptions->bCloseWindowAfterPhoto;
    syncUIToState();
}

void MCCaptureController::onAutoArrangeCheck()
{
    if (m_bFillingMenus)
        return;
    m_pDlgOptions->bAutoArrangeAfterPhoto = !m_pDlgOptions->bAutoArrangeAfterPhoto;
    syncUIToState();
}

// Empty when the menu is missing or nothing is selected. The text GTK returns is a copy owned by
// the caller, hence g_free, which accepts null.
std::string MCCaptureController::selectedTitle(const char* pOutlet) const
{
    GtkComboBoxText* pMenu = Menu(m_pBuilder, pOutlet);
    gchar* pText = pMenu != nullptr ? gtk_combo_box_text_get_active_text(pMenu) : nullptr;
    const std::string sTitle = pText != nullptr ? pText : "";
    g_free(pText);
    return sTitle;
}

void MCCaptureController::onVideoSelection()
{
    if (!m_bFillingMenus)
        chooseVideoDeviceNamed(selectedTitle("videoSelection"));
}

void MCCaptureController::onVideoCompSelection()
{
    if (!m_bFillingMenus)
        chooseVideoCompNamed(selectedTitle("videoCompress"));
}

void MCCaptureController::onAudioSelection()
{
    if (!m_bFillingMenus)
        chooseAudioDeviceNamed(selectedTitle("audioInput"));
}

void MCCaptureController::onAudioCompSelection()
{
    if (!m_bFillingMenus)
        chooseAudioCompName(selectedTitle("audioCompress"));
}

// The menu's entries are in the order of m_vSizes, so its active index serves directly as the
// index of the size. With nothing selected it is -1, which handleResolutionChange() ignores.
void MCCaptureController::onChangeResolution()
{
    if (m_bFillingMenus)
        return;
    GtkComboBoxText* pMenu = Menu(m_pBuilder, "resolutionPopup");
    m_nCurrentSizeIndex = pMenu != nullptr ? gtk_combo_box_get_active(GTK_COMBO_BOX(pMenu)) : -1;
    handleResolutionChange();
}

// Hands the menus' present selections to a newly made operation, which knows none of them. It goes
// through the handlers, so it has no effect while m_bFillingMenus is set.
void MCCaptureController::reapplyMenuChoices()
{
    onVideoSelection();
    onAudioSelection();
    onVideoCompSelection();
    onAudioCompSelection();
    onChangeResolution();
}

// -- The window's state

void MCCaptureController::syncUIToState()
{
    // -1 stands for "no operation" when the row of control states is looked up.
    const int32_t nState = m_pOperation != nullptr ? m_pOperation->state() : -1;
    const bool bVideoComp = m_pOperation != nullptr && m_pOperation->supportsVideoCompression();
    const bool bAudioComp = m_pOperation != nullptr && m_pOperation->supportsAudioCompression();
    const SCaptureWindowRow row =
        rowForState(cameraIsPrepping(), nState, m_bUserRequestedGelAnalysis, bVideoComp, bAudioComp);
    SetEnabled(m_pBuilder, "captureButton", row.m_eCaptureButton);
    SetEnabled(m_pBuilder, "videoSelection", row.m_eCameraMenu);
    SetEnabled(m_pBuilder, "videoCompress", row.m_eVideoCompression);
    SetEnabled(m_pBuilder, "audioInput", row.m_eAudioInput);
    SetEnabled(m_pBuilder, "audioCompress", row.m_eAudioCompression);
    SetEnabled(m_pBuilder, "takePhotoButton", row.m_eTakePhotoButton);
    SetEnabled(m_pBuilder, "optionsButton", row.m_eOptionsButton);
    SetEnabled(m_pBuilder, "resolutionPopup", row.m_eResolutionMenu);
    for (const char* pRadio : {"movieRadio", "timelapseRadio", "takepictureRadio"})
        SetEnabled(m_pBuilder, pRadio, row.m_eTypeRadios);
    // Besides being greyed out, the options button can be hidden altogether, which is a separate
    // entry of the row.
    if (row.m_eOptionsShown != ECaptureControl::kUnchanged)
        if (GtkWidget* pOptions = Widget(m_pBuilder, "optionsButton"))
            gtk_widget_set_visible(pOptions, row.m_eOptionsShown == ECaptureControl::kOn);
    // The wording comes from the operation, as starting and stopping read differently by capture
    // type. With no operation the last title stays.
    if (m_pOperation != nullptr && row.m_eCaptureTitle != SCaptureWindowRow::ETitle::kUnchanged)
        SetTitle(m_pBuilder, "captureButton",
                 row.m_eCaptureTitle == SCaptureWindowRow::ETitle::kStart ? m_pOperation->actionStartString()
                                                                          : m_pOperation->actionStopString());

    SStatusParts parts;
    parts.m_sStatusWord = row.m_sStatusWord;
    if (bVideoComp)
    {
        // A supported compression with no preset chosen yet gives an empty summary.
        const auto pPreset = m_pOperation->videoCompression();
        parts.m_sVideoSummary =
            pPreset != nullptr ? pPreset->localizedCompressionOptionsSummary() : std::string();
    }
    if (bAudioComp)
    {
        const auto pPreset = m_pOperation->audioCompression();
        parts.m_sAudioSummary =
            pPreset != nullptr ? pPreset->localizedCompressionOptionsSummary() : std::string();
    }
    if (m_pCamera != nullptr)
    {
        parts.m_bCamera = true;
        // Both sizes go into the status, because the size asked for and the one the camera
        // delivers need not agree.
        parts.m_RequestedSize = userRequestedSize();
        parts.m_CurrentResolution = m_pCamera->currentResolution();
    }
    if (GtkWidget* pStatus = Widget(m_pBuilder, "statusText"))
        gtk_label_set_text(GTK_LABEL(pStatus), composeStatusText(parts).c_str());

    // Programmatic changes of the toggles are no user actions.
    m_bFillingMenus = true;
    SetChecked(m_pBuilder, "closeWindowCheck", m_pDlgOptions->bCloseWindowAfterPhoto);
    SetChecked(m_pBuilder, "autoArrangeCheck", m_pDlgOptions->bAutoArrangeAfterPhoto);
    // With no capture type set, the movie radio is the one checked.
    const char* pRadio = m_nCaptureType == kCaptureTypeTakePicture ? "takepictureRadio"
                         : m_nCaptureType == kCaptureTypeTimeLapse ? "timelapseRadio"
                                                                   : "movieRadio";
    SetChecked(m_pBuilder, pRadio, true);
    m_bFillingMenus = false;
    SetTitle(m_pBuilder, "hideShowSettings", drawerIsOpen() ? "Hide Settings" : "Show Settings");
}

std::string MCCaptureController::statusText() const
{
    GtkWidget* pStatus = Widget(m_pBuilder, "statusText");
    return pStatus != nullptr ? gtk_label_get_text(GTK_LABEL(pStatus)) : "";
}

// Opens a period of kCameraPrepSeconds in which the camera is taken to be settling after a change,
// and syncs again at its end. Each further call starts the period over, so several choices applied
// in a row end in one wait counted from the last.
void MCCaptureController::cameraWillPrep()
{
    // The old timer's block would clear m_pCameraPrepTimer whatever it points to, and so cut the
    // new period short.
    if (m_pCameraPrepTimer != nullptr)
        m_pCameraPrepTimer->Invalidate();
    std::weak_ptr<MCCaptureController*> pAlive = m_pAlive;
    m_pCameraPrepTimer =
        TimerBlockTrampoline::scheduledTimerWithTimeInterval(kCameraPrepSeconds, false,
                                                             [pAlive](GRunLoopTimer&)
                                                             {
                                                                 if (auto pThis = pAlive.lock())
                                                                 {
                                                                     (*pThis)->m_pCameraPrepTimer.reset();
                                                                     (*pThis)->syncUIToState();
                                                                 }
                                                             });
    syncUIToState();
}

// Swaps the operation for one of the given type, or for none. A request for the present type
// returns early and keeps the running operation; open() gets round this by passing through
// kCaptureTypeNone.
void MCCaptureController::setCaptureType(int32_t nType)
{
    if (nType == m_nCaptureType)
        return;
    // The old operation is ended before the new one is made, since both draw to the same preview
    // view. m_nCaptureType is still the old type here, so a completion run from within
    // endCapture() is handled as the kind of capture it was.
    if (m_pOperation != nullptr)
    {
        m_pOperation->endCapture();
        m_pOperation->endPreRoll();
        m_pOperation.reset();
    }
    // Cleared for all types and set again only in the time lapse case, so the option agrees with
    // the operation in use.
    m_pDlgOptions->bTimeLapseMode = false;
    m_nCaptureType = nType;
    if (GtkWidget* pLapse = Widget(m_pBuilder, "timelapsePreview"))
        gtk_widget_set_visible(pLapse, nType == kCaptureTypeTimeLapse);
    switch (nType)
    {
    case kCaptureTypeMovie:
        m_pOperation = std::make_shared<MCVideoCaptureOperation>(m_pPreviewView);
        break;
    case kCaptureTypeTakePicture:
        m_pOperation = std::make_shared<MCFrameGrabberOperation>(m_pPreviewView);
        break;
    case kCaptureTypeTimeLapse:
    {
        // Held by its concrete type until the second preview is set, because m_pOperation is of
        // the base type.
        auto pLapse = std::make_shared<MCTimeLapseOperation>(m_pPreviewView);
        pLapse->setPreview(m_pTimelapsePreview);
        m_pOperation = std::move(pLapse);
        m_pDlgOptions->bTimeLapseMode = true;
        break;
    }
    default:
        break;
    }
    if (m_pOperation != nullptr)
    {
        std::weak_ptr<MCCaptureController*> pAlive = m_pAlive;
        m_pOperation->beginPreRollCompletingWithBlock(
            [pAlive](MCVideoOperation&, const std::optional<SCaptureError>& error)
            {
                auto pThis = pAlive.lock();
                if (pThis == nullptr)
                    return;
                // The choices are applied only after a pre-roll without error. On failure the user
                // is told and the new operation stays unconfigured.
                if (error)
                    (*pThis)->tellUserAboutError(error);
                else
                {
                    (*pThis)->reapplyMenuChoices();
                    (*pThis)->syncUIToState();
                }
            });
    }
    syncUIToState();
}

// Refills the camera, size, sound and compression menus from the current devices. A remembered
// name is filled in only where none is stored, so a user's choice survives even while its device
// is absent. Selecting entries here configures nothing: the flag silences the handlers, and the
// caller applies the choices.
bool MCCaptureController::enumerateDevicesAndSettingsUpdatingMenus()
{
    const std::vector<cppstring> vCameras = m_CameraMgr.listOfAvailableCameraNames();
    // With no camera the function stops before any menu is touched, so the sound and compression
    // menus keep their old entries too.
    if (vCameras.empty())
    {
        Log("*** No attached video device(s)...");
        return false;
    }
    m_bFillingMenus = true;
    std::vector<std::string> vTitles{NoneTitle()};
    for (const cppstring& sName : vCameras)
        vTitles.push_back(Narrow(sName));
    // Entry 0 is "None", so 1 is the first camera; it exists because the empty list has returned
    // above.
    if (!m_Names.m_sVideoName)
        m_Names.m_sVideoName = vTitles[1];
    FillMenu(m_pBuilder, "videoSelection", vTitles, m_Names.m_sVideoName, 0);

    vTitles.clear();
    for (const SCameraSize& size : m_vSizes)
        vTitles.push_back(SizeTitle(size));
    // A new list of sizes starts with its last entry selected: with three sizes the index goes
    // from -1 to 2.
    if (m_nCurrentSizeIndex == -1 && !m_vSizes.empty())
        m_nCurrentSizeIndex = static_cast<int64_t>(m_vSizes.size()) - 1;
    FillMenu(m_pBuilder, "resolutionPopup", vTitles, std::nullopt, static_cast<int>(m_nCurrentSizeIndex));

    // Rebuilt together with the titles, so a sound input found by name in chooseAudioDeviceNamed()
    // belongs to the list on show.
    m_vAudioInputs.clear();
    vTitles = {NoneTitle()};
    for (const SSoundInputDevice& device : GSoundInputLister::Current().ListDevices())
    {
        m_vAudioInputs.push_back(std::make_shared<GSoundInput>(device));
        vTitles.push_back(device.m_sDisplayName);
    }
    if (!m_Names.m_sAudioName && vTitles.size() > 1)
        m_Names.m_sAudioName = vTitles[1];
    FillMenu(m_pBuilder, "audioInput", vTitles, m_Names.m_sAudioName, 0);

    for (const auto& [pOutlet, pMediaType, pDefaultID, pName] :
         {std::tuple{"videoCompress", kCaptureMediaTypeVideo, kCaptureDefaultVideoPresetID,
                     &m_Names.m_sVideoCompID},
          std::tuple{"audioCompress", kCaptureMediaTypeSound, kCaptureDefaultAudioPresetID,
                     &m_Names.m_sAudioCompID}})
    {
        vTitles.clear();
        // The remembered name is the preset's localized display name, although the member is
        // called an ID; the real identifier serves only to find the default. If no preset has the
        // default identifier the name stays unset and the menu selects nothing.
        for (const auto& pPreset : Presets(pMediaType))
        {
            vTitles.push_back(pPreset->localizedDisplayName());
            if (!*pName && pPreset->m_sIdentifier == pDefaultID)
                *pName = pPreset->localizedDisplayName();
        }
        FillMenu(m_pBuilder, pOutlet, vTitles, *pName, -1);
    }
    m_bFillingMenus = false;
    return true;
}

// Runs when the list of cameras or the state of an operation changes, so it must not disturb a
// choice that still holds.
void MCCaptureController::enumerateOnNotification()
{
    enumerateDevicesAndSettingsUpdatingMenus();
    const std::string sSelected = selectedTitle("videoSelection");
    // "None" selected while another name is stored means that FillMenu() did not find the stored
    // camera. Say "A" is stored and just "B" is attached: the menu falls back to entry 0, and "B"
    // is taken instead. If the user chose "None" that very title is stored, the names agree, and
    // no camera is forced on them.
    if (sSelected != m_Names.m_sVideoName.value_or(std::string()) && sSelected == NoneTitle())
    {
        const std::vector<cppstring> vCameras = m_CameraMgr.listOfAvailableCameraNames();
        if (!vCameras.empty())
        {
            // Silenced so that the change of entry does not run onVideoSelection() as well; it is
            // called once below and would otherwise borrow the camera twice.
            m_bFillingMenus = true;
            gtk_combo_box_set_active(GTK_COMBO_BOX(Menu(m_pBuilder, "videoSelection")), 1);
            m_bFillingMenus = false;
        }
        onVideoSelection();
    }
    syncUIToState();
}

// Choosing a camera is asynchronous when it needs a probe: m_pCamera stays null until
// cameraIsReady() sets it. A name that matches no camera, as "None" normally does, takes the
// camera away from the operation.
bool MCCaptureController::chooseVideoDeviceNamed(const std::string& sName)
{
    std::shared_ptr<Camera> pCamera =
        m_CameraMgr.cameraWithName(GTextUtils::ConvertUTF8StringToUTF16WideString(sName));
    // This window already has the camera on loan, and the manager refuses to lend it twice, so it
    // is only configured again.
    if (pCamera != nullptr && pCamera == m_pCamera)
    {
        swapInCamera(pCamera);
        return true;
    }
    // The old camera goes back before the new one is asked for, so the window holds at most one.
    if (m_pCamera != nullptr)
        m_CameraMgr.checkinCamera(m_pCamera);
    m_pCamera.reset();
    if (pCamera != nullptr)
    {
        // Must come before the checkout, since a camera that is already known to be ready runs its
        // ready action before checkoutCamera() returns.
        cameraWillPrep();
        std::weak_ptr<MCCaptureController*> pAlive = m_pAlive;
        m_CameraMgr.checkoutCamera(
            pCamera,
            [pAlive, pCamera, sName](Camera&, const std::optional<std::string>& error)
            {
                if (auto pThis = pAlive.lock())
                    (*pThis)->cameraIsReady(pCamera, sName, error);
            },
            [pAlive](Camera& camera)
            {
                if (auto pThis = pAlive.lock())
                    (*pThis)->cameraWentAway(camera);
            });
        syncUIToState();
    }
    else
    {
        if (m_pOperation != nullptr)
            m_pOperation->configureCamera(nullptr, nullptr);
        // Recorded at once here, whereas a real camera's name is recorded only when it is ready. A
        // camera that fails to open thus does not replace the name kept in the settings.
        m_Names.m_sVideoName = sName;
    }
    return true;
}

void MCCaptureController::cameraIsReady(const std::shared_ptr<Camera>& pCamera, const std::string& sName,
                                        const std::optional<std::string>& error)
{
    // The manager has already ended the loan of a camera that failed, so there is nothing to check
    // in; the pointer and the sizes are just dropped.
    if (error)
    {
        tellUserAboutError(SCaptureError::Platform(*error));
        m_pCamera.reset();
        setSizes({});
        return;
    }
    m_pCamera = pCamera;
    m_Names.m_sVideoName = sName;
    syncUIToState();
    swapInCamera(pCamera);
}

// The operation lets go of the camera before it is checked in, because that closes the device. The
// remembered name is kept, so the camera's menu entry can be selected again if it returns.
void MCCaptureController::cameraWentAway(Camera&)
{
    Log("Oh no! Camera went away!");
    if (m_pOperation != nullptr)
        m_pOperation->configureCamera(nullptr, nullptr);
    if (m_pCamera != nullptr)
        m_CameraMgr.checkinCamera(m_pCamera);
    setSizes({});
    m_pCamera.reset();
}

// Gives the camera to the current operation by way of a fresh pre-roll. Without an operation only
// the settling period starts; a later setCaptureType() applies the menus and comes back here
// through chooseVideoDeviceNamed().
void MCCaptureController::swapInCamera(const std::shared_ptr<Camera>& pCamera)
{
    cameraWillPrep();
    if (m_pOperation == nullptr)
        return;
    // This is the operation's own reset(), called through the pointer; the operation itself is
    // kept, unlike with m_pOperation.reset() elsewhere.
    m_pOperation->reset();
    std::weak_ptr<MCCaptureController*> pAlive = m_pAlive;
    m_pOperation->beginPreRollCompletingWithBlock(
        [pAlive, pCamera](MCVideoOperation& operation, const std::optional<SCaptureError>& error)
        {
            auto pThis = pAlive.lock();
            if (pThis == nullptr)
                return;
            MCCaptureController& self = **pThis;
            if (error)
            {
                self.tellUserAboutError(error);
                return;
            }
            SCaptureError configureError;
            if (!operation.configureCamera(pCamera, &configureError))
            {
                self.tellUserAboutError(configureError);
                self.m_CameraMgr.checkinCamera(pCamera);
            }
            // The sizes must be in the menu before onChangeResolution() reads its selection. The
            // display size is set first as a base, and the size selected in the menu, if there is
            // one, then replaces it.
            self.setSizes(generateSizesForCamera(pCamera->displaySize()));
            operation.setPreferredSize(pCamera->displaySize());
            self.onAudioSelection();
            self.onVideoCompSelection();
            self.onAudioCompSelection();
            self.onChangeResolution();
            // Comes after the choices, because applying them calls cameraWillPrep() and starts the
            // settling period anew.
            self.cameraDidPrep();
            self.syncUIToState();
        });
}

// The old index would point into the wrong list, so it is cleared first; the refill then picks the
// last size. An empty list clears the resolution menu alone and leaves the others.
void MCCaptureController::setSizes(std::vector<SCameraSize> vSizes)
{
    m_vSizes = std::move(vSizes);
    m_nCurrentSizeIndex = -1;
    if (m_vSizes.empty())
    {
        m_bFillingMenus = true;
        FillMenu(m_pBuilder, "resolutionPopup", {}, std::nullopt, -1);
        m_bFillingMenus = false;
        return;
    }
    enumerateDevicesAndSettingsUpdatingMenus();
}

// Gives a default size when nothing valid is selected, for instance between a camera going away
// and the next one reporting ready.
SCameraSize MCCaptureController::userRequestedSize() const
{
    if (m_nCurrentSizeIndex < 0 || m_nCurrentSizeIndex >= static_cast<int64_t>(m_vSizes.size()))
        return SCameraSize{};
    return m_vSizes[static_cast<size_t>(m_nCurrentSizeIndex)];
}

// An index outside the list is ignored before the settling period starts, so an empty menu neither
// changes the operation nor holds up the controls.
void MCCaptureController::handleResolutionChange()
{
    if (m_nCurrentSizeIndex < 0 || m_nCurrentSizeIndex >= static_cast<int64_t>(m_vSizes.size()))
        return;
    if (m_pOperation != nullptr)
        m_pOperation->setPreferredSize(m_vSizes[static_cast<size_t>(m_nCurrentSizeIndex)]);
    cameraWillPrep();
}

// "None" removes the sound input. A name not in the list changes nothing and still returns true;
// false means that the operation refused the input.
bool MCCaptureController::chooseAudioDeviceNamed(const std::string& sName)
{
    if (sName == NoneTitle())
    {
        if (m_pOperation != nullptr)
            m_pOperation->configureAudioInput(nullptr, nullptr);
        m_Names.m_sAudioName = sName;
        return true;
    }
    for (const auto& pInput : m_vAudioInputs)
    {
        if (pInput->localizedDisplayName() != sName)
            continue;
        cameraWillPrep();
        SCaptureError error;
        if (m_pOperation != nullptr && !m_pOperation->configureAudioInput(pInput, &error))
        {
            tellUserAboutError(error);
            return false;
        }
        // Recorded only once the operation has accepted the input, so after a refusal the settings
        // keep the earlier name.
        m_Names.m_sAudioName = sName;
        break;
    }
    syncUIToState();
    return true;
}

bool MCCaptureController::chooseVideoCompNamed(const std::string& sName)
{
    for (const auto& pPreset : Presets(kCaptureMediaTypeVideo))
    {
        if (pPreset->localizedDisplayName() != sName)
            continue;
        // Recorded before the operation is asked, unlike the sound input's name, so a preset that
        // is refused remains the remembered choice. An unknown name leaves the stored one as it
        // was.
        m_Names.m_sVideoCompID = sName;
        cameraWillPrep();
        SCaptureError error;
        if (m_pOperation != nullptr && !m_pOperation->configureVideoComp(pPreset, &error))
        {
            tellUserAboutError(error);
            return false;
        }
        break;
    }
    syncUIToState();
    return true;
}

bool MCCaptureController::chooseAudioCompName(const std::string& sName)
{
    for (const auto& pPreset : Presets(kCaptureMediaTypeSound))
    {
        if (pPreset->localizedDisplayName() != sName)
            continue;
        // As with the video preset, the display name is stored, because the menu is matched by
        // title the next time it is filled.
        m_Names.m_sAudioCompID = sName;
        cameraWillPrep();
        SCaptureError error;
        if (m_pOperation != nullptr && !m_pOperation->configureAudioComp(pPreset, &error))
        {
            tellUserAboutError(error);
            return false;
        }
        break;
    }
    syncUIToState();
    return true;
}

double MCCaptureController::requestedDurationSeconds() const
{
    return requestedDurationSeconds(*m_pDlgOptions);
}

// Returns an empty string when there is no folder to capture into, which onCapture() takes as the
// sign not to start. The counter is a member, so numbering carries on from one movie to the next.
std::string MCCaptureController::pathForMovieFile()
{
    if (m_pDlgOptions->sMovieBaseName.empty())
        m_pDlgOptions->sMovieBaseName = Text(L"IDSX_VIDEOCAPTURE_MOVIE_BASE_NAME");
    cppstring sError;
    const std::string sFolder = Narrow(GVideoCaptureDlg::OSCaptureFolder(&sError));
    if (sFolder.empty())
    {
        Log("*** No folder for captures: " + Narrow(sError));
        return std::string();
    }
    // The base name comes from the options and may hold characters a file name cannot, so it is
    // cleaned before use.
    return claimCaptureFile(sFolder,
                            Narrow(GTextUtils::CleanUpStringForFilename(m_pDlgOptions->sMovieBaseName)),
                            DateText(), ".mov", &m_nMovieCounter);
}

// The base name is a fixed resource text, not the user's movie name, and pictures count separately
// from movies.
std::string MCCaptureController::pathForImageFile()
{
    cppstring sError;
    const std::string sFolder = Narrow(GVideoCaptureDlg::OSCaptureFolder(&sError));
    if (sFolder.empty())
    {
        Log("*** No folder for captures: " + Narrow(sError));
        return std::string();
    }
    return claimCaptureFile(sFolder, Narrow(Text(L"IDSX_VIDEO_CAPTURE_GRAB_IMAGE")), DateText(), ".png",
                            &m_nImageCounter);
}

// -- Capturing

void MCCaptureController::onCapture()
{
    if (m_pOperation == nullptr)
        return;
    if (m_pOperation->state() == kVideoOperationCapturing)
    {
        m_pOperation->endCapture();
        return;
    }
    if (m_pOperation->state() != kVideoOperationReady)
        return;
    // The file is claimed before data collection starts, so a failure here leaves nothing to undo.
    // Time lapse counts as a movie.
    const std::string sPath =
        m_nCaptureType == kCaptureTypeTakePicture ? pathForImageFile() : pathForMovieFile();
    if (sPath.empty())
    {
        // Begins nothing: there is no private file to capture into.
        tellUserAboutError(SCaptureError::Platform(Narrow(Text(L"IDSX_VIDEOCAPTURE_NO_FILE"))));
        return;
    }
    m_pOperation->setOutputFilePath(sPath);
    m_pOperation->setDurationSeconds(requestedDurationSeconds());
    m_pOperation->setSecondsBetweenFrames(GTimeUtils::ConvertTimeToSeconds(
        m_pDlgOptions->fCaptureInterval, m_pDlgOptions->eCaptureIntervalUnits));
    // Tracks whether this capture began a collection, which the failure paths below and in
    // captureComplete() consult before stopping one.
    m_bCollectionStarted = false;
    if (m_pDlgOptions->bStartCollectionOnCapture && m_nCaptureType != kCaptureTypeTakePicture)
    {
        unsigned long nDataSet = 0;
        GVideoCaptureDlg::StartRUDDataCollection(&nDataSet);
        m_pCreationInfo->nDataSetID = nDataSet;
        m_bCollectionStarted = true;
    }
    m_fStartTime = m_fMovieStartTime = AbsoluteTime();
    std::weak_ptr<MCCaptureController*> pAlive = m_pAlive;
    const bool bBegun = m_pOperation->beginCaptureCompletingWithBlock(
        [pAlive](MCVideoOperation&, const std::optional<SCaptureError>& error)
        {
            if (auto pThis = pAlive.lock())
                (*pThis)->captureComplete(error);
        });
    // A capture that fails to begin may already have reported its error through the block, which
    // stops the collection and clears the flag. Testing the flag keeps it from being stopped
    // twice.
    if (!bBegun && m_bCollectionStarted)
    {
        m_bCollectionStarted = false;
        GVideoCaptureDlg::StopRUDDataCollection();
    }
    // A timer left from an earlier capture is stopped, or two would advance the same tick count
    // and upset the blinking.
    if (m_pRedDotTimer != nullptr)
        m_pRedDotTimer->Invalidate();
    m_nRedDotTicks = 0;
    // The first tick comes at once, with the timer already kept, so that it can stop the timer.
    m_pRedDotTimer = TimerBlockTrampoline::scheduledTimerWithTimeInterval(kRedDotSeconds, true,
                                                                          [pAlive](GRunLoopTimer& timer)
                                                                          {
                                                                              if (auto pThis = pAlive.lock())
                                                                                  (*pThis)->redDotTick(timer);
                                                                          });
    redDotTick(*m_pRedDotTimer);
    syncUIToState();
}

// Odd ticks show the dot and even ones hide it: the first tick makes the count 1, so it appears at
// once, and the second makes it 2 and hides it.
bool MCCaptureController::redDotShown() const
{
    return m_pRedDotTimer != nullptr && m_nRedDotTicks % 2 == 1;
}

void MCCaptureController::redDotTick(GRunLoopTimer& timer)
{
    const bool bCapturing = m_pOperation != nullptr && m_pOperation->state() == kVideoOperationCapturing;
    ++m_nRedDotTicks;
    // A capture may end without telling the timer, so each tick checks. If the capture never
    // began, the tick made by onCapture() itself lands here and the dot does not appear. The
    // comparison lets only the current timer stop the blinking, not a tick from one already
    // replaced.
    if (!bCapturing && &timer == m_pRedDotTimer.get())
    {
        m_nRedDotTicks = 0;
        timer.Invalidate();
        // May destroy the timer that the parameter refers to, so it must not be used after this
        // line.
        m_pRedDotTimer.reset();
    }
    if (GtkWidget* pDot = Widget(m_pBuilder, "redDot"))
        gtk_widget_queue_draw(pDot);
}

void MCCaptureController::captureComplete(const std::optional<SCaptureError>& error)
{
    if (error)
    {
        // A collection begun with a capture that failed would run on alone.
        if (m_bCollectionStarted)
        {
            m_bCollectionStarted = false;
            GVideoCaptureDlg::StopRUDDataCollection();
        }
        tellUserAboutError(error);
        // Lacking a video input is something the user can put right in the settings, so the drawer
        // is opened for them after the alert.
        if (error->m_sDomain == kCaptureErrorDomain && error->m_nCode == kCaptureErrorNoVideoInput &&
            !drawerIsOpen())
            setDrawerOpen(true);
        return;
    }
    // Chosen by the type at the moment of completion, which setCaptureType() changes only after it
    // has ended the old operation.
    if (m_nCaptureType == kCaptureTypeTakePicture)
        takePictureComplete();
    else
        videoCaptureComplete();
}

void MCCaptureController::videoCaptureComplete()
{
    if (m_pDlgOptions->bStartCollectionOnCapture)
    {
        m_bCollectionStarted = false;
        GVideoCaptureDlg::StopRUDDataCollection();
    }
    GApplicationServices& services = GApplicationServices::Get();
    GUtils::AssertPreamble(services.GetDocument() != nullptr, __FILE__, __func__, __LINE__, L"");
    // Without a page there is nowhere to put the movie, and without the operation its path is not
    // known, so nothing is placed.
    if (services.GetCurrentPage() == nullptr || m_pOperation == nullptr)
    {
        syncUIToState();
        return;
    }
    m_pCreationInfo->sMoviePath =
        GTextUtils::ConvertUTF8StringToUTF16WideString(m_pOperation->outputFilePath());
    m_pCreationInfo->fDataSourceLatency = 0;
    m_pCreationInfo->fCameraLatency = m_fMovieStartTime - m_fStartTime;
    m_pCreationInfo->bTimeLapse = m_pDlgOptions->bTimeLapseMode;
    GVideoCaptureDlg::PlaceCapturedMovie(*m_pCreationInfo, m_pDlgOptions->bStartCollectionOnCapture,
                                         m_fMovieStartTime - m_fStartTime);
    syncUIToState();
}

// Needs the operation for the path of the picture, so the path is read before close(), which drops
// the operation.
void MCCaptureController::takePictureComplete()
{
    GFileRef file(GTextUtils::ConvertUTF8StringToUTF16WideString(m_pOperation->outputFilePath()));
    VideoCapturePictureCreation record;
    // A request for gel analysis overrides the photo type chosen in the options.
    record.nPhotoType = m_bUserRequestedGelAnalysis ? 1 : m_pDlgOptions->eTakePhotoType;
    record.bAutoArrange = m_pDlgOptions->bAutoArrangeAfterPhoto;
    record.pPictureFile = &file;
    GVideoCaptureDlg::PlaceCapturedPicture(record);
    // The option alone is not enough: the window closes itself only when it was opened for a gel
    // photo. syncUIToState() copes with the operation that is then gone.
    if (m_pDlgOptions->bCloseWindowAfterPhoto && m_bUserRequestedGelAnalysis)
        close();
    syncUIToState();
}

// The dialog edits a copy, so cancelling leaves the options as they were. On acceptance the time
// lapse option may disagree with the capture type, and the type is made to follow it.
void MCCaptureController::onOptions()
{
    m_pDlgOptions->bCameraSettingsEnabled = false;
    m_pDlgOptions->pAlternateCameraSettings = nullptr;
    const SCameraSize size = m_pOperation != nullptr ? m_pOperation->preferredSize() : SCameraSize{};
    // The step through int64_t drops any fraction and keeps the narrowing to 16 bits defined for
    // large values, which a direct conversion from double would not be.
    g_KludgyVideoSizeHackHackHack.width = static_cast<uint16_t>(static_cast<int64_t>(size.m_fWidth));
    g_KludgyVideoSizeHackHackHack.height = static_cast<uint16_t>(static_cast<int64_t>(size.m_fHeight));
    SVideoCaptureDlgOptions copy;
    copy.Copy(*m_pDlgOptions);
    if (GDialogs::OSVideoCaptureOptionsDialog(&copy))
    {
        m_pDlgOptions->Copy(copy);
        // Turning time lapse on moves to that type from any other, while turning it off goes to
        // movies only if time lapse was in use; single pictures are left alone.
        if (m_pDlgOptions->bTimeLapseMode && m_nCaptureType != kCaptureTypeTimeLapse)
            setCaptureType(kCaptureTypeTimeLapse);
        else if (!m_pDlgOptions->bTimeLapseMode && m_nCaptureType == kCaptureTypeTimeLapse)
            setCaptureType(kCaptureTypeMovie);
    }
    // A camera settings dialog the options dialog left behind is not kept.
    delete copy.pAlternateCameraSettings;
    // Copying the accepted options back can bring the pointer along, and the object it names has
    // just been deleted.
    m_pDlgOptions->pAlternateCameraSettings = nullptr;
    syncUIToState();
}

// Without an error there is only a log line and no alert, as there is nothing to tell the user.
void MCCaptureController::tellUserAboutError(const std::optional<SCaptureError>& error)
{
    if (!error)
    {
        Log("*** VideoCapture Error: (null)");
        return;
    }
    // An error without a description is named by its number, so code 5 reads "error 5" and the
    // alert is not blank.
    const std::string sDescription =
        error->m_sDescription.empty() ? "error " + std::to_string(error->m_nCode) : error->m_sDescription;
    Log("*** VideoCapture Error: " + error->m_sDomain + " " + std::to_string(error->m_nCode) + " " +
        sDescription);
    SAlertRequest request;
    request.m_eStyle = EAlertStyle::kWarning;
    request.m_sMessage = GTextUtils::ConvertUTF8StringToUTF16WideString(sDescription);
    request.m_vButtons = {Text(L"IDSX_OK")};
    GAlertResponder::RunAlert(request);
}

// Ends the capture before the pre-roll beneath it and then drops the operation. A second call
// finds none and returns, so closing the window and then destroying the controller is fine.
void MCCaptureController::teardownCaptureComponents()
{
    if (m_pOperation == nullptr)
        return;
    m_pOperation->endCapture();
    m_pOperation->endPreRoll();
    m_pOperation.reset();
}
