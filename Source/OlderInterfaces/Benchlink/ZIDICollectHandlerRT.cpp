#include "OlderInterfaces/Benchlink/ZIDICollectHandlerRT.h"

#include "Acquisition/ZIDIBrain.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Collection/GCollectionRecord.h"
#include "Collection/GDeviceIO.h"
#include "OlderInterfaces/Benchlink/GBenchlinkCommon.h"
#include "OlderInterfaces/Benchlink/ZIDIBenchlinkInputStreams.h"
#include "OlderInterfaces/ZIDIBenchlinkSource.h"
#include "Sensors/ZIDISensor.h"

#include <algorithm>
#include <cmath>

namespace
{
// The fastest a motion detector pings.
constexpr double kfMDFastestDeltaT = 1.0 / 30.0;
} // namespace

int64_t ZIDICollectHandlerRT::PrepareForStart()
{
    GUtils::AssertPreamble(m_pSource != nullptr && m_pSource->GetDevice() != nullptr, __FILE__, __func__,
                           __LINE__, L"No device");
    if (!IsReadable())
        return -1;
    if (ZIDICollectHandler::PrepareForStart() != 0)
        return -1;
    ZIDIBenchlinkSource* pSource = BenchlinkSource();
    pSource->Wakeup();
    ResetInputStream(true, false);
    auto* pStream = static_cast<ZIDIBenchlinkRTBinaryInputStream*>(GetBinaryInputStream());
    pStream->SetProbeConverters(m_pManager->GetSensorPtrVector(kSensorTypeAll, pSource->GetID()));
    SetupBinaryInput();
    pStream->m_bTimeFirst = true;
    TellPort(GMsg::kSetDeviceTransferFlag, nullptr);
    bool bText = false;
    TellPort(GMsg::kSetDeviceTextMode, &bText);
    ClearSharedData();

    const GCollectionRecord* pRecord = m_pManager->GetCollectionRecord(true);
    m_nCrashFactor = 0;
    m_nOversampleCount = 0;
    double fDeltaT = pSource->GetActualDeltaTUsed(*pRecord);
    const uint64_t nFactor = pSource->GetOversampleFactor();
    const uint64_t nMDs = m_pManager->GetSensorPtrVector(kProbeTypeMD, pSource->GetID()).size();
    uint64_t nCrash = 0;
    if (NeedCrashModeSetup(fDeltaT, &nCrash))
    {
        ConfigureMDsForCrashMode(nCrash);
        m_nCrashFactor = nCrash;
    }
    else if (nFactor >= 2)
    {
        uint64_t nCount = nFactor;
        double fInterval = fDeltaT / static_cast<double>(nFactor);
        if (fInterval < kfMDFastestDeltaT && nMDs > 0)
        {
            nCount = std::max<uint64_t>(1, static_cast<uint64_t>(fDeltaT / kfMDFastestDeltaT));
            fInterval = fDeltaT / static_cast<double>(nCount);
        }
        m_nOversampleCount = nCount;
        fDeltaT = fInterval;
    }
    m_bSingleFirstRow = m_nOversampleCount > 1 && pRecord->m_bSampleAtTimeZero;
    if (m_nOversampleCount != 0)
        pStream->SetOversampleRate(m_nOversampleCount, pRecord->m_bSampleAtTimeZero);
    if (m_nCrashFactor >= 2)
        ConfigureStreamForCrashMode(pStream, m_nCrashFactor);
    pStream->StartCollection();
    m_fRealDeltaT = fDeltaT;
    return 0;
}

int64_t ZIDICollectHandlerRT::SilenceLimitMs()
{
    // Rows come every interval: several intervals, and at least a few seconds, of nothing is no unit.
    const double fLimit =
        QBXResourceStrings::GetRealFromStringsFile(L"IDSX_BENCHLINK_SILENT_STREAM_MS", 3000);
    return static_cast<int64_t>(std::max(fLimit, 5000.0 * m_fRealDeltaT));
}

void ZIDICollectHandlerRT::StartCollection()
{
    // Before the base's start signal, which lets the worker read them.
    m_nLastBytesMs = 0;
    m_bSilenceReported = false;
    m_bFirstRow = true;
    ZIDICollectHandler::StartCollection();
}

void ZIDICollectHandlerRT::SynchronizedStart()
{
    m_pSource->RUDCommandToInterface(Benchlink::MakeStartRealtimeCollectCommand(m_fRealDeltaT), 0);
}

void ZIDICollectHandlerRT::SynchronizedStartCleanup()
{
    StartRetrievalThread(false);
}

int64_t ZIDICollectHandlerRT::DoProcessCollectBuffer()
{
    if (!m_bBinary || m_bStored)
        return 0;
    // The rows are decoded into the one list the pipeline takes, and worked on where they lie.
    m_vFlat.clear();
    auto* pStream = static_cast<ZIDIBenchlinkRTBinaryInputStream*>(m_pStream.get());
    const uint64_t nRows = pStream->ProcessAllCompleteBlocksAsFlatRows(&m_vFlat);
    if (nRows == 0)
        return 0;
    const std::size_t nWidth = m_vFlat.size() / nRows;
    const std::size_t nCalibrated = std::min(nWidth - 1, m_vInputSensors.size());
    double* pRow = m_vFlat.data();
    for (uint64_t r = 0; r < nRows; ++r, pRow += nWidth)
    {
        // The single first row of an oversampled run is the sample at zero: it spans a whole interval of
        // the run's clock, not its one sub-row, so that the points stay on the run's time grid.
        if (m_bFirstRow && m_bSingleFirstRow && pRow[0] != 0.0)
            pRow[0] = m_fActualDeltaT;
        if (pRow[0] == 0.0)
        {
            // A row without its interval keeps the interval but none of its values after the first row.
            pRow[0] = m_fActualDeltaT;
            if (!m_bFirstRow)
                for (std::size_t i = 1; i < nWidth; ++i)
                    pRow[i] = std::nan("");
        }
        for (std::size_t i = 0; i < nCalibrated; ++i)
            pRow[i + 1] = m_vInputSensors[i]->CalibrateData(pRow[i + 1]);
        m_bFirstRow = false;
    }
    return DoProcessMultiplePoints(m_vFlat, true, true);
}
