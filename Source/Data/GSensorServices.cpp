/*
 * Gives the data model one access point to sensor information, through a process-wide pointer that
 * Set installs and Get reads. While the pointer is null, Get returns a default object whose
 * methods report no sensors and do nothing. Derived services inherit these same answers for
 * whatever they do not override.
 */
#include "Data/GSensorServices.h"

#include <atomic>

namespace
{
// Not owned here, so the installed object must outlive its time as the current services and be
// taken out with Set(nullptr) before it is destroyed.
std::atomic<GSensorServices*> gpServices{nullptr};
} // namespace

GSensorServices::~GSensorServices() = default;

GSensorServices& GSensorServices::Default()
{
    static GSensorServices services;
    return services;
}

GSensorServices& GSensorServices::Get()
{
    // One acquire load, matched by the release store in Set, serves both the test and the result,
    // so a concurrent Set cannot slip a null in between.
    GSensorServices* pServices = gpServices.load(std::memory_order_acquire);
    return pServices != nullptr ? *pServices : Default();
}

void GSensorServices::Set(GSensorServices* pServices)
{
    gpServices.store(pServices, std::memory_order_release);
}

bool GSensorServices::HasSensor(uint64_t /*nColumnID*/)
{
    return false;
}

cppstring GSensorServices::GetDisplayedUnits(uint64_t /*nColumnID*/)
{
    return cppstring();
}

cppstring GSensorServices::GetPrettyUnits(uint64_t /*nColumnID*/)
{
    return cppstring();
}

bool GSensorServices::IsPhotogate(uint64_t /*nColumnID*/)
{
    return false;
}

bool GSensorServices::IsSpectrometer(uint64_t /*nColumnID*/)
{
    return false;
}

bool GSensorServices::IsDisplaySpecLiveReadouts(uint64_t /*nColumnID*/)
{
    return false;
}

cppstring GSensorServices::GetSensorDescription(uint64_t /*nColumnID*/, bool /*bWithSource*/,
                                                bool /*bWithWavelength*/)
{
    return cppstring();
}

std::vector<cppstring> GSensorServices::GetSupportedUnitConversions(uint64_t /*nColumnID*/)
{
    return {};
}

void GSensorServices::SwitchDisplayedUnits(uint64_t /*nColumnID*/, const cppstring& /*sUnits*/)
{
}

uint64_t GSensorServices::GetSensorSourceID(uint64_t /*nColumnID*/)
{
    return 0;
}

uint64_t GSensorServices::GetNumInputSensors()
{
    return 0;
}

uint64_t GSensorServices::GetLatestDataSetID()
{
    return 0;
}

// The mode is not written; a caller may use it only after a true result.
bool GSensorServices::GetUserCollectMode(uint32_t* /*pMode*/)
{
    return false;
}

std::vector<uint64_t> GSensorServices::GetSensorFirstColumnIDs()
{
    return {};
}

void GSensorServices::SetCollectionColumnHeaders(GColumn& /*column*/)
{
}

// The units text stays as the caller left it.
bool GSensorServices::GetUnitsSensorUnits(const GColumn& /*column*/, cppstring* /*pUnits*/)
{
    return false;
}

bool GSensorServices::IsFedByMotionDetector(uint64_t /*nColumnID*/)
{
    return false;
}

bool GSensorServices::DependsOnMotionDetector(uint64_t /*nColumnID*/)
{
    return false;
}

// The pointer is neither kept nor deleted, so after -1 the source is still the caller's to deal
// with.
int64_t GSensorServices::AddNewSource(GDataSource* /*pSource*/)
{
    return -1;
}

// With this default, reading a name tag in GQBXData clears the short name until a short-name tag
// sets it again.
cppstring GSensorServices::GetShortNameFromLongName(const cppstring& /*sLongName*/)
{
    return cppstring();
}
