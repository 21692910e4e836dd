#pragma once

#include "Base/GQBXThread.h"
#include "Base/QBXTypes.h"

// A named recursive mutex. The name is a label only: two mutexes of one name are independent.
class GQBXMutex
{
public:
    explicit GQBXMutex(const cppstring& sName);
    ~GQBXMutex();

    GQBXMutex(const GQBXMutex&) = delete;
    GQBXMutex& operator=(const GQBXMutex&) = delete;

    QBXMutexHandle m_hMutex = nullptr;
};
