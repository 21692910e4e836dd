#include "Video/GVideoSyncWindow.h"

GVideoSyncWindow::GVideoSyncWindow(GStdObject* pParent)
    : GUtilityWindow(kStdObjectTypeVideoSyncWindow, pParent)
{
    SetResize(false);
}
