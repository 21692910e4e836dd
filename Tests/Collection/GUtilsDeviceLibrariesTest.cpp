#include "Base/GUtils.h"
#include "Handheld/ZIDITrekpadBaseSource.h"

#include <gtest/gtest.h>

namespace
{
TEST(GUtilsDeviceLibraries, LibraryVersions_EmptyWhileTheLibrariesAreAbsent)
{
    void* const hOld = ZIDITrekpadBaseSource::m_HBIOLibraryHandle;
    ZIDITrekpadBaseSource::m_HBIOLibraryHandle = nullptr;
    EXPECT_EQ(GUtils::GetHBIOLibVersion(), L"");
    // A handle without a library behind it reports a failure, which gives no version either.
    int nHandle = 0;
    ZIDITrekpadBaseSource::m_HBIOLibraryHandle = &nHandle;
    EXPECT_EQ(GUtils::GetHBIOLibVersion(), L"");
    ZIDITrekpadBaseSource::m_HBIOLibraryHandle = hOld;

    EXPECT_EQ(GUtils::GetZipIOLibVersion(), L"");
}
} // namespace
