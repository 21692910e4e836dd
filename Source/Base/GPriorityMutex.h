#pragma once

#include "Base/GQBXThread.h"
#include "Base/QBXTypes.h"

// A recursive mutex with a priority ceiling: a thread that waits for or holds it runs at least at
// the ceiling. It is taken only with timed tries, so a stuck holder cannot freeze the taker.
class GPriorityMutex
{
public:
    // A record without a mutex; every lock attempt fails.
    GPriorityMutex() = default;
    explicit GPriorityMutex(EThreadPriority eCeiling, const cppstring& sName = cppstring());
    GPriorityMutex(const GPriorityMutex&) = delete;
    GPriorityMutex& operator=(const GPriorityMutex&) = delete;
    ~GPriorityMutex();

    // Stores the caller's priority in *pSavedPriority for the matching UnlockMutex.
    bool TryLockMutex(int64_t nTimeoutMs, EThreadPriority* pSavedPriority);
    bool UnlockMutex(EThreadPriority eSavedPriority);

    EThreadPriority GetCeiling() const { return m_eCeiling; }
    bool HasMutex() const { return m_hMutex != nullptr; }

private:
    EThreadPriority m_eCeiling = kThreadPriorityLowest;
    QBXMutexHandle m_hMutex = nullptr;
};
