#pragma once

#include <functional>

typedef struct _GtkBuilder GtkBuilder;
typedef struct _GtkButton GtkButton;
typedef struct _GtkLabel GtkLabel;
typedef struct _GtkSpinner GtkSpinner;
typedef struct _GtkWindow GtkWindow;

// The controller of the progress sheet from the layout "Progress": the message line, the spinner and the
// cancel button in a window that is shown modal over another. Without a display the layout is not
// loaded and the controller has no window.
class ProgressViewController
{
public:
    // Return code with which a sheet is ended.
    static constexpr long kSheetReturnCode = -1000;
    // How long presenting waits for the sheet to be mapped and painted.
    static constexpr int kPresentTimeoutMs = 2000;

    ProgressViewController();
    ~ProgressViewController();
    ProgressViewController(const ProgressViewController&) = delete;
    ProgressViewController& operator=(const ProgressViewController&) = delete;

    // Attaches the sheet to the window (the document window when none is given) and returns once it is
    // mapped and painted, so that it shows while the main thread then blocks. With no window at all the
    // sheet is not shown.
    void presentInWindow(GtkWindow* pWindow);
    // Ends the sheet on the presenting window; nothing when it is not attached.
    void dismiss();
    // The cancel button: runs the cancel action; the sheet stays until its owner dismisses it.
    void didCancel();

    GtkLabel* label() const { return m_pLabel; }
    GtkSpinner* spinner() const { return m_pSpinner; }
    GtkButton* cancelButton() const { return m_pCancelButton; }
    const std::function<void()>& cancelAction() const { return m_CancelAction; }
    void setCancelAction(std::function<void()> action) { m_CancelAction = std::move(action); }
    GtkWindow* window() const { return m_pWindow; }
    GtkWindow* presentingWindow() const { return m_pPresentingWindow; }
    // The code the sheet was last ended with; 0 while it was never ended.
    long returnCode() const { return m_nReturnCode; }
    // Whether the sheet has been painted since it was last presented.
    bool isDrawn() const { return m_bDrawn; }

private:
    static int OnDraw(void* pWidget, void* pCairo, void* pSelf);

    GtkBuilder* m_pBuilder = nullptr;
    GtkWindow* m_pWindow = nullptr;
    GtkLabel* m_pLabel = nullptr;
    GtkSpinner* m_pSpinner = nullptr;
    GtkButton* m_pCancelButton = nullptr;
    GtkWindow* m_pPresentingWindow = nullptr;
    std::function<void()> m_CancelAction;
    long m_nReturnCode = 0;
    bool m_bDrawn = false;
};
