// The device kit's client sets: who is called, when, on which turn of the main loop, and what is dropped.
#include "Lumo/QBXClientMessaging.h"

#include "Lumo/LumoLogging.h"
#include "Support/StTraceCapture.h"
#include "Support/StVirtualClock.h"
#include "Support/TallyscopeTest.h"
#include "Support/WaitUntil.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace
{
// Stands in for a client protocol with a single event. The empty body lets a client override it or
// leave it.
class Protocol
{
public:
    virtual void Event(int) {}
    virtual ~Protocol() = default;
};

// A named subclass without additions, which gives the tests short access to the base's Action
// type.
class Messaging : public QBXClientMessaging<Protocol>
{
};

// Every event it hears, as "<name>:<value>", into a log shared by the clients of a test.
class Client : public Protocol
{
public:
    // The log is held by reference and has to outlive the client. The tests pass the fixture's
    // log, which is destroyed after their local clients.
    Client(std::string sName, std::vector<std::string>& vLog) : m_sName(std::move(sName)), m_vLog(vLog) {}
    void Event(int nValue) override
    {
        m_vLog.push_back(m_sName + ":" + std::to_string(nValue));
        // Runs after the entry is logged, so a client that removes itself here has already
        // recorded the event.
        if (m_OnEvent)
            m_OnEvent();
    }
    std::string m_sName;
    std::vector<std::string>& m_vLog;
    std::function<void()> m_OnEvent;
};

Messaging::Action Send(int nValue)
{
    // The value is captured by copy because a queued action runs long after Send has returned.
    return [nValue](Protocol* pClient) { pClient->Event(nValue); };
}

class QBXClientMessagingTest : public TallyscopeTest
{
protected:
    StVirtualClock m_Clock;
    Messaging m_Messaging;
    std::vector<std::string> m_vLog;
};

TEST_F(QBXClientMessagingTest, AddingTwiceAndRemovingOnceLeavesNoClientAndAnEmptySetHearsNothing)
{
    Client a("a", m_vLog);
    // With no client in the set this delivery has nobody to call and must pass quietly.
    m_Messaging.PerformActionOnClients(Send(1));
    m_Messaging.AddClient(&a);
    m_Messaging.AddClient(&a);
    m_Messaging.PerformActionOnClients(Send(2));
    m_Messaging.RemoveClient(&a);
    // Removing a client that is no longer there must do no harm.
    m_Messaging.RemoveClient(&a);
    m_Messaging.PerformActionOnClients(Send(3));
    EXPECT_EQ(m_vLog, std::vector<std::string>{"a:2"}) << "once per delivery, however often added";
}

TEST_F(QBXClientMessagingTest, AClientThatLeavesInsideAnEventHearsNoMoreAndTheOthersAreStillCalled)
{
    // The set keeps bare pointers. Owning the clients through unique_ptr keeps their addresses
    // fixed while the vector grows.
    std::vector<std::unique_ptr<Client>> vClients;
    for (const char* pName : {"a", "b", "c"})
    {
        vClients.push_back(std::make_unique<Client>(pName, m_vLog));
        m_Messaging.AddClient(vClients.back().get());
    }
    // Whichever the pointer order, the one who leaves is called first or in the middle or last.
    for (auto& pClient : vClients)
        pClient->m_OnEvent = [this, p = pClient.get()] { m_Messaging.RemoveClient(p); };
    // Each client removes itself while the delivery still holds the set on this same thread. The
    // removal must neither deadlock nor be skipped, or the second delivery would add to the log.
    m_Messaging.PerformActionOnClients(Send(1));
    EXPECT_EQ(m_vLog.size(), 3u) << "the delivery runs over its copy";
    m_Messaging.PerformActionOnClients(Send(2));
    EXPECT_EQ(m_vLog.size(), 3u);
}

TEST_F(QBXClientMessagingTest, AQueuedDeliveryFromTheMainThreadRunsOnALaterTurn)
{
    Client a("a", m_vLog);
    m_Messaging.AddClient(&a);
    m_Messaging.PerformActionOnClientsOnMainThread(Send(1));
    EXPECT_TRUE(m_vLog.empty()) << "not at once, even on the main thread";
    m_Clock.RunDue();
    EXPECT_EQ(m_vLog, std::vector<std::string>{"a:1"});
    // The client is local and dies before the fixture's set does, so its address is taken out
    // first.
    m_Messaging.RemoveClient(&a);
}

TEST_F(QBXClientMessagingTest, DeliveriesQueuedFromAWorkerReachEveryClientInTheirOrder)
{
    Client a("a", m_vLog);
    Client b("b", m_vLog);
    m_Messaging.AddClient(&a);
    m_Messaging.AddClient(&b);
    std::thread worker(
        [this]
        {
            for (int n = 1; n <= 3; ++n)
                m_Messaging.PerformActionOnClientsOnMainThread(Send(n));
        });
    // Joined before the clock runs, so all three deliveries are queued by then and run on this
    // thread. The log needs no lock.
    worker.join();
    m_Clock.RunDue();
    ASSERT_EQ(m_vLog.size(), 6u);
    // Which client is called first depends on pointer order, so the log is split by client and the
    // order is checked within each part.
    for (const char* pName : {"a", "b"})
    {
        std::vector<std::string> vMine;
        for (const std::string& s : m_vLog)
            if (s[0] == pName[0])
                vMine.push_back(s);
        EXPECT_EQ(vMine, (std::vector<std::string>{std::string(pName) + ":1", std::string(pName) + ":2",
                                                   std::string(pName) + ":3"}));
    }
    m_Messaging.RemoveClient(&a);
    m_Messaging.RemoveClient(&b);
}

TEST_F(QBXClientMessagingTest, WhileAnotherThreadHoldsTheSetADeliveryGivesUpAfterTwentyMilliseconds)
{
    Client a("a", m_vLog);
    m_Messaging.AddClient(&a);
    std::mutex mutex;
    std::condition_variable released;
    bool bRelease = false;
    // Atomic because the worker sets it while this thread polls it.
    std::atomic<bool> bHolding{false};
    // The worker's delivery blocks inside its event, holding the set.
    std::thread worker(
        [&]
        {
            m_Messaging.PerformActionOnClients(
                [&](Protocol*)
                {
                    bHolding = true;
                    std::unique_lock<std::mutex> lock(mutex);
                    released.wait(lock, [&] { return bRelease; });
                });
        });
    // Without this wait the main thread could take the set first, and its delivery would go
    // through.
    ASSERT_TRUE(WaitUntil([&] { return bHolding.load(); }));
    const auto start = std::chrono::steady_clock::now();
    m_Messaging.PerformActionOnClients(Send(1));
    const auto waited = std::chrono::steady_clock::now() - start;
    {
        // The flag changes under the mutex the worker waits with, so the wake-up cannot fall
        // between its check and its sleep.
        std::lock_guard<std::mutex> lock(mutex);
        bRelease = true;
    }
    released.notify_all();
    worker.join();
    // The worker's own action logs nothing, so an entry here could come only from the delivery
    // that should have given up.
    EXPECT_TRUE(m_vLog.empty()) << "dropped without a word";
    // One millisecond below the nominal twenty, as slack for rounding.
    EXPECT_GE(waited, std::chrono::milliseconds(19));
    // With the worker gone the set is free again, and the dropped delivery is not made up for: the
    // log holds the second value alone.
    m_Messaging.PerformActionOnClients(Send(2));
    EXPECT_EQ(m_vLog, std::vector<std::string>{"a:2"});
    m_Messaging.RemoveClient(&a);
}

TEST_F(QBXClientMessagingTest, ADeliveryStillQueuedWhenItsObjectGoesIsDropped)
{
    Client a("a", m_vLog);
    auto pGoing = std::make_unique<Messaging>();
    pGoing->AddClient(&a);
    pGoing->PerformActionOnClientsOnMainThread(Send(1));
    // A second, living object queues on the same loop, which shows that the drop concerns the
    // destroyed object and not the whole queue.
    m_Messaging.AddClient(&a);
    m_Messaging.PerformActionOnClientsOnMainThread(Send(2));
    pGoing.reset();
    // Without the object's liveness token the first delivery would run on freed memory.
    m_Clock.RunDue();
    EXPECT_EQ(m_vLog, std::vector<std::string>{"a:2"}) << "the living object's delivery still arrives";
    m_Messaging.RemoveClient(&a);
}

// StringFromArgs takes a va_list, so a variadic wrapper is needed to call it with plain arguments.
// The text is kept in a local because va_end has to run before the return.
cppstring Formatted(const wchar_t* pFormat, ...)
{
    va_list arguments;
    va_start(arguments, pFormat);
    cppstring sText = LumoLogging::StringFromArgs(pFormat, arguments);
    va_end(arguments);
    return sText;
}

TEST_F(QBXClientMessagingTest, TheKitsLogLineIsOneTraceFromLumoWithItsFormattedText)
{
    EXPECT_EQ(Formatted(L"%d of %ls", 3, L"four"), L"3 of four");
    EXPECT_EQ(Formatted(L""), L"");
    // The capture must exist before the line is logged, or there would be nothing to count.
    StTraceCapture trace;
    LumoLogging::LogString(L"*** Peripheral %ls", L"gone");
    EXPECT_EQ(trace.Count(L"Lumo Log(1) : *** Peripheral gone"), 1u);
}
} // namespace
