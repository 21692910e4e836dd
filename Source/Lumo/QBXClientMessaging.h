#pragma once

#include "Base/GQBXLockedObject.h"
#include "Base/QBXAsyncQueue.h"

#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <set>
#include <vector>

// The registered clients of a device-kit object, and the delivery of an event to each of them: at once on
// the calling thread, or later on the main thread. Clients are plain pointers and leave before they go.
template <typename Protocol> class QBXClientMessaging
{
public:
    using Action = std::function<void(Protocol*)>;

    QBXClientMessaging() = default;
    QBXClientMessaging(const QBXClientMessaging&) = delete;
    QBXClientMessaging& operator=(const QBXClientMessaging&) = delete;

    virtual void AddClient(Protocol* pClient)
    {
        m_clients.Access([pClient](std::set<Protocol*>& clients) { clients.insert(pClient); });
    }
    virtual void RemoveClient(Protocol* pClient)
    {
        m_clients.Access([pClient](std::set<Protocol*>& clients) { clients.erase(pClient); });
    }
    // Always later, on a turn of the main loop, in the order queued; dropped when this object has gone.
    virtual void PerformActionOnClientsOnMainThread(Action action)
    {
        std::weak_ptr<int> alive = m_pAlive;
        QBXAsyncQueue::SharedQueue().QueueMainThreadAction(
            [this, alive, action = std::move(action)]
            {
                if (alive.lock())
                    PerformActionOnClients(action);
            },
            false);
    }
    // On this thread, to each client of a copy of the set; dropped when the set is not had within 20 ms.
    virtual void PerformActionOnClients(Action action)
    {
        m_clients.TryAccess(kDeliveryLockTimeoutMs,
                            [&action](std::set<Protocol*>& clients)
                            {
                                // A copy, as a client may leave while it hears; on the stack for the
                                // few clients an object has, as readings arrive many times a second.
                                constexpr std::size_t kInline = 8;
                                Protocol* aInline[kInline];
                                std::vector<Protocol*> vMore;
                                Protocol** pCopy = aInline;
                                if (clients.size() > kInline)
                                {
                                    vMore.assign(clients.begin(), clients.end());
                                    pCopy = vMore.data();
                                }
                                else
                                    std::copy(clients.begin(), clients.end(), aInline);
                                const std::size_t nClients = clients.size();
                                for (std::size_t i = 0; i < nClients; ++i)
                                    action(pCopy[i]);
                            });
    }
    virtual ~QBXClientMessaging() = default;

private:
    static constexpr int kDeliveryLockTimeoutMs = 20;

    GQBXLockedObject<std::set<Protocol*>> m_clients;
    // Queued deliveries hold it weakly.
    std::shared_ptr<int> m_pAlive = std::make_shared<int>(0);
};
