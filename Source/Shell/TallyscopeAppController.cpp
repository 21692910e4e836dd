/*
 * Keeps the single controller object and runs modal windows on the main run loop, counting how
 * many modal runs are up. A run raises the count, pauses the live readouts, blocks in GRunLoop
 * until stopModalWithCode stores an answer and stops the loop, then lowers the count again. Alerts
 * feed the same count through a handler registered during static initialisation. When the count is
 * back at 0, a file held in s_DeferDuringDialogFileToOpen is posted as an open message. The
 * setters replace a null window controller or core link with a fresh one.
 */
#include "Shell/TallyscopeAppController.h"

#include "App/GApplicationBrain.h"
#include "App/GDynamicMenus.h"
#include "Base/GUtils.h"
#include "FileFormat/GFileRef.h"
#include "Objects/EStdObjectType.h"
#include "Objects/GMessenger.h"
#include "Objects/GMsg.h"
#include "Platform/Base/GAlertResponder.h"
#include "Platform/Base/GSystemLog.h"
#include "Platform/RunLoop/GRunLoop.h"
#include "Platform/RunLoop/GRunLoopTimer.h"
#include "Platform/UI/GGtkLongTexts.h"
#include "Platform/UI/GGtkWindow.h"
#include "Platform/UI/GGtkWorkArea.h"
#include "Platform/ZipIO/ZipIOSimulatedBus.h"
#include "Shell/MCCoreLink.h"
#include "Shell/MCUndoManagerFacade.h"
#include "Shell/MCWindowController.h"

#include <gtk/gtk.h>

#include <exception>
#include <limits>
#include <typeinfo>

std::optional<cppstring> TallyscopeAppController::s_DeferDuringDialogFileToOpen;

namespace
{
constexpr uint64_t kAcquisitionManagerID = kStdObjectTypeMBLBrain;
constexpr uint64_t kApplicationID = kStdObjectTypeAppBrain;

// Returning TRUE stops GTK's own handling of delete-event, which would destroy the window while
// runModalForWindow still uses it.
gboolean OnDeleteEvent(GtkWidget*, GdkEvent*, gpointer)
{
    TallyscopeAppController::stopModalWithCode(TallyscopeAppController::kModalResponseCancel);
    // The window stays; whoever runs the dialog closes it.
    return TRUE;
}

// Every alert counts as a modal dialog while it is up, from the program's start.
[[maybe_unused]] const bool gbAlertsCountAsDialogs = []
{
    // The handler looks the controller up when an alert calls it, so registering this early does
    // not construct the controller.
    GAlertResponder::SetModalHandler(
        [](bool bShowing) { TallyscopeAppController::appController().setIsShowingModalDialog(bShowing); });
    return true;
}();
} // namespace

TallyscopeAppController& TallyscopeAppController::appController()
{
    static TallyscopeAppController controller;
    return controller;
}

TallyscopeAppController::TallyscopeAppController()
    : m_pMainWindowController(std::make_shared<MCWindowController>()),
      m_pCoreLink(std::make_unique<MCCoreLink>())
{
}

// Defaulted here because the unique_ptr members need complete types, which the header merely
// forward-declares.
TallyscopeAppController::~TallyscopeAppController() = default;

void TallyscopeAppController::setMainWindowController(std::shared_ptr<MCWindowController> pController)
{
    m_pMainWindowController = pController ? std::move(pController) : std::make_shared<MCWindowController>();
}

void TallyscopeAppController::setDynamicMenus(std::unique_ptr<GDynamicMenus> pMenus)
{
    m_pDynamicMenus = std::move(pMenus);
    // The undo facade never keeps a menu manager that has gone.
    if (m_pUndoFacade)
        m_pUndoFacade->setDynamicMenus(m_pDynamicMenus.get());
}

void TallyscopeAppController::setCoreLink(std::unique_ptr<MCCoreLink> pLink)
{
    m_pCoreLink = pLink ? std::move(pLink) : std::make_unique<MCCoreLink>();
}

long TallyscopeAppController::runModalForWindow(GtkWindow* pWindow)
{
    TallyscopeAppController& controller = appController();
    controller.setIsShowingModalDialog(true);
    // Controls the dialog made after its layout loaded, before the window takes its size.
    GGtkLongTexts::Fit(GTK_WIDGET(pWindow));
    // Centred on the screen's work area, within it whatever its size.
    GGtkWorkArea::Fit(pWindow);

    // Asked before the pause, and false unless the receiver sets it, so the end of the dialog does
    // not start readouts that were not running.
    bool bLiveReadouts = false;
    GMessenger::DispatchMessage(kAcquisitionManagerID, GMsg::kIsGettingLiveReadouts, &bLiveReadouts);
    GMessenger::DispatchMessage(kAcquisitionManagerID, GMsg::kPauseLiveReadouts, nullptr);

    long nCode = kModalResponseAbort;
    try
    {
        const gulong nHandler = g_signal_connect(pWindow, "delete-event", G_CALLBACK(OnDeleteEvent), nullptr);
        gtk_window_set_modal(pWindow, TRUE);
        gtk_window_present(pWindow);
        // Nested runs share this member, so it is reset before the loop and copied out as soon as
        // the loop returns.
        controller.m_nModalCode = kModalResponseAbort;
        GRunLoop::Main().RunModal();
        nCode = controller.m_nModalCode;
        g_signal_handler_disconnect(pWindow, nHandler);
    }
    catch (const std::exception& e)
    {
        GSystemLog::Writef("*** [TallyscopeAppController +runModalForWindow:] exception: %s %s",
                           typeid(e).name(), e.what());
        // nCode changes only after the loop has returned, so an exception before that leaves the
        // answer at kModalResponseAbort.
        GUtils::AssertPreamble(false, __FILE__, __func__, __LINE__, cppstring());
    }

    controller.setIsShowingModalDialog(false);
    // Queued, so the readouts start again once the dialog has gone.
    if (bLiveReadouts)
        GMessenger::PostAsyncMessage(kAcquisitionManagerID, GMsg::kResumeLiveReadouts, __FILE__, __func__,
                                     __LINE__);
    return nCode;
}

void TallyscopeAppController::stopModalWithCode(long nCode)
{
    // Stored before the loop is stopped, because runModalForWindow reads it once RunModal returns.
    appController().m_nModalCode = nCode;
    GRunLoop::Main().StopModal();
}

void TallyscopeAppController::abortModal()
{
    stopModalWithCode(kModalResponseAbort);
}

void TallyscopeAppController::setIsShowingModalDialog(bool bShowing)
{
    if (bShowing)
        ++m_nDialogCount;
    else
        --m_nDialogCount;
    // The count is unsigned: a surplus false at 0 wraps to the maximum, which is taken as
    // underflow and set back to 0. A dialog inside another counts 1, 2, 1, 0, and the file waits
    // for that last step.
    if (m_nDialogCount == std::numeric_limits<uint64_t>::max())
    {
        m_nDialogCount = 0;
        GSystemLog::Write(std::string("*** Warning: modal dialog count went negative."));
    }
    if (m_nDialogCount == 0 && s_DeferDuringDialogFileToOpen)
    {
        SMessage message;
        message.m_nTargetID = kApplicationID;
        message.m_eMessage = GMsg::kOpenFile;
        // The message owns the new GFileRef through m_bOwnsData; the reset below keeps the same
        // file from being posted twice.
        message.m_pData = new GFileRef(*s_DeferDuringDialogFileToOpen);
        message.m_bOwnsData = true;
        GMessenger::PostAsyncMessage(std::move(message), __FILE__, __func__, __LINE__);
        GSystemLog::Write(L"### Posted deferred file open: " + *s_DeferDuringDialogFileToOpen);
        s_DeferDuringDialogFileToOpen.reset();
    }
}

std::vector<GtkWindow*> TallyscopeAppController::visibleNonMainWindows() const
{
    std::vector<GtkWindow*> vWindows;
    if (gdk_display_get_default() == nullptr)
        return vWindows;
    const GGtkWindow* pMain = m_pMainWindowController ? m_pMainWindowController->window() : nullptr;
    GList* pToplevels = gtk_window_list_toplevels();
    for (GList* p = pToplevels; p != nullptr; p = p->next)
    {
        // GTK lists popups such as menus among its toplevels too, hence the test of the window
        // type.
        GtkWindow* pWindow = GTK_WINDOW(p->data);
        if ((pMain != nullptr && pWindow == pMain->window()) ||
            !gtk_widget_get_visible(GTK_WIDGET(pWindow)) ||
            gtk_window_get_window_type(pWindow) != GTK_WINDOW_TOPLEVEL)
            continue;
        vWindows.push_back(pWindow);
    }
    // The list is the caller's but its windows are not, so just the nodes are freed and the
    // returned pointers stay borrowed.
    g_list_free(pToplevels);
    return vWindows;
}
