/*
 * Carries out a serial device's operations by handing its one port record to MSerialX. Opening
 * looks the record up in the system's listing unless one is attached already, and the later
 * operations work on that record. Closing keeps it, so the next open uses it again; attaching
 * another record or destroying the device releases it. Listing the ports also rebuilds the shared
 * map from shown names to system names, which opening reads to find a renamed port.
 */
#include "Transports/GSerialDevice.h"

#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Platform/Serial/MSerialX.h"

#include <algorithm>
#include <string>

namespace
{
// The calculator link's adapter name, with its trailing blank.
const cppstring ks_CalculatorLinkName = L"TI-Graph Link\u2122\u2022USB ";
} // namespace

bool GSerialDevice::OSInitialize()
{
    return true;
}

// Takes ownership of the record. The one held before is released, unless it is the same record,
// which would otherwise be stored after it was freed.
void GSerialDevice::AttachPort(UTermios_SerialPort* pPort)
{
    if (GetPort() != nullptr && GetPort() != pPort)
        MSerialX::ReleasePosixSerialPort(GetPort());
    m_pPortHandle = pPort;
}

void GSerialDevice::OSDestroy()
{
    if (GetPort() == nullptr)
        return;
    if (IsOpen())
        MSerialX::ClosePort(GetPort());
    MSerialX::ReleasePosixSerialPort(GetPort());
    // Cleared so that a second call returns early and a later open looks the port up afresh.
    m_pPortHandle = nullptr;
}

int64_t GSerialDevice::OSOpen(GPortRef* pPortRef)
{
    if (pPortRef != nullptr)
        m_PortRef = *pPortRef;
    if (GetPort() == nullptr)
    {
        // Only a port the system lists is opened: the path is the listing's, never the document's.
        QBX_SerialPortSpecArray* pSpecs = nullptr;
        MSerialX::GetSerialPortSpecs(&pSpecs);
        // A name found in the map is a shown name and is turned back into the system's; any other
        // is taken as the system's own.
        const auto renamed = g_mRenamedOhausPorts.find(m_PortRef.m_sLocation);
        const cppstring& sShortName =
            renamed == g_mRenamedOhausPorts.end() ? m_PortRef.m_sLocation : renamed->second;
        const std::string sName = GTextUtils::ConvertUTF16WideStringToUTF8String(sShortName);
        // A name that is not listed gives a null spec and then a null port, which the check below
        // reports. The new record has its own copy of the path, so the listing can be released
        // straight afterwards.
        AttachPort(
            MSerialX::PosixSerialPortFromPortSpec(MSerialX::GetSerialSpecFromShortName(pSpecs, sName)));
        MSerialX::ReleaseSerialPortSpecArray(pSpecs);
    }
    if (GetPort() == nullptr)
    {
        GUtils::Trace(L"pThePort is NULL!!!", __FILE__, __func__, __LINE__);
        return -1;
    }
    const int32_t nStatus = MSerialX::OpenPortForIO(GetPort());
    if (nStatus != 0)
    {
        GUtils::Trace(L"MSerialX::OpenPortForIO() returned " + std::to_wstring(nStatus), __FILE__, __func__,
                      __LINE__);
        return -1;
    }
    return 0;
}

int64_t GSerialDevice::OSClose()
{
    if (GetPort() == nullptr)
        return -1;
    MSerialX::ClosePort(GetPort());
    return 0;
}

int64_t GSerialDevice::OSBytesAvailable()
{
    return GetPort() == nullptr ? 0 : MSerialX::BytesAvailable(GetPort());
}

int64_t GSerialDevice::OSRead(void* pBuffer, uint64_t* pCount, uint64_t nMaximum)
{
    if (GetPort() == nullptr || pCount == nullptr)
        return -1;
    // The count goes in as the length wanted and comes back as the length read. With 64 wanted, a
    // maximum of 100 and 10 bytes there at the time-out, it comes back as 10 and the status is
    // still 0.
    long nLength = static_cast<long>(std::min(*pCount, nMaximum));
    MSerialX::ReadBytes(GetPort(), pBuffer, &nLength, static_cast<long>(m_nReadTimeoutMs));
    *pCount = static_cast<uint64_t>(nLength);
    return 0;
}

int64_t GSerialDevice::OSWrite(void* pBuffer, uint64_t* pCount)
{
    if (GetPort() == nullptr || pCount == nullptr)
        return -1;
    const long nWritten = MSerialX::WriteBytes(GetPort(), pBuffer, static_cast<long>(*pCount));
    if (nWritten < 0)
    {
        *pCount = 0;
        return -1;
    }
    *pCount = static_cast<uint64_t>(nWritten);
    return 0;
}

int64_t GSerialDevice::OSClearIO()
{
    if (GetPort() == nullptr)
        return -1;
    MSerialX::FlushIO(GetPort());
    return 0;
}

int64_t GSerialDevice::OSSetBaudRate(long nBaud)
{
    if (GetPort() == nullptr)
        return -1;
    MSerialX::SetBaudRate(GetPort(), nBaud);
    return 0;
}

int64_t GSerialDevice::OSSetBufferSize(long nSize)
{
    if (GetPort() == nullptr)
        return -1;
    MSerialX::ResizeBuffer(GetPort(), std::max(0L, nSize));
    return 0;
}

int64_t GSerialDevice::OSSetUpPort(ESerialParity eParity, ESerialDataBytes eDataBits,
                                   ESerialStopBits eStopBits)
{
    if (GetPort() == nullptr)
        return -1;
    const int nParity = eParity >= 3 || eParity < 0 ? 0 : eParity;
    // The values count up from five data bits, so 0 gives 5 and 3 gives 8; anything outside 0 to 3
    // falls back to 8.
    const int nDataBits = eDataBits >= 4 || eDataBits < 0 ? 8 : 5 + eDataBits;
    const int nStopBits = eStopBits == kSerialStopBits2 ? 2 : 1;
    MSerialX::ConfigurePort(GetPort(), nDataBits, nParity, nStopBits);
    return 0;
}

std::vector<cppstring> GSerialDevice::OSGetAvailablePorts(bool bLeaveOutCalculatorLink)
{
    std::vector<cppstring> vNames;
    QBX_SerialPortSpecArray* pSpecs = nullptr;
    MSerialX::GetSerialPortSpecs(&pSpecs);
    if (pSpecs != nullptr)
        for (const QBX_IOKitSerialPortSpec* pSpec : *pSpecs)
            vNames.push_back(GTextUtils::ConvertUTF8StringToUTF16WideString(pSpec->sShortName));
    MSerialX::ReleaseSerialPortSpecArray(pSpecs);

    // The map holds the names of the latest listing alone, so a shown name from an earlier one may
    // no longer lead to a port.
    g_mRenamedOhausPorts.clear();
    const cppstring sOhausPrefix = QBXResourceStrings::StringValueForKey(L"IDSX_OHAUS_MAC_PREFIX");
    const auto nOhaus =
        std::count_if(vNames.begin(), vNames.end(),
                      [&](const cppstring& sName) { return sName.find(sOhausPrefix) != cppstring::npos; });
    for (size_t i = 0; i < vNames.size(); ++i)
    {
        if (vNames[i].find(sOhausPrefix) == cppstring::npos)
            continue;
        cppstring sDisplay;
        if (nOhaus == 1)
        {
            sDisplay = QBXResourceStrings::StringValueForKey(L"IDSX_TYPE_NAME_SOURCE_RUD_OHAUSSCOUTPRO");
        }
        else
        {
            sDisplay = QBXResourceStrings::StringValueForKey(L"IDSX_OHAUS_NUMBERED");
            const cppstring sSub = QBXResourceStrings::StringValueForKey(L"IDSX_OHAUS_NUMBERED_SUB");
            // The number is the place in the whole list, not among the matching ports: matches at
            // indexes 2 and 4 get 3 and 5.
            const cppstring sNumber = std::to_wstring(i + 1);
            // The search goes on behind the inserted number, so its digits are never replaced in
            // turn. An empty placeholder skips the loop, since it would be found at every
            // position.
            for (size_t nAt = sSub.empty() ? cppstring::npos : sDisplay.find(sSub); nAt != cppstring::npos;
                 nAt = sDisplay.find(sSub, nAt + sNumber.size()))
                sDisplay.replace(nAt, sSub.size(), sNumber);
        }
        // Stored before the next line overwrites the system name.
        g_mRenamedOhausPorts[sDisplay] = vNames[i];
        vNames[i] = sDisplay;
    }
    // Removal follows the numbering, so a port dropped here has still been counted above.
    std::erase_if(vNames,
                  [&](const cppstring& sName) {
                      return sName == L"irda" || (bLeaveOutCalculatorLink && sName == ks_CalculatorLinkName);
                  });
    return vNames;
}
