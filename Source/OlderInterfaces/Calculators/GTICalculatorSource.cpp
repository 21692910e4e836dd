#include "OlderInterfaces/Calculators/GTICalculatorSource.h"

#include "OlderInterfaces/Calculators/GTIUSBGraphLinkDevice.h"
#include "OlderInterfaces/GUSBBenchlinkDevice.h"
#include "Transports/GSerialDevice.h"

GTICalculatorSource::GTICalculatorSource(GStdObject* pParent)
    : GDeviceIOSource(kStdObjectTypeSourceTICalculator, pParent)
{
}

GTICalculatorSource::GTICalculatorSource(EStdObjectType eType, GStdObject* pParent)
    : GDeviceIOSource(eType, pParent)
{
}

int64_t GTICalculatorSource::ScanPortForAny(GPortRef*, uint8_t*, GDeviceIO*)
{
    return -1;
}

GDeviceIO* GTICalculatorSource::CreateCalculatorDevice(GPortRef* pPortRef, GStdObject* pParent)
{
    if (pPortRef == nullptr)
        return nullptr;
    switch (pPortRef->m_nCalculatorKind)
    {
    case kCalculatorLinkGreySerial:
    case kCalculatorLinkGreySerialToo:
        return new GSerialDevice(kStdObjectTypeDeviceIOSerial, pParent, pPortRef);
    case kCalculatorLinkBlack:
        return new GTIBlackLinkDevice(kStdObjectTypeDeviceIOBlackLink, pParent, pPortRef);
    case kCalculatorLinkUSBCable:
    case kCalculatorLinkDirectUSB:
        return new GTIUSBGraphLinkDevice(kStdObjectTypeDeviceIOUSBGraphLink, pParent, pPortRef);
    case kCalculatorLinkOlderInterfaceUSB:
        return new GUSBBenchlinkDevice(kStdObjectTypeDeviceIOUSBBenchlink, pParent, pPortRef);
    default:
        return nullptr;
    }
}
