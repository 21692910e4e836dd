#include "Platform/HBIO/HBIO.h"

#include <atomic>

namespace
{
// What the handle points at: the layer keeps no state per opening.
int gnLibrary = 0;
} // namespace

void* HBIO_Init()
{
    return &gnLibrary;
}

int32_t HBIO_Uninit(void* hLibrary)
{
    return hLibrary == nullptr ? kHBIOErrorNotAvailable : 0;
}

int32_t HBIO_GetDLLVersion(void* /*hLibrary*/, uint16_t* /*pMajor*/, uint16_t* /*pMinor*/)
{
    // No device library is present on this machine, so there is no version to give.
    return kHBIOErrorNotAvailable;
}

namespace
{
std::atomic<int32_t> gnDebugTraceThreshold{100};
} // namespace

int32_t HBIO_Diags_SetDebugTraceThreshold(void* hLibrary, int32_t nThreshold)
{
    if (hLibrary == nullptr)
        return kHBIOErrorNotAvailable;
    gnDebugTraceThreshold.store(nThreshold);
    return 0;
}

int32_t HBIO_Diags_GetDebugTraceThreshold(void* hLibrary)
{
    if (hLibrary == nullptr)
        return kHBIOErrorNotAvailable;
    return gnDebugTraceThreshold.load();
}
