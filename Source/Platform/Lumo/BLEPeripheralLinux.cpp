#include "Platform/Lumo/BLEPeripheralLinux.h"

#include "Platform/Lumo/BLECentralLinux.h"
#include "Platform/Lumo/BLERadioBackend.h"

namespace Lumo
{
void BLEPeripheralLinux::PlatformConnect()
{
    if (BLERadioBackend* pRadio = BLECentralLinux::Backend())
        pRadio->Connect(Identifier());
    else
        BLECentralLinux::SharedLinuxCentral()->RadioDidFailToConnect(Identifier());
}

void BLEPeripheralLinux::PlatformDisconnect()
{
    if (BLERadioBackend* pRadio = BLECentralLinux::Backend())
        pRadio->Disconnect(Identifier());
}
} // namespace Lumo
