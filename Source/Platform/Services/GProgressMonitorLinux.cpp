// The progress monitor's platform half. With a display every monitor shows the one progress panel of
// the process, loaded on first use; without one the panel is a record of whether it shows. A responder
// (tests) is told of every change either way.
#include "App/Services/GProgressMonitor.h"

#include "Base/GUtils.h"
#include "Platform/UI/GGtkDisplay.h"
#include "Platform/UI/GGtkWindow.h"
#include "Platform/UI/ProgressWindow.h"

namespace
{
// Takes the panel's place when there is no display; its address then serves as the monitor's
// window handle.
struct SSharedProgressWindow
{
    bool m_bVisible = false;
};

SSharedProgressWindow& HeadlessProgressWindow()
{
    static SSharedProgressWindow window;
    return window;
}

// Kept until the process ends.
std::unique_ptr<ProgressWindow>& gProgressSingleton()
{
    // Starts out null; OSCreate fills it when a monitor first needs the panel.
    static std::unique_ptr<ProgressWindow> pPanel;
    return pPanel;
}

// Gives back a reference to the pointer itself, so OSSetResponder can assign through it. The
// responder is not owned and must outlive its registration.
GProgressMonitorResponder*& Responder()
{
    static GProgressMonitorResponder* pResponder = nullptr;
    return pResponder;
}

ProgressWindow* Panel(void* pOSWindow)
{
    // The untyped handle holds either the panel or the headless record. Comparing it with the
    // panel's address settles which before the cast, so callers read null as "not the panel" and
    // then test the handle itself.
    return pOSWindow != nullptr && pOSWindow == gProgressSingleton().get()
               ? static_cast<ProgressWindow*>(pOSWindow)
               : nullptr;
}
} // namespace

GProgressMonitorResponder* GProgressMonitor::OSSetResponder(GProgressMonitorResponder* pResponder)
{
    // The previous responder is returned so that the caller can put it back later.
    GProgressMonitorResponder* pOld = Responder();
    Responder() = pResponder;
    return pOld;
}

ProgressWindow* GProgressMonitor::OSGetPanel() const
{
    return Panel(m_pOSWindow);
}

bool GProgressMonitor::OSCreate()
{
    if (GGtkDisplay::IsOpen())
    {
        // The test is for null, so a load that gave no panel is tried again at the next creation.
        if (!gProgressSingleton())
            gProgressSingleton() = ProgressWindow::Load();
        m_pOSWindow = gProgressSingleton().get();
        GUtils::AssertPreamble(m_pOSWindow != nullptr, __FILE__, __func__, __LINE__, cppstring());
    }
    else
    {
        m_pOSWindow = &HeadlessProgressWindow();
    }
    if (Responder() != nullptr)
        Responder()->MonitorCreated(*this);
    return true;
}

void GProgressMonitor::OSDestroy()
{
    if (ProgressWindow* pPanel = OSGetPanel())
    {
        // The panel outlives the monitor and its cancel handler captures the monitor's address, so
        // the handler has to go before the monitor does.
        pPanel->SetCancelHandler(nullptr);
        pPanel->Stop();
        pPanel->Window().Hide();
    }
    else if (m_pOSWindow != nullptr)
    {
        static_cast<SSharedProgressWindow*>(m_pOSWindow)->m_bVisible = false;
    }
    // From here on OSGetPanel gives null, also for the responder called next, and later hides or
    // updates no longer touch the shared window.
    m_pOSWindow = nullptr;
    if (Responder() != nullptr)
        Responder()->MonitorDestroyed(*this);
}

void GProgressMonitor::OSHideMonitor()
{
    if (ProgressWindow* pPanel = OSGetPanel())
        pPanel->Window().Hide();
    else if (m_pOSWindow != nullptr)
        static_cast<SSharedProgressWindow*>(m_pOSWindow)->m_bVisible = false;
}

void GProgressMonitor::OSShowMonitor()
{
    if (ProgressWindow* pPanel = OSGetPanel())
    {
        // The shared panel's button reaches the monitor it shows now.
        pPanel->SetCancelHandler(m_OnCancel ? std::function<void()>([this] { Cancel(); }) : nullptr);
        pPanel->Window().Present();
        pPanel->Window().Centre();
    }
    else if (m_pOSWindow != nullptr)
    {
        static_cast<SSharedProgressWindow*>(m_pOSWindow)->m_bVisible = true;
    }
    // The responder hears of the showing first and of the update second, as OSUpdateMonitor
    // reports on its own.
    if (Responder() != nullptr)
        Responder()->MonitorShown(*this);
    // The shared panel may still hold another monitor's texts and values, so they are replaced at
    // once.
    OSUpdateMonitor();
}

void GProgressMonitor::OSUpdateMaxValue()
{
    // The panel takes the maximum together with the current value, so a new maximum needs the full
    // update.
    OSUpdateMonitor();
}

void GProgressMonitor::OSUpdateMonitor()
{
    if (ProgressWindow* pPanel = OSGetPanel())
    {
        pPanel->SetMinAndMaxAndValue(0, m_nMaxValue, GetMonitorProgress());
        pPanel->SetInfo(m_sInformationText);
        pPanel->SetStatus(m_sStatusText);
        pPanel->DisplayIfNeeded();
    }
    if (Responder() != nullptr)
        Responder()->MonitorUpdated(*this);
}
