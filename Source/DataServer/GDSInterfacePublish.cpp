// The publishing tick and the dictionaries it keeps up to date.
#include "Acquisition/ZIDIBrain.h"
#include "App/GApplicationBrain.h"
#include "App/Services/GPreferences.h"
#include "Base/GTimeUtils.h"
#include "Base/GUtils.h"
#include "Data/GColumn.h"
#include "Data/GDataSet.h"
#include "Data/GDataWorld.h"
#include "DataServer/GDSInterface.h"
#include "DataServer/Property/QBXArray.h"
#include "DataServer/Property/QBXDictionary.h"
#include "DataServer/Property/QBXValue.h"
#include "DataServer/QBXDataServer.h"
#include "DataServer/RSTNode.h"
#include "Objects/GDocument.h"
#include "Pages/GPage.h"

namespace
{
// The caller owns the new value; here it goes straight to PushChangesToStatus, which takes it
// over.
QBXValue* NewTimeStamp()
{
    return new QBXValue(static_cast<uint32_t>(GTimeUtils::OSGetTimeStamp()));
}

// Null as long as there is no application brain, so callers must test the result.
GDataWorld* DataWorld()
{
    GApplicationBrain* pBrain = GetAppBrain();
    return pBrain != nullptr ? pBrain->m_pDataWorld : nullptr;
}

// A handler returned from here had a dictionary, which is why callers use GetDictionary() without
// a test of their own. They must still test the handler itself for null.
std::shared_ptr<RSTRequestHandler> HandlerOfNode(const cppstring& sNodeID)
{
    std::shared_ptr<RSTRequestHandler> pHandler = GDSInterface::GetHandlerForID(sNodeID);
    GUtils::AssertPreamble(pHandler != nullptr && pHandler->GetDictionary() != nullptr, __FILE__, __func__,
                           __LINE__, L"A node of the tree has no property handler");
    return pHandler != nullptr && pHandler->GetDictionary() != nullptr ? pHandler : nullptr;
}

// The text spells out the waiting time, so it has to be changed together with kLockTimeoutMs.
const wchar_t* const kMissedLockTrace =
    L"*** The data server's status was busy for 500 ms: this update waits for the next tick.";
} // namespace

// -- The status guard

GDSInterface::StStatusSummary::StStatusSummary(std::shared_ptr<RSTRequestHandler> pHandler,
                                               QBXDictionary* pSummary)
    : m_pHandler(std::move(pHandler)), m_pSummary(pSummary)
{
}

// The source must end without a handler, or both destructors would unlock the same lock.
GDSInterface::StStatusSummary::StStatusSummary(StStatusSummary&& other) noexcept
    : m_pHandler(std::move(other.m_pHandler)), m_pSummary(other.m_pSummary)
{
    other.m_pHandler.reset();
    other.m_pSummary = nullptr;
}

GDSInterface::StStatusSummary& GDSInterface::StStatusSummary::operator=(StStatusSummary&& other) noexcept
{
    // Without this test, assigning a guard to itself would give up its lock and lose its summary.
    if (this != &other)
    {
        // The lock held so far is given back before the other one is taken over; otherwise nobody
        // would be left to unlock it.
        Release();
        m_pHandler = std::move(other.m_pHandler);
        m_pSummary = other.m_pSummary;
        other.m_pHandler.reset();
        other.m_pSummary = nullptr;
    }
    return *this;
}

GDSInterface::StStatusSummary::~StStatusSummary()
{
    Release();
}

void GDSInterface::StStatusSummary::Release()
{
    // Only a lock that was taken is given back.
    if (m_pHandler != nullptr)
        m_pHandler->Unlock();
    // Clearing the handler makes a second call do nothing, so each lock taken is given back once.
    m_pHandler.reset();
    m_pSummary = nullptr;
}

// There are three outcomes. A dead interface or a missing handler gives an empty guard with
// *pMissed false; a busy lock gives an empty guard with *pMissed true; otherwise the guard holds
// the lock, even when the column has no summary. The summary belongs to the status dictionary and
// may be used only while the guard lives.
GDSInterface::StStatusSummary GDSInterface::LockStatusAndFetchSummaryDictionaryForColumn(uint64_t nObjectID,
                                                                                          const cppstring& sClientID,
                                                                                          bool* pMissed)
{
    if (pMissed != nullptr)
        *pMissed = false;
    if (!IsInterfaceLive())
        return StStatusSummary();
    std::shared_ptr<RSTRequestHandler> pHandler = HandlerOfNode(NODE_ID_STATUS);
    if (pHandler == nullptr)
        return StStatusSummary();
    // A nonzero object ID takes precedence, and sClientID counts only when it is 0.
    const cppstring sID = nObjectID != 0 ? ObjectIDToClientID(nObjectID) : sClientID;
    if (!pHandler->TryLock(kLockTimeoutMs))
    {
        if (pMissed != nullptr)
            *pMissed = true;
        return StStatusSummary();
    }
    QBXDictionary* pSummary = nullptr;
    // Before the first rebuild has published "columns" this cast gives null, and the caller gets
    // the lock without a summary.
    if (const auto* pColumns = dynamic_cast<const QBXDictionary*>(pHandler->GetDictionary()->GetPropForKey(L"columns")))
        pSummary = dynamic_cast<QBXDictionary*>(pColumns->GetPropForKey(sID));
    return StStatusSummary(std::move(pHandler), pSummary);
}

// Parts collect per column as bits, so a missed name followed by a missed live value leaves both
// to be written. With 0 for both arguments nothing is stored; the call just traces the miss, for
// callers that have their own way of retrying.
void GDSInterface::SummaryUpdateMissed(uint64_t nColumnID, uint32_t nParts)
{
    if (nColumnID != 0 && nParts != 0)
        m_MissedSummaryParts[nColumnID] |= nParts;
    // One busy lock can make many updates miss in the same tick; the flag keeps that to one trace
    // until TimerFired resets it.
    if (!m_bMissTracedThisTick)
    {
        m_bMissTracedThisTick = true;
        GUtils::Trace(kMissedLockTrace, __FILE__, __func__, __LINE__);
    }
}

// The caller must hold the status lock, since the summary is part of the status dictionary. Values
// are read from the column now and not from the message that announced them, so a late call writes
// the current state.
void GDSInterface::ApplySummaryParts(QBXDictionary& summary, GColumn& column, uint32_t nParts)
{
    if ((nParts & kSummaryName) != 0)
        summary.SetPropForKey(L"name", new QBXValue(column.GetName()));
    if ((nParts & kSummaryUnits) != 0)
        summary.SetPropForKey(L"units", new QBXValue(column.GetUnits()));
    if ((nParts & kSummaryLiveValue) != 0)
    {
        summary.SetTimestampForKey(L"liveValueTimeStamp");
        summary.SetPropForKey(L"liveValue", new QBXValue(column.GetLiveReadoutStringValue()));
    }
}

// Takes ownership of pProperty on every path: whatever is not published is deleted on return. The
// caller must not use the pointer afterwards, and false means that the status is unchanged.
bool GDSInterface::PushChangesToStatus(QBXProperty* pProperty, const cppstring& sKey)
{
    std::unique_ptr<QBXProperty> pHeld(pProperty);
    if (!IsInterfaceLive())
        return false;
    const std::shared_ptr<RSTRequestHandler> pHandler = HandlerOfNode(NODE_ID_STATUS);
    if (pHandler == nullptr)
        return false;
    if (!pHandler->TryLock(kLockTimeoutMs))
    {
        SummaryUpdateMissed(0, 0);
        return false;
    }
    // release() hands the property to the dictionary; without it pHeld would delete an object that
    // the dictionary still uses.
    pHandler->GetDictionary()->SetPropForKey(sKey, pHeld.release());
    pHandler->Unlock();
    pHandler->UncacheContent();
    return true;
}

// -- The tick

void GDSInterface::TimerFired(GQBXSimpleTimer*, void*)
{
    if (!IsInterfaceLive())
        return;
    // Reset before the first update, so that each tick can trace a miss of its own.
    m_bMissTracedThisTick = false;
    UpdateDatasets();
    if (m_bRebuildColumns)
    {
        // Cleared first: a change made while rebuilding asks for the next one.
        m_bRebuildColumns = false;
        if (!RebuildColumns())
            m_bRebuildColumns = true;
    }
    // Runs after the rebuild so that pending changes go into the new nodes and not into those just
    // replaced.
    CheckForColumnChanges();
    UpdateView();
    UpdateStatus();
    UpdateInfo();
    // Comes last, so parts that a busy lock left undone earlier can be written in this same tick.
    UpdateColumnMetadata();
}

// This filter must agree with PublishedColumn. If a column passed there but were left out here,
// its node would never be built and each of its changes would ask for another full rebuild.
std::vector<uint64_t> GDSInterface::ColumnsWeCareAbout() const
{
    std::vector<uint64_t> vIDs;
    const GDataWorld* pWorld = DataWorld();
    if (pWorld == nullptr)
        return vIDs;
    for (uint64_t nID : pWorld->GetColumnIDs())
    {
        const auto* pColumn = dynamic_cast<const GColumn*>(GetStdObjectPtr(nID));
        if (pColumn != nullptr && !pColumn->IsFFT() && !pColumn->IsHistogram())
            vIDs.push_back(nID);
    }
    return vIDs;
}

// Builds new nodes with all their values, then publishes the summaries of all columns in one step.
// False makes TimerFired ask for the whole rebuild again on the next tick.
bool GDSInterface::RebuildColumns()
{
    if (!IsInterfaceLive())
        return true;
    const std::shared_ptr<RSTNode> pColumnsNode = GetNodeForID(NODE_ID_COLUMNS);
    const std::shared_ptr<RSTRequestHandler> pHandler = HandlerOfNode(NODE_ID_COLUMNS);
    if (pColumnsNode == nullptr || pHandler == nullptr)
        return false;
    // One lock on the columns handler covers the whole loop over the nodes.
    if (!pHandler->TryLock(kLockTimeoutMs))
    {
        SummaryUpdateMissed(0, 0);
        return false;
    }
    bool bComplete = true;
    auto pSummaries = std::make_unique<QBXDictionary>();
    for (uint64_t nID : ColumnsWeCareAbout())
    {
        auto* pColumn = dynamic_cast<GColumn*>(GetStdObjectPtr(nID));
        const cppstring sClientID = ObjectIDToClientID(nID);
        QBXDictionary* pSummary = pColumn->BriefDescription();
        GUtils::AssertPreamble(pSummary != nullptr, __FILE__, __func__, __LINE__, L"A column without a summary");
        // A column skipped here does not clear bComplete, so by itself it causes no second
        // rebuild.
        if (pSummary == nullptr)
            continue;
        pSummary->SetTimestampForKey(L"liveValueTimeStamp");
        pSummary->SetTimestampForKey(L"valuesTimeStamp");
        pSummaries->SetPropForKey(sClientID, pSummary);
        auto pNode = std::make_shared<RSTNode>();
        auto pValues = std::make_shared<RSTPropertyHandler>();
        pValues->GetDictionary()->SetPropForKey(L"values", pColumn->GetCellsAsPropertyTreeEntity(0, 0));
        pNode->SetHandler(pValues);
        // The handler is noted only when the tree took the node. After a refusal the map still
        // points to the old handler, which belongs to the node that remains. The map's weak
        // pointer does not keep the new handler alive; the node does.
        if (pColumnsNode->SetChildForName(pNode, sClientID))
            m_ColumnHandlers[sClientID] = pValues;
        else
        {
            // The node keeps its last values; the next tick tries again.
            bComplete = false;
            GUtils::Trace(L"*** RebuildColumns could not replace the node /columns/" + sClientID +
                              L"; it keeps its last values until the next tick.",
                          __FILE__, __func__, __LINE__);
        }
    }
    // The columns lock is given back before PushChangesToStatus asks for the status lock, so the
    // two are not held together here.
    pHandler->Unlock();
    pHandler->UncacheContent();
    // When the status is busy the new summaries are deleted and the missed parts stay noted,
    // because the old summaries are still the published ones.
    if (!PushChangesToStatus(pSummaries.release(), L"columns"))
        return false;
    // Stamped after the list, so a client that sees the new stamp does not find the old list
    // behind it.
    PushChangesToStatus(NewTimeStamp(), L"columnListTimeStamp");
    // Every summary is fresh: what a busy lock left undone is in it.
    m_MissedSummaryParts.clear();
    return bComplete;
}

// Builds the complete list anew on each tick without comparing it to the last one, so a push that
// fails needs no record: the next tick builds and sends it again.
void GDSInterface::UpdateDatasets()
{
    if (!IsInterfaceLive())
        return;
    const GDataWorld* pWorld = DataWorld();
    if (pWorld == nullptr)
        return;
    auto* pSets = new QBXDictionary();
    for (uint64_t nSetID : pWorld->GetNormalDataSetIDs())
    {
        const GDataSet* pSet = pWorld->GetDataSet(nSetID);
        if (pSet == nullptr)
            continue;
        auto* pEntry = new QBXDictionary();
        auto* pColumnIDs = new QBXArray();
        for (uint64_t nColumnID : pSet->GetColumnIDs(true))
            pColumnIDs->PushBack(new QBXValue(ObjectIDToClientID(nColumnID)));
        pEntry->SetPropForKey(L"colIDs", pColumnIDs);
        pEntry->SetPropForKey(L"name", new QBXValue(pSet->GetName()));
        pEntry->SetPropForKey(L"position", new QBXValue(pSet->GetPosition()));
        // Each entry passes to its parent as it is stored, so pSets alone owns the tree when it
        // reaches PushChangesToStatus.
        pSets->SetPropForKey(ObjectIDToClientID(nSetID), pEntry);
    }
    PushChangesToStatus(pSets, L"sets");
}

// Describes the first page only, and publishes the description when it differs from the last one
// published.
void GDSInterface::UpdateView()
{
    if (!IsInterfaceLive())
        return;
    GDocument* pDocument = GDocument::GetCurrentDocument();
    GPage* pPage = GetAppBrain() != nullptr && pDocument != nullptr ? pDocument->GetPageByIndex(0) : nullptr;
    if (pPage == nullptr)
        return;
    std::unique_ptr<QBXProperty> pDescription(pPage->BriefDescription());
    // With nothing kept yet the comparison is skipped and the first description goes out in any
    // case.
    if (pDescription == nullptr || (m_pKeptViews != nullptr && m_pKeptViews->Equals(*pDescription)))
        return;
    // Kept only once published, so that a busy lock leaves it to the next tick.
    if (!PushChangesToStatus(pDescription->Copy(), NODE_ID_VIEW))
        return;
    // pDescription was kept intact by pushing a copy, as the pushed object passes out of this
    // method's hands.
    m_pKeptViews = std::move(pDescription);
    PushChangesToStatus(NewTimeStamp(), L"viewListTimeStamp");
}

// Writes all its entries under one lock, where PushChangesToStatus would lock for each key, so a
// reader that takes the lock does not find the session of one tick beside the collection state of
// another.
void GDSInterface::UpdateStatus()
{
    if (!IsInterfaceLive())
        return;
    const std::shared_ptr<RSTRequestHandler> pHandler = HandlerOfNode(NODE_ID_STATUS);
    if (pHandler == nullptr)
        return;
    const ZIDIBrain* pManager = DevUZABrain(false);
    const GDocument* pDocument = GDocument::GetCurrentDocument();
    if (!pHandler->TryLock(kLockTimeoutMs))
    {
        SummaryUpdateMissed(0, 0);
        return;
    }
    QBXDictionary* pStatus = pHandler->GetDictionary();
    auto* pCollection = new QBXDictionary();
    pCollection->SetPropForKey(L"isCollecting", new QBXValue(pManager != nullptr && pManager->m_bCollecting));
    pCollection->SetPropForKey(L"canControl", new QBXValue(!IsCollectionDisabled()));
    pStatus->SetPropForKey(L"collection", pCollection);
    // Without a document both session entries are empty strings, so the keys are present either
    // way.
    pStatus->SetPropForKey(L"sessionID", new QBXValue(pDocument != nullptr ? pDocument->m_sSessionID : cppstring()));
    pStatus->SetPropForKey(L"sessionDesc",
                           new QBXValue(pDocument != nullptr ? pDocument->m_sSessionFileName : cppstring()));
    pHandler->Unlock();
    pHandler->UncacheContent();
}

// Runs until it has succeeded once. The flag is cleared at the very end, so a missing handler or a
// busy lock leaves the work for the next tick.
void GDSInterface::UpdateInfo()
{
    if (!IsInterfaceLive() || !m_bInfoPending)
        return;
    const std::shared_ptr<RSTRequestHandler> pHandler = HandlerOfNode(NODE_ID_INFO);
    if (pHandler == nullptr)
        return;
    if (!pHandler->TryLock(kLockTimeoutMs))
    {
        SummaryUpdateMissed(0, 0);
        return;
    }
    QBXDictionary* pInfo = pHandler->GetDictionary();
    GApplicationBrain* pBrain = GetAppBrain();
    const GPreferences* pPrefs = pBrain != nullptr ? pBrain->GetPreferences() : nullptr;
    pInfo->SetPropForKey(L"agent", new QBXValue(kAgent));
    pInfo->SetPropForKey(L"agentVers", new QBXValue(pPrefs != nullptr ? pPrefs->m_sVersion : cppstring()));
    pInfo->SetPropForKey(L"platform", new QBXValue(GUtils::OSGetVersionString()));
    pInfo->SetPropForKey(L"apiVers", new QBXValue(kAPIVersion));
    pHandler->Unlock();
    pHandler->UncacheContent();
    m_bInfoPending = false;
}

// Brings format strings up to date and writes the parts that earlier updates missed. The lock is
// taken anew for each column and given back at the end of each pass, so other threads can get in
// between.
void GDSInterface::UpdateColumnMetadata()
{
    for (uint64_t nID : ColumnsWeCareAbout())
    {
        auto* pColumn = dynamic_cast<GColumn*>(GetStdObjectPtr(nID));
        bool bMissed = false;
        StStatusSummary summary = LockStatusAndFetchSummaryDictionaryForColumn(nID, cppstring(), &bMissed);
        if (bMissed)
        {
            // The lock is busy: the rest waits for the next tick rather than for each column in turn.
            SummaryUpdateMissed(0, 0);
            // The noted parts stay in m_MissedSummaryParts, so leaving the loop loses none of
            // them.
            break;
        }
        QBXDictionary* pSummary = summary.Summary();
        if (pSummary == nullptr || pColumn == nullptr)
            continue;
        const QBXProperty* pFormat = pSummary->GetPropForKey(L"formatStr");
        const cppstring sFormat = pColumn->GetCStyleFormatString();
        // A format is replaced only where the summary already has one; a summary without
        // "formatStr" does not gain it here.
        if (pFormat != nullptr && pFormat->GetString() != sFormat)
            pSummary->SetPropForKey(L"formatStr", new QBXValue(sFormat));
        const auto itMissed = m_MissedSummaryParts.find(nID);
        if (itMissed != m_MissedSummaryParts.end())
        {
            ApplySummaryParts(*pSummary, *pColumn, itMissed->second);
            // Erased only after it was written. A column passed over above for want of a summary
            // keeps its entry.
            m_MissedSummaryParts.erase(itMissed);
        }
    }
}
