/*
 * Tracks whether a progress sheet is shown and reports each change to one presenter shared by all
 * sheets. Presenting a shown sheet or dismissing a hidden one does nothing, and the destructor
 * dismisses a sheet that is still shown.
 */
#include "Shell/QBXModalProgressView.h"

#include <mutex>
#include <utility>

namespace
{
std::mutex gPresenterMutex;
QBXModalProgressView::Presenter gPresenter;

void Tell(const QBXModalProgressView& sheet, bool bPresented)
{
    QBXModalProgressView::Presenter presenter;
    {
        // The presenter is copied under the lock and called after its release, so it may call
        // SetPresenter itself without a deadlock.
        std::lock_guard<std::mutex> lock(gPresenterMutex);
        presenter = gPresenter;
    }
    if (presenter)
        presenter(sheet, bPresented);
}
} // namespace

QBXModalProgressView::QBXModalProgressView(cppstring sTitle, cppstring sMessage, double fProgress,
                                           void* pContext)
    : m_sTitle(std::move(sTitle)), m_sMessage(std::move(sMessage)), m_fProgress(fProgress),
      m_pContext(pContext)
{
}

QBXModalProgressView::~QBXModalProgressView()
{
    Dismiss();
}

void QBXModalProgressView::PresentModally(void* /*pWindow*/)
{
    if (m_bPresented)
        return;
    m_bPresented = true;
    Tell(*this, true);
}

void QBXModalProgressView::Dismiss()
{
    if (!m_bPresented)
        return;
    m_bPresented = false;
    Tell(*this, false);
}

void QBXModalProgressView::SetPresenter(Presenter presenter)
{
    std::lock_guard<std::mutex> lock(gPresenterMutex);
    gPresenter = std::move(presenter);
}
