/*
 * Shows a modal sheet through a ProgressViewController and tells one process-wide presenter when
 * it comes and goes. The constructor fills in the texts and the cancel action, PresentModally
 * shows the sheet, and Dismiss, which the destructor also calls, ends it. Cancelling only runs the
 * callback; the owner still has to dismiss.
 */
#include "Platform/UI/QBXModalProgressView.h"

#include "Platform/UI/ProgressViewController.h"
#include "Platform/UI/QBXStringConversion.h"

#include <gtk/gtk.h>

#include <mutex>
#include <utility>

namespace
{
std::mutex gPresenterMutex;
QBXModalProgressView::Presenter gPresenter;

// Copies the presenter under the lock and calls it after the lock is released, so that a presenter
// may itself call SetPresenter without a deadlock.
void Tell(const QBXModalProgressView& sheet, bool bPresented)
{
    QBXModalProgressView::Presenter presenter;
    {
        std::lock_guard<std::mutex> lock(gPresenterMutex);
        presenter = gPresenter;
    }
    if (presenter)
        presenter(sheet, bPresented);
}
} // namespace

QBXModalProgressView::QBXModalProgressView(const cppstring& sMessage, const cppstring& sCancelTitle,
                                           double /*fNumber*/, QBXModalProgressViewContext* /*pContext*/,
                                           std::function<void()> cancelCallback)
    : m_sMessage(sMessage), m_sCancelTitle(sCancelTitle), m_CancelCallback(std::move(cancelCallback)),
      m_pController(std::make_unique<ProgressViewController>())
{
    ProgressViewController& controller = *m_pController;
    if (controller.window() != nullptr)
    {
        gtk_button_set_label(controller.cancelButton(),
                             QBXStringConversion::utf8StringWithCppString(m_sCancelTitle).c_str());
        gtk_window_set_title(controller.window(), "Connecting");
        gtk_label_set_text(controller.label(),
                           QBXStringConversion::utf8StringWithCppString(m_sMessage).c_str());
    }
    // A copy: the sheet's action outlives a callback the owner changes or drops.
    controller.setCancelAction(
        [callback = m_CancelCallback]
        {
            if (callback)
                callback();
        });
}

// Dismiss comes first, because it needs the controller and hands this object to the presenter
// while its members are still whole.
QBXModalProgressView::~QBXModalProgressView()
{
    Dismiss();
    m_pController.reset();
    m_CancelCallback = nullptr;
}

void QBXModalProgressView::TimerFired(GQBXSimpleTimer* /*pTimer*/, void* /*pData*/)
{
}

void QBXModalProgressView::PresentModally(void* pWindow)
{
    m_bPresented = true;
    // The presenter is told before the controller is called, since presenting can wait for the
    // sheet to be painted.
    Tell(*this, true);
    if (m_pController)
        m_pController->presentInWindow(static_cast<GtkWindow*>(pWindow));
}

void QBXModalProgressView::Dismiss()
{
    if (m_pController)
        m_pController->dismiss();
    // The flag is cleared before the presenter runs, so a Dismiss from inside it, or a second one
    // later, is not told again.
    if (std::exchange(m_bPresented, false))
        Tell(*this, false);
}

void QBXModalProgressView::SetPresenter(Presenter presenter)
{
    std::lock_guard<std::mutex> lock(gPresenterMutex);
    gPresenter = std::move(presenter);
}
