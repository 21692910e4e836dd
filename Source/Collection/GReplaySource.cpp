/*
 * Plays a recorded data set back in time by emptying its columns and refilling them row by row.
 * Configure puts the cells into clones and sets the clock, and GenerateData starts the timer whose
 * ticks reach DoReplay through Message. A tick copies the rows now due from the clones to the live
 * columns and announces them. StopGeneratingData puts the full cells back, so it has to run before
 * the clones are deleted. Ticks and rate changes share the clock: m_fTimeOffset, m_fRate and
 * m_nReferenceTimeStamp.
 */
#include "Collection/GReplaySource.h"

#include "Base/GTextUtils.h"
#include "Base/GTimeUtils.h"
#include "Base/GUtils.h"
#include "Collection/GReplayWindow.h"
#include "Collection/SReplayOptions.h"
#include "Data/GColumn.h"
#include "Data/GDataSet.h"
#include "Objects/GApplicationServices.h"
#include "Objects/GMessenger.h"
#include "Objects/GMsg.h"

#include <cmath>

namespace
{
constexpr int kReplayTickMs = 35;
// A first time within this range starts the replay clock at 0; outside it the clock starts at that time.
constexpr double kfLatestStartAtZero = 1.0;
constexpr double kfEarliestStartAtZero = -0.4;

// Cut to 32 bits; differences between two stamps are taken unsigned, so they stay right across a
// wrap.
uint32_t Now()
{
    return static_cast<uint32_t>(GTimeUtils::OSGetTimeStamp());
}

GReplayWindow* ReplayWindow(const char* pFunction, int32_t nLine)
{
    GReplayWindow* pWindow = GApplicationServices::Get().GetReplayWindow();
    GUtils::AssertPreamble(pWindow != nullptr, __FILE__, pFunction, nLine, L"No replay window");
    return pWindow;
}

ETimeUnit TimeUnitOf(GColumn& column)
{
    return GTimeUtils::GetTimeUnitFromString(column.GetUnits(), false);
}
} // namespace

GReplaySource::GReplaySource(EStdObjectType eType, GStdObject* pParent) : GDataSource(eType, pParent)
{
    if (GReplayWindow* pWindow = ReplayWindow(__func__, __LINE__))
        pWindow->m_ReplayTimer.Initialize(kReplayTickMs, this, GMsg::kTimerFired, nullptr);
    ++m_nBroadcastEnabled;
}

GReplaySource::~GReplaySource()
{
    StopGeneratingData();
    DeleteClonedColumns();
}

const char* GReplaySource::GetClassnameString() const
{
    return "GReplaySource";
}

int64_t GReplaySource::Message(GMsg::EMessage eMessage, void* pData)
{
    switch (eMessage)
    {
    case GMsg::kTimerFired:
        DoReplay(false);
        return 0;
    case GMsg::kDocumentAboutToBeSaved:
    case GMsg::kFinishReplay:
        // The live columns hold only the rows released so far, so a save first gets the remaining
        // ones, even while paused.
        DoReplay(true);
        return 0;
    case GMsg::kMoviePlaybackStarted:
        GUtils::AssertPreamble(pData != nullptr, __FILE__, __func__, __LINE__, L"No movie offset");
        // Replaces the offset Configure chose. A value of 3.0 makes the replay time start at -3.0,
        // so points at time 0 wait until the clock has run 3 replay seconds.
        if (pData != nullptr)
            m_fTimeOffset = -*static_cast<const double*>(pData);
        return 0;
    default:
        return GDataSource::Message(eMessage, pData);
    }
}

void GReplaySource::DebugTrace()
{
    GStdObject::DebugTrace();
    GUtils::Trace(L"Replay source\n   Data set ID: " +
                      GTextUtils::LongToCPPString(static_cast<int64_t>(m_nDataSetID)),
                  nullptr, nullptr, -1);
}

bool GReplaySource::GenerateData(void*)
{
    if (GReplayWindow* pWindow = ReplayWindow(__func__, __LINE__))
        pWindow->m_ReplayTimer.OSStartTimer();
    return true;
}

bool GReplaySource::StopGeneratingData()
{
    if (GReplayWindow* pWindow = GApplicationServices::Get().GetReplayWindow())
        pWindow->m_ReplayTimer.OSStopTimer();
    auto* pDataSet = dynamic_cast<GDataSet*>(GetStdObjectPtr(m_nDataSetID));
    if (pDataSet != nullptr)
    {
        std::vector<uint64_t> vColumnIDs = pDataSet->GetColumnIDs(true);
        // Full cell vectors go back, so stopping halfway loses no rows. Once the clones are
        // deleted, none is found and the column is left as it is.
        for (uint64_t nID : vColumnIDs)
        {
            auto* pColumn = dynamic_cast<GColumn*>(GetStdObjectPtr(nID));
            GColumn* pClone = pColumn != nullptr ? GetClonedColumnPtrFromID(nID) : nullptr;
            // Announced as a change of all the column's cells.
            if (pClone != nullptr)
                pColumn->SetCellVector(pClone->GetCellVector());
        }
        GMessenger::AppMessage(GMsg::kResumeCalculatedColumns, &vColumnIDs);
    }
    GMessenger::DispatchMessage(kStdObjectTypeMBLBrain, GMsg::kResumeLiveReadouts, nullptr);
    return true;
}

// pData must point to SReplayOptions and is not checked. A missing or empty data set returns false
// before any column is touched.
bool GReplaySource::Configure(void* pData)
{
    DeleteClonedColumns();
    if (GReplayWindow* pWindow = ReplayWindow(__func__, __LINE__))
        pWindow->m_ReplayTimer.OSStopTimer();
    const auto& options = *static_cast<const SReplayOptions*>(pData);
    m_nDataSetID = options.m_nDataSetID;
    auto* pDataSet = dynamic_cast<GDataSet*>(GetStdObjectPtr(m_nDataSetID));
    if (pDataSet == nullptr || pDataSet->IsEmpty())
        return false;

    m_nTimeColumnID = pDataSet->GetPrimaryColumnID();
    m_fRate = options.m_fRate;
    m_nReleasedCount = 0;
    m_fTimeOffset = 0.0;
    auto* pTime = dynamic_cast<GColumn*>(GetStdObjectPtr(m_nTimeColumnID));
    GUtils::AssertPreamble(pTime != nullptr, __FILE__, __func__, __LINE__, L"No time column");
    if (pTime != nullptr)
    {
        double fFirst = NAN;
        for (uint64_t nRow = 0; nRow < pTime->GetNumCells(); ++nRow)
        {
            if (pTime->GetValidCellValue(nRow, &fFirst, true))
                break;
        }
        if (std::isfinite(fFirst))
        {
            // The clock starts at the data's own first time instead of waiting, or rushing, to it.
            const double fSeconds = GTimeUtils::ConvertTimeToSeconds(fFirst, TimeUnitOf(*pTime));
            // A first time of 12 s gives an offset of 12.0, while 0.5 s, or exactly 1.0 s, keeps
            // 0.
            if (fSeconds > kfLatestStartAtZero || fSeconds < kfEarliestStartAtZero)
                m_fTimeOffset = fSeconds;
        }
    }

    std::vector<uint64_t> vColumnIDs = pDataSet->GetColumnIDs(true);
    // Calculated columns are suspended before the cells go and resumed in StopGeneratingData only
    // once they are back, so they do not follow the half-filled columns in between.
    GMessenger::AppMessage(GMsg::kSuspendCalculatedColumns, &vColumnIDs);
    for (uint64_t nID : vColumnIDs)
    {
        auto* pColumn = dynamic_cast<GColumn*>(GetStdObjectPtr(nID));
        if (pColumn == nullptr)
            continue;
        auto pClone = std::make_unique<GColumn>(this);
        pClone->SetCellVector(pColumn->GetCellVector());
        pClone->SetName(pColumn->GetName(), true);
        pClone->SetShortName(pColumn->GetShortName());
        pClone->SetUnits(pColumn->GetUnits());
        m_vClonedColumns.push_back(std::move(pClone));
        // The clone has the cells by now, so the live column can be emptied; done earlier, the
        // data would be lost.
        pColumn->DeleteCells(0, GColumn::kEndOfColumn);
    }
    m_nReferenceTimeStamp = options.m_nStartTimeStamp;
    return true;
}

// m_fRate is replay seconds per unit of the time stamp. With offset 2.0, rate 0.001, no draw delay
// and 500 units elapsed, the result is 2.5.
double GReplaySource::ReplayTimeAt(uint32_t nNow) const
{
    const uint32_t nElapsed = nNow - m_nReferenceTimeStamp;
    return m_fTimeOffset + m_fRate * (static_cast<double>(m_nDrawDelay) + static_cast<double>(nElapsed));
}

void GReplaySource::DoReplay(bool bReleaseAll)
{
    GReplayWindow* pWindow = ReplayWindow(__func__, __LINE__);
    const uint32_t nNow = Now();
    // Set even on a tick that returns early, as SetDrawDelay measures from the latest tick.
    m_nLastTickTimeStamp = nNow;
    if (!bReleaseAll && (nNow == m_nReferenceTimeStamp || (pWindow != nullptr && pWindow->m_bPaused)))
        return;
    auto* pDataSet = dynamic_cast<GDataSet*>(GetStdObjectPtr(m_nDataSetID));
    if (pDataSet == nullptr)
        return;
    GColumn* pTimeClone = GetClonedColumnPtrFromID(m_nTimeColumnID);
    GUtils::AssertPreamble(pTimeClone != nullptr, __FILE__, __func__, __LINE__,
                           L"No clone of the time column");
    if (pTimeClone == nullptr)
        return;
    double fReplayTime = ReplayTimeAt(nNow);

    // Points are due once the replay time has passed them; a point exactly at the replay time waits.
    uint64_t nDue = 0;
    if (bReleaseAll)
        nDue = pTimeClone->GetNumCells();
    else
    {
        const double fTime = GTimeUtils::ConvertSecondsToTime(fReplayTime, TimeUnitOf(*pTimeClone));
        double fValue = 0.0;
        for (uint64_t nRow = 0; nRow < pTimeClone->GetNumCells(); ++nRow)
        {
            if (!pTimeClone->GetValidCellValue(nRow, &fValue, true))
                continue;
            // The first time not yet passed ends the count, so rows after it wait even if their
            // times are smaller. With times 0, 0.1, 0.2, 0.3 and a replay time of 0.2, two points
            // are due.
            if (!(fValue < fTime))
                break;
            ++nDue;
        }
    }
    // The first point goes out on the first tick whatever its time.
    const uint64_t nLastDue = nDue > 0 ? nDue - 1 : 0;

    bool bEnded = false;
    std::vector<SColumnDataChange> vChanges;
    // m_nReleasedCount is also the next row to release. With two points due, nLastDue is 1: from a
    // count of 0 this releases rows 0 and 1, and at a count of 2 the test fails and nothing is
    // written.
    if (nLastDue >= m_nReleasedCount)
    {
        const uint64_t nNew = nLastDue - m_nReleasedCount + 1;
        // Stays true only when rows are due but no column has a cell left to give.
        bEnded = true;
        for (uint64_t nID : pDataSet->GetColumnIDs(true))
        {
            auto* pColumn = dynamic_cast<GColumn*>(GetStdObjectPtr(nID));
            GColumn* pClone = pColumn != nullptr ? GetClonedColumnPtrFromID(nID) : nullptr;
            if (pClone == nullptr)
                continue;
            uint64_t nWritten = 0;
            for (; nWritten < nNew && m_nReleasedCount + nWritten < pClone->GetNumCells(); ++nWritten)
            {
                const uint64_t nRow = m_nReleasedCount + nWritten;
                // An invalid cell is written as NaN so that the following rows keep their place.
                pColumn->SetCellValue(
                    nRow, pClone->IsCellValidValue(nRow) ? pClone->GetCellVector()[nRow].m_fValue : NAN);
            }
            if (nWritten > 0)
            {
                vChanges.push_back({nID, m_nReleasedCount, m_nReleasedCount + nWritten - 1, true});
                bEnded = false;
            }
        }
        // Also past the end of a short column.
        m_nReleasedCount += nNew;
    }

    // The cells are already written here. The end can still be found on a later tick, because the
    // test below compares the count with the clone's length.
    if (!GApplicationServices::Get().CanUpdateUI())
        return;
    for (SColumnDataChange& change : vChanges)
    {
        if (auto* pColumn = dynamic_cast<GColumn*>(GetStdObjectPtr(change.m_nColumnID)))
            pColumn->Broadcast(GMsg::kColumnRangeChanged, &change);
    }
    GMessenger::DispatchMessage(kStdObjectTypeAppBrain, GMsg::kReplayTime, &fReplayTime);
    if (!bEnded && m_nReleasedCount < pTimeClone->GetNumCells())
        return;
    // The window stops and destroys this source on the end message: nothing of it is touched after.
    GMessenger::DispatchMessage(kStdObjectTypeAppBrain, GMsg::kStopReplay, nullptr);
    // pWindow is compared with the current window before it is used, as handling the stop message
    // may have replaced it.
    if (pWindow != nullptr && pWindow == GApplicationServices::Get().GetReplayWindow() && pWindow->m_bRepeat)
    {
        // Through the queue, so this source is gone before the next one starts.
        auto* pOptions = new SReplayOptions(GReplayWindow::CalculateReplayOptions(
            pWindow->m_nReplayDataSetID, pWindow->m_fSpeed, pWindow->m_bRepeat));
        pOptions->m_nStartTimeStamp = Now();
        SMessage message;
        message.m_nTargetID = kStdObjectTypeAppBrain;
        message.m_eMessage = GMsg::kReplayStarted;
        message.m_pData = pOptions;
        message.m_bOwnsData = true;
        GMessenger::PostAsyncMessage(std::move(message), __FILE__, __func__, __LINE__);
    }
}

// Moves the time run so far into the offset so that the replay time does not jump. With offset 0,
// rate 0.001 and 4000 units elapsed the offset becomes 4.0; at rate 0.002 another 1000 units lead
// to 6.0.
void GReplaySource::SetMultiplier(double fRate)
{
    const uint32_t nNow = Now();
    m_nLastTickTimeStamp = nNow;
    if (nNow != m_nReferenceTimeStamp)
        m_fTimeOffset += static_cast<double>(static_cast<uint32_t>(nNow - m_nReferenceTimeStamp)) * m_fRate;
    m_nReferenceTimeStamp = nNow;
    m_fRate = fRate;
}

void GReplaySource::SetDrawDelay(uint32_t nTimeStamp)
{
    // The difference as a signed 32-bit value: a stamp before the last tick gives no delay.
    const auto nDelay = static_cast<int32_t>(nTimeStamp - m_nLastTickTimeStamp);
    // A last tick of 0 means none has happened yet. After a tick at 1000, a stamp of 1020 gives 20
    // and one of 990 gives 0.
    m_nDrawDelay = m_nLastTickTimeStamp != 0 && nDelay > 0 ? static_cast<uint32_t>(nDelay) : 0;
}

// Clones are matched by name, not by ID, so names must be distinct within the data set and stay
// unchanged during a replay.
GColumn* GReplaySource::GetClonedColumnPtrFromID(uint64_t nColumnID) const
{
    auto* pColumn = dynamic_cast<GColumn*>(GetStdObjectPtr(nColumnID));
    GUtils::AssertPreamble(pColumn != nullptr, __FILE__, __func__, __LINE__, L"No such column");
    if (pColumn == nullptr)
        return nullptr;
    for (const std::unique_ptr<GColumn>& pClone : m_vClonedColumns)
    {
        if (pClone->GetName() == pColumn->GetName())
            return pClone.get();
    }
    return nullptr;
}

void GReplaySource::DeleteClonedColumns()
{
    m_vClonedColumns.clear();
}
