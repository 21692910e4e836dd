/*
 * Drives a collection in stages: preparation stops the unit, empties the buffers and sends the
 * period and the set-up record, the start command goes out without waiting, and the clean-up stage
 * picks up its response and starts the worker. The worker's DoRetrieveData drains the raw values
 * of the input sensors, calibrates them and hands them on as rows. The time stamp of the last data
 * links the stages: once it is too old, the overflow check questions the unit and can end the
 * collection.
 */
#include "Instruments/Stuntman/ZIDICollectHandlerStuntman.h"

#include "Acquisition/ZIDIBrain.h"
#include "Base/GTimeUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Instruments/Stuntman/GBlobProtocol.h"
#include "Instruments/Stuntman/ZIDIStuntmanSource.h"
#include "Objects/GMessenger.h"
#include "Sensors/ZIDISensor.h"

#include <cmath>
#include <cstring>

using namespace GBlobProtocol;

namespace
{
constexpr uint64_t kIdleWaitMs = 10;

// The 64-bit stamp is cut to 32 bits and so wraps; stamps may only be compared by unsigned
// subtraction.
uint32_t NowMs()
{
    return static_cast<uint32_t>(GTimeUtils::OSGetTimeStamp());
}
} // namespace

ZIDICollectHandlerStuntman::ZIDICollectHandlerStuntman(ZIDIStuntmanSource* pSource)
    : ZIDICollectHandler(pSource),
      m_fWaitBeforeOverflowCheck(
          QBXResourceStrings::GetRealFromStringsFile(L"IDSX_STUNTMAN_WAIT_BEFORE_OVERFLOW_CHECK", 5))
{
}

// The worker runs this class's DoRetrieveData, so it has to end here, before the derived part of
// the object is gone.
ZIDICollectHandlerStuntman::~ZIDICollectHandlerStuntman()
{
    if (HasThread())
        StopRetrievalThread();
}

// Null when there is no source or it is of another type; callers check for it.
ZIDIStuntmanSource* ZIDICollectHandlerStuntman::StuntmanSource() const
{
    return dynamic_cast<ZIDIStuntmanSource*>(m_pSource);
}

// The period the source will really use, not the one asked for; 0.0 without a source or a
// collection record.
double ZIDICollectHandlerStuntman::DeltaT() const
{
    ZIDIStuntmanSource* pSource = StuntmanSource();
    const GCollectionRecord* pRecord = m_pManager != nullptr ? m_pManager->GetCollectionRecord(false) : nullptr;
    return pSource != nullptr && pRecord != nullptr ? pSource->GetActualDeltaTUsed(*pRecord) : 0.0;
}

void ZIDICollectHandlerStuntman::BuildCollectionSetupRecord(uint8_t nMask, double fDeltaT, uint8_t* pRecord)
{
    std::memset(pRecord, 0, kSetupRecordLength);
    PutUInt32(pRecord + 10, 0xFFFFFFFFu);
    pRecord[18] = nMask;
    PutUInt32(pRecord + 22,
              static_cast<uint32_t>(std::floor(fDeltaT / ZIDIStuntmanSource::kMeasurementTickSeconds + 0.5)));
}

// The unit is stopped and the buffers emptied before anything is set, so that samples of an
// earlier run do not become the first rows of this one. The first step that fails ends the
// preparation.
int64_t ZIDICollectHandlerStuntman::PrepareForStart()
{
    const int64_t nBase = ZIDICollectHandler::PrepareForStart();
    if (nBase != 0)
        return nBase;
    ZIDIStuntmanSource* pSource = StuntmanSource();
    if (pSource == nullptr || !pSource->StopAndClear())
        return -1;
    const double fDeltaT = DeltaT();
    if (const int64_t n = pSource->SetMeasurementPeriod(fDeltaT, 1, ZIDIStuntmanSource::kCommandTimeoutMs); n != 0)
        return n;
    uint8_t record[kSetupRecordLength];
    BuildCollectionSetupRecord(pSource->ComputeChannelMaskFromActiveSensors(), fDeltaT, record);
    const int64_t nResult = pSource->SendCmdAndGetResponse(kCmdSetCollectionSetup, record, kSetupRecordLength,
                                                           nullptr, nullptr, ZIDIStuntmanSource::kCommandTimeoutMs,
                                                           nullptr);
    // The silence is counted from here, so a long pause before the collection does not set off the
    // overflow check at once.
    m_nLastDataTimeStamp = NowMs();
    return nResult;
}

// Only sends the command, so that the other sources are not held up; the response stays queued for
// SynchronizedStartCleanup.
void ZIDICollectHandlerStuntman::SynchronizedStart()
{
    ZIDIStuntmanSource* pSource = StuntmanSource();
    if (pSource == nullptr || pSource->SendCmd(kCmdStartMeasurements, nullptr, 0, nullptr) != 0)
        GUtils::Trace(L"Can't send start command on " +
                      (pSource != nullptr ? pSource->GetDescription(false) : cppstring()));
}

void ZIDICollectHandlerStuntman::SynchronizedStartCleanup()
{
    ZIDIStuntmanSource* pSource = StuntmanSource();
    if (pSource == nullptr ||
        pSource->GetNextResponse(nullptr, nullptr, nullptr, nullptr, nullptr, ZIDIStuntmanSource::kCommandTimeoutMs,
                                 nullptr) != 0)
        GUtils::Trace(L"Can't Get Response on " + (pSource != nullptr ? pSource->GetDescription(false) : cppstring()));
    // The worker starts even when the response did not come; the silence check in DoRetrieveData
    // then deals with a unit that sends nothing.
    StartRetrievalThread(false);
}

// Bit 0x40 is looked at only together with 0x20: 0x20 adds the first detail, 0x60 adds both, and 0
// leaves the bare text.
cppstring ZIDICollectHandlerStuntman::OverflowText(uint8_t nStatusByte5)
{
    cppstring sText = L"OverFlow Error ";
    if (nStatusByte5 & 0x20)
    {
        sText += L"X1 overflow1";
        if (nStatusByte5 & 0x40)
            sText += L"X1 overflow2";
    }
    return sText;
}

void ZIDICollectHandlerStuntman::RunOverflowCheck()
{
    // Renewed first, so that the next check is a full waiting time away whichever way this one
    // ends.
    m_nLastDataTimeStamp = NowMs();
    ZIDIStuntmanSource* pSource = StuntmanSource();
    if (pSource == nullptr || !pSource->StopAndClear())
        return;
    // Zeroed, so that without an answer byte 5 adds no details to the text below.
    uint8_t status[ZIDIStuntmanSource::kStatusBytes] = {};
    long nBytes = 0;
    const bool bStatus = pSource->GetStatus(status, &nBytes) == 0;
    if (bStatus && (status[0] & ZIDIStuntmanSource::kStatusOverflow) == 0)
        return;
    const cppstring sText = OverflowText(status[5]);
    GUtils::Trace(sText);
    if (GUtils::IsLogOpen())
        GUtils::WriteToLog(sText, __FILE__, __func__, __LINE__);
    if (bStatus)
        pSource->SendCmdAndGetResponse(kCmdOverflowAcknowledge, nullptr, 0, nullptr, nullptr,
                                       ZIDIStuntmanSource::kCommandTimeoutMs, nullptr);
    GMessenger::PostAsyncMessage(kStdObjectTypeMBLBrain, GMsg::kStopCollection, __FILE__, __func__, __LINE__);
}

int64_t ZIDICollectHandlerStuntman::DoRetrieveData()
{
    ZIDIStuntmanSource* pSource = StuntmanSource();
    if (pSource == nullptr)
        return 0;
    const double fDeltaT = DeltaT();
    // Every channel's drain under one raise to the mutex's ceiling; the values are worked out after it.
    std::vector<std::vector<int32_t>> vRawColumns;
    // The first sensor's drain sets the row count for the whole pass.
    size_t nRows = 0;
    {
        const ZIDIBlobSource::StAtCeiling ceiling(*pSource);
        for (ZIDISensor* pSensor : m_vInputSensors)
        {
            // The first sensor gives all it has (-1), the later ones at most as many. Samples that
            // arrive between two drains thus wait for the next pass, and the columns stay aligned.
            std::vector<int32_t> vRaw = pSource->ReadRawMeasurements(
                static_cast<int>(pSensor->m_nChannelIndex), vRawColumns.empty() ? -1 : static_cast<long>(nRows));
            if (vRawColumns.empty())
            {
                if (vRaw.empty())
                    break;
                nRows = vRaw.size();
            }
            vRawColumns.push_back(std::move(vRaw));
        }
    }
    std::vector<std::vector<double>> vColumns;
    for (size_t j = 0; j < vRawColumns.size(); ++j)
    {
        // The same index fits both lists, because the drain loop only breaks off before its first
        // column.
        ZIDISensor* pSensor = m_vInputSensors[j];
        const int nChannel = static_cast<int>(pSensor->m_nChannelIndex);
        const std::vector<int32_t>& vRaw = vRawColumns[j];
        // A column shorter than the first keeps NaN in its last rows.
        std::vector<double> vValues(nRows, std::nan(""));
        for (size_t i = 0; i < vRaw.size() && i < nRows; ++i)
            vValues[i] = pSensor->CalibrateData(
                pSource->ConvertToVoltage(nChannel, vRaw[i], pSensor->m_SensorRecord.ProbeType, true));
        vColumns.push_back(std::move(vValues));
    }
    if (nRows > 0)
    {
        // Row by row: two sensors a and b with two rows give a0 b0 a1 b1.
        std::vector<double> vFlat;
        vFlat.reserve(nRows * vColumns.size());
        for (size_t i = 0; i < nRows; ++i)
            for (const std::vector<double>& vColumn : vColumns)
                vFlat.push_back(vColumn[i]);
        DoProcessMultiplePoints(vFlat, false, true);
        m_nLastDataTimeStamp = NowMs();
        return 0;
    }
    // Unsigned subtraction survives the wrap of the stamp: 5 minus 0xFFFFFFFB is 10 ms. With a
    // period of 0.1 s and the default wait of 5 s the check runs after more than 5.1 s of silence.
    if (static_cast<uint32_t>(NowMs() - m_nLastDataTimeStamp) / 1000.0 > fDeltaT + m_fWaitBeforeOverflowCheck)
        RunOverflowCheck();
    // Nothing was waiting: the worker rests a little rather than spin.
    if (HasThread())
        WaitOrStop(kIdleWaitMs);
    return 0;
}
