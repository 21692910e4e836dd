#include "Acquisition/ZIDIBrain.h"
#include "App/GApplicationBrain.h"
#include "DataServer/DataServerHTTPFixture.h"
#include "DataServer/GDSInterface.h"
#include "DataServer/StrictJSON.h"
#include "Support/GRawHTTPClient.h"
#include "Support/StTraceCapture.h"

#include <gtest/gtest.h>
#include <json/json.h>
#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <sstream>
#include <thread>

namespace
{
std::string Gunzip(const std::string& sBytes)
{
    z_stream stream{};
    if (inflateInit2(&stream, 31) != Z_OK)
        return "<no zlib>";
    std::string sOut(1 << 20, '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(sBytes.data()));
    stream.avail_in = static_cast<uInt>(sBytes.size());
    stream.next_out = reinterpret_cast<Bytef*>(sOut.data());
    stream.avail_out = static_cast<uInt>(sOut.size());
    const int nResult = inflate(&stream, Z_FINISH);
    sOut.resize(stream.total_out);
    inflateEnd(&stream);
    return nResult == Z_STREAM_END ? sOut : "<bad gzip stream>";
}

std::string Inflate(const std::string& sBytes)
{
    uLongf nLength = 1 << 20;
    std::string sOut(nLength, '\0');
    if (uncompress(reinterpret_cast<Bytef*>(sOut.data()), &nLength,
                   reinterpret_cast<const Bytef*>(sBytes.data()), static_cast<uLong>(sBytes.size())) != Z_OK)
        return "<bad zlib stream>";
    sOut.resize(nLength);
    return sOut;
}

// The listening socket's local address for the port, from the kernel's table ("0100007F" for
// 127.0.0.1, "00000000" for every interface); empty when there is none.
std::string ListeningAddress(uint16_t nPort)
{
    std::ifstream table("/proc/net/tcp");
    std::string sLine;
    char suffix[8];
    std::snprintf(suffix, sizeof suffix, ":%04X", nPort);
    while (std::getline(table, sLine))
    {
        std::istringstream fields(sLine);
        std::string sSlot, sLocal, sRemote, sState;
        fields >> sSlot >> sLocal >> sRemote >> sState;
        if (sState == "0A" && sLocal.size() == 13 && sLocal.substr(8) == suffix)
            return sLocal.substr(0, 8);
    }
    return std::string();
}

TEST_F(DataServerHTTPTest, JSONAndCompressedBodiesOverHTTP)
{
    ASSERT_EQ(Start(), QBXDataServer::kStarted);
    ASSERT_NE(Port(), 0);

    const SCurlReply plain = CurlRequest(Port(), "/columns/1-ABCDEF");
    ASSERT_EQ(plain.m_nStatus, 200);
    EXPECT_EQ(plain.Header("Content-Type"), "application/json; charset=utf8");
    Json::Value root;
    ASSERT_TRUE(ParsesStrictly(plain.m_sBody, &root)) << plain.m_sBody;
    EXPECT_EQ(root["valueCount"].asInt(), 3);
    EXPECT_EQ(root["values"][2].asDouble(), 1.0);

    const SCurlReply gzip =
        CurlRequest(Port(), "/columns/1-ABCDEF", "GET", {"Accept-Encoding: deflate, gzip"});
    ASSERT_EQ(gzip.m_nStatus, 200);
    EXPECT_EQ(gzip.Header("Content-Encoding"), "gzip");
    EXPECT_EQ(Gunzip(gzip.m_sBody), plain.m_sBody) << "a complete gzip stream with its CRC";

    const SCurlReply deflate = CurlRequest(Port(), "/columns/1-ABCDEF", "GET", {"Accept-Encoding: deflate"});
    EXPECT_EQ(deflate.Header("Content-Encoding"), "deflate");
    EXPECT_EQ(Inflate(deflate.m_sBody), plain.m_sBody);

    const SCurlReply plotmill =
        CurlRequest(Port(), "/columns/1-ABCDEF", "GET", {"Accept-Encoding: gzip", "User-Agent: Plotmill/2"});
    EXPECT_EQ(plotmill.Header("Content-Encoding"), "deflate");
    const SCurlReply capitals = CurlRequest(Port(), "/columns/1-ABCDEF", "GET", {"Accept-Encoding: GZIP"});
    EXPECT_EQ(capitals.Header("Content-Encoding"), "");
    EXPECT_EQ(capitals.m_sBody, plain.m_sBody);

    // Texts with quotation marks, line breaks and letters beyond ASCII arrive as strict JSON in UTF-8.
    const SCurlReply info = CurlRequest(Port(), "/info");
    ASSERT_TRUE(ParsesStrictly(info.m_sBody, &root)) << info.m_sBody;
    EXPECT_EQ(root["title"].asString(), "caf\xc3\xa9 \"quoted\"\n");
}

TEST_F(DataServerHTTPTest, HeaderLinesAreSortedWithTheDefaultsOnce)
{
    ASSERT_EQ(Start(), QBXDataServer::kStarted);
    const GRawHTTPClient::SReply plain =
        GRawHTTPClient::Exchange(Port(), GRawHTTPClient::Request("GET", "/columns"));
    ASSERT_EQ(plain.m_nStatus, 200) << plain.m_sRaw;
    EXPECT_EQ(plain.m_sStatusLine, "HTTP/1.1 200 OK");
    std::vector<std::string> vNames;
    for (const auto& header : plain.m_vHeaders)
        vNames.push_back(header.first);
    EXPECT_EQ(vNames, (std::vector<std::string>{"Content-Length", "Content-Type", "Cache-Control",
                                                "Access-Control-Allow-Origin", "Connection"}));
    EXPECT_EQ(plain.Header("Content-Length"), std::to_string(plain.m_sBody.size()));
    EXPECT_EQ(plain.Header("Content-Type"), "application/json; charset=utf8") << "no blank after the colon";

    const GRawHTTPClient::SReply gzip = GRawHTTPClient::Exchange(
        Port(), GRawHTTPClient::Request("GET", "/columns", "Accept-Encoding: gzip\r\n"));
    vNames.clear();
    for (const auto& header : gzip.m_vHeaders)
        vNames.push_back(header.first);
    EXPECT_EQ(vNames,
              (std::vector<std::string>{"Cache-Control", "Content-Encoding", "Content-Length", "Content-Type",
                                        "Access-Control-Allow-Origin", "Connection"}));
    EXPECT_EQ(gzip.CountHeader("Cache-Control"), 1);
    EXPECT_EQ(gzip.CountHeader("Access-Control-Allow-Origin"), 1);
}

TEST_F(DataServerHTTPTest, StatusIsReachedWithOrWithoutSlashAndQuery)
{
    ASSERT_EQ(Start(), QBXDataServer::kStarted);
    for (const char* pPath : {"/status", "/status/", "/status?since=12"})
    {
        const SCurlReply reply = CurlRequest(Port(), pPath);
        Json::Value root;
        ASSERT_EQ(reply.m_nStatus, 200) << pPath;
        ASSERT_TRUE(ParsesStrictly(reply.m_sBody, &root));
        EXPECT_EQ(root["sessionID"].asString(), "session");
        EXPECT_TRUE(root["requestTimeStamp"].isUInt());
    }
}

TEST_F(DataServerHTTPTest, WaitZeroGivesBusyThenTheReply)
{
    ASSERT_EQ(Start(), QBXDataServer::kStarted);
    // A fresh column whose reply nobody asked for yet.
    ASSERT_TRUE(ReplaceColumn(100000));
    const SCurlReply first = CurlRequest(Port(), "/columns/1-ABCDEF", "GET", {"X-Maximum-Wait: 0"});
    ASSERT_TRUE(first.m_nStatus == 503 || first.m_nStatus == 200) << first.m_nStatus;
    if (first.m_nStatus == 503)
    {
        EXPECT_NE(first.m_sBody.find("Error 503: Service Unavailable"), std::string::npos);
    }
    // The serialisation asked for goes on: the reply comes, at the latest to a client that waits.
    const SCurlReply later = CurlRequest(Port(), "/columns/1-ABCDEF", "GET", {"X-Maximum-Wait: 20"});
    ASSERT_EQ(later.m_nStatus, 200);
    Json::Value root;
    ASSERT_TRUE(ParsesStrictly(later.m_sBody, &root));
    EXPECT_EQ(root["values"].size(), 100000u);
}

TEST_F(DataServerHTTPTest, WhatTheTreeDoesNotAnswerFallsToTheManifest)
{
    ASSERT_EQ(Start(), QBXDataServer::kStarted);
    struct Case
    {
        const char* pMethod;
        const char* pPath;
        long nStatus;
        const char* pBody; // part of it
    };
    const Case cases[] = {
        {"GET", "/", 200, "index page"},
        {"GET", "/index.html", 200, "index page"},
        {"GET", "/app.js", 200, "var app"},
        {"GET", "/tpcw.appcache", 200, "CACHE MANIFEST"},
        {"POST", "/index.html", 404, "The request URL /index.html was not found"},
        {"HEAD", "/index.html", 200, ""},
        {"GET", "/secret.html", 404, "The request URL /secret.html was not found"},
        {"GET", "/sub/", 404, "Not Found"},
        {"GET", "/nothing", 404, "The request URL /nothing was not found"},
        {"PATCH", "/status", 200, "sessionID"},
        {"BREW", "/status", 400, "Bad Request"},
        {"GET", "/%3Cscript%3Ealert(1)%3C/script%3E", 404, "/&lt;script&gt;alert(1)&lt;/script&gt;"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.pMethod) + " " + c.pPath);
        const SCurlReply reply = CurlRequest(Port(), c.pPath, c.pMethod);
        EXPECT_EQ(reply.m_nStatus, c.nStatus);
        EXPECT_NE(reply.m_sBody.find(c.pBody), std::string::npos) << reply.m_sBody;
        EXPECT_EQ(reply.m_sBody.find("<script>"), std::string::npos);
    }
}

TEST_F(DataServerHTTPTest, WithoutVerificationOnlyReadingReachesTheFiles)
{
    StResourceText verification(L"IDSX_LIVECAST_FILE_VERIFICATION", cppstring(L"0"));
    ASSERT_EQ(Start(), QBXDataServer::kStarted);
    EXPECT_EQ(CurlRequest(Port(), "/secret.html").m_sBody, "not in the manifest");
    EXPECT_EQ(CurlRequest(Port(), "/secret.html", "HEAD").m_nStatus, 200);
    for (const char* pMethod : {"POST", "PUT", "DELETE"})
        EXPECT_EQ(CurlRequest(Port(), "/secret.html", pMethod).m_nStatus, 404) << pMethod;
    // No listing of a folder.
    const SCurlReply folder = CurlRequest(Port(), "/sub/");
    EXPECT_NE(folder.m_nStatus, 200);
    EXPECT_EQ(folder.m_sBody.find("inner.html"), std::string::npos);
}

TEST_F(DataServerHTTPTest, TraversalsNeverReachBesideTheRoot)
{
    const char* const vTargets[] = {
        "/../canary.txt",           "/%2e%2e/canary.txt",
        "/status/../../canary.txt", "/..%2fcanary.txt",
        "/%2E%2E%2Fcanary.txt",     "/sub/../../canary.txt",
        "/./../canary.txt",         "//../canary.txt",
        "/..\\canary.txt",          "/sub/%2e%2e/%2e%2e/canary.txt",
    };
    for (const char* pVerification : {"1", "0"})
    {
        StResourceText verification(L"IDSX_LIVECAST_FILE_VERIFICATION",
                                    GTextUtils::ConvertUTF8StringToUTF16WideString(pVerification));
        ASSERT_EQ(Start(), QBXDataServer::kStarted);
        for (const char* pTarget : vTargets)
        {
            const GRawHTTPClient::SReply reply =
                GRawHTTPClient::Exchange(Port(), GRawHTTPClient::Request("GET", pTarget));
            EXPECT_EQ(reply.m_sRaw.find("CANARY"), std::string::npos) << pVerification << " " << pTarget;
        }
        m_pServer->StopServerOperation();
    }
}

TEST_F(DataServerHTTPTest, BadRequestsGetClearErrorsAndTheServerGoesOn)
{
    ASSERT_EQ(Start(), QBXDataServer::kStarted);
    std::string sManyHeaders;
    for (int i = 0; i < 100; ++i)
        sManyHeaders += "X-Header-" + std::to_string(i) + ": value\r\n";
    const std::string sLargeHeader = "X-Large: " + std::string(100 * 1024, 'a') + "\r\n";
    const std::string vRequests[] = {
        GRawHTTPClient::Request("GET", "/status", sLargeHeader),
        GRawHTTPClient::Request("GET", "/status", sManyHeaders),
        "THIS IS NOT HTTP\r\n\r\n",
        GRawHTTPClient::Request("GET", "/status", "Broken header line\r\n"),
        "POST /columns HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 12\r\nConnection: close\r\n\r\n{\"a\": "
        "[1, 2",
        "POST /control/start HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 9\r\nConnection: "
        "close\r\n\r\n{{{{{{{{{",
    };
    for (const std::string& sRequest : vRequests)
    {
        const GRawHTTPClient::SReply reply = GRawHTTPClient::Exchange(Port(), sRequest);
        // Either a complete HTTP reply or a closed connection; never a hang, never a crash.
        if (reply.m_bReceived)
        {
            EXPECT_EQ(reply.m_sRaw.compare(0, 5, "HTTP/"), 0) << reply.m_sRaw.substr(0, 80);
        }
        EXPECT_EQ(CurlRequest(Port(), "/status").m_nStatus, 200) << "the server goes on";
    }
    // Oversized requests are refused with an error status.
    const GRawHTTPClient::SReply large =
        GRawHTTPClient::Exchange(Port(), GRawHTTPClient::Request("GET", "/status", sLargeHeader));
    if (large.m_bReceived)
    {
        EXPECT_GE(large.m_nStatus, 400);
    }
}

TEST_F(DataServerHTTPTest, RemoteControlTakesOnlyPostsFromItsOwnPages)
{
    ASSERT_EQ(Start(), QBXDataServer::kStarted);
    ZIDIBrain* pManager = DevUZABrain(true);
    struct Case
    {
        const char* pMethod;
        const char* pPath;
        std::vector<std::string> vHeaders;
        long nStatus;
    };
    const Case cases[] = {
        {"GET", "/control/start", {}, 405},
        {"PUT", "/control/start", {}, 405},
        {"GET", "/control/stop", {}, 405},
        {"DELETE", "/control/stop", {}, 405},
        {"POST", "/control/start", {"Origin: http://evil.example"}, 403},
        {"POST", "/control/stop", {"Origin: http://evil.example"}, 403},
        {"POST", "/control/start", {"Origin: null"}, 403},
        {"GET", "/control", {}, 404},
        {"POST", "/control/other", {}, 404},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.pMethod) + " " + c.pPath);
        auto reply = std::async(std::launch::async,
                                [&] { return CurlRequest(Port(), c.pPath, c.pMethod, c.vHeaders); });
        ASSERT_TRUE(
            PumpUntil([&] { return reply.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }));
        const SCurlReply got = reply.get();
        EXPECT_EQ(got.m_nStatus, c.nStatus);
        if (c.nStatus == 405)
        {
            EXPECT_EQ(got.Header("Allow"), "POST");
        }
    }
    QBXAsyncQueue::SharedQueue().PerformActions();
    GMessenger::DeliverAllPendingMessages();
    EXPECT_FALSE(pManager->m_bCollecting) << "nothing started";
}

// A POST from the server's own page (or from no page) is answered by the table of refusals; a stop while
// remote collection is disabled is refused like a start.
TEST_F(DataServerHTTPTest, StartAndStopAnswerWithTheirResults)
{
    ASSERT_EQ(Start(), QBXDataServer::kStarted);
    ZIDIBrain* pManager = DevUZABrain(true);
    const std::string sOwnOrigin = "Origin: http://127.0.0.1:" + std::to_string(Port());
    auto post = [&](const char* pPath)
    {
        auto reply = std::async(std::launch::async,
                                [&] { return CurlRequest(Port(), pPath, "POST", {sOwnOrigin}, "{}"); });
        EXPECT_TRUE(
            PumpUntil([&] { return reply.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }));
        Json::Value root;
        const SCurlReply got = reply.get();
        EXPECT_EQ(got.m_nStatus, 200);
        EXPECT_TRUE(ParsesStrictly(got.m_sBody, &root)) << got.m_sBody;
        return root;
    };
    Json::Value root = post("/control/stop");
    EXPECT_EQ(root["result"].asInt(), -5285);
    EXPECT_EQ(root["err_msg"].asString(), "Cannot stop collection. Collection is already stopped.");

    // Nothing to collect with: remote collection is disabled.
    root = post("/control/start");
    EXPECT_EQ(root["result"].asInt(), -5286);
    EXPECT_EQ(root["err_msg"].asString(),
              "Cannot start collection. Remote collection is disabled on this server.");

    pManager->m_bCollecting = true;
    root = post("/control/start");
    EXPECT_EQ(root["result"].asInt(), -5285);
    EXPECT_EQ(root["err_msg"].asString(), "Cannot start collection.");
    root = post("/control/stop");
    EXPECT_EQ(root["result"].asInt(), -5286);
    EXPECT_EQ(root["err_msg"].asString(),
              "Cannot stop collection. Remote collection is disabled on this server.");
    QBXAsyncQueue::SharedQueue().PerformActions();
    EXPECT_TRUE(pManager->m_bCollecting) << "a refused stop stops nothing";
    pManager->m_bCollecting = false;
}

// A queued start or stop that no longer fits when the main thread reaches it is dropped, so two stops
// never start a collection again.
TEST_F(DataServerHTTPTest, AStaleActionIsDroppedOnTheMainThread)
{
    StTraceCapture trace;
    RSTStartStopHandler::PerformAction(RSTStartStopHandler::kStop);
    EXPECT_EQ(trace.Count(L"*** Dropped a remote stop"), 1u);
    RSTStartStopHandler::PerformAction(RSTStartStopHandler::kStart);
    EXPECT_EQ(trace.Count(L"*** Dropped a remote start"), 1u) << "remote collection is disabled here";
    EXPECT_FALSE(DevUZABrain(true)->m_bCollecting);
}

TEST_F(DataServerHTTPTest, ByDefaultItListensOnLoopbackOnlyAndAdvertisesNothing)
{
    ASSERT_EQ(Start(), QBXDataServer::kStarted);
    EXPECT_EQ(m_pServer->GetListeningPorts(), "127.0.0.1:0");
    EXPECT_EQ(ListeningAddress(Port()), "0100007F");
    EXPECT_TRUE(GRawHTTPClient::CanConnect("127.0.0.1", Port()));
    EXPECT_FALSE(GRawHTTPClient::CanConnect("127.0.0.2", Port())) << "not bound to every interface";
    EXPECT_FALSE(m_pServer->IsDNSServiceRegistered());
    std::lock_guard<std::mutex> lock(m_pRegistrations->m_Mutex);
    EXPECT_TRUE(m_pRegistrations->m_vRecords.empty());
}

TEST_F(DataServerHTTPTest, ServingToTheNetworkBindsEveryInterfaceAndAdvertises)
{
    m_pServer->m_bServeToNetwork = true;
    ASSERT_EQ(Start(), QBXDataServer::kStarted);
    EXPECT_EQ(ListeningAddress(Port()), "00000000");
    EXPECT_TRUE(GRawHTTPClient::CanConnect("127.0.0.2", Port()));
    EXPECT_EQ(CurlRequest(Port(), "/status").m_nStatus, 200);
    EXPECT_TRUE(m_pServer->IsDNSServiceRegistered());
    EXPECT_EQ(m_pServer->StartBonjourAdvert(), 0) << "a second advert registers nothing more";
    {
        std::lock_guard<std::mutex> lock(m_pRegistrations->m_Mutex);
        const auto& vRecords = m_pRegistrations->m_vRecords;
        ASSERT_EQ(vRecords.size(), 2u);
        EXPECT_EQ(vRecords[0].m_sType, "_quorbel-data._tcp.");
        EXPECT_EQ(vRecords[0].m_vTxt, std::vector<uint8_t>{0});
        EXPECT_EQ(vRecords[0].m_sName,
                  GTextUtils::ConvertUTF16WideStringToUTF8String(QBXDataServer::OSGetHostName()));
        EXPECT_EQ(vRecords[1].m_sType, "_http._tcp.");
        for (const auto& record : vRecords)
            EXPECT_EQ(record.m_nPort, Port()) << "the port the system chose";
    }
    m_pServer->StopServerOperation();
    EXPECT_FALSE(m_pServer->IsDNSServiceRegistered());
    std::lock_guard<std::mutex> lock(m_pRegistrations->m_Mutex);
    for (const auto& record : m_pRegistrations->m_vRecords)
        EXPECT_FALSE(record.m_bActive);
}

// Without an advertisement the server keeps serving and says why; the next start tries again.
TEST_F(DataServerHTTPTest, AFailedAdvertisementKeepsServing)
{
    m_pServer->m_bServeToNetwork = true;
    m_pRegistrations->m_nError = -26;
    StTraceCapture trace;
    ASSERT_EQ(Start(), QBXDataServer::kAdvertisementFailed);
    EXPECT_TRUE(m_pServer->m_bRunning);
    EXPECT_FALSE(m_pServer->IsDNSServiceRegistered());
    EXPECT_EQ(trace.Count(L"*** Bonjour failed to start, err=-26"), 1u);
    EXPECT_EQ(CurlRequest(Port(), "/status").m_nStatus, 200);
    m_pServer->StopServerOperation();
    m_pRegistrations->m_nError = 0;
    ASSERT_EQ(Start(), QBXDataServer::kStarted);
    EXPECT_TRUE(m_pServer->IsDNSServiceRegistered());
}

TEST_F(DataServerHTTPTest, WithoutASystemBusAvahiFailsAndTheServerServes)
{
    StEnvironmentVariable bus("DBUS_SYSTEM_BUS_ADDRESS", "unix:path=" + TempFolder() + "no-such-bus");
    m_pServer->SetRegistrar(NewPlatformServiceRegistrar());
    m_pServer->m_bServeToNetwork = true;
    StTraceCapture trace;
    ASSERT_EQ(Start(), QBXDataServer::kAdvertisementFailed);
    EXPECT_EQ(trace.Count(L"*** Bonjour failed to start, err="), 1u);
    EXPECT_EQ(CurlRequest(Port(), "/status").m_nStatus, 200);
    EXPECT_FALSE(m_pServer->IsDNSServiceRegistered());
}

TEST_F(DataServerHTTPTest, StartFailuresAreReported)
{
    // A port already taken.
    ASSERT_EQ(Start(), QBXDataServer::kStarted);
    QBXDataServerXPlatform second;
    second.m_nManualPort = Port();
    EXPECT_EQ(second.StartServerOperation(), QBXDataServer::kHTTPServerDidNotStart);
    EXPECT_FALSE(second.m_bRunning);
    m_pServer->StopServerOperation();
    EXPECT_FALSE(m_pServer->m_bRunning);
    // No web application.
    m_pDataDirs.reset();
    StEnvironmentVariable dirs("XDG_DATA_DIRS", TempFolder() + "nothing-here");
    // Nor among the program's resources.
    std::filesystem::create_directories(TempFolder() + "no-resources");
    StEnvironmentVariable resources("TALLYSCOPE_RESOURCES", TempFolder() + "no-resources/");
    EXPECT_EQ(Start(), QBXDataServer::kWebApplicationMissing);
}

// Eight clients with mixed requests while the main thread replaces column nodes: every reply is well
// formed, and stopping joins every worker.
TEST_F(DataServerHTTPTest, LoadWhileNodesAreReplaced)
{
    ASSERT_EQ(Start(), QBXDataServer::kStarted);
    constexpr int kClients = 8;
    constexpr int kRequestsEach = 2000;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    std::atomic<int> nBad{0};
    std::atomic<int> nDone{0};
    std::mutex badMutex;
    std::string sFirstBad;
    std::vector<std::thread> vClients;
    for (int nClient = 0; nClient < kClients; ++nClient)
        vClients.emplace_back(
            [&, nClient]
            {
                static const char* const vPaths[] = {"/status", "/columns", "/columns/1-ABCDEF",
                                                     "/info",   "/nothing", "/index.html"};
                for (int i = 0; i < kRequestsEach && std::chrono::steady_clock::now() < deadline; ++i)
                {
                    const char* pPath = vPaths[(i + nClient) % 6];
                    const std::string sExtra = (i % 3 == 0) ? "Accept-Encoding: gzip\r\nX-Maximum-Wait: 5\r\n"
                                                            : "X-Maximum-Wait: 5\r\n";
                    const GRawHTTPClient::SReply reply = GRawHTTPClient::Exchange(
                        Port(), GRawHTTPClient::Request("GET", pPath, sExtra), 20000);
                    bool bGood = reply.m_bReceived &&
                                 (reply.m_nStatus == 200 || reply.m_nStatus == 404 || reply.m_nStatus == 503);
                    if (bGood && reply.m_nStatus == 200 && std::string(pPath) != "/index.html")
                    {
                        const std::string sBody = reply.Header("Content-Encoding") == "gzip"
                                                      ? Gunzip(reply.m_sBody)
                                                      : reply.m_sBody;
                        bGood = ParsesStrictly(sBody);
                    }
                    if (bGood)
                    {
                        // The static files' headers come from the HTTP server, with a blank after the colon.
                        std::string sLength = reply.Header("Content-Length");
                        sLength.erase(0, sLength.find_first_not_of(' '));
                        bGood = sLength == std::to_string(reply.m_sBody.size());
                    }
                    if (!bGood && nBad++ == 0)
                    {
                        std::lock_guard<std::mutex> lock(badMutex);
                        sFirstBad = std::string(pPath) + ": " + reply.m_sRaw.substr(0, 300);
                    }
                    ++nDone;
                }
            });
    int nReplacements = 0;
    while (nDone < kClients * kRequestsEach && std::chrono::steady_clock::now() < deadline)
    {
        // A busy node refuses the change; the document model tries again on its next tick.
        if (ReplaceColumn(10 + nReplacements % 50))
            ++nReplacements;
        m_pColumns->GetHandler()->UncacheContent();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    for (std::thread& client : vClients)
        client.join();
    EXPECT_EQ(nBad, 0) << sFirstBad;
    EXPECT_GT(nReplacements, 0);
    EXPECT_EQ(m_pServer->StopServerOperation(), 0);
    EXPECT_FALSE(m_pServer->m_bRunning);
}
} // namespace
