// The kit's shared vocabulary: the interface kinds and their stored texts, what an interface offers when
// its family adds nothing, and the identifier pairs of the characteristics.
#include "Lumo/HWInterface.h"
#include "Lumo/HWInterfaceType.h"
#include "Lumo/LumoIdentifiers.h"

#include "Lumo/BLEPeripheral.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cwchar>
#include <set>
#include <string>

namespace
{
using namespace Lumo;

struct STypeCase
{
    // A plain integer, so that values outside the known kinds, -1 and 6, can be tried as well.
    int nType;
    const wchar_t* pText;
};

class HWInterfaceTypeTest : public testing::TestWithParam<STypeCase>
{
};

TEST_P(HWInterfaceTypeTest, EachKindHasItsExactTextAndBack)
{
    const STypeCase& c = GetParam();
    EXPECT_EQ(HWInterfaceTypeToString(static_cast<HWInterfaceType>(c.nType)), c.pText);
    // Kinds outside 0 to 5 are left out of the way back. Their text is empty, and an empty text
    // reads as kind 0, so neither 6 nor -1 could return to itself.
    if (c.nType >= 0 && c.nType <= 5)
    {
        EXPECT_EQ(StringToHWInterfaceType(c.pText), c.nType);
    }
}

// The name adds one to the kind because a minus sign is not allowed in a test name: kind -1
// becomes "type0" and kind 6 becomes "type7".
INSTANTIATE_TEST_SUITE_P(Kinds, HWInterfaceTypeTest,
                         testing::Values(STypeCase{0, L"Unknown"}, STypeCase{1, L"ZWTemp"}, STypeCase{2, L"ZWEA_pH"},
                                         STypeCase{3, L"ZWEA_EA"}, STypeCase{4, L"ZWLink"},
                                         STypeCase{5, L"PolarHeartRate"}, STypeCase{6, L""}, STypeCase{-1, L""}),
                         [](const auto& info) { return "type" + std::to_string(info.param.nType + 1); });

TEST(HWInterfaceTypeTexts, ReadingBackIsCaseSensitiveAndAnUnknownTextIsKindZero)
{
    // One text differs from a real one by a trailing blank, which shows that the reader compares
    // whole texts and trims nothing.
    for (const wchar_t* pText : {L"polarheartrate", L"", L"ZWTemp ", L"zwtemp"})
        EXPECT_EQ(StringToHWInterfaceType(pText), kHWInterfaceTypeUnknown);
}

// A family that adds nothing but what it must.
class BareInterface : public HWInterface
{
public:
    // These overrides are there to make the class concrete. Their bodies do nothing, so what the
    // test below sees comes from the base class.
    void Invalidate(LumoResult) override {}
    cppstring UserDisplayableName() const override { return L"bare"; }
    cppstring UserDisplayableModelName() const override { return L"model"; }
    void StartCollecting(double) override {}
    void PrepareToStartCollecting(double) override {}
    void StopCollecting() override {}
    bool IsCollecting() override { return false; }
};

TEST(HWInterfaceDefaults, WithoutItsFamilysWordAnInterfaceOffersNoChoiceNoMemoryNoRenameAndNoIdentify)
{
    auto pInterface = std::make_shared<BareInterface>();
    EXPECT_EQ(pInterface->Type(), kHWInterfaceTypeUnknown);
    EXPECT_FALSE(pInterface->SupportsSelectionUI());
    EXPECT_TRUE(pInterface->SelectionUIUserDisplayableDescription().empty());
    EXPECT_TRUE(pInterface->SelectionUISelections().empty());
    EXPECT_EQ(pInterface->SelectionUICurrentSelectionIndex(), 0u);
    EXPECT_EQ(pInterface->CustomizedUserDisplayableNameMaxLength(), 0u);
    EXPECT_FALSE(pInterface->SupportsDDSRead(0));
    EXPECT_FALSE(pInterface->ReportsRawVoltages());
    const GSensorDDSRec record = pInterface->GetDDS(0);
    // The record is looked at as raw bytes, so fields need not be named here. In a record of 128
    // bytes the count reaches 128 only if every one of them is zero.
    const auto* pBytes = reinterpret_cast<const uint8_t*>(&record);
    EXPECT_EQ(std::count(pBytes, pBytes + sizeof record, 0), 128);
    // One counter serves both callbacks. The defaults of WriteDDS and Identify drop the callback
    // without calling it, so a caller that waits for an answer needs a time limit of its own.
    int nCalled = 0;
    pInterface->WriteDDS(0, record, [&nCalled](LumoResult) { ++nCalled; });
    EXPECT_FALSE(pInterface->SupportsIdentify());
    pInterface->Identify([&nCalled] { ++nCalled; });
    EXPECT_EQ(nCalled, 0);
    EXPECT_TRUE(pInterface->m_channelSensorIDs.empty());
}

// Reads the eight hexadecimal digits before the first hyphen as a number. The cast brings the
// result to 32 bits on platforms where unsigned long is wider.
uint32_t FirstGroup(const cppstring& sUUID)
{
    return static_cast<uint32_t>(std::wcstoul(sUUID.substr(0, 8).c_str(), nullptr, 16));
}

TEST(LumoIdentifiers, TheKitsIdentifiersAreTheBasePlusKInLowerCaseWrappingInTheFirstGroup)
{
    const cppstring& sBase = KitBaseUUID();
    // The usual written form: 32 hexadecimal digits and 4 hyphens.
    ASSERT_EQ(sBase.size(), 36u);
    // Identifiers are compared as plain text, so an upper-case digit would make two equal
    // identifiers differ.
    for (wchar_t c : sBase)
        EXPECT_TRUE(c == L'-' || (c >= L'0' && c <= L'9') || (c >= L'a' && c <= L'f'));
    EXPECT_EQ(KitUUID(0), sBase);
    // The last offset is the overflow case. Adding 0xFFFFFFFF in 32 bits gives the base's first
    // group less one, with no carry into the group that follows.
    for (uint32_t k : {1u, 8u, 31u, 0xFFFFFFFFu})
    {
        const cppstring sDerived = KitUUID(k);
        // The cast keeps the expected sum within 32 bits, so it wraps in the same way as the
        // derived identifier.
        EXPECT_EQ(FirstGroup(sDerived), static_cast<uint32_t>(FirstGroup(sBase) + k)) << k;
        EXPECT_EQ(sDerived.substr(8), sBase.substr(8)) << "the other 96 bits stay";
        EXPECT_EQ(sDerived.size(), 36u);
    }
}

// One expected pair. Each half is given either as an offset from the kit's base or as a standard
// text, and the sign of the offset decides which of the two is used.
struct SPairCase
{
    const char* pName;
    // Held by address, so the key's contents are read when the test body runs and not when the
    // table is built.
    const BLECharacteristicKey* pKey;
    // A kit offset, or -1 with the standard text.
    int nService;
    // May be null where the offset is zero or more; a row with -1 must supply the text.
    const wchar_t* pService;
    int nCharacteristic;
    const wchar_t* pCharacteristic;
};

class IdentifierPairTest : public testing::TestWithParam<SPairCase>
{
};

TEST_P(IdentifierPairTest, EachCharacteristicHasItsPair)
{
    const SPairCase& c = GetParam();
    // The text is turned into a string only on the branch with a negative offset, so the null
    // pointers in the table are never read.
    EXPECT_EQ(c.pKey->first, c.nService >= 0 ? KitUUID(static_cast<uint32_t>(c.nService)) : cppstring(c.pService));
    EXPECT_EQ(c.pKey->second, c.nCharacteristic >= 0 ? KitUUID(static_cast<uint32_t>(c.nCharacteristic))
                                                     : cppstring(c.pCharacteristic));
}

// The temperature sensor's measurement characteristics sit under offset 0 and its others under 1,
// while the other kit devices use 2 and 3. Offsets 8, 9 and 10 therefore appear twice, once under
// service 0 and once under 2. The two name characteristics mix both forms: a kit service with the
// standard text 2a00.
INSTANTIATE_TEST_SUITE_P(
    Pairs, IdentifierPairTest,
    testing::Values(SPairCase{"battery", &kBatteryCharacteristic, -1, L"180f", -1, L"2a19"},
                    SPairCase{"hardware", &kHardwareRevCharacteristic, -1, L"180a", -1, L"2a27"},
                    SPairCase{"software", &kSoftwareRevCharacteristic, -1, L"180a", -1, L"2a28"},
                    SPairCase{"model", &kModelNumberCharacteristic, -1, L"180a", -1, L"2a24"},
                    SPairCase{"serial", &kSerialNumberCharacteristic, -1, L"180a", -1, L"2a25"},
                    SPairCase{"heart", &kHeartRateCharacteristic, -1, L"180d", -1, L"2a37"},
                    SPairCase{"tempReading", &kZWTempMeasurementReadingCharacteristic, 0, nullptr, 8, nullptr},
                    SPairCase{"tempEnable", &kZWTempMeasurementEnableCharacteristic, 0, nullptr, 9, nullptr},
                    SPairCase{"tempPeriod", &kZWTempMeasurementPeriodCharacteristic, 0, nullptr, 10, nullptr},
                    SPairCase{"tempName", &kZWTempNameCharacteristic, 1, nullptr, -1, L"2a00"},
                    SPairCase{"tempLED1", &kZWTempLED1Characteristic, 1, nullptr, 16, nullptr},
                    SPairCase{"tempLED2", &kZWTempLED2Characteristic, 1, nullptr, 17, nullptr},
                    SPairCase{"reading", &kZWMeasurementReadingCharacteristic, 2, nullptr, 8, nullptr},
                    SPairCase{"enable", &kZWMeasurementEnableCharacteristic, 2, nullptr, 9, nullptr},
                    SPairCase{"period", &kZWMeasurementPeriodCharacteristic, 2, nullptr, 10, nullptr},
                    SPairCase{"name", &kZWNameCharacteristic, 3, nullptr, -1, L"2a00"},
                    SPairCase{"led1", &kZWLED1Characteristic, 3, nullptr, 16, nullptr},
                    SPairCase{"led2", &kZWLED2Characteristic, 3, nullptr, 17, nullptr},
                    SPairCase{"pHCalibration", &kZWEApHCalibrationCharacteristic, 3, nullptr, 27, nullptr},
                    SPairCase{"status", &kZWEAStatusCharacteristic, 3, nullptr, 23, nullptr},
                    SPairCase{"linkSensorID", &kZWLinkSensorIDCharacteristic, 2, nullptr, 29, nullptr},
                    SPairCase{"linkSeek", &kZWLinkDDSSeekCharacteristic, 3, nullptr, 30, nullptr},
                    SPairCase{"linkData", &kZWLinkDDSDataCharacteristic, 3, nullptr, 31, nullptr}),
    [](const auto& info) { return std::string(info.param.pName); });

TEST(LumoIdentifiers, OnlyThePairNamesACharacteristic)
{
    // Both readings are offset 8 and differ in their service alone, so code that compared just the
    // second half would take one device's reading for the other's.
    EXPECT_EQ(kZWTempMeasurementReadingCharacteristic.second, kZWMeasurementReadingCharacteristic.second);
    EXPECT_NE(kZWTempMeasurementReadingCharacteristic, kZWMeasurementReadingCharacteristic);
    // The set orders by the whole pair, as a map keyed by these pairs would.
    std::set<BLECharacteristicKey> all{kZWTempMeasurementReadingCharacteristic};
    EXPECT_EQ(all.count(kZWMeasurementReadingCharacteristic), 0u) << "a lookup by the wrong pair finds nothing";
}
} // namespace
