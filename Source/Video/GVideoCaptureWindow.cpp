#include "Video/GVideoCaptureWindow.h"

GVideoCaptureWindow::GVideoCaptureWindow(GStdObject* pParent)
    : GUtilityWindow(kStdObjectTypeVideoCaptureWindow, pParent)
{
}

int64_t GVideoCaptureWindow::Message(GMsg::EMessage eMessage, void* pData)
{
    if (eMessage == GMsg::kVideoCaptureStartStamp)
    {
        if (pData != nullptr)
            m_nCollectionStartStamp = *static_cast<const uint32_t*>(pData);
        return 0;
    }
    return GUtilityWindow::Message(eMessage, pData);
}
