#include "Collection/GReplayWindow.h"

GReplayWindow::GReplayWindow(GStdObject* pParent) : GUtilityWindow(kStdObjectTypeReplayWindow, pParent)
{
    OSInitialize();
    // A window-less replay window has no size to keep.
    if (m_pWindowController)
        SetResize(false);
}
