#pragma once

#include "Platform/HBIO/HBIOBackend.h"
#include "Support/Simulated/GSimulatedHandheld.h"

#include <memory>
#include <mutex>
#include <string>
#include <vector>

// The interface I/O layer's backend while it lives: the simulated handheld units plugged into it are found
// by their library types, with their children; the backend in use before comes back when it goes.
class GSimulatedHBIOBackend : public HBIOBackend
{
public:
    GSimulatedHBIOBackend();
    ~GSimulatedHBIOBackend() override;
    GSimulatedHBIOBackend(const GSimulatedHBIOBackend&) = delete;
    GSimulatedHBIOBackend& operator=(const GSimulatedHBIOBackend&) = delete;

    // A unit of the library type under the name; the unit.
    std::shared_ptr<GSimulatedHandheld> Plug(int32_t nLibraryType, const std::string& sName);
    void Unplug(const std::string& sName);

    std::vector<std::string> Search(int32_t nDeviceType) override;
    std::shared_ptr<HBIOBackendDevice> Find(const std::string& sName, bool bChild) override;
    std::string ParentName(const std::string& sChildName) override;

private:
    HBIOBackend* m_pPrevious;
    std::mutex m_Mutex;
    std::vector<std::shared_ptr<GSimulatedHandheld>> m_vUnits;
};
