/*
 * Takes over as the I/O layer's backend on construction and answers its searches and lookups from
 * the list of plugged units until destruction. A child device has no entry of its own: it is
 * reached through its unit, by type in a search and by the unit's ChildName in a lookup. One mutex
 * guards the list, and a unit's own mutex is taken inside it.
 */
#include "Support/Simulated/GSimulatedHBIOBackend.h"

#include <algorithm>

GSimulatedHBIOBackend::GSimulatedHBIOBackend() : m_pPrevious(HBIO_SetBackend(this))
{
}

// Overlapping instances must be destroyed in reverse order of construction, because each restores
// the pointer it was given.
GSimulatedHBIOBackend::~GSimulatedHBIOBackend()
{
    HBIO_SetBackend(m_pPrevious);
}

std::shared_ptr<GSimulatedHandheld> GSimulatedHBIOBackend::Plug(int32_t nLibraryType, const std::string& sName)
{
    auto pUnit = std::make_shared<GSimulatedHandheld>(nLibraryType, sName);
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_vUnits.push_back(pUnit);
    return pUnit;
}

void GSimulatedHBIOBackend::Unplug(const std::string& sName)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_vUnits.erase(std::remove_if(m_vUnits.begin(), m_vUnits.end(),
                                  [&](const auto& pUnit) { return pUnit->Name() == sName; }),
                   m_vUnits.end());
}

std::vector<std::string> GSimulatedHBIOBackend::Search(int32_t nDeviceType)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    std::vector<std::string> vNames;
    for (const auto& pUnit : m_vUnits)
    {
        // A unit that matches by its own type is listed once, under its own name.
        if (pUnit->LibraryType() == nDeviceType)
            vNames.push_back(pUnit->Name());
        else if (pUnit->ChildOfType(nDeviceType) != nullptr)
            vNames.push_back(pUnit->ChildName(nDeviceType));
    }
    return vNames;
}

std::shared_ptr<HBIOBackendDevice> GSimulatedHBIOBackend::Find(const std::string& sName, bool bChild)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    for (const auto& pUnit : m_vUnits)
    {
        if (!bChild && pUnit->Name() == sName)
            return pUnit;
        // The name of a removed child still matches here, and ChildOfType then gives null.
        if (bChild)
            for (const int32_t nType : {8, 9, 11})
                if (pUnit->ChildName(nType) == sName)
                    return pUnit->ChildOfType(nType);
    }
    return nullptr;
}

std::string GSimulatedHBIOBackend::ParentName(const std::string& sChildName)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    for (const auto& pUnit : m_vUnits)
        for (const int32_t nType : {8, 9, 11})
            if (pUnit->ChildOfType(nType) != nullptr && pUnit->ChildName(nType) == sChildName)
                return pUnit->Name();
    return {};
}
