#include "Collection/GPortRef.h"
#include "Support/Simulated/ZIDISimulatedSource.h"
#include "Support/TallyscopeTest.h"

#include <gtest/gtest.h>

namespace
{
const uint8_t kBlob[] = {1, 2, 3};
const uint8_t kOtherBlob[] = {1, 2, 4};

TEST(GPortRef, EqualWhenEveryComparedFieldAndTheBlobAgree)
{
    const GPortRef usb(kPortTypeUSB, L"usb-1", L"Interface", 0x8f7, 0x3, kBlob, 3);
    EXPECT_EQ(usb.m_sRestartLocation, L"usb-1");
    GPortRef calculator = usb;
    calculator.m_nCalculatorKind = 5;
    calculator.m_nPlatformValue = 77;
    const struct
    {
        const char* name;
        GPortRef other;
        bool bEqual;
    } kCases[] = {
        {"Copy", usb, true},
        {"CalculatorAndPlatformFieldsTakeNoPart", calculator, true},
        {"OtherBlob", GPortRef(kPortTypeUSB, L"usb-1", L"Interface", 0x8f7, 0x3, kOtherBlob, 3), false},
        {"NoBlob", GPortRef(kPortTypeUSB, L"usb-1", L"Interface", 0x8f7, 0x3, nullptr, 0), false},
        {"OtherProduct", GPortRef(kPortTypeUSB, L"usb-1", L"Interface", 0x8f7, 0x4, kBlob, 3), false},
        {"OtherRestartLocation", GPortRef(kPortTypeUSB, L"usb-1", L"Interface", L"usb-2", kBlob, 3), false},
    };
    for (const auto& c : kCases)
        EXPECT_EQ(usb == c.other, c.bEqual) << c.name;
    EXPECT_TRUE(GPortRef() == GPortRef(kPortTypeNone, L"", L"", L"", kBlob, 0));
}

class ZIDISourceTest : public TallyscopeTest
{
};

TEST_F(ZIDISourceTest, ZeroingSeveralChannelsZeroesEachInTurn)
{
    ZIDISimulatedSource source;
    EXPECT_FALSE(source.IsOfflinePlaceholder());
    source.RUDZeroSensors({3, 1, 2});
    EXPECT_EQ(source.m_vZeroedChannels, (std::vector<uint64_t>{3, 1, 2}));
    source.SetOffline();
    EXPECT_TRUE(source.IsOfflinePlaceholder());
    int32_t nAutoID = 0;
    source.m_AutoIDs[2] = 26;
    EXPECT_TRUE(source.QueryChannelForID(2, &nAutoID));
    EXPECT_EQ(nAutoID, 26);
    EXPECT_FALSE(source.QueryChannelForID(1, &nAutoID));
    EXPECT_EQ(source.RUDReadSensorDDSMemoryBlock(1, nullptr, -1), -1);
    EXPECT_TRUE(source.StopGeneratingData());
}
} // namespace
