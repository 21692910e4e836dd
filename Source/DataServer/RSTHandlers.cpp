/*
 * Answers requests for published dictionaries and for starting or stopping a collection, and keeps
 * the table of command handlers by module. A property handler without a timestamp key leaves its
 * reply to the shared cache manager; one with a key splices a new stamp into JSON it keeps between
 * changes. Start and stop requests arrive on any thread, but the acquisition state is read, and
 * the action performed, on the main thread through the async queue. Handler content is guarded by
 * TryLock and its unlock calls, while the last URI, the kept JSON and the command table each have
 * a mutex of their own.
 */
#include "DataServer/RSTHandlers.h"

#include "Acquisition/ZIDIBrain.h"
#include "App/GApplicationBrain.h"
#include "Base/GCodecvtUTF8.h"
#include "Base/GQBXSimpleTimer.h"
#include "Base/GTimeUtils.h"
#include "Base/GUtils.h"
#include "Base/QBXAsyncQueue.h"
#include "DataServer/GDSInterface.h"
#include "DataServer/Property/QBXValue.h"
#include "DataServer/QBXCacheManager.h"
#include "DataServer/RSTRequest.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>

namespace
{
const wchar_t* const kJSONType = L"application/json; charset=utf8";

// The dictionary becomes text before this returns, so a caller may pass a local one, as the
// start/stop handler does.
RSTResponse* JSONResponse(const QBXDictionary& reply)
{
    RSTResponse* pResponse = RSTResponse::NewOKResponse();
    pResponse->SetBodyBytesFromString(QBXProperty::GenerateJSONText(&reply));
    pResponse->SetHeader(L"Content-Type", kJSONType);
    return pResponse;
}

bool IsOwnPath(const cppstring& sPath)
{
    return sPath.empty() || sPath == L"/";
}
} // namespace

// -- RSTPropertyHandler

RSTPropertyHandler::RSTPropertyHandler() = default;

RSTPropertyHandler::~RSTPropertyHandler()
{
    // No shared pointer to this handler can be made during destruction, so the cache is told by
    // ID.
    QBXCacheManager::SharedManager()->HandlerWillBeDeleted(GetHandlerID());
}

void RSTPropertyHandler::UncacheContent()
{
    QBXCacheManager::SharedManager()->UncacheContentForHandler(GetHandlerID());
}

// False means that the lock was not free in time and the old content still stands; the caller has
// to try again.
bool RSTPropertyHandler::SetDictionary(const QBXDictionary& dictionary)
{
    if (!TryLock(kHandlerLockTimeoutMs))
        return false;
    m_Dictionary.AssignFromDictionary(dictionary);
    Unlock();
    return true;
}

cppstring RSTPropertyHandler::GetLastURI()
{
    // The copy is made under the lock, since a request on another thread may be writing the
    // string.
    std::lock_guard<std::mutex> lock(m_URIMutex);
    return m_sLastURI;
}

// Without an Accept-Encoding header the answer is plain JSON, whatever the agent. Gzip wins when
// both are offered: "gzip, deflate" gives gzip. The agent tested last overrides that choice and
// gets deflate.
int32_t RSTPropertyHandler::EncodingForRequest(const RSTRequest& request)
{
    cppstring sAccept;
    if (!request.GetHeader(L"Accept-Encoding", &sAccept))
        return kCachedEncodingJSON;
    int32_t nEncoding = kCachedEncodingJSON;
    if (sAccept.find(L"gzip") != cppstring::npos)
        nEncoding = kCachedEncodingGzip;
    else if (sAccept.find(L"deflate") != cppstring::npos)
        nEncoding = kCachedEncodingDeflate;
    cppstring sAgent;
    if (request.GetHeader(L"User-Agent", &sAgent) && sAgent.find(L"Plotmill") != cppstring::npos)
        nEncoding = kCachedEncodingDeflate;
    return nEncoding;
}

int32_t RSTPropertyHandler::LongestWaitForRequest(const RSTRequest& request)
{
    const QBXProperty* pWait = request.m_pHeaders->GetPropForKey(L"X-Maximum-Wait");
    if (pWait == nullptr || pWait->GetType() != QBXProperty::kTypeValue)
        return kDefaultWaitSeconds;
    const int32_t nWait = pWait->GetInt();
    // Clamps to 0 and the maximum: -5 becomes 0, so a client can neither ask for a negative wait
    // nor hold a request beyond the limit.
    return nWait < 0 ? 0 : (nWait > kMaximumWaitSeconds ? kMaximumWaitSeconds : nWait);
}

RSTResponse* RSTPropertyHandler::HandleRequest(RSTRequest& request, const cppstring& sPath)
{
    {
        std::lock_guard<std::mutex> lock(m_URIMutex);
        m_sLastURI = request.m_sURI;
    }
    if (!IsOwnPath(sPath))
        return nullptr;
    if (m_sTimeStampKey.empty())
    {
        // This handler must be owned by a shared pointer, or shared_from_this throws. The pointer
        // also keeps it alive during the call.
        auto pSelf = std::static_pointer_cast<RSTPropertyHandler>(shared_from_this());
        return QBXCacheManager::SharedManager()->ContentForHandler(
            pSelf, static_cast<CachedResponseEncodingType>(EncodingForRequest(request)),
            LongestWaitForRequest(request));
    }
    // The direct path. Between changes every request gets the same JSON with its own stamp: it is built
    // once and kept split where the stamp goes.
    QBXCacheManager* pCache = QBXCacheManager::SharedManager();
    const bool bThrottling = pCache->IsThrottling();
    // The clock matters only while throttling; otherwise neither Holds nor BuildStampedJSON looks
    // at fNow.
    const double fNow = bThrottling ? pCache->Now() : 0.0;
    std::shared_ptr<const SStampedJSON> pStamped = StampedJSON();
    // The usual case ends here without the handler lock. The shared pointer keeps this JSON alive
    // even if another request replaces it meanwhile.
    if (pStamped == nullptr || !pStamped->Holds(bThrottling, fNow, GetContentVersion(), pCache))
    {
        // Stamping and serialising see one consistent dictionary under the lock.
        if (!TryLock(kHandlerLockTimeoutMs))
            return RSTResponse::NewServerBusyResponse();
        pStamped = BuildStampedJSON(bThrottling, fNow, pCache);
        // Building touched only the stamp. If this counted as a change, the version just recorded
        // would be outdated at once and every request would build again.
        UnlockUnchanged();
    }
    const std::string sStamp = std::to_string(static_cast<uint32_t>(GTimeUtils::OSGetTimeStamp()));
    const std::size_t nLength = pStamped->m_sBefore.size() + sStamp.size() + pStamped->m_sAfter.size();
    auto* pBytes = new uint8_t[nLength];
    uint8_t* p = pBytes;
    for (const std::string* pPart : {&pStamped->m_sBefore, &sStamp, &pStamped->m_sAfter})
        p = std::copy(pPart->begin(), pPart->end(), p);
    auto* pResponse = new RSTResponse(200, L"OK");
    pResponse->SetHeader(L"Content-Type", kJSONType);
    pResponse->SetBodyBytes(pBytes, nLength, true);
    return pResponse;
}

// JSON from a snapshot never serves unthrottled requests, nor the reverse. With an interval of 2
// and a snapshot taken at 10, it holds at 11.9 but not at 12, which is exactly when
// BuildStampedJSON takes a new snapshot.
bool RSTPropertyHandler::SStampedJSON::Holds(bool bThrottling, double fNow, uint64_t nVersion,
                                             QBXCacheManager* pCache) const
{
    if (bThrottling)
        return m_bFromSnapshot && fNow < m_fSnapshotTime + pCache->ThrottleInterval();
    return !m_bFromSnapshot && m_nVersion == nVersion;
}

std::shared_ptr<const RSTPropertyHandler::SStampedJSON> RSTPropertyHandler::StampedJSON()
{
    // Only the pointer is copied under this mutex; the JSON behind it is const once published, so
    // readers need no further lock.
    std::lock_guard<std::mutex> lock(m_StampedMutex);
    return m_pStamped;
}

namespace
{
// Stands where the stamp goes while the dictionary is written, and notes the place.
class QBXStampPlace : public QBXProperty
{
public:
    explicit QBXStampPlace(std::size_t* pPlace) : m_pPlace(pPlace) {}
    EType GetType() const override { return kTypeValue; }
    // Writes nothing and records how many wide characters, not UTF-8 bytes, precede the stamp.
    void StreamJSON(cppstring& sOut, uint32_t, bool) const override { *m_pPlace = sOut.size(); }

private:
    std::size_t* m_pPlace;
};
} // namespace

// The caller must hold the handler lock, as the dictionary and the snapshot are both read and
// changed here.
std::shared_ptr<const RSTPropertyHandler::SStampedJSON>
RSTPropertyHandler::BuildStampedJSON(bool bThrottling, double fNow, QBXCacheManager* pCache)
{
    auto pStamped = std::make_shared<SStampedJSON>();
    QBXDictionary* pSource = &m_Dictionary;
    if (bThrottling)
    {
        // A request that waited for the lock while another one built finds a snapshot that is
        // still current and reuses it, even if the live dictionary has changed since.
        if (m_pSnapshot == nullptr || fNow >= m_fSnapshotTime + pCache->ThrottleInterval())
        {
            m_pSnapshot.reset(static_cast<QBXDictionary*>(m_Dictionary.Copy()));
            m_fSnapshotTime = fNow;
        }
        pSource = m_pSnapshot.get();
        pStamped->m_bFromSnapshot = true;
        pStamped->m_fSnapshotTime = m_fSnapshotTime;
    }
    else
    {
        // Dropping the snapshot makes the next throttled period start from current content.
        m_pSnapshot.reset();
        // Read under the lock: no holder that changes the content is between its change and its Unlock.
        pStamped->m_nVersion = GetContentVersion();
    }
    std::size_t nPlace = 0;
    cppstring sJSON;
    {
        // The place holder never outlives the writing, whatever happens in it.
        struct StRestamp
        {
            QBXDictionary* m_pDictionary;
            const cppstring& m_sKey;
            // The place holder points at nPlace in this stack frame. The destructor puts a real
            // stamp over it when the block ends, also by an exception.
            ~StRestamp() { m_pDictionary->SetTimestampForKey(m_sKey); }
        } restamp{pSource, m_sTimeStampKey};
        pSource->SetPropForKey(m_sTimeStampKey, new QBXStampPlace(&nPlace));
        sJSON = QBXProperty::GenerateJSONText(pSource);
    }
    // The split comes before the conversion because nPlace counts wide characters: if
    // {"a":"é","t": stands before the stamp, nPlace is 13, while its UTF-8 form has 14 bytes.
    pStamped->m_sBefore = GCodecvtUTF8::WideToStrictUTF8(std::wstring_view(sJSON).substr(0, nPlace));
    pStamped->m_sAfter = GCodecvtUTF8::WideToStrictUTF8(std::wstring_view(sJSON).substr(nPlace));
    // This mutex is taken inside the handler lock. StampedJSON takes it alone, so the two cannot
    // deadlock; keep that order.
    std::lock_guard<std::mutex> lock(m_StampedMutex);
    m_pStamped = pStamped;
    return pStamped;
}

// -- RSTStartStopHandler

RSTStartStopHandler::~RSTStartStopHandler() = default;

namespace
{
// Must run on the main thread, to which the manager belongs.
RSTStartStopHandler::SState ReadState()
{
    RSTStartStopHandler::SState state;
    ZIDIBrain* pManager = DevUZABrain(false);
    state.m_bHaveManager = pManager != nullptr;
    state.m_bCollecting = pManager != nullptr && pManager->m_bCollecting;
    state.m_bDisabled = GDSInterface::IsCollectionDisabled();
    return state;
}
} // namespace

RSTStartStopHandler::SState RSTStartStopHandler::ReadStateOnMainThread()
{
    // Queueing from the main thread would make it wait for an action that only it can run.
    if (GUtils::OSIsMainThread())
        return ReadState();
    // The acquisition manager belongs to the main thread: the question waits there, for a while.
    struct SAnswer
    {
        std::mutex m_Mutex;
        std::condition_variable m_Ready;
        bool m_bDone = false;
        SState m_State;
    };
    // Shared with the queued action, which may still run after the wait below has timed out and
    // this frame is gone.
    auto pAnswer = std::make_shared<SAnswer>();
    QBXAsyncQueue::SharedQueue().QueueMainThreadAction(
        [pAnswer]
        {
            const SState state = ReadState();
            std::lock_guard<std::mutex> lock(pAnswer->m_Mutex);
            pAnswer->m_State = state;
            pAnswer->m_bDone = true;
            pAnswer->m_Ready.notify_all();
        },
        false);
    std::unique_lock<std::mutex> lock(pAnswer->m_Mutex);
    // The predicate covers an answer that came before the wait began, as well as spurious
    // wake-ups.
    if (!pAnswer->m_Ready.wait_for(lock, std::chrono::seconds(2), [&] { return pAnswer->m_bDone; }))
    {
        // No answer in time: a busy main thread, and the caller answers 503.
        SState busy;
        // Claiming a manager gets the caller past its null return and on to the busy reply.
        busy.m_bHaveManager = true;
        busy.m_bAnswered = false;
        return busy;
    }
    return pAnswer->m_State;
}

// Runs on the main thread, some time after the request was answered, so it reads the state anew.
// If two starts are queued while nothing runs, the second is dropped once it finds a collection
// running.
void RSTStartStopHandler::PerformAction(int32_t nAction)
{
    const SState state = ReadState();
    const bool bFits = state.m_bHaveManager && !state.m_bDisabled &&
                       (nAction == kStop ? state.m_bCollecting : !state.m_bCollecting);
    if (!bFits)
    {
        // Another request (or the user) started or stopped meanwhile: toggling now would undo it.
        GUtils::Trace(nAction == kStop
                          ? L"*** Dropped a remote stop: no collection runs now."
                          : L"*** Dropped a remote start: a collection runs now or remote control is off.",
                      __FILE__, __func__, __LINE__);
        return;
    }
    // One message serves both start and stop, so the check above is what gives it the requested
    // direction.
    DevUZABrain(false)->Message(GMsg::kStartStopCollectionFromServer, nullptr);
}

RSTResponse* RSTStartStopHandler::HandleRequest(RSTRequest& request, const cppstring& sPath)
{
    if (!IsOwnPath(sPath))
        return nullptr;
    // A page on any site can make a browser send GET, or POST without asking: only POST starts or stops,
    // and only from no page or a page of this very server.
    if (request.m_sMethod != L"POST")
    {
        RSTResponse* pResponse =
            RSTResponse::NewErrorResponse(405, L"Method Not Allowed", L"Start and stop take POST only.");
        pResponse->SetHeader(L"Allow", L"POST");
        return pResponse;
    }
    // Header names without case: "origin" is the same header to a browser, and must not slip past.
    const std::vector<cppstring> vHosts = request.GetHeadersNamedAnyCase(L"Host");
    for (const cppstring& sOrigin : request.GetHeadersNamedAnyCase(L"Origin"))
        if (vHosts.size() != 1 || !RSTEqualsIgnoringASCIICase(sOrigin, L"http://" + vHosts.front()))
            return RSTResponse::NewErrorResponse(403, L"Forbidden",
                                                 L"Start and stop come from this server's pages only.");

    // Asked before the lock is taken, so that a wait of up to two seconds for the main thread does
    // not hold up others who need this handler.
    const SState state = ReadStateOnMainThread();
    if (!state.m_bHaveManager)
        return nullptr;
    if (!state.m_bAnswered || !TryLock(RSTPropertyHandler::kHandlerLockTimeoutMs))
        return RSTResponse::NewServerBusyResponse();
    QBXDictionary reply;
    int32_t nResult = 0;
    cppstring sError;
    // The running state is tested before the disabled flag: a stop while nothing runs reports
    // kCannotResult even when remote control is off.
    if (m_nAction == kStop)
    {
        if (!state.m_bCollecting)
        {
            nResult = kCannotResult;
            sError = L"Cannot stop collection. Collection is already stopped.";
        }
        else if (state.m_bDisabled)
        {
            nResult = kDisabledResult;
            sError = L"Cannot stop collection. Remote collection is disabled on this server.";
        }
    }
    else if (state.m_bCollecting)
    {
        nResult = kCannotResult;
        sError = L"Cannot start collection.";
    }
    else if (state.m_bDisabled)
    {
        nResult = kDisabledResult;
        sError = L"Cannot start collection. Remote collection is disabled on this server.";
    }
    // A result of 0 means that the action was queued, not that it has happened; PerformAction may
    // still drop it.
    reply.SetPropForKey(L"result", new QBXValue(nResult));
    if (!sError.empty())
        reply.SetPropForKey(L"err_msg", new QBXValue(sError));
    else
    {
        // Each request queues its own start or stop; the main thread checks again before it acts.
        const int32_t nAction = m_nAction;
        QBXAsyncQueue::SharedQueue().QueueMainThreadAction([nAction] { PerformAction(nAction); }, false);
    }
    RSTResponse* pResponse = JSONResponse(reply);
    // There is no return between TryLock and here; a new one would have to unlock first.
    Unlock();
    return pResponse;
}

// -- RSTControlHandler

std::mutex RSTControlHandler::s_RegistryMutex;
// The pointers are not owned: replacing or erasing an entry deletes nothing, so a handler must be
// unregistered before it is destroyed.
std::map<cppstring, RSTCommandRequestHandler*> RSTControlHandler::s_Registry;

RSTCommandRequestHandler::~RSTCommandRequestHandler() = default;

RSTControlHandler::RSTControlHandler() = default;

RSTControlHandler::~RSTControlHandler()
{
    // The handler owns its timer; deleting null does nothing if there is none.
    delete m_pTimer;
}

RSTResponse* RSTControlHandler::HandleRequest(RSTRequest&, const cppstring&)
{
    return nullptr;
}

void RSTControlHandler::TimerFired(GQBXSimpleTimer*, void*)
{
}

void RSTControlHandler::RegisterCommandHandler(const cppstring& sModule, RSTCommandRequestHandler* pHandler)
{
    // The name is refused silently, so a lookup of it finds null. For other modules a later
    // registration replaces the earlier one.
    if (sModule == L"control")
        return;
    std::lock_guard<std::mutex> lock(s_RegistryMutex);
    s_Registry[sModule] = pHandler;
}

void RSTControlHandler::UnregisterCommandHandler(const cppstring& sModule, RSTCommandRequestHandler*)
{
    std::lock_guard<std::mutex> lock(s_RegistryMutex);
    // Erasing a module that was never registered does nothing.
    s_Registry.erase(sModule);
}

RSTCommandRequestHandler* RSTControlHandler::GetHandlerForModule(const cppstring& sModule)
{
    std::lock_guard<std::mutex> lock(s_RegistryMutex);
    // Uses find because operator[] would add a null entry for each unknown module. The lock ends
    // with the return, so the handler must outlive the caller's use of it.
    const auto it = s_Registry.find(sModule);
    return it != s_Registry.end() ? it->second : nullptr;
}

bool RSTControlHandler::AuthenticateID(int32_t)
{
    return false;
}

int32_t RSTControlHandler::OnRequestControl(QBXDictionary*)
{
    return 0;
}

int32_t RSTControlHandler::OnRelinquishControl(QBXDictionary*)
{
    return 0;
}

int32_t RSTControlHandler::OnRenewControl(QBXDictionary*)
{
    return 0;
}

// -- RSTFileHandler

RSTFileHandler::~RSTFileHandler() = default;
