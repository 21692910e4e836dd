// The Ohaus balances' replies as the system reads them: reading lines by kind, the places and units a line
// shows, and the lines that are no reading.
#include "Instruments/Balance/OhausScoutPro.h"

#include "Support/Base/BaseTest.h"
#include "Support/TallyscopeTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace
{
using namespace OhausScoutPro;

// One reply line and what ParseInputBlock makes of it for the given kind. The weight counts only
// when bValid is true; the 0 in the invalid rows is never compared.
struct SReadingCase
{
    const char* pName;
    int32_t nKind;
    std::string sLine;
    bool bValid;
    double fWeight;
};

class OhausReadingTest : public ::testing::TestWithParam<SReadingCase>
{
};

TEST_P(OhausReadingTest, AReadingLineGivesItsWeightOrNone)
{
    // No row expects -99, so a parse that fails but still writes a weight, even 0, is noticed.
    double fWeight = -99;
    EXPECT_EQ(ParseInputBlock(GetParam().nKind, GetParam().sLine, &fWeight), GetParam().bValid);
    if (GetParam().bValid)
        EXPECT_DOUBLE_EQ(fWeight, GetParam().fWeight);
    else
        EXPECT_EQ(fWeight, -99) << "an invalid reading leaves the weight";
}

// The Scout Pro rows show that only the first twelve characters matter: "    100.00 1234" is cut
// within 1234 and still gives 100, while "  100.00" with its line end has ten characters and is
// refused. The Adventurer kind has no such minimum, as the eight characters of "12.5 g\r\n" give
// 12.5. A number ends at the first character that does not belong to it, so "100,50" gives 100.
INSTANTIATE_TEST_SUITE_P(
    Lines, OhausReadingTest,
    ::testing::Values(SReadingCase{"ScoutPro", kKindScoutPro, "    100.00 g\r\n", true, 100.0},
                      SReadingCase{"ScoutProNegative", kKindScoutPro, "    -12.50 g\r\n", true, -12.5},
                      SReadingCase{"OnlyTwelveCharactersCount", kKindScoutPro, "    100.00 1234\r\n", true, 100.0},
                      SReadingCase{"ShorterThanTwelve", kKindScoutPro, "  100.00\r\n", false, 0},
                      // Text but no number in the first twelve characters is no reading, not 0 g.
                      SReadingCase{"TextWithoutANumber", kKindScoutPro, "  Unstable  g\r\n", false, 0},
                      SReadingCase{"BlanksOnly", kKindScoutPro, "             \r\n", false, 0},
                      SReadingCase{"ACommaIsNoDecimalSeparator", kKindScoutPro, "     100,50 g\r\n", true, 100},
                      SReadingCase{"FTX", kKindScoutSKX, "    250.10 g\r\n", true, 250.1},
                      SReadingCase{"FTXWithoutNumber", kKindFTXOther, "     ----- g\r\n", false, 0},
                      SReadingCase{"AdventurerWholeLine", kKindAdventurerPro, "12.5 g\r\n", true, 12.5},
                      SReadingCase{"AdventurerNoNumber", kKindAdventurerPro, "g\r\n", false, 0},
                      SReadingCase{"AdventurerBlanks", kKindAdventurerPro, "   \r\n", false, 0},
                      SReadingCase{"NotFinite", kKindAdventurerPro, "inf g\r\n", false, 0},
                      SReadingCase{"UnknownKind", 7, "    100.00 g\r\n", false, 0}),
    [](const auto& info) { return std::string(info.param.pName); });

// The units a row expects are "before" where the parser must leave the caller's string alone.
struct SUnitsCase
{
    const char* pName;
    std::string sLine;
    bool bParsed;
    int32_t nPlaces;
    std::string sUnits;
};

class OhausUnitsTest : public ::testing::TestWithParam<SUnitsCase>
{
};

TEST_P(OhausUnitsTest, ALineShowsItsPlacesAndItsUnits)
{
    // The two outputs behave differently when nothing is found. The places are written even for
    // the empty line, which fails and yet turns -1 into 0, whereas the units keep their old text.
    int32_t nPlaces = -1;
    std::string sUnits = "before";
    EXPECT_EQ(ParseDecimalPlacesAndUnits(GetParam().sLine, &nPlaces, &sUnits), GetParam().bParsed);
    EXPECT_EQ(nPlaces, GetParam().nPlaces);
    EXPECT_EQ(sUnits, GetParam().sUnits);
}

INSTANTIATE_TEST_SUITE_P(Lines, OhausUnitsTest,
                         ::testing::Values(SUnitsCase{"ThreePlacesGrams", "    12.345 g\r\n", true, 3, "g"},
                                           SUnitsCase{"WholeGrams", "12 g\r\n", true, 0, "g"},
                                           SUnitsCase{"LeadingBlanksHideTheUnits", "      12 g\r\n", true, 0, "before"},
                                           SUnitsCase{"NoUnits", "12.3\r\n", true, 1, "before"},
                                           SUnitsCase{"Kilograms", "  0.12345 kg\r\n", true, 5, "kg"},
                                           SUnitsCase{"UpperCaseIsNoUnit", "  1.5 G\r\n", true, 1, "before"},
                                           SUnitsCase{"Empty", "", false, 0, "before"}),
                         [](const auto& info) { return std::string(info.param.pName); });

TEST(OhausScoutPro, RepliesAreToldApartByTheirWholeLine)
{
    // The line end is part of the comparison: "ES" without it, or with a blank ahead of it, is
    // ordinary text and not an error reply.
    EXPECT_EQ(ClassifyLine("ES\r\n"), kLineError);
    EXPECT_EQ(ClassifyLine("OK!\r\n"), kLineAcknowledged);
    EXPECT_EQ(ClassifyLine("\r\n"), kLineEmpty);
    EXPECT_EQ(ClassifyLine("ES \r\n"), kLineText);
    EXPECT_EQ(ClassifyLine("ES"), kLineText);
}

TEST(OhausScoutPro, VersionNumbersFollowTheirSeparator)
{
    EXPECT_DOUBLE_EQ(NumberAfter("SCOUT PRO VERSION:1.23\r\n", ':'), 1.23);
    // The '-' is the separator and not a sign, so the version is 2.10 and not -2.10.
    EXPECT_DOUBLE_EQ(NumberAfter("ADVENTURER PRO-2.10\r\n", '-'), 2.10);
    // A missing separator gives 0, which a caller cannot tell from a version that really is 0.
    EXPECT_DOUBLE_EQ(NumberAfter("NO SEPARATOR\r\n", ':'), 0);
}

class OhausLocaleTest : public TallyscopeTest
{
};

TEST_F(OhausLocaleTest, TheUsersDecimalCommaDoesNotChangeWhatTheBalanceSays)
{
    // With a decimal comma set, a parser that followed the locale would stop at the point and read
    // 100.25 as 100 and 7.5 as 7. The numbers below therefore all have a fraction that would be
    // lost.
    SetNumberLocale(MakeCommaDecimalLocale());
    double fWeight = 0;
    EXPECT_TRUE(ParseInputBlock(kKindScoutPro, "    100.25 g\r\n", &fWeight));
    EXPECT_DOUBLE_EQ(fWeight, 100.25);
    EXPECT_TRUE(ParseInputBlock(kKindAdventurerPro, "7.5 g\r\n", &fWeight));
    EXPECT_DOUBLE_EQ(fWeight, 7.5);
    EXPECT_DOUBLE_EQ(NumberAfter("SCOUT PRO VERSION:1.23\r\n", ':'), 1.23);
}
} // namespace
