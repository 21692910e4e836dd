// Stored runs of the wireless dynamics sensor unit: listing them, the unit's memory, setting a run up,
// retrieving runs as data, deleting them, and the texts that describe a coming run.
#include "Acquisition/SOneRunOfRemoteData.h"
#include "Acquisition/StStopRUDActivity.h"
#include "Acquisition/ZIDIBrain.h"
#include "App/Services/GProgressMonitor.h"
#include "Base/GTextUtils.h"
#include "Base/GTimeUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Collection/GCollectionRecord.h"
#include "Collection/GTriggerRecord.h"
#include "Dialogs/Framework/GDialogs.h"
#include "Instruments/Stuntman/GStuntmanDevice.h"
#include "Instruments/Stuntman/SStuntmanRetrieveRemoteData.h"
#include "Instruments/Stuntman/ZIDIStuntmanSource.h"
#include "Platform/Time/GClock.h"
#include "Sensors/ZIDISensor.h"

#include <algorithm>
#include <bitset>
#include <cmath>

using namespace GBlobProtocol;

namespace
{
// Manages the runs recorded on the unit through commands and fixed-layout binary records.
// IsRemoteSetupOK judges whether a new run can be taken, and DoRemoteSetup first stores the run's
// column header and then sends the set-up record that names it. DoRetrieve lists the runs, asks
// the user, reads the chosen ones in chunks and deletes last, when headers that are no longer
// needed are dropped too. A run and its header are tied by the header ID in the record. The
// remaining methods build descriptive texts from the collection record, the sensors and the
// battery status.
constexpr long kRunListReplyBytes = 81;
constexpr uint8_t kRunListSelector[2] = {0x00, 0x14};
// DoRemoteSetup puts it in the field where the record of a stored run has its ID.
constexpr uint32_t kCurrentSetup = 0xFFFFFFFF;

cppstring Text(const wchar_t* pKey)
{
    return QBXResourceStrings::StringValueForKey(pKey);
}

void Replace(cppstring* pText, const wchar_t* pKey, const cppstring& sBy)
{
    GTextUtils::StringReplace(pText, Text(pKey), sBy);
}

void TraceLine(const cppstring& sText)
{
    GUtils::Trace(sText);
}

ZIDIBrain* Manager()
{
    return DevUZABrain(false);
}

const GCollectionRecord* Record()
{
    // Null stands for no manager as well as no record, so a caller that gets a record also knows
    // that there is a manager.
    ZIDIBrain* pBrain = Manager();
    return pBrain != nullptr ? pBrain->GetCollectionRecord(false) : nullptr;
}

void PutUInt16(uint8_t* p, uint16_t n)
{
    p[0] = static_cast<uint8_t>(n);
    p[1] = static_cast<uint8_t>(n >> 8);
}

bool Has(const std::vector<int>& vIndexes, int nChannel)
{
    return std::find(vIndexes.begin(), vIndexes.end(), nChannel) != vIndexes.end();
}
} // namespace

// ---- The run list and the unit's memory

std::vector<int> ZIDIStuntmanSource::ComputeIndexesFromChannelMask(uint8_t nMask)
{
    // Bit n of the mask stands for channel n, so 0x38 gives 3, 4 and 5. The two force ranges have
    // a bit apiece but become one kForceChannel in the result.
    std::vector<int> vIndexes;
    GUtils::AssertPreamble((nMask & 0x04) == 0 || (nMask & 0x02) != 0, __FILE__, __func__, __LINE__,
                           L"High force range without the low range");
    for (int n = 0; n < 8; ++n)
    {
        // The low range bit stands for the pair; taking the high one too would list force twice.
        if (((nMask >> n) & 1) == 0 || n == kHighForceChannel)
            continue;
        vIndexes.push_back(n == kLowForceChannel ? kForceChannel : n);
    }
    std::sort(vIndexes.begin(), vIndexes.end());
    return vIndexes;
}

uint64_t ZIDIStuntmanSource::ComputeBytesNeededForRemoteRun(uint64_t nPoints, const std::vector<int>& vIndexes)
{
    // A run without channels still counts as one block.
    if (vIndexes.empty())
        return kRunBlockBytes;
    uint64_t nWords = 0;
    // Force has two ranges and takes two 16-bit words a point.
    for (const int n : vIndexes)
        nWords += n == kForceChannel ? 2 : 1;
    // Adding 4095 before the division rounds up to whole blocks. With a block of 4096 bytes, 1000
    // points of force and three other channels are 10000 bytes, take 3 blocks and count as 12288.
    return (2 * nPoints * nWords + 4095) / kRunBlockBytes * kRunBlockBytes;
}

// Gives the number of 16-bit values a new run may hold over all channels, not points or bytes. A
// run gets at most half of the memory, however much is free.
uint64_t ZIDIStuntmanSource::ComputeRoomForNewRun(uint64_t nUsedBytes)
{
    const uint64_t nFree = nUsedBytes > kRunMemoryBytes ? 0 : std::min(kRunMemoryBytes - nUsedBytes, kRunMemoryBytes / 2);
    // The comparison comes before the subtraction because the numbers are unsigned: free space
    // below the overhead would wrap to a huge room instead of 0.
    return nFree > kRunOverheadBytes - 1 ? (nFree - kRunOverheadBytes) / 2 : 0;
}

// Asks for the list of run IDs and then for each run's set-up record. The five lists run in
// parallel, with entry i of each describing the same run. After false they may be partly filled
// and are not to be used.
bool ZIDIStuntmanSource::EnumerateRemoteRuns(std::vector<uint32_t>* pvRunIDs, std::vector<uint64_t>* pvPoints,
                                             std::vector<std::vector<int>>* pvIndexes,
                                             std::vector<double>* pvIntervals, std::vector<uint64_t>* pvHeaderIDs)
{
    if (!GUtils::AssertPreamble(pvRunIDs != nullptr && pvPoints != nullptr && pvIndexes != nullptr &&
                                    pvIntervals != nullptr && pvHeaderIDs != nullptr,
                                __FILE__, __func__, __LINE__, L"A run list is missing"))
        return false;
    pvRunIDs->clear();
    pvPoints->clear();
    pvIndexes->clear();
    pvIntervals->clear();
    pvHeaderIDs->clear();
    uint8_t list[kRunListReplyBytes] = {};
    long nBytes = sizeof list;
    uint8_t selector[2] = {kRunListSelector[0], kRunListSelector[1]};
    if (SendCmdAndGetResponse(kCmdStoredRunInformation, selector, 2, list, &nBytes, kCommandTimeoutMs, nullptr) != 0 ||
        nBytes < 1)
        return false;
    // A count beyond the identifiers the reply carries is not believed.
    const long nRuns = std::min<long>(list[0], (nBytes - 1) / 4);
    for (long i = 0; i < nRuns; ++i)
    {
        uint8_t record[kSetupRecordBytes] = {};
        long nRecord = sizeof record;
        if (SendCmdAndGetResponse(kCmdGetCollectionSetup, list + 1 + 4 * i, 4, record, &nRecord, kCommandTimeoutMs,
                                  nullptr) != 0 ||
            nRecord < static_cast<long>(kSetupRecordBytes))
            return false;
        // The offsets are those DoRemoteSetup writes: ID at 0, points at 10, channel mask at 18,
        // interval in clock ticks at 22, header ID at 26. A change on one side has to be made on
        // the other.
        pvRunIDs->push_back(GetUInt32(record));
        pvPoints->push_back(GetUInt32(record + 10));
        pvIndexes->push_back(ComputeIndexesFromChannelMask(record[18]));
        pvIntervals->push_back(GetUInt32(record + 22) * GetMeasurementTickInSeconds());
        pvHeaderIDs->push_back(GetUInt32(record + 26));
    }
    return true;
}

uint64_t ZIDIStuntmanSource::GetNumRemoteRuns()
{
    uint8_t list[kRunListReplyBytes] = {};
    long nBytes = sizeof list;
    uint8_t selector[2] = {kRunListSelector[0], kRunListSelector[1]};
    if (SendCmdAndGetResponse(kCmdStoredRunInformation, selector, 2, list, &nBytes, kCommandTimeoutMs, nullptr) != 0 ||
        nBytes < 1)
        return 0;
    // The count byte is returned as sent, without the limit EnumerateRemoteRuns applies. A failed
    // command also gives 0.
    return list[0];
}

void ZIDIStuntmanSource::CheckRemoteDataAvailable()
{
    // A failed command also settles the status: it then counts as no data present.
    m_bRemoteDataStatusKnown = true;
    uint8_t list[kRunListReplyBytes] = {};
    long nBytes = sizeof list;
    uint8_t selector[2] = {kRunListSelector[0], kRunListSelector[1]};
    m_bRemoteDataPresent = SendCmdAndGetResponse(kCmdStoredRunInformation, selector, 2, list, &nBytes,
                                                 kCommandTimeoutMs, nullptr) == 0 &&
                           nBytes >= 1 && list[0] != 0;
}

// ---- Set-up

bool ZIDIStuntmanSource::IsSensorTriggerOnThisSource()
{
    // A trigger set to fast start, or on a sensor of another source, does not count, and
    // DoRemoteSetup then leaves the trigger fields out.
    const GCollectionRecord* pRecord = Record();
    return pRecord != nullptr && pRecord->m_bTriggerEnabled && !pRecord->m_bFastStart &&
           ZIDIBrain::GetTriggerSourceAndChannel().m_nSourceID == GetID();
}

// The checks run in a fixed order, and the first that fails shows its message and gives false. A
// weak battery is a question the user may wave through, and too short an interval is reported
// without stopping the set-up.
bool ZIDIStuntmanSource::IsRemoteSetupOK()
{
    std::vector<uint32_t> vRunIDs;
    std::vector<uint64_t> vPoints, vHeaderIDs;
    std::vector<std::vector<int>> vIndexes;
    std::vector<double> vIntervals;
    if (!EnumerateRemoteRuns(&vRunIDs, &vPoints, &vIndexes, &vIntervals, &vHeaderIDs))
    {
        GUtils::MessageBox(Text(L"IDSX_ERROR_ENUMERATING_RUNS"));
        return false;
    }
    uint64_t nUsed = 0;
    for (size_t i = 0; i < vRunIDs.size(); ++i)
        nUsed += ComputeBytesNeededForRemoteRun(vPoints[i], vIndexes[i]);
    const uint64_t nRoom = ComputeRoomForNewRun(nUsed);
    // Counts set bits in the mask, so force counts twice when both range bits are set, in line
    // with its two words a point.
    const uint64_t nActive = std::bitset<8>(ComputeChannelMaskFromActiveSensors()).count();
    const uint64_t nSamples = GetNumSamplesToCollect();

    ZIDIBrain* pBrain = Manager();
    const GCollectionRecord* pRecord = Record();
    if (pBrain == nullptr || pRecord == nullptr || pBrain->GetSensorPtrVector(kSensorTypeUserRemote, GetID()).empty())
    {
        GUtils::MessageBox(Text(L"IDSX_NO_REMOTE_SENSORS_CONNECTED"));
        return false;
    }
    if (pRecord->m_eUserCollectMode != kUserCollectModeTimeBased)
    {
        GUtils::MessageBox(Text(L"IDSX_COLLECT_NOT_TIME_BASED"));
        return false;
    }
    if (vRunIDs.size() >= kMaxStoredRuns)
    {
        cppstring sText = Text(L"IDSX_TOO_MANY_STUNTMAN_REMOTERUNS");
        Replace(&sText, L"IDSX_TOO_MANY_STUNTMAN_REMOTERUNS_MAX_SUB", GTextUtils::Size_tToCPPString(kMaxStoredRuns));
        GUtils::MessageBox(sText);
        return false;
    }
    if (nActive * nSamples > nRoom)
    {
        cppstring sText = Text(L"IDSX_TOO_MANY_REMOTE_POINTS");
        Replace(&sText, L"IDSX_TOO_MANY_REMOTE_POINTS_TOTAL", GTextUtils::Size_tToCPPString(nActive * nSamples));
        Replace(&sText, L"IDSX_TOO_MANY_REMOTE_POINTS_MAX", GTextUtils::Size_tToCPPString(nRoom));
        GUtils::MessageBox(sText);
        return false;
    }
    if (IsSensorTriggerOnThisSource() && ZIDIBrain::GetTriggerSourceAndChannel().m_nChannelIndex == 3 &&
        m_fFirmwareVersion <= 1.07)
    {
        GUtils::MessageBox(Text(L"IDSX_CANT_REMOTE_TRIGGER_ALTIMETER"));
        return false;
    }
    if (!IsBatteryStatusOK() && !GUtils::YesNo(Text(L"IDSX_BAD_BATTERY_IN_REMOTE_SETUP")))
        return false;
    // Asked for 0.0005 s where the unit manages 0.001 s, the message names a rate of 1000 and the
    // set-up goes on.
    const double fFastest = GetFastestPossibleDeltaT(pRecord->m_fDeltaT, false, false);
    if (fFastest > pRecord->m_fDeltaT)
    {
        cppstring sText = Text(L"IDSX_STUNTMAN_COLLECTION_TOO_FAST");
        Replace(&sText, L"IDSX_STUNTMAN_COLLECTION_TOO_FAST_SUB", GTextUtils::RealToCPPString(1.0 / fFastest, 0, true));
        GUtils::MessageBox(sText);
    }
    return true;
}

// The header goes to the unit before the set-up, because the record refers to it by ID and a run
// set up without it could not be retrieved: RetrieveOneRun fails when the ID is not found.
bool ZIDIStuntmanSource::DoRemoteSetup()
{
    if (RUDIsGettingLiveReadouts() || RUDIsCollecting())
        return false;
    ZIDIBrain* pBrain = Manager();
    const GCollectionRecord* pRecord = Record();
    if (IsOfflinePlaceholder() || m_pDevice == nullptr || !m_pDevice->IsOpen() || pBrain == nullptr ||
        pRecord == nullptr || pBrain->GetSensorPtrVector(kSensorTypeUserRemote, GetID()).empty() ||
        RUDTestConnection() != 0)
        return false;

    std::vector<SRemoteColumnInfoWithID> vHeaders;
    GetRemoteControlHeaders(&vHeaders);
    SRemoteColumnInfoWithID header;
    // The ID must differ from those of all headers in the list, a default one included, since runs
    // find their columns by it.
    header.m_nHeaderID = GetUniqueRemoteControlHeaderID(vHeaders);
    header.m_vColumns = GetRemoteColumnInformation();
    vHeaders.push_back(header);
    uint64_t nShortfall = 0;
    if (!SetRemoteControlHeaders(vHeaders, &nShortfall))
    {
        cppstring sText = Text(L"IDSX_STUNTMAN_CANT_WRITE_REMOTE_HEADER");
        Replace(&sText, L"IDSX_STUNTMAN_CANT_WRITE_REMOTE_HEADER_NEEDED_SUB",
                GTextUtils::Size_tToCPPString(kHeaderAreaSize + nShortfall));
        Replace(&sText, L"IDSX_STUNTMAN_CANT_WRITE_REMOTE_HEADER_AVAIL_SUB",
                GTextUtils::Size_tToCPPString(kHeaderAreaSize));
        GUtils::MessageBox(sText);
        return false;
    }

    uint8_t record[kSetupRecordBytes] = {};
    PutUInt32(record, kCurrentSetup);
    PutUInt32(record + 26, static_cast<uint32_t>(header.m_nHeaderID));
    record[18] = ComputeChannelMaskFromActiveSensors();
    if (m_bDisableStop)
        record[7] |= 0x01;
    const double fDeltaT = GetActualDeltaTUsed(*pRecord);
    // Adding 0.5 rounds to the nearest tick: a quotient of 999.9999 becomes 1000, where plain
    // truncation would give 999.
    PutUInt32(record + 22, static_cast<uint32_t>(std::floor(fDeltaT / GetMeasurementTickInSeconds() + 0.5)));
    record[4] = 0x01;
    if (IsSensorTriggerOnThisSource())
    {
        const int64_t nChannel = ZIDIBrain::GetTriggerSourceAndChannel().m_nChannelIndex;
        ZIDISensor* pSensor = nullptr;
        for (ZIDISensor* p : pBrain->GetSensorPtrVector(kSensorTypeUserRemote, GetID()))
            if (static_cast<int64_t>(p->m_nChannelIndex) == nChannel)
                pSensor = p;
        if (GUtils::AssertPreamble(pSensor != nullptr, __FILE__, __func__, __LINE__, L"No trigger sensor"))
        {
            record[4] |= 0x02;
            const GTriggerRecord* pTrigger = pBrain->GetTriggerPtr();
            const double fValue = pTrigger != nullptr ? pTrigger->m_fTriggerValue : 0.0;
            const bool bIncreasing = pTrigger == nullptr || pTrigger->m_eTriggerType == kTriggerTypeRising;
            int nDeviceChannel = static_cast<int>(nChannel);
            bool bSlope = true;
            // The user's threshold is taken back through the calibration to a voltage and on to a
            // raw count, the form the record carries. The conversion can also change the device
            // channel, so record[6] is filled in after it, and its slope flag feeds the direction
            // below.
            const uint16_t nRaw = ConvertFromVoltage(pSensor->UnCalibrateData(fValue), static_cast<int>(nChannel),
                                                     &nDeviceChannel, &bSlope);
            uint16_t nLevel = nRaw;
            // The altimeter's level is sent as the distance from the count of a zero reading. The
            // 16-bit cast wraps a negative distance: 1000 against a zero of 1200 becomes 65336.
            if (nChannel == 3)
            {
                record[7] |= 0x02;
                const uint16_t nZero = ConvertFromVoltage(pSensor->UnCalibrateData(0.0), 3, nullptr, nullptr);
                nLevel = static_cast<uint16_t>(nRaw - nZero);
            }
            PutUInt16(record + 8, nLevel);
            record[6] = static_cast<uint8_t>(nDeviceChannel);
            // Counts rise with the reading when the converter and the calibration both keep the
            // direction or both reverse it.
            const bool bRising = bSlope == pSensor->IsCalibrationDirectionMaintained();
            // The code is 2 when the count has to rise and 3 when it has to fall. A rising trigger
            // on a sensor whose counts fall with its reading gives 3.
            record[5] = (bRising == bIncreasing) ? 2 : 3;
            // RetrieveOneRun reads these rows back from offset 14 to start the run's time before
            // zero.
            PutUInt32(record + 14, static_cast<uint32_t>(
                                       ZIDIBrain::GetPreTriggerRows(pBrain->GetPreTriggerTime(), fDeltaT)));
        }
    }
    PutUInt32(record + 10, static_cast<uint32_t>(GetNumSamplesToCollect()));
    return SendCmdAndGetResponse(kCmdSetCollectionSetup, record, kSetupRecordBytes, nullptr, nullptr,
                                 kCommandTimeoutMs, nullptr) == 0;
}

// ---- Retrieval

void ZIDIStuntmanSource::DoRetrieveRemoteData(std::vector<SOneRunOfRemoteData>* pRuns, cppstring* pErrorText)
{
    DoRetrieve(true, pRuns, pErrorText);
}

// Retrieves and deletes after one dialog, or with bRetrieve false just deletes. *pText, if given,
// ends with the cancel text when the dialog is cancelled or no run was read, and with an error
// text when a run failed.
void ZIDIStuntmanSource::DoRetrieve(bool bRetrieve, std::vector<SOneRunOfRemoteData>* pvRuns, cppstring* pText)
{
    // Lives until the function returns by any path, so it spans the listing, the dialog, the
    // transfer and the deletion.
    StStopRUDActivity pause;
    std::vector<uint32_t> vRunIDs;
    std::vector<uint64_t> vPoints, vHeaderIDs;
    std::vector<std::vector<int>> vIndexes;
    std::vector<double> vIntervals;
    if (!EnumerateRemoteRuns(&vRunIDs, &vPoints, &vIndexes, &vIntervals, &vHeaderIDs))
        return;

    SStuntmanRetrieveRemoteData data;
    for (size_t i = 0; i < vRunIDs.size(); ++i)
    {
        data.m_vPoints.push_back(vPoints[i]);
        data.m_vForce.push_back(Has(vIndexes[i], kForceChannel));
        data.m_vAccX.push_back(Has(vIndexes[i], 5));
        data.m_vAccY.push_back(Has(vIndexes[i], 4));
        data.m_vAccZ.push_back(Has(vIndexes[i], 6));
        data.m_vAltimeter.push_back(Has(vIndexes[i], 3));
        data.m_vBytes.push_back(ComputeBytesNeededForRemoteRun(vPoints[i], vIndexes[i]));
    }
    data.m_nMemorySize = kRunMemoryBytes;
    data.m_sUnitName = m_PortRef.m_sDisplayName;
    data.m_bRetrieveMode = bRetrieve;
    data.m_vDelete.assign(vRunIDs.size(), true);
    data.m_vRetrieve.assign(vRunIDs.size(), true);
    if (!GDialogs::OSStuntmanRetrieveRemoteDataDialog(&data))
    {
        if (pText != nullptr)
            *pText = Text(L"IDSX_CANCEL");
        return;
    }
    // A dialog answered with lists of another length changes nothing it does not cover.
    data.m_vDelete.resize(vRunIDs.size(), false);
    data.m_vRetrieve.resize(vRunIDs.size(), false);

    std::vector<SRemoteColumnInfoWithID> vHeaders;
    GetRemoteControlHeaders(&vHeaders);
    bool bHandled = false;
    if (bRetrieve && !vRunIDs.empty())
    {
        if (!GUtils::AssertPreamble(pvRuns != nullptr, __FILE__, __func__, __LINE__, L"No run list"))
            return;
        for (size_t i = 0; i < vRunIDs.size(); ++i)
        {
            if (!data.m_vRetrieve[i])
                continue;
            bool bAdded = false;
            // One failed run ends the retrieval before the deletion, so the unit keeps all its
            // runs, including those already read.
            if (!RetrieveOneRun(vRunIDs[i], vPoints[i], vIndexes[i], vIntervals[i], vHeaderIDs[i], vHeaders, pvRuns,
                                &bAdded))
            {
                if (pText != nullptr)
                    *pText = Text(L"IDSX_STUNTMAN_REMOTE_ERROR");
                return;
            }
            bHandled = true;
            // A run meant for retrieval that did not arrive stays on the unit.
            if (!bAdded)
                data.m_vDelete[i] = false;
        }
    }
    DeleteRemoteRuns(vRunIDs, data.m_vDelete, vHeaderIDs);
    if (pText != nullptr && !bHandled)
        *pText = Text(L"IDSX_CANCEL");
}

// False means the exchange with the unit or the header lookup failed, and the caller gives up.
// True with *pbAdded false means the run was read but does not fit its header; the caller goes on
// and keeps it on the unit.
bool ZIDIStuntmanSource::RetrieveOneRun(uint32_t nRunID, uint64_t nPoints, const std::vector<int>& vIndexes,
                                        double fInterval, uint64_t nHeaderID,
                                        const std::vector<SRemoteColumnInfoWithID>& vHeaders,
                                        std::vector<SOneRunOfRemoteData>* pvRuns, bool* pbAdded)
{
    *pbAdded = false;
    const cppstring sDescription = GetDescription(false);
    SOneRunOfRemoteData run;
    // Column 0 is for time; entry c of vIndexes goes to column c + 1.
    run.m_vData.resize(vIndexes.size() + 1);
    GProgressMonitor monitor(true);
    monitor.m_sInformationText = Text(L"IDSX_REMOTE_PROGRESS");
    Replace(&monitor.m_sInformationText, L"IDSX_REMOTE_PROGRESS_SUB", sDescription);
    monitor.m_nMaxValue = static_cast<uint32_t>(vIndexes.size() * nPoints);
    monitor.ShowMonitor();
    const int64_t nStartUs = GClock::NowMicroseconds();

    // The values gathered so far for the run, each column cut at the run's points.
    const auto Shortest = [&run]
    {
        // A point counts when every channel has delivered it: columns of 120, 118 and 119 values
        // give 118. A run without channels gives 0, not the starting maximum.
        size_t nShortest = SIZE_MAX;
        for (size_t c = 1; c < run.m_vData.size(); ++c)
            nShortest = std::min(nShortest, run.m_vData[c].size());
        return run.m_vData.size() > 1 ? nShortest : 0;
    };
    const auto Gather = [&]
    {
        size_t nGathered = 0;
        for (size_t c = 0; c < vIndexes.size(); ++c)
        {
            std::vector<double>& vColumn = run.m_vData[c + 1];
            // Reading takes what has arrived on the channel so far. Values beyond the run's points
            // are dropped, so that no column grows longer than the time column.
            for (const int32_t nRaw : ReadRawMeasurements(vIndexes[c], -1))
                if (vColumn.size() < nPoints)
                    vColumn.push_back(ConvertToVoltage(vIndexes[c], nRaw, kProbeTypeAnalog5V, true));
            nGathered += vColumn.size();
            monitor.SetMonitorProgress(static_cast<uint32_t>(nGathered));
        }
        GUtils::OSSleep(10);
    };

    uint64_t nOffset = 0;
    // A run without channels asks for no playback and ends up with a time column alone.
    while (!vIndexes.empty() && nOffset < nPoints)
    {
        const uint64_t nCount = std::min(kPlaybackChunk, nPoints - nOffset);
        // Values left over from earlier measurements would otherwise be appended to the run's
        // columns.
        ClearMeasurementBuffer(-1);
        uint8_t request[12] = {};
        PutUInt32(request, nRunID);
        PutUInt32(request + 4, static_cast<uint32_t>(nCount));
        PutUInt32(request + 8, static_cast<uint32_t>(nOffset));
        if (SendCmdAndGetResponse(kCmdStartMeasurements, request, 12, nullptr, nullptr, kCommandTimeoutMs,
                                  nullptr) != 0)
        {
            TraceLine(L"Error requesting playback on " + sDescription);
            return false;
        }
        Gather();
        bool bTimedOut = false;
        while (Shortest() < nOffset + nCount)
        {
            // The clock starts once for the run, not for each chunk. After the limit a later chunk
            // is given a single gathering, and the run goes on as long as each brings new points.
            if (GClock::NowMicroseconds() - nStartUs > kRetrieveTimeoutMicroseconds)
            {
                TraceLine(L"1 minute timeout retrieving remote data on " + sDescription);
                bTimedOut = true;
                break;
            }
            Gather();
        }
        if (!StopAndClear())
        {
            TraceLine(L"Error stopping collection on " + sDescription);
            return false;
        }
        const uint64_t nHave = Shortest();
        // Past the minute a chunk that brings nothing would never end the run.
        if (bTimedOut && nHave <= nOffset)
        {
            TraceLine(L"No more points retrieving remote data on " + sDescription);
            return false;
        }
        nOffset = nHave;
    }
    monitor.HideMonitor();

    const auto itHeader = std::find_if(vHeaders.begin(), vHeaders.end(), [nHeaderID](const SRemoteColumnInfoWithID& h)
                                       { return h.m_nHeaderID == nHeaderID; });
    if (itHeader == vHeaders.end())
    {
        TraceLine(L"Error getting header from ID on " + sDescription);
        return false;
    }
    run.m_sName = sDescription;
    run.m_vColumns = itHeader->m_vColumns;

    uint8_t record[kSetupRecordBytes] = {};
    long nRecord = sizeof record;
    uint8_t selector[4];
    PutUInt32(selector, nRunID);
    // The record is fetched again for the pre-trigger rows, which EnumerateRemoteRuns does not
    // pass on.
    if (SendCmdAndGetResponse(kCmdGetCollectionSetup, selector, 4, record, &nRecord, kCommandTimeoutMs, nullptr) != 0 ||
        nRecord < static_cast<long>(kSetupRecordBytes))
    {
        TraceLine(L"Error getting Collection Parameters on " + sDescription);
        return false;
    }
    if (!GUtils::AssertPreamble(!itHeader->m_vColumns.empty(), __FILE__, __func__, __LINE__, L"Empty header"))
        return false;
    const uint32_t nPreTrigger = GetUInt32(record + 14);
    // With 10 pre-trigger rows 0.1 s apart the run starts at -1.0 s and its eleventh point is at
    // zero. Without such rows the first time is zero or one interval, as the flag on the header's
    // first column says.
    double fTime = nPreTrigger >= 1                    ? -(nPreTrigger * fInterval)
                   : itHeader->m_vColumns[0].m_bFlag ? 0.0
                                                       : fInterval;
    std::vector<double>& vTime = run.m_vData[0];
    vTime.reserve(nPoints);
    for (uint64_t i = 0; i < nPoints; ++i)
    {
        vTime.push_back(fTime);
        fTime += fInterval;
    }
    // More data columns than header columns would leave values without a name. Counting as read
    // but not added, the run stays on the unit.
    if (run.m_vData.size() > run.m_vColumns.size())
    {
        GUtils::MessageBox(Text(L"IDSX_STUNTMAN_REMOTE_RETRIEVE_MISMATCH"));
        return true;
    }
    pvRuns->push_back(std::move(run));
    *pbAdded = true;
    return true;
}

// ---- Deletion

void ZIDIStuntmanSource::DeleteRemoteRuns(const std::vector<uint32_t>& vRunIDs, const std::vector<bool>& vDelete,
                                          const std::vector<uint64_t>& vHeaderIDs)
{
    const size_t nRuns = std::min({vRunIDs.size(), vDelete.size(), vHeaderIDs.size()});
    const auto nMarked = static_cast<size_t>(std::count(vDelete.begin(), vDelete.begin() + static_cast<long>(nRuns), true));
    if (nMarked == 0)
        return;
    const cppstring sDescription = GetDescription(false);
    bool bPrune = true;
    // Deleting everything is one command, with 0xFF first and a zero ID; otherwise each marked run
    // gets its own, with 0x01 and the run's ID.
    if (nMarked == nRuns)
    {
        uint8_t request[5] = {0xFF, 0, 0, 0, 0};
        if (SendCmdAndGetResponse(kCmdDeleteStoredRuns, request, 5, nullptr, nullptr, kCommandTimeoutMs, nullptr) != 0)
            TraceLine(L"Error Deleting All Runs on " + sDescription);
    }
    else
    {
        size_t nDeleted = 0;
        for (size_t i = 0; i < nRuns; ++i)
        {
            if (!vDelete[i])
                continue;
            uint8_t request[5] = {0x01};
            PutUInt32(request + 1, vRunIDs[i]);
            if (SendCmdAndGetResponse(kCmdDeleteStoredRuns, request, 5, nullptr, nullptr, kCommandTimeoutMs,
                                      nullptr) != 0)
            {
                TraceLine(L"Error Deleting RunID " + std::to_wstring(vRunIDs[i]) + L" on " + sDescription);
                break;
            }
            ++nDeleted;
        }
        bPrune = nDeleted > 0;
    }
    if (bPrune)
    {
        std::vector<SRemoteColumnInfoWithID> vHeaders;
        GetRemoteControlHeaders(&vHeaders);
        std::vector<bool> vUsed(vHeaders.size(), false);
        // The last header stays even if no listed run names it. DoRemoteSetup appends at the end,
        // so it may belong to a run set up but not yet recorded. It also keeps the list from
        // becoming empty, which SetRemoteControlHeaders would take as a request to erase.
        if (!vUsed.empty())
            vUsed.back() = true;
        // Headers 1 to 4 with one kept run that names 2: 2 and 4 stay, 1 and 3 go.
        for (size_t i = 0; i < nRuns; ++i)
            if (!vDelete[i])
                for (size_t h = 0; h < vHeaders.size(); ++h)
                    if (vHeaders[h].m_nHeaderID == vHeaderIDs[i])
                        vUsed[h] = true;
        // The IDs are collected first because erasing shifts the positions vUsed refers to.
        std::vector<uint64_t> vUnused;
        for (size_t h = 0; h < vHeaders.size(); ++h)
            if (!vUsed[h])
                vUnused.push_back(vHeaders[h].m_nHeaderID);
        for (const uint64_t nID : vUnused)
            DeleteHeader(&vHeaders, nID);
        if (!vUnused.empty() && !SetRemoteControlHeaders(vHeaders))
            TraceLine(L"Error writing the run headers on " + sDescription);
    }
    if (GetCleanupPercentDone() < 100)
    {
        GProgressMonitor monitor(true);
        monitor.m_sInformationText = Text(L"IDSX_STUNTMAN_CLEANUP");
        Replace(&monitor.m_sInformationText, L"IDSX_STUNTMAN_CLEANUP_SUB", sDescription);
        monitor.m_nMaxValue = 100;
        monitor.ShowMonitor();
        for (;;)
        {
            const int32_t nDone = GetCleanupPercentDone();
            // A negative value is shown as 0, since the cast would turn it into a huge number.
            monitor.SetMonitorProgress(static_cast<uint32_t>(std::max(nDone, 0)));
            if (nDone >= 100)
                break;
        }
        monitor.HideMonitor();
    }
    // Deletion may have removed the last run, so the flag for stored data is asked for anew.
    CheckRemoteDataAvailable();
}

// ---- Units with stored runs

void ZIDIStuntmanSource::GetRemoteRetrievalNames(bool, std::vector<cppstring>* pvPortNames,
                                                 std::vector<int32_t>* pvKinds, std::vector<cppstring>* pvDescriptions,
                                                 std::vector<uint64_t>* pvSourceIDs)
{
    // The lists form two independent pairs: names and kinds for units not yet open, descriptions
    // and source IDs for sources that hold runs.
    GetUnusedPorts(false, pvPortNames, pvKinds);
    GetRemoteRetrievalNames(pvDescriptions, pvSourceIDs);
}

void ZIDIStuntmanSource::GetRemoteRetrievalNames(std::vector<cppstring>* pvDescriptions,
                                                 std::vector<uint64_t>* pvSourceIDs)
{
    if (!GUtils::AssertPreamble(pvDescriptions != nullptr, __FILE__, __func__, __LINE__, L"No description list"))
        return;
    pvDescriptions->clear();
    if (pvSourceIDs != nullptr)
        pvSourceIDs->clear();
    ZIDIBrain* pBrain = Manager();
    if (pBrain == nullptr)
        return;
    for (const uint64_t nID : pBrain->DevUZASourceIDs(kStdObjectTypeSourceRUDStuntman))
    {
        ZIDISource* pSource = ZIDIBrain::GetSourceByID(nID, true);
        if (pSource == nullptr || !pSource->IsRemoteDataAvailable())
            continue;
        pvDescriptions->push_back(pSource->GetDescription(false));
        if (pvSourceIDs != nullptr)
            pvSourceIDs->push_back(nID);
    }
}

// ---- Texts

cppstring ZIDIStuntmanSource::GetRemoteInstructions()
{
    cppstring sText = Text(L"IDSX_STUNTMAN_REMOTE_SETUP_INSTRUCTIONS");
    Replace(&sText, L"IDSX_STUNTMAN_REMOTE_SETUP_INSTRUCTIONS_NAME_SUB", GetDescription(false));
    return sText;
}

cppstring ZIDIStuntmanSource::GetDescriptionForRemoteSettings()
{
    const GCollectionRecord* pRecord = Record();
    if (pRecord == nullptr || pRecord->IsEventMode())
        return Text(L"IDSX_NO_REMOTE_DESCRIPTION");
    const ETimeUnit eUnit = pRecord->m_eTimeUnit;
    // The slower of the asked and the possible interval counts, in the user's time unit: 0.5 s
    // shown in milliseconds is 500 and gives a rate of 0.002. Zero is ruled out before the
    // division.
    const double fInterval = GTimeUtils::ConvertSecondsToTime(
        std::max(GetFastestPossibleDeltaT(pRecord->m_fDeltaT, false, false), pRecord->m_fDeltaT), eUnit);
    if (!GUtils::AssertPreamble(fInterval != 0, __FILE__, __func__, __LINE__, L"No interval"))
        return cppstring();
    const uint64_t nSamples = GetNumSamplesToCollect();
    ZIDIBrain* pBrain = Manager();
    // Counts sensors, not the mask bits of IsRemoteSetupOK, so 5 sensors and 1000 samples are
    // shown as 5000 points.
    const uint64_t nSensors = pBrain != nullptr ? pBrain->GetSensorPtrVector(kSensorTypeUserRemote, GetID()).size() : 0;
    GUtils::AssertPreamble(nSensors != 0, __FILE__, __func__, __LINE__, L"No stored-run sensor");
    const cppstring sCR(1, L'\r');

    cppstring sRate = Text(L"IDSX_REMOTE_RATE");
    Replace(&sRate, L"IDSX_REMOTE_RATE_SUB1", GTextUtils::RealToCPPString(1.0 / fInterval, 3, kFloatStyleGeneral));
    Replace(&sRate, L"IDSX_REMOTE_RATE_SUB2", GTimeUtils::GetStringFromTimeUnit(eUnit, false, false));
    cppstring sDuration = Text(L"IDSX_REMOTE_DURATION");
    Replace(&sDuration, L"IDSX_REMOTE_DURATION_SUB1",
            GTextUtils::RealToCPPString(GTimeUtils::ConvertSecondsToTime(pRecord->m_fMaxDuration, eUnit), 3,
                                        kFloatStyleGeneral));
    Replace(&sDuration, L"IDSX_REMOTE_DURATION_SUB2", GTimeUtils::GetStringFromTimeUnit(eUnit, false, true));
    cppstring sSamples = Text(L"IDSX_REMOTE_SAMPLESTOCOLLECT");
    Replace(&sSamples, L"IDSX_REMOTE_SAMPLESTOCOLLECT_SUB", GTextUtils::Size_tToCPPString(nSamples));
    cppstring sTotal = Text(L"IDSX_REMOTE_TOTALDATAPOINTS");
    Replace(&sTotal, L"IDSX_REMOTE_TOTALDATAPOINTS_SUB", GTextUtils::Size_tToCPPString(nSensors * nSamples));
    return sRate + sCR + sDuration + sCR + sSamples + sCR + sTotal + sCR;
}

cppstring ZIDIStuntmanSource::GetDescriptionForRemoteSensors()
{
    cppstring sText;
    // Each sensor gives a line ended by a carriage return; without a manager the text is empty.
    if (ZIDIBrain* pBrain = Manager())
        for (ZIDISensor* pSensor : pBrain->GetSensorPtrVector(kSensorTypeInput, GetID()))
            sText += pSensor->m_SensorRecord.LocalName + L" " + pSensor->GetDisplayedUnitsWithParens() + L"\r";
    return sText;
}

cppstring ZIDIStuntmanSource::GetDescriptionForRemoteTrigger()
{
    if (!IsSensorTriggerOnThisSource())
        return Text(L"IDSX_NOT_REMOTE_TRIGGERING");
    // The test above is true only when Record() found both manager and record, so neither pointer
    // is checked again.
    ZIDIBrain* pBrain = Manager();
    const GCollectionRecord* pRecord = Record();
    ZIDISensor* pSensor = pBrain->GetSensorForChannelIndex(
        GetID(), static_cast<uint64_t>(ZIDIBrain::GetTriggerSourceAndChannel().m_nChannelIndex));
    if (!GUtils::AssertPreamble(pSensor != nullptr, __FILE__, __func__, __LINE__, L"No trigger sensor"))
        return Text(L"IDSX_NOT_REMOTE_TRIGGERING");
    const GTriggerRecord& trigger = pRecord->m_Trigger;
    cppstring sText = Text(L"IDSX_REMOTE_SENSOR_NAME");
    Replace(&sText, L"IDSX_REMOTE_SENSOR_NAME_SUB", pSensor->m_SensorRecord.LocalName);
    Replace(&sText, L"IDSX_REMOTE_SENSOR_NAME_DIRECTION_SUB",
            Text(trigger.m_eTriggerType == kTriggerTypeFalling ? L"IDSX_DECREASING" : L"IDSX_INCREASING"));
    Replace(&sText, L"IDSX_REMOTE_SENSOR_NAME_VALUE_SUB",
            GTextUtils::RealToCPPString(trigger.m_fTriggerValue, 3, kFloatStyleGeneral));
    const double fDeltaT = GetActualDeltaTUsed(*pRecord);
    const auto nPreTrigger =
        static_cast<int64_t>(ZIDIBrain::GetPreTriggerRows(pBrain->GetPreTriggerTime(), fDeltaT));
    // With no rows before the trigger the placeholder is replaced by an empty text, or else it
    // would show up in the sentence.
    if (nPreTrigger < 1)
        Replace(&sText, L"IDSX_REMOTE_SENSOR_PRETRIGGER_SUB", cppstring());
    else
    {
        cppstring sPre = Text(L"IDSX_REMOTE_SENSOR_PRETRIGGER");
        Replace(&sPre, L"IDSX_REMOTE_SENSOR_PRETRIGGER_VALUE_SUB", GTextUtils::LongToCPPString(nPreTrigger));
        Replace(&sText, L"IDSX_REMOTE_SENSOR_PRETRIGGER_SUB", sPre);
    }
    return sText;
}

cppstring ZIDIStuntmanSource::GetDescriptionForBatteryStatus()
{
    // Stays as it is for an offline source, during a collection, when no status is requested, and
    // after a failed command.
    cppstring sState = Text(L"IDSX_STUNTMAN_BATTERY_LEVEL_N_A");
    uint8_t status[5] = {};
    long nBytes = sizeof status;
    if (!IsOfflinePlaceholder() && !RUDIsCollecting() &&
        SendCmdAndGetResponse(kCmdGetStatus, nullptr, 0, status, &nBytes, kCommandTimeoutMs, nullptr) == 0)
    {
        // The two bits are read together: 0x04 and 0x08 are separate low states, and 0x0C, both
        // set, is a missing battery. Any other value counts as good.
        switch (status[0] & kStatusBatteryMask)
        {
        case 0x04:
            sState = Text(L"IDSX_STUNTMAN_BATTERY_STATE_LOW_WHILE_SAMPLING");
            break;
        case 0x08:
            sState = Text(L"IDSX_STUNTMAN_BATTERY_STATE_LOW_ALWAYS");
            break;
        case 0x0C:
            sState = Text(L"IDSX_STUNTMAN_BATTERY_STATE_MISSING");
            break;
        default:
            sState = Text(L"IDSX_STUNTMAN_BATTERY_STATE_GOOD");
            break;
        }
    }
    cppstring sText = Text(L"IDSX_STUNTMAN_BATTERY_STATUS");
    Replace(&sText, L"IDSX_STUNTMAN_BATTERY_STATUS_SUB", sState);
    return sText;
}
