// The members of GUtils that ask the device libraries for their versions.
#include "Base/GUtils.h"

#include "Base/GTextUtils.h"
#include "Handheld/ZIDITrekpadBaseSource.h"
#include "Platform/HBIO/HBIO.h"
#include "Platform/ZipIO/ZipIO.h"

namespace
{
cppstring VersionNumberText(uint16_t nMajor, uint16_t nMinor)
{
    return GTextUtils::LongToCPPString(nMajor) + L"." + GTextUtils::LongToCPPString(nMinor);
}
} // namespace

cppstring GUtils::GetHBIOLibVersion()
{
    // The library is asked only while it is open.
    void* hLibrary = ZIDITrekpadBaseSource::m_HBIOLibraryHandle;
    uint16_t nMajor = 0;
    uint16_t nMinor = 0;
    if (hLibrary == nullptr || HBIO_GetDLLVersion(hLibrary, &nMajor, &nMinor) != 0)
        return cppstring();
    return VersionNumberText(nMajor, nMinor);
}

cppstring GUtils::GetZipIOLibVersion()
{
    uint16_t nMajor = 0;
    uint16_t nMinor = 0;
    if (ZipIO_GetDLLVersion(&nMajor, &nMinor) != 0)
        return cppstring();
    return VersionNumberText(nMajor, nMinor);
}
