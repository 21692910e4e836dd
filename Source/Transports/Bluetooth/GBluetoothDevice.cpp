/*
 * Forwards the device operations to a platform implementation held in m_pDeviceImp, which is
 * created with the object and freed with it. When there is none, the operations report failure or
 * no data instead of reaching through the null pointer. A lost connection is announced separately,
 * by a message to the application.
 */
#include "Transports/Bluetooth/GBluetoothDevice.h"

#include "Base/GUtils.h"
#include "Objects/GApplicationServices.h"
#include "Objects/GMessenger.h"
#include "Transports/Bluetooth/IBTDevice.h"

GBluetoothDevice::GBluetoothDevice(EStdObjectType eType, GStdObject* pParent, GPortRef* pPortRef)
    : GDeviceIO(eType, pParent, pPortRef)
{
    OSCreateDeviceImp();
}

GBluetoothDevice::~GBluetoothDevice()
{
    // Closing comes before freeing, because OSClose needs the implementation to reach the device.
    if (IsOpen())
        Close();
    OSFreeDeviceImp();
}

bool GBluetoothDevice::OSInitialize()
{
    return m_pDeviceImp != nullptr && m_pDeviceImp->Initialize();
}

void GBluetoothDevice::OSDestroy()
{
    if (m_pDeviceImp != nullptr)
        m_pDeviceImp->Destroy();
}

int64_t GBluetoothDevice::OSOpen(GPortRef* pPortRef)
{
    return m_pDeviceImp == nullptr ? -1 : m_pDeviceImp->Open(pPortRef);
}

int64_t GBluetoothDevice::OSClose()
{
    return m_pDeviceImp == nullptr ? -1 : m_pDeviceImp->Close();
}

int64_t GBluetoothDevice::OSBytesAvailable()
{
    // Without an implementation this answers 0, not -1, so a caller sees no waiting data.
    return m_pDeviceImp == nullptr ? 0 : m_pDeviceImp->BytesAvailable();
}

int64_t GBluetoothDevice::OSRead(void* pBuffer, uint64_t* pCount, uint64_t nMaximum)
{
    if (m_pDeviceImp == nullptr || pCount == nullptr)
        return -1;
    // The implementation takes a pointer to unsigned long, so the count passes through a local. It
    // is copied back whatever the result, so the caller's count can change on a failure too.
    unsigned long nCount = *pCount;
    const int64_t nResult = m_pDeviceImp->Read(pBuffer, &nCount, nMaximum);
    *pCount = nCount;
    return nResult;
}

int64_t GBluetoothDevice::OSWrite(void* pBuffer, uint64_t* pCount)
{
    if (m_pDeviceImp == nullptr || pCount == nullptr)
        return -1;
    unsigned long nCount = *pCount;
    const int64_t nResult = m_pDeviceImp->Write(pBuffer, &nCount);
    *pCount = nCount;
    return nResult;
}

int64_t GBluetoothDevice::OSClearIO()
{
    return m_pDeviceImp == nullptr ? -1 : m_pDeviceImp->ClearIO();
}

std::vector<GPortRef> GBluetoothDevice::OSGetAvailableDevicesOfType(const cppstring& sPrefix)
{
    // Filters by name alone; any device class matches.
    return OSGetAvailableDevicesWithNameOrClass(sPrefix, kMatchAnyClass, nullptr);
}

void GBluetoothDevice::PostDisconnectMessage(GPortRef* pPortRef)
{
    // Without an application object the loss goes unreported.
    if (GApplicationServices::Get().GetApplicationObject() == nullptr)
        return;
    if (!GUtils::AssertPreamble(pPortRef != nullptr, __FILE__, __func__, __LINE__, L"No port reference"))
        return;
    SMessage message;
    message.m_nTargetID = kStdObjectTypeAppBrain;
    message.m_eMessage = GMsg::kDeviceLostSignal;
    // The message is delivered later, when the caller's reference may be gone, so it carries its
    // own copy and owns it.
    message.m_pData = new GPortRef(*pPortRef);
    message.m_bOwnsData = true;
    GMessenger::PostAsyncMessage(std::move(message), __FILE__, __func__, __LINE__);
}
