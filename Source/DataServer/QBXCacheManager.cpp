/*
 * Serves cached replies per handler to request threads while one worker thread builds them. A
 * request that finds no valid reply sets Wanted bits on the handler's node, wakes the worker and
 * sleeps on m_ReplyReady until the reply is valid, its deadline passes or EndWaits is called. The
 * worker runs passes over the nodes, first collecting work under m_Mutex, then serialising and
 * compressing with the mutex released. m_Mutex guards the nodes, their flags and the throttling
 * state; it is not recursive, so helpers that expect it held must not take it again.
 */
#include "DataServer/QBXCacheManager.h"

#include "Base/GUtils.h"
#include "DataServer/Property/QBXProperty.h"
#include "DataServer/RSTHandlers.h"
#include "DataServer/RSTRequest.h"

#include <zlib.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <numeric>

namespace
{
constexpr std::size_t kMaximumRecordedTimes = 32;
constexpr int64_t kHandlerLockTimeoutMs = 100;

double SystemSeconds()
{
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

double SteadySeconds()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// One complete gzip stream of the bytes; null when zlib cannot start.
uint8_t* Gzip(const uint8_t* pBytes, uint64_t nLength, uint64_t& nOutLength)
{
    z_stream stream{};
    // Window bits of 31 are zlib's 15 plus 16, which selects a gzip header and trailer instead of
    // the zlib ones.
    int nResult = deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 31, 8, Z_DEFAULT_STRATEGY);
    // deflateBound holds the finished stream with its wrapper for any length, however short.
    const uLong nBound = nResult == Z_OK ? deflateBound(&stream, static_cast<uLong>(nLength)) : 0;
    if (nResult != Z_OK)
    {
        std::printf("*** Oh dear... compression didn't work. destSize = %ld, result = 0x%x\n",
                    static_cast<long>(nBound), static_cast<unsigned>(nResult));
        return nullptr;
    }
    auto* pOut = new uint8_t[nBound];
    stream.next_in = const_cast<Bytef*>(pBytes);
    stream.avail_in = static_cast<uInt>(nLength);
    stream.next_out = pOut;
    stream.avail_out = static_cast<uInt>(nBound);
    nResult = deflate(&stream, Z_FINISH);
    nOutLength = stream.total_out;
    // Ended before the result is tested, so the failure path frees zlib's state too.
    deflateEnd(&stream);
    if (nResult != Z_STREAM_END)
    {
        std::printf("*** Oh dear... compression didn't work. destSize = %ld, result = 0x%x\n",
                    static_cast<long>(nBound), static_cast<unsigned>(nResult));
        delete[] pOut;
        return nullptr;
    }
    return pOut;
}

// The bytes in zlib format, as HTTP's deflate coding wants them.
uint8_t* Deflate(const uint8_t* pBytes, uint64_t nLength, uint64_t& nOutLength)
{
    uLongf nSize = compressBound(static_cast<uLong>(nLength));
    auto* pOut = new uint8_t[nSize];
    if (compress(pOut, &nSize, pBytes, static_cast<uLong>(nLength)) != Z_OK)
    {
        std::printf("*** Oh dear... compression didn't work. destSize = %ld\n", static_cast<long>(nSize));
        delete[] pOut;
        return nullptr;
    }
    nOutLength = nSize;
    return pOut;
}
} // namespace

QBXCacheManager* QBXCacheManager::s_pManager = nullptr;

QBXCacheManager::SNode::~SNode()
{
    Store(m_pJSON, nullptr);
    Store(m_pGzip, nullptr);
    Store(m_pDeflate, nullptr);
}

// A slot owns one reference to its response. The caller keeps its own reference, and storing null
// just gives up the old one.
void QBXCacheManager::SNode::Store(RSTResponse*& pSlot, RSTResponse* pResponse)
{
    if (pSlot == pResponse)
        return;
    if (pResponse != nullptr)
        pResponse->Retain();
    if (pSlot != nullptr)
        pSlot->Release();
    pSlot = pResponse;
}

// call_once runs the creation a single time per process, so after Shutdown this returns null and
// no new manager is made.
QBXCacheManager* QBXCacheManager::SharedManager()
{
    static std::once_flag once;
    std::call_once(once, [] { s_pManager = new QBXCacheManager(); });
    return s_pManager;
}

void QBXCacheManager::Shutdown()
{
    delete s_pManager;
    s_pManager = nullptr;
}

QBXCacheManager::QBXCacheManager() : m_Clock(&SystemSeconds)
{
    // The thread is started in the body, when every member it uses has been initialised.
    m_Worker = std::thread([this] { ThreadEntry(); });
}

QBXCacheManager::~QBXCacheManager()
{
    {
        // The flag is set under the mutex so the worker cannot test it, miss the change and then
        // sleep through the notification. The mutex is released before the join, since the worker
        // needs it to leave its wait; a pass already running is finished first.
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_bStop = true;
    }
    m_WorkReady.notify_all();
    if (m_Worker.joinable())
        m_Worker.join();
}

void QBXCacheManager::SetClock(std::function<double()> clock)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    // The clock is called with m_Mutex held, so it must not call back into the manager.
    m_Clock = clock ? std::move(clock) : std::function<double()>(&SystemSeconds);
}

double QBXCacheManager::Now()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Clock();
}

void QBXCacheManager::Wake()
{
    // A count, not a flag: a wake during a running pass stays due, so work marked after that pass
    // collected its nodes is picked up by the next.
    ++m_nPendingPasses;
    m_WorkReady.notify_one();
}

RSTResponse* QBXCacheManager::ResponseForNode(SNode& node, CachedResponseEncodingType eEncoding)
{
    RSTResponse* pResponse = nullptr;
    switch (eEncoding)
    {
    case kCachedEncodingJSON:
        // The Valid bit decides, not the pointer. The reference is taken under the lock, before
        // the worker can release the slot's own.
        pResponse = (node.m_nFlags & kJSONValid) != 0 ? node.m_pJSON : nullptr;
        break;
    case kCachedEncodingGzip:
        pResponse = (node.m_nFlags & kGzipValid) != 0 ? node.m_pGzip : nullptr;
        break;
    case kCachedEncodingDeflate:
        pResponse = (node.m_nFlags & kDeflateValid) != 0 ? node.m_pDeflate : nullptr;
        break;
    }
    if (pResponse != nullptr)
        pResponse->Retain();
    return pResponse;
}

RSTResponse* QBXCacheManager::ContentForHandler(const std::shared_ptr<RSTPropertyHandler>& pHandler,
                                                CachedResponseEncodingType eEncoding,
                                                double fLongestWaitSeconds)
{
    // A wait of zero or less makes the deadline now: a missing reply is answered with 503 at once,
    // but stays wanted, so the worker can still build it for a later request.
    const auto deadline =
        std::chrono::steady_clock::now() +
        std::chrono::duration_cast<std::chrono::steady_clock::duration>(
            std::chrono::duration<double>(fLongestWaitSeconds > 0 ? fLongestWaitSeconds : 0.0));
    const uint64_t nID = pHandler->GetHandlerID();
    std::unique_lock<std::mutex> lock(m_Mutex);
    std::shared_ptr<SNode>& pSlot = m_Nodes[nID];
    if (pSlot == nullptr)
    {
        pSlot = std::make_shared<SNode>();
        pSlot->m_pHandler = pHandler;
    }
    // This call's reference: the node outlives its removal from the map while the request waits on it.
    const std::shared_ptr<SNode> pNode = pSlot;
    if (RSTResponse* pResponse = ResponseForNode(*pNode, eEncoding))
        return pResponse;
    if ((pNode->m_nFlags & kHandlerDeleted) != 0)
        return new RSTResponse(404, L"Not Found");
    const bool bJSONValid = (pNode->m_nFlags & kJSONValid) != 0;
    switch (eEncoding)
    {
    case kCachedEncodingJSON:
        pNode->m_nFlags |= kJSONWanted;
        break;
    case kCachedEncodingGzip:
        // Compressed forms are made from the JSON, so that is requested too unless it is valid:
        // gzip on a new node sets 0x8 | 0x4 = 0xC.
        pNode->m_nFlags |= kGzipWanted | (bJSONValid ? 0 : kJSONWanted);
        break;
    case kCachedEncodingDeflate:
        pNode->m_nFlags |= kDeflateWanted | (bJSONValid ? 0 : kJSONWanted);
        break;
    }
    Wake();
    // The epoch is remembered so that EndWaits ends the waits in progress but not those that begin
    // after it.
    const uint64_t nEpoch = m_nWaitEpoch;
    ++pNode->m_nWaiters;
    RSTResponse* pAnswer = nullptr;
    while (pAnswer == nullptr)
    {
        // The reply is looked for before the time is checked, so one that became ready right at
        // the deadline still wins over the 503. The loop also absorbs spurious wake-ups.
        pAnswer = ResponseForNode(*pNode, eEncoding);
        if (pAnswer == nullptr && (std::chrono::steady_clock::now() >= deadline || m_nWaitEpoch != nEpoch))
            pAnswer = RSTResponse::NewServerBusyResponse();
        if (pAnswer == nullptr)
            m_ReplyReady.wait_until(lock, deadline);
    }
    --pNode->m_nWaiters;
    return pAnswer;
}

void QBXCacheManager::EndWaits()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    ++m_nWaitEpoch;
    m_ReplyReady.notify_all();
}

void QBXCacheManager::UncacheContentForHandler(uint64_t nHandlerID)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    const auto it = m_Nodes.find(nHandlerID);
    if (it == m_Nodes.end())
        return;
    // Only a mark: the worker does the drop in a pass that MayUncacheContent allows, and until
    // then requests go on getting the old reply.
    it->second->m_nFlags |= kDropContent;
    Wake();
}

void QBXCacheManager::HandlerWillBeDeleted(uint64_t nHandlerID)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    const auto it = m_Nodes.find(nHandlerID);
    if (it == m_Nodes.end())
        return;
    // The node stays in the map until a pass of the worker erases it; meanwhile new requests get a
    // reply that is still valid, or a 404.
    it->second->m_nFlags |= kHandlerDeleted;
    Wake();
    m_ReplyReady.notify_all();
}

void QBXCacheManager::SetIsThrottling(bool bOn)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    // Repeating the current state changes nothing, so a second "on" does not reset the times and
    // the interval of a running throttle.
    if (bOn == m_bThrottling)
        return;
    if (!bOn)
    {
        m_bThrottling = false;
        // Drops that waited for the interval happen at once.
        Wake();
        return;
    }
    m_SerializationTimes.clear();
    m_fThrottleInterval = 0.0;
    m_fLastDropTime = 0.0;
    m_bThrottling = true;
}

bool QBXCacheManager::IsThrottling()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_bThrottling;
}

double QBXCacheManager::ThrottleInterval()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_fThrottleInterval;
}

uint32_t QBXCacheManager::StateOfHandler(uint64_t nHandlerID)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    const auto it = m_Nodes.find(nHandlerID);
    return it != m_Nodes.end() ? it->second->m_nFlags : 0;
}

uint64_t QBXCacheManager::SerializationCount()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_nSerializations;
}

uint64_t QBXCacheManager::BusyLockCount()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_nBusyLocks;
}

bool QBXCacheManager::IsIdle()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    // The count is lowered before the pass runs, so m_bInPass is needed to see the pass in
    // progress.
    return m_nPendingPasses == 0 && !m_bInPass;
}

bool QBXCacheManager::MayUncacheContent()
{
    // A last drop time of 0.0 means none since throttling began, so the first drop passes at once.
    // Otherwise, with a drop at 100.0 and an interval of 1.5, the next is allowed from 101.5. The
    // interval is shared by all nodes, not kept per handler.
    if (!m_bThrottling || m_fLastDropTime == 0.0)
        return true;
    return m_Clock() >= m_fLastDropTime + m_fThrottleInterval;
}

void QBXCacheManager::RecordSerializationTime(double fStart)
{
    m_SerializationTimes.push_back(SteadySeconds() - fStart);
    while (m_SerializationTimes.size() > kMaximumRecordedTimes)
        m_SerializationTimes.pop_front();
}

void QBXCacheManager::ThreadEntry()
{
    std::unique_lock<std::mutex> lock(m_Mutex);
    while (true)
    {
        m_WorkReady.wait(lock, [this] { return m_bStop || m_nPendingPasses > 0; });
        if (m_bStop)
            return;
        --m_nPendingPasses;
        m_bInPass = true;
        lock.unlock();
        ServiceAllNodes();
        lock.lock();
        m_bInPass = false;
    }
}

void QBXCacheManager::ServiceAllNodes()
{
    std::vector<std::pair<uint64_t, std::shared_ptr<SNode>>> vWork;
    bool bDropped = false;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        // Asked once per pass, so the nodes marked for dropping go together in this pass or not at
        // all.
        const bool bMayDrop = MayUncacheContent();
        for (auto& [nID, pNode] : m_Nodes)
        {
            bool bNodeDropped = false;
            if ((pNode->m_nFlags & kDropContent) != 0 && bMayDrop)
            {
                pNode->Store(pNode->m_pJSON, nullptr);
                pNode->Store(pNode->m_pGzip, nullptr);
                // Wanted bits are kept, so a request that is waiting can still get a freshly built
                // reply.
                pNode->m_nFlags &= ~(kJSONValid | kGzipValid | kDeflateValid | kDropContent);
                bNodeDropped = true;
                bDropped = true;
            }
            const uint32_t nWanted = pNode->m_nFlags & (kJSONWanted | kGzipWanted | kDeflateWanted);
            if ((pNode->m_nFlags & kHandlerDeleted) != 0 || bNodeDropped || nWanted != 0)
            {
                vWork.emplace_back(nID, pNode);
                pNode->m_nFlags |= (nWanted & kJSONWanted ? kJSONStarted : 0) |
                                   (nWanted & kGzipWanted ? kGzipStarted : 0) |
                                   (nWanted & kDeflateWanted ? kDeflateStarted : 0);
            }
        }
    }
    for (const auto& [nID, pNode] : vWork)
    {
        ProcessNode(nID, pNode);
        std::lock_guard<std::mutex> lock(m_Mutex);
        const auto it = m_Nodes.find(nID);
        // Tested afresh, since the handler may have been deleted while ProcessNode worked without
        // the lock. Requests still waiting hold their own reference to the node.
        if (it != m_Nodes.end() && it->second == pNode && (pNode->m_nFlags & kHandlerDeleted) != 0)
            m_Nodes.erase(it);
    }
    if (bDropped)
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        if (m_bThrottling)
        {
            // Taken after the nodes were processed, so time spent rebuilding does not use up the
            // interval. The interval is the mean duration but at least one second: a mean of 0.3
            // gives 1.0, a mean of 3.0 stays 3.0.
            m_fLastDropTime = m_Clock();
            double fMean = 0.0;
            if (!m_SerializationTimes.empty())
                fMean = std::accumulate(m_SerializationTimes.begin(), m_SerializationTimes.end(), 0.0) /
                        static_cast<double>(m_SerializationTimes.size());
            m_fThrottleInterval = fMean > 1.0 ? fMean : 1.0;
        }
    }
}

// Builds what the node's Wanted bits ask for, JSON first. The mutex is released around the slow
// steps, so the deleted flag is read again before a result is stored.
void QBXCacheManager::ProcessNode(uint64_t, const std::shared_ptr<SNode>& pNode)
{
    std::unique_lock<std::mutex> lock(m_Mutex);
    if ((pNode->m_nFlags & kHandlerDeleted) != 0)
        return;
    // How long the work takes is measured on the steady clock, whatever clock the drops follow.
    const double fStart = SteadySeconds();
    const bool bJSONValid = (pNode->m_nFlags & kJSONValid) != 0;
    // JSON is also rebuilt when only a compressed form is wanted: a gzip request made while the
    // JSON was valid sets no kJSONWanted, and a drop may have cleared the JSON since.
    if ((pNode->m_nFlags & kJSONWanted) != 0 ||
        ((pNode->m_nFlags & (kGzipWanted | kDeflateWanted)) != 0 && !bJSONValid))
    {
        pNode->m_nFlags |= kJSONStarted;
        lock.unlock();
        cppstring sJSON;
        bool bBusy = false;
        {
            // The strong reference keeps the handler alive while it is serialised; it goes before the
            // cache's lock is taken again, since the handler's end reports to the cache.
            const std::shared_ptr<RSTPropertyHandler> pHandler = pNode->m_pHandler.lock();
            if (pHandler == nullptr)
                return;
            // The worker can wait here for the whole timeout, during which no other node is
            // served.
            if (!pHandler->TryLock(kHandlerLockTimeoutMs))
            {
                GUtils::Trace(
                    L"*** Could not acquire property handler lock. This is necessary for JSON serialization.",
                    __FILE__, __func__, __LINE__);
                bBusy = true;
            }
            else if (const QBXDictionary* pDictionary = pHandler->GetDictionary(); pDictionary == nullptr)
            {
                GUtils::Trace(L"*** Could not get property dictionary from handler. Exiting in disgrace.",
                              __FILE__, __func__, __LINE__);
                pHandler->UnlockUnchanged();
                return;
            }
            else
            {
                sJSON = QBXProperty::GenerateJSONText(pDictionary);
                pHandler->UnlockUnchanged();
            }
        }
        if (bBusy)
        {
            // A client still waits: another pass tries again, until the reply is built or its wait ends.
            lock.lock();
            ++m_nBusyLocks;
            // kJSONWanted stays set, so without a waiter the work is left to whichever pass comes
            // next.
            if (pNode->m_nWaiters > 0)
                Wake();
            return;
        }
        RSTResponsePtr pResponse(RSTResponse::NewOKResponse());
        pResponse->SetBodyBytesFromString(sJSON);
        pResponse->SetHeader(L"Content-Type", L"application/json; charset=utf8");
        lock.lock();
        if ((pNode->m_nFlags & kHandlerDeleted) != 0)
            return;
        pNode->Store(pNode->m_pJSON, pResponse.get());
        // Of the request bits only kJSONWanted is cleared: a kDropContent set while the lock was
        // off survives, so JSON serialised before that change is dropped by a later pass.
        pNode->m_nFlags = (pNode->m_nFlags | kJSONValid) & ~kJSONWanted;
        ++m_nSerializations;
        m_ReplyReady.notify_all();
    }
    struct SCoding
    {
        uint32_t nWanted, nStarted, nValid;
        RSTResponse* SNode::*pSlot;
        uint8_t* (*pfCompress)(const uint8_t*, uint64_t, uint64_t&);
        const wchar_t* pName;
    };
    static const SCoding kCodings[] = {
        {kGzipWanted, kGzipStarted, kGzipValid, &SNode::m_pGzip, &Gzip, L"gzip"},
        {kDeflateWanted, kDeflateStarted, kDeflateValid, &SNode::m_pDeflate, &Deflate, L"deflate"},
    };
    for (const SCoding& coding : kCodings)
    {
        if ((pNode->m_nFlags & coding.nWanted) == 0 || (pNode->m_nFlags & kJSONValid) == 0 ||
            pNode->m_pJSON == nullptr)
            continue;
        pNode->m_nFlags |= coding.nStarted;
        // The compressed form is made from the stored JSON, never by serialising again.
        RSTResponsePtr pJSON(pNode->m_pJSON);
        // Gives pJSON a reference of its own: the body must stay while it is compressed without
        // the lock.
        pJSON->Retain();
        lock.unlock();
        uint64_t nLength = 0;
        uint8_t* pBytes = coding.pfCompress(pJSON->m_pBodyBytes, pJSON->m_nBodyLength, nLength);
        pJSON.reset();
        lock.lock();
        // The Wanted bit stays set, so a later pass tries again.
        if (pBytes == nullptr)
            continue;
        if ((pNode->m_nFlags & kHandlerDeleted) != 0)
        {
            delete[] pBytes;
            return;
        }
        RSTResponsePtr pResponse(RSTResponse::NewOKResponse());
        if (coding.pSlot == &SNode::m_pGzip)
            pResponse->SetHeader(L"Cache-Control", L"no-cache");
        pResponse->SetBodyBytes(pBytes, nLength, true);
        pResponse->SetHeader(L"Content-Type", L"application/json; charset=utf8");
        pResponse->SetHeader(L"Content-Encoding", coding.pName);
        pNode->Store((*pNode).*(coding.pSlot), pResponse.get());
        pNode->m_nFlags = (pNode->m_nFlags | coding.nValid) & ~coding.nWanted;
        m_ReplyReady.notify_all();
    }
    RecordSerializationTime(fStart);
}
