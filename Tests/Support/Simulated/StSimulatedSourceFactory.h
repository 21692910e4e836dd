#pragma once

#include "Support/Simulated/ZIDISimulatedSource.h"

#include <map>

// While it lives the source factory builds a simulated source for every device source type (the control
// unit's aside), offline until it is given a port; its devices are the units the test plugs in here.
class StSimulatedSourceFactory
{
public:
    StSimulatedSourceFactory();
    ~StSimulatedSourceFactory();
    StSimulatedSourceFactory(const StSimulatedSourceFactory&) = delete;
    StSimulatedSourceFactory& operator=(const StSimulatedSourceFactory&) = delete;

    void Plug(const cppstring& sLocation, ZIDISimulatedSource::SUnit unit = {}) { m_Units[sLocation] = unit; }
    void Unplug(const cppstring& sLocation) { m_Units.erase(sLocation); }
    // How many sources it built.
    int32_t Built() const { return m_nBuilt; }

    std::map<cppstring, ZIDISimulatedSource::SUnit> m_Units;

private:
    int32_t m_nBuilt = 0;
};
