#include "Platform/ZipIO/ZipIOSimulatedBus.h"

#include "Platform/ZipIO/ZipIOSimulation.h"

#include <algorithm>

ZipIOSimulatedBus::ZipIOSimulatedBus() : m_pBeneath(QBX_GetUSBBackend())
{
    QBX_SetUSBBackend(this);
}

ZipIOSimulatedBus::~ZipIOSimulatedBus()
{
    for (const uint32_t nLocation : PluggedLocations())
        Unplug(nLocation);
    {
        // Whatever the stack beneath still reports of its own goes nowhere once this layer is gone.
        std::lock_guard<std::mutex> lock(m_HotplugMutex);
        for (const auto& [nID, registration] : m_mRegistrations)
            if (registration.m_bBeneath)
                m_pBeneath->DeregisterHotplug(registration.m_nBeneath);
        m_mRegistrations.clear();
    }
    QBX_SetUSBBackend(m_pBeneath);
}

void ZipIOSimulatedBus::Plug(std::shared_ptr<ZipIOSimulatedUnit> pUnit, uint32_t nVendorID,
                             uint32_t nLocationID)
{
    if (pUnit == nullptr || nLocationID == 0)
        return;
    Unplug(nLocationID);
    SUSBDeviceInfo info;
    info.nVendorID = nVendorID;
    info.nProductID = pUnit->ProductID();
    info.nLocationID = nLocationID;
    info.bHID = true;
    // The unit answers before its device is reported, so that whoever hears of it can open it at once.
    ZipIO_SimulateUnit(nLocationID, pUnit);
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_vDevices.push_back(info);
        m_vUnits.push_back(std::move(pUnit));
    }
    Notify(info, true);
}

void ZipIOSimulatedBus::Unplug(uint32_t nLocationID)
{
    SUSBDeviceInfo info;
    std::shared_ptr<ZipIOSimulatedUnit> pUnit;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        const auto it =
            std::find_if(m_vDevices.begin(), m_vDevices.end(),
                         [nLocationID](const SUSBDeviceInfo& d) { return d.nLocationID == nLocationID; });
        if (it == m_vDevices.end())
            return;
        const auto nIndex = it - m_vDevices.begin();
        info = *it;
        pUnit = m_vUnits[static_cast<std::size_t>(nIndex)];
        m_vDevices.erase(it);
        m_vUnits.erase(m_vUnits.begin() + nIndex);
    }
    // Handles opened on it keep the unit, which fails every call from now on, as a pulled device does.
    pUnit->SetFault(ZipIOSimulatedUnit::kFaultVanished);
    ZipIO_SimulateUnit(nLocationID, nullptr);
    Notify(info, false);
}

std::vector<uint32_t> ZipIOSimulatedBus::PluggedLocations() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    std::vector<uint32_t> vLocations;
    for (const SUSBDeviceInfo& info : m_vDevices)
        vLocations.push_back(info.nLocationID);
    return vLocations;
}

bool ZipIOSimulatedBus::IsSimulated(uint32_t nLocationID) const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return std::any_of(m_vDevices.begin(), m_vDevices.end(),
                       [nLocationID](const SUSBDeviceInfo& d) { return d.nLocationID == nLocationID; });
}

int32_t ZipIOSimulatedBus::Enumerate(uint32_t nVendorID, uint32_t nProductID, bool bHID,
                                     std::vector<SUSBDeviceInfo>* pDevices)
{
    if (pDevices == nullptr)
        return kQBXNullArgument;
    int32_t nResult = m_pBeneath->Enumerate(nVendorID, nProductID, bHID, pDevices);
    if (nResult != 0)
        pDevices->clear();
    std::lock_guard<std::mutex> lock(m_Mutex);
    for (const SUSBDeviceInfo& info : m_vDevices)
        if (info.nVendorID == nVendorID && info.nProductID == nProductID && info.bHID == bHID)
        {
            pDevices->push_back(info);
            nResult = 0;
        }
    return nResult;
}

int32_t ZipIOSimulatedBus::Open(const SUSBDeviceInfo& info, std::unique_ptr<QBXUSBHandle>* pHandle)
{
    if (IsSimulated(info.nLocationID))
        return kIOReturnNoDevice;
    return m_pBeneath->Open(info, pHandle);
}

int32_t ZipIOSimulatedBus::RegisterHotplug(uint32_t nVendorID, uint32_t nProductID, bool bHID,
                                           HotplugCallback callback, int64_t* pRegistration)
{
    if (pRegistration == nullptr)
        return kQBXNullArgument;
    SRegistration registration{nVendorID, nProductID, bHID, callback, false, 0};
    // A stack beneath without hot-plug reports nothing of its own; the simulated units are still told.
    registration.m_bBeneath =
        m_pBeneath->RegisterHotplug(nVendorID, nProductID, bHID, callback, &registration.m_nBeneath) == 0;
    // Listed and registered under the one lock, so that a unit plugged meanwhile is reported once.
    std::lock_guard<std::mutex> hotplugLock(m_HotplugMutex);
    std::vector<SUSBDeviceInfo> vAttached;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        for (const SUSBDeviceInfo& info : m_vDevices)
            if (info.nVendorID == nVendorID && info.nProductID == nProductID && info.bHID == bHID)
                vAttached.push_back(info);
    }
    for (const SUSBDeviceInfo& info : vAttached)
        callback(true, info.nLocationID);
    *pRegistration = ++m_nNextRegistration;
    m_mRegistrations[*pRegistration] = std::move(registration);
    return 0;
}

void ZipIOSimulatedBus::DeregisterHotplug(int64_t nRegistration)
{
    std::lock_guard<std::mutex> lock(m_HotplugMutex);
    const auto it = m_mRegistrations.find(nRegistration);
    if (it == m_mRegistrations.end())
        return;
    if (it->second.m_bBeneath)
        m_pBeneath->DeregisterHotplug(it->second.m_nBeneath);
    m_mRegistrations.erase(it);
}

void ZipIOSimulatedBus::Notify(const SUSBDeviceInfo& info, bool bArrived)
{
    std::lock_guard<std::mutex> lock(m_HotplugMutex);
    for (const auto& [nID, registration] : m_mRegistrations)
        if (registration.m_nVendorID == info.nVendorID && registration.m_nProductID == info.nProductID &&
            registration.m_bHID == info.bHID)
            registration.m_Callback(bArrived, info.nLocationID);
}
