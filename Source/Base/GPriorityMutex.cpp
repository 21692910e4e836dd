/*
 * Raises the calling thread to the ceiling before it waits for the mutex, and puts its priority
 * back after a failed try or after unlocking.
 */
#include "Base/GPriorityMutex.h"

GPriorityMutex::GPriorityMutex(EThreadPriority eCeiling, const cppstring& sName)
    : m_eCeiling(eCeiling), m_hMutex(GQBXThread::OSCreateMutex(sName))
{
}

GPriorityMutex::~GPriorityMutex()
{
    GQBXThread::OSDestroyMutex(&m_hMutex);
}

bool GPriorityMutex::TryLockMutex(int64_t nTimeoutMs, EThreadPriority* pSavedPriority)
{
    if (m_hMutex == nullptr)
        return false;
    const EThreadPriority eCurrent = GQBXThread::OSGetCurrentThreadPriority();
    if (pSavedPriority != nullptr)
        *pSavedPriority = eCurrent;
    // A thread already at or above the ceiling is left alone. bRaised is true only when the change
    // succeeded, so a failed try undoes only its own raise.
    const bool bRaised = eCurrent < m_eCeiling && GQBXThread::OSSetCurrentThreadPriority(m_eCeiling);
    if (GQBXThread::OSTryLockMutex(m_hMutex, nTimeoutMs))
        return true;
    if (bRaised)
        GQBXThread::OSSetCurrentThreadPriority(eCurrent);
    return false;
}

bool GPriorityMutex::UnlockMutex(EThreadPriority eSavedPriority)
{
    if (m_hMutex == nullptr)
        return false;
    // Unlocking comes before the priority drops, so the mutex is not held at the lower one.
    const bool bUnlocked = GQBXThread::OSUnlockMutex(m_hMutex);
    if (GQBXThread::OSGetCurrentThreadPriority() != eSavedPriority)
        GQBXThread::OSSetCurrentThreadPriority(eSavedPriority);
    return bUnlocked;
}
