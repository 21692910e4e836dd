#pragma once

#include <mutex>
#include <utility>

// One replaceable handler (a responder's, the desktop's stand-in): any thread may set it, and a caller
// takes a copy under the lock and calls that, so a handler replaced meanwhile is never called half-gone.
template <typename THandler> class GHandlerSlot
{
public:
    void Set(THandler handler)
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Handler = std::move(handler);
    }
    THandler Get() const
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        return m_Handler;
    }

private:
    mutable std::mutex m_Mutex;
    THandler m_Handler;
};
