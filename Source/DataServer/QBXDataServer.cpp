#include "DataServer/QBXDataServer.h"

#include "Base/GUtils.h"

QBXDataServer* QBXDataServer::s_pSharedServer = nullptr;

QBXDataServer::QBXDataServer() = default;

QBXDataServer::~QBXDataServer() = default;

int32_t QBXDataServer::StartServerOperation()
{
    return kHTTPServerDidNotStart;
}

int32_t QBXDataServer::StopServerOperation()
{
    return kHTTPServerDidNotStart;
}

QBXDataServer* QBXDataServer::GetSharedServer()
{
    if (s_pSharedServer == nullptr)
        s_pSharedServer = new QBXDataServer();
    return s_pSharedServer;
}

void QBXDataServer::DestroySharedServer()
{
    if (s_pSharedServer == nullptr)
        return;
    if (s_pSharedServer->m_bRunning)
        s_pSharedServer->StopServerOperation();
    delete s_pSharedServer;
    s_pSharedServer = nullptr;
}

bool QBXDataServer::IsDataServerSupported()
{
    return !GUtils::OSGetWebRootForPackage(kWebApplicationPackage).empty();
}
