#pragma once

#include "Base/GQBXMutex.h"
#include "Base/GQBXThread.h"

#include <functional>
#include <utility>

// A value reachable only through a function run under the value's own mutex. The mutex is
// recursive, so the function may reach the same object again on the same thread.
template <typename T> class GQBXLockedObject
{
public:
    explicit GQBXLockedObject(const cppstring& sName = L"lock-obj") : m_Mutex(sName), m_Value() {}

    GQBXLockedObject(const GQBXLockedObject&) = delete;
    GQBXLockedObject& operator=(const GQBXLockedObject&) = delete;

    // Templates, not std::function: some are taken for every reading of a fast sensor.
    template <class TFunction> bool Access(TFunction&& function)
    {
        if (!GQBXThread::OSLockMutex(m_Mutex.m_hMutex))
            return false;
        StUnlock unlock{m_Mutex.m_hMutex};
        function(m_Value);
        return true;
    }

    template <class TFunction> bool TryAccess(int nTimeoutMs, TFunction&& function)
    {
        if (!GQBXThread::OSTryLockMutex(m_Mutex.m_hMutex, nTimeoutMs))
            return false;
        StUnlock unlock{m_Mutex.m_hMutex};
        function(m_Value);
        return true;
    }

private:
    // Unlocks also when the function throws.
    struct StUnlock
    {
        QBXMutexHandle m_hMutex;
        ~StUnlock() { GQBXThread::OSUnlockMutex(m_hMutex); }
    };

    GQBXMutex m_Mutex;
    T m_Value;
};
