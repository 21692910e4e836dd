/*
 * Talks to the older interface in text: commands go out as strings, and replies are gathered by
 * polling until the line has had time to fall quiet. InitDevice must succeed first, since it
 * creates, opens and sets up the port that the other methods share. A command wakes the interface
 * before it is sent, and its answer is then fetched with GetCBL2Response, either as a label or as
 * numbers. Failures are reported as -1.
 */
#include "OlderInterfaces/Calculators/GTIBenchlinkImportSource.h"

#include "Base/GUtils.h"
#include "Collection/GDeviceIO.h"
#include "OlderInterfaces/Benchlink/GBenchlinkCommon.h"
#include "Transports/GSerialDevice.h"

namespace
{
void Trace(const cppstring& sText)
{
    GUtils::Trace(sText + L"\r", "GTIBenchlinkImportSource", nullptr, -1);
}

int64_t WriteText(GDeviceIO* pDevice, const std::string& sText)
{
    // Covers a missing or closed port for the senders below, so they need no check of their own.
    if (pDevice == nullptr || !pDevice->IsOpen())
        return -1;
    return pDevice->Write(sText.c_str());
}
} // namespace

GTIBenchlinkImportSource::GTIBenchlinkImportSource(GStdObject* pParent)
    : GTICalculatorSourceCBL2(kStdObjectTypeSourceTIBenchlinkImport, pParent)
{
    SetModelCode(kTIModelOlderInterface);
}

int64_t GTIBenchlinkImportSource::InitDevice(GPortRef* pPortRef)
{
    GDeviceIO* pDevice = CreateCalculatorDevice(pPortRef, this);
    GUtils::AssertPreamble(pDevice != nullptr, "GTIBenchlinkImportSource", "InitDevice", __LINE__, L"");
    if (pDevice == nullptr)
        return -1;
    // The old device is deleted only once the new one exists, so a failed creation leaves the
    // current device in place.
    DeleteDevice();
    m_pDevice = pDevice;
    if (m_pDevice->Open(pPortRef) != 0)
    {
        Trace(L"Error from GetDeviceIOPtr()->Open()");
        return -1;
    }
    OSInitDevice();
    // Reads return at once with what is waiting: replies are collected by polling.
    m_pDevice->m_nReadTimeoutMs = 0;
    // Line settings apply to a serial port only; another kind of device is noted in the trace and
    // setup goes on.
    if (auto* pSerial = dynamic_cast<GSerialDevice*>(m_pDevice))
    {
        if (pSerial->OSSetUpPort(kSerialParityNone, kSerialDataBits8, kSerialStopBits1) == -1)
        {
            Trace(L"Error from pSerial->SetUpPort()");
            return -1;
        }
        if (pSerial->OSSetBaudRate(kSerialBaud) == -1)
        {
            Trace(L"Error from pSerial->SetBaudRate()");
            return -1;
        }
        if (pSerial->OSSetBufferSize(kSerialBufferSize) == -1)
        {
            Trace(L"Error from pSerial->SetBufferSize()");
            return -1;
        }
    }
    else
        Trace(L"pSerial came back NULL!!!");
    const int64_t nResult = m_pDevice->ClearIO();
    if (nResult == -1)
    {
        Trace(L"Error from pDevice->ClearIO()");
        return -1;
    }
    SetModelCode(kTIModelOlderInterface);
    return nResult;
}

int64_t GTIBenchlinkImportSource::WakeBenchlink(uint64_t nMilliseconds)
{
    const int64_t nResult = WriteText(m_pDevice, Benchlink::k_sWakeupCmd);
    // The pause gives the interface time to wake before the next text, and it is taken even when
    // the write failed.
    GUtils::OSSleep(nMilliseconds);
    return nResult;
}

int64_t GTIBenchlinkImportSource::SendCBL2Cmd(const std::vector<double>& vCommand)
{
    if (WakeBenchlink(kPollPauseMs) == -1)
        return -1;
    return WriteText(m_pDevice, Benchlink::MakeCommandString(vCommand));
}

int64_t GTIBenchlinkImportSource::SendBenchlinkGet()
{
    const int64_t nResult = WriteText(m_pDevice, "g\r");
    GUtils::OSSleep(kPollPauseMs);
    return nResult;
}

int64_t GTIBenchlinkImportSource::GetCBL2Response(std::vector<double>* pValues, std::string* pLabel)
{
    if (m_pDevice == nullptr || !m_pDevice->IsOpen())
        return -1;
    std::string sReply;
    bool bFailed = false;
    // All 10 rounds run even after data has arrived, so a reply that comes in pieces is still
    // joined. With nothing waiting, that is 10 * 75 = 750 ms before giving up.
    for (int32_t nRound = 0; nRound < kCollectRounds && !bFailed; ++nRound)
    {
        for (;;)
        {
            GUtils::OSSleep(kPollPauseMs);
            const int64_t nWaiting = m_pDevice->BytesAvailable();
            if (nWaiting <= 0)
                break;
            char buffer[kReadChunk];
            // A long reply takes several passes: 2500 waiting bytes are read as 1024, 1024 and
            // 452.
            uint64_t nCount = std::min<uint64_t>(static_cast<uint64_t>(nWaiting), kReadChunk);
            if (m_pDevice->Read(buffer, &nCount, kReadChunk) == -1)
            {
                Trace(L"Error from pPortRead; nNumBytes was " + std::to_wstring(nCount));
                bFailed = true;
                break;
            }
            sReply.append(buffer, static_cast<size_t>(nCount));
        }
    }
    if (sReply.empty() && !bFailed)
        Trace(L"0 bytes read.");
    // A read error discards the bytes gathered before it, so a partial reply is not parsed.
    if (sReply.empty() || bFailed)
    {
        Trace(L"Error condition; did not parse data.");
        return -1;
    }
    // A label request takes precedence and leaves pValues untouched. The label is the text between
    // the first and last quote: x"AB"y gives AB, x"AB gives AB, and a reply without quotes is
    // taken whole.
    if (pLabel != nullptr)
    {
        const size_t nFirst = sReply.find('"');
        const size_t nLast = sReply.rfind('"');
        *pLabel = nFirst == std::string::npos ? sReply
                  : nLast > nFirst            ? sReply.substr(nFirst + 1, nLast - nFirst - 1)
                                              : sReply.substr(nFirst + 1);
        return 0;
    }
    if (pValues == nullptr)
        return -1;
    // The size is compared with the one before parsing, so values already in the caller's list do
    // not pass for a reply.
    const size_t nBefore = pValues->size();
    Benchlink::ParseTextData(sReply.c_str(), pValues);
    if (pValues->size() == nBefore)
    {
        Trace(L"Benchlink::ParseTextData() returned with empty list");
        return -1;
    }
    return 0;
}
