#include "Lumo/ZIDIBluetoothSmartInterfaceWindow.h"

ZIDIBluetoothSmartInterfaceWindow::ZIDIBluetoothSmartInterfaceWindow(GStdObject* pParent, uint64_t nSourceID)
    : ZIDIInterface(pParent, nSourceID)
{
}

ZIDIInterface* ZIDIBluetoothSmartInterfaceWindow::PlatformInterfaceWindow(GStdObject*, uint64_t)
{
    return nullptr;
}
