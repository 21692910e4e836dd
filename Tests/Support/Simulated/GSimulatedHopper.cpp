/*
 * Keeps a simulated unit plugged into a bus until Unplug or destruction, whichever comes first,
 * and builds the port reference from the same location and product numbers.
 */
#include "Support/Simulated/GSimulatedHopper.h"

#include "Collection/GDeviceIO.h"
#include "Platform/USB/MUSBX.h"

GSimulatedHopper::GSimulatedHopper(ZipIOSimulatedBus& bus, uint32_t nProductID, uint32_t nLocationID)
    : m_Bus(bus), m_nProductID(nProductID), m_nLocationID(nLocationID),
      m_pClock(std::make_shared<std::atomic<int64_t>>(1000)), m_nNowMs(*m_pClock),
      m_pUnit(std::make_shared<ZipIOSimulatedUnit>(nProductID))
{
    // The closure shares ownership of the clock instead of capturing this, so the unit can read
    // the time even after this object is gone.
    auto pClock = m_pClock;
    m_pUnit->SetClock([pClock] { return pClock->load(); });
    m_Bus.Plug(m_pUnit, GDeviceIO::GetMakerUSBVendorID(), nLocationID);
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
    m_Bus.Unplug(m_nLocationID);
}

GPortRef GSimulatedHopper::PortRef() const
{
    cppstring sName;
    MUSBX::USBRefToString(m_nLocationID, sName);
    return GPortRef(kPortTypeUSB, sName, sName, GDeviceIO::GetMakerUSBVendorID(), m_nProductID, nullptr, 0);
}
