#pragma once

#include "Base/GQBXSimpleTimerClient.h"
#include "Base/QBXTypes.h"
#include "DataServer/Property/QBXDictionary.h"
#include "DataServer/RSTNode.h"

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class GQBXSimpleTimer;
class QBXCacheManager;

// Publishes one dictionary as JSON. Without a time-stamp key it answers through the response cache, with
// long polling and compressed replies; with one (the status) it stamps and serialises each request itself.
class RSTPropertyHandler : public RSTRequestHandler
{
public:
    RSTPropertyHandler();
    ~RSTPropertyHandler() override;

    // Without "X-Maximum-Wait" a request waits this long for its reply; no client waits longer than the
    // maximum, so a worker is never held for ever.
    static constexpr int32_t kDefaultWaitSeconds = 10;
    static constexpr int32_t kMaximumWaitSeconds = 30;
    static constexpr int64_t kHandlerLockTimeoutMs = 50;

    RSTResponse* HandleRequest(RSTRequest& request, const cppstring& sPath) override;
    // The caller holds the handler's lock while it reads or changes it, then calls UncacheContent.
    QBXDictionary* GetDictionary() override { return &m_Dictionary; }
    void UncacheContent() override;
    // Replaces the content with a copy; false when the lock was busy.
    bool SetDictionary(const QBXDictionary& dictionary);

    // The encoding a request asks for by its headers.
    static int32_t EncodingForRequest(const RSTRequest& request);
    // The longest wait a request allows, in seconds, within 0 and the maximum.
    static int32_t LongestWaitForRequest(const RSTRequest& request);

    cppstring m_sTimeStampKey;
    cppstring GetLastURI();

private:
    // The direct path's JSON in UTF-8, cut where the stamp goes, with what it was built from.
    struct SStampedJSON
    {
        std::string m_sBefore;
        std::string m_sAfter;
        bool m_bFromSnapshot = false;
        double m_fSnapshotTime = 0.0;
        uint64_t m_nVersion = 0;
        // Whether a request now may be answered from it.
        bool Holds(bool bThrottling, double fNow, uint64_t nVersion, QBXCacheManager* pCache) const;
    };
    std::shared_ptr<const SStampedJSON> StampedJSON();
    // Under the handler's lock: the snapshot as the throttle wants it, then its JSON or the dictionary's.
    std::shared_ptr<const SStampedJSON> BuildStampedJSON(bool bThrottling, double fNow,
                                                         QBXCacheManager* pCache);

    QBXDictionary m_Dictionary;
    std::unique_ptr<QBXDictionary> m_pSnapshot;
    double m_fSnapshotTime = 0.0;
    std::mutex m_StampedMutex;
    std::shared_ptr<const SStampedJSON> m_pStamped;
    std::mutex m_URIMutex;
    cppstring m_sLastURI;
};

// Starts (action 0) or stops (action 1) a collection at a client's request. Only POST, from a page of
// this server or from no page at all; the reply comes before the collection starts or stops.
class RSTStartStopHandler : public RSTRequestHandler
{
public:
    enum EAction : int32_t
    {
        kStart = 0,
        kStop = 1,
    };
    explicit RSTStartStopHandler(int32_t nAction = kStart) : m_nAction(nAction) {}
    ~RSTStartStopHandler() override;

    static constexpr int32_t kCannotResult = -5285;
    static constexpr int32_t kDisabledResult = -5286;

    RSTResponse* HandleRequest(RSTRequest& request, const cppstring& sPath) override;

    int32_t m_nAction;

    // What the main thread tells a request: whether there is an acquisition manager, whether it collects,
    // whether remote collection is disabled.
    struct SState
    {
        bool m_bHaveManager = false;
        bool m_bCollecting = false;
        bool m_bDisabled = false;
        bool m_bAnswered = true;
    };
    static SState ReadStateOnMainThread();
    // On the main thread: starts or stops when that still fits the state; otherwise drops it, traced.
    static void PerformAction(int32_t nAction);
};

// What the document model implements to take commands of a module.
class RSTCommandRequestHandler
{
public:
    virtual ~RSTCommandRequestHandler();
    virtual int32_t HandleCommandRequest(const cppstring& sModule, const cppstring& sCommand,
                                         QBXDictionary* pParameters) = 0;
};

// The handler of "control": it answers nothing itself, so requests go on to its children, and keeps the
// registry of command modules.
class RSTControlHandler : public RSTRequestHandler, public GQBXSimpleTimerClient
{
public:
    RSTControlHandler();
    ~RSTControlHandler() override;

    RSTResponse* HandleRequest(RSTRequest& request, const cppstring& sPath) override;
    void TimerFired(GQBXSimpleTimer* pTimer, void* pData) override;

    // A module named "control" is refused.
    static void RegisterCommandHandler(const cppstring& sModule, RSTCommandRequestHandler* pHandler);
    static void UnregisterCommandHandler(const cppstring& sModule, RSTCommandRequestHandler* pHandler);
    static RSTCommandRequestHandler* GetHandlerForModule(const cppstring& sModule);

    // No request reaches these yet: each changes nothing.
    bool AuthenticateID(int32_t nClientID);
    int32_t OnRequestControl(QBXDictionary* pParameters);
    int32_t OnRelinquishControl(QBXDictionary* pParameters);
    int32_t OnRenewControl(QBXDictionary* pParameters);

    GQBXSimpleTimer* m_pTimer = nullptr;
    int32_t m_nClientID = 0;
    cppstring m_sControlText;

private:
    static std::mutex s_RegistryMutex;
    static std::map<cppstring, RSTCommandRequestHandler*> s_Registry;
};

// Holds two texts and answers nothing.
class RSTFileHandler : public RSTRequestHandler
{
public:
    ~RSTFileHandler() override;
    RSTResponse* HandleRequest(RSTRequest&, const cppstring&) override { return nullptr; }
    cppstring m_sFirst;
    cppstring m_sSecond;
};
