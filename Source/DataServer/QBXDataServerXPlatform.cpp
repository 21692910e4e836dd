#include "DataServer/QBXDataServerXPlatform.h"

#include "Base/GAutoPool.h"
#include "Base/GCodecvtUTF8.h"
#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXResourceStrings.h"
#include "DataServer/GDSInterface.h"
#include "DataServer/Property/QBXDictionary.h"
#include "DataServer/QBXCacheManager.h"
#include "DataServer/QBXServiceRegistrar.h"
#include "DataServer/RSTRequest.h"

#include <civetweb.h>

#include <arpa/inet.h>
#include <dirent.h>
#include <fcntl.h>
#include <ifaddrs.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <thread>
#include <tuple>
#include <vector>

namespace
{
using Clock = std::chrono::steady_clock;

// The connection a worker serves, from the moment it takes it until it closes it: a worker serves one at
// a time, and every callback of that connection runs on the worker's thread.
struct SWorkerConnection
{
    QBXDataServerXPlatform* m_pServer = nullptr;
    Clock::time_point m_RequestStart;
};
thread_local SWorkerConnection t_Connection;

// Calls the function with every descriptor this process has open, until it returns true.
template <typename Function> void ForEachDescriptor(Function function)
{
    DIR* pDirectory = opendir("/proc/self/fd");
    if (pDirectory == nullptr)
        return;
    const int nOwn = dirfd(pDirectory);
    while (const dirent* pEntry = readdir(pDirectory))
    {
        int nDescriptor = 0;
        const char* p = pEntry->d_name;
        for (; *p >= '0' && *p <= '9' && nDescriptor < (1 << 24); ++p)
            nDescriptor = nDescriptor * 10 + (*p - '0');
        if (p == pEntry->d_name || *p != 0 || nDescriptor == nOwn)
            continue;
        if (function(nDescriptor))
            break;
    }
    closedir(pDirectory);
}

bool OwnPort(int nDescriptor, int nPort)
{
    sockaddr_in own{};
    socklen_t nLength = sizeof own;
    return getsockname(nDescriptor, reinterpret_cast<sockaddr*>(&own), &nLength) == 0 &&
           own.sin_family == AF_INET && ntohs(own.sin_port) == nPort;
}

// A connection of the port: its socket, its peer (address and port in network order) and its inode,
// which tells it from a later socket under the same descriptor.
struct SPortConnection
{
    int m_nDescriptor = -1;
    std::pair<uint32_t, uint16_t> m_Peer;
    ino_t m_nInode = 0;
    uint64_t m_nFirstSeen = 0;
};

bool ReadPortConnection(int nDescriptor, int nPort, SPortConnection& connection)
{
    sockaddr_in peer{};
    socklen_t nLength = sizeof peer;
    struct stat status = {};
    if (!OwnPort(nDescriptor, nPort) ||
        getpeername(nDescriptor, reinterpret_cast<sockaddr*>(&peer), &nLength) != 0 ||
        peer.sin_family != AF_INET || fstat(nDescriptor, &status) != 0)
        return false;
    connection.m_nDescriptor = nDescriptor;
    connection.m_Peer = {peer.sin_addr.s_addr, peer.sin_port};
    connection.m_nInode = status.st_ino;
    return true;
}

// Reads no more of a connection than it has sent: the worker that holds it or takes it reads that and
// then its end. Through a copy of the descriptor, checked, so that a socket the HTTP server opened
// under the same number meanwhile is never touched.
void StopReading(const SPortConnection& connection, int nPort)
{
    const int nCopy = fcntl(connection.m_nDescriptor, F_DUPFD_CLOEXEC, 0);
    if (nCopy < 0)
        return;
    SPortConnection copy;
    if (ReadPortConnection(nCopy, nPort, copy) && copy.m_nInode == connection.m_nInode)
        shutdown(nCopy, SHUT_RD);
    close(nCopy);
}

// Closes the connections of the port that the stopped HTTP server had accepted and left waiting in its
// queue for a worker: nothing of it holds them any more. Only the server's accepted connections have the
// port as their own: no listener is left, and a start on the port waits for this.
void CloseConnectionsLeftOnPort(int nPort)
{
    ForEachDescriptor(
        [&](int nDescriptor)
        {
            int nType = 0;
            int nListening = 0;
            socklen_t nTypeLength = sizeof nType;
            socklen_t nListeningLength = sizeof nListening;
            if (OwnPort(nDescriptor, nPort) &&
                getsockopt(nDescriptor, SOL_SOCKET, SO_TYPE, &nType, &nTypeLength) == 0 &&
                nType == SOCK_STREAM &&
                getsockopt(nDescriptor, SOL_SOCKET, SO_ACCEPTCONN, &nListening, &nListeningLength) == 0 &&
                nListening == 0)
                close(nDescriptor);
            return false;
        });
}

cppstring Wide(const char* p)
{
    return p != nullptr ? GTextUtils::ConvertUTF8StringToUTF16WideString(p) : cppstring();
}

std::string Narrow(const cppstring& s)
{
    return GTextUtils::ConvertUTF16WideStringToUTF8String(s);
}

// What a client sent: anything that is not well-formed UTF-8 becomes U+FFFD.
cppstring FromClient(const char* p)
{
    return p != nullptr ? GCodecvtUTF8::StrictUTF8ToWide(p) : cppstring();
}

std::string LowerASCII(std::string s)
{
    for (char& c : s)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return s;
}

bool StartsWithIgnoringCase(const std::string& s, const char* pPrefix)
{
    const std::size_t n = std::strlen(pPrefix);
    return s.size() >= n && LowerASCII(s.substr(0, n)) == pPrefix;
}

// This machine's addresses and names, which a request must name as its host. Read again every few
// seconds: addresses come and go with the network.
class SOwnHosts
{
public:
    bool Names(const std::string& sHost)
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        const auto now = std::chrono::steady_clock::now();
        if (now >= m_Refresh)
        {
            Read();
            m_Refresh = now + std::chrono::seconds(3);
        }
        return m_Names.count(sHost) != 0 || m_Addresses.count(sHost) != 0;
    }

private:
    void Read()
    {
        m_Names.clear();
        m_Addresses.clear();
        char buffer[256] = {};
        if (gethostname(buffer, sizeof buffer - 1) == 0 && buffer[0] != 0)
        {
            std::string sName = LowerASCII(buffer);
            m_Names.insert(sName);
            const std::string sShort = sName.substr(0, sName.find('.'));
            m_Names.insert(sShort);
            // The name the server's second address shows.
            m_Names.insert(sShort + ".local");
        }
        ifaddrs* pList = nullptr;
        if (getifaddrs(&pList) != 0)
            return;
        for (const ifaddrs* p = pList; p != nullptr; p = p->ifa_next)
        {
            if (p->ifa_addr == nullptr)
                continue;
            char text[INET6_ADDRSTRLEN] = {};
            if (p->ifa_addr->sa_family == AF_INET &&
                inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(p->ifa_addr)->sin_addr, text,
                          sizeof text))
                m_Addresses.insert(text);
            else if (p->ifa_addr->sa_family == AF_INET6 &&
                     inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6*>(p->ifa_addr)->sin6_addr, text,
                               sizeof text))
                m_Addresses.insert(text);
        }
        freeifaddrs(pList);
    }

    std::mutex m_Mutex;
    std::chrono::steady_clock::time_point m_Refresh;
    std::set<std::string> m_Names;
    std::set<std::string> m_Addresses;
};

SOwnHosts& OwnHosts()
{
    static SOwnHosts hosts;
    return hosts;
}

// Whether a host and port as a request names them ("127.0.0.1:8080", "[::1]:8080", "localhost:8080",
// this machine's name) name this server on its port.
bool NamesThisServer(const std::string& sAuthority, int nPort)
{
    std::string sHost;
    std::string sPort;
    if (!sAuthority.empty() && sAuthority[0] == '[')
    {
        const std::size_t nClose = sAuthority.find(']');
        if (nClose == std::string::npos)
            return false;
        sHost = sAuthority.substr(1, nClose - 1);
        const std::string sRest = sAuthority.substr(nClose + 1);
        if (!sRest.empty() && sRest[0] != ':')
            return false;
        sPort = sRest.empty() ? std::string() : sRest.substr(1);
    }
    else
    {
        const std::size_t nColon = sAuthority.find(':');
        sHost = sAuthority.substr(0, nColon);
        if (nColon != std::string::npos)
            sPort = sAuthority.substr(nColon + 1);
    }
    // A port, when named, is this server's; a host alone is taken as this server's too.
    if (!sPort.empty() &&
        (sPort.size() > 5 ||
         !std::all_of(sPort.begin(), sPort.end(), [](char c) { return c >= '0' && c <= '9'; }) ||
         std::stoi(sPort) != nPort))
        return false;
    sHost = LowerASCII(sHost);
    // A name may end with the root's dot.
    if (!sHost.empty() && sHost.back() == '.')
        sHost.pop_back();
    if (sHost.empty())
        return false;
    if (sHost == "localhost")
        return true;
    in_addr v4{};
    if (inet_pton(AF_INET, sHost.c_str(), &v4) == 1)
    {
        // Every address of 127.0.0.0/8 is this machine.
        if ((ntohl(v4.s_addr) >> 24) == 127)
            return true;
        char text[INET_ADDRSTRLEN] = {};
        return inet_ntop(AF_INET, &v4, text, sizeof text) != nullptr && OwnHosts().Names(text);
    }
    in6_addr v6{};
    if (inet_pton(AF_INET6, sHost.c_str(), &v6) == 1)
    {
        if (IN6_IS_ADDR_LOOPBACK(&v6))
            return true;
        char text[INET6_ADDRSTRLEN] = {};
        return inet_ntop(AF_INET6, &v6, text, sizeof text) != nullptr && OwnHosts().Names(text);
    }
    return OwnHosts().Names(sHost);
}

// The authority of an absolute-form target ("http://host:port/path"), empty for any other form.
std::string AuthorityOfTarget(const char* pTarget)
{
    const std::string sTarget = pTarget != nullptr ? pTarget : "";
    std::size_t nStart = 0;
    if (StartsWithIgnoringCase(sTarget, "http://"))
        nStart = 7;
    else if (StartsWithIgnoringCase(sTarget, "https://"))
        nStart = 8;
    else
        return std::string();
    std::string sAuthority = sTarget.substr(nStart, sTarget.find_first_of("/?#", nStart) - nStart);
    const std::size_t nAt = sAuthority.rfind('@');
    return nAt == std::string::npos ? sAuthority : sAuthority.substr(nAt + 1);
}

bool IsAbsoluteTarget(const char* pTarget)
{
    const std::string sTarget = pTarget != nullptr ? pTarget : "";
    return StartsWithIgnoringCase(sTarget, "http://") || StartsWithIgnoringCase(sTarget, "https://");
}

// Whether the request names this server, by its target's authority and by every Host header, whatever
// the case of its name: a page of another site whose name was pointed at this machine (DNS rebinding)
// names its own host, and must reach nothing. A request without a Host (HTTP/1.0) names nothing else.
bool RequestNamesThisServer(const mg_request_info& info)
{
    if (IsAbsoluteTarget(info.request_uri) &&
        !NamesThisServer(AuthorityOfTarget(info.request_uri), info.server_port))
        return false;
    for (int i = 0; i < info.num_headers; ++i)
    {
        const char* pName = info.http_headers[i].name;
        if (pName != nullptr && LowerASCII(pName) == "host" &&
            !NamesThisServer(info.http_headers[i].value != nullptr ? info.http_headers[i].value : "",
                             info.server_port))
            return false;
    }
    return true;
}

void AppendLine(std::string& sHead, const cppstring& sName, const cppstring& sValue)
{
    std::string sLine = GCodecvtUTF8::WideToStrictUTF8(sName) + ":" + GCodecvtUTF8::WideToStrictUTF8(sValue);
    // Neither names nor values may break a line: a header can never be split into two.
    std::replace(sLine.begin(), sLine.end(), '\r', ' ');
    std::replace(sLine.begin(), sLine.end(), '\n', ' ');
    sHead += sLine;
    sHead += "\r\n";
}

// Status line, sorted headers with the defaults added once, an empty line and the body (not for HEAD,
// which gets GET's headers alone): one write, so that no small segment waits for a delayed
// acknowledgement. A connection that is not kept says so.
void WriteResponse(mg_connection* pConnection, const RSTResponse& response, bool bHead, bool bKeepAlive)
{
    std::string sHead = "HTTP/1.1 " + std::to_string(response.m_nStatusCode) + " " +
                        GCodecvtUTF8::WideToStrictUTF8(response.m_sReasonPhrase) + "\r\n";
    for (const cppstring& sName : response.m_pHeaders->GetKeys())
        AppendLine(sHead, sName, response.m_pHeaders->GetPropForKey(sName)->GetString());
    if (response.m_pHeaders->GetPropForKey(L"Cache-Control") == nullptr)
        sHead += "Cache-Control:no-cache\r\n";
    if (response.m_pHeaders->GetPropForKey(L"Content-Length") == nullptr)
        sHead += "Content-Length:" + std::to_string(response.m_nBodyLength) + "\r\n";
    if (response.m_pHeaders->GetPropForKey(L"Access-Control-Allow-Origin") == nullptr)
        sHead += "Access-Control-Allow-Origin:*\r\n";
    if (!bKeepAlive)
        sHead += "Connection:close\r\n";
    sHead += "\r\n";
    if (!bHead && response.m_pBodyBytes != nullptr && response.m_nBodyLength > 0)
        sHead.append(reinterpret_cast<const char*>(response.m_pBodyBytes), response.m_nBodyLength);
    mg_write(pConnection, sHead.data(), sHead.size());
}

// Whether the request says a body follows.
bool HasBody(const mg_connection* pConnection, const mg_request_info& info)
{
    return info.content_length > 0 || mg_get_header(pConnection, "Transfer-Encoding") != nullptr;
}

// Marks the end of a request's handling for the worker's connection: the next request on it, when it is
// kept, is timed from then.
struct StRequestEnd
{
    StRequestEnd() = default;
    ~StRequestEnd() { t_Connection.m_RequestStart = Clock::now(); }
    StRequestEnd(const StRequestEnd&) = delete;
    StRequestEnd& operator=(const StRequestEnd&) = delete;
};

bool IsHead(const mg_request_info& info)
{
    return info.request_method != nullptr && std::strcmp(info.request_method, "HEAD") == 0;
}

void WriteRefusal(mg_connection* pConnection, const mg_request_info& info, bool bKeepAlive)
{
    RSTResponsePtr pRefusal(RSTResponse::NewErrorResponse(
        403, L"Forbidden", L"The request names a host other than this server."));
    WriteResponse(pConnection, *pRefusal, IsHead(info), bKeepAlive);
}

// The HTTP server answers a byte range that does not lie within the file (past its end, ending before it
// starts, or reaching past its last byte) with a length that is not the length it sends: such a range, in
// the form the HTTP server reads, is refused here with the file's length. Whether it refused it.
bool RefuseRangeOutsideTheFile(mg_connection* pConnection, const mg_request_info& info, bool bKeepAlive)
{
    const char* pRange = mg_get_header(pConnection, "Range");
    long long nFirst = -1;
    long long nLast = -1;
    const int nRead = pRange != nullptr ? std::sscanf(pRange, "bytes=%lld-%lld", &nFirst, &nLast) : 0;
    if (nRead < 1 || nFirst < 0 || (nRead == 2 && nLast < 0))
        return false; // no range that the HTTP server takes: it serves the whole file
    std::filesystem::path path(Narrow(GUtils::OSGetWebRootForPackage(QBXDataServer::kWebApplicationPackage)) +
                               (info.local_uri != nullptr ? info.local_uri : ""));
    std::error_code error;
    // The folder's page, as the HTTP server serves it for the folder.
    if (std::filesystem::is_directory(path, error))
        path /= "index.html";
    const std::uintmax_t nSize = std::filesystem::file_size(path, error);
    if (error)
        return false; // the HTTP server answers for a file it cannot serve
    const auto nLength = static_cast<long long>(nSize);
    if (nFirst < nLength && (nRead == 1 || (nFirst <= nLast && nLast < nLength)))
        return false;
    RSTResponsePtr pRefusal(RSTResponse::NewErrorResponse(
        416, L"Range Not Satisfiable", L"The range asked for does not lie within the file."));
    pRefusal->SetHeader(L"Content-Range", L"bytes */" + Wide(std::to_string(nLength).c_str()));
    WriteResponse(pConnection, *pRefusal, IsHead(info), bKeepAlive);
    return true;
}

// Connects once to the server's port, which wakes its listener from its wait at once.
void Knock(int nPort)
{
    const int nSocket = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (nSocket < 0)
        return;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(nPort));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    connect(nSocket, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    close(nSocket);
}

// Stops the HTTP server, which waits for its threads: a worker still waiting for a reply is answered at
// once, and the listener, which only looks for the stop between waits of two seconds, is woken.
void StopHTTPServer(mg_context* pContext, int nPort)
{
    std::mutex mutex;
    std::condition_variable stopped;
    bool bStopped = false;
    std::thread knocker(
        [&]
        {
            std::unique_lock<std::mutex> lock(mutex);
            while (!bStopped)
            {
                QBXCacheManager::SharedManager()->EndWaits();
                Knock(nPort);
                stopped.wait_for(lock, std::chrono::milliseconds(10));
            }
        });
    mg_stop(pContext);
    {
        std::lock_guard<std::mutex> lock(mutex);
        bStopped = true;
    }
    stopped.notify_all();
    knocker.join();
    CloseConnectionsLeftOnPort(nPort);
}

std::once_flag s_LibraryOnce;
} // namespace

QBXServiceRegistrar::~QBXServiceRegistrar() = default;

QBXDataServerXPlatform::QBXDataServerXPlatform() = default;

QBXDataServerXPlatform::~QBXDataServerXPlatform()
{
    StopServerOperation();
    // The workers reach this server until the HTTP server has ended.
    WaitForStop();
}

void QBXDataServerXPlatform::SetRegistrar(std::unique_ptr<QBXServiceRegistrar> pRegistrar)
{
    StopBonjourAdvert();
    m_pRegistrar = std::move(pRegistrar);
}

std::vector<std::pair<std::string, std::string>>
QBXDataServerXPlatform::HTTPServerOptions(const std::string& sDocumentRoot,
                                          const std::string& sListeningPorts, bool bKeepAlive)
{
    return {
        {"document_root", sDocumentRoot},
        {"listening_ports", sListeningPorts},
        {"num_threads", kWorkerThreads},
        {"extra_mime_types", ".json=application/json,.appcache=text/cache-manifest"},
        {"tcp_nodelay", "1"},
        {"enable_directory_listing", "no"},
        // Nothing in the web application is a script: nothing in it is run.
        {"cgi_pattern", "**.no-script-is-run-here$"},
        {"enable_keep_alive", bKeepAlive ? "yes" : "no"},
        {"request_timeout_ms", std::to_string(kRequestTimeoutMs)},
        // Accepted connections wait here for a worker; as many as there are workers.
        {"connection_queue", kWorkerThreads},
        {"listen_backlog", kListenBacklog},
        // A request in absolute form ("GET http://host:port/path") is served as its path; whether its host
        // names this server is checked with every other request's.
        {"enable_auth_domain_check", "no"},
    };
}

std::vector<const char*>
QBXDataServerXPlatform::OptionArray(const std::vector<std::pair<std::string, std::string>>& vOptions)
{
    std::vector<const char*> vArray;
    for (const auto& [sName, sValue] : vOptions)
    {
        vArray.push_back(sName.c_str());
        vArray.push_back(sValue.c_str());
    }
    vArray.push_back(nullptr);
    vArray.push_back(nullptr);
    return vArray;
}

void QBXDataServerXPlatform::WaitForStop()
{
    if (m_Stopper.joinable())
        m_Stopper.join();
}

void QBXDataServerXPlatform::GuardConnections(int nPort)
{
    // The connections seen by the last look, by inode, with the look that first saw them.
    std::map<ino_t, uint64_t> firstSeen;
    uint64_t nLook = 0;
    std::unique_lock<std::mutex> lock(m_GuardMutex);
    while (!m_bGuardStop)
    {
        // Only many connections can hold more than one address's share: the guard rests till then.
        m_GuardWake.wait(lock,
                         [&] { return m_bGuardStop || m_nConnectionsInWorkers >= kConnectionsPerAddress; });
        if (m_bGuardStop)
            break;
        lock.unlock();
        ++nLook;
        std::vector<SPortConnection> vConnections;
        std::map<ino_t, uint64_t> seen;
        ForEachDescriptor(
            [&](int nDescriptor)
            {
                SPortConnection connection;
                if (ReadPortConnection(nDescriptor, nPort, connection))
                {
                    const auto it = firstSeen.find(connection.m_nInode);
                    connection.m_nFirstSeen = it != firstSeen.end() ? it->second : nLook;
                    seen[connection.m_nInode] = connection.m_nFirstSeen;
                    vConnections.push_back(connection);
                }
                return false;
            });
        firstSeen.swap(seen);
        // Per address, oldest first: the oldest keep their share.
        std::sort(vConnections.begin(), vConnections.end(),
                  [](const SPortConnection& a, const SPortConnection& b)
                  {
                      return std::tie(a.m_Peer.first, a.m_nFirstSeen, a.m_nInode) <
                             std::tie(b.m_Peer.first, b.m_nFirstSeen, b.m_nInode);
                  });
        lock.lock();
        std::set<std::pair<uint32_t, uint16_t>> cutShort;
        int nKept = 0;
        for (std::size_t i = 0; i < vConnections.size(); ++i)
        {
            const SPortConnection& connection = vConnections[i];
            if (i == 0 || connection.m_Peer.first != vConnections[i - 1].m_Peer.first)
                nKept = 0;
            if (m_CutShort.count(connection.m_Peer) != 0)
                cutShort.insert(connection.m_Peer);
            else if (++nKept > kConnectionsPerAddress)
            {
                StopReading(connection, nPort);
                cutShort.insert(connection.m_Peer);
            }
        }
        // Only open connections are remembered.
        m_CutShort.swap(cutShort);
        m_GuardWake.wait_for(lock, std::chrono::milliseconds(20), [&] { return m_bGuardStop; });
    }
}

void QBXDataServerXPlatform::StopGuard()
{
    {
        std::lock_guard<std::mutex> lock(m_GuardMutex);
        m_bGuardStop = true;
    }
    m_GuardWake.notify_all();
    if (m_Guard.joinable())
        m_Guard.join();
}

bool QBXDataServerXPlatform::WasCutShort(const char* pAddress, int nPort)
{
    in_addr address{};
    if (pAddress == nullptr || inet_pton(AF_INET, pAddress, &address) != 1)
        return false;
    std::lock_guard<std::mutex> lock(m_GuardMutex);
    return m_CutShort.count({address.s_addr, htons(static_cast<uint16_t>(nPort))}) != 0;
}

int32_t QBXDataServerXPlatform::StartServerOperation()
{
    if (m_pContext != nullptr)
        return kStarted;
    const cppstring sRoot = GUtils::OSGetWebRootForPackage(kWebApplicationPackage);
    if (sRoot.empty())
        return kWebApplicationMissing;
    std::call_once(s_LibraryOnce, [] { mg_init_library(0); });
    // The last stop frees the port first.
    WaitForStop();

    const std::string sPort = m_bUseDynamicPort ? "0" : std::to_string(m_nManualPort);
    // Unless the user shares the server with the network it is reachable from this computer only.
    m_sListeningPorts = m_bServeToNetwork ? sPort : "127.0.0.1:" + sPort;
    const auto vOptions = HTTPServerOptions(Narrow(sRoot), m_sListeningPorts, m_bKeepAlive);
    mg_callbacks callbacks{};
    callbacks.begin_request = &QBXDataServerXPlatform::DataServerEventHandler;
    callbacks.init_connection = &QBXDataServerXPlatform::ConnectionWillOpen;
    callbacks.connection_close = &QBXDataServerXPlatform::ConnectionWillClose;
    callbacks.http_error = &QBXDataServerXPlatform::HTTPErrorHandler;
    // Quiet: the server's own messages would go to the standard error output.
    callbacks.log_message = [](const mg_connection*, const char*) { return 1; };
    m_bServingKeepAlive = m_bKeepAlive;
    m_pContext = mg_start(&callbacks, this, OptionArray(vOptions).data());
    if (m_pContext == nullptr)
        return kHTTPServerDidNotStart;
    mg_server_port ports[4] = {};
    const int nPorts = mg_get_server_ports(m_pContext, 4, ports);
    m_bRunning = true;
    m_nActualPort = nPorts > 0 ? ports[0].port : 0;
    m_bGuardStop = false;
    m_CutShort.clear();
    m_Guard = std::thread(&QBXDataServerXPlatform::GuardConnections, this, m_nActualPort);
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
        GUtils::Trace(L"*** Bonjour failed to start, err=" + GTextUtils::LongToCPPString(nError), __FILE__,
                      __func__, __LINE__);
        return kAdvertisementFailed;
    }
    return kStarted;
}

int32_t QBXDataServerXPlatform::StopServerOperation()
{
    if (m_pContext != nullptr)
    {
        // Returns at once: the HTTP server ends on a thread of its own, and the next start waits for it.
        WaitForStop();
        StopGuard();
        mg_context* pContext = std::exchange(m_pContext, nullptr);
        m_Stopper = std::thread(&StopHTTPServer, pContext, m_nActualPort);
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
    const int32_t nError =
        m_pRegistrar->Register(sName, Narrow(m_sServiceType), nPort, BuildTxtRecord(), &m_nMainRegistration);
    if (nError != 0)
    {
        GUtils::Trace(L"Oh frack. Got some error.", __FILE__, __func__, __LINE__);
        if (GUtils::IsLogOpen())
            GUtils::WriteToLog(L"*** Error registry via Bonjour " + GTextUtils::LongToCPPString(nError),
                               __FILE__, __func__, __LINE__);
        return nError;
    }
    m_bMainRegistered = true;
    if (m_bAlsoAdvertiseAsWebServer && !m_bWebRegistered)
    {
        const int32_t nWebError =
            m_pRegistrar->Register(sName, "_http._tcp.", nPort, std::vector<uint8_t>{0}, &m_nWebRegistration);
        if (nWebError != 0)
            GUtils::Trace(L"*** Error registry via Bonjour (for http service) " +
                              GTextUtils::LongToCPPString(nWebError),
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

std::vector<cppstring> QBXDataServerXPlatform::ParseAppCacheFile(const cppstring& sPath,
                                                                 bool bAddLeadingSlash)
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
    // HEAD reads what GET reads.
    const cppstring sWideMethod = FromClient(sMethod.c_str());
    if (sWideMethod != L"GET" && sWideMethod != L"HEAD")
        return false;
    const cppstring sWideURI = FromClient(sURI.c_str());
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
    auto* pServer = static_cast<QBXDataServerXPlatform*>(pInfo->user_data);
    // The tree reads no body, and none is waited for: a connection whose request carries one closes after
    // the reply, with what is left of the body unread.
    const bool bKeepAlive =
        pServer != nullptr && pServer->m_bServingKeepAlive && !HasBody(pConnection, *pInfo);
    if (!bKeepAlive)
        mg_disable_connection_keep_alive(pConnection);
    // The next request on a kept connection is timed from here.
    const StRequestEnd requestEnd;
    const bool bHead = IsHead(*pInfo);
    if (!RequestNamesThisServer(*pInfo))
    {
        WriteRefusal(pConnection, *pInfo, bKeepAlive);
        return 1;
    }
    const char* pURI = pInfo->local_uri != nullptr ? pInfo->local_uri : "";
    const char* pMethod = pInfo->request_method != nullptr ? pInfo->request_method : "";
    RSTRequest request;
    request.m_sMethod = FromClient(pMethod);
    request.m_sURI = FromClient(pURI);
    for (int i = 0; i < pInfo->num_headers; ++i)
        request.SetHeader(FromClient(pInfo->http_headers[i].name), FromClient(pInfo->http_headers[i].value));

    RSTResponse* pResponse = nullptr;
    try
    {
        if (pServer != nullptr)
            pResponse = pServer->HandleRequest(request);
    }
    catch (const std::exception&)
    {
        GUtils::Trace(L"*** Caught and ignored an exception from the request handling.", __FILE__, __func__,
                      __LINE__);
    }
    catch (...)
    {
        GUtils::Trace(L"*** Caught and ignored an exception from the request handling.", __FILE__, __func__,
                      __LINE__);
    }
    RSTResponsePtr pHeld(pResponse);
    if (pHeld != nullptr && pHeld->m_nStatusCode != 404)
    {
        WriteResponse(pConnection, *pHeld, bHead, bKeepAlive);
        return 1;
    }
    pHeld.reset();

    // Static files. Without the manifest check the files are still only read: no other method reaches them.
    const double fVerification =
        QBXResourceStrings::GetRealFromStringsFile(L"IDSX_LIVECAST_FILE_VERIFICATION", 1.0);
    const std::string sMethod(pMethod);
    if (fVerification != 1.0 ? sMethod == "GET" || sMethod == "HEAD" : VerifyRequest(sMethod, pURI))
        return RefuseRangeOutsideTheFile(pConnection, *pInfo, bKeepAlive) ? 1 : 0;
    RSTResponsePtr pNotFound(RSTResponse::NewResourceNotFoundResponse(request));
    WriteResponse(pConnection, *pNotFound, bHead, bKeepAlive);
    return 1;
}

int QBXDataServerXPlatform::HTTPErrorHandler(mg_connection* pConnection, int nStatus, const char*)
{
    // The HTTP server's own page would start with the version the request named and may quote the
    // request; its message is not used either.
    GAutoPool pool;
    const mg_request_info* pInfo = mg_get_request_info(pConnection);
    // The HTTP server calls a request cut off by the time-out malformed: only a head that took that long
    // is cut off. One cut off because its connection was beyond its address's share finds the server busy.
    const SWorkerConnection& worker = t_Connection;
    if (nStatus == 400 && worker.m_pServer != nullptr && pInfo != nullptr)
    {
        if (worker.m_pServer->WasCutShort(pInfo->remote_addr, pInfo->remote_port))
            nStatus = 503;
        else if (Clock::now() - worker.m_RequestStart >= std::chrono::milliseconds(kRequestTimeoutMs))
            nStatus = 408;
    }
    // The HTTP server's text for 408 is an older one.
    const char* pReason =
        nStatus == 408 ? "Request Timeout" : mg_get_response_code_text(pConnection, nStatus);
    RSTResponsePtr pError(
        RSTResponse::NewErrorResponse(nStatus, Wide(pReason), L"The server cannot answer this request."));
    // Whatever the request held, nothing more of it is read.
    mg_disable_connection_keep_alive(pConnection);
    WriteResponse(pConnection, *pError, pInfo != nullptr && IsHead(*pInfo), false);
    // 0: answered here.
    return 0;
}

int QBXDataServerXPlatform::ConnectionWillOpen(const mg_connection* pConnection, void**)
{
    SWorkerConnection& worker = t_Connection;
    worker.m_RequestStart = Clock::now();
    // The request is not read yet: the connection tells nothing of it, not even its address.
    worker.m_pServer = static_cast<QBXDataServerXPlatform*>(mg_get_user_context_data(pConnection));
    if (worker.m_pServer != nullptr &&
        worker.m_pServer->m_nConnectionsInWorkers.fetch_add(1) + 1 == kConnectionsPerAddress)
    {
        std::lock_guard<std::mutex> lock(worker.m_pServer->m_GuardMutex);
        worker.m_pServer->m_GuardWake.notify_all();
    }
    return 0;
}

void QBXDataServerXPlatform::ConnectionWillClose(const mg_connection* pClosing)
{
    SWorkerConnection& worker = t_Connection;
    if (worker.m_pServer != nullptr)
        --worker.m_pServer->m_nConnectionsInWorkers;
    worker.m_pServer = nullptr;
    // The HTTP server calls this for every connection; only a request that it parsed and let go without
    // a word gets an answer here: the asterisk form, and an absolute form it would not take as its own.
    auto* pConnection = const_cast<mg_connection*>(pClosing);
    const mg_request_info* pInfo = mg_get_request_info(pConnection);
    if (pInfo == nullptr || pInfo->local_uri != nullptr || pInfo->request_method == nullptr ||
        pInfo->request_uri == nullptr)
        return;
    const bool bAsterisk = std::strcmp(pInfo->request_uri, "*") == 0;
    if (!bAsterisk && !IsAbsoluteTarget(pInfo->request_uri))
        return; // the HTTP server has refused it already
    GAutoPool pool;
    const auto* pServer = static_cast<const QBXDataServerXPlatform*>(pInfo->user_data);
    const bool bKeepAlive = pServer != nullptr && pServer->m_bServingKeepAlive;
    // An absolute form the HTTP server did not take names another port: refused like any other host.
    if (!bAsterisk || !RequestNamesThisServer(*pInfo))
    {
        WriteRefusal(pConnection, *pInfo, bKeepAlive);
        return;
    }
    RSTResponsePtr pResponse;
    if (std::strcmp(pInfo->request_method, "OPTIONS") == 0)
    {
        // The server as a whole: what its tree and its files answer to.
        pResponse.reset(new RSTResponse(200, L"OK"));
        pResponse->SetHeader(L"Allow", L"GET, HEAD, POST, OPTIONS");
        pResponse->SetBodyBytes(nullptr, 0, false);
    }
    else
        pResponse.reset(RSTResponse::NewErrorResponse(400, L"Bad Request",
                                                      L"Only OPTIONS asks about the server as a whole."));
    WriteResponse(pConnection, *pResponse, IsHead(*pInfo), bKeepAlive);
}
