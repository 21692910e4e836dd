#include "Collection/ZIDIInterface.h"

ZIDIInterface::ZIDIInterface(GStdObject* pParent, unsigned long nSourceID)
    : GUtilityWindow(kStdObjectTypeMBLInterfaceWindow, pParent), m_nSourceID(nSourceID)
{
    ++m_nBroadcastEnabled;
}

ZIDIInterface::~ZIDIInterface()
{
    OSDestroy();
}

int64_t ZIDIInterface::Message(GMsg::EMessage eMessage, void* pData)
{
    switch (eMessage)
    {
    case GMsg::kUpdateInterfaceLiveReadouts:
        OSUpdateLiveReadouts();
        return 0;
    case GMsg::kCollectionStarting:
        OSUpdateControls();
        DisableWindow();
        return 0;
    case GMsg::kCollectionEnded:
        OSUpdateControls();
        EnableWindow();
        return 0;
    case GMsg::kToggleInterfaceWindows:
        if (OSIsWindowVisible())
            OSHide();
        else
            OSShow();
        return 0;
    case GMsg::kUpdateSensorDisplays:
        OSUpdateSensorDisplays();
        return 0;
    default:
        return GUtilityWindow::Message(eMessage, pData);
    }
}
