#include "Platform/ZipIO/ZipIO.h"

int32_t ZipIO_GetDLLVersion(uint16_t* /*pMajor*/, uint16_t* /*pMinor*/)
{
    // No device library is present on this machine, so there is no version to give.
    return kZipIOErrorNotAvailable;
}

int32_t ZipIO_Init()
{
    // The simulated backend needs no start-up.
    return 0;
}
