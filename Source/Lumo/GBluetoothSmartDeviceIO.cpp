/*
 * Ties a source to an already paired wireless interface rather than to a byte stream. OSOpen looks
 * the peripheral up by the port's location, takes a shared hold of its interface and registers
 * this object as a client. OSClose and the destructor both undo that registration, but only
 * OSClose has the connection manager unpair the interface. While registered, the object passes a
 * communication fault on to the source that owns it.
 */
#include "Lumo/GBluetoothSmartDeviceIO.h"

#include "Base/GUtils.h"
#include "Lumo/HWInterfaceConnectionManager.h"
#include "Lumo/ZIDIBluetoothSmartSource.h"

GBluetoothSmartDeviceIO::GBluetoothSmartDeviceIO(EStdObjectType eType, GStdObject* pParent, GPortRef* pPortRef)
    : GDeviceIO(eType, pParent, pPortRef),
      m_pOwningSource(dynamic_cast<ZIDIBluetoothSmartSource*>(pParent))
{
}

GBluetoothSmartDeviceIO::~GBluetoothSmartDeviceIO()
{
    if (m_pInterface != nullptr)
    {
        // Unhooked first, so the invalidation's fault does not come back to an object being destroyed.
        m_pInterface->RemoveClient(this);
        m_pInterface->Invalidate(LumoResult{0, L"No error"});
        m_pInterface.reset();
    }
    // Deleted while open, as a new port replaces it: the open's hold of the device mutex goes with it.
    if (HasMutex())
        UnlockAndDestroyMutex();
}

int64_t GBluetoothSmartDeviceIO::OSOpen(GPortRef* pPortRef)
{
    GUtils::AssertPreamble(m_pInterface == nullptr, __FILE__, __func__, __LINE__, L"Already open");
    // A device without a mutex, or one whose lock is not obtained, fails before any lookup.
    if (!HasMutex() || !LockDevice(1))
        return -1;
    int64_t nResult = -1;
    Lumo::HWInterfaceConnectionManager* pManager = Lumo::HWInterfaceConnectionManager::SharedManager();
    const cppstring& sIdentifier = pPortRef != nullptr ? pPortRef->m_sLocation : m_PortRef.m_sLocation;
    if (std::shared_ptr<Lumo::BLEPeripheral> pPeripheral = pManager->PeripheralWithIdentifier(sIdentifier))
    {
        // Nothing is paired here: if the peripheral has no interface yet, nResult stays -1 and the
        // device stays closed.
        if (std::shared_ptr<Lumo::HWInterface> pInterface = pManager->InterfaceAlreadyPairedWithPeripheral(pPeripheral))
        {
            m_pInterface = std::move(pInterface);
            m_pInterface->AddClient(this);
            nResult = 0;
        }
    }
    UnlockDevice();
    return nResult;
}

int64_t GBluetoothSmartDeviceIO::OSClose()
{
    if (m_pInterface != nullptr)
    {
        // The member is emptied before the calls below, so Interface() already answers empty
        // during them; the local keeps the interface alive until both are done. A second close
        // finds null and returns 0.
        std::shared_ptr<Lumo::HWInterface> pInterface = std::move(m_pInterface);
        m_pInterface.reset();
        pInterface->RemoveClient(this);
        Lumo::HWInterfaceConnectionManager::SharedManager()->UnpairInterface(pInterface);
    }
    return 0;
}

int64_t GBluetoothSmartDeviceIO::OSRead(void*, uint64_t* pCount, uint64_t)
{
    GUtils::AssertPreamble(false, __FILE__, __func__, __LINE__, L"No byte reads on a wireless sensor");
    if (pCount != nullptr)
        *pCount = 0;
    return -1;
}

int64_t GBluetoothSmartDeviceIO::OSWrite(void*, uint64_t* pCount)
{
    GUtils::AssertPreamble(false, __FILE__, __func__, __LINE__, L"No byte writes on a wireless sensor");
    if (pCount != nullptr)
        *pCount = 0;
    return -1;
}

void GBluetoothSmartDeviceIO::InterfaceCommunicationFault(std::shared_ptr<Lumo::HWInterface>, LumoResult)
{
    if (m_pOwningSource != nullptr)
        m_pOwningSource->HandleTroubleCommunicating();
}
