// Resident memory over rounds of hostile clients, the data server beside a bare CivetWeb server with the
// same options, in the same run. Each round, for four seconds, one machine (127.0.0.2) holds 2,000
// connections that send nothing, and twenty machines (127.0.0.10 to .29) hold 300 that trickle their
// heads and 520 that trickle their bodies, each reopened at its next second once closed; a client on
// 127.0.0.1 polls meanwhile. Then every client leaves and the server holds no connection before the
// size is read. The counters are the resident size after each round, in MB, less the size before the
// first round (the first round also pays for the workers' first use), the polls answered of the 40 or so
// sent, and the hostile connections made over the five rounds.
// Run: build/bench/DataServerHostileBench
#include "DataServer/Property/QBXDictionary.h"
#include "DataServer/Property/QBXValue.h"
#include "DataServer/QBXDataServerXPlatform.h"
#include "DataServer/RSTHandlers.h"
#include "DataServer/RSTNode.h"

#include "BenchFolder.h"

#include <benchmark/benchmark.h>
#include <civetweb.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace
{
using Clock = std::chrono::steady_clock;

double ResidentMB()
{
    long nPages = 0;
    long nResident = 0;
    if (FILE* pFile = std::fopen("/proc/self/statm", "r"))
    {
        if (std::fscanf(pFile, "%ld %ld", &nPages, &nResident) != 2)
            nResident = 0;
        std::fclose(pFile);
    }
    return static_cast<double>(nResident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// Sockets of this process whose own port is the server's: its ends of its connections.
int ServerSockets(uint16_t nPort)
{
    int nCount = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd"))
    {
        const int nDescriptor = std::atoi(entry.path().filename().c_str());
        sockaddr_in own{};
        socklen_t nLength = sizeof own;
        int nListening = 1;
        socklen_t nSize = sizeof nListening;
        if (getsockname(nDescriptor, reinterpret_cast<sockaddr*>(&own), &nLength) == 0 &&
            own.sin_family == AF_INET && ntohs(own.sin_port) == nPort &&
            getsockopt(nDescriptor, SOL_SOCKET, SO_ACCEPTCONN, &nListening, &nSize) == 0 && nListening == 0)
            ++nCount;
    }
    return nCount;
}

enum class EKind
{
    kNothing,
    kHeaderLines,
    kBodyBytes,
};

struct SClient
{
    std::string m_sFrom;
    EKind m_eKind = EKind::kNothing;
    int m_nSocket = -1;
    bool m_bConnected = false;
    int m_nSent = 0;
    Clock::time_point m_Next;
};

// One round of the hostile clients, with a poll from 127.0.0.1 every half second; the polls answered,
// and the hostile connections made added to the count.
int RunRound(uint16_t nPort, std::chrono::milliseconds length, int64_t& nConnections)
{
    std::vector<SClient> vClients(2820);
    for (std::size_t i = 0; i < vClients.size(); ++i)
    {
        const int n = static_cast<int>(i) - 2000;
        vClients[i].m_sFrom = n < 0 ? std::string("127.0.0.2") : "127.0.0." + std::to_string(10 + n % 20);
        vClients[i].m_eKind = n < 0 ? EKind::kNothing : n < 300 ? EKind::kHeaderLines : EKind::kBodyBytes;
    }
    sockaddr_in server{};
    server.sin_family = AF_INET;
    server.sin_port = htons(nPort);
    server.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const auto start = Clock::now();
    for (std::size_t i = 0; i < vClients.size(); ++i)
        vClients[i].m_Next = start + std::chrono::microseconds(1000000 * i / vClients.size());
    auto drop = [](SClient& client)
    {
        if (client.m_nSocket >= 0)
            close(client.m_nSocket);
        client.m_nSocket = -1;
        client.m_bConnected = false;
        client.m_Next = std::max(client.m_Next, Clock::now() + std::chrono::milliseconds(10));
    };
    auto sendSome = [&](SClient& client)
    {
        client.m_Next = Clock::now() + std::chrono::seconds(1);
        std::string sBytes;
        if (client.m_eKind == EKind::kHeaderLines)
            sBytes = client.m_nSent == 0 ? std::string("GET /status HTTP/1.1\r\nHost: 127.0.0.1\r\n")
                                         : "X-Slow-" + std::to_string(client.m_nSent) + ": waiting\r\n";
        else if (client.m_eKind == EKind::kBodyBytes)
            sBytes =
                client.m_nSent == 0
                    ? std::string(
                          "POST /status HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 100000000\r\n\r\n")
                    : std::string("x");
        ++client.m_nSent;
        if (!sBytes.empty() && send(client.m_nSocket, sBytes.data(), sBytes.size(), MSG_NOSIGNAL) !=
                                   static_cast<ssize_t>(sBytes.size()))
            drop(client);
    };
    std::atomic<bool> bStop{false};
    std::atomic<int> nAnswered{0};
    std::thread poller(
        [&]
        {
            const std::string sRequest =
                "GET /status HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n";
            while (!bStop)
            {
                const int nSocket = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
                const timeval timeout{2, 0};
                setsockopt(nSocket, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
                if (connect(nSocket, reinterpret_cast<const sockaddr*>(&server), sizeof server) == 0 &&
                    send(nSocket, sRequest.data(), sRequest.size(), MSG_NOSIGNAL) > 0)
                {
                    char buffer[16] = {};
                    if (recv(nSocket, buffer, 12, MSG_WAITALL) == 12 &&
                        std::string(buffer, 12) == "HTTP/1.1 200")
                        ++nAnswered;
                }
                close(nSocket);
                std::this_thread::sleep_for(std::chrono::milliseconds(500));
            }
        });
    std::vector<pollfd> vPoll(vClients.size());
    while (Clock::now() - start < length)
    {
        const auto now = Clock::now();
        for (std::size_t i = 0; i < vClients.size(); ++i)
        {
            SClient& client = vClients[i];
            if (client.m_nSocket < 0 && now >= client.m_Next)
            {
                client.m_nSocket = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
                sockaddr_in own{};
                own.sin_family = AF_INET;
                inet_pton(AF_INET, client.m_sFrom.c_str(), &own.sin_addr);
                client.m_Next = now + std::chrono::seconds(1);
                client.m_nSent = 0;
                if (client.m_nSocket < 0 ||
                    bind(client.m_nSocket, reinterpret_cast<const sockaddr*>(&own), sizeof own) != 0 ||
                    (connect(client.m_nSocket, reinterpret_cast<const sockaddr*>(&server), sizeof server) !=
                         0 &&
                     errno != EINPROGRESS))
                    drop(client);
            }
            else if (client.m_bConnected && now >= client.m_Next)
                sendSome(client);
            vPoll[i] = {client.m_nSocket, static_cast<short>(client.m_bConnected ? POLLIN : POLLOUT), 0};
        }
        if (poll(vPoll.data(), vPoll.size(), 20) <= 0)
            continue;
        for (std::size_t i = 0; i < vClients.size(); ++i)
        {
            SClient& client = vClients[i];
            if (client.m_nSocket < 0 || vPoll[i].revents == 0)
                continue;
            if (!client.m_bConnected)
            {
                int nError = 0;
                socklen_t nLength = sizeof nError;
                getsockopt(client.m_nSocket, SOL_SOCKET, SO_ERROR, &nError, &nLength);
                if (nError != 0)
                    drop(client);
                else
                {
                    client.m_bConnected = true;
                    ++nConnections;
                    sendSome(client);
                }
                continue;
            }
            char buffer[4096];
            const ssize_t n = recv(client.m_nSocket, buffer, sizeof buffer, 0);
            if (n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK))
                drop(client);
        }
    }
    bStop = true;
    poller.join();
    for (SClient& client : vClients)
        if (client.m_nSocket >= 0)
            close(client.m_nSocket);
    return nAnswered;
}

// The bare server: the same options, and every request answered with a few stored bytes.
struct BareServer
{
    mg_context* m_pContext = nullptr;
    uint16_t m_nPort = 0;

    static int OnRequest(mg_connection* pConnection)
    {
        static const std::string kReply = "HTTP/1.1 200 OK\r\nContent-Length:2\r\nConnection:close\r\n\r\n{}";
        mg_write(pConnection, kReply.data(), kReply.size());
        return 1;
    }
    explicit BareServer(const std::string& sRoot)
    {
        const auto vOptions = QBXDataServerXPlatform::HTTPServerOptions(sRoot, "127.0.0.1:0", false);
        mg_callbacks callbacks{};
        callbacks.begin_request = &OnRequest;
        callbacks.log_message = [](const mg_connection*, const char*) { return 1; };
        m_pContext = mg_start(&callbacks, this, QBXDataServerXPlatform::OptionArray(vOptions).data());
        mg_server_port ports[2] = {};
        mg_get_server_ports(m_pContext, 2, ports);
        m_nPort = static_cast<uint16_t>(ports[0].port);
    }
    ~BareServer() { mg_stop(m_pContext); }
};

std::string WebRoot()
{
    const std::string sData = BenchFolder("DataServerHostileBench");
    const std::string sRoot = sData + "Quorbel/rz101.wpkg";
    std::filesystem::create_directories(sRoot);
    std::ofstream(sRoot + "/tpcw.appcache") << "CACHE MANIFEST\nCACHE:\nindex.html\n";
    std::ofstream(sRoot + "/index.html") << "<html></html>";
    setenv("XDG_DATA_DIRS", sData.c_str(), 1);
    return sRoot;
}

// Argument: 0 the data server, 1 the bare server.
void HostileRounds(benchmark::State& state)
{
    rlimit limit{};
    getrlimit(RLIMIT_NOFILE, &limit);
    limit.rlim_cur = std::min<rlim_t>(limit.rlim_max, 16384);
    setrlimit(RLIMIT_NOFILE, &limit);
    const std::string sRoot = WebRoot();
    const bool bBare = state.range(0) == 1;
    for (auto _ : state)
    {
        std::unique_ptr<QBXDataServerXPlatform> pServer;
        std::unique_ptr<BareServer> pBare;
        uint16_t nPort = 0;
        if (bBare)
        {
            pBare = std::make_unique<BareServer>(sRoot);
            nPort = pBare->m_nPort;
        }
        else
        {
            pServer = std::make_unique<QBXDataServerXPlatform>();
            pServer->m_bUseDynamicPort = true;
            auto pStatus = std::make_shared<RSTPropertyHandler>();
            pStatus->GetDictionary()->SetPropForKey(L"sessionID", new QBXValue(L"session"));
            auto pNode = std::make_shared<RSTNode>();
            pNode->SetHandler(pStatus);
            pServer->GetRootNode()->SetChildForName(pNode, L"status");
            pServer->StartServerOperation();
            nPort = static_cast<uint16_t>(pServer->m_nActualPort);
        }
        const double fBefore = ResidentMB();
        int nAnswered = 0;
        int64_t nConnections = 0;
        for (int nRound = 1; nRound <= 5; ++nRound)
        {
            nAnswered += RunRound(nPort, std::chrono::seconds(4), nConnections);
            // The server lets go of every connection: the time-out of those it holds.
            const auto deadline = Clock::now() + std::chrono::seconds(20);
            while (ServerSockets(nPort) > 0 && Clock::now() < deadline)
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            state.counters["round" + std::to_string(nRound)] = ResidentMB() - fBefore;
        }
        state.counters["start_MB"] = fBefore;
        state.counters["polls_answered"] = nAnswered;
        state.counters["hostile_connections"] = static_cast<double>(nConnections);
    }
    state.SetLabel(bBare ? "bare server" : "data server");
}
BENCHMARK(HostileRounds)->Arg(0)->Arg(1)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);
} // namespace
