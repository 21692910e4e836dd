/*
 * Binds the video sync window to a controller from the shell services, which is handed back to
 * them to find the control host and, at destruction, to unbind.
 */
#include "Video/GVideoSyncWindow.h"

#include "Platform/UI/GShellServices.h"

bool GVideoSyncWindow::OSInitialize()
{
    std::shared_ptr<GGtkWindow> pWindow;
    m_pController = GShellServices::Get().BindVideoSyncWindow(this, &pWindow);
    if (m_pController != nullptr)
        SetWindowController(pWindow);
    // True even when no controller was bound.
    return true;
}

GVideoSyncWindow::~GVideoSyncWindow()
{
    GShellServices::Get().UnbindVideoSyncWindow(m_pController, this);
    // The window is the document window's; it outlives this object.
    m_pWindowController.reset();
}

GControlHost* GVideoSyncWindow::OSControlHost() const
{
    return GShellServices::Get().LiveVideoSyncController(m_pController);
}
