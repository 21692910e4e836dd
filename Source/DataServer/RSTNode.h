#pragma once

#include "Base/GQBXMutex.h"
#include "Base/QBXTypes.h"

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

class QBXDictionary;
class RSTRequest;
class RSTResponse;

// The base of the data server's request handlers. Shared: the node that holds it, every request that
// entered it and the cache worker that serialises it each keep it alive while they use it.
class RSTRequestHandler : public std::enable_shared_from_this<RSTRequestHandler>
{
public:
    RSTRequestHandler();
    virtual ~RSTRequestHandler();
    RSTRequestHandler(const RSTRequestHandler&) = delete;
    RSTRequestHandler& operator=(const RSTRequestHandler&) = delete;

    // A new response owned by the caller, or null when the handler does not answer this path.
    virtual RSTResponse* HandleRequest(RSTRequest& request, const cppstring& sPath) = 0;
    // The published dictionary, read and changed only under the handler's lock; null in the base.
    virtual QBXDictionary* GetDictionary() { return nullptr; }
    virtual void UncacheContent() {}

    bool TryLock(int64_t nMilliseconds);
    // Releases the lock. Whoever held it may have changed what the handler publishes, so the content's
    // version moves on.
    void Unlock();
    // Releases a lock that was taken only to read the content.
    void UnlockUnchanged();
    // Moves on at every Unlock: a reply built at one version still holds while the version is the same.
    uint64_t GetContentVersion() const { return m_nContentVersion.load(std::memory_order_acquire); }
    // Unique for the process's life: the response cache keys its entries by it, never by address.
    uint64_t GetHandlerID() const { return m_nHandlerID; }

private:
    GQBXMutex m_Lock;
    uint64_t m_nHandlerID;
    std::atomic<uint64_t> m_nContentVersion{0};
    static std::atomic<uint64_t> s_nNextHandlerID;
};

// A node of the REST tree: named children and an optional handler. A request walks down one path segment
// at a time and holds the node it is in, so a node replaced meanwhile lives on until the request leaves it.
class RSTNode
{
public:
    RSTNode();
    virtual ~RSTNode();
    RSTNode(const RSTNode&) = delete;
    RSTNode& operator=(const RSTNode&) = delete;

    // A request that waits this long for a node's lock gets 503; a change gives up and reports false.
    static constexpr int64_t kNodeLockTimeoutMs = 300;

    // Replaces the child of that name (with its subtree). False, and nothing changed, when the lock could
    // not be had in time: the caller tries again later.
    bool SetChildForName(std::shared_ptr<RSTNode> pNode, const cppstring& sName);
    // Null, or no names, when the lock could not be had in time; the flag, when asked, tells which.
    std::shared_ptr<RSTNode> GetChildForName(const cppstring& sName, bool* pLocked = nullptr);
    std::vector<cppstring> GetChildNames(bool* pLocked = nullptr);
    // False, and nothing changed, when the lock could not be had in time.
    bool DeleteChildNodes();
    void SetHandler(std::shared_ptr<RSTRequestHandler> pHandler);
    std::shared_ptr<RSTRequestHandler> GetHandler();

    bool TryLockInternal(int64_t nMilliseconds);
    void UnlockInternal();
    // The handler's dictionary, or null.
    QBXDictionary* GetDictionary();
    // The answer for the rest of the path, owned by the caller: a handler's, a child's, 404 or 503.
    RSTResponse* BuildResponse(RSTRequest& request, const cppstring& sPath);

private:
    GQBXMutex m_Lock;
    std::map<cppstring, std::shared_ptr<RSTNode>> m_Children;
    std::shared_ptr<RSTRequestHandler> m_pHandler;
};
