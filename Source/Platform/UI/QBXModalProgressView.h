#pragma once

#include "Base/GQBXSimpleTimerClient.h"
#include "Base/QBXModalProgressViewContext.h"
#include "Base/QBXTypes.h"

#include <functional>
#include <memory>

class ProgressViewController;

// The progress sheet shown on a window while a device is found or connected: "Connecting", a message, a
// spinner and, when the caller gives a title for it, a cancel button. Callers hold it through a shared
// owner; it starts no timer.
class QBXModalProgressView : public GQBXSimpleTimerClient
{
public:
    // Prepares the sheet without showing it. The number and the context change nothing.
    QBXModalProgressView(const cppstring& sMessage, const cppstring& sCancelTitle, double fNumber,
                         QBXModalProgressViewContext* pContext, std::function<void()> cancelCallback);
    // Removes the sheet when it still shows.
    ~QBXModalProgressView() override;
    QBXModalProgressView(const QBXModalProgressView&) = delete;
    QBXModalProgressView& operator=(const QBXModalProgressView&) = delete;

    void TimerFired(GQBXSimpleTimer* pTimer, void* pData) override;

    // On the window (a GtkWindow), or on the document window when none is given.
    void PresentModally(void* pWindow);
    // Removes the sheet; a second call does nothing. The object stays usable.
    void Dismiss();

    const cppstring& Message() const { return m_sMessage; }
    const cppstring& CancelTitle() const { return m_sCancelTitle; }
    ProgressViewController* SheetController() const { return m_pController.get(); }

    // Told of every sheet as it is presented (true) and dismissed (false), with or without a display.
    using Presenter = std::function<void(const QBXModalProgressView& sheet, bool bPresented)>;
    static void SetPresenter(Presenter presenter);

private:
    cppstring m_sMessage;
    cppstring m_sCancelTitle;
    std::function<void()> m_CancelCallback;
    std::unique_ptr<ProgressViewController> m_pController;
    bool m_bPresented = false;
};
