#pragma once

#include "Collection/GDeviceIOSource.h"

#include <cstdint>

class GDeviceIO;

// The link kinds a calculator port reference records.
enum ECalculatorLinkKind : int32_t
{
    kCalculatorLinkGreySerial = 0,
    kCalculatorLinkBlack = 1,
    kCalculatorLinkUSBCable = 2,
    kCalculatorLinkGreySerialToo = 3,
    kCalculatorLinkOlderInterfaceUSB = 4,
    kCalculatorLinkDirectUSB = 5,
};

// The source of a graphing calculator: what its port needs of it so far.
class GTICalculatorSource : public GDeviceIOSource
{
public:
    explicit GTICalculatorSource(GStdObject* pParent);
    // A calculator kind of its own object type.
    GTICalculatorSource(EStdObjectType eType, GStdObject* pParent);

    // The port device for the link kind of the reference; null for a kind above 5.
    static GDeviceIO* CreateCalculatorDevice(GPortRef* pPortRef, GStdObject* pParent);

    // The calculator on the port: its machine ID, or -1 when none answers. The link protocol comes with
    // the calculator family; until then no calculator is found.
    static int64_t ScanPortForAny(GPortRef* pPortRef, uint8_t* pMachineID, GDeviceIO* pOpenDevice);

    // -- Platform half.
    bool OSInitDevice();
    // Prepares a grey serial cable's line; any other device is left alone. Always true.
    bool OSConfigurePortForGraphLink(GDeviceIO* pDevice);
    // --
};
