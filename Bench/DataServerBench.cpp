// The data server against a bare CivetWeb server with the same options that writes the same bytes, in
// the same run (replies/s on 127.0.0.1):
// - GET /status (built once between changes, stamped per request) and GET /info (from the cache) of a
//   document published by the application's own model, from 1 and 50 clients, keep-alive off as shipped;
//   the document rests meanwhile, and each client checks that its replies never changed but for the
//   stamp. At the end the ratio of each pair is printed, by run and as the median of the runs.
// - Cached replies of a dictionary of about 1 KB and of a column of 10^5 reals, plain and gzip, with
//   keep-alive off and on, from 1 and 8 clients.
// Then the JSON of 10^6 reals against snprintf("%.15g") of the same reals into one buffer.
// Run: build/bench/DataServerBench --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true
#include "App/GApplicationBrain.h"
#include "Base/GTextUtils.h"
#include "Base/GUtils.h"
#include "Data/GColumn.h"
#include "Data/GDataSet.h"
#include "Data/GDataWorld.h"
#include "DataServer/GDSInterface.h"
#include "DataServer/Property/QBXDictionary.h"
#include "DataServer/Property/QBXRealArray.h"
#include "DataServer/Property/QBXValue.h"
#include "DataServer/QBXCacheManager.h"
#include "DataServer/QBXDataServerXPlatform.h"
#include "DataServer/RSTHandlers.h"
#include "DataServer/RSTNode.h"

#include "Platform/RunLoop/GRunLoop.h"

#include "BenchFolder.h"

#include <benchmark/benchmark.h>
#include <civetweb.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <regex>
#include <string>
#include <vector>

namespace
{
// A client of one thread: one connection, kept while the server keeps it.
class Client
{
public:
    // Only notes the port; the first Get() connects.
    explicit Client(uint16_t nPort) : m_nPort(nPort) {}
    ~Client() { Close(); }

    // One request; the whole reply's length, 0 on failure.
    size_t Get(const std::string& sRequest)
    {
        // The second attempt is for a kept connection that the server has closed since the last
        // reply: the send fails or no reply comes, the socket is dropped, and the request goes out
        // once more on a new one. A refused connection gives up at once.
        for (int nAttempt = 0; nAttempt < 2; ++nAttempt)
        {
            if (m_nSocket < 0 && !Connect())
                return 0;
            // Without MSG_NOSIGNAL, a send to a connection the other side has closed would raise
            // SIGPIPE and end the process. A partial send counts as a failure.
            if (send(m_nSocket, sRequest.data(), sRequest.size(), MSG_NOSIGNAL) ==
                static_cast<ssize_t>(sRequest.size()))
            {
                const size_t nLength = ReadReply();
                if (nLength > 0)
                    return nLength;
            }
            Close();
        }
        return 0;
    }
    // Successful connects: one for each request where connections close after the reply, fewer
    // where they are kept.
    int m_nConnects = 0;
    // The whole last reply.
    std::string m_sLastReply;

private:
    // Opens a fresh connection and forgets the bytes of the old one.
    bool Connect()
    {
        m_nSocket = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(m_nPort);
        inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
        if (connect(m_nSocket, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
        {
            Close();
            return false;
        }
        const int nOne = 1;
        // Turns off Nagle's algorithm, so that a small request leaves at once and its wait isn't
        // measured as server time.
        setsockopt(m_nSocket, IPPROTO_TCP, TCP_NODELAY, &nOne, sizeof nOne);
        ++m_nConnects;
        // What is left of a broken reply must not be taken for the start of the next one.
        m_sBuffer.clear();
        return true;
    }
    // Can be called repeatedly: the -1 marks that there is no connection, so the destructor
    // doesn't close a descriptor twice and Get() knows to connect.
    void Close()
    {
        if (m_nSocket >= 0)
            close(m_nSocket);
        m_nSocket = -1;
    }
    // Adds up to 64 KB to the buffer. False means that the server closed the connection or that
    // the read failed; callers treat both alike.
    bool Fill()
    {
        char buffer[1 << 16];
        const ssize_t n = recv(m_nSocket, buffer, sizeof buffer, 0);
        if (n <= 0)
            return false;
        m_sBuffer.append(buffer, static_cast<size_t>(n));
        return true;
    }
    // Reads on to the blank line that ends the headers, takes the body's length from them and
    // waits for that many bytes. With the blank line found at 120 and a body of 1000, the reply is
    // 120 + 4 + 1000 = 1124 bytes. Without a Content-Length the body counts as empty.
    size_t ReadReply()
    {
        size_t nEnd;
        while ((nEnd = m_sBuffer.find("\r\n\r\n")) == std::string::npos)
            if (!Fill())
                return 0;
        size_t nLength = 0;
        const size_t nAt = m_sBuffer.find("Content-Length:");
        // The position test keeps a match inside the body from being read as the header. 15 is the
        // length of "Content-Length:", and strtoull skips a space after it.
        if (nAt != std::string::npos && nAt < nEnd)
            nLength = std::strtoull(m_sBuffer.c_str() + nAt + 15, nullptr, 10);
        // The two extra characters keep the line end of the last header, which the patterns below
        // need if the connection header comes last.
        std::string sHead = m_sBuffer.substr(0, nEnd + 2);
        std::transform(sHead.begin(), sHead.end(), sHead.begin(),
                       [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
        const bool bClose = sHead.find("\r\nconnection:close\r\n") != std::string::npos ||
                            sHead.find("\r\nconnection: close\r\n") != std::string::npos;
        m_sLastReply = m_sBuffer.substr(0, nEnd + 4 + nLength);
        while (m_sBuffer.size() < nEnd + 4 + nLength)
            if (!Fill())
                return 0;
        // Removes just this reply; bytes that came after it stay for the next call.
        m_sBuffer.erase(0, nEnd + 4 + nLength);
        // The server has announced its close, so the socket is given up now. Otherwise the next
        // request would waste its first attempt on a dead connection.
        if (bClose)
            Close();
        return nEnd + 4 + nLength;
    }

    uint16_t m_nPort;
    int m_nSocket = -1;
    // Bytes received on the present connection and not yet used up by a reply.
    std::string m_sBuffer;
};

// HTTP/1.1 keeps connections by default, so only the closing case needs a header. Leaving out
// Accept-Encoding is how a plain body is requested.
std::string Request(const std::string& sPath, bool bKeepAlive, bool bGzip)
{
    return "GET " + sPath + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" + (bKeepAlive ? "" : "Connection: close\r\n") +
           (bGzip ? "Accept-Encoding: gzip\r\n" : "") + "\r\n";
}

// The bare server: the same options, and every request answered by one write of stored bytes.
struct BareServer
{
    // Filled before Start() and only read afterwards: CivetWeb calls OnRequest from its worker
    // threads, which look things up here without a lock.
    std::map<std::string, std::string> m_Replies; // request key to bytes
    mg_context* m_pContext = nullptr;
    uint16_t m_nPort = 0;

    // Looks the request up by path, with "#gzip" added if it has an Accept-Encoding header, such
    // as "/small#gzip". The stored bytes include the status line and headers, so one write is the
    // complete reply. Returning 1 tells CivetWeb that the request is answered, 0 leaves it to
    // CivetWeb's own handling.
    static int OnRequest(mg_connection* pConnection)
    {
        const mg_request_info* pInfo = mg_get_request_info(pConnection);
        auto* pSelf = static_cast<BareServer*>(pInfo->user_data);
        const char* pEncoding = mg_get_header(pConnection, "Accept-Encoding");
        const std::string sKey = std::string(pInfo->local_uri) + (pEncoding != nullptr ? "#gzip" : "");
        const auto it = pSelf->m_Replies.find(sKey);
        if (it == pSelf->m_Replies.end())
            return 0;
        mg_write(pConnection, it->second.data(), it->second.size());
        return 1;
    }
    // Port 0 lets the system choose a free port, which is then read back from the running server.
    void Start(const std::string& sRoot, bool bKeepAlive)
    {
        // The very options of the data server.
        const auto vOptions = QBXDataServerXPlatform::HTTPServerOptions(sRoot, "127.0.0.1:0", bKeepAlive);
        mg_callbacks callbacks{};
        callbacks.begin_request = &OnRequest;
        // A nonzero result tells CivetWeb that the message is dealt with, so it writes no log of
        // its own.
        callbacks.log_message = [](const mg_connection*, const char*) { return 1; };
        // The server keeps this pointer and hands it to OnRequest as user data, so a started
        // BareServer must stay at its address; its owners hold it by unique_ptr.
        m_pContext = mg_start(&callbacks, this, QBXDataServerXPlatform::OptionArray(vOptions).data());
        mg_server_port ports[2] = {};
        mg_get_server_ports(m_pContext, 2, ports);
        m_nPort = static_cast<uint16_t>(ports[0].port);
    }
    ~BareServer()
    {
        // mg_stop waits for the server's threads, so none of them is still reading the replies
        // when the map is destroyed.
        if (m_pContext != nullptr)
            mg_stop(m_pContext);
    }
};

// Reads one whole reply (status line, headers and body) as the data server sends it.
std::string RawReply(uint16_t nPort, const std::string& sRequest)
{
    // Reads until the server closes the connection, without parsing any length, so the request
    // must ask for "Connection: close"; a kept connection would leave the loop waiting. If the
    // connect fails, the result is empty.
    const int nSocket = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(nPort);
    inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
    std::string sReply;
    if (connect(nSocket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0)
    {
        send(nSocket, sRequest.data(), sRequest.size(), MSG_NOSIGNAL);
        char buffer[1 << 16];
        ssize_t n;
        while ((n = recv(nSocket, buffer, sizeof buffer, 0)) > 0)
            sReply.append(buffer, static_cast<size_t>(n));
    }
    close(nSocket);
    return sReply;
}

// Our server and a bare one per keep-alive choice, made once.
struct Servers
{
    std::string m_sRoot;
    // Index 0 closes after each reply and index 1 keeps the connection, in both arrays.
    std::unique_ptr<QBXDataServerXPlatform> m_pServer[2];
    std::unique_ptr<BareServer> m_pBare[2];

    Servers()
    {
        // The process ID in the folder's name keeps two runs at the same time apart.
        const std::string sData = std::filesystem::temp_directory_path().string() + "/dataserverbench-" +
                                  std::to_string(getpid()) + "/";
        m_sRoot = sData + "Quorbel/rz101.wpkg";
        std::filesystem::create_directories(m_sRoot);
        std::ofstream(m_sRoot + "/tpcw.appcache") << "CACHE MANIFEST\nCACHE:\nindex.html\n";
        // Points the search path for data files at the temporary folder, for the whole process. It
        // is set before either server starts.
        setenv("XDG_DATA_DIRS", sData.c_str(), 1);
        for (int nKeep = 0; nKeep < 2; ++nKeep)
        {
            auto& pServer = m_pServer[nKeep];
            pServer = std::make_unique<QBXDataServerXPlatform>();
            // Both servers run side by side, so neither may insist on a fixed port.
            pServer->m_bUseDynamicPort = true;
            pServer->m_bKeepAlive = nKeep == 1;
            Publish(*pServer);
            pServer->StartServerOperation();
            auto& pBare = m_pBare[nKeep];
            pBare = std::make_unique<BareServer>();
            for (const char* pPath : {"/small", "/reals"})
                for (const bool bGzip : {false, true})
                {
                    // Warm the cache, then keep the very bytes it sends.
                    RawReply(Port(nKeep), Request(pPath, false, bGzip));
                    pBare->m_Replies[std::string(pPath) + (bGzip ? "#gzip" : "")] =
                        RawReply(Port(nKeep), Request(pPath, false, bGzip));
                }
            pBare->Start(m_sRoot, nKeep == 1);
        }
    }
    ~Servers()
    {
        // The data servers go before the folder that holds their web root.
        for (auto& pServer : m_pServer)
            pServer.reset();
        std::error_code error;
        // Two levels above the web root is the folder made for this process: from
        // /tmp/dataserverbench-42/a/b the path goes back to /tmp/dataserverbench-42. The error
        // code form doesn't throw, which matters in a destructor.
        std::filesystem::remove_all(std::filesystem::path(m_sRoot).parent_path().parent_path(), error);
    }
    uint16_t Port(int nKeep) const { return static_cast<uint16_t>(m_pServer[nKeep]->m_nActualPort); }

    // Gives a server its two payloads, each a property handler on a node below the root: "small"
    // with 24 short strings and "reals" with 100,000 numbers.
    static void Publish(QBXDataServerXPlatform& server)
    {
        auto pSmall = std::make_shared<RSTPropertyHandler>();
        QBXDictionary* pDictionary = pSmall->GetDictionary();
        for (int i = 0; i < 24; ++i)
            pDictionary->SetPropForKey(L"key" + std::to_wstring(i),
                                       new QBXValue(L"value of entry " + std::to_wstring(i)));
        auto pSmallNode = std::make_shared<RSTNode>();
        pSmallNode->SetHandler(pSmall);
        server.GetRootNode()->SetChildForName(pSmallNode, L"small");

        auto pReals = std::make_shared<RSTPropertyHandler>();
        std::vector<double> vValues(100000);
        // Adding a third gives the numbers long decimal expansions, so their text isn't a run of
        // short values.
        for (size_t i = 0; i < vValues.size(); ++i)
            vValues[i] = 0.001 * static_cast<double>(i) + 1.0 / 3.0;
        pReals->GetDictionary()->SetPropForKey(L"values", new QBXRealArray(vValues));
        auto pRealsNode = std::make_shared<RSTNode>();
        pRealsNode->SetHandler(pReals);
        server.GetRootNode()->SetChildForName(pRealsNode, L"reals");
    }
};

// The first caller builds the servers. In a run with several threads the others wait in the
// initialization of the static until that is done, and the timed loop starts only afterwards.
Servers& SharedServers()
{
    static Servers servers;
    return servers;
}

// Arguments: payload (0 small, 1 reals), gzip, keep-alive, bare server.
void Replies(benchmark::State& state)
{
    Servers& servers = SharedServers();
    const bool bReals = state.range(0) == 1;
    const bool bGzip = state.range(1) == 1;
    const int nKeep = static_cast<int>(state.range(2));
    const bool bBare = state.range(3) == 1;
    const uint16_t nPort = bBare ? servers.m_pBare[nKeep]->m_nPort : servers.Port(nKeep);
    const std::string sRequest = Request(bReals ? "/reals" : "/small", nKeep == 1, bGzip);
    // A client for each thread, so connections, buffers and counts are not shared.
    Client client(nPort);
    size_t nBytes = 0;
    int64_t nFailed = 0;
    for (auto _ : state)
    {
        const size_t n = client.Get(sRequest);
        nBytes += n;
        // A failed request is counted and the loop goes on; a nonzero "failed" means that the rate
        // includes requests without a reply.
        nFailed += n == 0 ? 1 : 0;
    }
    state.SetItemsProcessed(state.iterations());
    state.SetBytesProcessed(static_cast<int64_t>(nBytes));
    // The library adds counters up over the threads, so with 8 threads these are totals for all
    // clients.
    state.counters["failed"] = static_cast<double>(nFailed);
    state.counters["connects"] = client.m_nConnects;
    state.SetLabel(std::string(bBare ? "bare" : "server") + (bReals ? " reals" : " 1KB") +
                   (bGzip ? " gzip" : " plain") + (nKeep ? " keep-alive" : " close"));
}

void ReplyArguments(benchmark::internal::Benchmark* pBenchmark)
{
    // Sixteen combinations, with the bare server as the innermost choice, so the two runs to
    // compare come one after the other.
    for (int64_t nReals : {0, 1})
        for (int64_t nGzip : {0, 1})
            for (int64_t nKeep : {0, 1})
                for (int64_t nBare : {1, 0})
                    pBenchmark->Args({nReals, nGzip, nKeep, nBare});
}
// Real time, because a client spends much of a request waiting on its socket and CPU time would
// make the rate look too high. The arguments have no names here, so no run is called "bare:" and
// RatioReporter leaves this family out.
BENCHMARK(Replies)->Apply(ReplyArguments)->Threads(1)->Threads(8)->UseRealTime()->MinTime(0.5);

// The application's data server publishing a small experiment (one data set, a time column and two
// sensor-like columns of 200 readings), and a bare server holding the very bytes of its /status and
// /info replies. Made on the main thread before the runs; the document rests from then on.
struct SDocumentServers
{
    uint16_t m_nPort = 0;
    std::unique_ptr<BareServer> m_pBare;
    std::string m_sRoot;

    // Builds the document, starts the application's server, waits until everything is published
    // and only then copies the replies for the bare server. It is to be called once, ahead of
    // every use of the ports.
    void Make()
    {
        UseBenchFolders("DataServerBench");
        // Never deleted, so the document stays alive for as long as the server publishes it.
        GDataWorld* pWorld = (new GApplicationBrain())->m_pDataWorld;
        GDataSet* pSet = pWorld->AddNewDataSet(L"Run 1");
        const std::vector<std::pair<const wchar_t*, const wchar_t*>> vColumns = {
            {L"Time", L"s"}, {L"Potential", L"V"}, {L"Temperature", L"\u00b0C"}};
        for (std::size_t nColumn = 0; nColumn < vColumns.size(); ++nColumn)
        {
            GColumn* pColumn = pWorld->AddNewColumn(pSet->GetName(), vColumns[nColumn].first);
            pColumn->SetUnits(vColumns[nColumn].second);
            std::vector<double> vValues(200);
            // Time runs from 0 to 9.95 in steps of 0.05. The other two columns are the same sine
            // shifted by one reading, so they don't hold equal values.
            for (std::size_t i = 0; i < vValues.size(); ++i)
                vValues[i] = nColumn == 0 ? 0.05 * static_cast<double>(i)
                                          : std::sin(0.1 * static_cast<double>(i + nColumn));
            pColumn->SetCellValues(0, vValues);
        }
        QBXDataServer* pServer = QBXDataServer::GetSharedServer();
        pServer->m_bUseDynamicPort = true;
        // Without the server there is nothing to compare, so the run ends here.
        if (pServer->StartServerOperation() != QBXDataServer::kStarted)
            std::abort();
        m_nPort = static_cast<uint16_t>(pServer->m_nActualPort);
        // Published on the model's ticks: the columns, and the info once.
        GRunLoop::Main().RunUntil(
            [&]
            {
                const std::string sStatus = RawReply(m_nPort, Request("/status", false, false));
                const std::string sInfo = RawReply(m_nPort, Request("/info", false, false));
                // Temperature is the last column added, so its name in the status shows that the
                // others had their turn. Copying sooner could store a half-published document in
                // the bare server.
                return sStatus.find("Temperature") != std::string::npos &&
                       sInfo.find("apiVers") != std::string::npos;
            },
            10000);
        // The bare server gets the web root of the application's package, so that its options
        // match the data server's.
        m_sRoot = GTextUtils::ConvertUTF16WideStringToUTF8String(
            GUtils::OSGetWebRootForPackage(QBXDataServer::kWebApplicationPackage));
        m_pBare = std::make_unique<BareServer>();
        // The stored status keeps the stamp of this moment, so the bare server's replies stay byte
        // for byte the same.
        for (const char* pPath : {"/status", "/info"})
            m_pBare->m_Replies[pPath] = RawReply(m_nPort, Request(pPath, false, false));
        m_pBare->Start(m_sRoot, false);
    }
};

// The object is empty until main() has called Make() on it; the benchmark threads only read it.
SDocumentServers& DocumentServers()
{
    static SDocumentServers servers;
    return servers;
}

// A reply with the status's request stamp taken out: what a client sees change.
std::string WithoutStamp(const std::string& sReply)
{
    // The length goes too, because it follows the stamp: when the stamp gains a digit, the body
    // grows by one byte though the document hasn't changed.
    static const std::regex kStamp("\"requestTimeStamp\": [0-9]+|Content-Length:[0-9]+");
    return std::regex_replace(sReply, kStamp, "");
}

// Arguments: path (0 /status, 1 /info), bare server.
void StatusAndInfo(benchmark::State& state)
{
    SDocumentServers& servers = DocumentServers();
    const bool bInfo = state.range(0) == 1;
    const bool bBare = state.range(1) == 1;
    Client client(bBare ? servers.m_pBare->m_nPort : servers.m_nPort);
    const std::string sRequest = Request(bInfo ? "/info" : "/status", false, false);
    // The count belongs to a manager shared by all threads. Each thread takes its own difference
    // and the library adds these up, so with 50 clients one serialisation can be counted up to 50
    // times.
    const uint64_t nSerialisations = QBXCacheManager::SharedManager()->SerializationCount();
    std::string sFirst;
    int64_t nFailed = 0;
    int64_t nChanged = 0;
    for (auto _ : state)
    {
        if (client.Get(sRequest) == 0)
            ++nFailed;
        else if (sFirst.empty())
            sFirst = WithoutStamp(client.m_sLastReply);
    }
    // Done after the loop, so that the regular expression isn't run for every request.
    nChanged += WithoutStamp(client.m_sLastReply) != sFirst ? 1 : 0;
    state.SetItemsProcessed(state.iterations());
    state.counters["failed"] = static_cast<double>(nFailed);
    state.counters["changed"] = static_cast<double>(nChanged);
    state.counters["serialisations"] =
        static_cast<double>(QBXCacheManager::SharedManager()->SerializationCount() - nSerialisations);
    state.SetLabel(std::string(bBare ? "bare" : "server") + (bInfo ? " /info" : " /status"));
}
// The names given to the arguments become part of each run's name, such as "info:0/bare:1", and
// RatioReporter finds its pairs by them. Renaming "bare" here would leave its report empty.
BENCHMARK(StatusAndInfo)
    ->ArgsProduct({{0, 1}, {1, 0}})
    ->ArgNames({"info", "bare"})
    ->Threads(1)
    ->Threads(50)
    ->UseRealTime()
    ->MinTime(1.0);

// Values spread over -1000 to 1000 with many digits, the same for both sides of the comparison.
std::vector<double> MillionReals()
{
    std::vector<double> vValues(1000000);
    for (size_t i = 0; i < vValues.size(); ++i)
        vValues[i] = std::sin(static_cast<double>(i)) * 1000.0;
    return vValues;
}

void JSONOfAMillionReals(benchmark::State& state)
{
    QBXDictionary dictionary;
    dictionary.SetPropForKey(L"values", new QBXRealArray(MillionReals()));
    size_t nLength = 0;
    for (auto _ : state)
    {
        // The text is generated anew in each iteration, and building and freeing the string is
        // part of the time.
        const cppstring sJSON = QBXProperty::GenerateJSONText(&dictionary);
        nLength = sJSON.size();
        benchmark::DoNotOptimize(sJSON.data());
    }
    state.counters["chars"] = static_cast<double>(nLength);
}
BENCHMARK(JSONOfAMillionReals)->Unit(benchmark::kMillisecond);

void SnprintfOfAMillionReals(benchmark::State& state)
{
    const std::vector<double> vValues = MillionReals();
    // 32 bytes for each number is enough: the longest "%.15g" text has 22 characters, and the
    // comma and the closing null make 24.
    std::vector<char> vBuffer(vValues.size() * 32);
    size_t nLength = 0;
    for (auto _ : state)
    {
        char* p = vBuffer.data();
        for (const double f : vValues)
            p += std::snprintf(p, 32, "%.15g,", f);
        nLength = static_cast<size_t>(p - vBuffer.data());
        benchmark::DoNotOptimize(vBuffer.data());
    }
    state.counters["chars"] = static_cast<double>(nLength);
}
BENCHMARK(SnprintfOfAMillionReals)->Unit(benchmark::kMillisecond);

// The console's report, and at the end the server's replies/s as a share of the bare server's for each
// pair measured in the same run: by run, and the median of the runs.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    // Colours only on a terminal.
    RatioReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Defaults : OO_Tabular) {}
    // Prints as the console does and then files the rates by name. Repetitions of a benchmark have
    // the same name, so they line up in one list in the order they are reported.
    void ReportRuns(const std::vector<Run>& vRuns) override
    {
        ConsoleReporter::ReportRuns(vRuns);
        for (const Run& run : vRuns)
        {
            const auto it = run.counters.find("items_per_second");
            const std::string sName = run.benchmark_name();
            // Leaves out the library's own means and medians, which would otherwise count as
            // further runs, as well as failed runs, runs without a rate and benchmarks with no
            // bare counterpart.
            if (run.run_type != Run::RT_Iteration || run.error_occurred || it == run.counters.end() ||
                sName.find("bare:") == std::string::npos)
                continue;
            m_Rates[sName].push_back(it->second.value);
        }
    }
    // Pairs are formed only here, because the two sides of a pair may be reported in either order.
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        for (const auto& [sName, vServer] : m_Rates)
        {
            const std::size_t nAt = sName.find("bare:0");
            if (nAt == std::string::npos)
                continue;
            std::string sBare = sName;
            // Turns the server's name into that of its counterpart: "info:0/bare:0/..." becomes
            // "info:0/bare:1/...". If that one was filtered out, the pair is skipped.
            sBare.replace(nAt, 6, "bare:1");
            const auto it = m_Rates.find(sBare);
            if (it == m_Rates.end())
                continue;
            std::vector<double> vRatios;
            // Run i is set against run i, as far as the shorter list goes. A bare rate of zero
            // gives a ratio of 0 instead of a division by zero.
            for (std::size_t i = 0; i < vServer.size() && i < it->second.size(); ++i)
                vRatios.push_back(it->second[i] > 0 ? vServer[i] / it->second[i] : 0.0);
            if (vRatios.empty())
                continue;
            // Cuts "bare:0/" out of the name, seven characters with the slash. Something must
            // follow it, as substr throws beyond the end; the thread count and timing suffixes see
            // to that.
            std::string sLine = sName.substr(0, nAt) + sName.substr(nAt + 7) + ": server/bare by run";
            for (const double fRatio : vRatios)
                sLine += " " + Percent(fRatio);
            // The two medians can differ. Server rates of 90, 100 and 80 against bare rates of
            // 100, 200 and 100 give ratios of 90%, 50% and 80%, median 80%, while the median rates
            // are 90 against 100, which is 90%.
            sLine += "; median of the runs " + Percent(Median(vRatios)) + "; median server " +
                     Rate(Median(vServer)) + " against median bare " + Rate(Median(it->second)) + " = " +
                     Percent(Median(vServer) / Median(it->second));
            std::printf("%s\n", sLine.c_str());
        }
    }

private:
    // Takes a copy, since sorting the stored rates would break the pairing of runs by index. An
    // even count gives the mean of the middle two: 1, 3, 5 and 9 give 4. The list must not be
    // empty, which the callers make sure of.
    static double Median(std::vector<double> v)
    {
        std::sort(v.begin(), v.end());
        return v.size() % 2 == 1 ? v[v.size() / 2] : 0.5 * (v[v.size() / 2 - 1] + v[v.size() / 2]);
    }
    static std::string Rate(double f)
    {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%.0f/s", f);
        return buffer;
    }
    static std::string Percent(double f)
    {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%.0f%%", 100.0 * f);
        return buffer;
    }
    std::map<std::string, std::vector<double>> m_Rates;
};
} // namespace

int main(int argc, char** argv)
{
    // Takes the library's own options out of the arguments, so that whatever is left is unknown
    // and ends the program before any server starts.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    // The application belongs to the main thread.
    DocumentServers().Make();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // Stops the application's server while the application's objects still exist.
    QBXDataServer::GetSharedServer()->StopServerOperation();
    return 0;
}
