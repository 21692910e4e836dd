// What a source makes of its handlers' shared data besides time-based points: the events modes' current
// values, live readouts between collections, and the helpers that size a collection.
#include "Acquisition/ZIDIBrain.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Collection/Types/SLiveEWEValue.h"
#include "Collection/ZIDICollectHandler.h"
#include "Collection/ZIDISource.h"
#include "Data/GColumn.h"
#include "Data/GDataSet.h"
#include "Objects/GMessenger.h"
#include "Sensors/ZIDISensor.h"

#include <algorithm>
#include <cmath>

namespace
{
// Gives null when the object behind the ID is not a column, so callers must test the result.
GColumn* ColumnOf(uint64_t nColumnID)
{
    return dynamic_cast<GColumn*>(GStdObject::GetStdObjectPtr(nColumnID));
}

// ID 0 stands for no column and is never found. The set itself must not be null.
bool HasColumn(const GDataSet* pSet, uint64_t nColumnID)
{
    const std::vector<uint64_t> vIDs = pSet->GetColumnIDs(true);
    return nColumnID != 0 && std::find(vIDs.begin(), vIDs.end(), nColumnID) != vIDs.end();
}
} // namespace

// Drains the handlers' new samples into one value per block, gives these to the columns, then
// sends the set's live values on as a list. Unlike the live readout path below, it consumes the
// samples, so each is used for one update, apart from those kept for averaging.
int64_t ZIDISource::RUDProcessEWEData()
{
    if (!RUDIsCollectedDataAvailable() || !m_bEWELiveValuesEnabled)
        return 0;
    GDataSet* pLatest = ZIDIBrain::GetLatestDataSetPtr();
    if (!GUtils::AssertPreamble(pLatest != nullptr, __FILE__, __func__, __LINE__, L"No latest data set"))
        return 0;
    ZIDIBrain* pManager = DevUZABrain(false);
    const bool bAveraging = pManager != nullptr && pManager->m_bAveraging;
    std::vector<SChannelReadout> vReadouts;
    for (ZIDICollectHandler* pHandler : m_vCollectHandlers)
    {
        if (pHandler == nullptr)
            continue;
        StLockSharedData lock(pHandler, 50);
        // A handler that can't be locked in time is passed over for this round; its samples stay
        // in its blocks and the other handlers still count.
        if (!lock.IsLocked())
            continue;
        for (SSharedData& block : pHandler->SharedData())
        {
            double fValue = 0;
            // A block with channel -1 has its value taken from its column's last cell, not from
            // samples, so it yields a readout whenever the column is in the latest set.
            if (block.m_nChannelIndex == -1)
            {
                if (!HasColumn(pLatest, block.m_nColumnID))
                    continue;
                const GColumn* pColumn = ColumnOf(block.m_nColumnID);
                const std::size_t nCells = pColumn != nullptr ? pColumn->GetNumCells() : 0;
                const GCell last = nCells > 0 ? pColumn->GetCell(nCells - 1) : GCell();
                // An empty column or an invalid last cell gives NaN, so no stale or made-up number
                // is shown.
                fValue = nCells > 0 && last.IsValidNumber() ? last.m_fValue : std::nan("");
            }
            else if (!block.m_vValues.empty())
            {
                // While averaging, the mean runs over all samples since averaging began: {1, 3}
                // gives 2, and a following {5} gives 3. Without averaging the second pass would
                // give 5.
                if (bAveraging)
                {
                    block.m_vAveragingValues.insert(block.m_vAveragingValues.end(), block.m_vValues.begin(),
                                                    block.m_vValues.end());
                    fValue = GUtils::ComputeMean(block.m_vAveragingValues);
                }
                else
                {
                    fValue = GUtils::ComputeMean(block.m_vValues);
                    // Emptied here so that the next averaging starts without samples from an
                    // earlier one.
                    block.m_vAveragingValues.clear();
                }
                // Marks the samples as used; until new ones arrive, the block is skipped.
                block.m_vValues.clear();
            }
            else
            {
                continue;
            }
            SChannelReadout readout;
            readout.m_fValue = fValue;
            readout.m_nChannel = static_cast<int32_t>(block.m_nChannelIndex);
            readout.m_nColumnID = block.m_nColumnID;
            vReadouts.push_back(readout);
        }
    }
    if (vReadouts.empty())
        return 0;

    const GCollectionRecord* pRecord = pManager != nullptr ? pManager->GetCollectionRecord(false) : nullptr;
    const uint64_t nRowIndexID = pLatest->GetRowIndexColumnID();
    // The row index takes part only when selected events are collected without time as their base.
    const bool bRowIndex = pRecord != nullptr &&
                           pRecord->m_eUserCollectMode == kUserCollectModeSelectedEvents &&
                           !pRecord->m_bSelectedEventsUseTime && nRowIndexID != 0;
    if (bRowIndex)
    {
        SChannelReadout readout;
        readout.m_nColumnID = nRowIndexID;
        vReadouts.push_back(readout);
    }
    // Columns get their values before the messages below go out, because the list built later
    // reads them back from the columns.
    for (SChannelReadout& readout : vReadouts)
    {
        GColumn* pColumn = ColumnOf(readout.m_nColumnID);
        if (!GUtils::AssertPreamble(pColumn != nullptr, __FILE__, __func__, __LINE__, L"No column"))
            continue;
        pColumn->SetLiveDataValue(readout.m_fValue);
        pColumn->Broadcast(GMsg::kLiveValueChanged, &readout);
    }
    GMessenger::DispatchMessage(kStdObjectTypeAppBrain, GMsg::kUpdateInterfaceLiveReadouts, nullptr);

    GDataSet* pSet = ZIDIBrain::FindOrCreateLatestDataSet();
    std::vector<SLiveEWEValue> vValues;
    for (uint64_t nColumnID : pSet->GetColumnIDs(true))
    {
        const GColumn* pColumn = ColumnOf(nColumnID);
        if (pColumn == nullptr)
            continue;
        SLiveEWEValue value;
        value.m_nColumnID = nColumnID;
        // The row index shows the row the next event would fill: with 4 cells stored it reads 5.
        // Other columns report the live value they hold, including those without a new sample in
        // this pass.
        value.m_fValue = bRowIndex && nColumnID == nRowIndexID
                             ? static_cast<double>(pColumn->GetNumCells() + 1)
                             : pColumn->m_fLiveValue;
        vValues.push_back(value);
    }
    // A list with fewer than two columns is not sent.
    if (vValues.size() >= 2)
        GMessenger::AppMessage(GMsg::kLiveEWEValues, &vValues);

    // The flag limits the full display refresh to once until it is reset elsewhere. While the
    // averaging timer runs, the refresh is put off and the flag left unset, so a later pass can do
    // it.
    if (!m_bEWEDisplayRefreshed && (pManager == nullptr || !pManager->m_AveragingTimer.IsRunning()))
    {
        m_bEWEDisplayRefreshed = true;
        GMessenger::DispatchMessage(kStdObjectTypeMainWindow, GMsg::kUpdateDisplays, nullptr);
    }
    return 0;
}

// Takes the newest sample of each block without removing any, so other readers of the shared data
// still find them. The check for changed sensor IDs at the end runs even when there are no live
// readouts.
int64_t ZIDISource::RUDProcessLiveReadoutData(SPollingChange* pPollingChange)
{
    if (RUDIsCollectedDataAvailable() && RUDIsGettingLiveReadouts())
    {
        GDataSet* pLatest = ZIDIBrain::GetLatestDataSetPtr();
        if (!GUtils::AssertPreamble(pLatest != nullptr, __FILE__, __func__, __LINE__, L"No latest data set"))
            return 0;
        std::vector<SChannelReadout> vReadouts;
        for (ZIDICollectHandler* pHandler : m_vCollectHandlers)
        {
            if (pHandler == nullptr)
                continue;
            StLockSharedData lock(pHandler, 20);
            // One busy handler ends the whole pass: nothing is published, the last readouts stay
            // as they were, and the ID check is not reached.
            if (!lock.IsLocked())
                return 0;
            for (const SSharedData& block : pHandler->SharedData())
            {
                // The time channel is left out, as are blocks that have no sample yet.
                if (block.m_vValues.empty() || block.m_nChannelIndex == static_cast<int64_t>(GetTimeIndex()))
                    continue;
                SChannelReadout readout;
                readout.m_fValue = block.m_vValues.back();
                readout.m_fRawValue = block.m_fLiveRawValue;
                readout.m_nSourceID = GetID();
                readout.m_nChannel = static_cast<int32_t>(block.m_nChannelIndex);
                readout.m_nColumnID = block.m_nColumnID;
                vReadouts.push_back(readout);
            }
        }
        if (m_bLiveReadoutsToColumns)
        {
            for (SChannelReadout& readout : vReadouts)
            {
                // A readout whose column is not in the latest set is not written to a column, but
                // it still goes out in the message and into the last readouts.
                if (!HasColumn(pLatest, readout.m_nColumnID))
                    continue;
                if (GColumn* pColumn = ColumnOf(readout.m_nColumnID))
                {
                    pColumn->SetLiveDataValue(readout.m_fValue);
                    pColumn->Broadcast(GMsg::kLiveValueChanged, &readout);
                }
            }
            if (!vReadouts.empty())
                GMessenger::DispatchMessage(kStdObjectTypeMainWindow, GMsg::kUpdateInterfaceLiveReadouts, &vReadouts);
        }
        // An empty pass keeps the previous readouts, so the last known values outlive a gap in the
        // data.
        if (!vReadouts.empty())
            m_vLastReadouts = vReadouts;
    }
    // A change already noted by the caller is left as it is, and the handler is not asked again.
    if (pPollingChange != nullptr && !pPollingChange->m_bChanged)
        if (ZIDICollectHandler* pHandler = RUDGetAutoIDCollectHandlerPtr())
            pHandler->TestForChangedAutoIDValues(pPollingChange);
    return 0;
}

// Appends to both vectors without clearing them. Each column adds one string to each, so vectors
// that start out empty stay matched by index.
void ZIDISource::GetLiveReadoutStrings(std::vector<cppstring>* pvLong, std::vector<cppstring>* pvShort)
{
    GDataSet* pLatest = ZIDIBrain::GetLatestDataSetPtr();
    ZIDIBrain* pManager = DevUZABrain(false);
    if (pLatest == nullptr || pManager == nullptr || !pManager->m_bUserLiveReadouts || pvLong == nullptr ||
        pvShort == nullptr)
        return;
    std::vector<uint64_t> vSensorColumns;
    for (ZIDISensor* pSensor : pManager->GetSensorPtrVector(kSensorTypeAll, GetID()))
    {
        const std::vector<uint64_t> vIDs = pSensor->GetSensorColumnIDs();
        const uint64_t nID = vIDs.empty() ? 0 : vIDs.front();
        if (HasColumn(pLatest, nID))
            vSensorColumns.push_back(nID);
    }
    for (uint64_t nColumnID : pLatest->GetColumnIDs(true))
    {
        GColumn* pColumn = ColumnOf(nColumnID);
        if (!GUtils::AssertPreamble(pColumn != nullptr, __FILE__, __func__, __LINE__, L"No column"))
            continue;
        if (!pColumn->IsShowLiveReadout())
            continue;
        // Keeps only columns that depend on a sensor of this source, so that another source's
        // readouts don't appear under this one.
        const bool bDepends = std::any_of(vSensorColumns.begin(), vSensorColumns.end(),
                                          [pColumn](uint64_t nID) { return pColumn->IsDependentOn(nID); });
        if (!bDepends)
            continue;
        pvLong->push_back(pColumn->GetLiveReadoutString());
        pvShort->push_back(pColumn->GetShortLiveReadoutString());
    }
}

// Returns 0 when there is no collection record or no usable interval, so callers must not take 0
// for a real length.
uint64_t ZIDISource::GetNumSamplesToCollect()
{
    ZIDIBrain* pManager = DevUZABrain(true);
    const GCollectionRecord* pRecord = pManager != nullptr ? pManager->GetCollectionRecord(true) : nullptr;
    if (pRecord == nullptr)
        return 0;
    // The source can't sample faster than its limit: 0.01 asked for with a fastest interval of
    // 0.05 counts with 0.05.
    const double fDeltaT = std::max(pRecord->m_fDeltaT, GetFastestPossibleDeltaT(0.0, false, false));
    if (!GUtils::AssertPreamble(fDeltaT > 0, __FILE__, __func__, __LINE__, L"No interval"))
        return 0;
    // The cast cuts off decimals, so the quotient goes through the rounding helper first: 0.3 /
    // 0.1 comes out just under 3 in doubles and would otherwise count as 2.
    uint64_t nCount =
        static_cast<uint64_t>(GUtils::FixRealRoundingError(pRecord->m_fMaxDuration / fDeltaT, 12));
    // A sample at time zero comes on top of the intervals: 10 s at 0.5 s is 20 intervals but 21
    // samples. A trigger adds one as well, and both together still add only one.
    if (pRecord->m_bSampleAtTimeZero || pRecord->m_bTriggerEnabled)
        ++nCount;
    return nCount;
}

// With a digital counting sensor on this source, the period is the record's counting interval,
// since a count needs its full interval. Otherwise it comes from the strings file.
double ZIDISource::GetEventsWithEntryDelta()
{
    ZIDIBrain* pManager = DevUZABrain(false);
    if (pManager != nullptr && !pManager->GetSensorPtrVector(kProbeTypeDigitalCount, GetID()).empty())
    {
        const GCollectionRecord* pRecord = pManager->GetCollectionRecord(true);
        const double fInterval = pRecord != nullptr ? pRecord->m_fRadiationInterval : 0;
        GUtils::AssertPreamble(fInterval > 0, __FILE__, __func__, __LINE__, L"No counting interval");
        return fInterval;
    }
    return QBXResourceStrings::GetRealFromStringsFile(L"IDSX_EVENTS_SAMPLE_PERIOD", 0.1);
}

// A factor of 1 means one reading per sample, which is also the answer without a record.
uint64_t ZIDISource::GetOversampleFactor()
{
    ZIDIBrain* pManager = DevUZABrain(false);
    const GCollectionRecord* pRecord = pManager != nullptr ? pManager->GetCollectionRecord(false) : nullptr;
    if (pRecord == nullptr)
        return 1;
    if (pRecord->IsEventMode())
    {
        // Tested before the counting sensors, so a source that has both kinds uses this factor.
        if (!pManager->GetSensorPtrVector(kProbeTypeMD, GetID()).empty())
            return static_cast<uint64_t>(
                QBXResourceStrings::GetRealFromStringsFile(L"IDSX_EVENTS_OVERSAMPLE_MD", 2));
        if (!pManager->GetSensorPtrVector(kProbeTypeDigitalCount, GetID()).empty())
            return 1;
        return static_cast<uint64_t>(
            QBXResourceStrings::GetRealFromStringsFile(L"IDSX_EVENTS_OVERSAMPLE", 101));
    }
    // Outside the event modes the factor follows from the interval actually used, which can be
    // longer than the one in the record.
    return pRecord->m_bOversampling ? ComputeOversampleFactorFromDelta(GetActualDeltaTUsed(*pRecord)) : 1;
}

// The longer interval wins: a record asking for 0.1 with a fastest possible 0.02 stays at 0.1,
// while one asking for 0.01 is raised to 0.02. The other arguments only shape the source's limit.
double ZIDISource::GetCollectionDeltaT(const GCollectionRecord& record, double fDeltaT, bool bForce,
                                       bool bOversample)
{
    return std::max(record.m_fDeltaT, GetFastestPossibleDeltaT(fDeltaT, bForce, bOversample));
}
