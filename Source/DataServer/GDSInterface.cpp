/*
 * Hangs the fixed nodes of the REST tree under the server's root and keeps the two-way link
 * between document objects and the client IDs that name them. A client ID names one object, while
 * an object may hold several; LinkClientID and UnlinkClientID edit both maps together, and the
 * other methods change links through them. Events of the document mostly just raise
 * m_bRebuildColumns, which leaves the publishing to a later pass. DefineRSTNodes has to run before
 * the interface can count as live, and the server must be running as well.
 */
#include "DataServer/GDSInterface.h"

#include "App/GApplicationBrain.h"
#include "App/GDynamicMenus.h"
#include "Base/GQBXSimpleTimer.h"
#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Data/GDataSet.h"
#include "Data/GDataWorld.h"
#include "DataServer/QBXDataServer.h"
#include "DataServer/RSTNode.h"

GDSInterface* GDSInterface::s_Interface = nullptr;
bool GDSInterface::s_nodesWereDefined = false;
std::atomic<bool> GDSInterface::s_bCollectionDisabled{false};
// Weak pointers, so these maps never keep a node or handler alive; once its owners let go, a
// lookup gives null, just as for an unknown ID.
std::map<cppstring, std::weak_ptr<RSTNode>> GDSInterface::s_NodeMap;
std::map<cppstring, std::weak_ptr<RSTRequestHandler>> GDSInterface::s_HandlerMap;

namespace
{
// Shared by the registration in DefineRSTNodes and the removal in the destructor, so that the two
// stay matched.
const wchar_t* const kCommandModules[] = {L"columns", L"collection"};

std::shared_ptr<RSTNode> NewPropertyNode(const cppstring& sTimeStampKey = cppstring())
{
    auto pNode = std::make_shared<RSTNode>();
    auto pHandler = std::make_shared<RSTPropertyHandler>();
    pHandler->m_sTimeStampKey = sTimeStampKey;
    // The handler has to be in place before SetNodeForID, which stores the node's handler of that
    // moment; one set later would not reach s_HandlerMap.
    pNode->SetHandler(pHandler);
    return pNode;
}
} // namespace

bool GDSInterface::IsCollectionDisabled()
{
    return !GDynamicMenus::IsMenuItemEnabled(GDynamicMenus::ksExperimentCollectStop) ||
           !QBXDataServer::GetSharedServer()->m_bAllowRemoteControl || s_bCollectionDisabled;
}

void GDSInterface::SetCollectionDisabled(bool bDisabled)
{
    s_bCollectionDisabled = bDisabled;
    // Uses the pointer rather than SharedInterface, so that setting the flag does not create the
    // model.
    if (s_Interface != nullptr)
        s_Interface->UpdateStatus();
}

GDSInterface::GDSInterface(GStdObject* pParent) : GStdObject(kStdObjectTypeDSInterface, pParent)
{
    ++m_nBroadcastEnabled;
}

GDSInterface::~GDSInterface()
{
    // The timer was made with this object as its client, so it goes before the members a tick
    // would use.
    if (m_pTimer != nullptr)
        m_pTimer->OSStop();
    m_pTimer.reset();
    // A module that another handler has taken over since keeps that handler.
    for (const wchar_t* pModule : kCommandModules)
        if (RSTControlHandler::GetHandlerForModule(pModule) == this)
            RSTControlHandler::UnregisterCommandHandler(pModule, this);
    // Covers a deletion that does not come from DestroySharedInterface; SharedInterface would
    // otherwise return a dangling pointer.
    if (s_Interface == this)
        s_Interface = nullptr;
}

GDSInterface* GDSInterface::SharedInterface()
{
    if (s_Interface == nullptr)
        s_Interface = new GDSInterface(GetAppBrain());
    return s_Interface;
}

void GDSInterface::DestroySharedInterface()
{
    delete s_Interface;
    s_Interface = nullptr;
    // The tree went with the server; a later application defines it anew.
    s_NodeMap.clear();
    s_HandlerMap.clear();
    s_nodesWereDefined = false;
}

std::shared_ptr<RSTNode> GDSInterface::GetNodeForID(const cppstring& sNodeID)
{
    const auto it = s_NodeMap.find(sNodeID);
    return it != s_NodeMap.end() ? it->second.lock() : nullptr;
}

void GDSInterface::SetNodeForID(const cppstring& sNodeID, const std::shared_ptr<RSTNode>& pNode)
{
    if (pNode == nullptr)
    {
        s_NodeMap.erase(sNodeID);
        s_HandlerMap.erase(sNodeID);
        return;
    }
    s_NodeMap[sNodeID] = pNode;
    s_HandlerMap[sNodeID] = pNode->GetHandler();
}

std::shared_ptr<RSTRequestHandler> GDSInterface::GetHandlerForID(const cppstring& sNodeID)
{
    const auto it = s_HandlerMap.find(sNodeID);
    return it != s_HandlerMap.end() ? it->second.lock() : nullptr;
}

void GDSInterface::DefineRSTNodes()
{
    GDSInterface* pModel = SharedInterface();
    const std::shared_ptr<RSTNode> pRoot = QBXDataServer::GetSharedServer()->GetRootNode();

    const std::shared_ptr<RSTNode> pStatus = NewPropertyNode(L"requestTimeStamp");
    pRoot->SetChildForName(pStatus, NODE_ID_STATUS);
    SetNodeForID(NODE_ID_STATUS, pStatus);
    for (const wchar_t* pID : {NODE_ID_COLUMNS, NODE_ID_INFO, NODE_ID_DATASETS})
    {
        const std::shared_ptr<RSTNode> pNode = NewPropertyNode();
        pRoot->SetChildForName(pNode, pID);
        SetNodeForID(pID, pNode);
    }

    auto pControl = std::make_shared<RSTNode>();
    pControl->SetHandler(std::make_shared<RSTControlHandler>());
    // The start and stop nodes are reached only as children of the control node; they are not
    // stored by ID, so GetNodeForID does not find them.
    for (const auto& [pName, nAction] : {std::pair{L"start", RSTStartStopHandler::kStart},
                                         std::pair{L"stop", RSTStartStopHandler::kStop}})
    {
        auto pNode = std::make_shared<RSTNode>();
        pNode->SetHandler(std::make_shared<RSTStartStopHandler>(nAction));
        pControl->SetChildForName(pNode, pName);
    }
    pRoot->SetChildForName(pControl, NODE_ID_CONTROL);
    SetNodeForID(NODE_ID_CONTROL, pControl);
    for (const wchar_t* pModule : kCommandModules)
        RSTControlHandler::RegisterCommandHandler(pModule, pModel);

    // Set before the first publishing calls, because IsInterfaceLive is false until then.
    s_nodesWereDefined = true;
    pModel->RebuildColumns();
    pModel->UpdateView();
    if (pModel->m_pTimer == nullptr)
        pModel->m_pTimer = std::make_unique<GQBXSimpleTimer>(pModel);
    // If the server is not running yet, the timer stays idle and ServerDidStart starts it.
    if (pModel->IsInterfaceLive())
        pModel->m_pTimer->OSStart(kTickIntervalMs);
    pModel->m_bInfoPending = true;
}

void GDSInterface::ServerDidStart()
{
    // Raised before the timer starts, so that the first tick already finds it.
    m_bRebuildColumns = true;
    if (m_pTimer != nullptr && IsInterfaceLive())
        m_pTimer->OSStart(kTickIntervalMs);
}

void GDSInterface::ServerDidStop()
{
    // The timer stops only if m_bRunning is already false at this call, so the server has to clear
    // it first.
    if (m_pTimer != nullptr && !IsInterfaceLive())
        m_pTimer->OSStop();
}

int32_t GDSInterface::HandleCommandRequest(const cppstring&, const cppstring&, QBXDictionary*)
{
    return 0;
}

bool GDSInterface::IsInterfaceLive() const
{
    return s_nodesWereDefined && QBXDataServer::GetSharedServer()->m_bRunning;
}

void GDSInterface::UpdateSessionInfo()
{
    if (IsInterfaceLive())
        UpdateStatus();
}

// -- Client IDs

void GDSInterface::LinkClientID(const cppstring& sClientID, uint64_t nObjectID)
{
    // A client ID already in use moves to the new object: if "7-A" names 7 and is linked to 9,
    // object 7 loses it and 9 gains it. Unlinking erases the entry behind the iterator, hence the
    // second lookup by key.
    const auto [it, bInserted] = m_ClientIDs.try_emplace(sClientID, nObjectID);
    if (!bInserted)
    {
        UnlinkClientID(sClientID);
        m_ClientIDs[sClientID] = nObjectID;
    }
    m_ObjectClientIDs[nObjectID].insert(sClientID);
}

void GDSInterface::UnlinkClientID(const cppstring& sClientID)
{
    const auto it = m_ClientIDs.find(sClientID);
    if (it == m_ClientIDs.end())
        return;
    const auto itObject = m_ObjectClientIDs.find(it->second);
    if (itObject != m_ObjectClientIDs.end())
    {
        itObject->second.erase(sClientID);
        if (itObject->second.empty())
            m_ObjectClientIDs.erase(itObject);
    }
    // Erased by iterator, not by key: ObjectWasDeleted passes a reference into the object's own
    // set, so the string behind sClientID may be destroyed by now.
    m_ClientIDs.erase(it);
}

cppstring GDSInterface::ObjectIDToClientID(uint64_t nObjectID)
{
    // An object's first client ID in the order of the client IDs.
    const auto it = m_ObjectClientIDs.find(nObjectID);
    if (it != m_ObjectClientIDs.end() && !it->second.empty())
        return *it->second.begin();
    // Asking for an unknown object's client ID therefore changes both maps; ObjectWasCreated calls
    // this for that effect alone.
    const cppstring sClientID = CreateUniqueClientIDForObjectID(nObjectID);
    LinkClientID(sClientID, nObjectID);
    return sClientID;
}

cppstring GDSInterface::CreateUniqueClientIDForObjectID(uint64_t nObjectID) const
{
    return GTextUtils::Size_tToCPPString(nObjectID) + L"-" + GTextUtils::GenerateShortUUIDString(6);
}

cppstring GDSInterface::RenewClientIDForObject(uint64_t nObjectID)
{
    const cppstring sClientID = CreateUniqueClientIDForObjectID(nObjectID);
    ReplaceClientID(nObjectID, sClientID);
    return sClientID;
}

uint64_t GDSInterface::ClientIDToObjectID(const cppstring& sClientID) const
{
    const auto it = m_ClientIDs.find(sClientID);
    return it != m_ClientIDs.end() ? it->second : 0;
}

bool GDSInterface::ObjectIDIsRegistered(uint64_t nObjectID) const
{
    if (!IsInterfaceLive())
        return false;
    const auto it = m_ObjectClientIDs.find(nObjectID);
    return it != m_ObjectClientIDs.end() && !it->second.empty();
}

// If the given client ID names another object, this one is left with none until ObjectIDToClientID
// makes a new one.
void GDSInterface::ReplaceClientID(uint64_t nObjectID, const cppstring& sClientID)
{
    const auto it = m_ObjectClientIDs.find(nObjectID);
    if (it != m_ObjectClientIDs.end())
    {
        // A copy, since UnlinkClientID erases from the set and removes the set itself once it is
        // empty.
        const std::set<cppstring> vOld = it->second;
        for (const cppstring& sOld : vOld)
            UnlinkClientID(sOld);
    }
    // A client ID that names another object keeps naming it.
    if (m_ClientIDs.count(sClientID) == 0)
        LinkClientID(sClientID, nObjectID);
}

void GDSInterface::ObjectWasCreated(uint64_t nObjectID)
{
    ObjectIDToClientID(nObjectID);
    m_bRebuildColumns = true;
}

void GDSInterface::ObjectWasDeleted(uint64_t nObjectID)
{
    const auto it = m_ObjectClientIDs.find(nObjectID);
    if (it != m_ObjectClientIDs.end() && !it->second.empty())
        UnlinkClientID(*it->second.begin());
    m_bRebuildColumns = true;
}

void GDSInterface::ObjectWillChangeID(uint64_t nOldID, uint64_t nNewID)
{
    if (!IsInterfaceLive())
        return;
    // Linking also takes the client ID away from the old object. After a change from 12 to 30, an
    // ID starting with "12-" names object 30, so the number in the text must not be read as the
    // object ID; ClientIDToObjectID gives the current one.
    LinkClientID(ObjectIDToClientID(nOldID), nNewID);
    m_bRebuildColumns = true;
}

void GDSInterface::ObjectStateChanged(uint64_t)
{
    // The object is not looked at: a change of one rebuilds the whole column publication.
    if (IsInterfaceLive())
        m_bRebuildColumns = true;
}

void GDSInterface::DidStoreLatest()
{
    // Ends the period opened by WillStoreLatest; RemapStoredDataset does nothing outside it.
    m_bStoringLatest = false;
    m_bRebuildColumns = true;
}

void GDSInterface::RemapStoredDataset(uint64_t nLatestID, uint64_t nStoredID)
{
    const GApplicationBrain* pBrain = GetAppBrain();
    const GDataWorld* pWorld = pBrain != nullptr ? pBrain->m_pDataWorld : nullptr;
    const GDataSet* pLatest = pWorld != nullptr ? pWorld->GetDataSet(nLatestID) : nullptr;
    const GDataSet* pStored = pWorld != nullptr ? pWorld->GetDataSet(nStoredID) : nullptr;
    GUtils::AssertPreamble(m_bStoringLatest && nLatestID != nStoredID && pLatest != nullptr && pStored != nullptr,
                           __FILE__, __func__, __LINE__, L"Remapping outside a store of the latest run");
    // Repeats the asserted condition, so that no client ID moves if execution continues after the
    // assertion.
    if (!m_bStoringLatest || nLatestID == nStoredID || pLatest == nullptr || pStored == nullptr)
        return;
    // Freeing the latest set's client ID first lets the stored set take it.
    auto handOver = [this](uint64_t nFrom, uint64_t nTo)
    {
        // With latest 5 holding "5-A" and stored 8 holding "8-B", object 5 gets a fresh ID, "8-B"
        // is dropped and "5-A" then names 8. Clients that know "5-A" thus follow the stored data.
        const cppstring sClientID = ObjectIDToClientID(nFrom);
        ReplaceClientID(nFrom, CreateUniqueClientIDForObjectID(nFrom));
        ReplaceClientID(nTo, sClientID);
    };
    handOver(nLatestID, nStoredID);
    const std::vector<uint64_t> vLatest = pLatest->GetColumnIDs(false);
    const std::vector<uint64_t> vStored = pStored->GetColumnIDs(false);
    // Columns are paired by position, so both sets must list them in the same order. With three
    // latest and two stored columns, the third keeps its client ID.
    for (std::size_t i = 0; i < vLatest.size() && i < vStored.size(); ++i)
        handOver(vLatest[i], vStored[i]);
}
