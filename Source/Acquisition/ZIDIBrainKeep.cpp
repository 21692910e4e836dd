// Keeping a point in the event modes, with its typed entries or event number and every sensor's live
// value, and event markers dropped on a running time-based collection.
#include "Acquisition/ZIDIBrain.h"

#include "App/Services/GProgressMonitor.h"
#include "Base/GTextUtils.h"
#include "Base/GTimeUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "Collection/ZIDICollectHandler.h"
#include "Collection/ZIDISource.h"
#include "Data/GColumn.h"
#include "Data/GDataSet.h"
#include "Data/GMetadataElement.h"
#include "Dialogs/Framework/GDialogs.h"
#include "Dialogs/Framework/SEventEntryOptions.h"
#include "GraphHelpers/Types/GEventMarkerMessageData.h"
#include "Objects/GApplicationServices.h"
#include "Objects/GDocument.h"
#include "Objects/GMessenger.h"
#include "Sensors/ZIDISensor.h"
#include "TablesMeters/Types/STableTypes.h"

#include <algorithm>
#include <ctime>

namespace
{
// Labels longer than this show the short name when it is shorter.
constexpr std::size_t kMaxEntryLabelLength = 18;

// Decides by length alone. A long name of 25 characters with a short name of 6 shows the short
// one; with no short name, or one at least as long, the long name stays although it exceeds the
// limit.
cppstring EntryLabel(const SColumnHeader& header)
{
    if (header.m_sLongName.size() <= kMaxEntryLabelLength)
        return header.m_sLongName;
    if (!header.m_sShortName.empty() && header.m_sShortName.size() < header.m_sLongName.size())
        return header.m_sShortName;
    return header.m_sLongName;
}

// One written cell's notice, queued beside its column in the order of writing.
void QueueChange(std::vector<SColumnDataChange>* pvChanges, std::vector<GColumn*>* pvColumns,
                 GColumn* pColumn, uint64_t nCountBefore, bool bRangeOnly)
{
    SColumnDataChange change;
    change.m_nColumnID = pColumn->GetID();
    // Starts two rows before the old end, so 5 earlier cells give row 3. The subtraction is signed
    // because 1 - 2 would wrap round in unsigned arithmetic; the clamp then makes it 0.
    change.m_nFirstRow = static_cast<uint64_t>(std::max<int64_t>(static_cast<int64_t>(nCountBefore) - 2, 0));
    // Needs at least one cell, or the subtraction wraps, so the notice is queued after the cell is
    // written.
    change.m_nLastRow = pColumn->GetNumCells() - 1;
    change.m_bRangeOnly = bRangeOnly;
    pvChanges->push_back(change);
    pvColumns->push_back(pColumn);
}
} // namespace

// Keeps a point at once, or, when the record asks for averaging, only sets up the countdown and
// returns without having kept anything.
void ZIDIBrain::UserKeepLastValue()
{
    GCollectionRecord* pRecord = GetCollectionRecord(true);
    if (!pRecord->IsAverageData())
    {
        KeepValue();
        return;
    }
    for (ZIDISource* pSource : GetCollectionSourcePtrs(nullptr))
        pSource->m_bEWEDisplayRefreshed = false;
    GMessenger::DispatchMessage(kStdObjectTypeMainWindow, GMsg::kUpdateDisplays, nullptr);
    m_bAveraging = true;
    m_nAveragingTicksLeft = static_cast<uint64_t>(GCollectionRecord::GetAverageDataLength());
    m_pAveragingProgress = std::make_unique<GProgressMonitor>(false);
    m_pAveragingProgress->m_sInformationText =
        QBXResourceStrings::StringValueForKey(L"IDSX_AVERAGE_DATA_PROGRESS");
    m_pAveragingProgress->ShowMonitor();
    // The bar's maximum is the same tick count the averaging starts from, so a full bar and the
    // last tick coincide.
    m_pAveragingProgress->m_nMaxValue = static_cast<uint32_t>(m_nAveragingTicksLeft);
    m_pAveragingProgress->OSUpdateMaxValue();
    m_pAveragingProgress->OSUpdateMonitor();
    // Started last, so the count and the monitor are in place before the first tick.
    m_AveragingTimer.OSStartTimer();
}

// Quiets the sources, writes one row across the event and sensor columns, announces it, then lets
// the sources go on. A cancelled entry skips the writing but still passes through the resuming
// part.
void ZIDIBrain::KeepValue()
{
    if (!m_bCollecting)
        return;
    GCollectionRecord* pRecord = GetCollectionRecord(true);
    const std::vector<ZIDISource*> vSources = GetCollectionSourcePtrs(nullptr);
    // Settled over all sources before any of them is touched: a single handler that pauses puts
    // every source into discard mode. The same value picks the flag to restore at the end, so it
    // must not change in between.
    bool bPausing = pRecord->m_eUserCollectMode == kUserCollectModeEventsWithEntry;
    for (ZIDISource* pSource : vSources)
    {
        ZIDICollectHandler* pHandler = pSource->RUDGetFirstCollectHandlerPtr();
        bPausing = bPausing || (pHandler != nullptr && pHandler->IsPauseCollectInSelectedEventsMode());
    }
    for (ZIDISource* pSource : vSources)
    {
        if (bPausing)
            pSource->m_bDiscardCollectedData = true;
        else
            pSource->m_bEWELiveValuesEnabled = false;
    }

    GDataSet* pLatest = GetLatestDataSetPtr();
    std::vector<SColumnDataChange> vChanges;
    std::vector<GColumn*> vColumns;
    // -1 means that no event row exists, and then no sensor value is stored either.
    int64_t nRow = -1;
    bool bCancelled = false;
    // The entry dialog fixes the row here. A false result means it was cancelled or an entry
    // column is missing, and in both cases no cell has been written.
    if (pLatest != nullptr && pRecord->m_eUserCollectMode == kUserCollectModeEventsWithEntry &&
        pRecord->m_nNumEWEColumns > 0)
        bCancelled = !KeepEnteredValues(*pLatest, &nRow, &vChanges, &vColumns);
    if (!bCancelled)
    {
        if (GDocument* pDocument = GDocument::GetCurrentDocument())
            pDocument->SetDirty(true);
        if (pLatest != nullptr && pRecord->m_eUserCollectMode == kUserCollectModeSelectedEvents)
        {
            GColumn* pColumn =
                pRecord->m_bSelectedEventsUseTime
                    ? pLatest->GetColumn(pLatest->GetColumnIDByMatchTag(GColumn::k_sIdentifierTime))
                    : pLatest->GetColumn(pLatest->GetRowIndexColumnID());
            if (pColumn != nullptr)
            {
                const uint64_t nBefore = pColumn->GetNumCells();
                // Without time the event number is the row count plus one: with two cells present,
                // the third event stores 3.
                pColumn->AddValueCell(pRecord->m_bSelectedEventsUseTime ? pColumn->m_fLiveValue
                                                                        : static_cast<double>(nBefore + 1));
                // The index of the cell just added becomes the row for all sensor values below.
                nRow = static_cast<int64_t>(pColumn->GetNumCells()) - 1;
                QueueChange(&vChanges, &vColumns, pColumn, nBefore, true);
            }
        }
        if (pLatest != nullptr && nRow >= 0)
        {
            for (ZIDISensor* pSensor : GetSensorPtrVector(kSensorTypeInput, 0))
            {
                const std::vector<uint64_t> vOwn = pSensor->GetSensorColumnIDs();
                GColumn* pColumn = pLatest->GetColumn(vOwn.empty() ? 0 : vOwn.front());
                GUtils::AssertPreamble(pColumn != nullptr, "Source/ZIDIBrain", "KeepValue", __LINE__,
                                       L"A sensor without its column");
                if (pColumn == nullptr)
                    continue;
                const uint64_t nBefore = pColumn->GetNumCells();
                // Inserted at the event's row instead of appended, because a sensor column may
                // hold a different number of cells and its value would then land beside another
                // event.
                pColumn->InsertValueCell(static_cast<uint64_t>(nRow), pColumn->m_fLiveValue);
                QueueChange(&vChanges, &vColumns, pColumn, nBefore, true);
            }
        }
    }
    // Notices go out only after the whole row is written, so a listener that reads neighbouring
    // columns does not meet a half-filled row. A non-empty list also implies that pLatest is not
    // null.
    if (!vChanges.empty())
    {
        uint64_t nRows = 1;
        for (std::size_t i = 0; i < vChanges.size(); ++i)
        {
            vColumns[i]->Broadcast(GMsg::kColumnRangeChanged, &vChanges[i]);
            // The longest changed column decides the row to show: columns with 4, 6 and 5 cells
            // give 6.
            nRows = std::max<uint64_t>(nRows, vColumns[i]->GetNumCells());
        }
        STableRowToShow row{pLatest->GetID(), nRows};
        GMessenger::AppMessage(GMsg::kShowTableRow, &row);
    }

    const bool bPauseAsked = std::any_of(vSources.begin(), vSources.end(),
                                         [](ZIDISource* pSource) { return pSource->IsPauseAfterKeep(); });
    // The pause step runs only if some source asked for it; when it returns false, the collection
    // ends instead of resuming.
    if (bPauseAsked && !DoPauseAfterKeep())
    {
        StopCollection();
        return;
    }
    // Discarding is switched off after the source has resumed or dropped its shared data, so what
    // came in during the pause does not enter the columns.
    for (ZIDISource* pSource : vSources)
    {
        if (bPauseAsked)
            pSource->ResumeAfterKeep();
        else
            pSource->ClearSharedData();
        if (bPausing)
            pSource->m_bDiscardCollectedData = false;
        else
            pSource->m_bEWELiveValuesEnabled = true;
    }
}

// Runs in two passes, one filling the dialog and one writing its answers. A false result leaves
// the data set as it was. On true, the cells are written and their notices queued for KeepValue to
// send.
bool ZIDIBrain::KeepEnteredValues(GDataSet& latest, int64_t* pnRow, std::vector<SColumnDataChange>* pvChanges,
                                  std::vector<GColumn*>* pvColumns)
{
    const GCollectionRecord* pRecord = GetCollectionRecord(true);
    SEventEntryOptions options;
    // Bounds every index into the option arrays below, whatever column count the record holds.
    options.m_nNumColumns = std::min<uint64_t>(pRecord->m_nNumEWEColumns, SEventEntryOptions::kMaxColumns);
    for (uint64_t i = 0; i < options.m_nNumColumns; ++i)
    {
        const SColumnHeader header = pRecord->GetEWEColumnHeader(static_cast<unsigned long>(i));
        options.m_vNames[i] = EntryLabel(header);
        options.m_vUnits[i] = header.m_sUnits;
        // Looked up by the full long name, not by the label, which may be the short name.
        GColumn* pColumn = latest.GetColumn(header.m_sLongName);
        GUtils::AssertPreamble(pColumn != nullptr, "Source/ZIDIBrain", "KeepValue", __LINE__,
                               L"No column for an entry");
        if (pColumn == nullptr)
            return false;
        options.m_vColumnIDs[i] = pColumn->GetID();
        // Time-of-day columns are prefilled with the seconds since their start: start 1000 and now
        // 1090 give 90, which is formatted together with the start time. Other columns start out
        // with the blank text.
        options.m_vValues[i] = pColumn->IsTimeOfDayDataType() && pColumn->m_nStartTime > 0
                                   ? GTimeUtils::ConvertToTimeOfDayFormat(
                                         static_cast<int64_t>(std::time(nullptr)) - pColumn->m_nStartTime,
                                         pColumn->m_sTimeOfDayFormat, pColumn->m_nStartTime, true)
                                   : QBXResourceStrings::StringValueForKey(L"IDSX_BLANK");
    }
    if (!GDialogs::OSEventsWithEntryDialog(&options))
        return false;
    for (uint64_t i = 0; i < options.m_nNumColumns; ++i)
    {
        // Fetched again, so no pointer from before the dialog is relied on after it. A missing
        // column is now skipped, not treated as a cancel, since earlier entries may already be
        // stored.
        GColumn* pColumn =
            latest.GetColumn(pRecord->GetEWEColumnHeader(static_cast<unsigned long>(i)).m_sLongName);
        GUtils::AssertPreamble(pColumn != nullptr, "Source/ZIDIBrain", "KeepValue", __LINE__,
                               L"No column for an entry");
        if (pColumn == nullptr)
            continue;
        if (i == 0)
            *pnRow = static_cast<int64_t>(pColumn->GetNumCells());
        const uint64_t nBefore = pColumn->GetNumCells();
        double fValue = 0;
        const cppstring& sText = options.m_vValues[i];
        // The parse comes first because it also fills fValue. A "7" typed into a text column stays
        // text, and so does a word typed into a number column; only numbers update the live value.
        if (GTextUtils::IsStringRealNumber(sText, &fValue) && pColumn->m_eDataType != kColumnDataTypeText)
        {
            pColumn->InsertValueCell(static_cast<uint64_t>(*pnRow), fValue);
            pColumn->SetLiveDataValue(fValue);
        }
        else
            pColumn->InsertTextCell(static_cast<uint64_t>(*pnRow), sText);
        QueueChange(pvChanges, pvColumns, pColumn, nBefore, false);
    }
    return true;
}

// Places a marker on the row nearest to the given moment. It does nothing unless a collection runs
// and the latest data set has a time column with a usable value.
void ZIDIBrain::AddEventMarkerToCurrentTime(uint64_t nTimeStamp)
{
    GDataSet* pLatest = m_bCollecting ? GetLatestDataSetPtr() : nullptr;
    if (pLatest == nullptr)
        return;
    const std::vector<uint64_t> vColumns = pLatest->GetColumnIDs(true);
    GColumn* pTime = pLatest->GetColumn(pLatest->GetColumnIDByMatchTag(GColumn::k_sIdentifierTime));
    if (pTime == nullptr)
        return;
    // Comes before the search, so rows that this tick adds can be matched too.
    Message(GMsg::kCollectionUpdateTick, nullptr);
    // Stamps count milliseconds: 12500 with a start of 10000 gives 2.5 seconds. An earlier stamp
    // counts as 0, because the unsigned difference would wrap to a huge time.
    const double fSeconds = nTimeStamp > m_nCollectionStartStamp
                                ? static_cast<double>(nTimeStamp - m_nCollectionStartStamp) / 1000
                                : 0;
    // The search value must be in the column's own unit, so the seconds are converted first.
    const int64_t nRow = pTime->GetIndexOfClosestValidNumberFromEndOfSortedColumn(
        GTimeUtils::ConvertSecondsToTime(fSeconds, pTime->m_eCollectionTimeUnit));
    if (nRow == -1)
        return;
    std::vector<GMetadataColumnInfo> vInfos;
    for (uint64_t nID : vColumns)
        if (nID != pTime->GetID() && pLatest->GetDataObject(nID) != nullptr)
            vInfos.emplace_back(nID);
    const GMetadataElement element(static_cast<uint64_t>(nRow),
                                   QBXResourceStrings::StringValueForKey(L"IDSX_EVENTMARKER_INITIAL_TEXT"),
                                   vInfos, true);
    // The marker is stored in the data set whether or not a page is open; the message merely tells
    // the current page about it.
    GEventMarkerMessageData data{pLatest->GetID(), pLatest->AddMetadataElement(element)};
    if (GDocument::GetCurrentDocument() != nullptr)
        if (const uint64_t nPageID = GApplicationServices::Get().GetCurrentPageID(); nPageID != 0)
            if (GStdObject* pPage = GetStdObjectPtr(nPageID))
                pPage->Message(GMsg::kEventMarkerAdded, &data);
}

void ZIDIBrain::AddEventTagForCurrentSelection()
{
}
