/*
 * Checks what an HTTP client sees of the application's model: which paths answer, what remains of
 * a deleted column, and whether replies stay whole during rebuilds and a fast collection. Single
 * requests go through Request, which turns the main loop while it waits. The polling tests instead
 * start their own client threads, which call CurlRequest directly, while the test thread keeps the
 * main loop and its tick running. Those threads take the port as a value and share only atomics or
 * data under a mutex with the test.
 */
#include "Acquisition/ZIDIBrain.h"
#include "App/GApplicationBrain.h"
#include "Base/QBXAsyncQueue.h"
#include "Collection/GCollectionRecord.h"
#include "Collection/GSourceServer.h"
#include "Data/GColumn.h"
#include "Data/GDataSet.h"
#include "Data/GDataWorld.h"
#include "DataServer/GDSInterface.h"
#include "DataServer/GDSInterfaceHTTPFixture.h"
#include "DataServer/QBXDataServer.h"
#include "Objects/GMessenger.h"
#include "Platform/RunLoop/GRunLoop.h"
#include "Sensors/ZIDISensor.h"
#include "Support/Simulated/ZIDISimulatedSource.h"
#include "Support/TallyscopeTest.h"

#include <gtest/gtest.h>
#include <json/json.h>

#include <atomic>
#include <future>
#include <mutex>
#include <sstream>
#include <thread>

namespace
{
TEST_F(GDSInterfaceHTTPTest, UnknownAndUnpublishedPathsAreNotFound)
{
    // A rebuild still pending would change the tree during the requests, so it is waited for
    // first; the result is not checked here.
    RunUntil([] { return !GDSInterface::SharedInterface()->IsRebuildColumnsPending(); });
    for (const char* pPath : {"/views", "/sensors", "/columns/1-ABCDEF", "/columns/nothing/deeper"})
        EXPECT_EQ(Request(pPath).m_nStatus, 404) << pPath;
    const SCurlReply info = Request("/info");
    EXPECT_EQ(info.m_nStatus, 200);
    EXPECT_EQ(ParseStrictJSON(info.m_sBody)["apiVers"].asString(), "1.0.2");
    EXPECT_TRUE(ParseStrictJSON(Request("/datasets").m_sBody).empty());
    // The web application is served as its manifest lists it.
    const SCurlReply page = Request("/");
    EXPECT_EQ(page.m_nStatus, 200);
    EXPECT_NE(page.m_sBody.find("/status"), std::string::npos);
    EXPECT_EQ(Request("/tpcw.appcache").m_nStatus, 200);
}

// A column deleted between two polls still answers with its last values; a new one appears on the tick.
TEST_F(GDSInterfaceHTTPTest, AColumnDeletedBetweenTwoPollsKeepsItsLastReply)
{
    GDataWorld* pWorld = Brain()->m_pDataWorld;
    GDataSet* pSet = pWorld->AddNewDataSet(L"Polled");
    GColumn* pColumn = pWorld->AddNewColumn(pSet->GetName(), L"P");
    pColumn->SetCellValues(0, std::vector<double>{1.0, 2.0});
    const std::string sPath = "/columns/" + ClientID(pColumn->GetID());
    // The column has no node until a tick publishes it, so the path is asked for again until it
    // answers 200.
    ASSERT_TRUE(RunUntil([&] { return Request(sPath).m_nStatus == 200; }));
    const std::string sBefore = Request(sPath).m_sBody;
    EXPECT_EQ(ParseStrictJSON(sBefore)["values"].size(), 2u);
    GStdObject::DeleteObject(pSet, pColumn->GetID());
    // The prefix "/columns/" is nine characters long, so the rest of the path is the client ID.
    const std::string sClientID = sPath.substr(9);
    // Only once the column has left the status has the tick seen the deletion. Asking for the
    // values earlier would prove nothing about the time after it.
    ASSERT_TRUE(RunUntil(
        [&] { return !ParseStrictJSON(Request("/status").m_sBody)["columns"].isMember(sClientID); }));
    const SCurlReply after = Request(sPath);
    EXPECT_EQ(after.m_nStatus, 200);
    EXPECT_EQ(after.m_sBody, sBefore);
}

// Clients poll while the tick rebuilds every column again and again: each reply is whole.
TEST_F(GDSInterfaceHTTPTest, RebuildsUnderEightPollingClientsGiveWholeReplies)
{
    GDataWorld* pWorld = Brain()->m_pDataWorld;
    GDataSet* pSet = pWorld->AddNewDataSet(L"Rebuilt");
    GColumn* pColumn = pWorld->AddNewColumn(pSet->GetName(), L"R");
    pColumn->SetCellValues(0, std::vector<double>(500, 1.5));
    const std::string sColumn = "/columns/" + ClientID(pColumn->GetID());
    ASSERT_TRUE(RunUntil([&] { return Request(sColumn).m_nStatus == 200; }));
    const uint16_t nPort = Port();
    std::atomic<bool> bStop{false};
    std::atomic<int> nBad{0};
    std::atomic<int> nReplies{0};
    std::vector<std::thread> vClients;
    for (int c = 0; c < 8; ++c)
        vClients.emplace_back(
            [&, c]
            {
                // Even clients read the 500 values and odd ones the status, so four threads poll
                // each path.
                const std::string sPath = c % 2 == 0 ? sColumn : std::string("/status");
                while (!bStop)
                {
                    const SCurlReply reply = CurlRequest(nPort, sPath, "GET", {"X-Maximum-Wait: 1"});
                    // A 503 counts neither as a bad reply nor as a reply; the client simply asks
                    // again.
                    if (reply.m_nStatus == 503)
                        continue;
                    const Json::Value root = ParseStrictJSON(reply.m_sBody);
                    // A column reply must hold all 500 values, so one taken halfway through a
                    // rebuild with fewer would count as bad. The status must have both of its main
                    // parts.
                    const bool bWhole =
                        reply.m_nStatus == 200 &&
                        (c % 2 == 0 ? root["values"].size() == 500u
                                    : root.isMember("columns") && root.isMember("collection"));
                    if (!bWhole)
                        ++nBad;
                    ++nReplies;
                }
            });
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (std::chrono::steady_clock::now() < end)
    {
        GDSInterface::SharedInterface()->SetRebuildColumns();
        // Waiting for the flag to clear lets each request for a rebuild be carried out by a tick
        // before the next one is made; otherwise many requests would merge into one.
        GRunLoop::Main().RunUntil([] { return !GDSInterface::SharedInterface()->IsRebuildColumnsPending(); },
                                  2000);
    }
    bStop = true;
    for (std::thread& client : vClients)
        client.join();
    EXPECT_EQ(nBad.load(), 0);
    // Guards against an empty success: with no replies at all, nBad would be zero too.
    EXPECT_GT(nReplies.load(), 8);
}

// POST control/start runs a collection of the simulated family; a client polling every 30 ms sees
// prefixes of the final column, which holds every row once; the status follows the collection.
TEST_F(GDSInterfaceHTTPTest, AClientFollowsAFastCollectionRowByRow)
{
    constexpr double kDeltaT = 1e-4;
    constexpr double kSeconds = 2.0;
    ZIDIBrain* pManager = DevUZABrain(true);
    ZIDISensor* pSensor = AddSimulatedSensor(kDeltaT, kSeconds);
    // This comes after the sensor is added, so that TearDown has a source to remove even when the
    // test is skipped.
    if (GDSInterface::IsCollectionDisabled())
        GTEST_SKIP() << "the collect command is disabled in this environment";

    const SCurlReply started = Request("/control/start", "POST");
    ASSERT_EQ(ParseStrictJSON(started.m_sBody)["result"].asInt(), 0) << started.m_sBody;
    // The reply to the POST may come before the collection runs, so the column's ID is read only
    // after m_bCollecting is set.
    ASSERT_TRUE(RunUntil([&] { return pManager->m_bCollecting; }));
    const uint64_t nColumnID = pSensor->GetSensorColumnIDs().at(0);
    const std::string sPath = "/columns/" + ClientID(nColumnID);
    const uint16_t nPort = Port();

    std::mutex mutex;
    std::vector<Json::Value> vSeen;
    std::atomic<bool> bStop{false};
    std::atomic<bool> bSawCollecting{false};
    std::thread client(
        [&]
        {
            while (!bStop)
            {
                // The client is a plain thread and does not use Request, because the test thread
                // turns the main loop itself below.
                const SCurlReply reply =
                    CurlRequest(nPort, sPath, "GET", {"Accept-Encoding: identity", "X-Maximum-Wait: 1"});
                if (reply.m_nStatus == 200)
                {
                    std::lock_guard<std::mutex> lock(mutex);
                    vSeen.push_back(ParseStrictJSON(reply.m_sBody)["values"]);
                }
                // Once a collection has been seen the status is no longer asked for, which leaves
                // the client to poll the column alone.
                if (!bSawCollecting &&
                    ParseStrictJSON(CurlRequest(nPort, "/status").m_sBody)["collection"]["isCollecting"]
                        .asBool())
                    bSawCollecting = true;
                // The client's own polling period.
                std::this_thread::sleep_for(std::chrono::milliseconds(30));
            }
        });
    EXPECT_TRUE(RunUntil([&] { return !pManager->m_bCollecting; }, 60000));
    const GColumn* pColumn = dynamic_cast<GColumn*>(GStdObject::GetStdObjectPtr(nColumnID));
    ASSERT_NE(pColumn, nullptr);
    const std::size_t nRows = pColumn->GetNumCells();
    // With 2.0 s at 1e-4 s the division gives 20000, and one more row makes 20001.
    EXPECT_EQ(nRows, static_cast<std::size_t>(kSeconds / kDeltaT) + 1);
    // The last rows reach the client once the cache stops throttling.
    EXPECT_TRUE(RunUntil(
        [&]
        {
            std::lock_guard<std::mutex> lock(mutex);
            return !vSeen.empty() && vSeen.back().size() == nRows;
        },
        20000));
    // After the join the client no longer touches vSeen, so the checks below read it without the
    // mutex.
    bStop = true;
    client.join();
    EXPECT_TRUE(bSawCollecting);
    // The status follows on the next tick.
    EXPECT_TRUE(RunUntil(
        [] { return !ParseStrictJSON(Request("/status").m_sBody)["collection"]["isCollecting"].asBool(); }));

    ASSERT_FALSE(vSeen.empty());
    const Json::Value& final = vSeen.back();
    // The values must rise strictly, so a row sent twice, as in 1, 2, 2, 3, fails just as a
    // swapped pair does.
    for (Json::ArrayIndex i = 1; i < final.size(); ++i)
        ASSERT_LT(final[i - 1].asDouble(), final[i].asDouble())
            << "row " << i << " seen twice or out of order";
    std::size_t nPrefixes = 0;
    for (const Json::Value& seen : vSeen)
    {
        ASSERT_LE(seen.size(), final.size());
        for (Json::ArrayIndex i = 0; i < seen.size(); ++i)
            ASSERT_EQ(seen[i], final[i]) << "row " << i;
        // Counts the replies that are neither empty nor complete: sizes 0, 400, 20001 give one.
        // Without such a reply the prefix check above would hold trivially.
        nPrefixes += seen.size() > 0 && seen.size() < final.size() ? 1 : 0;
    }
    std::string sSizes;
    for (const Json::Value& seen : vSeen)
        sSizes += std::to_string(seen.size()) + " ";
    EXPECT_GT(nPrefixes, 0u) << "the client saw the column only when it was complete: " << sSizes;
}
} // namespace
