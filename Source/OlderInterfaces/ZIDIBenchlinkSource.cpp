#include "OlderInterfaces/ZIDIBenchlinkSource.h"

#include "Acquisition/ZIDIBrain.h"
#include "App/GApplicationBrain.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Collection/GCollectionRecord.h"
#include "OlderInterfaces/GUSBBenchlinkDevice.h"
#include "Transports/GSerialDevice.h"

ZIDIBenchlinkSource::ZIDIBenchlinkSource(GStdObject* pParent)
    : ZIDISource(kStdObjectTypeSourceRUDBenchlink, pParent)
{
}

void ZIDIBenchlinkSource::GetUnusedPorts(bool bDisplayText, std::vector<cppstring>* pNames,
                                         std::vector<int32_t>* pConnectTypes)
{
    if (!GUtils::AssertPreamble(pNames != nullptr, __FILE__, __func__, __LINE__, L"No name list"))
        return;
    pNames->clear();
    const ZIDIBrain* pBrain = ::DevUZABrain(false);
    const auto InUse = [pBrain](const cppstring& sPort)
    { return pBrain != nullptr && pBrain->IsDeviceConnected(sPort); };
    const auto Add = [pNames, pConnectTypes](const cppstring& sName, EConnectTypes eType)
    {
        pNames->push_back(sName);
        if (pConnectTypes != nullptr)
            pConnectTypes->push_back(eType);
    };
    const cppstring sBalance =
        QBXResourceStrings::StringValueForKey(L"IDSX_TYPE_NAME_SOURCE_RUD_OHAUSSCOUTPRO");
    for (const cppstring& sPort : GSerialDevice::OSGetAvailablePorts(false))
        if (!InUse(sPort) && sPort.find(sBalance) == cppstring::npos)
            Add(sPort, kConnectSerialBenchlink);
    for (const cppstring& sPort : GUSBBenchlinkDevice::OSGetAvailableDevices())
        if (!InUse(sPort))
            Add(bDisplayText ? QBXResourceStrings::StringValueForKey(L"IDSX_CONNECT_BENCHLINK") : sPort,
                kConnectUSBBenchlink);
}

// Until the family's sampling limits exist, the interface takes what it is asked for.
double ZIDIBenchlinkSource::GetFastestPossibleDeltaT(double fDeltaT, bool, bool)
{
    return fDeltaT;
}

uint64_t ZIDIBenchlinkSource::GetStartCollectionSynchDelayMs()
{
    return 0;
}

double ZIDIBenchlinkSource::GetActualDeltaTUsed(const GCollectionRecord& record)
{
    return record.m_fDeltaT;
}
