#pragma once

#include "Base/QBXTypes.h"

#include <functional>

// A modal progress sheet: a title, a message and a progress value over a window, shown while a long
// step runs on the main thread. Where it is shown is the shell's business; without a presenter it is
// only remembered, and tests observe it through one.
class QBXModalProgressView
{
public:
    QBXModalProgressView(cppstring sTitle, cppstring sMessage, double fProgress, void* pContext);
    ~QBXModalProgressView();
    QBXModalProgressView(const QBXModalProgressView&) = delete;
    QBXModalProgressView& operator=(const QBXModalProgressView&) = delete;

    void PresentModally(void* pWindow);
    void Dismiss();

    const cppstring& Title() const { return m_sTitle; }
    const cppstring& Message() const { return m_sMessage; }
    double Progress() const { return m_fProgress; }
    bool IsPresented() const { return m_bPresented; }

    // Told of every sheet as it is presented (true) and dismissed (false).
    using Presenter = std::function<void(const QBXModalProgressView& sheet, bool bPresented)>;
    static void SetPresenter(Presenter presenter);

private:
    cppstring m_sTitle;
    cppstring m_sMessage;
    double m_fProgress;
    void* m_pContext;
    bool m_bPresented = false;
};
