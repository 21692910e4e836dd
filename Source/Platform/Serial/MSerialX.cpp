/*
 * Holds the serial steps that take more than a forwarded call: finding a port by name, turning an
 * open into a status, reading with a time-out and testing names for exclusion.
 */
#include "Platform/Serial/MSerialX.h"

#include "Base/GTextUtils.h"
#include "Base/QBXResourceStrings.h"

#include <chrono>
#include <thread>

const QBX_IOKitSerialPortSpec* MSerialX::GetSerialSpecFromShortName(const QBX_SerialPortSpecArray* pArray,
                                                                    const std::string& sName)
{
    if (pArray == nullptr)
        return nullptr;
    // The record found still belongs to the array and is valid only until the array is released.
    for (const QBX_IOKitSerialPortSpec* pSpec : *pArray)
        if (pSpec != nullptr && pSpec->sShortName == sName)
            return pSpec;
    return nullptr;
}

int32_t MSerialX::OpenPortForIO(UTermios_SerialPort* pPort)
{
    const int nDescriptor = UTermios_OpenPortForIO(pPort);
    if (nDescriptor < 0)
        return -1;
    return nDescriptor < 10000 ? 0 : nDescriptor;
}

int32_t MSerialX::ReadBytes(UTermios_SerialPort* pPort, void* pBuffer, long* pLength, long nTimeoutMs)
{
    if (pPort == nullptr || pLength == nullptr)
        return -1;
    const long nWanted = *pLength;
    const auto start = std::chrono::steady_clock::now();
    long nWaiting = UTermios_BytesAvailable(pPort);
    // The added millisecond lets even a time-out of 0 wait briefly for bytes about to arrive.
    while (nWaiting < nWanted &&
           std::chrono::steady_clock::now() - start <= std::chrono::milliseconds(nTimeoutMs + 1))
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        nWaiting = UTermios_BytesAvailable(pPort);
    }
    // Asking for no more than is waiting lets the read go without a time-out: with 20 wanted and
    // 12 waiting, it asks for 12.
    const long nAsk = nWaiting >= nWanted ? nWanted : nWaiting;
    *pLength = nAsk > 0 ? UTermios_ReadBytes(pPort, pBuffer, nAsk, 0) : 0;
    return 0;
}

bool Mac_IsExcludedPort(const cppstring& sName)
{
    for (const wchar_t* pKey :
         {L"IDSX_EXCLUDE_MODEM_SUB", L"IDSX_EXCLUDE_INTERNAL_SUB", L"IDSX_EXCLUDE_PRINTER_SUB"})
        if (sName.find(QBXResourceStrings::StringValueForKey(pKey)) != cppstring::npos)
            return true;
    return false;
}

bool Mac_IsExcludedPort(const std::string& sUTF8Name)
{
    return Mac_IsExcludedPort(GTextUtils::ConvertUTF8StringToUTF16WideString(sUTF8Name));
}
