/*
 * Stands in for a progress window with one visible flag that all monitors share, and passes each
 * step on to the responder when one is set. OSCreate points m_pOSWindow at the shared record,
 * which OSShowMonitor and OSDestroy need to switch the flag. Showing the monitor and changing its
 * maximum both end in OSUpdateMonitor.
 */
#include "App/GProgressMonitor.h"

// No window toolkit here yet: the shared progress window is a record of what it would show, and a
// responder (tests) is told of every change.

namespace
{
struct SSharedProgressWindow
{
    bool m_bVisible = false;
};

SSharedProgressWindow& SharedProgressWindow()
{
    static SSharedProgressWindow window;
    return window;
}

GProgressMonitorResponder*& Responder()
{
    static GProgressMonitorResponder* pResponder = nullptr;
    return pResponder;
}
} // namespace

// The old responder is handed back so that a caller can restore it. Nothing here deletes a
// responder, so it must stay alive while it is set.
GProgressMonitorResponder* GProgressMonitor::OSSetResponder(GProgressMonitorResponder* pResponder)
{
    GProgressMonitorResponder* pOld = Responder();
    Responder() = pResponder;
    return pOld;
}

bool GProgressMonitor::OSCreate()
{
    m_pOSWindow = &SharedProgressWindow();
    if (Responder() != nullptr)
    {
        Responder()->MonitorCreated(*this);
    }
    return true;
}

void GProgressMonitor::OSDestroy()
{
    if (m_pOSWindow != nullptr)
    {
        static_cast<SSharedProgressWindow*>(m_pOSWindow)->m_bVisible = false;
        // The record is static, so the pointer is dropped and never deleted.
        m_pOSWindow = nullptr;
    }
    if (Responder() != nullptr)
    {
        Responder()->MonitorDestroyed(*this);
    }
}

void GProgressMonitor::OSShowMonitor()
{
    if (m_pOSWindow != nullptr)
    {
        static_cast<SSharedProgressWindow*>(m_pOSWindow)->m_bVisible = true;
    }
    if (Responder() != nullptr)
    {
        Responder()->MonitorShown(*this);
    }
    OSUpdateMonitor();
}

void GProgressMonitor::OSUpdateMaxValue()
{
    OSUpdateMonitor();
}

void GProgressMonitor::OSUpdateMonitor()
{
    if (Responder() != nullptr)
    {
        Responder()->MonitorUpdated(*this);
    }
}
