#include "Platform/HBIO/HBIO.h"

int32_t HBIO_GetDLLVersion(void* /*hLibrary*/, uint16_t* /*pMajor*/, uint16_t* /*pMinor*/)
{
    // No device library is present on this machine, so there is no version to give.
    return kHBIOErrorNotAvailable;
}
