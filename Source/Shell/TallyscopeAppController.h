#pragma once

#include "Base/QBXTypes.h"

#include <cstdint>
#include <memory>
#include <optional>

class GDynamicMenus;
class MCWindowController;
typedef struct _GtkWindow GtkWindow;

// The application controller. So far it keeps the count of modal runs that are up, which is the one test
// of whether a dialog shows (quitting, opening files and the About dialogs ask it), and runs the modal
// session of every dialog window. Main thread only.
class TallyscopeAppController
{
public:
    // The modal session's answers.
    static constexpr long kModalResponseOK = 1;
    static constexpr long kModalResponseCancel = 0;
    static constexpr long kModalResponseAbort = -1001;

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
    // While a print operation runs.
    bool isPrinting() const { return m_bPrinting; }
    void setIsPrinting(bool bPrinting) { m_bPrinting = bPrinting; }

    // The user's quit: refused while a dialog is up; else the objects end their in-place edits and the
    // application object quits (it asks the document, stores the window's place and the preferences).
    void handleAppQuit();
    // The teardown of a fatal error: the application object and the command table go.
    void cleanUp();

private:
    TallyscopeAppController();
    ~TallyscopeAppController();

    uint64_t m_nDialogCount = 0;
    // The code the innermost session was stopped with.
    long m_nModalCode = kModalResponseAbort;
    std::shared_ptr<MCWindowController> m_pMainWindowController;
    std::unique_ptr<GDynamicMenus> m_pDynamicMenus;
    bool m_bPrinting = false;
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
