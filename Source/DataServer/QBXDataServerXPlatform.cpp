#include "DataServer/QBXDataServerXPlatform.h"

#include "Base/GAutoPool.h"
#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "DataServer/GDSInterface.h"
#include "DataServer/QBXDictionary.h"
#include "DataServer/QBXServiceRegistrar.h"
#include "DataServer/RSTRequest.h"

#include <civetweb.h>

#include <exception>
#include <fstream>
#include <mutex>
#include <thread>

namespace
{
cppstring Wide(const char* p)
{
    return p != nullptr ? GTextUtils::ConvertUTF8StringToUTF16WideString(p) : cppstring();
}

std::string Narrow(const cppstring& s)
{
    return GTextUtils::ConvertUTF16WideStringToUTF8String(s);
}

// Status line, sorted headers with the defaults added once, an empty line and the body: one write, so
// that no small segment waits for a delayed acknowledgement.
void WriteResponse(mg_connection* pConnection, const RSTResponse& response)
{
    cppstring sHead = L"HTTP/1.1 " + GTextUtils::LongToCPPString(response.m_nStatusCode) + L" " +
                      response.m_sReasonPhrase + L"\r\n";
    for (const cppstring& sName : response.m_pHeaders->GetKeys())
    {
        const QBXProperty* pValue = response.m_pHeaders->GetPropForKey(sName);
        // Neither names nor values may break a line: a header can never be split into two.
        cppstring sValue = pValue->GetString();
        for (wchar_t& c : sValue)
            if (c == L'\r' || c == L'\n')
                c = L' ';
        sHead += sName + L":" + sValue + L"\r\n";
    }
    if (response.m_pHeaders->GetPropForKey(L"Cache-Control") == nullptr)
        sHead += L"Cache-Control:no-cache\r\n";
    if (response.m_pHeaders->GetPropForKey(L"Content-Length") == nullptr)
        sHead += L"Content-Length:" + GTextUtils::Size_tToCPPString(response.m_nBodyLength) + L"\r\n";
    if (response.m_pHeaders->GetPropForKey(L"Access-Control-Allow-Origin") == nullptr)
        sHead += L"Access-Control-Allow-Origin:*\r\n";
    sHead += L"\r\n";
    std::string sBytes = Narrow(sHead);
    if (response.m_pBodyBytes != nullptr && response.m_nBodyLength > 0)
        sBytes.append(reinterpret_cast<const char*>(response.m_pBodyBytes), response.m_nBodyLength);
    mg_write(pConnection, sBytes.data(), sBytes.size());
}

std::once_flag s_LibraryOnce;
} // namespace

QBXServiceRegistrar::~QBXServiceRegistrar() = default;

QBXDataServerXPlatform::QBXDataServerXPlatform() = default;

QBXDataServerXPlatform::~QBXDataServerXPlatform()
{
    StopServerOperation();
}

void QBXDataServerXPlatform::SetRegistrar(std::unique_ptr<QBXServiceRegistrar> pRegistrar)
{
    StopBonjourAdvert();
    m_pRegistrar = std::move(pRegistrar);
}

int32_t QBXDataServerXPlatform::StartServerOperation()
{
    if (m_pContext != nullptr)
        return kStarted;
    const cppstring sRoot = GUtils::OSGetWebRootForPackage(kWebApplicationPackage);
    if (sRoot.empty())
        return kWebApplicationMissing;
    std::call_once(s_LibraryOnce, [] { mg_init_library(0); });

    const std::string sPort = m_bUseDynamicPort ? "0" : std::to_string(m_nManualPort);
    // Unless the user shares the server with the network it is reachable from this computer only.
    m_sListeningPorts = m_bServeToNetwork ? sPort : "127.0.0.1:" + sPort;
    const std::string sDocumentRoot = Narrow(sRoot);
    const char* vOptions[] = {
        "document_root", sDocumentRoot.c_str(),
        "listening_ports", m_sListeningPorts.c_str(),
        "num_threads", "10",
        "extra_mime_types", ".json=application/json,.appcache=text/cache-manifest",
        "tcp_nodelay", "1",
        "enable_directory_listing", "no",
        // Nothing in the web application is a script: nothing in it is run.
        "cgi_pattern", "**.no-script-is-run-here$",
        "enable_keep_alive", m_bKeepAlive ? "yes" : "no",
        nullptr, nullptr,
    };
    mg_callbacks callbacks{};
    callbacks.begin_request = &QBXDataServerXPlatform::DataServerEventHandler;
    // Quiet: the server's own messages would go to the standard error output.
    callbacks.log_message = [](const mg_connection*, const char*) { return 1; };
    m_pContext = mg_start(&callbacks, this, vOptions);
    if (m_pContext == nullptr)
        return kHTTPServerDidNotStart;
    mg_server_port ports[4] = {};
    const int nPorts = mg_get_server_ports(m_pContext, 4, ports);
    m_bRunning = true;
    m_nActualPort = nPorts > 0 ? ports[0].port : 0;
    if (GDSInterface::s_Interface != nullptr)
        GDSInterface::s_Interface->ServerDidStart();
    if (!m_bServeToNetwork)
        return kStarted;
    // The server settles before it is announced.
    if (m_nAdvertiseDelayMs > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(m_nAdvertiseDelayMs));
    const int32_t nError = StartBonjourAdvert();
    if (nError != 0)
    {
        // The server serves all the same: clients that know its address still reach it.
        GUtils::Trace(L"*** Bonjour failed to start, err=" + GTextUtils::LongToCPPString(nError), __FILE__, __func__,
                      __LINE__);
        return kAdvertisementFailed;
    }
    return kStarted;
}

int32_t QBXDataServerXPlatform::StopServerOperation()
{
    if (m_pContext != nullptr)
    {
        mg_stop(m_pContext);
        m_pContext = nullptr;
        m_bRunning = false;
        if (GDSInterface::s_Interface != nullptr)
            GDSInterface::s_Interface->ServerDidStop();
    }
    StopBonjourAdvert();
    return 0;
}

bool QBXDataServerXPlatform::IsDNSServiceRegistered()
{
    return m_bMainRegistered;
}

int32_t QBXDataServerXPlatform::StartBonjourAdvert()
{
    if (m_bMainRegistered)
        return 0;
    if (m_pRegistrar == nullptr)
        m_pRegistrar = NewPlatformServiceRegistrar();
    if (m_pRegistrar == nullptr)
        return -1;
    const std::string sName = Narrow(OSGetHostName());
    const auto nPort = static_cast<uint16_t>(m_nActualPort);
    const int32_t nError = m_pRegistrar->Register(sName, Narrow(m_sServiceType), nPort, BuildTxtRecord(),
                                                  &m_nMainRegistration);
    if (nError != 0)
    {
        GUtils::Trace(L"Oh frack. Got some error.", __FILE__, __func__, __LINE__);
        if (GUtils::IsLogOpen())
            GUtils::WriteToLog(L"*** Error registry via Bonjour " + GTextUtils::LongToCPPString(nError), __FILE__,
                               __func__, __LINE__);
        return nError;
    }
    m_bMainRegistered = true;
    if (m_bAlsoAdvertiseAsWebServer && !m_bWebRegistered)
    {
        const int32_t nWebError =
            m_pRegistrar->Register(sName, "_http._tcp.", nPort, std::vector<uint8_t>{0}, &m_nWebRegistration);
        if (nWebError != 0)
            GUtils::Trace(L"*** Error registry via Bonjour (for http service) " + GTextUtils::LongToCPPString(nWebError),
                          __FILE__, __func__, __LINE__);
        else
            m_bWebRegistered = true;
    }
    return 0;
}

int32_t QBXDataServerXPlatform::StopBonjourAdvert()
{
    if (m_pRegistrar != nullptr)
    {
        if (m_bMainRegistered)
            m_pRegistrar->Deregister(m_nMainRegistration);
        if (m_bWebRegistered)
            m_pRegistrar->Deregister(m_nWebRegistration);
    }
    m_bMainRegistered = false;
    m_bWebRegistered = false;
    return 0;
}

std::vector<cppstring> QBXDataServerXPlatform::ParseAppCacheFile(const cppstring& sPath, bool bAddLeadingSlash)
{
    std::vector<cppstring> vEntries;
    if (sPath.empty() || sPath.find(L".appcache") == cppstring::npos)
        return vEntries;
    std::ifstream file(Narrow(sPath), std::ios::binary);
    if (!file)
        return vEntries;
    std::string sLine;
    bool bManifest = false;
    bool bCache = false;
    while (std::getline(file, sLine))
    {
        if (!bManifest)
        {
            bManifest = sLine.find("CACHE MANIFEST") != std::string::npos;
            continue;
        }
        if (!bCache)
        {
            bCache = sLine.find("CACHE:") != std::string::npos;
            continue;
        }
        if (sLine.empty() || sLine.find("NETWORK:") != std::string::npos ||
            sLine.find("FALLBACK:") != std::string::npos || sLine.find("SETTINGS:") != std::string::npos)
            break;
        vEntries.push_back(Wide(((bAddLeadingSlash ? "/" : "") + sLine).c_str()));
    }
    return vEntries;
}

bool QBXDataServerXPlatform::VerifyRequest(const std::string& sMethod, const std::string& sURI)
{
    std::vector<cppstring> vList;
    const cppstring sRoot = GUtils::OSGetWebRootForPackage(kWebApplicationPackage);
    if (!sRoot.empty())
    {
        vList = ParseAppCacheFile(sRoot + L"/tpcw.appcache", true);
        if (!vList.empty())
        {
            vList.push_back(L"/");
            vList.push_back(L"/tpcw.appcache");
        }
    }
    if (Wide(sMethod.c_str()) != L"GET")
        return false;
    const cppstring sWideURI = Wide(sURI.c_str());
    for (const cppstring& sEntry : vList)
        if (sEntry == sWideURI)
            return true;
    return false;
}

int QBXDataServerXPlatform::DataServerEventHandler(mg_connection* pConnection)
{
    GAutoPool pool;
    const mg_request_info* pInfo = mg_get_request_info(pConnection);
    if (pInfo == nullptr)
        return 0;
    auto* pServer = static_cast<QBXDataServer*>(pInfo->user_data);
    const char* pURI = pInfo->local_uri != nullptr ? pInfo->local_uri : "";
    const char* pMethod = pInfo->request_method != nullptr ? pInfo->request_method : "";
    RSTRequest request;
    request.m_sMethod = Wide(pMethod);
    request.m_sURI = Wide(pURI);
    for (int i = 0; i < pInfo->num_headers; ++i)
        request.SetHeader(Wide(pInfo->http_headers[i].name), Wide(pInfo->http_headers[i].value));
    // The tree reads no body; a body a client sent is left to the HTTP server to discard.

    RSTResponse* pResponse = nullptr;
    try
    {
        if (pServer != nullptr)
            pResponse = pServer->HandleRequest(request);
    }
    catch (const std::exception&)
    {
        GUtils::Trace(L"*** Caught and ignored an exception from the request handling.", __FILE__, __func__, __LINE__);
    }
    catch (...)
    {
        GUtils::Trace(L"*** Caught and ignored an exception from the request handling.", __FILE__, __func__, __LINE__);
    }
    RSTResponsePtr pHeld(pResponse);
    if (pHeld != nullptr && pHeld->m_nStatusCode != 404)
    {
        WriteResponse(pConnection, *pHeld);
        return 1;
    }
    pHeld.reset();

    // Static files.
    const double fVerification = QBXResourceStrings::GetRealFromStringsFile(L"IDSX_LIVECAST_FILE_VERIFICATION", 1.0);
    const std::string sMethod(pMethod);
    if (fVerification != 1.0)
    {
        // Without the manifest check the files are still only read: no other method reaches them.
        if (sMethod == "GET" || sMethod == "HEAD")
            return 0;
    }
    else if (VerifyRequest(sMethod, pURI))
        return 0;
    RSTResponsePtr pNotFound(RSTResponse::NewResourceNotFoundResponse(request));
    WriteResponse(pConnection, *pNotFound);
    return 1;
}
