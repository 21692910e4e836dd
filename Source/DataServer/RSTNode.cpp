/*
 * Routes a request down a tree of named nodes and gives handlers the lock and content version
 * their readers rely on. BuildResponse offers the path to the node's handler first and, when that
 * returns null, hands the remainder to the child named by the first segment. It holds a node's
 * lock while that node's handler runs but lets go before it enters the child. Children and
 * handlers are shared pointers copied under the lock, so a request keeps what it is using.
 */
#include "DataServer/RSTNode.h"

#include "Base/GQBXThread.h"
#include "DataServer/RSTRequest.h"

#include <cstdio>

namespace
{
cppstring PointerName(const void* p)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%p", p);
    return cppstring(buffer, buffer + std::char_traits<char>::length(buffer));
}

// Holds a timed lock of a recursive mutex for a scope.
class StTimedLock
{
public:
    StTimedLock(QBXMutexHandle hMutex, int64_t nMilliseconds)
        : m_hMutex(hMutex), m_bLocked(GQBXThread::OSTryLockMutex(hMutex, nMilliseconds))
    {
    }
    ~StTimedLock()
    {
        // A failed attempt owns nothing, so unlocking then would release a lock somebody else
        // took.
        if (m_bLocked)
            GQBXThread::OSUnlockMutex(m_hMutex);
    }
    StTimedLock(const StTimedLock&) = delete;
    StTimedLock& operator=(const StTimedLock&) = delete;
    bool Locked() const { return m_bLocked; }
    void Unlock()
    {
        if (m_bLocked)
            GQBXThread::OSUnlockMutex(m_hMutex);
        m_bLocked = false;
    }

private:
    QBXMutexHandle m_hMutex;
    bool m_bLocked;
};
} // namespace

// Starts at 1, and fetch_add returns the value before the addition: the first handler gets 1, the
// second 2.
std::atomic<uint64_t> RSTRequestHandler::s_nNextHandlerID{1};

RSTRequestHandler::RSTRequestHandler()
    : m_Lock(PointerName(this) + L"(hndl)"), m_nHandlerID(s_nNextHandlerID.fetch_add(1))
{
}

RSTRequestHandler::~RSTRequestHandler() = default;

bool RSTRequestHandler::TryLock(int64_t nMilliseconds)
{
    return GQBXThread::OSTryLockMutex(m_Lock.m_hMutex, nMilliseconds);
}

void RSTRequestHandler::Unlock()
{
    // Still under the lock: a reader that takes it next sees the new version.
    m_nContentVersion.fetch_add(1, std::memory_order_acq_rel);
    GQBXThread::OSUnlockMutex(m_Lock.m_hMutex);
}

// Leaves the version alone, so replies built from the content still hold. A holder that changed
// something must call Unlock instead, or a stale reply would pass as current.
void RSTRequestHandler::UnlockUnchanged()
{
    GQBXThread::OSUnlockMutex(m_Lock.m_hMutex);
}

RSTNode::RSTNode() : m_Lock(L"node:" + PointerName(this))
{
}

RSTNode::~RSTNode() = default;

bool RSTNode::SetChildForName(std::shared_ptr<RSTNode> pNode, const cppstring& sName)
{
    std::shared_ptr<RSTNode> pOld;
    {
        StTimedLock lock(m_Lock.m_hMutex, kNodeLockTimeoutMs);
        if (!lock.Locked())
            return false;
        // Indexing adds an empty slot for a new name. A null pNode therefore leaves a null entry,
        // which the erase takes out again, so passing null removes a child.
        auto& slot = m_Children[sName];
        pOld = std::move(slot);
        slot = std::move(pNode);
        if (slot == nullptr)
            m_Children.erase(sName);
    }
    // The old subtree goes outside the lock; requests inside it keep it until they leave.
    pOld.reset();
    return true;
}

std::shared_ptr<RSTNode> RSTNode::GetChildForName(const cppstring& sName, bool* pLocked)
{
    // Timed: a long poll may hold the lock for half a minute, and the main thread must not wait for it.
    StTimedLock lock(m_Lock.m_hMutex, kNodeLockTimeoutMs);
    if (pLocked != nullptr)
        *pLocked = lock.Locked();
    if (!lock.Locked())
        return nullptr;
    const auto it = m_Children.find(sName);
    return it != m_Children.end() ? it->second : nullptr;
}

std::vector<cppstring> RSTNode::GetChildNames(bool* pLocked)
{
    std::vector<cppstring> vNames;
    StTimedLock lock(m_Lock.m_hMutex, kNodeLockTimeoutMs);
    if (pLocked != nullptr)
        *pLocked = lock.Locked();
    if (!lock.Locked())
        return vNames;
    for (const auto& entry : m_Children)
        vNames.push_back(entry.first);
    return vNames;
}

bool RSTNode::DeleteChildNodes()
{
    // Declared outside the lock's scope, so the detached subtrees are let go on return, after the
    // lock is released.
    std::map<cppstring, std::shared_ptr<RSTNode>> old;
    {
        StTimedLock lock(m_Lock.m_hMutex, kNodeLockTimeoutMs);
        if (!lock.Locked())
            return false;
        old.swap(m_Children);
    }
    return true;
}

void RSTNode::SetHandler(std::shared_ptr<RSTRequestHandler> pHandler)
{
    // Outlives the unlock below, so if this was the last reference the old handler's destructor
    // runs without the node's lock.
    std::shared_ptr<RSTRequestHandler> pOld;
    GQBXThread::OSLockMutex(m_Lock.m_hMutex);
    pOld = std::move(m_pHandler);
    m_pHandler = std::move(pHandler);
    GQBXThread::OSUnlockMutex(m_Lock.m_hMutex);
}

std::shared_ptr<RSTRequestHandler> RSTNode::GetHandler()
{
    GQBXThread::OSLockMutex(m_Lock.m_hMutex);
    std::shared_ptr<RSTRequestHandler> pHandler = m_pHandler;
    GQBXThread::OSUnlockMutex(m_Lock.m_hMutex);
    return pHandler;
}

bool RSTNode::TryLockInternal(int64_t nMilliseconds)
{
    return GQBXThread::OSTryLockMutex(m_Lock.m_hMutex, nMilliseconds);
}

void RSTNode::UnlockInternal()
{
    GQBXThread::OSUnlockMutex(m_Lock.m_hMutex);
}

QBXDictionary* RSTNode::GetDictionary()
{
    // The local reference ends on return and the raw pointer keeps nothing alive: it is good only
    // while the node or another owner still holds the handler. The handler's lock is not taken
    // here either.
    const std::shared_ptr<RSTRequestHandler> pHandler = GetHandler();
    return pHandler != nullptr ? pHandler->GetDictionary() : nullptr;
}

RSTResponse* RSTNode::BuildResponse(RSTRequest& request, const cppstring& sPath)
{
    std::shared_ptr<RSTNode> pChild;
    {
        StTimedLock lock(m_Lock.m_hMutex, kNodeLockTimeoutMs);
        if (!lock.Locked())
            return RSTResponse::NewServerBusyResponse();
        // The request keeps the handler alive while it works, whatever the main thread does meanwhile.
        const std::shared_ptr<RSTRequestHandler> pHandler = m_pHandler;
        if (pHandler != nullptr)
        {
            RSTResponse* pResponse = pHandler->HandleRequest(request, sPath);
            if (pResponse != nullptr)
                return pResponse;
        }
        // An empty path ends at this node without an answer. A leading slash means an empty
        // segment: "a//b" reaches child "a" as "/b", which is 404 unless that child's handler
        // answers it.
        if (sPath.empty() || sPath[0] == L'/')
            return RSTResponse::NewResourceNotFoundResponse(request);
        const std::size_t nSlash = sPath.find(L'/');
        const cppstring sSegment = nSlash == cppstring::npos ? cppstring(sPath) : sPath.substr(0, nSlash);
        const auto it = m_Children.find(sSegment);
        if (it != m_Children.end())
            pChild = it->second;
    }
    if (pChild == nullptr)
        return RSTResponse::NewResourceNotFoundResponse(request);
    // For "a/b/c" the segment is "a" and the rest "b/c"; for "a" or "a/" the rest is empty, so the
    // child's handler sees the same path.
    const std::size_t nSlash = sPath.find(L'/');
    const cppstring sRest = nSlash == cppstring::npos ? cppstring() : sPath.substr(nSlash + 1);
    RSTResponse* pResponse = pChild->BuildResponse(request, sRest);
    return pResponse != nullptr ? pResponse : RSTResponse::NewResourceNotFoundResponse(request);
}
