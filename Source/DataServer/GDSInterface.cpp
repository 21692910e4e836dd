#include "DataServer/GDSInterface.h"

#include "App/GApplicationBrain.h"
#include "App/GDynamicMenus.h"
#include "Base/GTextUtils.h"
#include "DataServer/QBXDataServer.h"

GDSInterface* GDSInterface::s_Interface = nullptr;
bool GDSInterface::s_nodesWereDefined = false;
bool GDSInterface::s_bCollectionDisabled = false;

bool GDSInterface::IsCollectionDisabled()
{
    return !GDynamicMenus::IsMenuItemEnabled(GDynamicMenus::ksExperimentCollectStop) ||
           !QBXDataServer::GetSharedServer()->m_bAllowRemoteControl || s_bCollectionDisabled;
}

GDSInterface::GDSInterface(GStdObject* pParent) : GStdObject(kStdObjectTypeDSInterface, pParent)
{
    ++m_nBroadcastEnabled;
}

GDSInterface::~GDSInterface()
{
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
}

void GDSInterface::DefineRSTNodes()
{
    s_nodesWereDefined = true;
    SharedInterface()->m_bInfoPending = true;
}

int64_t GDSInterface::Message(GMsg::EMessage, void*)
{
    // What a live model publishes on which message comes with the publishing itself.
    return 0;
}

bool GDSInterface::IsInterfaceLive() const
{
    return s_nodesWereDefined && QBXDataServer::GetSharedServer()->m_bRunning;
}

void GDSInterface::UpdateSessionInfo()
{
    // The status dictionary that carries the session goes out only while live, and nothing publishes it
    // yet.
}

void GDSInterface::LinkClientID(const cppstring& sClientID, uint64_t nObjectID)
{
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
    m_ClientIDs.erase(it);
}

cppstring GDSInterface::ObjectIDToClientID(uint64_t nObjectID)
{
    // An object's first client ID in the order of the client IDs.
    const auto it = m_ObjectClientIDs.find(nObjectID);
    if (it != m_ObjectClientIDs.end() && !it->second.empty())
        return *it->second.begin();
    const cppstring sClientID = CreateUniqueClientIDForObjectID(nObjectID);
    LinkClientID(sClientID, nObjectID);
    return sClientID;
}

cppstring GDSInterface::CreateUniqueClientIDForObjectID(uint64_t nObjectID) const
{
    return GTextUtils::Size_tToCPPString(nObjectID) + L"-" + GTextUtils::GenerateShortUUIDString(6);
}

void GDSInterface::RenewClientIDForObject(uint64_t nObjectID)
{
    ReplaceClientID(nObjectID, CreateUniqueClientIDForObjectID(nObjectID));
}

uint64_t GDSInterface::ClientIDToObjectID(const cppstring& sClientID) const
{
    const auto it = m_ClientIDs.find(sClientID);
    return it != m_ClientIDs.end() ? it->second : 0;
}

void GDSInterface::ReplaceClientID(uint64_t nObjectID, const cppstring& sClientID)
{
    const auto it = m_ObjectClientIDs.find(nObjectID);
    if (it != m_ObjectClientIDs.end())
    {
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
    LinkClientID(ObjectIDToClientID(nOldID), nNewID);
    m_bRebuildColumns = true;
}
