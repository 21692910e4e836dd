#pragma once

#include "Base/GQBXMutex.h"

#include <cstdint>

// Base of objects shared by several owners on several threads; the last release destroys it.
class QBXReferenceCounted
{
public:
    QBXReferenceCounted();
    virtual ~QBXReferenceCounted();

    QBXReferenceCounted(const QBXReferenceCounted&) = delete;
    QBXReferenceCounted& operator=(const QBXReferenceCounted&) = delete;

    QBXReferenceCounted* Retain();
    void Release();
    // -1 when the count could not be read in time.
    int32_t RefCount();

private:
    static constexpr int64_t kLockTimeoutMs = 100;

    GQBXMutex m_Mutex;
    int32_t m_nCount = 1;
};
