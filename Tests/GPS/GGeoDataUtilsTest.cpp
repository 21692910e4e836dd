/*
 * Checks the conversions of GGeoDataUtils that need no grid: positions as decimal degrees or
 * degrees and minutes, typed text back to a number, sizes of differences, and the short texts that
 * stand for roles and display types. Most expectations sit in tables of cases that run through one
 * parameterized test each. The fixture resets the global display type and empties the message
 * queue afterwards, since both outlive a single test.
 */
#include "GPS/GeoData/GGeoDataUtils.h"

#include "Objects/GMessenger.h"
#include "Support/TallyscopeTest.h"

#include <cmath>
#include <limits>

namespace
{
// Outside the range of latitudes and longitudes, so it can only mean that the text was refused.
constexpr double kFallback = -999.0;

class GGeoDataUtilsTest : public TallyscopeTest
{
protected:
    void TearDown() override
    {
        GGeoDataUtils::s_eGeoDisplay = kGeoDisplayDecimalDegrees;
        GMessenger::DeleteAllPendingMessages();
        TallyscopeTest::TearDown();
    }
};

struct SDisplayCase
{
    double m_fValue;
    EGeoDataCoordinateRole m_eRole;
    EGeoDataDisplayType m_eDisplay;
    const wchar_t* m_pExpected;
};

class GGeoDataDisplay : public GGeoDataUtilsTest, public ::testing::WithParamInterface<SDisplayCase>
{
};

// The zone mode and the NaN for the other coordinate are needed by the signature; the texts
// expected here contain no zone.
TEST_P(GGeoDataDisplay, PositionsShowInDegreesOrDegreesAndMinutes)
{
    const SDisplayCase& c = GetParam();
    EXPECT_EQ(GGeoDataUtils::ComputeGeoPositionalDisplayStringForValue(c.m_fValue, c.m_eRole, c.m_eDisplay,
                                                                       kFloatStyleFixed, 2,
                                                                       kUTMZoneBandOrNumber, std::nan("")),
              c.m_pExpected);
}

// For 45.99999 the minutes are 0.99999 * 60 = 59.9994, which two decimals turn into 60.00. An
// altitude ignores the degrees and minutes setting, and a number that is no display type gives
// empty text.
INSTANTIATE_TEST_SUITE_P(
    Cases, GGeoDataDisplay,
    ::testing::Values(SDisplayCase{45.5, kGeoRoleLatitude, kGeoDisplayDegreesMinutes, L"45° 30.00'"},
                      SDisplayCase{-45.5, kGeoRoleLongitude, kGeoDisplayDegreesMinutes, L"-45° 30.00'"},
                      // Minutes that round up to 60 stay 60; nothing carries into the degrees.
                      SDisplayCase{45.99999, kGeoRoleLatitude, kGeoDisplayDegreesMinutes, L"45° 60.00'"},
                      SDisplayCase{45.5, kGeoRoleLatitude, kGeoDisplayDecimalDegrees, L"45.50"},
                      SDisplayCase{45.5, kGeoRoleAltitude, kGeoDisplayDegreesMinutes, L"45.50"},
                      SDisplayCase{45.5, kGeoRoleLatitude, static_cast<EGeoDataDisplayType>(7), L""}));

struct SParseCase
{
    const wchar_t* m_pText;
    EGeoDataCoordinateRole m_eRole;
    double m_fExpected;
};

class GGeoDataParse : public GGeoDataUtilsTest, public ::testing::WithParamInterface<SParseCase>
{
};

// Each text is read under both display types with the same result expected: the way it is written
// decides how it is read, not the column's setting.
TEST_P(GGeoDataParse, TypedPositionsInDecimalDegrees)
{
    const SParseCase& c = GetParam();
    for (EGeoDataDisplayType eDisplay : {kGeoDisplayDecimalDegrees, kGeoDisplayDegreesMinutes})
        EXPECT_DOUBLE_EQ(
            GGeoDataUtils::ParseGeoPositionalString(c.m_pText, c.m_eRole, eDisplay, kFallback, L""),
            c.m_fExpected)
            << "display " << eDisplay;
}

// A compass letter decides the sign, so "100W" is -100 and "-100 E" is 100. Unit and compass
// letters may be in either case: "45D 15M s" is -(45 + 15 / 60) = -45.25. Values beyond 90 degrees
// of latitude or 180 of longitude, and text without a number, give the fallback.
INSTANTIATE_TEST_SUITE_P(
    Cases, GGeoDataParse,
    ::testing::Values(
        SParseCase{L"45°30'N", kGeoRoleLatitude, 45.5}, SParseCase{L"45 30 S", kGeoRoleLatitude, -45.0},
        SParseCase{L"45d30m", kGeoRoleLatitude, 45.5}, SParseCase{L"-45d30m", kGeoRoleLatitude, -45.5},
        SParseCase{L"-0d30m", kGeoRoleLatitude, 0.5}, SParseCase{L"45.5d30m", kGeoRoleLatitude, 0.5},
        SParseCase{L"45D 15M s", kGeoRoleLatitude, -45.25}, SParseCase{L"91", kGeoRoleLatitude, kFallback},
        SParseCase{L"100W", kGeoRoleLongitude, -100.0}, SParseCase{L"-100 E", kGeoRoleLongitude, 100.0},
        SParseCase{L"190", kGeoRoleLongitude, kFallback}, SParseCase{L"north", kGeoRoleLatitude, kFallback},
        SParseCase{L"12.5", kGeoRoleAltitude, 12.5}));

// The order of the two ends does not matter: 10.25 and 10.0 differ by 0.25 degrees, or 0.25 * 60 =
// 15 minutes, and 1 to 3.5 gives 2.5 without a sign.
TEST_F(GGeoDataUtilsTest, DifferencesAreShownAsSizes)
{
    EXPECT_EQ(GGeoDataUtils::ComputeGeoPositionalDisplayStringForDelta(
                  10.25, 10.0, kGeoRoleLatitude, kGeoDisplayDegreesMinutes, kFloatStyleFixed, 1),
              L"0° 15.0'");
    EXPECT_EQ(GGeoDataUtils::ComputeGeoPositionalDisplayStringForDelta(
                  1, 3.5, kGeoRoleLongitude, kGeoDisplayDecimalDegrees, kFloatStyleFixed, 1),
              L"2.5");
}

TEST_F(GGeoDataUtilsTest, FileTextsOfRolesAndDisplayTypes)
{
    const std::pair<EGeoDataCoordinateRole, const wchar_t*> roles[] = {{kGeoRoleLatitude, L"lat"},
                                                                       {kGeoRoleLongitude, L"lon"},
                                                                       {kGeoRoleAltitude, L"alt"},
                                                                       {kGeoRoleSpeed, L"spd"},
                                                                       {kGeoRoleDirection, L"dir"}};
    // Each pair is checked in both directions, so a role written to a file is read back as the
    // same role.
    for (const auto& [eRole, pText] : roles)
    {
        EXPECT_EQ(GGeoDataUtils::GetTagContentForGeoRole(eRole), pText);
        EXPECT_EQ(GGeoDataUtils::GetGeoRoleForTagContent(pText), eRole);
    }
    EXPECT_EQ(GGeoDataUtils::GetTagContentForGeoRole(kGeoRoleNone), L"n-a");
    EXPECT_EQ(GGeoDataUtils::GetGeoRoleForTagContent(L"n-a"), kGeoRoleNone);
    // The match is case-sensitive, and text that is not recognised gives no role.
    EXPECT_EQ(GGeoDataUtils::GetGeoRoleForTagContent(L"LAT"), kGeoRoleNone);

    EXPECT_EQ(GGeoDataUtils::GetTagContentForGeoDisplayType(kGeoDisplayUTM), L"UTM");
    EXPECT_EQ(GGeoDataUtils::GetTagContentForGeoDisplayType(kGeoDisplayDegreesMinutes), L"DM");
    // An unknown display type is written as decimal degrees, and unknown text is read as decimal
    // degrees, so both directions share one default.
    EXPECT_EQ(GGeoDataUtils::GetTagContentForGeoDisplayType(static_cast<EGeoDataDisplayType>(9)), L"DD");
    EXPECT_EQ(GGeoDataUtils::GetGeoDisplayTypeForTagContent(L"DM"), kGeoDisplayDegreesMinutes);
    EXPECT_EQ(GGeoDataUtils::GetGeoDisplayTypeForTagContent(L"UTM"), kGeoDisplayUTM);
    EXPECT_EQ(GGeoDataUtils::GetGeoDisplayTypeForTagContent(L"utm"), kGeoDisplayDecimalDegrees);
}

TEST_F(GGeoDataUtilsTest, LeadingZeroesFillToTheWidth)
{
    EXPECT_EQ(TackOnLeadingZeroes(L"123", 7), L"0000123");
    // Text already longer than the width is returned whole; no digits are cut off.
    EXPECT_EQ(TackOnLeadingZeroes(L"12345678", 7), L"12345678");
}
} // namespace
