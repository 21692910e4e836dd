// The application controller's life cycle: start-up, the half-second timers, system notices, hot keys,
// files from outside, quitting and the teardown.
#include "Shell/TallyscopeAppController.h"

#include "App/GApplicationBrain.h"
#include "App/GDynamicMenus.h"
#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Dialogs/Framework/GDialogs.h"
#include "FileFormat/GFileRef.h"
#include "Objects/EStdObjectType.h"
#include "Platform/Base/GSystemLog.h"
#include "Platform/RunLoop/GRunLoop.h"
#include "Platform/RunLoop/GRunLoopTimer.h"
#include "Platform/ZipIO/ZipIOSimulatedBus.h"
#include "Shell/MCCoreLink.h"
#include "Shell/MCWindowController.h"

#include <glib-unix.h>

#include <array>
#include <csignal>

namespace
{
constexpr double kTimerIntervalSeconds = 0.5;
constexpr uint64_t kDocumentID = kStdObjectTypeDocument;
constexpr uint64_t kAcquisitionManagerID = kStdObjectTypeMBLBrain;
constexpr uint64_t kReplayWindowID = kStdObjectTypeReplayWindow;

// The system notices after which dates, times and numbers are formatted afresh.
constexpr std::array<const char*, 6> kLocaleNotices = {
    "AppleDatePreferencesChangedNotification",   "AppleTimePreferencesChangedNotification",
    "AppleNumberPreferencesChangedNotification", "NSSystemTimeZoneDidChangeDistributedNotification",
    "AppleColorPreferencesChangedNotification",  "AppleLanguagePreferencesChangedNotification",
};

// Log lines and the Bluetooth library's folder are UTF-8, while the program's own strings are
// wide.
std::string Narrow(const cppstring& sText)
{
    return GTextUtils::ConvertUTF16WideStringToUTF8String(sText);
}

// Takes the member itself by reference, so it is empty afterwards. An empty one is passed over,
// which lets cleanUp run before awakeFromNib has made the timers, or a second time.
void InvalidateTimer(std::shared_ptr<GRunLoopTimer>& pTimer)
{
    if (pTimer)
        pTimer->Invalidate();
    pTimer.reset();
}
} // namespace

// Must run before awakeFromNib, which builds the menus from the index zeroed here and empties the
// USB registrations made here.
void TallyscopeAppController::init()
{
    m_bAppStartupComplete = false;
    m_bPrinting = false;
    m_bUserQuitting = false;
    m_bTerminating = false;
    m_nDialogCount = 0;
    // The place in the menu bar for the next menu that the layout lacks: the first such menu goes
    // in at 0, the second at 1, so they keep the menu file's order.
    m_nNewTopLevelMenuIndex = 0;
    initDeviceAccess();
    // Running init again starts with registrations afresh.
    _cleanUpUSBNotifications();
    // The clean-up only empties the list, and registerForUSBNotifications asserts that the pointer
    // itself is null.
    m_pvNotifications.reset();
    // Before the registrations, so that the units count as attached at start-up.
    plugSimulatedUnits();
    registerForUSBNotifications();
    // The run loop's common modes already take in the modal runs, so the core's timers keep firing there.
    core().WatchLocaleNotices(this);
    // Tells cleanUp that the system activity is still to be released.
    m_bActivity = true;
}

// The result speaks for Bluetooth alone. init ignores it, since start-up goes on either way.
bool TallyscopeAppController::initDeviceAccess()
{
    core().InitializeUSBLibrary();
    const bool bStarted = core().InitializeBluetoothLibrary(Narrow(GUtils::OSGetSupportFolder()));
    // Without an adapter or its daemon the program still runs; only classic-Bluetooth devices are missing.
    if (!bStarted)
        GUtils::Trace(L"*** The classic-Bluetooth library did not start; going on without it", __FILE__,
                      __func__, __LINE__);
    return bStarted;
}

// The second half of start-up, after init. The brain has to exist before a document is opened or
// begun, and the timers come last, so no tick falls into a half-finished start-up.
void TallyscopeAppController::awakeFromNib()
{
    GSystemLog::Write(std::string("-[TallyscopeAppController awakeFromNib]"));
    _setupMenuBar();
    core().WatchSleepNotices(this);
    // An existing brain is kept, and the check for another running copy is then not repeated.
    if (!core().HasAppBrain())
    {
        core().CreateAppBrain(this);
        core().SetAnotherCopyRunning(core().IsAnotherCopyRunning());
    }
    // Until this is set, serviceAsyncMessages delivers nothing.
    setAppStartupComplete(true);
    // The devices attached before start-up are the start-up's to find, not hot-plug events.
    _forgetUSBNotifications();
    GUtils::AssertPreamble(m_pMainWindowController != nullptr, __FILE__, __func__, __LINE__, cppstring());
    m_pMainWindowController->_setupTextContextMenus();

    if (!core().StartupFilePreference())
        core().AppMessage(GMsg::kNewExperiment);
    else
    {
        GFileRef startupFile = core().StartupFileRefPreference();
        // A missing file is never sent to the document. A reply of -1 counts as not opened, and
        // both cases end in a new experiment below.
        const bool bOpened = core().FileExists(startupFile) &&
                             core().DispatchMessage(kDocumentID, GMsg::kOpenStartupFile, &startupFile) != -1;
        // A later save asks for a name instead of overwriting the start-up file, opened or not.
        if (core().StartupFileReadOnlyPreference())
            core().DispatchMessage(kDocumentID, GMsg::kSetFileName, nullptr);
        if (!bOpened)
            core().AppMessage(GMsg::kNewExperiment);
    }

    // The default mode only: they pause while a modal run goes on.
    GRunLoop& mainLoop = GRunLoop::Main();
    // The three callbacks hold a bare pointer to the controller, so cleanUp has to invalidate the
    // timers.
    m_pPreventProcessorCyclingTimer =
        mainLoop.ScheduleTimer(kTimerIntervalSeconds, ERunLoopMode::kDefault, true,
                               [this](GRunLoopTimer&) { conditionallyPreventPowerCycling(); });
    m_pServiceAsyncMessagesTimer = mainLoop.ScheduleTimer(kTimerIntervalSeconds, ERunLoopMode::kDefault, true,
                                                          [this](GRunLoopTimer&) { serviceAsyncMessages(); });
    m_pCheckUSBNotificationsTimer =
        mainLoop.ScheduleTimer(kTimerIntervalSeconds, ERunLoopMode::kDefault, true,
                               [this](GRunLoopTimer&) { _checkUSBNotifications(); });
    core().SetMainThreadPriority();
}

// Polled rather than told of changes: while the count is above zero each tick renews the activity,
// and when it falls from 1 to 0 the next tick releases it.
void TallyscopeAppController::conditionallyPreventPowerCycling()
{
    if (core().HasAppBrain() && core().PreventSleepCount() != 0)
        core().UpdateSystemActivity();
    else
        core().ReleaseSystemActivity();
}

void TallyscopeAppController::serviceAsyncMessages()
{
    if (m_bAppStartupComplete)
        core().DeliverAllPendingMessages();
}

void TallyscopeAppController::receiveSleepNote(const std::string& sName)
{
    if (core().HasAppBrain())
        core().HandleSleepDemand();
    GSystemLog::Writef("receiveSleepNote: %s", sName.c_str());
}

void TallyscopeAppController::receiveWakeNote(const std::string& sName)
{
    if (core().HasAppBrain())
        core().HandleWakeup();
    GSystemLog::Writef("receiveWakeNote: %s", sName.c_str());
}

// The name must match one of the listed notices exactly; others are ignored. The formatters are
// dropped before the page is refreshed, or it would be drawn again with the old formats.
void TallyscopeAppController::_localeChanged(const std::string& sName)
{
    for (const char* pNotice : kLocaleNotices)
    {
        if (sName == pNotice)
        {
            core().DropCachedFormatters();
            if (core().HasCurrentPage())
                core().RefreshCurrentPage();
            return;
        }
    }
}

// Returns true when the key is used up here, and false to leave it to others.
bool TallyscopeAppController::performHotKey(char32_t cCharacter, uint32_t nModifiers)
{
    const bool bCommand = (nModifiers & kKeyModifierCommand) != 0;
    // An acquisition waiting for its trigger takes whatever key comes without Command, so a plain
    // T starts it. Command combinations still reach the shortcuts below.
    if (core().HasAcquisitionManager() && !bCommand && core().IsWaitingForKeyboardTrigger())
    {
        core().DispatchMessage(kAcquisitionManagerID, GMsg::kKeyboardTrigger);
        return true;
    }
    // Further modifiers do no harm: Command, Control and Shift together still count as
    // Command-Control. Letters are matched as capitals only, so a lower-case one falls to the
    // default and returns false.
    const bool bCommandControl = bCommand && (nModifiers & kKeyModifierControl) != 0;
    const bool bCommandOption = bCommand && (nModifiers & kKeyModifierOption) != 0;
    // This switch settles whether the key and its modifiers are a shortcut, and handles the
    // Command-Option ones itself. Only Command-Control letters get past it to the second switch.
    switch (cCharacter)
    {
    case U'$':
        if (!bCommandOption)
            return false;
        core().AppMessage(GMsg::kShowOlderInterfaceStatus);
        return true;
    case U'T':
        if (!bCommandOption)
            return false;
        core().AppMessage(GMsg::kOpenTerminal);
        return true;
    case U'A':
    case U'F':
    case U'H':
    case U'O':
    case U'Q':
    case U'V':
        if (!bCommandControl)
            return false;
        break;
    default:
        return false;
    }
    switch (cCharacter)
    {
    case U'A':
        core().MessageBox(QBXResourceStrings::StringValueForKey(L"IDSX_CLEARING_AUTOCREATED_FLAG"));
        core().AppMessage(GMsg::kClearAutoCreated);
        break;
    case U'H':
        // Without a current page nothing happens, but the key still counts as used.
        if (core().HasAppBrain() && core().HasCurrentPage())
            core().ForceGraphSizeOnCurrentPage();
        break;
    case U'O':
        // One key toggles the log. An empty path from OpenLog means that no log was opened, and
        // then no message is shown.
        if (core().IsLogOpen())
        {
            core().CloseLog();
            core().MessageBox(QBXResourceStrings::StringValueForKey(L"IDSX_CLOSING_LOGFILE"));
        }
        else if (const cppstring sPath = core().OpenLog(); !sPath.empty())
        {
            cppstring sText = QBXResourceStrings::StringValueForKey(L"IDSX_OPENING_LOGFILE");
            // Puts the log's path in place of the marker text, which is itself a resource string.
            GTextUtils::StringReplace(
                &sText, QBXResourceStrings::StringValueForKey(L"IDSX_OPENING_LOGFILE_SUB"), sPath);
            core().MessageBox(sText);
        }
        break;
    case U'Q':
        core().DispatchMessage(kDocumentID, GMsg::kSaveAsStationery);
        break;
    case U'V':
        core().AppMessage(GMsg::kEditPasteAlternate);
        break;
    default:
        break;
    }
    return true;
}

// True means the request was accepted, not that a file is open: an empty list and a deferred file
// also give true. Only a reply of -1 from the open message gives false.
bool TallyscopeAppController::openFiles(const std::vector<cppstring>& vPaths)
{
    if (vPaths.empty())
        return true;
    if (vPaths.size() > 1)
        GSystemLog::Write("*** Tallyscope can only have one file open at a time. Only the first file will be "
                          "opened: '" +
                          Narrow(vPaths.front()) + "'");
    if (isInADialog())
    {
        // There is room for one path, so a second request during the same dialog replaces the
        // first.
        s_DeferDuringDialogFileToOpen = vPaths.front();
        GSystemLog::Write("### Cannot open a file during modal dialog session. Will defer file open: " +
                          Narrow(vPaths.front()));
        return true;
    }
    GFileRef file;
    file.Assign(vPaths.front());
    return core().AppMessage(GMsg::kOpenFile, &file) != -1;
}

// Decides only whether the program may quit; terminate acts on the answer. The dialog test comes
// first, so an open dialog refuses even when the user is already quitting.
TallyscopeAppController::ETerminateReply TallyscopeAppController::applicationShouldTerminate()
{
    // Silently: the dialog stays up.
    if (isInADialog())
        return ETerminateReply::kTerminateCancel;
    // Skips the document's question as well as the pending messages.
    if (m_bUserQuitting)
        return ETerminateReply::kTerminateNow;
    // Waiting messages and unfinished edits are settled first, so that the document answers for
    // its latest state.
    core().DeliverAllPendingMessages();
    if (core().HasAppBrain())
        core().AppMessage(GMsg::kEndLocalEdits);
    if (core().HasAppBrain() && core().HasDocument() && !core().DocumentOKToQuit())
        return ETerminateReply::kTerminateCancel;
    return ETerminateReply::kTerminateNow;
}

// Ends in one of three ways: put off until the modal run is over, refused with nothing changed so
// that it can be asked again, or carried out by stopping the main loop.
void TallyscopeAppController::terminate()
{
    if (m_bTerminating)
        return;
    // Refused silently in a modal run, the request would be lost: a logout could never end the program.
    // The default mode's block runs once no modal run is left.
    GRunLoop& loop = GRunLoop::Main();
    if (loop.IsInModalRun())
    {
        // However many requests arrive during a modal run, one block is queued.
        if (!m_bTerminatePending)
        {
            m_bTerminatePending = true;
            loop.PerformBlock(ERunLoopMode::kDefault,
                              [this]
                              {
                                  // Cleared before the new attempt, which may meet another modal
                                  // run and must be able to queue itself again.
                                  m_bTerminatePending = false;
                                  terminate();
                              });
        }
        return;
    }
    if (applicationShouldTerminate() != ETerminateReply::kTerminateNow)
        return;
    m_bTerminating = true;
    // Lets Run return in main, which then calls applicationWillTerminate.
    loop.Stop();
}

// GLib runs the callback from its main loop, not inside the signal handler, so terminate may do
// ordinary work such as asking about the document.
void TallyscopeAppController::watchTerminateSignals()
{
    // Captures nothing, because GLib needs a plain function pointer; the controller is therefore
    // fetched through appController.
    const auto onSignal = [](gpointer) -> gboolean
    {
        appController().terminate();
        // Keeps the source alive, so a later signal works after a refused quit.
        return G_SOURCE_CONTINUE;
    };
    for (const int nSignal : {SIGTERM, SIGINT})
        m_vTerminateSignalSources.push_back(g_unix_signal_add(nSignal, onSignal, nullptr));
}

void TallyscopeAppController::applicationWillTerminate()
{
    GSystemLog::Write(std::string(" *** applicationWillTerminate ***"));
    cleanUp();
}

// Undoes init and awakeFromNib in an order that matters: whatever can still call in is stopped
// before the objects it would reach are deleted.
void TallyscopeAppController::cleanUp()
{
    for (const unsigned nSource : m_vTerminateSignalSources)
        g_source_remove(nSource);
    // The ids are spent once removed; GLib treats removing one again as an error.
    m_vTerminateSignalSources.clear();
    // Timers first: none may fire into what goes below.
    InvalidateTimer(m_pPreventProcessorCyclingTimer);
    InvalidateTimer(m_pServiceAsyncMessagesTimer);
    InvalidateTimer(m_pCheckUSBNotificationsTimer);
    // Replay and live readouts stop while the brain still exists.
    core().DispatchMessage(kReplayWindowID, GMsg::kStopReplayAndRepeat);
    if (core().HasAcquisitionManager())
        core().StopLiveReadouts();
    _cleanUpUSBNotifications();
    core().DeleteAppBrain();
    // After the sources that used them, and the registrations made through their layer.
    m_pSimulatedUnits.reset();
    setDynamicMenus(nullptr);
    if (m_bActivity)
    {
        core().ReleaseSystemActivity();
        m_bActivity = false;
    }
    core().DeinitializeBluetoothLibrary();
    core().FreeResourceStrings();
    core().StopWatchingNotices();
}

// For callers that need a brain to exist. Code that may run without one, such as the sleep and
// wake handlers, asks HasAppBrain first.
GApplicationBrain* TallyscopeAppController::appBrain() const
{
    GApplicationBrain* pBrain = GetAppBrain();
    GUtils::AssertPreamble(pBrain != nullptr, __FILE__, __func__, __LINE__, cppstring());
    return pBrain;
}

void TallyscopeAppController::orderFrontCustomAboutPanel()
{
    GDialogs::OSAboutDialog();
}

void TallyscopeAppController::orderFrontAboutQuorbelPanel()
{
    GDialogs::OSAboutQuorbelDialog();
}
