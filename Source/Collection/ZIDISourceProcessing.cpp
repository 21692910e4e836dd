// Moving the points that the collect handlers gathered into the latest data set's columns: every 5 ms
// during a collection, and once more for a handler whose worker has just been joined at a stop.
#include "Acquisition/ZIDIBrain.h"
#include "Base/GRealMarks.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Collection/ZIDICollectHandler.h"
#include "Collection/ZIDISource.h"
#include "Data/GColumn.h"
#include "Data/GDataSet.h"
#include "Data/GDataWorld.h"
#include "Objects/GDocument.h"
#include "Objects/GMessenger.h"
#include "OlderInterfaces/Benchlink/ZIDICollectHandlerNRT.h"
#include "TablesMeters/Types/STableTypes.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace
{
constexpr double kTimeThreshold = 1e-7;

// Read once for the life of the program.
uint64_t ContinuousPointThreshold()
{
    static const uint64_t nThreshold = static_cast<uint64_t>(
        QBXResourceStrings::GetRealFromStringsFile(L"IDSX_CONTINUOUS_NUM_POINT_THRESHOLD", 10000));
    return nThreshold;
}

double FastestTableScrollingPeriod()
{
    static const double fPeriod =
        QBXResourceStrings::GetRealFromStringsFile(L"IDSX_FASTEST_TABLE_SCROLLING_PERIOD", 0.1);
    return fPeriod;
}

GColumn* ColumnByID(uint64_t nColumnID)
{
    return dynamic_cast<GColumn*>(GStdObject::GetStdObjectPtr(nColumnID));
}

// The last row, from the bottom up, holding a valid time not after the limit; -1 when there is none. The
// bottom rows are walked; further up, where another source's rows lie ahead of this one's, the rows are
// halved, which finds the same row because the collection keeps its time column in order.
int64_t LastRowNotAfter(const GColumn* pTime, double fLimit)
{
    constexpr int64_t kWalkedRows = 64;
    int64_t i = static_cast<int64_t>(pTime->GetNumCells()) - 1;
    double w = 0;
    for (int64_t nWalked = 0; i >= 0 && nWalked < kWalkedRows; --i, ++nWalked)
        if (pTime->GetValidCellValue(static_cast<uint64_t>(i), &w, true) && w <= fLimit)
            return i;
    int64_t nLow = 0;
    int64_t nHigh = i;
    int64_t nFound = -1;
    while (nLow <= nHigh)
    {
        int64_t nMid = nLow + (nHigh - nLow) / 2;
        while (nMid >= nLow && !pTime->GetValidCellValue(static_cast<uint64_t>(nMid), &w, true))
            --nMid;
        if (nMid < nLow)
        {
            nLow = nLow + (nHigh - nLow) / 2 + 1;
            continue;
        }
        if (w <= fLimit)
        {
            nFound = nMid;
            nLow = nLow + (nHigh - nLow) / 2 + 1;
        }
        else
            nHigh = nMid - 1;
    }
    return nFound;
}

// The end-time rule for a point's time: false for a time after the end, which the run ends without; a
// time within the threshold of the end becomes the end time and is the run's last.
bool TakeTimeBeforeTheEnd(double* pTime, double fEndTime, bool* pComplete)
{
    if (*pTime > fEndTime + kTimeThreshold)
    {
        *pComplete = true;
        return false;
    }
    if (std::fabs(*pTime - fEndTime) < kTimeThreshold)
    {
        *pTime = fEndTime;
        *pComplete = true;
    }
    return true;
}

// A change record whose first row is still unset (-1) until the first row is known.
struct SPendingChange
{
    uint64_t m_nColumnID = 0;
    int64_t m_nFirstRow = -1;
    int64_t m_nLastRow = 0;
    bool m_bIncremental = true;

    SColumnDataChange ToMessage() const
    {
        SColumnDataChange change;
        change.m_nColumnID = m_nColumnID;
        change.m_nFirstRow = static_cast<uint64_t>(std::max<int64_t>(m_nFirstRow, 0));
        change.m_nLastRow = static_cast<uint64_t>(std::max<int64_t>(m_nLastRow, 0));
        change.m_bRangeOnly = m_bIncremental;
        return change;
    }
};

// The lists a pass fills, with room for 10000 change records.
struct SPassRoom
{
    // The copies of one handler's shared data.
    std::vector<SSharedData> m_vEntries;
    std::vector<GColumn*> m_vChangedColumns;
    std::vector<SPendingChange> m_vChanges;

    void Reserve()
    {
        m_vChangedColumns.reserve(10000);
        m_vChanges.reserve(10000);
    }
    // The entries stay with their lists' storage, which the next copy trades with the worker's.
    void Clear()
    {
        for (SSharedData& entry : m_vEntries)
            entry.m_vValues.clear();
        m_vChangedColumns.clear();
        m_vChanges.clear();
    }
};

// The last pass's room, emptied, for the next one: a tick would otherwise reserve and free 400 KB every
// 5 ms. A pass run while another is under way (from a receiver of its notices) finds none and reserves its
// own. Main thread only.
SPassRoom& SpareRoom()
{
    static SPassRoom room;
    return room;
}

// One tick of one source: the handlers' points go in one after the other, and everything that changed is
// announced once, at the end.
class GCollectedDataPass
{
public:
    GCollectedDataPass(ZIDISource* pSource, ZIDIBrain* pManager, GCollectionRecord* pRecord,
                       GDataSet* pLatest)
        : m_pSource(pSource), m_pManager(pManager), m_pRecord(pRecord), m_pLatest(pLatest)
    {
        std::swap(m_Room, SpareRoom());
        m_Room.Reserve();
    }
    ~GCollectedDataPass()
    {
        SPassRoom& spare = SpareRoom();
        if (spare.m_vChanges.capacity() != 0)
            return;
        m_Room.Clear();
        std::swap(m_Room, spare);
    }
    GCollectedDataPass(const GCollectedDataPass&) = delete;
    GCollectedDataPass& operator=(const GCollectedDataPass&) = delete;

    // False when the handler could not be locked within the time: its points wait for the next pass.
    bool ProcessHandler(ZIDICollectHandler* pHandler, long nLockTimeoutMs);
    void Finish();

private:
    bool TakeSharedData(ZIDICollectHandler* pHandler, long nLockTimeoutMs);
    void ShowLatestValues();
    void ListOtherSourceColumns();
    GColumn* TimeColumn(GColumn* pFirstEntry) const;
    void StorePoints(ZIDICollectHandler* pHandler, bool bIncremental);
    bool AppendInRowOrder(const std::vector<GColumn*>& vColumns, bool bEndTimeRule, double fEndTime,
                          bool bIncremental, bool* pComplete);
    void KeepOtherSourcesAligned(int64_t nRow);

    ZIDISource* m_pSource;
    ZIDIBrain* m_pManager;
    GCollectionRecord* m_pRecord;
    GDataSet* m_pLatest;
    SPassRoom m_Room;
    std::vector<SSharedData>& m_vEntries = m_Room.m_vEntries;
    std::vector<GColumn*>& m_vChangedColumns = m_Room.m_vChangedColumns;
    std::vector<SPendingChange>& m_vChanges = m_Room.m_vChanges;
    bool m_bOtherSourcesListed = false;
    // Whether the pass's first stored points were incremental: the other sources' records say the same.
    std::optional<bool> m_bOtherIncremental;
    std::vector<GColumn*> m_vOtherColumns;
    std::vector<int64_t> m_vOtherRowCounts;
    std::vector<SPendingChange> m_vOtherChanges;
    std::vector<bool> m_vOtherChanged;
    std::vector<GColumn*> m_vCutColumns;
    bool m_bCutHappened = false;
};

bool GCollectedDataPass::TakeSharedData(ZIDICollectHandler* pHandler, long nLockTimeoutMs)
{
    StLockSharedData lock(pHandler, nLockTimeoutMs);
    if (!lock.IsLocked())
        return false;
    std::vector<SSharedData>& vShared = pHandler->SharedData();
    pHandler->MarkSharedDataTaken();
    m_vEntries.resize(vShared.size());
    for (std::size_t i = 0; i < vShared.size(); ++i)
    {
        SSharedData& from = vShared[i];
        SSharedData& to = m_vEntries[i];
        // The worker's lists keep their storage; the copies take the points.
        to.m_vValues.swap(from.m_vValues);
        from.m_vValues.clear();
        to.m_vAveragingValues = from.m_vAveragingValues;
        to.m_fLastRawValue = from.m_fLastRawValue;
        to.m_fLiveRawValue = from.m_fLiveRawValue;
        to.m_nColumnID = from.m_nColumnID;
        to.m_nChannelIndex = from.m_nChannelIndex;
    }
    return !m_vEntries.empty();
}

void GCollectedDataPass::ShowLatestValues()
{
    // While the run waits for its trigger, the columns show what the sensors read now.
    for (const SSharedData& entry : m_vEntries)
    {
        GColumn* pColumn = ColumnByID(entry.m_nColumnID);
        if (!GUtils::AssertPreamble(pColumn != nullptr && pColumn->GetParent() == m_pLatest, __FILE__,
                                    "RUDProcessCollectedData", __LINE__, L"No column for the shared data"))
            continue;
        const double fValue = entry.m_fLastRawValue;
        if (std::isfinite(fValue))
            pColumn->SetLiveDataValue(fValue);
        else
            pColumn->ClearLiveDataValue();
        SChannelReadout readout;
        readout.m_fValue = fValue;
        readout.m_fRawValue = 0;
        readout.m_nSourceID = 0;
        readout.m_nChannel = static_cast<int32_t>(entry.m_nChannelIndex);
        readout.m_nColumnID = entry.m_nColumnID;
        pColumn->Broadcast(GMsg::kLiveValueChanged, &readout);
    }
    if (!m_vEntries.empty())
        GMessenger::DispatchMessage(kStdObjectTypeMainWindow, GMsg::kUpdateDisplays, nullptr);
}

void GCollectedDataPass::ListOtherSourceColumns()
{
    if (m_bOtherSourcesListed)
        return;
    m_bOtherSourcesListed = true;
    for (GColumn* pColumn : m_pLatest->GetColumnPtrs())
    {
        if (!pColumn->m_bSensorInputColumn || pColumn->IsEWEColumn() ||
            pColumn->m_sMatchTag == GColumn::k_sIdentifierTime ||
            pColumn->m_sMatchTag == GColumn::k_sIdentifierRowIndex ||
            pColumn->m_sMatchTag == GColumn::k_sIdentifierWavelength ||
            pColumn->m_nDataSourceID == m_pSource->GetID())
            continue;
        m_vOtherColumns.push_back(pColumn);
        m_vOtherRowCounts.push_back(static_cast<int64_t>(pColumn->GetNumCells()));
        SPendingChange change;
        change.m_nColumnID = pColumn->GetID();
        change.m_bIncremental = m_bOtherIncremental.value_or(true);
        m_vOtherChanges.push_back(change);
        m_vOtherChanged.push_back(false);
    }
}

void GCollectedDataPass::KeepOtherSourcesAligned(int64_t nRow)
{
    // Listed when first needed: a batch that only appends, the usual one, never is. Nothing else in the
    // pass changes another source's columns, so their row counts are still those the pass began with.
    ListOtherSourceColumns();
    for (std::size_t i = 0; i < m_vOtherColumns.size(); ++i)
    {
        if (m_vOtherRowCounts[i] <= nRow)
            continue;
        m_vOtherColumns[i]->InsertValueCell(static_cast<uint64_t>(nRow),
                                            std::numeric_limits<double>::quiet_NaN());
        ++m_vOtherRowCounts[i];
        m_vOtherChanged[i] = true;
        m_vOtherChanges[i].m_nLastRow = nRow;
        if (m_vOtherChanges[i].m_nFirstRow == -1)
            m_vOtherChanges[i].m_nFirstRow = std::max<int64_t>(m_vOtherRowCounts[i] - 2, 0);
    }
}

bool GCollectedDataPass::ProcessHandler(ZIDICollectHandler* pHandler, long nLockTimeoutMs)
{
    if (!TakeSharedData(pHandler, nLockTimeoutMs))
        return false;
    const std::size_t nPoints = m_vEntries.front().m_vValues.size();
    for (const SSharedData& entry : m_vEntries)
        GUtils::AssertPreamble(entry.m_vValues.size() == nPoints, __FILE__, "RUDProcessCollectedData",
                               __LINE__, L"Unequal point counts");
    if (nPoints == 0)
    {
        if (m_pRecord->m_bTriggerEnabled)
            ShowLatestValues();
        return true;
    }
    if (GDocument* pDocument = GDocument::GetCurrentDocument())
        pDocument->SetDirty(true);
    bool bIncremental = true;
    if (m_pManager->m_bRepeat)
    {
        // The first points of a new repeat replace the last one's.
        m_pManager->ClearLatestDataSet(true);
        bIncremental = false;
    }
    StorePoints(pHandler, bIncremental);
    return true;
}

GColumn* GCollectedDataPass::TimeColumn(GColumn* pFirstEntry) const
{
    // The set's first column of times. The handler's first entry is that column and a set's time column
    // comes first, so the walk usually ends at once, without a cast of each of the set's columns.
    for (GStdObject* pChild : m_pLatest->GetChildPtrList())
    {
        GColumn* pColumn = pChild == pFirstEntry ? pFirstEntry : dynamic_cast<GColumn*>(pChild);
        if (pColumn != nullptr && pColumn->m_sMatchTag == GColumn::k_sIdentifierTime)
            return pColumn;
    }
    return nullptr;
}

void GCollectedDataPass::StorePoints(ZIDICollectHandler* pHandler, bool bIncremental)
{
    if (!m_bOtherIncremental)
        m_bOtherIncremental = bIncremental;

    // Each entry's column, found once for the whole batch.
    std::vector<GColumn*> vColumns;
    vColumns.reserve(m_vEntries.size());
    for (const SSharedData& entry : m_vEntries)
    {
        GColumn* pColumn = ColumnByID(entry.m_nColumnID);
        const bool bInSet = pColumn != nullptr && pColumn->GetParent() == m_pLatest;
        if (!GUtils::AssertPreamble(bInSet, __FILE__, "RUDProcessCollectedData", __LINE__,
                                    L"No column for the shared data"))
            return;
        vColumns.push_back(pColumn);
    }
    GColumn* pTimeColumn = TimeColumn(vColumns.front());
    if (pTimeColumn != nullptr &&
        !GUtils::AssertPreamble(vColumns.front() == pTimeColumn, __FILE__, "RUDProcessCollectedData",
                                __LINE__, L"The first entry is not the time column"))
        return;

    const EUserCollectMode eMode = m_pRecord->m_eUserCollectMode;
    const bool bDigitalLimit = eMode == kUserCollectModeDigitalEvents && m_pRecord->m_bEndDigitalAfterNum;
    const uint64_t nLimitRows = m_pRecord->m_nNumDigitalEvents > 0 ? m_pRecord->m_nNumDigitalEvents - 1 : 0;
    const bool bContinuous = m_pRecord->m_bContinuous && eMode == kUserCollectModeTimeBased &&
                             dynamic_cast<ZIDICollectHandlerNRT*>(pHandler) == nullptr;
    const bool bEndTimeRule =
        eMode != kUserCollectModeDigitalEvents && eMode != kUserCollectModeFullSpectrum && !bContinuous;
    const double fEndTime = m_pManager->m_fCollectionEndTime;

    const std::size_t nFirstChange = m_vChanges.size();
    const std::size_t nPoints = m_vEntries.front().m_vValues.size();
    bool bComplete = false;
    const bool bAppended = pTimeColumn != nullptr && !bDigitalLimit &&
                           AppendInRowOrder(vColumns, bEndTimeRule, fEndTime, bIncremental, &bComplete);
    for (std::size_t p = 0; p < nPoints && !bComplete && !bAppended; ++p)
    {
        int64_t nRow = 0;
        bool bTimeExisted = false;
        for (std::size_t e = 0; e < m_vEntries.size(); ++e)
        {
            SSharedData& entry = m_vEntries[e];
            GColumn* pColumn = vColumns[e];
            double v = entry.m_vValues[p];
            if (bDigitalLimit)
            {
                const uint64_t nRows = pColumn->GetNumCells();
                if (nRows >= nLimitRows)
                    bComplete = true;
                if (nRows > nLimitRows)
                    break;
            }
            if (pTimeColumn != nullptr)
            {
                if (e == 0)
                {
                    if (bEndTimeRule && !TakeTimeBeforeTheEnd(&v, fEndTime, &bComplete))
                        break;
                    // The row holding this time, or the one after the last earlier time.
                    const int64_t nAt = LastRowNotAfter(pColumn, v + kTimeThreshold);
                    nRow = nAt + 1;
                    double w = 0;
                    if (nAt >= 0 && pColumn->GetValidCellValue(static_cast<uint64_t>(nAt), &w, true) &&
                        std::fabs(w - v) <= kTimeThreshold)
                    {
                        bTimeExisted = true;
                        nRow = nAt;
                    }
                    const int64_t nCount = static_cast<int64_t>(pColumn->GetNumCells());
                    while (nRow < nCount && !pColumn->IsCellValidValue(static_cast<uint64_t>(nRow)))
                        ++nRow;
                }
                entry.m_fLastRawValue = v;
            }
            else
                entry.m_fLastRawValue = v;

            if (!(e == 0 && bTimeExisted))
            {
                if (pTimeColumn != nullptr)
                {
                    const int64_t nCount = static_cast<int64_t>(pColumn->GetNumCells());
                    // At the end an insertion is an append, which keeps the column's cached extremes.
                    if (nRow == nCount)
                        pColumn->AddValueCell(v);
                    else
                        pColumn->InsertValueCell(static_cast<uint64_t>(nRow), v);
                }
                else
                {
                    pColumn->AddValueCell(v);
                    nRow = static_cast<int64_t>(pColumn->GetNumCells()) - 1;
                }
                pColumn->SetLiveDataValue(v);
                if (e == 0 && pTimeColumn != nullptr &&
                    nRow < static_cast<int64_t>(pColumn->GetNumCells()) - 1)
                    KeepOtherSourcesAligned(nRow);
            }
            if (p == 0)
            {
                SPendingChange change;
                change.m_nColumnID = pColumn->GetID();
                change.m_nFirstRow = nRow;
                change.m_bIncremental = bIncremental;
                m_vChanges.push_back(change);
                m_vChangedColumns.push_back(pColumn);
            }
            // This handler's record of the column: one per pass however many points it took.
            const std::size_t nChange = nFirstChange + e;
            if (nChange < m_vChanges.size())
                m_vChanges[nChange].m_nLastRow = nRow;
        }
    }
    if (bComplete)
    {
        pHandler->SetCollectionComplete(true);
        GMessenger::PostAsyncMessage(kStdObjectTypeAppBrain, GMsg::kUpdateDisplays, __FILE__, __func__,
                                     __LINE__);
    }

    if (m_pRecord->m_bContinuous && !m_bCutHappened)
    {
        for (std::size_t i = nFirstChange; i < m_vChangedColumns.size(); ++i)
        {
            GColumn* pColumn = m_vChangedColumns[i];
            if (pColumn == pTimeColumn || pColumn->GetNumCells() <= ContinuousPointThreshold())
                continue;
            auto* pWorld = dynamic_cast<GDataWorld*>(GStdObject::GetStdObjectPtr(kStdObjectTypeDataWorld));
            m_vCutColumns.clear();
            if (pWorld != nullptr)
            {
                const GStdObject* pSet = m_vChangedColumns.front()->GetParent();
                for (uint64_t nID : pWorld->GetColumnsInDataSet(pSet != nullptr ? pSet->GetID() : 0))
                {
                    GColumn* pCandidate = ColumnByID(nID);
                    GUtils::AssertPreamble(pCandidate != nullptr, __FILE__, "RUDProcessCollectedData",
                                           __LINE__, L"Not a column");
                    if (pCandidate != nullptr && pCandidate->m_bSensorInputColumn)
                        m_vCutColumns.push_back(pCandidate);
                }
            }
            m_pSource->CutDataInHalf(m_vChangedColumns, m_vCutColumns);
            m_bCutHappened = true;
            break;
        }
    }
}

// Times in order after the last, each more than the threshold after the one before, all of them well
// before the end time when that applies and none that storing would change: the check of the point loop
// below, for a batch that is all new rows, in passes without branches. Twice as wide where the processor
// has AVX2, with the same answer: the marks are integers, and sums and differences round alike.
TALLYSCOPE_AVX2_VERSION bool IsPlainRunBeforeTheEnd(const std::vector<double>& vTimes, double fLastTime,
                                                    bool bEndTimeRule, double fEndTime)
{
    if (vTimes.empty() || !(vTimes.front() > fLastTime + kTimeThreshold))
        return false;
    if (bEndTimeRule && !(vTimes.back() < fEndTime - 2 * kTimeThreshold))
        return false;
    // In marks, so that the pass vectorizes. With every time plain, and so finite, a time comes after
    // the bound exactly when their difference is above zero.
    uint64_t nMarks = GRealMarks::NotPlainReal(vTimes.front());
    for (std::size_t p = 1; p < vTimes.size(); ++p)
        nMarks |= GRealMarks::NotPlainReal(vTimes[p]) |
                  GRealMarks::NotAboveZero(vTimes[p] - (vTimes[p - 1] + kTimeThreshold));
    return !GRealMarks::IsMarked(nMarks);
}

// The usual batch: every point's time is that of the next row this source has not filled yet, or comes
// after the last row, so each column only grows at its end. The points then go in column by column, giving
// the rows, values, live values and change records of the point-by-point loop, whose row search finds
// the same rows in the ordered time column. False, with nothing changed, for any other batch.
bool GCollectedDataPass::AppendInRowOrder(const std::vector<GColumn*>& vColumns, bool bEndTimeRule,
                                          double fEndTime, bool bIncremental, bool* pComplete)
{
    const std::vector<GCell>& vTimeCells = vColumns.front()->GetCellVector();
    const std::size_t nTimeRows = vTimeCells.size();
    // The first row the source's value columns have not reached.
    const std::size_t nFirstRow = vColumns.size() > 1 ? vColumns[1]->GetNumCells() : nTimeRows;
    if (nFirstRow > nTimeRows)
        return false;
    for (std::size_t e = 2; e < vColumns.size(); ++e)
        if (vColumns[e]->GetNumCells() != nFirstRow)
            return false;
    // From the row before it to the end the times are valid and in order.
    for (std::size_t r = nFirstRow > 0 ? nFirstRow - 1 : 0; r < nTimeRows; ++r)
        if (!vTimeCells[r].IsValidNumber() ||
            (r + 1 < nTimeRows && !(vTimeCells[r + 1].m_fValue > vTimeCells[r].m_fValue)))
            return false;

    std::vector<double>& vTimes = m_vEntries.front().m_vValues;
    double fLastTime =
        nTimeRows > 0 ? vTimeCells[nTimeRows - 1].m_fValue : -std::numeric_limits<double>::infinity();
    std::size_t nTaken = 0;
    bool bEndReached = false;
    if (nFirstRow == nTimeRows && IsPlainRunBeforeTheEnd(vTimes, fLastTime, bEndTimeRule, fEndTime))
        nTaken = vTimes.size();
    for (std::size_t p = nTaken; p < vTimes.size(); ++p)
    {
        // A time set to the end time stays so should the batch go to the point loop after all, which would
        // set it the same.
        if (bEndTimeRule && !TakeTimeBeforeTheEnd(&vTimes[p], fEndTime, &bEndReached))
            break;
        const double v = vTimes[p];
        const std::size_t nRow = nFirstRow + p;
        if (nRow < nTimeRows)
        {
            // The time of that row, and the next row's lies beyond the search limit.
            if (!(std::fabs(vTimeCells[nRow].m_fValue - v) <= kTimeThreshold) ||
                (nRow + 1 < nTimeRows && !(vTimeCells[nRow + 1].m_fValue > v + kTimeThreshold)))
                return false;
        }
        else
        {
            // A new last row.
            if (!(v > fLastTime + kTimeThreshold))
                return false;
            fLastTime = GUtils::RestrictReal(v);
        }
        ++nTaken;
        if (bEndReached)
            break;
    }

    for (std::size_t e = 0; e < m_vEntries.size() && nTaken > 0; ++e)
    {
        GColumn* pColumn = vColumns[e];
        SSharedData& entry = m_vEntries[e];
        // The time column already holds the times of the rows it had.
        const std::size_t nSkipped = e == 0 ? nTimeRows - nFirstRow : 0;
        if (nTaken > nSkipped)
        {
            pColumn->AddValueCells(entry.m_vValues.data() + nSkipped, nTaken - nSkipped);
            // The loop also gave each stored value to the live value as it came, unrestricted.
            for (std::size_t p = nTaken; p-- > nSkipped;)
                if (!std::isnan(entry.m_vValues[p]))
                {
                    pColumn->SetLiveDataValue(entry.m_vValues[p]);
                    break;
                }
        }
        entry.m_fLastRawValue = entry.m_vValues[nTaken - 1];
        SPendingChange change;
        change.m_nColumnID = pColumn->GetID();
        change.m_nFirstRow = static_cast<int64_t>(nFirstRow);
        change.m_nLastRow = static_cast<int64_t>(nFirstRow + nTaken - 1);
        change.m_bIncremental = bIncremental;
        m_vChanges.push_back(change);
        m_vChangedColumns.push_back(pColumn);
    }
    *pComplete = bEndReached;
    return true;
}

void GCollectedDataPass::Finish()
{
    GUtils::AssertPreamble(m_vChanges.size() == m_vChangedColumns.size(), __FILE__, "RUDProcessCollectedData",
                           __LINE__, L"Change lists differ");
    for (std::size_t i = 0; i < m_vChangedColumns.size() && i < m_vChanges.size(); ++i)
    {
        SColumnDataChange change = m_vChanges[i].ToMessage();
        m_vChangedColumns[i]->Broadcast(GMsg::kColumnRangeChanged, &change);
    }
    GUtils::AssertPreamble(m_vOtherChanges.size() == m_vOtherColumns.size() &&
                               m_vOtherChanged.size() == m_vOtherColumns.size(),
                           __FILE__, "RUDProcessCollectedData", __LINE__, L"Other-source lists differ");
    for (std::size_t i = 0; i < m_vOtherColumns.size(); ++i)
    {
        if (!m_vOtherChanged[i])
            continue;
        SColumnDataChange change = m_vOtherChanges[i].ToMessage();
        m_vOtherColumns[i]->Broadcast(GMsg::kColumnRangeChanged, &change);
    }
    if (m_bCutHappened)
    {
        for (GColumn* pColumn : m_vCutColumns)
        {
            uint64_t nID = pColumn->GetID();
            pColumn->Broadcast(GMsg::kColumnReplacedDuringCollection, &nID);
        }
    }
    // Tables follow the newest row, unless rows come faster than a table can scroll.
    if (!m_vChanges.empty() && (m_pRecord->m_fDeltaT >= FastestTableScrollingPeriod() ||
                                m_pRecord->m_eUserCollectMode != kUserCollectModeTimeBased))
    {
        if (const GColumn* pLongest = m_pLatest->GetLongestColumn(false))
        {
            STableRowToShow row{m_pLatest->GetID(), pLongest->GetNumCells()};
            GMessenger::AppMessage(GMsg::kShowTableRow, &row);
        }
    }
}
} // namespace

int64_t ZIDISource::RUDProcessCollectedData()
{
    if (m_bDiscardCollectedData)
    {
        for (ZIDICollectHandler* pHandler : m_vCollectHandlers)
        {
            GUtils::AssertPreamble(pHandler != nullptr, __FILE__, __func__, __LINE__,
                                   L"Null collect handler");
            if (pHandler != nullptr)
                pHandler->ClearSharedData();
        }
        return 0;
    }
    ZIDIBrain* pManager = DevUZABrain(false);
    GCollectionRecord* pRecord = pManager != nullptr ? pManager->GetCollectionRecord(true) : nullptr;
    // Most ticks come between a source's points: then no handler's data has been touched since the last
    // pass took it, and nothing else is looked up. A run waiting for its trigger shows the latest values
    // on every tick; the event modes have their own pass.
    if (pRecord != nullptr && !pRecord->m_bTriggerEnabled && !pRecord->IsEventMode() &&
        std::none_of(m_vCollectHandlers.begin(), m_vCollectHandlers.end(),
                     [](const ZIDICollectHandler* pHandler)
                     { return pHandler == nullptr || pHandler->SharedDataLockedSinceTaken(); }))
        return 0;
    GDataSet* pLatest = ZIDIBrain::GetLatestDataSetPtr();
    if (!GUtils::AssertPreamble(pLatest != nullptr && pManager != nullptr, __FILE__, __func__, __LINE__,
                                L"No latest data set"))
        return 0;
    if (pRecord->IsEventMode())
        return RUDProcessEWEData();
    GCollectedDataPass pass(this, pManager, pRecord, pLatest);
    for (ZIDICollectHandler* pHandler : m_vCollectHandlers)
    {
        if (GUtils::AssertPreamble(pHandler != nullptr, __FILE__, __func__, __LINE__,
                                   L"Null collect handler"))
            pass.ProcessHandler(pHandler, 5);
    }
    pass.Finish();
    return 0;
}

void ZIDISource::ProcessCollectedDataOfStoppedHandler(ZIDICollectHandler* pHandler)
{
    ZIDIBrain* pManager = DevUZABrain(false);
    GCollectionRecord* pRecord = pManager != nullptr ? pManager->GetCollectionRecord(false) : nullptr;
    // At shutdown the data world may be gone before the sources stop.
    const bool bWorld = GStdObject::GetStdObjectPtr(kStdObjectTypeDataWorld) != nullptr;
    GDataSet* pLatest = pManager != nullptr && bWorld ? ZIDIBrain::GetLatestDataSetPtr() : nullptr;
    // A run whose data is discarded, the event modes' values and a handler that already stored its last
    // point have nothing to add; a drop-counter calibration counts its drops itself.
    if (pHandler == nullptr || pRecord == nullptr || pLatest == nullptr || m_bDiscardCollectedData ||
        pRecord->IsEventMode() || !pManager->m_bCollecting || pManager->m_bDropCalibrationRunning)
        return;
    GCollectedDataPass pass(this, pManager, pRecord, pLatest);
    pass.ProcessHandler(pHandler, 1000);
    pass.Finish();
}

void ZIDISource::CutDataInHalf(std::vector<GColumn*>& vChangedColumns,
                               std::vector<GColumn*>& vSensorInputColumns)
{
    const auto itTime =
        std::find_if(vChangedColumns.begin(), vChangedColumns.end(),
                     [](const GColumn* p) { return p->m_sMatchTag == GColumn::k_sIdentifierTime; });
    if (itTime == vChangedColumns.end())
        return;
    GColumn* pTime = *itTime;
    const uint64_t nRows = pTime->GetNumCells();
    auto HasDataAt = [pTime](const std::vector<GColumn*>& vColumns, uint64_t nRow)
    {
        for (const GColumn* pColumn : vColumns)
            if (pColumn != pTime && pColumn->IsCellValidValue(nRow))
                return true;
        return false;
    };
    // Every second row that holds data loses it.
    bool bKeep = true;
    for (uint64_t i = 0; i < nRows; ++i)
    {
        if (!HasDataAt(vChangedColumns, i))
            continue;
        if (!bKeep)
            for (GColumn* pColumn : vChangedColumns)
                if (pColumn != pTime)
                    pColumn->SetCellValue(i, std::numeric_limits<double>::quiet_NaN());
        bKeep = !bKeep;
    }
    for (ZIDICollectHandler* pHandler : m_vCollectHandlers)
        if (pHandler != nullptr)
            pHandler->RequestHalving(!bKeep);
    // Rows left without data go from every sensor column.
    std::vector<std::vector<GCell>> vKept(vSensorInputColumns.size());
    for (uint64_t i = 0; i < nRows; ++i)
    {
        if (!HasDataAt(vSensorInputColumns, i))
            continue;
        for (std::size_t c = 0; c < vSensorInputColumns.size(); ++c)
            if (i < vSensorInputColumns[c]->GetNumCells())
                vKept[c].push_back(vSensorInputColumns[c]->GetCell(i));
    }
    for (std::size_t c = 0; c < vSensorInputColumns.size(); ++c)
        vSensorInputColumns[c]->SetCellVector(std::move(vKept[c]));
}
