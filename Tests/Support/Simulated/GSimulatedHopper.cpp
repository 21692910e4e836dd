#include "Support/Simulated/GSimulatedHopper.h"

#include "Collection/GDeviceIO.h"
#include "Platform/USB/MUSBX.h"
#include "Transports/Hopper/GHopperProtocol.h"

GSimulatedHopper::GSimulatedHopper(GFakeUSBBackend& backend, uint32_t nProductID, uint32_t nLocationID)
    : m_Backend(backend), m_nProductID(nProductID), m_nLocationID(nLocationID),
      m_pClock(std::make_shared<std::atomic<int64_t>>(1000)), m_nNowMs(*m_pClock),
      m_pUnit(std::make_shared<ZipIOSimulatedUnit>(nProductID))
{
    auto pClock = m_pClock;
    m_pUnit->SetClock([pClock] { return pClock->load(); });
    m_Backend.Plug(GFakeUSBBackend::Device(GDeviceIO::GetMakerUSBVendorID(), nProductID, nLocationID, true));
    ZipIO_SimulateUnit(nLocationID, m_pUnit);
}

GSimulatedHopper::~GSimulatedHopper()
{
    Unplug();
}

void GSimulatedHopper::Unplug()
{
    if (!m_bPlugged)
        return;
    m_bPlugged = false;
    m_pUnit->SetFault(ZipIOSimulatedUnit::kFaultVanished);
    ZipIO_SimulateUnit(m_nLocationID, nullptr);
    m_Backend.Unplug(m_nLocationID);
}

GPortRef GSimulatedHopper::PortRef() const
{
    cppstring sName;
    MUSBX::USBRefToString(m_nLocationID, sName);
    return GPortRef(kPortTypeUSB, sName, sName, GDeviceIO::GetMakerUSBVendorID(), m_nProductID, nullptr, 0);
}
