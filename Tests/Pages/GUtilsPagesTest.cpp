/*
 * Checks two text helpers: the log line that describes a device rectangle, and the names given to
 * drag type numbers.
 */
#include "Base/GUtils.h"
#include "Base/TestRecorders.h"
#include "Pages/Types/EDataType.h"
#include "Pages/Types/GDeviceRect.h"

#include <gtest/gtest.h>

#include <utility>

namespace
{
TEST(GUtilsPages, DeviceRectanglesTraceTheirEdgesAndSizes)
{
    StSystemLogRecorder log;
    // The rectangle takes left, top, right, bottom, while the line prints top first; 110 - 10
    // gives H 100 and 220 - 20 gives W 200.
    GUtils::TraceDeviceRect(GDeviceRect(20, 10, 220, 110));
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0], "{T: 10 L: 20 B: 110 R: 220}{H: 100 W: 200}\r");
}

TEST(GUtilsPages, StringRepresentationOfEDataType_NamesTextAndDataObjectsOnly)
{
    const std::pair<int32_t, const wchar_t*> kCases[] = {
        {0, L"QBX_DragType_Text"}, {1, L""}, {2, L"QBX_DragType_DataObjects"}, {7, L""}, {-1, L""},
    };
    for (const auto& [nType, pExpected] : kCases)
        EXPECT_EQ(GUtils::StringRepresentationOfEDataType(static_cast<EDataType>(nType)), pExpected) << nType;
}
} // namespace
