/*
 * Turns USB locations into port names and back, and makes device records from them.
 * LookupUSBDevices names what is attached, and a name chosen from that list leads through
 * StringToUSBRef and MakeDeviceAtLocation to a record. MUSBXPort takes such a record over and
 * passes its calls straight to the flat QBX functions. Specs live only as long as a lookup needs
 * them and are released here.
 */
#include "Platform/USB/MUSBX.h"

#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Objects/GApplicationServices.h"

#include <cwchar>
#include <sstream>

uint32_t MUSBX::StringToUSBRef(const cppstring& sText)
{
    if (sText.empty())
        return 0;
    wchar_t* pEnd = nullptr;
    // Base 0 lets the prefix choose: "0x1a port" gives 26, "26" gives 26 and "032", read as octal,
    // also gives 26. Text after the number is ignored.
    const unsigned long nValue = std::wcstoul(sText.c_str(), &pEnd, 0);
    // An end pointer that has not moved means no digits were read.
    return pEnd == sText.c_str() ? 0 : static_cast<uint32_t>(nValue);
}

void MUSBX::USBRefToString(uint32_t nLocationID, cppstring& sName)
{
    std::wostringstream out;
    out << std::hex << nLocationID;
    // The leading text must be a hexadecimal prefix, or StringToUSBRef would read the digits in
    // another base and find another location.
    sName = QBXResourceStrings::StringValueForKey(L"IDSX_0X") + out.str() +
            QBXResourceStrings::StringValueForKey(L"IDSX_USB_PORT_SUFFIX");
}

std::vector<cppstring> MUSBX::LookupUSBDevices(int32_t nVendorID, int32_t nProductID)
{
    std::vector<cppstring> vNames;
    if (!GUtils::AssertPreamble(GApplicationServices::Get().GetApplicationObject() != nullptr, __FILE__,
                                __func__, __LINE__, L"No application object"))
        return vNames;
    QBX_USBSpecArray* pSpecs = nullptr;
    QBX_GetUSBSpecsForDevice(static_cast<uint32_t>(nVendorID), static_cast<uint32_t>(nProductID), false,
                             &pSpecs);
    for (int32_t i = 0; pSpecs != nullptr && i < static_cast<int32_t>(pSpecs->size()); ++i)
    {
        const QBX_USBSpec* pSpec = GetUSBSpecByIndex(pSpecs, i);
        if (!GUtils::AssertPreamble(pSpec != nullptr, __FILE__, __func__, __LINE__, L"No USB spec"))
            continue;
        uint32_t nLocation = 0;
        QBX_GetUSBSpecLocation(pSpec, &nLocation);
        cppstring sName;
        USBRefToString(nLocation, sName);
        vNames.push_back(sName);
    }
    // The array is made even when the enumeration fails, so it is released on every path from
    // here.
    QBX_ReleaseUSBSpecArray(pSpecs);
    return vNames;
}

QBX_USBSpec* MUSBX::GetUSBSpecByIndex(const QBX_USBSpecArray* pArray, int32_t nIndex)
{
    if (pArray == nullptr || nIndex < 0 || nIndex >= static_cast<int32_t>(pArray->size()))
        return nullptr;
    return (*pArray)[static_cast<size_t>(nIndex)];
}

QBX_USBBulkDevice* MUSBX::MakeDeviceAtLocation(uint32_t nVendorID, uint32_t nProductID, uint32_t nLocationID,
                                               int nTries)
{
    QBX_USBSpec* pSpec = nullptr;
    // Success alone is not enough: an enumeration that works but has no device at this location
    // returns 0 with a null spec.
    if (QBX_GetUSBSpecByLocation(nVendorID, nProductID, nLocationID, false, &pSpec) != 0 || pSpec == nullptr)
        return nullptr;
    QBX_USBBulkDevice* pDevice = nullptr;
    for (int i = 0; i < nTries && pDevice == nullptr; ++i)
        pDevice = QBX_MakeUSBBulkDeviceFromSpec(pSpec);
    // The record holds its own copy of the service data, so the spec can go.
    QBX_ReleaseUSBSpec(pSpec);
    return pDevice;
}

MUSBXPort::MUSBXPort(QBX_USBBulkDevice* pDevice, const std::string& sPortName)
    : m_pDevice(pDevice), m_sPortName(sPortName)
{
}

MUSBXPort::~MUSBXPort()
{
    if (m_pDevice == nullptr)
        return;
    // Closing joins the reader thread; the release would do it too, as closing twice does no harm.
    QBX_CloseUSBPort(m_pDevice);
    QBX_ReleaseUSBBulkDevice(m_pDevice);
}

int32_t MUSBXPort::ReadBytes(void* pDestination, uint32_t* pLength, uint32_t nTimeoutMs, int32_t nSelector)
{
    return QBX_ReadBytes(m_pDevice, pDestination, pLength, nTimeoutMs, nSelector);
}

int32_t MUSBXPort::ClearInputBuffer(int32_t nSelector)
{
    return QBX_ClearInput(m_pDevice, nSelector);
}

uint32_t MUSBXPort::BytesAvailable(int32_t nSelector)
{
    return QBX_BytesAvailable(m_pDevice, nSelector);
}

int32_t MUSBXPort::SetTextMode(bool bText)
{
    return QBX_SetTextMode(m_pDevice, bText);
}

int32_t MUSBXPort::ExpectSubPackets(uint16_t nSubPacketSize, uint16_t nDataBytes)
{
    return QBX_ExpectSubPackets(m_pDevice, nSubPacketSize, nDataBytes);
}

int32_t MUSBXPort::NoSubPackets()
{
    return QBX_NoSubPackets(m_pDevice);
}
