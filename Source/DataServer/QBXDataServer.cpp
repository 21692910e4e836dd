/*
 * Routes requests to the root node and describes the server to the outside: its URLs, its names
 * and the TXT record of its Bonjour advert. The start, stop and advert methods here only return
 * fixed results; the shared instance is a QBXDataServerXPlatform. GetSharedServer creates that
 * instance on first use, and DestroySharedServer stops it if it is running and deletes it. The
 * address in the first URL comes from a list of interfaces whose source SetInterfaceLister can
 * replace.
 */
#include "DataServer/QBXDataServer.h"

#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "DataServer/QBXDataServerXPlatform.h"
#include "DataServer/RSTNode.h"
#include "DataServer/RSTRequest.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <netinet/in.h>

#include <algorithm>
#include <mutex>

namespace
{
std::mutex s_ListerMutex;
QBXDataServer::InterfaceLister s_InterfaceLister;

std::vector<std::pair<std::string, std::string>> SystemInterfaces()
{
    std::vector<std::pair<std::string, std::string>> vInterfaces;
    ifaddrs* pList = nullptr;
    // A failure gives an empty list, which OSGetIPAddress reports as no address found.
    if (getifaddrs(&pList) != 0)
        return vInterfaces;
    for (const ifaddrs* p = pList; p != nullptr; p = p->ifa_next)
    {
        // getifaddrs may list an interface without an address, so the pointer is tested before the
        // family; only IPv4 entries pass.
        if (p->ifa_addr == nullptr || p->ifa_addr->sa_family != AF_INET)
            continue;
        char buffer[INET_ADDRSTRLEN] = {};
        const auto* pAddress = reinterpret_cast<const sockaddr_in*>(p->ifa_addr);
        if (inet_ntop(AF_INET, &pAddress->sin_addr, buffer, sizeof buffer) != nullptr)
            vInterfaces.emplace_back(p->ifa_name != nullptr ? p->ifa_name : "", buffer);
    }
    freeifaddrs(pList);
    return vInterfaces;
}

cppstring Wide(const std::string& s)
{
    return GTextUtils::ConvertUTF8StringToUTF16WideString(s);
}
} // namespace

QBXDataServer* QBXDataServer::s_pSharedServer = nullptr;

QBXDataServer::QBXDataServer() : m_pRootNode(std::make_shared<RSTNode>())
{
}

QBXDataServer::~QBXDataServer() = default;

int32_t QBXDataServer::StartServerOperation()
{
    return kHTTPServerDidNotStart;
}

int32_t QBXDataServer::StopServerOperation()
{
    return kHTTPServerDidNotStart;
}

bool QBXDataServer::IsDNSServiceRegistered()
{
    return true;
}

int32_t QBXDataServer::StartBonjourAdvert()
{
    return -1;
}

int32_t QBXDataServer::StopBonjourAdvert()
{
    return -1;
}

QBXDataServer* QBXDataServer::GetSharedServer()
{
    if (s_pSharedServer == nullptr)
        s_pSharedServer = new QBXDataServerXPlatform();
    return s_pSharedServer;
}

void QBXDataServer::DestroySharedServer()
{
    if (s_pSharedServer == nullptr)
        return;
    // Stopped while the derived object is still whole, before its destructor runs; a later
    // GetSharedServer makes a new server.
    if (s_pSharedServer->m_bRunning)
        s_pSharedServer->StopServerOperation();
    delete s_pSharedServer;
    s_pSharedServer = nullptr;
}

bool QBXDataServer::IsDataServerSupported()
{
    return !GUtils::OSGetWebRootForPackage(kWebApplicationPackage).empty();
}

RSTResponse* QBXDataServer::HandleRequest(RSTRequest& request)
{
    const cppstring& sURI = request.m_sURI;
    cppstring sPath;
    // Paths reach the root node without their first slash: "/" becomes "index.html", "/a/b"
    // becomes "a/b", and a URI with no slash in front is passed as it is.
    if (sURI == L"/")
        sPath = L"index.html";
    else if (!sURI.empty() && sURI[0] == L'/')
        sPath = sURI.substr(1);
    else
        sPath = sURI;
    return m_pRootNode->BuildResponse(request, sPath);
}

cppstring QBXDataServer::GetURL1()
{
    return L"http://" + OSGetIPAddress() + L":" + GTextUtils::LongToCPPString(m_nActualPort);
}

cppstring QBXDataServer::GetURL2()
{
    // The .local suffix is the mDNS domain, so this URL is for clients that resolve names by
    // multicast DNS on the local network.
    return L"http://" + OSGetHostName() + L".local:" + GTextUtils::LongToCPPString(m_nActualPort);
}

cppstring QBXDataServer::GetBonjourName()
{
    return OSGetComputerName();
}

void QBXDataServer::SetTxtEntry(const cppstring& sKey, const cppstring& sValue)
{
    // Removing the old entry first keeps keys unique; a key that is set again moves to the end,
    // and BuildTxtRecord writes the entries in that order.
    m_vTxtEntries.erase(std::remove_if(m_vTxtEntries.begin(), m_vTxtEntries.end(),
                                       [&](const auto& entry) { return entry.first == sKey; }),
                        m_vTxtEntries.end());
    m_vTxtEntries.emplace_back(sKey, sValue);
}

void QBXDataServer::RemoveTxtEntry(const cppstring& sKey)
{
    const auto it = std::find_if(m_vTxtEntries.begin(), m_vTxtEntries.end(),
                                 [&](const auto& entry) { return entry.first == sKey; });
    if (it != m_vTxtEntries.end())
        m_vTxtEntries.erase(it);
}

void QBXDataServer::ClearTxtEntries()
{
    m_vTxtEntries.clear();
}

std::vector<uint8_t> QBXDataServer::BuildTxtRecord() const
{
    std::vector<uint8_t> vRecord;
    for (const auto& [sKey, sValue] : m_vTxtEntries)
    {
        std::string sEntry = GTextUtils::ConvertUTF16WideStringToUTF8String(sKey + L"=" + sValue);
        // An entry is at most 255 bytes long in DNS-SD.
        if (sEntry.size() > 255)
            sEntry.resize(255);
        // Each entry is its length in one byte, then its UTF-8 bytes: key "a" with value "1" gives
        // 3, then "a=1". The cut to 255 keeps the length within that byte.
        vRecord.push_back(static_cast<uint8_t>(sEntry.size()));
        vRecord.insert(vRecord.end(), sEntry.begin(), sEntry.end());
    }
    // A TXT record needs at least one string, so no entries give a single zero-length one.
    if (vRecord.empty())
        vRecord.push_back(0);
    return vRecord;
}

cppstring QBXDataServer::OSGetHostName()
{
    const cppstring sName = GUtils::OSGetLocalHostName();
    return sName.empty() ? cppstring(L"<No Name>") : sName;
}

cppstring QBXDataServer::OSGetComputerName()
{
    const cppstring sName = GUtils::OSGetComputerName();
    return sName.empty() ? cppstring(L"<No Name>") : sName;
}

void QBXDataServer::SetInterfaceLister(InterfaceLister lister)
{
    std::lock_guard<std::mutex> lock(s_ListerMutex);
    s_InterfaceLister = std::move(lister);
}

cppstring QBXDataServer::OSGetIPAddress()
{
    std::vector<std::pair<std::string, std::string>> vInterfaces;
    {
        std::lock_guard<std::mutex> lock(s_ListerMutex);
        // The lister runs under s_ListerMutex, so it must not call SetInterfaceLister itself. An
        // empty lister means the system's interfaces.
        vInterfaces = s_InterfaceLister ? s_InterfaceLister() : SystemInterfaces();
    }
    std::vector<std::pair<std::string, std::string>> vKept;
    for (const auto& entry : vInterfaces)
        if (entry.second != "127.0.0.1" && entry.first.find("vmnet") == std::string::npos)
            vKept.push_back(entry);
    if (vKept.empty())
        return L"No network address found for this host!";
    // A single address is returned bare; several are joined with their interface names, as in "A
    // (en0), B (en1)".
    if (vKept.size() == 1)
        return Wide(vKept[0].second);
    cppstring sText;
    for (const auto& [sName, sAddress] : vKept)
    {
        if (!sText.empty())
            sText += L", ";
        sText += Wide(sAddress) + L" (" + Wide(sName) + L")";
    }
    return sText;
}
