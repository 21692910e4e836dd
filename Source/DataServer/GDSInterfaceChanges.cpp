// What the document's messages change in the published dictionaries between two ticks.
#include "Acquisition/ZIDIBrain.h"
#include "App/GApplicationBrain.h"
#include "Base/GUtils.h"
#include "Collection/GCollectionRecord.h"
#include "Data/GColumn.h"
#include "Data/SChannelReadout.h"
#include "DataServer/GDSInterface.h"
#include "DataServer/Property/QBXArray.h"
#include "DataServer/Property/QBXDictionary.h"
#include "DataServer/Property/QBXValue.h"
#include "DataServer/QBXCacheManager.h"
#include "DataServer/RSTNode.h"

#include <algorithm>

namespace
{
// A column whose values are published: FFT and histogram outputs never are.
GColumn* PublishedColumn(uint64_t nID)
{
    // A dynamic_cast of a null pointer gives null, so an ID without an object and an object of
    // another type both end as null here.
    auto* pColumn = dynamic_cast<GColumn*>(GStdObject::GetStdObjectPtr(nID));
    return pColumn != nullptr && !pColumn->IsFFT() && !pColumn->IsHistogram() ? pColumn : nullptr;
}
} // namespace

// Every path returns 0. What pData points to depends on the message: a GStdObject for names, units
// and cells, an SColumnDataChange for a range, an SChannelReadout for a live value. The last five
// cases do not read it.
int64_t GDSInterface::Message(GMsg::EMessage eMessage, void* pData)
{
    if (!IsInterfaceLive())
        return 0;
    switch (eMessage)
    {
    case GMsg::kNameChanged:
    case GMsg::kUnitsChanged:
    {
        // A cast from void* adjusts nothing, so the sender must have passed a GStdObject pointer
        // and not one to a derived type. Null passes through both casts unharmed and is caught
        // below.
        auto* pColumn = dynamic_cast<GColumn*>(static_cast<GStdObject*>(pData));
        if (pData == nullptr || pColumn == nullptr)
            return 0;
        const uint32_t nPart = eMessage == GMsg::kNameChanged ? kSummaryName : kSummaryUnits;
        bool bMissed = false;
        // The guard keeps the status locked until the case returns, so the summary cannot be
        // replaced while the parts are written. After a miss no lock is held; the part is noted
        // and UpdateColumnMetadata writes it on a later tick.
        StStatusSummary summary = LockStatusAndFetchSummaryDictionaryForColumn(pColumn->GetID(), cppstring(), &bMissed);
        if (bMissed)
            SummaryUpdateMissed(pColumn->GetID(), nPart);
        else if (summary.Summary() != nullptr)
            ApplySummaryParts(*summary.Summary(), *pColumn, nPart);
        return 0;
    }
    case GMsg::kColumnCellsChanged:
        if (pData != nullptr)
            UpdateColumnValues(static_cast<GStdObject*>(pData)->GetID(), true, 0);
        return 0;
    case GMsg::kColumnRangeChanged:
        if (pData != nullptr)
        {
            // Without m_bRangeOnly the first row is ignored and the column goes out from row 0.
            // With it and a first row of 40, rows 0 to 39 count as unchanged.
            const auto* pChange = static_cast<const SColumnDataChange*>(pData);
            UpdateColumnValues(pChange->m_nColumnID, !pChange->m_bRangeOnly, pChange->m_nFirstRow);
        }
        return 0;
    case GMsg::kLiveValueChanged:
        if (pData != nullptr)
            UpdateColumnLiveReadout(static_cast<const SChannelReadout*>(pData)->m_nColumnID);
        return 0;
    case GMsg::kCollectionStarting:
        QBXCacheManager::SharedManager()->SetIsThrottling(true);
        return 0;
    case GMsg::kCollectionEnded:
        QBXCacheManager::SharedManager()->SetIsThrottling(false);
        return 0;
    case GMsg::kSensorUnitsChanging:
        // Only the flag is set here: the rebuild itself is left to TimerFired.
        m_bRebuildColumns = true;
        return 0;
    default:
        return 0;
    }
}

// Notes the change in the column's record, then tries to publish it at once. If a lock is busy the
// record stays pending and CheckForColumnChanges tries again on the tick.
void GDSInterface::UpdateColumnValues(uint64_t nColumnID, bool bWholeColumn, uint64_t nFirstRow)
{
    const GColumn* pColumn = PublishedColumn(nColumnID);
    if (pColumn == nullptr)
        return;
    if (const ZIDIBrain* pManager = DevUZABrain(false))
    {
        // In the event modes a burst of changes costs one rebuild on the next tick.
        const GCollectionRecord* pRecord = pManager->GetCollectionRecord(false);
        if (pRecord != nullptr && (pRecord->m_eUserCollectMode == kUserCollectModeEventsWithEntry ||
                                   pRecord->m_eUserCollectMode == kUserCollectModeSelectedEvents))
        {
            m_bRebuildColumns = true;
            return;
        }
    }
    const cppstring sClientID = ObjectIDToClientID(nColumnID);
    // The lookup creates an empty entry for a column not seen before, which the next block must
    // fill before it is used.
    std::unique_ptr<ColumnChange>& pRecord = m_ColumnChanges[sClientID];
    const uint64_t nFirst = bWholeColumn ? 0 : nFirstRow;
    // A pending record keeps the lowest row still to publish: pending from 120, a change from 80
    // gives 80, and a later one from 150 leaves 80. A record that is not pending holds an old row
    // count, so the new row replaces it.
    if (pRecord == nullptr)
    {
        pRecord = std::make_unique<ColumnChange>();
        pRecord->m_nFirstRow = nFirst;
    }
    else
        pRecord->m_nFirstRow = pRecord->m_bPending ? std::min(pRecord->m_nFirstRow, nFirst) : nFirst;
    pRecord->m_nColumn = nColumnID;
    pRecord->m_bPending = true;
    ProcessThisChange(*pRecord);
}

// ProcessThisChange alters the records but must not add or remove entries of this map while the
// loop runs over it.
void GDSInterface::CheckForColumnChanges()
{
    for (auto& [sClientID, pRecord] : m_ColumnChanges)
        if (pRecord->m_bPending)
            ProcessThisChange(*pRecord);
}

// Uses find so that asking creates no entry. The map still owns the record returned, and null
// means that no change was noted for this ID.
const GDSInterface::ColumnChange* GDSInterface::ChangeRecordFor(const cppstring& sClientID) const
{
    const auto it = m_ColumnChanges.find(sClientID);
    return it != m_ColumnChanges.end() ? it->second.get() : nullptr;
}

// Returns false when the lock was not obtained in time, and then nothing has changed. The caller
// must keep its record pending in that case.
bool GDSInterface::PublishValues(RSTRequestHandler& handler, const GColumn& column, uint64_t nFirstRow)
{
    if (!handler.TryLock(kLockTimeoutMs))
        return false;
    QBXDictionary* pDictionary = handler.GetDictionary();
    GUtils::AssertPreamble(pDictionary != nullptr, __FILE__, __func__, __LINE__, L"A column node without values");
    auto* pValues = dynamic_cast<QBXArray*>(pDictionary->GetPropForKey(L"values"));
    const std::size_t nCells = column.GetNumCells();
    // From here on the published count is at most nCells, which the tail arithmetic below relies
    // on.
    if (pValues == nullptr || pValues->GetCount() > nCells)
    {
        // A column that shrank is published anew.
        pDictionary->SetPropForKey(L"values", column.GetCellsAsPropertyTreeEntity(0, 0));
    }
    else
    {
        // Rows before the first changed one are as published: only the rest is replaced, so a long run
        // costs what it adds.
        const std::size_t nFirst = static_cast<std::size_t>(std::min<uint64_t>(nFirstRow, pValues->GetCount()));
        // With 100 rows published, 300 cells and a first changed row of 250, nFirst is 100, so
        // rows 100 to 249 are not left out. With 100 published, 100 cells and first row 100 there
        // is no tail to fetch.
        if (nFirst < nCells)
        {
            const std::unique_ptr<QBXArray> pTail(column.GetCellsAsPropertyTreeEntity(nFirst, 0));
            pValues->InsertAtIndex(pTail.get(), nFirst);
        }
    }
    handler.Unlock();
    handler.UncacheContent();
    return true;
}

// Publishes the values in the column's node first and the count and stamp in the status second, so
// the summary does not announce rows before they are there. An early return leaves m_bPending set,
// which is what brings the record back on the next tick.
void GDSInterface::ProcessThisChange(ColumnChange& record)
{
    if (!IsInterfaceLive() || !record.m_bPending)
        return;
    GColumn* pColumn = PublishedColumn(record.m_nColumn);
    if (pColumn == nullptr)
        return;
    const std::shared_ptr<RSTNode> pColumnsNode = GetNodeForID(NODE_ID_COLUMNS);
    GUtils::AssertPreamble(pColumnsNode != nullptr, __FILE__, __func__, __LINE__, L"No columns node");
    if (pColumnsNode == nullptr)
        return;
    const cppstring sClientID = ObjectIDToClientID(record.m_nColumn);
    bool bLocked = true;
    const std::shared_ptr<RSTNode> pChild = pColumnsNode->GetChildForName(sClientID, &bLocked);
    // This test must precede the one for null: when the lock was not had, a missing child proves
    // nothing and must not cost a full rebuild.
    if (!bLocked)
        return;
    if (pChild == nullptr)
    {
        GUtils::Trace(L"UpdateColumnValues could not locate child node (/columns/" + sClientID +
                          L"). So, sadly, rebuilding ALL nodes. Lame.",
                      __FILE__, "ProcessThisChange", __LINE__);
        // The record stays pending. TimerFired rebuilds before it checks the changes, so the retry
        // finds the new node.
        m_bRebuildColumns = true;
        return;
    }
    const auto itHandler = m_ColumnHandlers.find(sClientID);
    // The map holds weak pointers, so a handler that its node has dropped comes back as null. The
    // cast below treats that, a missing entry and a handler of another type alike.
    const std::shared_ptr<RSTRequestHandler> pHandler =
        itHandler != m_ColumnHandlers.end() ? itHandler->second.lock() : nullptr;
    if (dynamic_cast<RSTPropertyHandler*>(pHandler.get()) == nullptr)
    {
        m_bRebuildColumns = true;
        return;
    }
    if (!PublishValues(*pHandler, *pColumn, record.m_nFirstRow))
        return;
    bool bMissed = false;
    {
        // The inner braces end the guard's life, and with it the status lock, before the outcome
        // is dealt with. If the lock was had but there is no summary, the change counts as done.
        StStatusSummary summary = LockStatusAndFetchSummaryDictionaryForColumn(0, sClientID, &bMissed);
        if (QBXDictionary* pSummary = summary.Summary())
        {
            pSummary->SetTimestampForKey(L"valuesTimeStamp");
            pSummary->SetPropForKey(L"valueCount", new QBXValue(static_cast<uint64_t>(pColumn->GetNumCells())));
            // While a run stores its rows no live readout arrives: the live value moves with the values,
            // and a cleared run leaves none of its own behind.
            const QBXProperty* pLive = pSummary->GetPropForKey(L"liveValue");
            // An unchanged text is not written again, so liveValueTimeStamp moves only with a new
            // value.
            if (pLive == nullptr || pLive->GetString() != pColumn->GetLiveReadoutStringValue())
                ApplySummaryParts(*pSummary, *pColumn, kSummaryLiveValue);
        }
    }
    if (bMissed)
    {
        // The values are out; the stamp and count follow on the next tick, from the row count reached.
        SummaryUpdateMissed(0, 0);
        // With 500 rows out, the retry starts at row 500, finds no tail and writes just the
        // summary. A change arriving meanwhile from row 450 lowers the start to 450.
        record.m_nFirstRow = pColumn->GetNumCells();
        return;
    }
    record.m_bPending = false;
    record.m_nFirstRow = pColumn->GetNumCells();
}

// Writes the readout the column has at this moment. Several missed readouts therefore cost one
// later update, with the latest value.
void GDSInterface::UpdateColumnLiveReadout(uint64_t nColumnID)
{
    // A live readout never makes a client ID.
    if (!IsInterfaceLive() || !ObjectIDIsRegistered(nColumnID))
        return;
    const cppstring sClientID = ObjectIDToClientID(nColumnID);
    auto* pColumn = dynamic_cast<GColumn*>(GetStdObjectPtr(nColumnID));
    if (pColumn == nullptr || sClientID.empty())
        return;
    bool bMissed = false;
    // Passing 0 as the object ID makes the lookup use the client ID already at hand.
    StStatusSummary summary = LockStatusAndFetchSummaryDictionaryForColumn(0, sClientID, &bMissed);
    if (bMissed)
        SummaryUpdateMissed(nColumnID, kSummaryLiveValue);
    else if (summary.Summary() != nullptr)
        ApplySummaryParts(*summary.Summary(), *pColumn, kSummaryLiveValue);
}
