/*
 * Gives the acquisition code one access point for work on graphs and pages, without depending on
 * the code that does it. Get hands out the object registered through Set or, when there is none, a
 * built-in default. The virtual methods here are that default's behaviour: empty bodies that an
 * implementation overrides, so callers need no null check.
 */
#include "Acquisition/GAcquisitionPages.h"

#include <atomic>

namespace
{
// Atomic, so Get and Set may run on different threads. The release store in Set pairs with the
// acquire load in Get, so a reader that sees the pointer also sees the object as it was built
// before.
std::atomic<GAcquisitionPages*> gpPages{nullptr};
} // namespace

GAcquisitionPages::~GAcquisitionPages() = default;

GAcquisitionPages& GAcquisitionPages::Default()
{
    static GAcquisitionPages pages;
    return pages;
}

GAcquisitionPages& GAcquisitionPages::Get()
{
    GAcquisitionPages* pPages = gpPages.load(std::memory_order_acquire);
    return pPages != nullptr ? *pPages : Default();
}

void GAcquisitionPages::Set(GAcquisitionPages* pPages)
{
    // Only the address is kept. The caller still owns the object and must call Set with null or
    // another object before destroying it.
    gpPages.store(pPages, std::memory_order_release);
}

void GAcquisitionPages::SetTimeAxisForGraphs(ZIDIBrain& /*manager*/)
{
}

void GAcquisitionPages::SetupGPSGraph(ZIDIBrain& /*manager*/)
{
}

void GAcquisitionPages::SetupGraphsForDropCounter(ZIDIBrain& /*manager*/,
                                                  std::vector<uint64_t>* /*pvPageIDs*/)
{
}

// The right-axis flag is left unwritten here, so a caller has to look at the returned pointer
// first.
GUIGraph2D* GAcquisitionPages::CheckGraphSuitability(const ZIDIBrain& /*manager*/,
                                                     const std::vector<uint64_t>& /*vGraphIDs*/,
                                                     uint64_t /*nBaseColumnID*/, ZIDISensor* /*pSensor*/,
                                                     GColumn* /*pColumn*/, bool* /*pbUseRightAxis*/)
{
    return nullptr;
}

void GAcquisitionPages::AddConstantControl(const cppstring& /*sConstantName*/)
{
}

void GAcquisitionPages::TweakSettingsForNewSensor(ZIDISpectrometerSource& /*source*/, ZIDISensor* /*pSensor*/,
                                                  EUserCollectMode /*eMode*/)
{
}

void GAcquisitionPages::SetupSpecialSensor(ZIDISpectrometerSource& /*source*/, ZIDISensor* /*pSensor*/,
                                           GUIGraph2D* /*pGraph*/)
{
}

void GAcquisitionPages::WidenGraphsTracing(uint64_t /*nColumnID*/, double /*fMin*/, double /*fMax*/,
                                           const cppstring* /*pUnits*/, int32_t /*nLine*/)
{
}

void GAcquisitionPages::GraphNewDefaultDataSet(ZIDIBrain& /*manager*/, uint64_t /*nDataSetID*/)
{
}

void GAcquisitionPages::ShowSensorColumns(ZIDIBrain& /*manager*/, ZIDISensor* /*pSensor*/,
                                          const ZIDIBrain::SSensorColumnLists& /*lists*/, bool /*bNewFamily*/,
                                          bool /*bHeatPulser*/)
{
}
