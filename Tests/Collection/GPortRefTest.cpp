/*
 * Checks how a port reference compares, copies and travels as text, and how a simulated source
 * handles channels. The text form carries just the type, location and display name, so a decoded
 * reference keeps its earlier values for everything else. Decoding is a plain search for names and
 * quotes within one tag, not a full XML parse, and the table cases pin down what that yields for
 * odd input. The source tests at the end need no device and set the source's fields directly.
 */
#include "Collection/Types/GPortRef.h"
#include "Support/Simulated/ZIDISimulatedSource.h"
#include "Support/TallyscopeTest.h"

#include <gtest/gtest.h>

#include <sstream>

namespace
{
const uint8_t kBlob[] = {1, 2, 3};
// Same length as the other blob and different only in the last byte, so a comparison by size alone
// would not tell them apart.
const uint8_t kOtherBlob[] = {1, 2, 4};

TEST(GPortRef, EqualWhenEveryComparedFieldAndTheBlobAgree)
{
    const GPortRef usb(kPortTypeUSB, L"usb-1", L"Interface", 0x8f7, 0x3, kBlob, 3);
    // The constructor that takes the two IDs uses the location as restart location too.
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
    // With a length of 0 the blob pointer does not matter: the result equals a default reference
    // with no blob.
    EXPECT_TRUE(GPortRef() == GPortRef(kPortTypeNone, L"", L"", L"", kBlob, 0));
}

TEST(GPortRef, TextFormIsOneTagWithTypeLocationAndDisplayName)
{
    cppstring sText;
    GPortRef().EncodeToString(&sText);
    EXPECT_EQ(sText, L"<PortRef PortType=\"-1\" Location=\"\" DisplayName=\"\" />");

    // Empty values change nothing, and neither the restart location nor the IDs travel.
    GPortRef kept(kPortTypeUSB, L"usb-7", L"Interface", 0x8f7, 0x3, kBlob, 3);
    kept.DecodeFromString(sText);
    // The type does change, because "-1" is a value and not an empty one; it is the number of
    // kPortTypeNone.
    EXPECT_EQ(kept.m_ePortType, kPortTypeNone);
    EXPECT_EQ(kept.m_sLocation, L"usb-7");
    EXPECT_EQ(kept.m_sDisplayName, L"Interface");
    EXPECT_EQ(kept.m_nProductID, 0x3u);

    const GPortRef serial(kPortTypeSerial, L"/dev/ttyUSB0", L"Serial 1", L"/dev/ttyS9", nullptr, 0);
    std::wostringstream out;
    serial.EncodeToStream(out);
    // This tag puts DisplayName before PortType and ends without a slash. Type 3 reads back as
    // Bluetooth, and the text behind the bracket is not part of the tag.
    out << L"<PortRef DisplayName=\"Next\" PortType=\"3\">tail";
    std::wistringstream in(out.str());
    GPortRef first;
    first.DecodeFromStream(in);
    EXPECT_EQ(first.m_ePortType, kPortTypeSerial);
    EXPECT_EQ(first.m_sLocation, L"/dev/ttyUSB0");
    EXPECT_EQ(first.m_sDisplayName, L"Serial 1");
    EXPECT_TRUE(first.m_sRestartLocation.empty());
    // The stream stops after the first tag; attributes are found in any order.
    GPortRef second;
    second.DecodeFromStream(in);
    EXPECT_EQ(second.m_ePortType, kPortTypeBluetooth);
    EXPECT_EQ(second.m_sDisplayName, L"Next");
}

TEST(GPortRef, DecodingTakesValuesAsTheTextHoldsThem)
{
    // In the first case the search for DisplayName stops inside the location value. The next quote
    // is the one closing that value, so the name read is the text up to the quote after it.
    const struct
    {
        const char* name;
        const wchar_t* text;
        const wchar_t* location;
        const wchar_t* displayName;
    } kCases[] = {
        // The display name is read from the end of the location value to the next quote.
        {"NameInsideAnEarlierValueIsFoundThere", L"<PortRef Location=\"xDisplayName\" DisplayName=\"d\" />",
         L"xDisplayName", L" DisplayName="},
        {"QuoteCutsTheValue", L"<PortRef Location=\"a\"b\" DisplayName=\"d\" />", L"a", L"d"},
        {"NoClosingBracketDecodesNothing", L"<PortRef Location=\"a\" DisplayName=\"d\" /", L"old", L"old"},
        {"NothingAfterTheName", L"<PortRef", L"old", L"old"},
        {"AttributesBeforeTheNameAreNotSeen", L"Location=\"a\" <PortRef DisplayName=\"d\" />", L"old", L"d"},
    };
    for (const auto& c : kCases)
    {
        // Starting from "old" tells a field that decoding left alone from one it emptied or
        // replaced.
        GPortRef ref(kPortTypeSerial, L"old", L"old", 0, 0, nullptr, 0);
        ref.DecodeFromString(c.text);
        EXPECT_EQ(ref.m_sLocation, c.location) << c.name;
        EXPECT_EQ(ref.m_sDisplayName, c.displayName) << c.name;
    }
}

TEST(GPortRef, BluetoothLocationReopensByItsAddress)
{
    // Both a name in front of the address and a repeated suffix are dropped. A location without
    // the suffix comes back whole, even on a Bluetooth port.
    const struct
    {
        const wchar_t* location;
        const wchar_t* autoOpen;
    } kCases[] = {
        {L"00-11-22-33-44-55;(Bluetooth)", L"00-11-22-33-44-55"},
        {L"Name 00-11-22-33-44-55;(Bluetooth);(Bluetooth)", L"00-11-22-33-44-55"},
        {L"usb:0x14200000", L"usb:0x14200000"},
    };
    for (const auto& c : kCases)
        EXPECT_EQ(GPortRef(kPortTypeBluetooth, c.location, L"", 0, 0, nullptr, 0).GetLocationForAutoOpen(),
                  c.autoOpen)
            << c.location;
}

TEST(GPortRef, CopiesOwnTheirBlob)
{
    GPortRef ref(kPortTypeUSB, L"u", L"d", 1, 2, kBlob, 3);
    GPortRef copy(kPortTypeUSB, L"v", L"e", 1, 2, kOtherBlob, 3);
    copy = ref;
    ref.m_vBlob[0] = 9;
    EXPECT_EQ(copy.m_vBlob, (std::vector<uint8_t>{1, 2, 3}));
    // Both sides of this assignment are the same object; a copy that cleared its target first
    // would lose the blob.
    GPortRef& self = copy;
    copy = self;
    EXPECT_EQ(copy.m_vBlob, (std::vector<uint8_t>{1, 2, 3}));
}

class ZIDISourceTest : public TallyscopeTest
{
};

TEST_F(ZIDISourceTest, ZeroingSeveralChannelsZeroesEachInTurn)
{
    ZIDISimulatedSource source;
    EXPECT_FALSE(source.IsOfflinePlaceholder());
    source.RUDZeroSensors({3, 1, 2});
    // The channels are zeroed in the order given, not sorted.
    EXPECT_EQ(source.m_vZeroedChannels, (std::vector<uint64_t>{3, 1, 2}));
    source.SetOffline();
    EXPECT_TRUE(source.IsOfflinePlaceholder());
    int32_t nAutoID = 0;
    source.m_AutoIDs[2] = 26;
    EXPECT_TRUE(source.QueryChannelForID(2, &nAutoID));
    EXPECT_EQ(nAutoID, 26);
    // Only channel 2 was given an ID, so the lookup for channel 1 reports false.
    EXPECT_FALSE(source.QueryChannelForID(1, &nAutoID));
    EXPECT_EQ(source.RUDReadSensorDDSMemoryBlock(1, nullptr, -1), -1);
    EXPECT_TRUE(source.StopGeneratingData());
}
} // namespace
