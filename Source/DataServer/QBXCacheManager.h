#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class RSTPropertyHandler;
class RSTResponse;

// How a cached reply is encoded.
enum CachedResponseEncodingType : int32_t
{
    kCachedEncodingJSON = 0,
    kCachedEncodingDeflate = 1,
    kCachedEncodingGzip = 2,
};

// The response cache: per property handler the last JSON reply, and its gzip and deflate forms once a
// client asked for them, built on one worker thread and shared by every request. While a collection runs
// it throttles: a handler's content is dropped at most once per throttle interval.
class QBXCacheManager
{
public:
    // State bits of a node.
    static constexpr uint32_t kJSONValid = 0x1;
    static constexpr uint32_t kGzipValid = 0x2;
    static constexpr uint32_t kDeflateValid = 0x100;
    static constexpr uint32_t kJSONWanted = 0x4;
    static constexpr uint32_t kGzipWanted = 0x8;
    static constexpr uint32_t kDeflateWanted = 0x200;
    static constexpr uint32_t kJSONStarted = 0x10;
    static constexpr uint32_t kGzipStarted = 0x20;
    static constexpr uint32_t kDeflateStarted = 0x400;
    static constexpr uint32_t kDropContent = 0x40;
    static constexpr uint32_t kHandlerDeleted = 0x80;

    static QBXCacheManager* SharedManager();
    static void Shutdown();

    // The reply in that encoding, one reference for the caller; 503 when it is not ready in time.
    RSTResponse* ContentForHandler(const std::shared_ptr<RSTPropertyHandler>& pHandler,
                                   CachedResponseEncodingType eEncoding, double fLongestWaitSeconds);
    // Every request waiting for a reply now gets its 503 at once: the server is stopping.
    void EndWaits();
    void UncacheContentForHandler(uint64_t nHandlerID);
    void HandlerWillBeDeleted(uint64_t nHandlerID);
    void SetIsThrottling(bool bOn);
    bool IsThrottling();
    double ThrottleInterval();
    // The cache's clock, seconds since the epoch; a test gives its own. Null restores the system's.
    void SetClock(std::function<double()> clock);
    double Now();

    // For tests and diagnostics: the state bits of a handler's node, 0 when it has none; the number of
    // JSON serialisations done so far.
    uint32_t StateOfHandler(uint64_t nHandlerID);
    uint64_t SerializationCount();
    // How often the worker found a handler's lock busy.
    uint64_t BusyLockCount();
    // Whether the worker has no pass running or due.
    bool IsIdle();

    ~QBXCacheManager();
    QBXCacheManager(const QBXCacheManager&) = delete;
    QBXCacheManager& operator=(const QBXCacheManager&) = delete;

private:
    QBXCacheManager();

    struct SNode
    {
        std::weak_ptr<RSTPropertyHandler> m_pHandler;
        uint32_t m_nFlags = 0;
        RSTResponse* m_pJSON = nullptr;
        RSTResponse* m_pGzip = nullptr;
        RSTResponse* m_pDeflate = nullptr;
        // Requests waiting for a reply of this node: while there are any, a busy handler is tried again.
        uint32_t m_nWaiters = 0;
        ~SNode();
        void Store(RSTResponse*& pSlot, RSTResponse* pResponse);
    };

    void ThreadEntry();
    void ServiceAllNodes();
    void ProcessNode(uint64_t nHandlerID, const std::shared_ptr<SNode>& pNode);
    // Under the lock.
    RSTResponse* ResponseForNode(SNode& node, CachedResponseEncodingType eEncoding);
    bool MayUncacheContent();
    void RecordSerializationTime(double fStart);
    void Wake();

    std::mutex m_Mutex;
    std::condition_variable m_WorkReady;
    std::condition_variable m_ReplyReady;
    uint64_t m_nPendingPasses = 0;
    bool m_bInPass = false;
    bool m_bStop = false;
    std::map<uint64_t, std::shared_ptr<SNode>> m_Nodes;
    double m_fLastDropTime = 0.0;
    double m_fThrottleInterval = 0.0;
    std::deque<double> m_SerializationTimes;
    bool m_bThrottling = false;
    uint64_t m_nSerializations = 0;
    uint64_t m_nWaitEpoch = 0;
    uint64_t m_nBusyLocks = 0;
    std::function<double()> m_Clock;
    std::thread m_Worker;

    static QBXCacheManager* s_pManager;
};
