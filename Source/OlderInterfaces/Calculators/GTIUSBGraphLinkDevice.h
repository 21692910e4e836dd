#pragma once

#include "Collection/GDeviceIO.h"

#include <vector>

class MUSBXPort;

// The USB link cable to a graphing calculator, or a calculator plugged in by USB itself, through the USB
// layer: read buffered by the layer's listen thread, or straight off the bulk-in pipe for a calculator on
// direct USB.
class GTIUSBGraphLinkDevice : public GDeviceIO
{
public:
    GTIUSBGraphLinkDevice(EStdObjectType eType, GStdObject* pParent, GPortRef* pPortRef);
    ~GTIUSBGraphLinkDevice() override;

    bool OSInitialize() override;
    void OSDestroy() override;
    int64_t OSOpen(GPortRef* pPortRef) override;
    int64_t OSClose() override;
    int64_t OSBytesAvailable() override;
    int64_t OSRead(void* pBuffer, uint64_t* pCount, uint64_t nMaximum) override;
    int64_t OSWrite(void* pBuffer, uint64_t* pCount) override;
    int64_t OSClearIO() override;

    // With false the attached link cables; with true the calculators on direct USB, by product.
    static std::vector<cppstring> OSGetAvailableDevices(bool bCalculators);

    static constexpr uint32_t kVendorID = 0x0451;
    static constexpr uint32_t kLinkCableProductID = 0xE001;
    static constexpr uint32_t kCalculatorProductIDs[] = {0xE004, 0xE003, 0xE008};

    MUSBXPort* GetPort() const { return static_cast<MUSBXPort*>(m_pPortHandle); }
};

// The black serial link cable: no working port operations on this platform.
class GTIBlackLinkDevice : public GDeviceIO
{
public:
    GTIBlackLinkDevice(EStdObjectType eType, GStdObject* pParent, GPortRef* pPortRef);

    bool OSIsUSBDevice() override { return false; }
    int64_t OSOpen(GPortRef* /*pPortRef*/) override { return -1; }
    int64_t OSClose() override { return -1; }
    int64_t OSBytesAvailable() override { return -1; }
    int64_t OSRead(void* /*pBuffer*/, uint64_t* /*pCount*/, uint64_t /*nMaximum*/) override { return -1; }
    int64_t OSWrite(void* /*pBuffer*/, uint64_t* /*pCount*/) override { return -1; }
    int64_t OSClearIO() override { return -1; }
};
