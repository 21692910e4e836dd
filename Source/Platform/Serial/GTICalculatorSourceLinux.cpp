/*
 * Readies a serial port for a calculator link by reopening it and then setting up its line.
 */
#include "OlderInterfaces/Calculators/GTICalculatorSource.h"

#include "Platform/Serial/MSerialX.h"
#include "Transports/GSerialDevice.h"

namespace
{
constexpr long kGraphLinkBaud = 9600;
} // namespace

bool GTICalculatorSource::OSInitDevice()
{
    return true;
}

bool GTICalculatorSource::OSConfigurePortForGraphLink(GDeviceIO* pDevice)
{
    auto* pSerial = dynamic_cast<GSerialDevice*>(pDevice);
    UTermios_SerialPort* pPort = pSerial != nullptr ? pSerial->GetPort() : nullptr;
    if (pPort == nullptr)
        return true;
    if (!pSerial->IsOpen())
        pSerial->Open(&pSerial->m_PortRef);
    // Reopening raises DTR, which powers the grey cable.
    pSerial->Close();
    pSerial->Open(&pSerial->m_PortRef);
    // Set after the reopening, because opening a port applies defaults of its own and closing puts
    // the saved settings back.
    MSerialX::SetBaudRate(pPort, kGraphLinkBaud);
    MSerialX::ConfigurePort(pPort, 8, 0, 1);
    MSerialX::SetXONAndXOFF(pPort, 0, 0);
    MSerialX::FlushIO(pPort);
    return true;
}
