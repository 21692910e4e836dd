#include "Instruments/WattsUp/ZIDIWattsUpSource.h"

#include "Acquisition/ZIDIBrain.h"
#include "App/GApplicationBrain.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Transports/FTDI/GFTDISerialDevice.h"

ZIDIWattsUpSource::ZIDIWattsUpSource(GStdObject* pParent)
    : ZIDISource(kStdObjectTypeSourceRUDWattsUp, pParent)
{
}

void ZIDIWattsUpSource::GetUnusedPorts(bool bDisplayText, std::vector<cppstring>* pNames,
                                       std::vector<int32_t>* pConnectTypes)
{
    if (!GUtils::AssertPreamble(pNames != nullptr, __FILE__, __func__, __LINE__, L"No name list"))
        return;
    pNames->clear();
    if (pConnectTypes != nullptr)
        pConnectTypes->clear();
    const ZIDIBrain* pBrain = ::DevUZABrain(false);
    // The older interface's own USB serial port is never a meter.
    const cppstring sOlderInterface = QBXResourceStrings::StringValueForKey(L"IDSX_BENCHLINK_USB");
    for (const cppstring& sPort :
         GFTDISerialDevice::GetPortNamesForDeviceType(kFTDIDeviceWattsUp, GFTDISerialDevice::kSelectNotInUse))
    {
        if ((pBrain != nullptr && pBrain->IsDeviceConnected(sPort)) ||
            sPort.find(sOlderInterface) != cppstring::npos)
            continue;
        pNames->push_back(bDisplayText
                              ? QBXResourceStrings::StringValueForKey(L"IDSX_TYPE_NAME_SOURCE_RUD_WATTSUP")
                              : sPort);
        if (pConnectTypes != nullptr)
            pConnectTypes->push_back(kConnectWattsUp);
    }
}
