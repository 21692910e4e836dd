#include "Transports/GSerialDevice.h"

#include "Base/GUtils.h"

namespace
{
constexpr int64_t kSerialLockTimeoutMs = 1;
} // namespace

std::map<cppstring, cppstring> GSerialDevice::g_mRenamedOhausPorts;

GSerialDevice::GSerialDevice(EStdObjectType eType, GStdObject* pParent, GPortRef* pPortRef)
    : GDeviceIO(eType, pParent, pPortRef)
{
    OSInitialize();
}

GSerialDevice::~GSerialDevice()
{
    if (IsOpen())
        Close();
    OSDestroy();
}

int64_t GSerialDevice::Open(GPortRef* pPortRef)
{
    // A second open keeps the mutex it has: making another would lose the first with its hold.
    const bool bHadMutex = HasMutex();
    if (!bHadMutex && !CreateAndLockMutex())
    {
        GUtils::Trace(L"Error locking GSerialDevice", __FILE__, __func__, __LINE__);
        return -1;
    }
    if (!LockDevice(kSerialLockTimeoutMs))
    {
        GUtils::Trace(L"Error locking GSerialDevice", __FILE__, __func__, __LINE__);
        return -1;
    }
    const int64_t nResult = OSOpen(pPortRef);
    if (nResult == 0)
    {
        OSSetUpPort(kSerialParityNone, kSerialDataBits8, kSerialStopBits1);
        OSClearIO();
        SetOpenFlag(true);
    }
    UnlockDevice();
    // As with the base's open, a failed first open leaves no mutex behind.
    if (nResult != 0 && !bHadMutex)
        UnlockAndDestroyMutex();
    return nResult;
}
