// The point pipeline, on the worker thread: start skips, the pending ring, the trigger search with its
// pre-trigger rows, row times, halving, and the shared data the main thread drains.
//
// The ring holds whole rows. Outside a trigger wait it grows so that no row is ever dropped; while a
// trigger is awaited it keeps the newest rows, at least the pre-trigger window and the latest batch. The
// trigger time counts from the run's first row, so every source cuts its rows at the same instant even when
// its ring dropped rows of its own.
#include "Acquisition/ZIDIBrain.h"
#include "Base/GUtils.h"
#include "Collection/ZIDICollectHandler.h"
#include "Collection/ZIDISource.h"
#include "Sensors/ZIDISensor.h"

#include <algorithm>
#include <cmath>
#include <cstring>

bool ZIDICollectHandler::TestTrigger(EMBLTriggerType eType, double fPrevious, double fCurrent, double fLevel)
{
    if (!std::isfinite(fPrevious) || !std::isfinite(fCurrent))
        return false;
    switch (eType)
    {
    case kTriggerTypeRising:
        return fPrevious < fLevel && fLevel <= fCurrent;
    case kTriggerTypeFalling:
        return fPrevious > fLevel && fLevel >= fCurrent;
    default:
        return false;
    }
}

uint64_t ZIDICollectHandler::PreTriggerRows() const
{
    return ZIDIBrain::GetPreTriggerRows(m_Run.m_fPreTriggerTime, m_fActualDeltaT);
}

void ZIDICollectHandler::InitPreTrigger()
{
    m_nTriggerSensorIndex = -1;
    m_Run.m_nTriggerRowPosition = -1;
    ZIDIBrain* pManager = m_pManager != nullptr ? m_pManager : DevUZABrain(false);
    const bool bArmed =
        m_Run.m_bTriggerEnabled || (pManager != nullptr && pManager->m_bWaitingForKeyboardTrigger.load());
    if (bArmed && pManager != nullptr && m_pSource != nullptr)
    {
        const uint64_t nSourceID = m_pSource->GetID();
        const std::vector<ZIDISensor*> vTriggerable =
            pManager->GetSensorPtrVector(kSensorTypeTriggerable, nSourceID);
        const auto it = std::find_if(vTriggerable.begin(), vTriggerable.end(),
                                     [](const ZIDISensor* p) { return p->m_bIsTrigger; });
        if (it != vTriggerable.end())
            m_nTriggerSensorIndex = it - vTriggerable.begin();
        // The row holds the input sensors, so the trigger sensor is found by its place among them.
        const SSourceAndChannel trigger =
            m_Run.m_bFastStart ? SSourceAndChannel{} : ZIDIBrain::GetTriggerSourceAndChannel();
        if (trigger.m_nSourceID == nSourceID && trigger.m_nChannelIndex >= 0)
        {
            const std::vector<ZIDISensor*> vInputs =
                pManager->GetSensorPtrVector(kSensorTypeInput, nSourceID);
            for (std::size_t i = 0; i < vInputs.size(); ++i)
                if (vInputs[i]->m_nChannelIndex == static_cast<uint64_t>(trigger.m_nChannelIndex))
                {
                    m_Run.m_nTriggerRowPosition = static_cast<int64_t>(i);
                    break;
                }
        }
    }
    ClearPendingData();
    m_vPendingData.clear();
    m_nPendingRowWidth = 0;
    m_nRowsSeen = 0;
    m_bRecomputeOffset = false;
}

void ZIDICollectHandler::ReserveRing(uint64_t nValues, uint64_t nRowWidth)
{
    if (nRowWidth != m_nPendingRowWidth)
    {
        // The first batch of the run sets the row width; the ring is sized in whole rows of it.
        m_nPendingRowWidth = nRowWidth;
        ClearPendingData();
        uint64_t nRows = (GetDefaultPendingDataCirBufSize() + nRowWidth - 1) / nRowWidth;
        if (m_Run.m_bTriggerEnabled)
            nRows = std::max<uint64_t>(nRows, PreTriggerRows() + 1);
        m_vPendingData.assign(nRows * nRowWidth, 0.0);
    }
    const bool bWaiting =
        m_pManager != nullptr && m_pManager->m_bWaitingForKeyboardTrigger.load(std::memory_order_acquire);
    const uint64_t nWindow = bWaiting ? PreTriggerRows() * nRowWidth : 0;
    const uint64_t nNeeded = bWaiting ? nValues + nWindow + nRowWidth : m_nPendingCount + nValues;
    if (nNeeded <= m_vPendingData.size())
        return;
    const uint64_t nRows =
        std::max<uint64_t>(2 * m_vPendingData.size() / nRowWidth, (nNeeded + nRowWidth - 1) / nRowWidth);
    std::vector<double> vGrown(nRows * nRowWidth, 0.0);
    GetPointsFromPendingData(&vGrown, 0, ~uint64_t(0));
    const uint64_t nCount = vGrown.size();
    vGrown.resize(nRows * nRowWidth, 0.0);
    m_vPendingData.swap(vGrown);
    m_nPendingRead = 0;
    m_nPendingCount = nCount;
    m_nPendingWrite = nCount % m_vPendingData.size();
}

bool ZIDICollectHandler::AddPointsToPendingData(const std::vector<double>& vValues, uint64_t nRowWidth)
{
    if (nRowWidth == 0)
        return false;
    const uint64_t nSkip = m_nRowsToSkip * nRowWidth;
    if (nSkip >= vValues.size())
    {
        m_nRowsToSkip -= vValues.size() / nRowWidth;
        return false;
    }
    const uint64_t nCount = vValues.size() - nSkip;
    ReserveRing(nCount, nRowWidth);
    const uint64_t nCapacity = m_vPendingData.size();
    // Whole rows go in, in at most two pieces; the oldest rows make room while a trigger is awaited.
    const double* pFrom = vValues.data() + nSkip;
    uint64_t nLeft = nCount;
    while (nLeft > 0)
    {
        const uint64_t nPiece = std::min(nLeft, nCapacity - m_nPendingWrite);
        std::memcpy(m_vPendingData.data() + m_nPendingWrite, pFrom, nPiece * sizeof(double));
        m_nPendingWrite = (m_nPendingWrite + nPiece) % nCapacity;
        pFrom += nPiece;
        nLeft -= nPiece;
    }
    m_nPendingCount += nCount;
    if (m_nPendingCount > nCapacity)
    {
        m_nPendingRead = (m_nPendingRead + (m_nPendingCount - nCapacity)) % nCapacity;
        m_nPendingCount = nCapacity;
    }
    m_nRowsSeen += nCount / nRowWidth;
    m_nUnsearchedValues = std::min(m_nUnsearchedValues + nCount, m_nPendingCount);
    m_nRowsToSkip = 0;
    return true;
}

uint64_t ZIDICollectHandler::GetPendingDataSize() const
{
    return m_nPendingCount;
}

void ZIDICollectHandler::GetPointsFromPendingData(std::vector<double>* pvOut, uint64_t nStart,
                                                  uint64_t nCount)
{
    GUtils::AssertPreamble(pvOut != nullptr, __FILE__, __func__, __LINE__, L"No output");
    if (pvOut == nullptr)
        return;
    pvOut->clear();
    const uint64_t nCapacity = m_vPendingData.size();
    if (nCapacity == 0 || nStart >= m_nPendingCount)
        return;
    if (nCount == ~uint64_t(0) || nStart + nCount > m_nPendingCount)
        nCount = m_nPendingCount - nStart;
    pvOut->reserve(nCount);
    uint64_t nFrom = (m_nPendingRead + nStart) % nCapacity;
    while (nCount > 0)
    {
        const uint64_t nPiece = std::min(nCount, nCapacity - nFrom);
        pvOut->insert(pvOut->end(), m_vPendingData.begin() + static_cast<std::ptrdiff_t>(nFrom),
                      m_vPendingData.begin() + static_cast<std::ptrdiff_t>(nFrom + nPiece));
        nFrom = (nFrom + nPiece) % nCapacity;
        nCount -= nPiece;
    }
}

double ZIDICollectHandler::GetPointFromPendingData(unsigned long nPosition) const
{
    if (m_vPendingData.empty())
        return std::nan("");
    return m_vPendingData[(m_nPendingRead + nPosition) % m_vPendingData.size()];
}

void ZIDICollectHandler::ClearPendingData()
{
    m_nUnsearchedValues = 0;
    m_nPendingRead = 0;
    m_nPendingWrite = 0;
    m_nPendingCount = 0;
}

int64_t ZIDICollectHandler::DoProcessMultiplePoints(const std::vector<double>& vValues, bool bHasTimes,
                                                    bool bIncrementalTimes)
{
    const uint64_t nWidth = m_nNumInputSensors + (bHasTimes ? 1 : 0);
    if (!GUtils::AssertPreamble(nWidth != 0 && vValues.size() % nWidth == 0, __FILE__, __func__, __LINE__,
                                L"A batch of whole rows"))
        return 0;
    m_bLastBatchHasTimes = bHasTimes;
    m_bLastBatchIncrementalTimes = bIncrementalTimes;
    auto WaitingForTrigger = [this]
    {
        return m_pManager != nullptr &&
               m_pManager->m_bWaitingForKeyboardTrigger.load(std::memory_order_acquire);
    };
    // A batch that would only pass through an empty ring goes to the shared data from where it is; it enters
    // the ring after all when the shared data cannot be had or a trigger is to be searched for.
    bool bDirect = !vValues.empty() && m_nPendingCount == 0 && m_nRowsToSkip == 0 && !WaitingForTrigger();
    // An empty batch only moves rows that an earlier pass left pending.
    if (!bDirect && (vValues.empty() ? m_nPendingCount == 0 : !AddPointsToPendingData(vValues, nWidth)))
        return 0;
    if (m_pManager != nullptr)
        m_pManager->TestIfNeedToSetStartTime();

    StLockSharedData lock(this, 10);
    if (!lock.IsLocked())
    {
        if (bDirect)
            AddPointsToPendingData(vValues, nWidth);
        return 0;
    }

    const uint64_t nTime = bHasTimes ? 1 : 0;
    const uint64_t nFirstSensorBlock = m_vSharedData.size() > m_nNumInputSensors ? 1 : 0;
    if (!vValues.empty())
    {
        const double* pLastRow = vValues.data() + vValues.size() - nWidth;
        for (uint64_t i = 0; i < m_nNumInputSensors && i + nFirstSensorBlock < m_vSharedData.size(); ++i)
            m_vSharedData[i + nFirstSensorBlock].m_fLastRawValue = pLastRow[nTime + i];
    }

    const double fDeltaT = m_fActualDeltaT;
    const bool bWaiting = WaitingForTrigger();
    if (bDirect && bWaiting)
    {
        AddPointsToPendingData(vValues, nWidth);
        bDirect = false;
    }
    else if (bDirect)
        m_nRowsSeen += vValues.size() / nWidth;
    const uint64_t nPreRows = PreTriggerRows();
    const uint64_t nWindow = bWaiting ? nPreRows * nWidth : 0;
    const uint64_t nPending = bDirect ? vValues.size() : GetPendingDataSize();
    if (nPending < nWindow)
        return 0;

    if (bWaiting)
    {
        if (m_Run.m_nTriggerRowPosition < 0)
            return 0;
        const uint64_t nOffset = nTime + static_cast<uint64_t>(m_Run.m_nTriggerRowPosition);
        // Rows of batches whose pass could not lock the shared data are searched now too.
        uint64_t nStart = std::max(nPending - std::min(m_nUnsearchedValues, nPending), nWindow);
        m_nUnsearchedValues = 0;
        if (nStart == 0)
            nStart = nWidth;
        uint64_t nFound = ~uint64_t(0);
        for (uint64_t nPos = nStart; nPos < nPending; nPos += nWidth)
        {
            uint64_t nPrev = nPos - nWidth;
            double fPrevious = GetPointFromPendingData(static_cast<unsigned long>(nPrev + nOffset));
            while (!std::isfinite(fPrevious) && nPrev >= nWidth)
            {
                nPrev -= nWidth;
                fPrevious = GetPointFromPendingData(static_cast<unsigned long>(nPrev + nOffset));
            }
            const double fCurrent = GetPointFromPendingData(static_cast<unsigned long>(nPos + nOffset));
            if (TestTrigger(m_Run.m_eTriggerType, fPrevious, fCurrent, m_Run.m_fTriggerLevel))
            {
                nFound = nPos;
                break;
            }
        }
        if (nFound == ~uint64_t(0))
            return 0;
        const uint64_t nFirstRow = m_nRowsSeen - nPending / nWidth;
        m_pManager->m_fKeyboardTriggerTime.store(static_cast<double>(nFirstRow + nFound / nWidth) * fDeltaT);
        // The time first: a worker that sees the flag clear reads the time stored before it.
        m_pManager->m_bWaitingForKeyboardTrigger.store(false, std::memory_order_release);
    }

    const double fTriggerTime =
        m_bTriggered.load() || m_pManager == nullptr ? 0.0 : m_pManager->m_fKeyboardTriggerTime.load();
    if (std::isnan(fTriggerTime))
    {
        // The wait ended without a trigger: the run was stopped, and nothing in the ring was triggered.
        ClearPendingData();
        return 0;
    }

    if (m_bFirstPoint)
    {
        // The row before the first; without a sample at time zero the first row is dt after the origin.
        const bool bFirstAfterOrigin =
            !m_Run.m_bSampleAtTimeZero && m_Run.m_eCollectMode == kUserCollectModeTimeBased;
        SetRunningRow(bFirstAfterOrigin ? 0 : -1);
        m_bFirstPoint = false;
        m_nStartTimeStamp = static_cast<uint32_t>(GTimeUtils::OSGetTimeStamp());
    }

    uint64_t nFirstValue = 0;
    if (!m_bTriggered.load())
    {
        // A key may be pressed between two samples: the trigger row is the sample nearest to it, and every
        // time counts from that row, so that all of them stay on the grid.
        const uint64_t nTriggerRow =
            fDeltaT > 0 && fTriggerTime > 0 ? static_cast<uint64_t>(fTriggerTime / fDeltaT + 0.5) : 0;
        const uint64_t nWantedRow = nTriggerRow > nPreRows ? nTriggerRow - nPreRows : 0;
        const uint64_t nRingFirstRow = m_nRowsSeen - nPending / nWidth;
        const uint64_t nRingEndRow = m_nRowsSeen;
        if (nWantedRow > nRingEndRow)
        {
            // The first row to keep has not arrived yet: everything before it goes.
            if (!bDirect)
                ClearPendingData();
            return 0;
        }
        // Where the ring lost rows the first kept row still carries its own time, counted from the trigger.
        const uint64_t nKeptRow = std::max(nWantedRow, nRingFirstRow);
        nFirstValue = (nKeptRow - nRingFirstRow) * nWidth;
        SetRunningRow(static_cast<int64_t>(nKeptRow) - static_cast<int64_t>(nTriggerRow) - 1);
        m_bTriggered.store(true);
        m_bRecomputeOffset = bHasTimes && !bIncrementalTimes;
    }
    if (bDirect)
    {
        ReserveSharedData((vValues.size() - nFirstValue) / nWidth);
        TakeRows(vValues.data() + nFirstValue, (vValues.size() - nFirstValue) / nWidth, nWidth, bHasTimes,
                 bIncrementalTimes);
        ClearPendingData();
    }
    else
        TakeRowsOut(nFirstValue, nWidth, bHasTimes, bIncrementalTimes);
    return 0;
}

void ZIDICollectHandler::ReserveSharedData(uint64_t nRows)
{
    // At least doubled when it grows: a reserve of only what each pass brings copies the whole block on
    // every pass.
    for (SSharedData& block : m_vSharedData)
    {
        const size_t nNeeded = block.m_vValues.size() + nRows;
        if (nNeeded > block.m_vValues.capacity())
            block.m_vValues.reserve(std::max(nNeeded, 2 * block.m_vValues.capacity()));
    }
}

void ZIDICollectHandler::TakeRowsOut(uint64_t nFirstValue, uint64_t nRowWidth, bool bHasTimes,
                                     bool bIncrementalTimes)
{
    const uint64_t nCapacity = m_vPendingData.size();
    uint64_t nLeft = m_nPendingCount > nFirstValue ? m_nPendingCount - nFirstValue : 0;
    uint64_t nFrom = nCapacity != 0 ? (m_nPendingRead + nFirstValue) % nCapacity : 0;
    ReserveSharedData(nLeft / nRowWidth);
    // Whole rows lie in at most two pieces of the ring.
    while (nLeft > 0)
    {
        const uint64_t nPiece = std::min(nLeft, nCapacity - nFrom);
        TakeRows(m_vPendingData.data() + nFrom, nPiece / nRowWidth, nRowWidth, bHasTimes, bIncrementalTimes);
        nFrom = (nFrom + nPiece) % nCapacity;
        nLeft -= nPiece;
    }
    ClearPendingData();
}

void ZIDICollectHandler::TakeRows(const double* pRows, uint64_t nRows, uint64_t nRowWidth, bool bHasTimes,
                                  bool bIncrementalTimes)
{
    if (m_nDecimationFactor != 1)
    {
        for (uint64_t r = 0; r < nRows; ++r)
            TakeRow(pRows + r * nRowWidth, bHasTimes, bIncrementalTimes);
        return;
    }
    // Every row is taken: each block in one pass.
    const std::size_t nFirstSensorBlock = m_vSharedData.size() > m_nNumInputSensors ? 1 : 0;
    const std::size_t nTime = bHasTimes ? 1 : 0;
    if (m_bNeedTimeColumn && nFirstSensorBlock == 1)
    {
        std::vector<double>& vTimes = m_vSharedData.front().m_vValues;
        for (uint64_t r = 0; r < nRows; ++r)
        {
            const double fTime = AdvanceRowTime(pRows + r * nRowWidth, bHasTimes, bIncrementalTimes);
            vTimes.push_back(GTimeUtils::ConvertSecondsToTime(fTime, m_eTimeUnit));
        }
    }
    for (uint64_t i = 0; i < m_nNumInputSensors && i + nFirstSensorBlock < m_vSharedData.size(); ++i)
    {
        std::vector<double>& v = m_vSharedData[i + nFirstSensorBlock].m_vValues;
        const std::size_t nOld = v.size();
        v.resize(nOld + nRows);
        double* pTo = v.data() + nOld;
        const double* pValue = pRows + nTime + i;
        for (uint64_t r = 0; r < nRows; ++r, pValue += nRowWidth)
            pTo[r] = *pValue;
    }
}

void ZIDICollectHandler::SetRunningRow(int64_t nRow)
{
    m_nRunningRow = nRow;
    m_fRunningTime = m_fTimeOrigin + static_cast<double>(nRow) * m_fActualDeltaT;
}

double ZIDICollectHandler::AdvanceRowTime(const double* pRow, bool bHasTimes, bool bIncrementalTimes)
{
    // Rows without times count from the origin's row: dt added row by row would drift off the grid, and the
    // trigger row would miss 0.
    if (!bHasTimes)
        SetRunningRow(m_nRunningRow + 1);
    else if (bIncrementalTimes)
        m_fRunningTime += pRow[0];
    else
    {
        // Absolute device times keep their spacing; the first row after a trigger sets where they start.
        if (m_bRecomputeOffset)
        {
            m_fTimeOffset = pRow[0] - m_fRunningTime - m_fActualDeltaT;
            m_bRecomputeOffset = false;
        }
        m_fRunningTime = pRow[0] - m_fTimeOffset;
    }
    return m_fRunningTime;
}

void ZIDICollectHandler::TakeRow(const double* pRow, bool bHasTimes, bool bIncrementalTimes)
{
    bool bTake = false;
    if (--m_nDecimationCountdown == 0)
    {
        m_nDecimationCountdown = m_nDecimationFactor;
        bTake = true;
    }
    const std::size_t nFirstSensorBlock = m_vSharedData.size() > m_nNumInputSensors ? 1 : 0;
    if (m_bNeedTimeColumn && nFirstSensorBlock == 1)
    {
        const double fTime = AdvanceRowTime(pRow, bHasTimes, bIncrementalTimes);
        if (bTake)
            m_vSharedData.front().m_vValues.push_back(GTimeUtils::ConvertSecondsToTime(fTime, m_eTimeUnit));
    }
    if (!bTake)
        return;
    const std::size_t nTime = bHasTimes ? 1 : 0;
    for (uint64_t i = 0; i < m_nNumInputSensors && i + nFirstSensorBlock < m_vSharedData.size(); ++i)
        m_vSharedData[i + nFirstSensorBlock].m_vValues.push_back(pRow[nTime + i]);
}

int64_t ZIDICollectHandler::DoProcessMultiplePoints(const std::vector<std::vector<double>>& vColumns,
                                                    bool bHasTimes, bool bIncrementalTimes)
{
    if (vColumns.empty())
        return 0;
    const std::size_t nRows = vColumns.front().size();
    std::vector<double> vFlat;
    vFlat.reserve(nRows * vColumns.size());
    for (std::size_t r = 0; r < nRows; ++r)
        for (const std::vector<double>& vColumn : vColumns)
            vFlat.push_back(r < vColumn.size() ? vColumn[r] : std::nan(""));
    return DoProcessMultiplePoints(vFlat, bHasTimes, bIncrementalTimes);
}

int64_t ZIDICollectHandler::DoProcessOnePoint(double fValue)
{
    return DoProcessMultiplePoints(std::vector<double>{fValue}, false, false);
}
