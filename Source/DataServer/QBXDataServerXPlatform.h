#pragma once

#include "DataServer/QBXDataServer.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

struct mg_context;
struct mg_connection;
class QBXServiceRegistrar;

// The data server on the embedded HTTP server (CivetWeb), advertised by DNS Service Discovery. Requests
// walk the REST tree; what the tree does not answer goes to the web application's static files, when the
// application-cache manifest lists them.
class QBXDataServerXPlatform : public QBXDataServer
{
public:
    QBXDataServerXPlatform();
    ~QBXDataServerXPlatform() override;

    int32_t StartServerOperation() override;
    int32_t StopServerOperation() override;
    bool IsDNSServiceRegistered() override;
    int32_t StartBonjourAdvert() override;
    int32_t StopBonjourAdvert() override;

    // The registrar the advertisement goes through; the platform's unless a test gives its own.
    void SetRegistrar(std::unique_ptr<QBXServiceRegistrar> pRegistrar);
    // The "listening_ports" option of the last start.
    const std::string& GetListeningPorts() const { return m_sListeningPorts; }
    // A kept connection holds one of the workers: off unless a benchmark measures it.
    bool m_bKeepAlive = false;
    // Before advertising, the server settles; a test may shorten the wait.
    int64_t m_nAdvertiseDelayMs = 500;

    // Whether a static file may be served: a GET of a URI that the manifest lists.
    static bool VerifyRequest(const std::string& sMethod, const std::string& sURI);
    // The resource paths of an application-cache manifest's CACHE section.
    static std::vector<cppstring> ParseAppCacheFile(const cppstring& sPath, bool bAddLeadingSlash);
    // The callback of the HTTP server for every request; whether it answered it.
    static int DataServerEventHandler(mg_connection* pConnection);
    // The callback of the HTTP server for an error of its own (a request it cannot read, a file it cannot
    // serve): the reply in the form of every other, with nothing of the request in it.
    static int HTTPErrorHandler(mg_connection* pConnection, int nStatus, const char* pMessage);
    // The callback of the HTTP server as a connection closes: a request the server let go unanswered
    // ("*", or an absolute form for another port) gets its status line here.
    static void ConnectionWillClose(const mg_connection* pConnection);
    // The callback of the HTTP server as a worker takes a connection: its request is timed from here.
    static int ConnectionWillOpen(const mg_connection* pConnection, void** ppData);

    // Workers, and how long a client may take over its request's head before the connection is closed
    // (a body is never waited for). The HTTP server gives each connection a worker of its own until its
    // request is read, so the workers outnumber the connections that a few hundred slow or hostile
    // clients hold open, and the other clients are still served. A worker costs some 16 KB while idle and
    // some 40 KB while it holds a connection.
    static constexpr const char* kWorkerThreads = "512";
    static constexpr int kRequestTimeoutMs = 5000;
    // How many connections of one address the server keeps at once, in its workers and waiting for one: a
    // browser opens six at most, and sixteen machines must misbehave together to take every worker. Of
    // more, the newest are read no further than what they have sent: a request that came whole is still
    // answered, any other connection is closed.
    static constexpr int kConnectionsPerAddress = 32;
    // Connections the system keeps for the listener to take: more than one machine's thousands of
    // sockets, so that they never fill it and other addresses still get in.
    static constexpr const char* kListenBacklog = "4096";
    // The options of the HTTP server, in order, for a start with that root, listening ports and
    // keep-alive choice.
    static std::vector<std::pair<std::string, std::string>>
    HTTPServerOptions(const std::string& sDocumentRoot, const std::string& sListeningPorts, bool bKeepAlive);
    // The options as the HTTP server takes them, names and values in turn and then two nulls; valid while
    // the options live.
    static std::vector<const char*>
    OptionArray(const std::vector<std::pair<std::string, std::string>>& vOptions);

private:
    // Ends a stop that still runs; a start waits for it, so that the port is free again.
    void WaitForStop();
    // Keeps every address within its share of connections while the workers hold many; runs on
    // m_Guard from start to stop.
    void GuardConnections(int nPort);
    void StopGuard();
    // Whether the guard cut the connection from that address and port short.
    bool WasCutShort(const char* pAddress, int nPort);

    mg_context* m_pContext = nullptr;
    // Stopping waits for the HTTP server's threads: it runs here, off the thread that asked.
    std::thread m_Stopper;
    // What the workers read of this server while it serves.
    std::atomic<bool> m_bServingKeepAlive{false};
    std::thread m_Guard;
    std::mutex m_GuardMutex;
    std::condition_variable m_GuardWake;
    bool m_bGuardStop = false;
    std::atomic<int> m_nConnectionsInWorkers{0};
    // The peers (IPv4 address and port, in network order) of the open connections the guard cut short.
    std::set<std::pair<uint32_t, uint16_t>> m_CutShort;
    std::unique_ptr<QBXServiceRegistrar> m_pRegistrar;
    uint64_t m_nMainRegistration = 0;
    uint64_t m_nWebRegistration = 0;
    bool m_bMainRegistered = false;
    bool m_bWebRegistered = false;
    std::string m_sListeningPorts;
};
