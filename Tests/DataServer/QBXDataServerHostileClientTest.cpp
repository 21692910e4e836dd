// The data server against slow, hostile and unusual clients, over HTTP on 127.0.0.1.
#include "DataServer/DataServerHTTPFixture.h"
#include "DataServer/Property/QBXDictionary.h"
#include "DataServer/Property/QBXJSONParser.h"
#include "DataServer/Property/QBXValue.h"
#include "DataServer/QBXCacheManager.h"
#include "DataServer/RSTNode.h"
#include "DataServer/StrictJSON.h"
#include "Support/GRawHTTPClient.h"
#include "Support/WaitUntil.h"

#include "Acquisition/ZIDIBrain.h"
#include "App/GApplicationBrain.h"
#include "Base/GTextUtils.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <glib.h>
#include <gtest/gtest.h>
#include <json/json.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace
{
using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// A socket bound to a loopback address, which stands for a machine of its own.
int SocketFrom(const char* pFrom, int nFlags = 0)
{
    const int nSocket = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | nFlags, 0);
    sockaddr_in own{};
    own.sin_family = AF_INET;
    if (nSocket >= 0 && (inet_pton(AF_INET, pFrom, &own.sin_addr) != 1 ||
                         bind(nSocket, reinterpret_cast<const sockaddr*>(&own), sizeof own) != 0))
    {
        close(nSocket);
        return -1;
    }
    return nSocket;
}

sockaddr_in Server(uint16_t nPort)
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(nPort);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

// The server's ends of its connections in this process: the sockets whose own port is the server's.
int ServerSocketsOnPort(uint16_t nPort)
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

// A connection to 127.0.0.1, from 127.0.0.1 or another loopback address, that sends what it is told and
// notices when the server closes it.
class RawConnection
{
public:
    explicit RawConnection(uint16_t nPort) : m_nSocket(GRawHTTPClient::Connect("127.0.0.1", nPort)) {}
    RawConnection(uint16_t nPort, const char* pFrom) : m_nSocket(SocketFrom(pFrom))
    {
        const sockaddr_in address = Server(nPort);
        if (m_nSocket >= 0 &&
            connect(m_nSocket, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
        {
            close(m_nSocket);
            m_nSocket = -1;
        }
    }
    ~RawConnection()
    {
        if (m_nSocket >= 0)
            close(m_nSocket);
    }
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    bool Send(const std::string& sBytes)
    {
        return m_nSocket >= 0 && send(m_nSocket, sBytes.data(), sBytes.size(), MSG_NOSIGNAL) ==
                                     static_cast<ssize_t>(sBytes.size());
    }
    enum ERead
    {
        kData,
        kClosed,
        kNothing,
    };
    // Reads what comes within the time into m_sReceived.
    ERead ReadSome(int nMilliseconds)
    {
        pollfd descriptor{m_nSocket, POLLIN, 0};
        if (m_nSocket < 0)
            return kClosed;
        if (poll(&descriptor, 1, nMilliseconds > 0 ? nMilliseconds : 0) <= 0)
            return kNothing;
        char buffer[4096];
        const ssize_t n = recv(m_nSocket, buffer, sizeof buffer, 0);
        if (n <= 0)
            return kClosed;
        m_sReceived.append(buffer, static_cast<size_t>(n));
        return kData;
    }
    // Whether the server closed the connection within the time (what it sent before is kept).
    bool ClosedWithin(int nMilliseconds)
    {
        const auto deadline = Clock::now() + std::chrono::milliseconds(nMilliseconds);
        while (Clock::now() < deadline)
        {
            const auto nLeft =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
            if (ReadSome(static_cast<int>(nLeft)) == kClosed)
                return true;
        }
        return false;
    }
    std::string m_sReceived;

private:
    int m_nSocket = -1;
};

// A client that keeps its connection for the next request unless the reply says "Connection: close", as
// Python's http.client does: a server that closes without saying so fails its next request.
class KeepingClient
{
public:
    explicit KeepingClient(uint16_t nPort) : m_nPort(nPort) {}

    // The status of the reply, 0 when the connection failed or was closed unannounced.
    int Request(const std::string& sMethod, const std::string& sPath,
                const std::string& sExtra = std::string())
    {
        if (m_pConnection == nullptr)
            m_pConnection = std::make_unique<RawConnection>(m_nPort);
        const std::string sRequest = sMethod + " " + sPath +
                                     " HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(m_nPort) + "\r\n" +
                                     sExtra + "\r\n";
        if (!m_pConnection->Send(sRequest))
            return Fail();
        m_pConnection->m_sReceived.clear();
        std::size_t nEnd = std::string::npos;
        while ((nEnd = m_pConnection->m_sReceived.find("\r\n\r\n")) == std::string::npos)
            if (m_pConnection->ReadSome(10000) != RawConnection::kData)
                return Fail();
        const std::string sHead = m_pConnection->m_sReceived.substr(0, nEnd + 2);
        const std::string sLower = Lower(sHead);
        std::size_t nLength = 0;
        if (const std::size_t nAt = sLower.find("\r\ncontent-length:"); nAt != std::string::npos)
            nLength = std::stoul(sHead.substr(nAt + 17));
        if (sMethod == "HEAD")
            nLength = 0;
        while (m_pConnection->m_sReceived.size() < nEnd + 4 + nLength)
            if (m_pConnection->ReadSome(10000) != RawConnection::kData)
                return Fail();
        m_bSaidClose = sLower.find("\r\nconnection:close\r\n") != std::string::npos ||
                       sLower.find("\r\nconnection: close\r\n") != std::string::npos;
        const int nStatus = std::stoi(sHead.substr(9, 3));
        if (m_bSaidClose)
            m_pConnection.reset();
        return nStatus;
    }
    bool m_bSaidClose = false;

private:
    static std::string Lower(std::string s)
    {
        for (char& c : s)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return s;
    }
    int Fail()
    {
        m_pConnection.reset();
        return 0;
    }
    uint16_t m_nPort;
    std::unique_ptr<RawConnection> m_pConnection;
};

bool IsStrictUTF8JSON(const std::string& sBody, Json::Value* pRoot = nullptr)
{
    return g_utf8_validate(sBody.data(), static_cast<gssize>(sBody.size()), nullptr) &&
           ParsesStrictly(sBody, pRoot);
}

std::shared_ptr<RSTRequestHandler> HandlerAt(const std::shared_ptr<RSTNode>& pRoot, const cppstring& sName)
{
    const std::shared_ptr<RSTNode> pNode = pRoot->GetChildForName(sName);
    return pNode != nullptr ? pNode->GetHandler() : nullptr;
}

// Twelve connections that send part of a request and stop hold no worker that another client needs; each
// is closed within a few seconds, also one that trickles its bytes.
TEST_F(DataServerHTTPTest, HeldConnectionsNeverKeepOtherClientsWaiting)
{
    ASSERT_EQ(Start(), QBXDataServer::kStarted);
    std::vector<std::unique_ptr<RawConnection>> vHeld;
    for (int i = 0; i < 12; ++i)
    {
        vHeld.push_back(std::make_unique<RawConnection>(Port()));
        ASSERT_TRUE(vHeld.back()->Send("GET /status HTTP/1.1\r\nHost: x\r\n"));
    }
    const auto start = Clock::now();
    for (int i = 0; i < 3; ++i)
    {
        const SCurlReply reply = CurlRequest(Port(), "/status");
        EXPECT_EQ(reply.m_nStatus, 200);
    }
    EXPECT_LT(SecondsSince(start), 2.0) << "three requests while twelve connections are held";

    // The trickler sends one byte at a time and never finishes.
    RawConnection trickler(Port());
    std::atomic<bool> bStop{false};
    std::thread feeder(
        [&]
        {
            const std::string sSlow = "GET /status HTTP/1.1\r\nX-Slow: " + std::string(200, 'a');
            for (std::size_t i = 0; i < sSlow.size() && !bStop && trickler.Send(sSlow.substr(i, 1)); ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
        });
    // The request time-out and one wait of the HTTP server's own, with room for a loaded machine.
    const int nLimitMs = 5000 + 2000 + 5000;
    for (auto& pHeld : vHeld)
        EXPECT_TRUE(pHeld->ClosedWithin(nLimitMs - static_cast<int>(SecondsSince(start) * 1000)));
    EXPECT_TRUE(trickler.ClosedWithin(nLimitMs));
    bStop = true;
    feeder.join();
    EXPECT_EQ(CurlRequest(Port(), "/status").m_nStatus, 200);
}

// What hostile clients send after connecting: a request's head one line a second, never ending it; a whole
// head announcing a large body and then one byte of it a second; or nothing at all.
enum class ETrickle
{
    kHeaderLines,
    kBodyBytes,
    kNothing,
};

// Clients that connect from the given addresses in turn and send as the kind says, without end; as a
// script that holds connections would, each opens a new one at its next second once the server closed
// its last. All on one thread of their own.
class HostileClients
{
public:
    HostileClients(uint16_t nPort, int nCount, ETrickle eKind, std::vector<std::string> vFrom)
        : m_nPort(nPort), m_eKind(eKind), m_vFrom(std::move(vFrom)),
          m_vClients(static_cast<std::size_t>(nCount))
    {
        m_Thread = std::thread(&HostileClients::Run, this);
    }
    ~HostileClients()
    {
        m_bStop = true;
        m_Thread.join();
        for (SClient& client : m_vClients)
            if (client.m_nSocket >= 0)
                close(client.m_nSocket);
    }
    HostileClients(const HostileClients&) = delete;
    HostileClients& operator=(const HostileClients&) = delete;

    // Connections made so far.
    int64_t Connections() const { return m_nConnections; }

private:
    struct SClient
    {
        int m_nSocket = -1;
        bool m_bConnected = false;
        Clock::time_point m_Next;
        int m_nSent = 0;
    };

    void Run()
    {
        const auto start = Clock::now();
        // Spread over the second, so that the clients come at an even pace.
        for (std::size_t i = 0; i < m_vClients.size(); ++i)
            m_vClients[i].m_Next = start + std::chrono::microseconds(1000000 * i / m_vClients.size());
        std::vector<pollfd> vPoll(m_vClients.size());
        while (!m_bStop)
        {
            const auto now = Clock::now();
            for (std::size_t i = 0; i < m_vClients.size(); ++i)
            {
                SClient& client = m_vClients[i];
                if (client.m_nSocket < 0 && now >= client.m_Next)
                    Connect(client, m_vFrom[i % m_vFrom.size()]);
                else if (client.m_bConnected && now >= client.m_Next)
                    Send(client);
                vPoll[i] = {client.m_nSocket, static_cast<short>(client.m_bConnected ? POLLIN : POLLOUT), 0};
            }
            if (poll(vPoll.data(), vPoll.size(), 20) <= 0)
                continue;
            for (std::size_t i = 0; i < m_vClients.size(); ++i)
            {
                SClient& client = m_vClients[i];
                if (client.m_nSocket < 0 || vPoll[i].revents == 0)
                    continue;
                if (!client.m_bConnected)
                {
                    int nError = 0;
                    socklen_t nLength = sizeof nError;
                    getsockopt(client.m_nSocket, SOL_SOCKET, SO_ERROR, &nError, &nLength);
                    if (nError != 0)
                    {
                        Drop(client);
                        continue;
                    }
                    client.m_bConnected = true;
                    ++m_nConnections;
                    client.m_nSent = 0;
                    Send(client);
                    continue;
                }
                // The server answered or closed: read it away; at its end, start anew.
                char buffer[4096];
                const ssize_t n = recv(client.m_nSocket, buffer, sizeof buffer, 0);
                if (n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK))
                    Drop(client);
            }
        }
    }

    void Connect(SClient& client, const std::string& sFrom)
    {
        client.m_nSocket = SocketFrom(sFrom.c_str(), SOCK_NONBLOCK);
        const sockaddr_in address = Server(m_nPort);
        client.m_bConnected = false;
        client.m_Next = Clock::now() + std::chrono::seconds(1);
        if (client.m_nSocket < 0 ||
            (connect(client.m_nSocket, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 &&
             errno != EINPROGRESS))
            Drop(client);
    }

    void Send(SClient& client)
    {
        client.m_Next = Clock::now() + std::chrono::seconds(1);
        std::string sBytes;
        if (m_eKind == ETrickle::kHeaderLines)
            sBytes = client.m_nSent == 0 ? std::string("GET /status HTTP/1.1\r\nHost: 127.0.0.1\r\n")
                                         : "X-Slow-" + std::to_string(client.m_nSent) + ": waiting\r\n";
        else if (m_eKind == ETrickle::kBodyBytes)
            sBytes =
                client.m_nSent == 0
                    ? std::string(
                          "POST /status HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 100000000\r\n\r\n")
                    : std::string("x");
        else
            return;
        if (send(client.m_nSocket, sBytes.data(), sBytes.size(), MSG_NOSIGNAL) !=
            static_cast<ssize_t>(sBytes.size()))
            Drop(client);
        ++client.m_nSent;
    }

    void Drop(SClient& client)
    {
        if (client.m_nSocket >= 0)
            close(client.m_nSocket);
        const auto next = client.m_Next;
        client = SClient{};
        // Not before the client's next second, and never at once, so that nothing spins.
        client.m_Next = std::max(next, Clock::now() + std::chrono::milliseconds(10));
    }

    const uint16_t m_nPort;
    const ETrickle m_eKind;
    const std::vector<std::string> m_vFrom;
    std::vector<SClient> m_vClients;
    std::atomic<bool> m_bStop{false};
    std::atomic<int64_t> m_nConnections{0};
    std::thread m_Thread;
};

// Twenty loopback addresses that stand for as many machines.
std::vector<std::string> ManyMachines()
{
    std::vector<std::string> vFrom;
    for (int i = 10; i < 30; ++i)
        vFrom.push_back("127.0.0." + std::to_string(i));
    return vFrom;
}

// Raises the soft limit of open files while it lives, up to the hard one, and the hard one too where the
// process may: the clients' ends and the server's of a few thousand connections share this process.
class StOpenFileLimit
{
public:
    explicit StOpenFileLimit(rlim_t nFiles)
    {
        getrlimit(RLIMIT_NOFILE, &m_Old);
        rlimit limit = m_Old;
        if (limit.rlim_cur < nFiles)
        {
            limit.rlim_cur = nFiles;
            limit.rlim_max = std::max(nFiles, limit.rlim_max);
            if (setrlimit(RLIMIT_NOFILE, &limit) != 0)
            {
                limit = m_Old;
                limit.rlim_cur = std::min(nFiles, limit.rlim_max);
                setrlimit(RLIMIT_NOFILE, &limit);
            }
        }
        getrlimit(RLIMIT_NOFILE, &limit);
        m_nLimit = limit.rlim_cur;
    }
    ~StOpenFileLimit() { setrlimit(RLIMIT_NOFILE, &m_Old); }
    StOpenFileLimit(const StOpenFileLimit&) = delete;
    StOpenFileLimit& operator=(const StOpenFileLimit&) = delete;
    rlim_t m_nLimit = 0;

private:
    rlimit m_Old{};
};

struct SHostileCase
{
    const char* pName;
    ETrickle eKind;
    int nCount;
    bool bOneMachine; // else twenty
    bool bShared;
};

void PrintTo(const SHostileCase& c, std::ostream* pStream)
{
    *pStream << c.pName;
}

class HostileClientsTest : public DataServerHTTPTest, public testing::WithParamInterface<SHostileCase>
{
};

// Hostile connections from other machines (other loopback addresses) that trickle their requests or send
// nothing, and never finish, hold no worker that a client polling every half second from 127.0.0.1
// needs: twenty machines with hundreds between them, and one machine with thousands; on loopback and
// shared with the network alike. Once they go the server answers as before.
TEST_P(HostileClientsTest, NeverStarveAPollingClientOfAnotherMachine)
{
    const SHostileCase& c = GetParam();
    const StOpenFileLimit files(8192);
    ASSERT_GE(files.m_nLimit, static_cast<rlim_t>(2 * c.nCount + 256))
        << "too few open files allowed for the connections";
    m_pServer->m_bServeToNetwork = c.bShared;
    ASSERT_EQ(Start(), QBXDataServer::kStarted);
    std::vector<double> vSeconds;
    {
        const HostileClients hostile(Port(), c.nCount, c.eKind,
                                     c.bOneMachine ? std::vector<std::string>{"127.0.0.2"} : ManyMachines());
        // Every client connected once; a server they starve may never take them all.
        WaitUntil([&] { return hostile.Connections() >= c.nCount; }, std::chrono::seconds(10));
        const int64_t nConnectionsBefore = hostile.Connections();
        // A request that is not answered within the wait counts as one answered too late; three of twenty
        // late, and the bound of nine in ten is lost already.
        constexpr int kPolls = 20;
        constexpr int kWaitMs = 4000;
        const auto firstPoll = Clock::now();
        for (int i = 0; i < kPolls &&
                        std::count_if(vSeconds.begin(), vSeconds.end(), [](double f) { return f > 2.0; }) < 3;
             ++i)
        {
            const auto start = Clock::now();
            const GRawHTTPClient::SReply reply =
                GRawHTTPClient::Exchange(Port(), GRawHTTPClient::Request("GET", "/status"), kWaitMs);
            vSeconds.push_back(reply.m_nStatus == 200 ? SecondsSince(start) : kWaitMs / 1000.0);
            // The client polls every half second.
            const auto next = firstPoll + std::chrono::milliseconds(500 * (i + 1));
            while (Clock::now() < next)
                std::this_thread::sleep_for(next - Clock::now());
        }
        vSeconds.resize(kPolls, kWaitMs / 1000.0);
        EXPECT_GE(nConnectionsBefore, c.nCount) << "every hostile client connected";
    }
    std::sort(vSeconds.begin(), vSeconds.end());
    std::ostringstream seconds;
    for (const double f : vSeconds)
        seconds << f << " ";
    EXPECT_LT(vSeconds[vSeconds.size() / 2], 1.0) << "median; every answer in seconds: " << seconds.str();
    EXPECT_LE(vSeconds[vSeconds.size() * 9 / 10 - 1], 2.0) << "nine in ten; " << seconds.str();

    // Gone, they leave the server as it was.
    ASSERT_TRUE(WaitUntil(
        [&]
        {
            return GRawHTTPClient::Exchange(Port(), GRawHTTPClient::Request("GET", "/status"), 1000)
                       .m_nStatus == 200;
        },
        std::chrono::seconds(10)));
    const auto start = Clock::now();
    EXPECT_EQ(CurlRequest(Port(), "/status").m_nStatus, 200);
    EXPECT_LT(SecondsSince(start), 1.0);
}

INSTANTIATE_TEST_SUITE_P(
    Clients, HostileClientsTest,
    testing::Values(SHostileCase{"HeaderLinesFromTwentyMachines", ETrickle::kHeaderLines, 300, false, false},
                    SHostileCase{"BodyBytesFromTwentyMachines", ETrickle::kBodyBytes, 520, false, true},
                    SHostileCase{"HeaderLinesFromOneMachine", ETrickle::kHeaderLines, 2000, true, true},
                    SHostileCase{"NothingFromOneMachine", ETrickle::kNothing, 2000, true, false}),
    [](const testing::TestParamInfo<SHostileCase>& info)
    { return std::string(info.param.pName) + (info.param.bShared ? "_Shared" : "_Loopback"); });

// A machine that holds its share of connections already gets no worker that waits for another: one more
// connection from it is closed at once, long before the request time-out, while other machines are served.
TEST_F(DataServerHTTPTest, AConnectionBeyondItsMachinesShareIsClosedAtOnce)
{
    const StOpenFileLimit files(1024);
    ASSERT_EQ(Start(), QBXDataServer::kStarted);
    std::vector<std::unique_ptr<RawConnection>> vHeld;
    for (int i = 0; i < QBXDataServerXPlatform::kConnectionsPerAddress; ++i)
        vHeld.push_back(std::make_unique<RawConnection>(Port(), "127.0.0.3"));
    // The server took every one.
    ASSERT_TRUE(WaitUntil(
        [&] { return ServerSocketsOnPort(Port()) >= QBXDataServerXPlatform::kConnectionsPerAddress; }));
    RawConnection beyond(Port(), "127.0.0.3");
    ASSERT_TRUE(beyond.Send("GET /sta"));
    const auto start = Clock::now();
    EXPECT_TRUE(beyond.ClosedWithin(2000)) << "closed within two seconds; the time-out is five";
    EXPECT_LT(SecondsSince(start), 2.0);
    EXPECT_EQ(beyond.m_sReceived.find("HTTP/1.1 400"), std::string::npos) << beyond.m_sReceived;
    EXPECT_EQ(GRawHTTPClient::Exchange(Port(), GRawHTTPClient::Request("GET", "/status"), 2000, "127.0.0.1")
                  .m_nStatus,
              200)
        << "another machine is served";
    for (const auto& pHeld : vHeld)
        EXPECT_FALSE(pHeld->ClosedWithin(0)) << "the share is kept";
}

// Turning sharing off with connections still waiting in the HTTP server's queue for a worker closes them
// too: the server holds no connection of its port any more, and is started again as before.
TEST_F(DataServerHTTPTest, StoppingClosesTheConnectionsWaitingForAWorker)
{
    constexpr int kHeld = 600;
    const StOpenFileLimit files(4096);
    ASSERT_GE(files.m_nLimit, rlim_t{2 * kHeld + 256});
    ASSERT_EQ(Start(), QBXDataServer::kStarted);
    const uint16_t nPort = Port();
    {
        const HostileClients silent(nPort, kHeld, ETrickle::kNothing, ManyMachines());
        // More than there are workers: the rest wait in the queue.
        ASSERT_TRUE(WaitUntil([&] { return ServerSocketsOnPort(nPort) >= kHeld; }, std::chrono::seconds(10)))
            << ServerSocketsOnPort(nPort);
        EXPECT_EQ(m_pServer->StopServerOperation(), 0);
        EXPECT_TRUE(WaitUntil([&] { return ServerSocketsOnPort(nPort) == 0; }, std::chrono::seconds(10)))
            << ServerSocketsOnPort(nPort) << " connections of the port left open";
    }
    m_pServer->m_bUseDynamicPort = false;
    m_pServer->m_nManualPort = nPort;
    ASSERT_EQ(Start(), QBXDataServer::kStarted);
    EXPECT_EQ(CurlRequest(nPort, "/status").m_nStatus, 200);
}

// A request whose head has not come whole within the request time-out is answered 408 and closed; a
// connection that sent nothing is closed without a word.
TEST_F(DataServerHTTPTest, ARequestCutOffByTheTimeOutGets408)
{
    ASSERT_EQ(Start(), QBXDataServer::kStarted);
    struct Case
    {
        const char* pSent;
        int nStatus; // 0: no reply
    };
    const Case cases[] = {
        {"GET /sta", 408},
        {"GET /status HTTP/1.1\r\n", 408},
        {"GET /status HTTP/1.1\r\nHost: 127.0.0.1\r\n", 408},
        {"", 0},
    };
    std::vector<std::unique_ptr<RawConnection>> vConnections;
    for (const Case& c : cases)
    {
        vConnections.push_back(std::make_unique<RawConnection>(Port()));
        if (*c.pSent != 0)
        {
            ASSERT_TRUE(vConnections.back()->Send(c.pSent));
        }
    }
    // The time-out, one wait of the HTTP server's own, and room for a loaded machine.
    const auto deadline =
        Clock::now() + std::chrono::milliseconds(QBXDataServerXPlatform::kRequestTimeoutMs + 7000);
    for (std::size_t i = 0; i < std::size(cases); ++i)
    {
        SCOPED_TRACE(cases[i].pSent);
        RawConnection& connection = *vConnections[i];
        const auto nLeft =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        ASSERT_TRUE(connection.ClosedWithin(static_cast<int>(std::max<int64_t>(nLeft, 0))));
        if (cases[i].nStatus == 0)
        {
            EXPECT_EQ(connection.m_sReceived, "");
            continue;
        }
        EXPECT_EQ(connection.m_sReceived.substr(0, 30), "HTTP/1.1 408 Request Timeout\r\n")
            << connection.m_sReceived;
        EXPECT_NE(connection.m_sReceived.find("\r\nConnection:close\r\n"), std::string::npos);
    }
}

// A request that the HTTP server cannot read gets its error in the form of every other reply: a status
// line of the server's own and nothing of what the client sent, neither its header lines nor its version.
TEST_F(DataServerHTTPTest, AnUnreadableRequestGetsACleanErrorThatRepeatsNothingOfIt)
{
    ASSERT_EQ(Start(), QBXDataServer::kStarted);
    const std::string sHeaders = "Host: 127.0.0.1\r\nSet-Cookie: evil=1\r\n";
    struct Case
    {
        std::string sRequest;
        int nStatus;
        const char* pSent; // a text of the request that must not come back
    };
    const Case cases[] = {
        {"GET /a b HTTP/1.1\r\n" + sHeaders + "\r\n", 400, "HTTP/b"},
        {"GET /a b HTTP/1.1\nHost: 127.0.0.1\nSet-Cookie: evil=1\n\n", 400, "HTTP/b"},
        {"GET /a HTTP/1.1 trailing\r\n" + sHeaders + "\r\n", 400, "trailing"},
        {"GET /a NOTHTTP/1.1\r\n" + sHeaders + "\r\n", 400, "NOTHTTP"},
        {"GET /a HTTP/x.y\r\n" + sHeaders + "\r\n", 505, "x.y"},
        {"GET /a HTTP/2.0\r\n" + sHeaders + "\r\n", 505, "HTTP/2.0"},
        {"GET /status HTTP/1.1\r\n" + sHeaders + "Content-Length: many\r\n\r\n", 411, "many"},
    };
    const std::regex kStatusLine("HTTP/1\\.1 ([0-9]{3}) [A-Za-z][A-Za-z ]*");
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.sRequest.substr(0, c.sRequest.find_first_of("\r\n")));
        const GRawHTTPClient::SReply reply = GRawHTTPClient::Exchange(Port(), c.sRequest);
        std::smatch match;
        const bool bStatusLine = std::regex_match(reply.m_sStatusLine, match, kStatusLine);
        EXPECT_TRUE(bStatusLine) << reply.m_sRaw;
        if (bStatusLine)
        {
            EXPECT_EQ(std::stoi(match[1]), c.nStatus);
        }
        EXPECT_EQ(reply.m_sRaw.find("evil"), std::string::npos) << reply.m_sRaw;
        EXPECT_EQ(reply.m_sRaw.find(c.pSent), std::string::npos) << reply.m_sRaw;
        EXPECT_EQ(reply.CountHeader("Set-Cookie"), 0);
        EXPECT_EQ(reply.Header("Content-Length"), std::to_string(reply.m_sBody.size())) << "a whole reply";
        EXPECT_EQ(reply.Header("Connection"), "close");
    }
    EXPECT_EQ(CurlRequest(Port(), "/status").m_nStatus, 200) << "the server goes on";
}

// A byte range of a file is served as a whole reply, or refused with the file's length when it does not
// lie within the file; a range the server does not read gets the whole file.
TEST_F(DataServerHTTPTest, AByteRangeGetsAWholeReplyOrIsRefusedWithTheFilesLength)
{
    ASSERT_EQ(Start(), QBXDataServer::kStarted);
    const std::string sFile = "<html>index page</html>";
    struct Case
    {
        const char* pRange;
        int nStatus;
        std::string sBody;    // for 200 and 206
        const char* pContent; // Content-Range
    };
    const Case cases[] = {
        {"bytes=0-", 206, sFile, "bytes 0-22/23"},
        {"bytes=3-", 206, sFile.substr(3), "bytes 3-22/23"},
        {"bytes=2-4", 206, sFile.substr(2, 3), "bytes 2-4/23"},
        {"bytes=22-22", 206, sFile.substr(22), "bytes 22-22/23"},
        {"bytes=0-23", 416, "", "bytes */23"},
        {"bytes=23-", 416, "", "bytes */23"},
        {"bytes=999999-", 416, "", "bytes */23"},
        {"bytes=5-2", 416, "", "bytes */23"},
        {"bytes=abc", 200, sFile, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pRange);
        for (const char* pPath : {"/index.html", "/"})
        {
            const GRawHTTPClient::SReply reply = GRawHTTPClient::Exchange(
                Port(), GRawHTTPClient::Request("GET", pPath, std::string("Range: ") + c.pRange + "\r\n"));
            EXPECT_EQ(reply.m_nStatus, c.nStatus) << pPath << ": " << reply.m_sRaw;
            // The HTTP server's own replies put a blank after the colon.
            auto value = [&](const char* pName)
            {
                const std::string sValue = reply.Header(pName);
                return sValue.substr(std::min(sValue.find_first_not_of(' '), sValue.size()));
            };
            EXPECT_EQ(value("Content-Length"), std::to_string(reply.m_sBody.size()))
                << pPath << ": a whole reply";
            EXPECT_EQ(value("Content-Range"), c.pContent) << pPath;
            if (c.nStatus != 416)
            {
                EXPECT_EQ(reply.m_sBody, c.sBody) << pPath;
            }
        }
    }
}

// Host must name this server (an address of its own, localhost or its host name, with its port when one
// is given), for every method and before any handler runs; header names are compared without case, and
// a start or stop takes only an Origin of this very Host.
TEST_F(DataServerHTTPTest, ARequestThatNamesAnotherHostIsRefusedFirst)
{
    ASSERT_EQ(Start(), QBXDataServer::kStarted);
    const std::string sPort = std::to_string(Port());
    const std::string sName = GTextUtils::ConvertUTF16WideStringToUTF8String(QBXDataServer::OSGetHostName());
    struct Case
    {
        std::string sRequestLine;
        std::string sHeaders;
        int nStatus;
    };
    const Case cases[] = {
        {"POST /control/stop",
         "Host: evil.example:" + sPort + "\r\nOrigin: http://evil.example:" + sPort + "\r\n", 403},
        {"POST /control/start",
         "Host: evil.example:" + sPort + "\r\nOrigin: http://evil.example:" + sPort + "\r\n", 403},
        {"GET /status", "Host: evil.example:" + sPort + "\r\n", 403},
        {"GET /columns/1-ABCDEF", "host: EVIL.example:" + sPort + "\r\n", 403},
        {"GET /index.html", "Host: evil.example\r\n", 403},
        {"HEAD /info", "HOST: 203.0.113.7:" + sPort + "\r\n", 403},
        {"GET /status", "Host: 127.0.0.1:1\r\n", 403},
        {"GET /status", "Host: localhost.evil.example:" + sPort + "\r\n", 403},
        {"GET /status", "Host: 127.0.0.1:" + sPort + "\r\nhost: evil.example:" + sPort + "\r\n", 403},
        {"GET /status", "Host: \r\n", 403},
        {"GET http://evil.example:" + sPort + "/status", "Host: 127.0.0.1:" + sPort + "\r\n", 403},
        {"POST /control/start", "Host: 127.0.0.1:" + sPort + "\r\norigin: http://evil.example\r\n", 403},
        {"POST /control/stop", "Host: 127.0.0.1:" + sPort + "\r\nORIGIN: http://evil.example\r\n", 403},
        {"POST /control/start", "Host: localhost:" + sPort + "\r\nOrigin: http://127.0.0.1:" + sPort + "\r\n",
         403},
        {"GET /status", "Host: 127.0.0.1:" + sPort + "\r\n", 200},
        {"GET /status", "Host: 127.0.0.1\r\n", 200},
        {"GET /status", "Host: 127.0.0.2:" + sPort + "\r\n", 200},
        {"GET /status", "Host: LocalHost:" + sPort + "\r\n", 200},
        {"GET /status", "Host: localhost.:" + sPort + "\r\n", 200},
        {"GET /status", "Host: [::1]:" + sPort + "\r\n", 200},
        {"GET /status", "Host: " + sName + ":" + sPort + "\r\n", 200},
        {"GET /status", "Host: " + sName + ".local:" + sPort + "\r\n", 200},
        {"GET /index.html", "host: localhost:" + sPort + "\r\n", 200},
        {"POST /control/stop", "Host: localhost:" + sPort + "\r\norigin: http://LOCALHOST:" + sPort + "\r\n",
         200},
    };
    const std::shared_ptr<RSTRequestHandler> pColumn = HandlerAt(m_pColumns, L"1-ABCDEF");
    ASSERT_NE(pColumn, nullptr);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.sRequestLine + " | " + c.sHeaders);
        const std::string sRequest =
            c.sRequestLine + " HTTP/1.1\r\n" + c.sHeaders + "Content-Length: 0\r\nConnection: close\r\n\r\n";
        // A start or stop that gets through asks the main thread.
        auto reply =
            std::async(std::launch::async, [&] { return GRawHTTPClient::Exchange(Port(), sRequest); });
        ASSERT_TRUE(
            PumpUntil([&] { return reply.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }));
        const GRawHTTPClient::SReply got = reply.get();
        EXPECT_EQ(got.m_nStatus, c.nStatus) << got.m_sRaw.substr(0, 200);
        if (c.nStatus == 403)
        {
            EXPECT_EQ(got.m_sBody.find("session"), std::string::npos) << "nothing of the data";
        }
    }
    EXPECT_EQ(QBXCacheManager::SharedManager()->StateOfHandler(pColumn->GetHandlerID()), 0u)
        << "a refused request never reached the column's handler";
    QBXAsyncQueue::SharedQueue().PerformActions();
    GMessenger::DeliverAllPendingMessages();
    EXPECT_FALSE(DevUZABrain(true)->m_bCollecting);
}

// A lock that the main thread holds for a while delays the cached reply; the worker asks again until
// the client's own wait ends, so the reply comes as soon as the lock is free.
TEST_F(DataServerHTTPTest, AReplyBuiltAfterABusyLockStillReachesTheClient)
{
    ASSERT_EQ(Start(), QBXDataServer::kStarted);
    const std::shared_ptr<RSTRequestHandler> pInfo = HandlerAt(m_pServer->GetRootNode(), L"info");
    ASSERT_NE(pInfo, nullptr);
    QBXCacheManager* pCache = QBXCacheManager::SharedManager();
    const uint64_t nBusyBefore = pCache->BusyLockCount();
    ASSERT_TRUE(pInfo->TryLock(50));
    auto reply = std::async(std::launch::async, [&] { return CurlRequest(Port(), "/info"); });
    // Two misses without a second request: the worker tried again by itself.
    const bool bTriedAgain =
        WaitUntil([&] { return pCache->BusyLockCount() >= nBusyBefore + 2; }, std::chrono::seconds(8));
    pInfo->UnlockUnchanged();
    ASSERT_TRUE(bTriedAgain);
    const auto released = Clock::now();
    const SCurlReply got = reply.get();
    EXPECT_EQ(got.m_nStatus, 200);
    EXPECT_TRUE(IsStrictUTF8JSON(got.m_sBody)) << got.m_sBody;
    EXPECT_LT(SecondsSince(released), 3.0)
        << "the reply came once the lock was free, not at the end of the wait";
}

// HEAD gets GET's status and headers, with GET's length, and no body.
TEST_F(DataServerHTTPTest, HeadGetsTheHeadersOfGetAndNoBody)
{
    ASSERT_EQ(Start(), QBXDataServer::kStarted);
    for (const char* pPath : {"/status", "/info", "/columns/1-ABCDEF", "/index.html", "/nothing"})
    {
        SCOPED_TRACE(pPath);
        const GRawHTTPClient::SReply get =
            GRawHTTPClient::Exchange(Port(), GRawHTTPClient::Request("GET", pPath));
        const GRawHTTPClient::SReply head =
            GRawHTTPClient::Exchange(Port(), GRawHTTPClient::Request("HEAD", pPath));
        ASSERT_TRUE(get.m_bReceived && head.m_bReceived);
        EXPECT_EQ(head.m_nStatus, get.m_nStatus);
        EXPECT_FALSE(get.m_sBody.empty());
        EXPECT_EQ(head.m_sBody, "");
        std::string sLength = head.Header("Content-Length");
        sLength.erase(0, sLength.find_first_not_of(' '));
        // The status's stamp may change its number of digits between the two.
        EXPECT_NEAR(std::stod(sLength), static_cast<double>(get.m_sBody.size()), 1.0);
        EXPECT_EQ(head.Header("Content-Type"), get.Header("Content-Type"));
    }
}

// The text under "a" of a dictionary read from JSON.
cppstring ReadAsJSON(const cppstring& sJSON)
{
    const std::unique_ptr<QBXProperty> pRead(QBXProperty::ParseJSONText(sJSON));
    const auto* pDictionary = dynamic_cast<const QBXDictionary*>(pRead.get());
    const QBXProperty* pText = pDictionary != nullptr ? pDictionary->GetPropForKey(L"a") : nullptr;
    return pText != nullptr ? pText->GetString() : cppstring(L"<not read>");
}

// Changes a published dictionary as the document model does, and waits until the cache let go of the
// old replies.
template <typename Change> void Publish(RSTRequestHandler& handler, Change change)
{
    ASSERT_TRUE(handler.TryLock(50));
    change(*handler.GetDictionary());
    handler.Unlock();
    handler.UncacheContent();
    QBXCacheManager* pCache = QBXCacheManager::SharedManager();
    ASSERT_TRUE(WaitUntil(
        [&]
        { return (pCache->StateOfHandler(handler.GetHandlerID()) & QBXCacheManager::kDropContent) == 0; }));
}

// Names no UTF-8 can carry (lone surrogates, a surrogate decoded from ED A0 80, values past U+10FFFF)
// reach clients as U+FFFD, in keys and texts, in direct and cached replies alike; so do lone surrogates
// that the JSON reader meets as escapes.
TEST_F(DataServerHTTPTest, HostileNamesGiveValidUTF8AndValidJSON)
{
    const std::string kFFFD = "\xEF\xBF\xBD";
    struct Case
    {
        const char* pWhat;
        cppstring sName;
        std::string sSeen;
    };
    const Case cases[] = {
        {"a lone high surrogate", cppstring(L"a") + wchar_t(0xD800) + L"b", "a" + kFFFD + "b"},
        {"a lone low surrogate", cppstring(L"a") + wchar_t(0xDFFF), "a" + kFFFD},
        {"a pair in the wrong order", cppstring() + wchar_t(0xDC00) + wchar_t(0xD800), kFFFD + kFFFD},
        {"the bytes ED A0 80 as the file reader decodes them",
         GTextUtils::ConvertUTF8StringToUTF16WideString("x\xED\xA0\x80y"), "x" + kFFFD + "y"},
        {"one past U+10FFFF", cppstring(L"c") + wchar_t(0x110000), "c" + kFFFD},
        {"the largest wide value", cppstring() + wchar_t(0x7FFFFFFF) + L"d", kFFFD + "d"},
        {"a negative wide value", cppstring() + static_cast<wchar_t>(-1), kFFFD},
        {"the escape \\uD800 read as JSON", ReadAsJSON(L"{\"a\": \"e\\uD800\"}"), "e" + kFFFD},
        {"the escape \\uDC00 read as JSON", ReadAsJSON(L"{\"a\": \"\\uDC00\\uD83D\\uDE00\"}"),
         kFFFD + "\xF0\x9F\x98\x80"},
    };
    const std::shared_ptr<RSTRequestHandler> pInfo = HandlerAt(m_pServer->GetRootNode(), L"info");
    ASSERT_NE(pInfo, nullptr);
    ASSERT_EQ(Start(), QBXDataServer::kStarted);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pWhat);
        for (RSTRequestHandler* pHandler : {static_cast<RSTRequestHandler*>(m_pStatus.get()), pInfo.get()})
            Publish(*pHandler,
                    [&](QBXDictionary& dictionary)
                    {
                        dictionary.SetPropForKey(L"name", new QBXValue(c.sName));
                        dictionary.SetPropForKey(L"key " + c.sName, new QBXValue(true));
                    });
        for (const char* pPath : {"/status", "/info"})
        {
            const SCurlReply reply = CurlRequest(Port(), pPath);
            Json::Value root;
            ASSERT_TRUE(IsStrictUTF8JSON(reply.m_sBody, &root)) << pPath << ": " << reply.m_sBody;
            EXPECT_EQ(root["name"].asString(), c.sSeen) << pPath;
            EXPECT_TRUE(root.isMember("key " + c.sSeen)) << pPath;
        }
        for (RSTRequestHandler* pHandler : {static_cast<RSTRequestHandler*>(m_pStatus.get()), pInfo.get()})
            Publish(*pHandler,
                    [&](QBXDictionary& dictionary) { dictionary.SetPropForKey(L"key " + c.sName, nullptr); });
    }
    // A path of bytes that are no UTF-8 comes back in the not-found page as U+FFFD.
    const GRawHTTPClient::SReply notFound =
        GRawHTTPClient::Exchange(Port(), GRawHTTPClient::Request("GET", "/%ED%A0%80%FF"));
    EXPECT_EQ(notFound.m_nStatus, 404);
    EXPECT_TRUE(
        g_utf8_validate(notFound.m_sBody.data(), static_cast<gssize>(notFound.m_sBody.size()), nullptr));
    EXPECT_NE(notFound.m_sBody.find("/" + kFFFD), std::string::npos) << notFound.m_sBody;
}

// Every reply says that the connection closes, so a client that keeps connections opens a new one for
// its next request instead of failing it.
TEST_F(DataServerHTTPTest, EveryReplySaysTheConnectionCloses)
{
    ASSERT_EQ(Start(), QBXDataServer::kStarted);
    struct Case
    {
        const char* pMethod;
        const char* pPath;
        std::string sExtra;
        int nStatus;
    };
    const Case cases[] = {
        {"GET", "/status", "", 200},
        {"GET", "/info", "Accept-Encoding: gzip\r\n", 200},
        {"HEAD", "/columns/1-ABCDEF", "", 200},
        {"GET", "/index.html", "", 200},
        {"GET", "/nothing", "", 404},
        {"GET", "/control/start", "", 405},
        {"POST", "/control/start", "Origin: http://evil.example\r\nContent-Length: 0\r\n", 403},
    };
    KeepingClient client(Port());
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.pMethod) + " " + c.pPath);
        for (int nTurn = 0; nTurn < 2; ++nTurn)
        {
            EXPECT_EQ(client.Request(c.pMethod, c.pPath, c.sExtra), c.nStatus) << "turn " << nTurn;
            EXPECT_TRUE(client.m_bSaidClose);
        }
    }
}

// "OPTIONS *" and requests in absolute form get a status line: the absolute form is served as its path
// when it names this server, and refused when it names another host or port.
TEST_F(DataServerHTTPTest, TheAsteriskAndTheAbsoluteFormsAreAnswered)
{
    ASSERT_EQ(Start(), QBXDataServer::kStarted);
    const std::string sHere = "127.0.0.1:" + std::to_string(Port());
    struct Case
    {
        std::string sRequest;
        int nStatus;
        const char* pSeen; // in the raw reply
    };
    const Case cases[] = {
        {"OPTIONS * HTTP/1.1\r\nHost: " + sHere + "\r\n\r\n", 200, "Allow:GET, HEAD, POST, OPTIONS"},
        {"OPTIONS * HTTP/1.1\r\nHost: evil.example\r\n\r\n", 403, "Forbidden"},
        {"GET * HTTP/1.1\r\nHost: " + sHere + "\r\n\r\n", 400, "Bad Request"},
        {"GET http://" + sHere + "/status HTTP/1.1\r\nHost: " + sHere + "\r\n\r\n", 200,
         "\"sessionID\": \"session\""},
        {"GET HTTP://LOCALHOST:" + std::to_string(Port()) + "/info HTTP/1.1\r\n\r\n", 200, "\"title\""},
        {"GET http://evil.example:" + std::to_string(Port()) + "/status HTTP/1.1\r\nHost: " + sHere +
             "\r\n\r\n",
         403, "Forbidden"},
        {"GET http://127.0.0.1:1/status HTTP/1.1\r\nHost: " + sHere + "\r\n\r\n", 403, "Forbidden"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.sRequest.substr(0, c.sRequest.find('\r')));
        const GRawHTTPClient::SReply reply = GRawHTTPClient::Exchange(Port(), c.sRequest);
        ASSERT_TRUE(reply.m_bReceived);
        EXPECT_EQ(reply.m_nStatus, c.nStatus) << reply.m_sRaw;
        EXPECT_NE(reply.m_sRaw.find(c.pSeen), std::string::npos) << reply.m_sRaw;
    }
}

// Stopping returns at once, even while a client waits for a reply; the waiting client is answered, and
// a new start on the same port waits until the old server has ended. Quitting (the server's end) returns
// at once too.
TEST_F(DataServerHTTPTest, AStopReturnsAtOnceAndTheNextStartWaitsForIt)
{
    ASSERT_EQ(Start(), QBXDataServer::kStarted);
    const uint16_t nPort = Port();
    // A reply that cannot be built while the lock is held: a client waits for it.
    const std::shared_ptr<RSTRequestHandler> pColumn = HandlerAt(m_pColumns, L"1-ABCDEF");
    auto clientWaiting = [&]
    {
        QBXCacheManager* pCache = QBXCacheManager::SharedManager();
        EXPECT_TRUE(pColumn->TryLock(50));
        // Whatever reply an earlier round built goes.
        pColumn->UncacheContent();
        EXPECT_TRUE(WaitUntil(
            [&]
            {
                return (pCache->StateOfHandler(pColumn->GetHandlerID()) &
                        (QBXCacheManager::kJSONValid | QBXCacheManager::kDropContent)) == 0;
            }));
        auto waiting =
            std::async(std::launch::async, [&]
                       { return CurlRequest(nPort, "/columns/1-ABCDEF", "GET", {"X-Maximum-Wait: 25"}); });
        EXPECT_TRUE(WaitUntil(
            [&] {
                return (pCache->StateOfHandler(pColumn->GetHandlerID()) & QBXCacheManager::kJSONWanted) != 0;
            }));
        return waiting;
    };
    auto letGo = [&](std::future<SCurlReply>& waiting)
    {
        EXPECT_EQ(waiting.wait_for(std::chrono::seconds(10)), std::future_status::ready)
            << "the waiting client is let go";
        EXPECT_NE(waiting.get().m_nStatus, 200);
        pColumn->UnlockUnchanged();
    };

    std::future<SCurlReply> waiting = clientWaiting();
    auto start = Clock::now();
    EXPECT_EQ(m_pServer->StopServerOperation(), 0);
    EXPECT_LT(SecondsSince(start), 1.0);
    EXPECT_FALSE(m_pServer->m_bRunning);
    letGo(waiting);

    m_pServer->m_bUseDynamicPort = false;
    m_pServer->m_nManualPort = nPort;
    ASSERT_EQ(Start(), QBXDataServer::kStarted) << "the port is free once the old server has ended";
    EXPECT_EQ(Port(), nPort);
    EXPECT_EQ(CurlRequest(nPort, "/status").m_nStatus, 200);

    waiting = clientWaiting();
    start = Clock::now();
    m_pServer.reset();
    EXPECT_LT(SecondsSince(start), 1.0);
    letGo(waiting);
}
} // namespace
