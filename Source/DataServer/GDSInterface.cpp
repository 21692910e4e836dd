#include "DataServer/GDSInterface.h"

#include "App/GApplicationBrain.h"
#include "Base/GTextUtils.h"
#include "DataServer/QBXDataServer.h"

GDSInterface* GDSInterface::s_Interface = nullptr;
bool GDSInterface::s_nodesWereDefined = false;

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

cppstring GDSInterface::ObjectIDToClientID(uint64_t nObjectID)
{
    for (const auto& [sClientID, nID] : m_ClientIDs)
    {
        if (nID == nObjectID)
            return sClientID;
    }
    const cppstring sClientID = CreateUniqueClientIDForObjectID(nObjectID);
    m_ClientIDs[sClientID] = nObjectID;
    return sClientID;
}

cppstring GDSInterface::CreateUniqueClientIDForObjectID(uint64_t nObjectID) const
{
    return GTextUtils::Size_tToCPPString(nObjectID) + L"-" + GTextUtils::GenerateShortUUIDString(6);
}

uint64_t GDSInterface::ClientIDToObjectID(const cppstring& sClientID) const
{
    const auto it = m_ClientIDs.find(sClientID);
    return it != m_ClientIDs.end() ? it->second : 0;
}

void GDSInterface::ReplaceClientID(uint64_t nObjectID, const cppstring& sClientID)
{
    std::erase_if(m_ClientIDs, [nObjectID](const auto& entry) { return entry.second == nObjectID; });
    m_ClientIDs.emplace(sClientID, nObjectID);
}

void GDSInterface::ObjectWasCreated(uint64_t nObjectID)
{
    ObjectIDToClientID(nObjectID);
    m_bRebuildColumns = true;
}

void GDSInterface::ObjectWasDeleted(uint64_t nObjectID)
{
    for (auto it = m_ClientIDs.begin(); it != m_ClientIDs.end(); ++it)
    {
        if (it->second == nObjectID)
        {
            m_ClientIDs.erase(it);
            break;
        }
    }
    m_bRebuildColumns = true;
}

void GDSInterface::ObjectWillChangeID(uint64_t nOldID, uint64_t nNewID)
{
    if (!IsInterfaceLive())
        return;
    const cppstring sClientID = ObjectIDToClientID(nOldID);
    m_ClientIDs[sClientID] = nNewID;
    m_bRebuildColumns = true;
}
