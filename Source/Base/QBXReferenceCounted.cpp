/*
 * Counts owners under a mutex in each object, waiting at most 100 ms for it. Creation counts as
 * the first owner, so the creator's own Release balances it and may destroy the object.
 */
#include "Base/QBXReferenceCounted.h"

#include "Base/GUtils.h"

QBXReferenceCounted::QBXReferenceCounted() : m_Mutex(L"rc")
{
}

QBXReferenceCounted::~QBXReferenceCounted() = default;

QBXReferenceCounted* QBXReferenceCounted::Retain()
{
    if (GQBXThread::OSTryLockMutex(m_Mutex.m_hMutex, kLockTimeoutMs))
    {
        ++m_nCount;
        GQBXThread::OSUnlockMutex(m_Mutex.m_hMutex);
    }
    else
        GUtils::AssertPreamble(false, __FILE__, __func__, __LINE__, L"Could not lock reference count");
    return this;
}

void QBXReferenceCounted::Release()
{
    // A release that cannot get the lock is lost: the object lives on rather than dying under another owner.
    if (!GQBXThread::OSTryLockMutex(m_Mutex.m_hMutex, kLockTimeoutMs))
        return;
    const int32_t nBefore = m_nCount--;
    GQBXThread::OSUnlockMutex(m_Mutex.m_hMutex);
    // The mutex is a member, so it has to be unlocked before the delete; an nBefore of 1 means
    // this call dropped the last owner.
    if (nBefore <= 1)
        delete this;
}

int32_t QBXReferenceCounted::RefCount()
{
    if (!GQBXThread::OSTryLockMutex(m_Mutex.m_hMutex, kLockTimeoutMs))
        return -1;
    const int32_t nCount = m_nCount;
    GQBXThread::OSUnlockMutex(m_Mutex.m_hMutex);
    return nCount;
}
