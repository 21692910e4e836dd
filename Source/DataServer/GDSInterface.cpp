#include "DataServer/GDSInterface.h"

#include "App/GApplicationBrain.h"
#include "DataServer/QBXDataServer.h"

GDSInterface* GDSInterface::s_Interface = nullptr;
bool GDSInterface::s_nodesWereDefined = false;

GDSInterface::GDSInterface(GStdObject* pParent) : GStdObject(kStdObjectTypeDSInterface, pParent)
{
    ++m_nBroadcastEnabled;
}

GDSInterface::~GDSInterface() = default;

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
