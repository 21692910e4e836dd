#pragma once

#include "Base/QBXTypes.h"

#include "Objects/GMsg.h"
#include "Platform/UI/GShellServices.h"
#include "Platform/UI/MCMenu.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class GApplicationBrain;
class GDynamicMenus;
class GPortRef;
class GRunLoopTimer;
class MCCoreLink;
class MCUndoManagerFacade;
class MCWindowController;
struct QBX_USBNotificationRecord;
class ZipIOSimulatedBus;
struct SMenuItem;
typedef struct _GtkWindow GtkWindow;

// The application controller, the one object through which the shell reaches the core. It starts the
// device libraries, builds the menu bar from the menu file, makes the application object, opens the
// start-up document, runs the half-second timers, turns every command into its message or handler call,
// answers quitting and files opened from outside, and tears down in a fixed order. It keeps the count of
// modal runs that are up, which is the one test of whether a dialog shows, and runs the modal session of
// every dialog window. Main thread only.
class TallyscopeAppController
{
public:
    // The platform's answer to a terminate request.
    enum class ETerminateReply
    {
        kTerminateCancel,
        kTerminateNow,
    };

    // The modal session's answers.
    static constexpr long kModalResponseOK = GShellServices::kModalResponseOK;
    static constexpr long kModalResponseCancel = GShellServices::kModalResponseCancel;
    static constexpr long kModalResponseAbort = GShellServices::kModalResponseAbort;

    static TallyscopeAppController& appController();

    TallyscopeAppController(const TallyscopeAppController&) = delete;
    TallyscopeAppController& operator=(const TallyscopeAppController&) = delete;

    // Counts the window as a dialog, centres and shows it, pauses live readouts, runs its modal session
    // until stopModalWithCode or abortModal, uncounts it, resumes the readouts through the message queue
    // when they ran, and answers the code. A window closed from outside ends the session as Cancel.
    static long runModalForWindow(GtkWindow* pWindow);
    // End the innermost modal session with the code, or with kModalResponseAbort.
    static void stopModalWithCode(long nCode);
    static void abortModal();

    // True when a modal run begins, false when it ends; every modal loop of its own calls it in pairs.
    // When the count comes back to 0, a file whose opening waited for the dialogs is opened.
    void setIsShowingModalDialog(bool bShowing);
    bool isInADialog() const { return m_nDialogCount != 0; }
    uint64_t dialogCount() const { return m_nDialogCount; }
    void setDialogCount(uint64_t nCount) { m_nDialogCount = nCount; }

    // The file whose opening waits for the last modal dialog to end; a later deferral replaces it.
    static std::optional<cppstring> s_DeferDuringDialogFileToOpen;

    // The document window's controller. There is always one: a window-less one until the shell hands
    // over the controller of its window.
    const std::shared_ptr<MCWindowController>& mainWindowController() const
    {
        return m_pMainWindowController;
    }
    void setMainWindowController(std::shared_ptr<MCWindowController> pController);
    // The command table; null until the shell reads the menu file.
    GDynamicMenus* gDynamicMenusPtr() const { return m_pDynamicMenus.get(); }
    void setDynamicMenus(std::unique_ptr<GDynamicMenus> pMenus);
    // The shown top-level windows other than the document window (utility windows, dialogs); none
    // without a display.
    std::vector<GtkWindow*> visibleNonMainWindows() const;
    // While a print operation runs.
    bool isPrinting() const { return m_bPrinting; }
    void setIsPrinting(bool bPrinting) { m_bPrinting = bPrinting; }

    // -- Life cycle (TallyscopeAppControllerLifecycle.cpp).
    // The initial values, the device libraries, the modal mode among the common modes, the keep-awake
    // activity. Running it again starts afresh (tests do).
    void init();
    // The menu bar, the application object, the start-up document, then the three 0.5 s timers.
    void awakeFromNib();
    // True when the classic-Bluetooth library started.
    bool initDeviceAccess();
    ETerminateReply applicationShouldTerminate();
    void applicationWillTerminate();
    // The platform's terminate request: when the answer is now, the main loop ends (the program's entry
    // then calls applicationWillTerminate). Asked while an alert or a dialog is up, it waits until the
    // last one has closed, and is then answered as ever.
    void terminate();
    bool isTerminating() const { return m_bTerminating; }
    bool isTerminatePending() const { return m_bTerminatePending; }
    // SIGTERM and SIGINT are the platform's terminate requests, until the teardown.
    void watchTerminateSignals();
    // Files from outside (the command line): only the first opens, after the last dialog when one is up.
    // False when the open failed.
    bool openFiles(const std::vector<cppstring>& vPaths);
    void orderFrontCustomAboutPanel();
    void orderFrontAboutQuorbelPanel();
    void receiveSleepNote(const std::string& sName);
    void receiveWakeNote(const std::string& sName);
    // A locale, time-zone or appearance notice of the system, by name.
    void _localeChanged(const std::string& sName);
    // The timers' work.
    void conditionallyPreventPowerCycling();
    void serviceAsyncMessages();
    // A key the page did not take, with the first character of its text and the EKeyModifier flags;
    // true when handled.
    bool performHotKey(char32_t cCharacter, uint32_t nModifiers);
    // The teardown, in its fixed order: timers, replay, live readouts, application object, menu manager,
    // activity, Bluetooth library, resource strings.
    void cleanUp();
    bool isAppStartupComplete() const { return m_bAppStartupComplete; }
    void setAppStartupComplete(bool bComplete) { m_bAppStartupComplete = bComplete; }
    bool isUserQuitting() const { return m_bUserQuitting; }
    void setUserQuitting(bool bQuitting) { m_bUserQuitting = bQuitting; }
    // The application object; asserted.
    GApplicationBrain* appBrain() const;
    const std::shared_ptr<GRunLoopTimer>& preventProcessorCyclingTimer() const
    {
        return m_pPreventProcessorCyclingTimer;
    }
    const std::shared_ptr<GRunLoopTimer>& serviceAsyncMessagesTimer() const
    {
        return m_pServiceAsyncMessagesTimer;
    }
    const std::shared_ptr<GRunLoopTimer>& checkUSBNotificationsTimer() const
    {
        return m_pCheckUSBNotificationsTimer;
    }
    // What the controller asks of the core; tests give a scripted one.
    MCCoreLink& core() { return *m_pCoreLink; }
    void setCoreLink(std::unique_ptr<MCCoreLink> pLink);
    // --

    // -- Commands (TallyscopeAppControllerCommands.cpp).
    // Delivers the queued messages, ends in-place edits unless the command edits or saves text, then acts
    // on the first row of the dispatch table the code equals; an unknown code does nothing.
    void performMenuCommand(const cppstring& sCode, void* pOptionalParam);
    // The action of every item built from the menu file.
    void handleMenuCommand(const MCMenuItem& item);
    // The user chose the item of the menu; the menu may announce it first.
    void menuItemChosen(const MCMenu& menu, const MCMenuItem& item);
    // The item's action.
    void performMenuAction(const MCMenuItem& item);
    bool shouldDeactivateEditForCommand(const cppstring& sCode) const;
    // The user's quit: refused while a dialog is up; else the document is asked, the toolbar's state is
    // stored and the application object quits.
    void handleAppQuit();
    void cut();
    void copy();
    void paste();
    void deleteSelection();
    void selectAll();
    void doPreferences();
    void testDialogue();
    void handleAnalyzeMenuMsg(GMsg::EMessage eMessage);
    // --

    // -- The menu bar (TallyscopeAppControllerMenus.cpp).
    // Loads the menu file and builds the menus into the main menu; a file without menus is fatal.
    void _setupMenuBar();
    void _insertXMLMenuInMainMenuBar(const SMenuItem& menu);
    // Before an Edit menu item acts: a Paste ends a table's cell edit first.
    void editMenuWillSendAction(const MCMenuItem& item);
    MCUndoManagerFacade& undoManagerForDocument();
    // The menu bar: the layout's menus (here only Help), then what the file adds.
    MCMenu& mainMenu() { return m_MainMenu; }
    void setMainMenu(MCMenu menu) { m_MainMenu = std::move(menu); }
    // Where the next new top-level menu goes.
    int newTopLevelMenuIndex() const { return m_nNewTopLevelMenuIndex; }
    // --

    // -- Validation and the dynamic submenus (TallyscopeAppControllerDynamicMenus.cpp).
    // Before the menu opens, and before an item's key equivalent acts: whether the item in its menu is
    // enabled; on the way its title and check mark follow the state. Disabled on any exception.
    bool validateMenuItem(MCMenuItem& item, const MCMenu& menu);
    // The items whose check mark validation sets.
    static bool isCheckMarkCommand(const cppstring& sCode);
    // The entries of the dynamic submenu of that ID into the empty list; true when there are any.
    bool returnStringItems(std::vector<cppstring>* pList, const cppstring& sDynamicMenuID);
    // Refills a dynamic submenu about to open; an empty list leaves it as it was.
    void menuNeedsUpdate(MCMenu& menu);
    // An entry of a dynamic submenu was chosen. Each handler acts on what the entry was built for, when that
    // still exists, and ignores the choice otherwise.
    void handleDynamicMenuItem(const MCMenuItem& entry, const MCMenu& menu);
    void handleGoToPageMenuItem(const MCMenuItem& entry);
    void handleChangeUnitsMenu(const MCMenuItem& entry, const MCMenu& menu);
    // --

    // -- USB hot-plug notifications (TallyscopeAppControllerUSBNotifications.cpp).
    // One registration per vendor and product of the supported families.
    struct SDeviceNotification
    {
        uint32_t m_nVendorID = 0;
        uint32_t m_nProductID = 0;
        bool m_bHID = false;
        QBX_USBNotificationRecord* m_pNotification = nullptr;
    };
    // The registrations in their order (asserts that there are none yet).
    void registerForUSBNotifications();
    void _registerForUSBNotificationOnVendorID(uint32_t nVendorID, uint32_t nProductID, bool bHID);
    // The timer's work: per registration at most one removal, then one addition, each handed to the
    // application as message 330 or 329 with its port; nothing while firmware is updated.
    void _checkUSBNotifications();
    void checkUSBNotifications() { _checkUSBNotifications(); }
    // Drops the additions queued so far (the devices attached at start-up).
    void _forgetUSBNotifications();
    void _cleanUpUSBNotifications();
    // Spectrometers get their serial number as location and name, handhelds their port's.
    void prepareDeviceSpecificPort(GPortRef* pPort, const SDeviceNotification& notification,
                                   uint32_t nLocation, bool bDeviceAdd);
    // Null before the registration.
    const std::vector<SDeviceNotification>* notifications() const { return m_pvNotifications.get(); }
    // The simulated units the environment names ("TALLYSCOPE_SIMULATED_UNITS": kinds of the one-channel
    // family, such as "temperature") go into the USB layer in place of any plugged before, as attached
    // devices; names of no kind are told on standard error. Without the variable nothing is simulated.
    void plugSimulatedUnits();
    // The USB layer they are plugged into; null without any.
    const ZipIOSimulatedBus* simulatedUnits() const { return m_pSimulatedUnits.get(); }
    // --

private:
    TallyscopeAppController();
    ~TallyscopeAppController();

    uint64_t m_nDialogCount = 0;
    // The code the innermost session was stopped with.
    long m_nModalCode = kModalResponseAbort;
    std::shared_ptr<MCWindowController> m_pMainWindowController;
    std::unique_ptr<GDynamicMenus> m_pDynamicMenus;
    bool m_bPrinting = false;
    bool m_bAppStartupComplete = false;
    bool m_bUserQuitting = false;
    bool m_bTerminating = false;
    bool m_bTerminatePending = false;
    std::vector<unsigned> m_vTerminateSignalSources;
    bool m_bActivity = false;
    std::shared_ptr<GRunLoopTimer> m_pPreventProcessorCyclingTimer;
    std::shared_ptr<GRunLoopTimer> m_pServiceAsyncMessagesTimer;
    std::shared_ptr<GRunLoopTimer> m_pCheckUSBNotificationsTimer;
    std::unique_ptr<std::vector<SDeviceNotification>> m_pvNotifications;
    std::unique_ptr<ZipIOSimulatedBus> m_pSimulatedUnits;
    std::unique_ptr<MCCoreLink> m_pCoreLink;
    std::unique_ptr<MCUndoManagerFacade> m_pUndoFacade;
    MCMenu m_MainMenu;
    int m_nNewTopLevelMenuIndex = 0;
};

// Counts a modal run of its own (an alert, a panel) as a dialog while it lives.
class StModalDialog
{
public:
    StModalDialog() { TallyscopeAppController::appController().setIsShowingModalDialog(true); }
    ~StModalDialog() { TallyscopeAppController::appController().setIsShowingModalDialog(false); }
    StModalDialog(const StModalDialog&) = delete;
    StModalDialog& operator=(const StModalDialog&) = delete;
};
