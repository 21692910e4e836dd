/*
 * Tests the tree of nodes that routes a request path to a handler, along with the request and
 * response records it works on. The fixture's handlers answer with their own names, so a response
 * body shows which node was reached. The two concurrent tests park a request inside a handler with
 * a gate, act on the tree from the test's thread, then open the gate and collect the result. That
 * order matters, because the parked handler waits without a time limit.
 */
#include "DataServer/RSTNode.h"
#include "DataServer/Property/QBXDictionary.h"
#include "DataServer/Property/QBXValue.h"
#include "DataServer/RSTRequest.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace
{
// Answers its own path with its name and declines the rest; counts its living instances.
class NamedHandler : public RSTRequestHandler
{
public:
    // With bAnswers false the handler declines even its own path, which models a node that exists
    // only for its children.
    explicit NamedHandler(std::string sName, bool bAnswers = true) : m_sName(std::move(sName)), m_bAnswers(bAnswers)
    {
        ++s_nAlive;
    }
    ~NamedHandler() override { --s_nAlive; }
    // The path received is what remains below the node: empty or "/" means the node itself, and
    // anything else is declined with null. The gate comes before that decision, so a declining
    // handler can be held as well.
    RSTResponse* HandleRequest(RSTRequest&, const cppstring& sPath) override
    {
        m_sLastPath = sPath;
        if (m_pGate != nullptr)
            m_pGate->Wait();
        if (!m_bAnswers || !(sPath.empty() || sPath == L"/"))
            return nullptr;
        RSTResponse* pResponse = RSTResponse::NewOKResponse();
        // The OK response arrives with a page of its own, which the name replaces. Widening
        // character by character suits the plain ASCII names used here.
        pResponse->SetBodyBytesFromString(cppstring(m_sName.begin(), m_sName.end()));
        return pResponse;
    }

    // Holds a request inside the handler until opened.
    struct Gate
    {
        std::mutex m_Mutex;
        std::condition_variable m_Changed;
        bool m_bEntered = false;
        bool m_bOpen = false;
        // Reports the entry under the mutex, then blocks until Open.
        void Wait()
        {
            std::unique_lock<std::mutex> lock(m_Mutex);
            m_bEntered = true;
            m_Changed.notify_all();
            // The condition also covers an Open that came first and wake-ups without cause.
            m_Changed.wait(lock, [this] { return m_bOpen; });
        }
        // Returns false when no request has entered within 5 seconds, so a routing mistake shows
        // up as a failed assertion.
        bool WaitEntered()
        {
            std::unique_lock<std::mutex> lock(m_Mutex);
            return m_Changed.wait_for(lock, std::chrono::seconds(5), [this] { return m_bEntered; });
        }
        // The gate never shuts again, so later requests pass straight through.
        void Open()
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            m_bOpen = true;
            // Both kinds of waiter share one condition variable, so all of them are woken and each
            // checks its own flag.
            m_Changed.notify_all();
        }
    };

    std::string m_sName;
    bool m_bAnswers;
    cppstring m_sLastPath;
    // Borrowed: the gate must outlive every request that may enter this handler. Null means no
    // holding.
    Gate* m_pGate = nullptr;
    // Atomic because the last reference to a handler can be dropped on the request's thread.
    static std::atomic<int> s_nAlive;
};
std::atomic<int> NamedHandler::s_nAlive{0};

// Copies by length instead of relying on a closing zero. The copy also lets callers pass a
// response that dies at the end of their statement.
std::string Body(const RSTResponse& response)
{
    return std::string(reinterpret_cast<const char*>(response.m_pBodyBytes), response.m_nBodyLength);
}

std::shared_ptr<RSTNode> NodeWith(std::shared_ptr<RSTRequestHandler> pHandler)
{
    auto pNode = std::make_shared<RSTNode>();
    pNode->SetHandler(std::move(pHandler));
    return pNode;
}

// The root has no handler, so an empty path ends in a 404. A fresh tree is built for each test,
// which may then change it freely.
class RSTNodeTest : public ::testing::Test
{
protected:
    // root ── status (answers) ── deep (answers)
    //      └─ control (declines) ── start (answers)
    void SetUp() override
    {
        m_pRoot = std::make_shared<RSTNode>();
        auto pStatus = NodeWith(std::make_shared<NamedHandler>("status"));
        pStatus->SetChildForName(NodeWith(std::make_shared<NamedHandler>("deep")), L"deep");
        ASSERT_TRUE(m_pRoot->SetChildForName(pStatus, L"status"));
        auto pControl = NodeWith(std::make_shared<NamedHandler>("control", false));
        pControl->SetChildForName(NodeWith(std::make_shared<NamedHandler>("start")), L"start");
        ASSERT_TRUE(m_pRoot->SetChildForName(pControl, L"control"));
    }
    // Routing follows sPath, without a leading slash; the URI serves the text of the 404 page. The
    // returned pointer takes over the response's reference. It uses the fixture's one request, so
    // it belongs on the test's thread only.
    RSTResponsePtr Ask(const cppstring& sPath)
    {
        m_Request.m_sURI = L"/" + sPath;
        return RSTResponsePtr(m_pRoot->BuildResponse(m_Request, sPath));
    }
    std::shared_ptr<RSTNode> m_pRoot;
    RSTRequest m_Request;
};

TEST_F(RSTNodeTest, PathsWalkTheTree)
{
    struct Case
    {
        const wchar_t* pPath;
        int64_t nStatus;
        const char* pBody; // of a 200
    };
    // A trailing slash still means the node itself. A declining node does not block its children:
    // "control" is 404 while "control/start" answers. Empty segments are not collapsed, so
    // "/status" and "status//deep" find nothing.
    const Case cases[] = {
        {L"status", 200, "status"},
        {L"status/", 200, "status"},
        {L"status/deep", 200, "deep"},
        {L"control/start", 200, "start"},
        {L"control", 404, nullptr},
        {L"control/", 404, nullptr},
        {L"control/other", 404, nullptr},
        {L"", 404, nullptr},
        {L"/status", 404, nullptr},
        {L"status//deep", 404, nullptr},
        {L"nothing/at/all", 404, nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.pPath, c.pPath + std::wcslen(c.pPath)));
        const RSTResponsePtr pResponse = Ask(c.pPath);
        ASSERT_NE(pResponse, nullptr);
        EXPECT_EQ(pResponse->m_nStatusCode, c.nStatus);
        if (c.pBody != nullptr)
        {
            EXPECT_EQ(Body(*pResponse), c.pBody);
        }
    }
}

TEST_F(RSTNodeTest, NotFoundPageEchoesTheURIEscaped)
{
    // The URI differs from the routed path on purpose: the page must quote the URI.
    m_Request.m_sURI = L"/x<script>alert('1')</script>&";
    const RSTResponsePtr pResponse(m_pRoot->BuildResponse(m_Request, L"x<script>"));
    ASSERT_EQ(pResponse->m_nStatusCode, 404);
    // Angle brackets, apostrophes and the ampersand become entities, while slashes and parentheses
    // stay: alert('1') turns into alert(&#39;1&#39;).
    EXPECT_EQ(Body(*pResponse),
              "<html><head><title>404 Not Found</title></head><body><h1>Not Found</h1><p>The request URL "
              "/x&lt;script&gt;alert(&#39;1&#39;)&lt;/script&gt;&amp; was not found on this server.</p>");
    cppstring sType;
    EXPECT_TRUE(pResponse->GetHeader(L"Content-Type", &sType));
    EXPECT_EQ(sType, L"text/html; charset=utf8");
    m_Request.m_sURI = L"/plain/path";
    const RSTResponsePtr pPlain(m_pRoot->BuildResponse(m_Request, L"plain/path"));
    EXPECT_NE(Body(*pPlain).find("URL /plain/path was not"), std::string::npos);
}

TEST_F(RSTNodeTest, ReplacingAChildDropsItsSubtreeAndKeepsTheOthers)
{
    // Counted relative to the start: from four handlers, status and deep go and one comes, which
    // leaves three.
    const int nBefore = NamedHandler::s_nAlive;
    ASSERT_TRUE(m_pRoot->SetChildForName(NodeWith(std::make_shared<NamedHandler>("new")), L"status"));
    EXPECT_EQ(NamedHandler::s_nAlive, nBefore - 1) << "status and deep went, new came";
    EXPECT_EQ(Body(*Ask(L"status")), "new");
    EXPECT_EQ(Ask(L"status/deep")->m_nStatusCode, 404);
    EXPECT_EQ(Body(*Ask(L"control/start")), "start");
    EXPECT_EQ(m_pRoot->GetChildNames(), (std::vector<cppstring>{L"control", L"status"}));
    ASSERT_TRUE(m_pRoot->DeleteChildNodes());
    EXPECT_TRUE(m_pRoot->GetChildNames().empty());
}

// A node replaced while a request works in it lives until the request leaves it.
TEST_F(RSTNodeTest, ARequestKeepsWhatItEnteredAlive)
{
    // Declared before the future, so it is destroyed after it and outlasts the request's thread.
    NamedHandler::Gate gate;
    auto pHandler = std::make_shared<NamedHandler>("old");
    pHandler->m_pGate = &gate;
    // Watches the handler without keeping it alive. Together with the move below, this leaves the
    // tree as the only owner.
    std::weak_ptr<NamedHandler> pWeak = pHandler;
    ASSERT_TRUE(m_pRoot->SetChildForName(NodeWith(std::move(pHandler)), L"busy"));
    auto future = std::async(std::launch::async,
                             [this]
                             {
                                 // The thread has its own request, because the test's thread uses
                                 // the fixture's.
                                 RSTRequest request;
                                 request.m_sURI = L"/busy";
                                 RSTResponsePtr pResponse(m_pRoot->BuildResponse(request, L"busy"));
                                 return Body(*pResponse);
                             });
    // Without this wait the replacement below could happen before the request had found the old
    // node.
    ASSERT_TRUE(gate.WaitEntered());
    // The root's lock is free while the child works: the tree changes meanwhile.
    ASSERT_TRUE(m_pRoot->SetChildForName(NodeWith(std::make_shared<NamedHandler>("fresh")), L"busy"));
    EXPECT_FALSE(pWeak.expired()) << "the request still uses the old handler";
    gate.Open();
    EXPECT_EQ(future.get(), "old");
    // The result is ready only after the request's call has returned, so its reference to the old
    // node is already gone.
    EXPECT_TRUE(pWeak.expired()) << "gone with the request";
    EXPECT_EQ(Body(*Ask(L"busy")), "fresh");
}

// A request holds a node's lock while its handler works: changes of that node wait 300 ms, then give up
// and change nothing; requests get 503.
TEST_F(RSTNodeTest, ABusyNodeRefusesChangesAndAnswersBusy)
{
    NamedHandler::Gate gate;
    auto pHandler = std::make_shared<NamedHandler>("held");
    pHandler->m_pGate = &gate;
    // Kept at hand so that the test can change this node directly, without going through the root.
    auto pNode = NodeWith(pHandler);
    pNode->SetChildForName(NodeWith(std::make_shared<NamedHandler>("child")), L"child");
    ASSERT_TRUE(m_pRoot->SetChildForName(pNode, L"held"));
    auto future = std::async(std::launch::async,
                             [this]
                             {
                                 RSTRequest request;
                                 RSTResponsePtr pResponse(m_pRoot->BuildResponse(request, L"held"));
                                 return pResponse->m_nStatusCode;
                             });
    ASSERT_TRUE(gate.WaitEntered());
    EXPECT_FALSE(pNode->SetChildForName(NodeWith(std::make_shared<NamedHandler>("other")), L"child"));
    EXPECT_FALSE(pNode->DeleteChildNodes());
    // Starts as true, so the false below must come from the call. The flag is needed because an
    // empty list alone could also mean a node without children.
    bool bLocked = true;
    EXPECT_TRUE(pNode->GetChildNames(&bLocked).empty());
    EXPECT_FALSE(bLocked);
    // The way to the child leads through the held node, whose lock is taken, so the child is not
    // reached although it is idle.
    const RSTResponsePtr pBusy = Ask(L"held/child");
    EXPECT_EQ(pBusy->m_nStatusCode, 503);
    // Must come before the result is collected, or both threads would wait for each other.
    gate.Open();
    EXPECT_EQ(future.get(), 200);
    EXPECT_EQ(pNode->GetChildNames(&bLocked), std::vector<cppstring>{L"child"}) << "nothing changed";
    EXPECT_TRUE(bLocked);
    // The name list alone could not tell "child" from its refused replacement, which has the same
    // name; the body can.
    EXPECT_EQ(Body(*Ask(L"held/child")), "child");
    EXPECT_TRUE(pNode->DeleteChildNodes());
}

TEST(RSTRequest, BodiesAndTheirLength)
{
    RSTRequest request;
    request.SetBodyBytesFromString(L"caf\u00e9");
    // The accented letter takes two bytes in UTF-8, so 3 + 2 gives 5.
    EXPECT_EQ(request.m_nBodyLength, 5u) << "bytes, not characters";
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(request.m_pBodyBytes), 5), "caf\xc3\xa9");
    EXPECT_EQ(request.m_pHeaders->GetPropForKey(L"Content-Length")->GetUInt(), 5u);
    EXPECT_EQ(request.m_pHeaders->GetPropForKey(L"Content-Length")->GetNumericType(), QBXProperty::kNumericUInt);
    uint8_t borrowed[3] = {1, 2, 3};
    // With false the caller keeps the array, which lies on the stack here and must not be freed.
    request.SetBodyBytes(borrowed, 3, false);
    EXPECT_EQ(request.m_pHeaders->GetPropForKey(L"Content-Length")->GetUInt(), 3u);
    // A borrowed body is not freed: the sanitizer would report a bad free here.
    request.SetBodyBytes(new uint8_t[2]{4, 5}, 2, true);
    // The true above hands the array to the request, so it has to come from new[]. Each new body
    // rewrites the length header.
    EXPECT_EQ(request.m_pHeaders->GetPropForKey(L"Content-Length")->GetUInt(), 2u);
    // Header names are case-sensitive.
    request.SetHeader(L"X-Name", L"v");
    EXPECT_TRUE(request.GetHeader(L"X-Name"));
    EXPECT_FALSE(request.GetHeader(L"x-name"));
}

TEST(RSTResponse, StandardResponses)
{
    const RSTResponsePtr pOK(RSTResponse::NewOKResponse());
    EXPECT_EQ(pOK->m_nStatusCode, 200);
    EXPECT_EQ(pOK->m_sReasonPhrase, L"OK");
    EXPECT_NE(Body(*pOK).find("<title>Cool! I dig it!</title>"), std::string::npos);
    const RSTResponsePtr pBusy(RSTResponse::NewServerBusyResponse());
    EXPECT_EQ(pBusy->m_nStatusCode, 503);
    EXPECT_EQ(pBusy->m_sReasonPhrase, L"Service Unavailable");
    // A response is born with one reference, and the smart pointer takes it over without adding
    // another.
    EXPECT_EQ(pBusy->RefCount(), 1);
    pBusy->Retain();
    EXPECT_EQ(pBusy->RefCount(), 2);
    // Balances the Retain; without it the response would outlive its pointer.
    pBusy->Release();
}
} // namespace
