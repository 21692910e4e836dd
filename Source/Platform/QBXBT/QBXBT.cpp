#include "Platform/QBXBT/QBXBT.h"

#include <atomic>

namespace
{
std::atomic<bool> gInitialized{false};
} // namespace

bool QBX_BT_InitializeWithExecutableFolderPath(const char* pResourceFolder)
{
    // The simulated backend starts whenever it is given a folder to work from.
    const bool bStarted = pResourceFolder != nullptr && *pResourceFolder != '\0';
    gInitialized = bStarted;
    return bStarted;
}

void QBX_BT_DeIntialize()
{
    gInitialized = false;
}

bool QBX_BT_IsInitialized()
{
    return gInitialized;
}
