#include "Instruments/Balance/ZIDIOhausScoutProSource.h"

#include "Acquisition/ZIDIBrain.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Transports/FTDI/GFTDISerialDevice.h"

ZIDIOhausScoutProSource::ZIDIOhausScoutProSource(GStdObject* pParent)
    : ZIDISource(kStdObjectTypeSourceRUDOhausScoutPro, pParent)
{
}

int64_t ZIDIOhausScoutProSource::GetReadTimeout()
{
    return static_cast<int64_t>(
        QBXResourceStrings::GetRealFromStringsFile(L"IDSX_OHAUS_READ_TIMEOUT_MS", 1000));
}

void ZIDIOhausScoutProSource::GetUnusedPorts(bool, std::vector<cppstring>* pNames,
                                             std::vector<int32_t>* pConnectTypes)
{
    if (!GUtils::AssertPreamble(pNames != nullptr, __FILE__, __func__, __LINE__, L"No name list"))
        return;
    pNames->clear();
    if (pConnectTypes != nullptr)
        pConnectTypes->clear();
    const auto Add = [pNames, pConnectTypes](const std::vector<cppstring>& vPorts, EConnectTypes eType)
    {
        for (const cppstring& sPort : vPorts)
        {
            pNames->push_back(sPort);
            if (pConnectTypes != nullptr)
                pConnectTypes->push_back(eType);
        }
    };
    Add(GFTDISerialDevice::GetListExcludingFTDIDevices(GSerialDevice::OSGetAvailablePorts(false)),
        kConnectSerialOhaus);
    Add(GFTDISerialDevice::GetPortNamesForDeviceType(kFTDIDeviceOhausScoutPro,
                                                     GFTDISerialDevice::kSelectNotInUse),
        kConnectOhausFTDI);
}
